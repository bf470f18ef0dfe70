#pragma once
// A small subtractive synthesiser for the stand-in sounds: oscillators and noise, ADSR envelopes,
// biquad filters, a little modulation. A sound is a sum of layers; a layer is one voice, possibly
// repeated (footsteps, ticks, gear teeth). Everything random is drawn from a seeded generator, so the
// same description always renders the same samples.

#include <cstdint>
#include <vector>

namespace velmorra::studio {

inline constexpr int kSampleRate = 44100;

enum class Wave { sine, triangle, square, saw, noise, dust };

struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.02;
};

struct Filter {
    bool on = false;
    double from = 1000;  // cutoff or centre, Hz; glides exponentially to `to` over the voice
    double to = 1000;
    double q = 0.707;
};

struct Layer {
    Wave wave = Wave::sine;
    double f0 = 440;  // Hz (for dust: clicks per second), gliding exponentially to f1
    double f1 = 440;
    Envelope env;
    bool percussive = false;  // env given as attack,decay: no sustain, the voice lasts attack + decay
    double at = 0;            // seconds from the start of the sound
    double dur = -1;          // seconds; < 0: to the end of the sound (or attack + decay if percussive)
    int repeat = 1;
    double every = 0.1;  // seconds between repetitions
    double vary = 0;     // each repetition's pitch and level vary by up to this fraction
    std::vector<double> steps;  // semitones from one repetition to the next, cycled (an arpeggio, a tune)
    double vol = 1;
    Filter lowpass, highpass, bandpass;
    double vib_rate = 0, vib_depth = 0;  // Hz, semitones
    double am_rate = 0, am_depth = 0;    // Hz, 0..1
    double fm_ratio = 0, fm_index = 0;   // modulator at f * ratio, phase swing in radians
    std::vector<double> partials;        // extra partials at these ratios, each half as loud, dying sooner
    double detune = 0;                   // cents; adds a second, detuned copy for chorus width
};

struct SoundSpec {
    double length = 0;  // seconds
    bool loop = false;  // the end runs into the start without a click
    double peak = 0.7;  // loudest sample after normalising
    double echo_delay = 0, echo_feedback = 0;
    std::vector<Layer> layers;
    std::uint64_t seed = 1;
};

// Deterministic random numbers (splitmix64).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double symmetric() { return unit() * 2 - 1; }                                            // [-1, 1)

private:
    std::uint64_t state_;
};

// Adds one voice of the layer (the repetitions are the caller's) into out, starting at sample `start`.
// `gain` and `pitch` scale the layer's level and frequencies; samples past out's end are dropped.
void add_voice(const Layer& layer, double duration, std::vector<float>& out, long start, double gain, double pitch,
               std::uint64_t seed);

// How long one voice of the layer lasts, given the room left in the sound.
double voice_duration(const Layer& layer, double room);

std::vector<float> render(const SoundSpec& spec);

// In-place effects shared with the music.
void apply_echo(std::vector<float>& samples, double delay, double feedback, bool circular);
void apply_reverb(std::vector<float>& samples, double wet, bool circular);
void normalise(std::vector<float>& samples, double peak);

}  // namespace velmorra::studio
