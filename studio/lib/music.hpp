#pragma once
// The stand-in soundtracks: a chord progression in a key, played by a small band whose instruments and
// rhythms come from the piece's mood, with a melody drawn (seeded) from the chords. The piece is one
// seamless loop: notes still ringing at its end sound again at its start.

#include <cstdint>
#include <string>
#include <vector>

namespace velmorra::studio {

struct Chord {
    int root = 0;                 // semitones above the tonic
    std::vector<int> tones;       // semitones above the root, root first
    std::string symbol;           // as written, for messages
};

enum class Mood { calm, mysterious, light, solemn, airy };

struct MusicSpec {
    int tonic = 0;                 // pitch class, C = 0
    std::vector<int> scale;        // the mode's seven steps above the tonic
    double tempo = 90;             // beats per minute, a beat being the meter's unit (an eighth in 6/8)
    int beats = 4;                 // per bar
    int unit = 4;                  // the meter's lower number
    Mood mood = Mood::calm;
    std::vector<Chord> chords;     // one per bar
    int repeat = 1;                // times the progression is played in one loop
    std::uint64_t seed = 1;

    [[nodiscard]] double bar_seconds() const { return beats * 60.0 / tempo; }
    [[nodiscard]] double length() const { return bar_seconds() * static_cast<double>(chords.size()) * repeat; }
};

// Scale steps of a mode name ("major", "minor", "dorian", ...); empty if the name is unknown.
std::vector<int> mode_scale(const std::string& mode);
// A Roman-numeral chord in the mode ("I", "vi", "bVII", "V7", "iio", "IVmaj7", "Vsus4"); nullopt-like
// empty tones if it cannot be read.
Chord parse_chord(const std::string& symbol, const std::vector<int>& scale, bool& ok);
bool parse_mood(const std::string& name, Mood& mood);

std::vector<float> compose(const MusicSpec& spec);

}  // namespace velmorra::studio
