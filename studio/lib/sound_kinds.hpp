#pragma once
// The sound kinds of the description files.
//
//   sfx NAME PATH len=SECONDS [loop] [peak=LEVEL] [echo=DELAY,FEEDBACK] [channels=2] LAYER...
//
// An effect is the sum of its layers, normalised so its loudest sample is at `peak` (0.7 unless given).
// `loop` makes the end run into the start without a click; `echo` adds a feedback delay; `channels=2`
// (a .wav only) writes the same signal on both sides. A layer starts with its wave, then its options:
//
//   WAVE     sine | tri | square | saw | noise | dust (random clicks, f of them a second)
//   f=P[:P]  pitch, Hertz or a note name (A4, C#5, Eb3); "a:b" glides from a to b over the voice
//   env=A,D          percussive: attack, then a decay to silence; the voice lasts A + D
//   env=A,D,S,R      sustained: attack, decay to level S, hold, release; the voice lasts to the end
//   at=S dur=S       when the voice starts, how long it lasts
//   rep=N[,EVERY]    the voice N times, EVERY seconds apart (0.1 unless given)
//   steps=ST,...     semitones from one repetition to the next, cycled: an arpeggio, a tune
//   vary=F           each repetition's pitch and level vary by up to this fraction
//   vol=G            the layer's level against the others
//   lp= hp= bp=HZ[:HZ] and q=Q    low-, high-, band-pass filters, gliding like f
//   vib=RATE,SEMITONES  am=RATE,DEPTH  fm=RATIO,INDEX  ov=RATIO,...  detune=CENTS
//
//   music PATH key=NOTE mode=MODE tempo=BPM meter=N/D mood=MOOD chords=NUMERAL,... [repeat=N] [seed=N]
//
//   MODE     major | minor | dorian | phrygian | lydian | mixolydian | harmonic-minor
//   MOOD     calm | mysterious | light | solemn | airy: the band and its rhythms
//   tempo    beats a minute, the beat being the meter's unit (an eighth in 6/8)
//   chords   one a bar, numerals over the mode's own steps: upper case major, lower case minor,
//            "b"/"#" before to move the root a semitone, "7", "maj7", "o", "o7", "+", "sus2", "sus4" after

#include <string>

#include "description.hpp"
#include "music.hpp"
#include "synth.hpp"

namespace velmorra::studio {

struct SfxDescription {
    std::string name;
    std::string path;
    int channels = 1;
    SoundSpec sound;
};

struct MusicDescription {
    std::string path;
    MusicSpec music;
};

SfxDescription read_sfx(const Record& r);
MusicDescription read_music(const Record& r);

inline constexpr int kSfxKbps = 96;
inline constexpr int kMusicKbps = 96;

}  // namespace velmorra::studio
