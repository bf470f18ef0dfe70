/*
 * Turns a musical description into one looping mono buffer of samples. Names and Roman numerals
 * are first parsed into scale steps, chords and a mood; compose then asks style_for for that
 * mood's instruments and patterns and walks the bars, handing notes to a Band, which adds them
 * into a shared buffer. Time is counted in eighth-note units and becomes seconds only when a note
 * is played. The melody's position and the random generator carry over from note to note, so
 * adding or moving a draw changes the tune after it. Folding the tail, reverb and normalising come
 * last, in that order.
 */
#include "music.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "synth.hpp"

namespace velmorra::studio {

std::vector<int> mode_scale(const std::string& mode) {
    // Seven steps in each entry, which parse_chord insists on and step_midi in compose relies on
    // when it divides by 7.
    static const std::map<std::string, std::vector<int>> kModes{
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},     {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"harmonic-minor", {0, 2, 3, 5, 7, 8, 11}},
    };
    auto it = kModes.find(mode);
    // An unknown name gives an empty vector, and parse_chord then refuses any chord read against
    // it.
    return it == kModes.end() ? std::vector<int>{} : it->second;
}

// Reads an optional accidental, then a numeral, then a quality suffix, moving i along the symbol.
// On failure ok stays false and tones stays empty, though root may already be set if only the
// suffix was unknown.
Chord parse_chord(const std::string& symbol, const std::vector<int>& scale, bool& ok) {
    ok = false;
    Chord c;
    c.symbol = symbol;
    std::size_t i = 0;
    int accidental = 0;
    if (i < symbol.size() && (symbol[i] == 'b' || symbol[i] == '#')) accidental = symbol[i++] == '#' ? 1 : -1;
    // Order matters because the comparison is a prefix match: "V" tried before "VII" would accept
    // "VII" and leave "II" as an unknown suffix. kDegree runs parallel to this table, so both must
    // be reordered together.
    static const char* kNumerals[] = {"VII", "III", "IV", "VI", "II", "V", "I"};  // longest first
    static const int kDegree[] = {6, 2, 3, 5, 1, 4, 0};
    int degree = -1;
    bool upper = false;
    for (int k = 0; k < 7 && degree < 0; ++k) {
        std::string n = kNumerals[k];
        std::string lower = n;
        for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
        // Matching capitals marks the chord as major. Setting degree also ends the loop through
        // its condition, so i is advanced once.
        if (symbol.compare(i, n.size(), n) == 0) degree = kDegree[k], upper = true, i += n.size();
        else if (symbol.compare(i, lower.size(), lower) == 0) degree = kDegree[k], i += lower.size();
    }
    if (degree < 0 || scale.size() != 7) return c;
    std::string suffix = symbol.substr(i);
    // The added 12 keeps the remainder from going negative when a flat lowers step 0. For "bVII"
    // in major: 11 - 1 + 12 = 22, and 22 % 12 gives 10 semitones above the tonic. The accidental
    // shifts the mode's own step, so the same symbol in minor gives 9.
    c.root = (scale[static_cast<std::size_t>(degree)] + accidental + 12) % 12;
    // The numeral's case picks the third only for the plain, "7" and "maj7" suffixes; the
    // remaining suffixes fix the tones themselves, so "iio" and "IIo" read the same.
    if (suffix == "") c.tones = upper ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
    else if (suffix == "7") c.tones = upper ? std::vector<int>{0, 4, 7, 10} : std::vector<int>{0, 3, 7, 10};
    else if (suffix == "maj7") c.tones = upper ? std::vector<int>{0, 4, 7, 11} : std::vector<int>{0, 3, 7, 11};
    else if (suffix == "o") c.tones = {0, 3, 6};
    else if (suffix == "o7") c.tones = {0, 3, 6, 9};
    else if (suffix == "+") c.tones = {0, 4, 8};
    else if (suffix == "sus4") c.tones = {0, 5, 7};
    else if (suffix == "sus2") c.tones = {0, 2, 7};
    else return c;
    ok = true;
    return c;
}

// On an unknown name it returns false and leaves mood as the caller set it.
bool parse_mood(const std::string& name, Mood& mood) {
    static const std::map<std::string, Mood> kMoods{{"calm", Mood::calm},
                                                    {"mysterious", Mood::mysterious},
                                                    {"light", Mood::light},
                                                    {"solemn", Mood::solemn},
                                                    {"airy", Mood::airy}};
    auto it = kMoods.find(name);
    if (it == kMoods.end()) return false;
    mood = it->second;
    return true;
}

namespace {

// Equal temperament around note 69 at 440 Hz: twelve semitones double the frequency, so 81 gives
// 880 and 57 gives 220.
double midi_hz(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

// An instrument: layers whose f0/f1 are ratios to the note's frequency.
using Instrument = std::vector<Layer>;

// Both frequency ratios start at 1, so a layer sounds at the note's own pitch unless the
// instrument changes them afterwards. The percussive flag matters in Band::play, where it decides
// how the layer's length is worked out.
Layer voice(Wave w, Envelope e, double vol, bool percussive = false) {
    Layer l;
    l.wave = w;
    l.f0 = l.f1 = 1;
    l.env = e;
    l.vol = vol;
    l.percussive = percussive;
    return l;
}
// Writes the same frequency into both of the filter's frequency fields; instruments that want two
// different values, such as dark_pad and pluck, fill the filter directly.
Layer& lowpass(Layer& l, double hz, double q = 0.707) {
    l.lowpass = {true, hz, hz, q};
    return l;
}

Instrument soft_pad() {
    Layer a = voice(Wave::triangle, {0.8, 0.6, 0.8, 1.2}, 0.16);
    a.detune = 8;
    lowpass(a, 2200);
    return {a};
}
Instrument dark_pad() {
    Layer a = voice(Wave::saw, {1.6, 1.0, 0.8, 2.0}, 0.10);
    a.detune = 14;
    a.lowpass = {true, 500, 900, 0.9};
    return {a};
}
Instrument glass_pad() {
    Layer a = voice(Wave::sine, {1.8, 0.6, 0.9, 2.5}, 0.13);
    a.partials = {2, 3};
    a.detune = 6;
    a.am_rate = 0.5, a.am_depth = 0.25;
    return {a};
}
Instrument organ() {
    Layer a = voice(Wave::sine, {0.08, 0, 1, 0.4}, 0.15);
    a.partials = {2, 3, 4, 6};
    Layer b = voice(Wave::square, {0.1, 0, 1, 0.4}, 0.025);
    lowpass(b, 1100);
    return {a, b};
}
Instrument pluck() {
    Layer a = voice(Wave::triangle, {0.003, 0.7, 0, 0}, 0.20, true);
    a.lowpass = {true, 3000, 900, 0.707};
    return {a};
}
Instrument strum() {
    Layer a = voice(Wave::saw, {0.004, 0.6, 0, 0}, 0.07, true);
    a.lowpass = {true, 2400, 700, 0.707};
    return {a};
}
Instrument bell() {
    Layer a = voice(Wave::sine, {0.002, 2.2, 0, 0}, 0.18, true);
    a.fm_ratio = 3.5, a.fm_index = 1.6;
    return {a};
}
Instrument flute() {
    Layer a = voice(Wave::sine, {0.07, 0.12, 0.8, 0.18}, 0.30);
    a.partials = {2};
    a.vib_rate = 5, a.vib_depth = 0.12;
    Layer breath = voice(Wave::noise, {0.05, 0.1, 0.5, 0.1}, 0.012);
    breath.highpass = {true, 3500, 3500, 0.707};
    return {a, breath};
}
Instrument horn() {
    Layer a = voice(Wave::saw, {0.12, 0.2, 0.7, 0.35}, 0.16);
    a.lowpass = {true, 1300, 1300, 0.8};
    a.vib_rate = 4.5, a.vib_depth = 0.08;
    return {a};
}
Instrument bass() {
    Layer a = voice(Wave::sine, {0.01, 0.3, 0.6, 0.15}, 0.38);
    a.partials = {2};
    Layer b = voice(Wave::triangle, {0.01, 0.2, 0.5, 0.15}, 0.12);
    lowpass(b, 450);
    return {a, b};
}
Instrument drone() {
    Layer a = voice(Wave::sine, {1.0, 0, 1, 1.5}, 0.32);
    a.partials = {2};
    return {a};
}
Instrument pedal() {
    Layer a = voice(Wave::sine, {0.12, 0, 1, 0.6}, 0.32);
    a.partials = {2, 3};
    return {a};
}
Instrument shaker() {
    Layer a = voice(Wave::noise, {0.002, 0.06, 0, 0}, 0.05, true);
    a.highpass = {true, 6000, 6000, 0.707};
    return {a};
}
Instrument timpani() {
    Layer a = voice(Wave::sine, {0.003, 1.3, 0, 0}, 0.45, true);
    // The second ratio alone is lowered: at note 45, which compose uses for percussion, f0 stands
    // for 110 Hz and f1 for 93.5 Hz.
    a.f1 = 0.85;
    Layer b = voice(Wave::noise, {0.002, 0.09, 0, 0}, 0.18, true);
    lowpass(b, 380);
    return {a, b};
}

struct Hit {
    int at;    // unit within the bar
    int tone;  // index into the chord's tones (extended upwards by octaves)
    int len;   // units
    double vel;
};

// The recipe for one mood, filled by style_for and only read by compose. An empty arp or perc
// instrument means that part is silent; pad, bass and melody have no such check and are set for
// each mood.
struct Style {
    Instrument pad;
    int pad_centre = 60;
    std::vector<Hit> pad_hits;  // tone ignored: the whole chord sounds
    double pad_spread = 0;      // seconds between the chord's notes (a strum)
    Instrument arp;
    int arp_base = 60;
    std::vector<Hit> arp_hits;
    Instrument bass;
    int bass_base = 36;
    std::vector<Hit> bass_hits;  // tone 0 root, 2 fifth (of the triad)
    Instrument melody;
    int melody_base = 72;        // the melody's tonic is the one nearest this note
    int melody_low = 0, melody_high = 9;  // range in scale steps above melody_base
    std::vector<std::vector<int>> rhythms;  // note lengths in units; negative is a rest
    Instrument perc;
    std::vector<Hit> perc_hits;
    int perc_every = 1;  // bars
    double reverb = 0.2;
};

// Indices for chord_tone, not semitones. On a triad, index 3 is the root an octave up and 5 the
// fifth an octave up, so the patterns work for three- and four-note chords alike.
constexpr int kCalmArp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
constexpr int kAiryArp[8] = {0, 2, 4, 1, 3, 5, 2, 4};

// Some patterns stretch with bar_units and others are literal. The rhythms add up to 8 units, or
// to 6 for Mood::light, and are not scaled, so a new rhythm must have the same total as its
// neighbours, with rests counted by their absolute value.
Style style_for(Mood mood, int bar_units) {
    Style s;
    const int half = bar_units / 2;
    switch (mood) {
        case Mood::calm:
            s.pad = soft_pad(), s.pad_centre = 62, s.pad_hits = {{0, 0, bar_units, 1}};
            s.arp = pluck(), s.arp_base = 60;
            // One note per unit, the even ones louder; u % 8 restarts the pattern in bars longer
            // than eight units.
            for (int u = 0; u < bar_units; ++u) s.arp_hits.push_back({u, kCalmArp[u % 8], 1, u % 2 ? 0.6 : 0.9});
            s.bass = bass(), s.bass_hits = {{0, 0, half, 1}, {half, 2, half, 0.8}};
            s.melody = flute(), s.melody_base = 72, s.melody_low = -2, s.melody_high = 8;
            s.rhythms = {{2, 2, 2, 2}, {3, 1, 2, 2}, {4, 2, 2}, {2, 2, 4}, {1, 1, 2, 4}, {6, 2}};
            s.reverb = 0.25;
            break;
        case Mood::mysterious:
            s.pad = dark_pad(), s.pad_centre = 57, s.pad_hits = {{0, 0, bar_units, 1}};
            s.arp = bell(), s.arp_base = 72, s.arp_hits = {{0, 2, 2, 0.5}, {3, 1, 2, 0.35}, {6, 3, 2, 0.3}};
            s.bass = drone(), s.bass_base = 33, s.bass_hits = {{0, 0, bar_units, 1}};
            s.melody = bell(), s.melody_base = 69, s.melody_low = 0, s.melody_high = 9;
            s.rhythms = {{-2, 2, -2, 2}, {4, -4}, {-4, 2, 2}, {6, -2}, {-2, 3, -3}, {2, -6}};
            s.reverb = 0.45;
            break;
        case Mood::light:
            s.pad = strum(), s.pad_centre = 60, s.pad_spread = 0.018;
            s.pad_hits = {{0, 0, 3, 1}, {3, 0, 3, 0.7}};
            s.arp = pluck(), s.arp_base = 67;
            s.arp_hits = {{1, 1, 1, 0.5}, {2, 2, 1, 0.45}, {4, 1, 1, 0.5}, {5, 2, 1, 0.45}};
            s.bass = bass(), s.bass_hits = {{0, 0, 3, 1}, {3, 2, 3, 0.8}};
            s.melody = flute(), s.melody_base = 67, s.melody_low = -3, s.melody_high = 7;
            s.rhythms = {{2, 1, 2, 1}, {3, 3}, {2, 1, 3}, {1, 1, 1, 3}, {3, 2, 1}, {6}};
            s.perc = shaker();
            for (int u = 0; u < bar_units; ++u) s.perc_hits.push_back({u, 0, 1, u % 3 == 0 ? 1.0 : 0.5});
            s.reverb = 0.18;
            break;
        case Mood::solemn:
            s.pad = organ(), s.pad_centre = 57, s.pad_hits = {{0, 0, bar_units, 1}};
            s.bass = pedal(), s.bass_base = 31, s.bass_hits = {{0, 0, bar_units, 1}};
            s.melody = horn(), s.melody_base = 62, s.melody_low = -2, s.melody_high = 7;
            s.rhythms = {{4, 4}, {2, 2, 4}, {6, 2}, {8}, {4, 2, 2}};
            // With perc_every at 2 the drum sounds on bars 0, 2, 4 and so on, counted from the
            // start of the piece.
            s.perc = timpani(), s.perc_hits = {{0, 0, 1, 1}}, s.perc_every = 2;
            s.reverb = 0.5;
            break;
        case Mood::airy:
            s.pad = glass_pad(), s.pad_centre = 67, s.pad_hits = {{0, 0, bar_units, 1}};
            s.arp = bell(), s.arp_base = 79;
            for (int u = 0; u < bar_units; ++u) s.arp_hits.push_back({u, kAiryArp[u % 8], 1, 0.22});
            s.bass = drone(), s.bass_base = 41, s.bass_hits = {{0, 0, bar_units, 0.6}};
            s.melody = flute(), s.melody_base = 77, s.melody_low = -3, s.melody_high = 7;
            s.rhythms = {{6, 2}, {8}, {4, 4}, {2, 6}, {3, 3, 2}};
            s.reverb = 0.55;
            break;
    }
    return s;
}

// Adds notes into a buffer it refers to but does not own, so the buffer must outlive it. Voices
// are summed, which lets parts overlap in whatever order they are played.
class Band {
public:
    Band(std::vector<float>& out, std::uint64_t seed) : out_(out), seed_(seed) {}
    void play(const Instrument& ins, int midi, double start, double dur, double vel) {
        double hz = midi_hz(midi);
        for (const Layer& l : ins) {
            // A percussive layer rings for its attack and decay whatever dur says; a sustained one
            // is held for dur and then needs its release on top, so notes run past their written
            // end.
            double length = l.percussive ? l.env.attack + l.env.decay : dur + l.env.release;
            // The running count gives each voice its own seed, yet the same piece repeats exactly
            // as long as the calls come in the same order. An extra note shifts the seeds of those
            // that follow.
            add_voice(l, length, out_, std::lround(start * kSampleRate), vel, hz, seed_ + (++count_) * 0x9e37ULL);
        }
    }

private:
    std::vector<float>& out_;
    std::uint64_t seed_;
    std::uint64_t count_ = 0;
};

// The chord's tones as pitch classes above the tonic.
std::vector<int> chord_classes(const Chord& c) {
    std::vector<int> pcs;
    for (int t : c.tones) pcs.push_back((c.root + t) % 12);
    return pcs;
}

// The n-th tone of the chord counting upwards from base, octaves added past the last tone.
int chord_tone(const Chord& c, int tonic, int base, int n) {
    // The chord needs at least one tone, since size is a divisor. With tonic 0, root 7 and base
    // 60, lowest is 67; n = 4 on a major triad gives octave 1 and tone 4, so 67 + 4 + 12 = 83.
    int size = static_cast<int>(c.tones.size());
    int octave = n / size;
    int lowest = base + ((tonic + c.root - base) % 12 + 12) % 12;  // the root, at or above base
    return lowest + c.tones[static_cast<std::size_t>(n % size)] + 12 * octave;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

std::vector<float> compose(const MusicSpec& spec) {
    // At a tempo of 90 in 4/4 a bar has 8 units of 0.333 s, which matches bar_seconds at 2.667 s.
    // In 6/8 the beat is already an eighth, so a bar has 6 units of 0.667 s.
    const int units_per_beat = spec.unit == 8 ? 1 : 2;  // the grid is the eighth note
    const int bar_units = spec.beats * units_per_beat;
    const double unit_s = (spec.unit == 8 ? 60.0 : 30.0) / spec.tempo;
    const double bar_s = spec.bar_seconds();
    const std::size_t n = static_cast<std::size_t>(std::lround(spec.length() * kSampleRate));
    const Style st = style_for(spec.mood, bar_units);

    // Room for the last notes to ring; folded onto the start afterwards, which closes the loop.
    std::vector<float> buf(n + 8 * kSampleRate, 0.0f);
    Band band(buf, spec.seed);
    // Drawn from only for the phrase rhythms and the melody. Band derives its voice seeds
    // separately, so changes to the accompaniment do not alter the tune.
    Rng rng(spec.seed);

    auto in_scale = [&](int pc) { return contains(spec.scale, ((pc - spec.tonic) % 12 + 12) % 12); };
    // Picks the octave of the tonic that lies from 6 below to 5 above melody_base. With base 72
    // and tonic 7: (7 - 72 + 6) brought into 0..11 is 1, and 72 + 1 - 6 = 67.
    const int melody_tonic = st.melody_base + ((spec.tonic - st.melody_base + 6) % 12 + 12) % 12 - 6;
    auto step_midi = [&](int m) {  // the m-th step of the scale above the melody's tonic
        // Rounds towards minus infinity, where plain division would round towards zero. For m = -1
        // the octave is -1 and idx is 6, the seventh step just below the tonic; without this, idx
        // would be negative and index outside the scale.
        int octave = (m >= 0 ? m / 7 : (m - 6) / 7);
        int idx = m - octave * 7;
        return melody_tonic + 12 * octave + spec.scale[static_cast<std::size_t>(idx)];
    };

    // Begins in the middle of the range. The moves below keep m between melody_low and
    // melody_high, and it is not reset between bars or passes, so the line continues smoothly.
    int m = (st.melody_low + st.melody_high) / 2;
    const int bars = static_cast<int>(spec.chords.size());
    // Bars at the same place of a four-bar phrase share a rhythm, which makes the tune hang together.
    std::vector<std::size_t> phrase_rhythm(4);
    for (auto& r : phrase_rhythm) r = rng.next() % st.rhythms.size();

    for (int pass = 0; pass < spec.repeat; ++pass) {
        for (int b = 0; b < bars; ++b) {
            const Chord& chord = spec.chords[static_cast<std::size_t>(b)];
            // Computed from the bar's index instead of adding up bar lengths, so rounding errors
            // do not build up over a long piece.
            const double bar_start = (pass * bars + b) * bar_s;
            std::vector<int> pcs = chord_classes(chord);
            // From classes above the tonic to absolute pitch classes, so they can be compared with
            // midi % 12 below.
            for (int& pc : pcs) pc = (pc + spec.tonic) % 12;

            for (const Hit& h : st.pad_hits) {
                int k = 0;
                for (int t : chord.tones) {
                    int pc = (spec.tonic + chord.root + t) % 12;
                    // Places each tone in the octave from 6 below to 5 above pad_centre, so chords
                    // change by small moves instead of jumping with the root. Around 62, C major
                    // becomes 60, 64, 67 and F major 65, 57, 60.
                    int midi = st.pad_centre - 6 + ((pc - (st.pad_centre - 6)) % 12 + 12) % 12;
                    band.play(st.pad, midi, bar_start + h.at * unit_s + st.pad_spread * k++, h.len * unit_s, h.vel);
                }
            }
            if (!st.arp.empty())
                for (const Hit& h : st.arp_hits)
                    band.play(st.arp, chord_tone(chord, spec.tonic, st.arp_base, h.tone), bar_start + h.at * unit_s,
                              h.len * unit_s, h.vel);
            for (const Hit& h : st.bass_hits) {
                int root = chord_tone(chord, spec.tonic, st.bass_base, 0);
                int midi = h.tone == 0 ? root : root + 7;
                band.play(st.bass, midi, bar_start + h.at * unit_s, h.len * unit_s, h.vel);
            }
            // The count runs on across passes: with three bars played twice, an every-other-bar
            // hit falls on bars 0 and 2 the first time and on bar 1 the second.
            if (!st.perc.empty() && (pass * bars + b) % st.perc_every == 0)
                for (const Hit& h : st.perc_hits)
                    band.play(st.perc, 45, bar_start + h.at * unit_s, h.len * unit_s, h.vel);

            // The melody: chord tones on the beats, steps of the scale between them.
            const bool last_bar = b == bars - 1;
            // The progression ends on one note filling the bar. Both branches yield a temporary
            // vector, which the const reference keeps alive through the loop.
            const std::vector<int>& rhythm =
                last_bar ? std::vector<int>{bar_units} : st.rhythms[phrase_rhythm[static_cast<std::size_t>(b % 4)]];
            int u = 0;
            for (int len : rhythm) {
                int at = u;
                u += std::abs(len);
                // u has already moved on, so a rest takes its time but leaves m and the random
                // sequence untouched.
                if (len < 0) continue;
                // In a quarter-note meter the even units are strong. In an eighth-note meter
                // units_per_beat is 1, so each note counts as strong.
                bool strong = at % units_per_beat == 0 || last_bar;
                const int centre = (st.melody_low + st.melody_high) / 2;
                const double down_odds = m > centre ? 0.65 : m < centre ? 0.35 : 0.5;
                if (strong) {
                    // To the next chord tone above or below (leaning back towards the middle of the
                    // range); the closing note of the progression settles on the nearest one instead.
                    auto is_tone = [&](int cand) { return contains(pcs, step_midi(cand) % 12); };
                    // Searches outwards from the neighbours of m, so a strong note moves whenever
                    // a chord tone lies within four steps in the range. If neither side has one, m
                    // stays where it is.
                    int up = m + 1, down = m - 1;
                    while (up <= st.melody_high && !is_tone(up)) ++up;
                    while (down >= st.melody_low && !is_tone(down)) --down;
                    bool has_up = up <= st.melody_high && up - m <= 4;
                    bool has_down = down >= st.melody_low && m - down <= 4;
                    if (last_bar) {
                        // Stays put if m is already a chord tone. At equal distance the comparison
                        // is false and the melody goes down.
                        if (!is_tone(m) && (has_up || has_down))
                            m = !has_down || (has_up && up - m < m - down) ? up : down;
                    } else if (has_up && has_down) {
                        m = rng.unit() < down_odds ? down : up;
                    } else if (has_up || has_down) {
                        m = has_up ? up : down;
                    }
                } else {
                    // One step along the scale, whether or not it lands in the chord; at the edge
                    // of the range the clamp repeats the note.
                    int dir = rng.unit() < down_odds ? -1 : 1;
                    m = std::clamp(m + dir, st.melody_low, st.melody_high);
                }
                // In A minor under an E major chord, a melody G would clash with the chord's G
                // sharp: one semitone up is in the chord and outside the scale, while G is not in
                // the chord, so the note is raised.
                int midi = step_midi(m);
                // A chord that alters the scale (the raised seventh of a minor key) wins over it.
                for (int delta : {1, -1})
                    if (contains(pcs, (midi + delta) % 12) && !in_scale(midi + delta) && !contains(pcs, midi % 12))
                        midi += delta;
                // Held for 92 percent of its written length, so the release begins before the next
                // note.
                band.play(st.melody, midi, bar_start + at * unit_s, len * unit_s * 0.92, 1.0);
            }
        }
    }

    // The modulo lets a tail longer than a very short piece wrap round more than once. It also
    // means n must not be zero: the spec needs at least one chord and one repeat.
    for (std::size_t i = n; i < buf.size(); ++i) buf[i % n] += buf[i];
    buf.resize(n);
    // Works on the folded loop, so the reverb also hears the notes carried over from the end.
    // Normalising follows because both folding and reverb change the level.
    apply_reverb(buf, st.reverb, true);
    normalise(buf, 0.8);
    return buf;
}

}  // namespace velmorra::studio
