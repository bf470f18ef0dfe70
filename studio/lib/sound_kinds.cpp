/*
 * Turns "sfx" and "music" records into descriptions that can be rendered, and registers both kinds
 * with the catalogue. A record's tokens are read from left to right. Each option is checked
 * against the keys already given in its scope, then parsed and range-checked, and a bad value
 * throws a DescriptionError that points at its token. For an effect the order matters: options
 * before the first wave word set the whole sound, and later ones set the layer opened last.
 * Reading happens when the record is handled, while synthesis and encoding wait in the asset's
 * make function, which keeps the parsed description alive.
 */
#include "sound_kinds.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "catalogue.hpp"
#include "encode.hpp"

namespace velmorra::studio {

namespace {

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail. The match is case-sensitive, so "a.WAV" does not end with ".wav".
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ASCII letters and digits after a lower-case first letter: "doorOpen2" passes, while "DoorOpen",
// "door_open" and an empty name fail.
bool camel_name(const std::string& s) {
    if (s.empty() || s[0] < 'a' || s[0] > 'z') return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Options seen in one scope (the sound or one layer), so a key given twice is caught.
class Seen {
public:
    Seen(const Record& r, std::string scope) : r_(r), scope_(std::move(scope)) {}
    void note(const Token& t, const std::string& key) {
        // insert reports false when the key was already in the set, so the second mention is the
        // one the error points at.
        if (!keys_.insert(key).second)
            throw DescriptionError(r_.at(t), fmt::format("'{}' given twice for {}", key, scope_));
    }
    [[noreturn]] void unknown(const Token& t, const std::string& key) const {
        throw DescriptionError(r_.at(t), fmt::format("unknown option '{}' for {}", key, scope_));
    }

private:
    // Held by reference, so the record must outlive this object. The reference also makes the
    // class unassignable, which is why a new scope is built with emplace.
    const Record& r_;
    std::string scope_;
    std::set<std::string> keys_;
};

// The words that open a layer in a description. The table is built on the first call and shared
// afterwards.
const std::map<std::string, Wave>& waves() {
    static const std::map<std::string, Wave> kWaves{{"sine", Wave::sine},   {"tri", Wave::triangle},
                                                    {"square", Wave::square}, {"saw", Wave::saw},
                                                    {"noise", Wave::noise}, {"dust", Wave::dust}};
    return kWaves;
}

double positive(const Record& r, const Token& t, double v, std::string_view what) {
    if (v <= 0) throw DescriptionError(r.at(t), fmt::format("{} must be greater than zero", what));
    return v;
}
double non_negative(const Record& r, const Token& t, double v, std::string_view what) {
    if (v < 0) throw DescriptionError(r.at(t), fmt::format("{} must not be negative", what));
    return v;
}
int whole(const Record& r, const Token& t, double v, std::string_view what, int lo, int hi) {
    // Comparing with the floor rejects fractions, and NaN too, since it equals nothing. With the
    // range checked as well, the cast below cannot overflow.
    if (v != std::floor(v) || v < lo || v > hi)
        throw DescriptionError(r.at(t), fmt::format("{} must be a whole number from {} to {}", what, lo, hi));
    return static_cast<int>(v);
}
std::vector<double> exactly(const Record& r, const Token& t, const std::string& value, std::string_view what,
                            std::size_t count) {
    auto v = parse_numbers(r, t, value, what);
    if (v.size() != count) throw DescriptionError(r.at(t), fmt::format("{} takes {} numbers", what, count));
    return v;
}

// False for a key no layer knows.
bool layer_option(const Record& r, const Token& t, const Option& o, Layer& l, double& q, bool& has_q) {
    const std::string& v = o.value;
    // Each branch writes straight into the layer, except q, which goes back to the caller because
    // it applies to filters that may not have been given yet.
    if (o.key == "f") {
        auto [a, b] = parse_glide(r, t, v, "f", true);
        // A glide has two ends, and testing the smaller covers both: for dust, a glide from 20
        // down to 0 is refused.
        if (l.wave == Wave::dust) positive(r, t, std::min(a, b), "f");
        l.f0 = a, l.f1 = b;
    } else if (o.key == "env") {
        auto e = parse_numbers(r, t, v, "env");
        for (double x : e) non_negative(r, t, x, "env");
        // The number of values picks the envelope's form: 0.01,0.3 is a percussive attack and
        // decay, whose decay must be above zero, while 0.01,0.1,0.6,0.2 is attack, decay, sustain
        // level and release.
        if (e.size() == 2) {
            l.percussive = true;
            l.env = {e[0], positive(r, t, e[1], "the decay of env"), 0, 0};
        } else if (e.size() == 4) {
            if (e[2] > 1) throw DescriptionError(r.at(t), "the sustain of env is a level from 0 to 1");
            l.env = {e[0], e[1], e[2], e[3]};
        } else {
            throw DescriptionError(r.at(t), "env takes attack,decay or attack,decay,sustain,release");
        }
    } else if (o.key == "at") {
        l.at = non_negative(r, t, parse_number(r, t, v, "at"), "at");
    } else if (o.key == "dur") {
        l.dur = positive(r, t, parse_number(r, t, v, "dur"), "dur");
    } else if (o.key == "rep") {
        auto n = parse_numbers(r, t, v, "rep");
        if (n.size() > 2) throw DescriptionError(r.at(t), "rep takes a count and an optional spacing");
        l.repeat = whole(r, t, n[0], "the count of rep", 1, 1000);
        // Without a second number the spacing keeps the layer's default.
        if (n.size() == 2) l.every = positive(r, t, n[1], "the spacing of rep");
    } else if (o.key == "vary") {
        l.vary = parse_number(r, t, v, "vary");
        if (l.vary < 0 || l.vary >= 1) throw DescriptionError(r.at(t), "vary is a fraction from 0 to below 1");
    } else if (o.key == "steps") {
        l.steps = parse_numbers(r, t, v, "steps");
    } else if (o.key == "vol") {
        l.vol = non_negative(r, t, parse_number(r, t, v, "vol"), "vol");
    } else if (o.key == "lp" || o.key == "hp" || o.key == "bp") {
        auto [a, b] = parse_glide(r, t, v, o.key, true);
        Filter& f = o.key == "lp" ? l.lowpass : o.key == "hp" ? l.highpass : l.bandpass;
        // The whole filter is replaced, so its present q is passed back in, or it would be lost.
        // The leading true switches the filter on.
        f = {true, a, b, f.q};
    } else if (o.key == "q") {
        q = positive(r, t, parse_number(r, t, v, "q"), "q"), has_q = true;
    } else if (o.key == "vib") {
        auto n = exactly(r, t, v, "vib", 2);
        // The rate may not be negative, but the depth is taken with either sign.
        l.vib_rate = non_negative(r, t, n[0], "vib"), l.vib_depth = n[1];
    } else if (o.key == "am") {
        auto n = exactly(r, t, v, "am", 2);
        l.am_rate = non_negative(r, t, n[0], "am"), l.am_depth = n[1];
        if (l.am_depth < 0 || l.am_depth > 1) throw DescriptionError(r.at(t), "the depth of am runs from 0 to 1");
    } else if (o.key == "fm") {
        auto n = exactly(r, t, v, "fm", 2);
        l.fm_ratio = positive(r, t, n[0], "the ratio of fm"), l.fm_index = n[1];
    } else if (o.key == "ov") {
        l.partials = parse_numbers(r, t, v, "ov");
        for (double p : l.partials) positive(r, t, p, "ov");
    } else if (o.key == "detune") {
        l.detune = parse_number(r, t, v, "detune");
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Reads one effect. In "sfx doorOpen a.wav len=1 sine f=440 noise lp=800", len belongs to the
// sound, f to the sine layer and lp to the noise layer. A len after "sine" would be refused as an
// unknown layer option.
SfxDescription read_sfx(const Record& r) {
    SfxDescription d;
    const auto& a = r.args;
    // A token that splits as an option cannot stand in for the name or the path, so leaving one
    // out is reported here instead of "len=1" being taken for a path.
    if (a.size() < 2 || split_option(a[0]) || split_option(a[1]))
        throw DescriptionError(r.at(), "sfx needs a name and a path: sfx NAME PATH len=SECONDS LAYER...");
    d.name = a[0].text;
    d.path = a[1].text;
    if (!camel_name(d.name))
        throw DescriptionError(r.at(a[0]), fmt::format("bad effect name '{}': camel case like doorOpen", d.name));
    const bool wav = ends_with(d.path, ".wav");
    if (!wav && !ends_with(d.path, ".mp3"))
        throw DescriptionError(r.at(a[1]), fmt::format("bad path '{}': an effect is an .mp3 or a .wav", d.path));

    SoundSpec& s = d.sound;
    // The seed comes from the name, so the same name gives the same seed on each run, and renaming
    // an effect changes it.
    s.seed = fnv1a(d.name);
    bool has_len = false;
    Seen sound_seen(r, "a sound");
    std::optional<Seen> layer_seen;
    double q = 0.707;
    bool has_q = false;
    // Gives the layer just finished its q, on all three filters, so q=2 lp=800 and lp=800 q=2 mean
    // the same. It then resets q for the next layer. It must run before a new layer is pushed,
    // while back() is still the old one, and once more after the last token.
    auto close_layer = [&] {
        if (s.layers.empty()) return;
        Layer& l = s.layers.back();
        if (has_q) l.lowpass.q = l.highpass.q = l.bandpass.q = q;
        q = 0.707, has_q = false;
    };
    for (std::size_t i = 2; i < a.size(); ++i) {
        const Token& t = a[i];
        auto opt = split_option(t);
        if (!opt) {
            auto w = waves().find(t.text);
            // A quoted wave word does not open a layer; it falls through and ends as an unknown
            // word.
            if (w != waves().end() && !t.quoted) {
                close_layer();
                Layer l;
                l.wave = w->second;
                // Dust gets a starting value of its own for f, which a later f= on the layer
                // overrides.
                if (l.wave == Wave::dust) l.f0 = l.f1 = 20;
                s.layers.push_back(l);
                // A new object starts with no keys, so each layer may have its own f or env, even
                // when two layers share a wave.
                layer_seen.emplace(r, fmt::format("a {} layer", t.text));
            } else if (t.text == "loop" && s.layers.empty()) {
                sound_seen.note(t, "loop");
                s.loop = true;
            } else {
                throw DescriptionError(r.at(t), fmt::format("unknown word '{}'", t.text));
            }
            continue;
        }
        // From the first layer on, options go to the newest layer, and the sound's own options can
        // no longer be given.
        if (!s.layers.empty()) {
            layer_seen->note(t, opt->key);
            if (!layer_option(r, t, *opt, s.layers.back(), q, has_q)) layer_seen->unknown(t, opt->key);
            continue;
        }
        sound_seen.note(t, opt->key);
        if (opt->key == "len") {
            s.length = parse_number(r, t, opt->value, "len");
            if (s.length <= 0) throw DescriptionError(r.at(t), "the length must be greater than zero");
            if (s.length > 30) throw DescriptionError(r.at(t), "an effect lasts 30 seconds at most");
            has_len = true;
        } else if (opt->key == "peak") {
            s.peak = parse_number(r, t, opt->value, "peak");
            if (s.peak <= 0 || s.peak > 1) throw DescriptionError(r.at(t), "peak is a level above 0, at most 1");
        } else if (opt->key == "echo") {
            auto n = exactly(r, t, opt->value, "echo", 2);
            s.echo_delay = positive(r, t, n[0], "the delay of echo");
            s.echo_feedback = n[1];
            // A feedback of 1 would repeat the echo at full level without dying away, so it is
            // excluded.
            if (n[1] < 0 || n[1] >= 1) throw DescriptionError(r.at(t), "the feedback of echo is from 0 to below 1");
        } else if (opt->key == "channels") {
            d.channels = whole(r, t, parse_number(r, t, opt->value, "channels"), "channels", 1, 2);
            // The path is read before any option, so its ending is already known here. This check
            // lets the .mp3 encoding further down leave out the channel count.
            if (!wav && d.channels != 1) throw DescriptionError(r.at(t), "only a .wav effect may have two channels");
        } else {
            sound_seen.unknown(t, opt->key);
        }
    }
    close_layer();
    if (!has_len) throw DescriptionError(r.at(), "the effect needs its length: len=SECONDS");
    if (s.layers.empty()) throw DescriptionError(r.at(), "the effect needs at least one layer (sine, noise, ...)");
    for (const Layer& l : s.layers)
        if (l.at >= s.length) throw DescriptionError(r.at(), "a layer starts after the sound has ended");
    return d;
}

// Reads one soundtrack. Its options may come in any order, so whatever depends on several of them
// waits until the loop is done.
MusicDescription read_music(const Record& r) {
    MusicDescription d;
    const auto& a = r.args;
    if (a.empty() || split_option(a[0]))
        throw DescriptionError(r.at(), "music needs a path: music PATH key=... mode=... tempo=... meter=... mood=...");
    d.path = a[0].text;
    if (!ends_with(d.path, ".mp3"))
        throw DescriptionError(r.at(a[0]), fmt::format("bad path '{}': a soundtrack is an .mp3", d.path));
    MusicSpec& m = d.music;
    // The path supplies the seed unless a seed= option replaces it, so moving a soundtrack without
    // one changes its seed.
    m.seed = fnv1a(d.path);
    Seen seen(r, "music");
    std::string mode_name;
    // Chords are kept as text, each with its token for error messages, because parsing them needs
    // the scale and mode= may come later. The pointers stay good because the record's arguments do
    // not change here.
    std::vector<std::pair<const Token*, std::string>> chords;
    for (std::size_t i = 1; i < a.size(); ++i) {
        const Token& t = a[i];
        auto o = split_option(t);
        if (!o) throw DescriptionError(r.at(t), fmt::format("unknown word '{}'", t.text));
        seen.note(t, o->key);
        const std::string& v = o->value;
        if (o->key == "key") {
            bool accidental = v.size() == 2 && (v[1] == '#' || v[1] == 'b');
            // The length is tested before the first letter is read, so an empty value is refused
            // without touching v[0]. A lower-case "c" is refused too.
            bool note = (v.size() == 1 || accidental) && v[0] >= 'A' && v[0] <= 'G';
            if (!note) throw DescriptionError(r.at(t), fmt::format("bad key '{}': a note name like C, F# or Bb", v));
            double hz = parse_pitch(r, t, v + "4", "key");
            // Turns the frequency into a semitone number with 440 Hz at 69, then drops the octave:
            // 440 Hz gives 69 % 12 = 9 and about 261.63 Hz gives 60 % 12 = 0. Rounding matters,
            // because a logarithm a hair under 60 would otherwise be cut to 59.
            m.tonic = static_cast<int>(std::lround(12 * std::log2(hz / 440.0) + 69)) % 12;
        } else if (o->key == "mode") {
            mode_name = v;
            m.scale = mode_scale(v);
            if (m.scale.empty()) throw DescriptionError(r.at(t), fmt::format("unknown mode '{}'", v));
        } else if (o->key == "tempo") {
            m.tempo = parse_number(r, t, v, "tempo");
            if (m.tempo <= 0) throw DescriptionError(r.at(t), "the tempo must be greater than zero");
        } else if (o->key == "meter") {
            auto slash = v.find('/');
            if (slash == std::string::npos) throw DescriptionError(r.at(t), "meter reads like 4/4 or 6/8");
            m.beats = whole(r, t, parse_number(r, t, v.substr(0, slash), "meter"), "the beats of meter", 1, 16);
            m.unit = whole(r, t, parse_number(r, t, v.substr(slash + 1), "meter"), "the unit of meter", 4, 8);
            // The range check above still lets 5, 6 and 7 through; this narrows it to the two
            // units allowed.
            if (m.unit != 4 && m.unit != 8) throw DescriptionError(r.at(t), "the meter's unit is 4 or 8");
        } else if (o->key == "mood") {
            if (!parse_mood(v, m.mood)) throw DescriptionError(r.at(t), fmt::format("unknown mood '{}'", v));
        } else if (o->key == "chords") {
            std::size_t pos = 0;
            while (true) {
                auto comma = v.find(',', pos);
                // "Am,F" yields "Am" and then "F". A doubled or trailing comma yields an empty
                // symbol, which goes to the chord parser like any other.
                chords.emplace_back(&t, v.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
                if (comma == std::string::npos) break;
                pos = comma + 1;
            }
        } else if (o->key == "repeat") {
            m.repeat = whole(r, t, parse_number(r, t, v, "repeat"), "repeat", 1, 64);
        } else if (o->key == "seed") {
            m.seed = static_cast<std::uint64_t>(whole(r, t, parse_number(r, t, v, "seed"), "seed", 0, 1 << 30));
        } else {
            seen.unknown(t, o->key);
        }
    }
    for (const char* need : {"key", "mode", "tempo", "meter", "mood", "chords"}) {
        bool given = false;
        // Looks through the tokens again instead of at the parsed values, since a default in the
        // spec could not be told from a value that was given.
        for (const Token& t : a)
            if (auto o = split_option(t); o && o->key == need) given = true;
        if (!given) throw DescriptionError(r.at(), fmt::format("the soundtrack needs {}=...", need));
    }
    for (auto& [t, symbol] : chords) {
        bool ok = false;
        m.chords.push_back(parse_chord(symbol, m.scale, ok));
        if (!ok) throw DescriptionError(r.at(*t), fmt::format("bad chord '{}' in {}", symbol, mode_name));
    }
    // Checked last, when every option and chord is in place.
    if (m.length() > 600) throw DescriptionError(r.at(), "a soundtrack lasts ten minutes at most");
    return d;
}

// Each handler parses its record at once, so mistakes in a description surface before any sound is
// made.
void add_sound_kinds(Kinds& kinds) {
    // Bump a version when its synthesis changes, so that every file of the kind is made again.
    kinds.add("sfx", "sfx-2", [](const Record& r) {
        auto d = std::make_shared<SfxDescription>(read_sfx(r));
        Asset a;
        a.path = d->path;
        a.name = d->name;
        a.where = r.at();
        // Captures the shared description by value, so it outlives the handler; the record itself
        // is not captured.
        a.make = [d] {
            auto pcm = render(d->sound);
            return ends_with(d->path, ".wav") ? encode_wav(pcm, d->channels) : encode_mp3(pcm, kSfxKbps, d->sound.loop);
        };
        return std::vector<Asset>{std::move(a)};
    });
    kinds.add("music", "music-3", [](const Record& r) {
        auto d = std::make_shared<MusicDescription>(read_music(r));
        Asset a;
        a.path = d->path;
        a.where = r.at();
        // The last argument is the one effects fill with their loop flag, so a soundtrack is
        // encoded as a loop without having to ask for it.
        a.make = [d] { return encode_mp3(compose(d->music), kMusicKbps, true); };
        return std::vector<Asset>{std::move(a)};
    });
}

}  // namespace velmorra::studio
