/*
 * Renders a SoundSpec into mono samples at kSampleRate. render walks the layers and their
 * repetitions, gives each voice its own seed, pitch and level, and has add_voice mix it into one
 * shared buffer through a sample loop compiled for the layer's wave. Echo, then the loop's fold or
 * the closing fade, then normalising work on that buffer in that order, as each changes the
 * samples the next one measures or blends. The effects keep no state between calls, so they also
 * work on buffers made elsewhere.
 */
#include "synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace velmorra::studio {

// The state is a plain counter stepped by an odd constant, and the shifts and multiplies scramble
// a copy of it. Unsigned overflow wraps by definition, so a seed gives the same sequence on any
// platform, and zero is as good a seed as another.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Robert Bristow-Johnson's cookbook biquads, direct form I.
class Biquad {
public:
    enum class Type { lowpass, highpass, bandpass };
    // Changes the coefficients but not the history in x1_..y2_, so a gliding filter can be retuned
    // in mid-voice without restarting. The clamp keeps the frequency between 10 Hz and 19845 Hz,
    // below half the sample rate, and the floor on q keeps alpha finite.
    void set(Type type, double hz, double q) {
        hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
        q = std::max(q, 0.1);
        double w = kTau * hz / kSampleRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (type) {
            case Type::lowpass: b0_ = (1 - cw) / 2, b1_ = 1 - cw, b2_ = (1 - cw) / 2; break;
            case Type::highpass: b0_ = (1 + cw) / 2, b1_ = -(1 + cw), b2_ = (1 + cw) / 2; break;
            case Type::bandpass: b0_ = alpha, b1_ = 0, b2_ = -alpha; break;
        }
        a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
        // run has no a0 term, so everything is divided by a0 here; a1_ and a2_ already were.
        b0_ /= a0, b1_ /= a0, b2_ /= a0;
    }
    double run(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Smooths the corners of saw and square so high notes do not alias into a hiss.
double poly_blep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// sin(2 pi phase) from a table: the synthesiser calls it millions of times a second.
class SineTable {
public:
    // The table holds one entry more than kSize, so at() can read table_[i + 1] for the last
    // interval: phase 0.9999 gives i = 4095 and reads entry 4096.
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = std::sin(kTau * i / kSize);
    }
    double operator()(double phase) const { return at(phase >= 0 && phase < 1 ? phase : phase - std::floor(phase)); }
    // phase in [0, 1).
    double at(double phase) const {
        double x = phase * kSize;
        auto i = static_cast<std::size_t>(x);
        double f = x - static_cast<double>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    std::array<double, kSize + 1> table_{};
};

const SineTable& sine() {
    static const SineTable table;
    return table;
}

// phase in [0, 1).
template <Wave W>
double oscillator(const SineTable& table, double phase, double dt) {
    if constexpr (W == Wave::sine) return table.at(phase);
    if constexpr (W == Wave::triangle) return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    if constexpr (W == Wave::saw) return 2 * phase - 1 - poly_blep(phase, dt);
    if constexpr (W == Wave::square) {
        double v = phase < 0.5 ? 1 : -1;
        v += poly_blep(phase, dt);
        // The square also jumps down at phase 0.5. Shifting the phase by half a cycle puts that
        // edge at the wrap poly_blep knows, and the minus sign is for the opposite direction.
        double half = phase + 0.5;
        v -= poly_blep(half >= 1 ? half - 1 : half, dt);
        return v;
    }
    return 0;
}

// The level of a sustained (ADSR) voice t seconds into a voice of dur seconds.
double adsr(const Envelope& e, double t, double dur) {
    auto held = [&](double at) {
        if (at < e.attack) return at / e.attack;
        if (at < e.attack + e.decay) {
            double u = (at - e.attack) / e.decay;
            return e.sustain + (1 - e.sustain) * (1 - u) * (1 - u);
        }
        return e.sustain;
    };
    double gate = std::max(0.0, dur - e.release);
    if (t < gate) return held(t);
    double v = std::min(1.0, (t - gate) / std::max(e.release, 1e-4));
    // The release starts from the level reached at the gate, not from the sustain level, so a
    // voice let go during its decay does not jump.
    return held(gate) * (1 - v) * (1 - v);
}

double frac(double x) { return x >= 0 && x < 1 ? x : x - std::floor(x); }

}  // namespace

// An explicit length wins over the envelope's; zero counts as not given, like a negative one.
// Whatever is chosen is cut to the room left.
double voice_duration(const Layer& layer, double room) {
    if (layer.dur > 0) return std::min(layer.dur, room);
    if (layer.percussive) return std::min(layer.env.attack + layer.env.decay, room);
    return room;
}

namespace {

// One voice, compiled once per wave so the sample loop carries no switch.
template <Wave W>
void voice_of(const Layer& l, double duration, std::vector<float>& out, long start, double gain, double pitch,
              std::uint64_t seed) {
    long total = std::lround(duration * kSampleRate);
    if (start < 0 || start >= static_cast<long>(out.size()) || total <= 0) return;
    // total is the voice's full length, n the part that fits in out. Glides are paced by total, so
    // a voice cut short keeps its speed instead of squeezing the glide into what is left.
    long n = std::min<long>(total, static_cast<long>(out.size()) - start);

    Rng rng(seed);
    const SineTable& sin_table = sine();
    const double detune = std::exp2(l.detune / 1200.0);
    // A constant factor per sample makes the glide even in pitch: from 440 to 880 Hz the halfway
    // point is 622 Hz, not 660. Both ends must be nonzero and of the same sign for the logarithm
    // to exist.
    const double glide_step = std::exp(std::log(l.f1 / l.f0) / static_cast<double>(total));
    const double inv_dur = 1.0 / std::max(duration, 1e-6);

    struct Stage {
        const Filter* spec;
        Biquad::Type type;
        Biquad biquad;
        bool glides;
    };
    // The stages run in series in this order. They belong to the voice, so each repetition starts
    // with an empty filter history.
    std::array<Stage, 3> stages{{{&l.highpass, Biquad::Type::highpass, {}, false},
                                 {&l.bandpass, Biquad::Type::bandpass, {}, false},
                                 {&l.lowpass, Biquad::Type::lowpass, {}, false}}};
    for (auto& st : stages) {
        st.glides = st.spec->on && st.spec->from != st.spec->to;
        if (st.spec->on) st.biquad.set(st.type, st.spec->from, st.spec->q);
    }

    // The percussive decay exp(-5u)(1 - u) as a running product: one multiply a sample.
    const Envelope& e = l.env;
    const long attack_samples = std::lround(e.attack * kSampleRate);
    // At least one sample, so a decay of zero does not divide by zero below.
    const double decay_samples = std::max(1.0, e.decay * kSampleRate);
    const double decay_step = std::exp(-5.0 / decay_samples);
    double decay_level = 1;

    double f_glide = pitch * l.f0;
    double vib = 1;
    double phase = 0, phase2 = 0, mphase = 0;
    std::vector<double> partial_phase(l.partials.size(), 0.0);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato is slow next to the sample rate, so its costly exp2 is refreshed once in 16
        // samples. It stays apart from f_glide; multiplied into it, the swings would pile up.
        if (l.vib_depth != 0 && (i & 15) == 0) vib = std::exp2(l.vib_depth * sin_table(l.vib_rate * t) / 12);
        const double f = f_glide * vib;
        f_glide *= glide_step;

        double env;
        if (l.percussive) {
            if (i < attack_samples) {
                env = static_cast<double>(i) / static_cast<double>(attack_samples);
            } else {
                double u = static_cast<double>(i - attack_samples) / decay_samples;
                env = u >= 1 ? 0 : decay_level * (1 - u);
                decay_level *= decay_step;
            }
        } else {
            env = adsr(e, t, duration);
        }

        double s = 0;
        if constexpr (W == Wave::noise) {
            s = rng.symmetric();
        } else if constexpr (W == Wave::dust) {
            // A click is a single sample, drawn with probability f / kSampleRate: f = 20 gives
            // about 20 a second on average. Its size lies between 0.3 and 1, with either sign.
            if (rng.unit() < f / kSampleRate) s = (rng.unit() < 0.5 ? -1 : 1) * (0.3 + 0.7 * rng.unit());
        } else {
            const double dt = f / kSampleRate;
            double pm = 0;
            if (l.fm_index != 0) {
                // fm_index is in radians while phases here count cycles, hence the division by
                // kTau. The modulator advances by a multiple of dt, so it follows glide and
                // vibrato.
                pm = l.fm_index * sin_table(mphase) / kTau;
                mphase = frac(mphase + dt * l.fm_ratio);
            }
            s = oscillator<W>(sin_table, frac(phase + pm), dt);
            // The phase is accumulated rather than computed as f * t, which would make it jump
            // whenever f changes.
            phase = frac(phase + dt);
            if (l.detune != 0) {
                // The mean of the two copies keeps the level within that of one. At 440 Hz, 10
                // cents puts the second at about 442.5 Hz, a beat of some 2.5 a second.
                s = 0.5 * (s + oscillator<W>(sin_table, frac(phase2 + pm), dt * detune));
                phase2 = frac(phase2 + dt * detune);
            }
            if (!l.partials.empty()) {
                // Each partial half as loud as the one before, and its level the envelope raised to a
                // higher power, so the upper partials of a bell die first.
                double amp = 1, weight = 1, env_power = env;
                for (std::size_t k = 0; k < l.partials.size(); ++k) {
                    amp *= 0.5;
                    env_power *= env;
                    const double pdt = dt * l.partials[k];
                    // Partials at or above 0.45 of the sample rate are muted, as they would fold
                    // back as false tones. Their weight and phase still advance, so the others
                    // keep their level when a glide crosses the limit. The output line multiplies
                    // by env once more: at env 0.5 the fundamental is at 0.5, the first partial at
                    // 0.5 * 0.125.
                    if (pdt < 0.45) s += amp * env_power * oscillator<W>(sin_table, frac(partial_phase[k] + pm), pdt);
                    weight += amp;
                    partial_phase[k] = frac(partial_phase[k] + pdt);
                }
                s /= weight;
            }
        }

        for (auto& st : stages) {
            if (!st.spec->on) continue;
            // Retuned once in 32 samples to spare the trigonometry. Halfway through a glide from
            // 400 to 1600 Hz the filter stands at 800.
            if (st.glides && (i & 31) == 0)
                st.biquad.set(st.type, st.spec->from * std::pow(st.spec->to / st.spec->from, t * inv_dur), st.spec->q);
            s = st.biquad.run(s);
        }
        // The quarter-cycle offset turns the sine into a cosine, so the voice starts at full level
        // and dips to 1 - am_depth half a cycle later.
        if (l.am_depth != 0) s *= 1 - l.am_depth * (0.5 - 0.5 * sin_table(l.am_rate * t + 0.25));
        out[static_cast<std::size_t>(start + i)] += static_cast<float>(gain * l.vol * env * s);
    }
}

}  // namespace

void add_voice(const Layer& l, double duration, std::vector<float>& out, long start, double gain, double pitch,
               std::uint64_t seed) {
    switch (l.wave) {
        case Wave::sine: return voice_of<Wave::sine>(l, duration, out, start, gain, pitch, seed);
        case Wave::triangle: return voice_of<Wave::triangle>(l, duration, out, start, gain, pitch, seed);
        case Wave::square: return voice_of<Wave::square>(l, duration, out, start, gain, pitch, seed);
        case Wave::saw: return voice_of<Wave::saw>(l, duration, out, start, gain, pitch, seed);
        case Wave::noise: return voice_of<Wave::noise>(l, duration, out, start, gain, pitch, seed);
        case Wave::dust: return voice_of<Wave::dust>(l, duration, out, start, gain, pitch, seed);
    }
}

// Feeds the output back, so one delay gives a train of echoes: with feedback 0.4 they come at 0.4,
// 0.16, 0.064. They die away only for feedback below 1. Without circular, echoes past the end are
// dropped.
void apply_echo(std::vector<float>& samples, double delay, double feedback, bool circular) {
    long d = std::lround(delay * kSampleRate);
    long n = static_cast<long>(samples.size());
    if (d <= 0 || feedback <= 0 || n == 0) return;
    std::vector<float> dry = samples;
    std::vector<double> y(samples.size(), 0.0);
    // A loop goes round twice, so the echoes of its end are already sounding at its start.
    int passes = circular ? 3 : 1;
    for (int p = 0; p < passes; ++p) {
        for (long i = 0; i < n; ++i) {
            long j = i - d;
            double back = 0;
            if (j >= 0) back = y[j];
            else if (circular) back = y[j + n];
            y[i] = dry[i] + feedback * back;
        }
    }
    for (long i = 0; i < n; ++i) samples[i] = static_cast<float>(y[i]);
}

namespace {

// A small Schroeder reverb: four damped combs in parallel, two allpasses in series.
class Reverb {
public:
    Reverb() {
        // The lengths are in samples, 32 to 37 ms for the combs at 44100 Hz. They differ so that
        // the echoes of one comb do not fall on those of another.
        static constexpr std::array<int, 4> kComb{1557, 1617, 1491, 1422};
        static constexpr std::array<int, 2> kAllpass{556, 225};
        for (int i = 0; i < 4; ++i) combs_[i].buf.assign(kComb[i], 0.0);
        for (int i = 0; i < 2; ++i) allpasses_[i].buf.assign(kAllpass[i], 0.0);
    }
    double run(double x) {
        double sum = 0;
        for (auto& c : combs_) {
            double out = c.buf[c.pos];
            // A one-pole low-pass in the feedback path, so high tones fade sooner than low ones.
            // Its weights sum to 1, which leaves 0.84 as the largest loop gain and lets the tail
            // die out.
            c.store = out * 0.8 + c.store * 0.2;
            c.buf[c.pos] = x + c.store * 0.84;
            c.pos = (c.pos + 1) % c.buf.size();
            sum += out;
        }
        for (auto& a : allpasses_) {
            double b = a.buf[a.pos];
            double out = b - sum;
            a.buf[a.pos] = sum + b * 0.5;
            a.pos = (a.pos + 1) % a.buf.size();
            sum = out;
        }
        return sum * 0.25;
    }

private:
    struct Line {
        std::vector<double> buf;
        std::size_t pos = 0;
        double store = 0;
    };
    std::array<Line, 4> combs_;
    std::array<Line, 2> allpasses_;
};

}  // namespace

// The reverb returns the wet signal alone; it is added to the untouched dry one, so the sum can
// exceed the earlier peak.
void apply_reverb(std::vector<float>& samples, double wet, bool circular) {
    if (wet <= 0) return;
    Reverb r;
    if (circular)
        for (float s : samples) r.run(s);  // warm the tail so the loop's start already rings
    for (float& s : samples) s = static_cast<float>(s + wet * r.run(s));
}

// Scales up as well as down: a top of 0.35 with peak 0.7 doubles all samples. An empty or
// practically silent buffer throws instead of dividing by almost nothing.
void normalise(std::vector<float>& samples, double peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::abs(s));
    if (top < 1e-9f) throw std::runtime_error("the recipe renders silence");
    float k = static_cast<float>(peak / top);
    for (float& s : samples) s *= k;
}

std::vector<float> render(const SoundSpec& spec) {
    // A loop is rendered a little longer; the overhang is then folded into its start.
    double overhang = spec.loop ? std::min(0.3, spec.length / 3) : 0;
    double total = spec.length + overhang;
    std::vector<float> buf(static_cast<std::size_t>(std::lround(total * kSampleRate)), 0.0f);
    for (std::size_t li = 0; li < spec.layers.size(); ++li) {
        const Layer& l = spec.layers[li];
        double transpose = 0;
        for (int k = 0; k < l.repeat; ++k) {
            // Steps add up: 4, 3, 5 puts the repetitions at 0, 4, 7, 12 and then 16 semitones.
            if (k > 0 && !l.steps.empty()) transpose += l.steps[static_cast<std::size_t>(k - 1) % l.steps.size()];
            // Layer and repetition both enter the seed, so repeated noise is not identical, and a
            // layer appended at the end leaves the earlier ones as they were. Pitch and level draw
            // from a generator of their own, apart from the voice's noise.
            std::uint64_t seed = spec.seed ^ (0x51ed27ULL * (li + 1)) ^ (0x9e3779b9ULL * static_cast<unsigned>(k + 1));
            Rng vary(seed ^ 0xabcdefULL);
            double start = l.at + k * l.every;
            double room = total - start;
            if (room <= 0) break;
            double dur = voice_duration(l, room);
            double pitch = (1 + l.vary * vary.symmetric()) * std::exp2(transpose / 12);
            // Variation can only lower the level: vary = 0.1 gives a gain between 0.9 and 1, while
            // the pitch moves both ways.
            double gain = 1 - l.vary * vary.unit();
            add_voice(l, dur, buf, std::lround(start * kSampleRate), gain, pitch, seed);
        }
    }
    // Comes before the fold, so echoes sounding in the overhang are carried into the loop's start
    // as well.
    if (spec.echo_delay > 0) apply_echo(buf, spec.echo_delay, spec.echo_feedback, false);

    std::size_t n = static_cast<std::size_t>(std::lround(spec.length * kSampleRate));
    if (spec.loop) {
        std::size_t fold = buf.size() - n;
        for (std::size_t i = 0; i < fold; ++i) {
            // At i = 0 the overhang has almost all the weight, and it continues the sample at n -
            // 1, so the seam is smooth; by the end of the fold the start's own samples have taken
            // over. The squares of the weights sum to 1, which keeps the loudness steady for
            // unrelated signals. A 2 s loop has 0.3 s of overhang, 13230 samples.
            double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fold) * std::numbers::pi / 2;
            buf[i] = static_cast<float>(buf[i] * std::sin(w) + buf[n + i] * std::cos(w));
        }
        buf.resize(n);
    } else {
        // The last few milliseconds fade, so a voice cut by the end of the sound does not click.
        std::size_t fade = std::min<std::size_t>(n, kSampleRate / 200);
        // Runs backwards from the end: i = 0 sets the last sample to zero, and the gain climbs
        // back over 220 samples, or fewer in a shorter sound.
        for (std::size_t i = 0; i < fade; ++i) buf[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    // Must come last, since the fold and the fade can both change the loudest sample.
    normalise(buf, spec.peak);
    return buf;
}

}  // namespace velmorra::studio
