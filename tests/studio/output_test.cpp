// What the studio makes: the same bytes every time, every effect the game plays, files the game's
// decoder reads back at the length described, loops that close on themselves, and rebuilds that only
// make what changed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "catalogue.hpp"
#include "description.hpp"
#include "encode.hpp"
#include "music.hpp"
#include "run.hpp"
#include "sound_kinds.hpp"
#include "studio_support.hpp"
#include "synth.hpp"

namespace velmorra::studio {
namespace {

using studio_test::decode_mp3;
using studio_test::files_under;
using studio_test::read_file;
using studio_test::ScratchDir;

// Every effect the game loads, by the name it plays it by.
const std::vector<std::string> kEffectNames = {
    "airPump2", "airshipLanding", "airshipTakeoff", "ambienceBirds1", "ambienceBirds2", "ambienceBirds3",
    "ambienceBubblingSwampWater", "ambienceRushingWater", "ambienceWaterDripping", "ambienceWaterfall",
    "ambienceWaterSlapping", "ambienceWaterStream", "ambienceWaves", "ambienceWindBlowing",
    "birdsChirpingFlying", "bling1", "boardFalling", "button1", "button2", "button3", "cameraPhoto",
    "cameraSwipeOff", "cameraSwipeOn", "chime1", "chime2", "chime3", "chime4", "clothShort", "crankAndSlide",
    "creakingShip", "cutBushes1", "digging2", "doorOpen", "douseFlame", "explosion1", "fire", "flash1",
    "flash3", "flash4", "fluteMelody", "fluteNote1", "fluteNote2", "fluteNote3", "fluteNote4", "fluteNote5",
    "footstepsGravel1", "footstepsGravel2", "footstepsGravel3", "footstepsGravel4", "footstepsGravel5",
    "footstepsGravelPath", "footstepsHard", "footstepsSoft", "footstepsStonePath", "fuse1", "gear2", "gear5",
    "gear6", "gearsLifting1", "gearsLifting2", "grapplingThrow", "harp1", "introLetter", "inventoryClose",
    "inventoryOpen", "largeDoorsOpen", "largeDoorsOpenClose", "locked", "machine", "mapOpen",
    "menuButtonClick", "metalClank", "metalDoorOpen", "metalHandle1", "metalHandle2", "openBox", "openCrate",
    "openDrawer", "openLid3", "pinIn", "pinOut", "placeObject1", "placeObject2", "placeObject3",
    "placeObject4", "placeObject5", "placeObject7", "placeObject8", "placeObject9", "placeObject12",
    "pumpHandle", "ropeDown1", "ropeDown2", "ropeUp1", "rumble2", "seagulls", "selectItem", "slideObject1",
    "slideObject3", "slideObject4", "slideObject5", "slideObject6", "stoneBreakOpen", "stoneGrindOut",
    "stoneSlide1", "stoneSlide2", "stoneSlide3", "stoneSlide4", "stoneSlide5", "stoneSwap", "stoneTouch",
    "strikeMatch", "swampBird", "sweepLeaves1", "sweepLeaves2", "sweepLeaves3", "sweepLeaves4", "sweepLeaves5",
    "sweepLeaves6", "takeItem", "tick1", "tileChange", "tone2", "tone3", "toolInSlot", "unlock1", "unlock2",
    "victory", "waterDrain1", "waterSplash1", "windmillTurningLoop", "woodMove", "woodPlace1", "woodPlace2",
    "woodPlace3", "woodSlide1", "woodSlide2", "woodSlide3", "woodSlide4",
};

// The effects whose file does not follow from the name.
const std::map<std::string, std::string> kOtherFiles = {
    {"cameraSwipeOn", "audio/sfx/mechanical_toward_1.mp3"},
    {"cameraSwipeOff", "audio/sfx/mechanical_away_1.mp3"},
    {"introLetter", "audio/sfx/paper_open_1.mp3"},
    {"mapOpen", "audio/sfx/paper_open_2.mp3"},
    {"inventoryOpen", "audio/sfx/satchel_open.mp3"},
    {"inventoryClose", "audio/sfx/satchel_close.mp3"},
    {"selectItem", "audio/sfx/menu_select_item.mp3"},
    {"takeItem", "audio/sfx/menu_take_item.mp3"},
    {"menuButtonClick", "audio/sfx/button_light_switch_02_stereo.wav"},
};

const std::vector<std::string> kSoundtracks = {
    "audio/music/soundtrack_main.mp3", "audio/music/soundtrack_puzzle.mp3", "audio/music/soundtrack_seaside.mp3",
    "audio/music/soundtrack_castle.mp3", "audio/music/soundtrack_sky.mp3"};

// The name in lower case, an underscore before every capital and every run of digits, ".mp3".
std::string effect_file(const std::string& name) {
    if (auto it = kOtherFiles.find(name); it != kOtherFiles.end()) return it->second;
    std::string file;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool digit = c >= '0' && c <= '9';
        bool prev_digit = i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9';
        if (c >= 'A' && c <= 'Z') file += '_', c = static_cast<char>(c - 'A' + 'a');
        else if (digit && !prev_digit) file += '_';
        file += c;
    }
    return "audio/sfx/" + file + ".mp3";
}

TEST(EffectFiles, FollowTheNamingRule) {
    EXPECT_EQ(effect_file("doorOpen"), "audio/sfx/door_open.mp3");
    EXPECT_EQ(effect_file("placeObject12"), "audio/sfx/place_object_12.mp3");
    EXPECT_EQ(effect_file("airPump2"), "audio/sfx/air_pump_2.mp3");
    EXPECT_EQ(effect_file("takeItem"), "audio/sfx/menu_take_item.mp3");
    EXPECT_EQ(kEffectNames.size(), 139u);
    EXPECT_EQ(std::set<std::string>(kEffectNames.begin(), kEffectNames.end()).size(), 139u);
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

// Neither side of a loop's seam fades (each is at least a third as loud as the loop's typical moment),
// and the level does not step across it.
void expect_level_holds(const std::vector<float>& s, const std::string& what) {
    const std::size_t window = 2205;  // 50 ms
    ASSERT_GT(s.size(), 4 * window) << what;
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= s.size(); at += window) levels.push_back(rms(s, at, window));
    std::nth_element(levels.begin(), levels.begin() + static_cast<long>(levels.size() / 2), levels.end());
    const double typical = levels[levels.size() / 2];
    const double head = rms(s, 0, window), tail = rms(s, s.size() - window, window);
    EXPECT_GT(head, typical / 3) << what << ": the loop fades in";
    EXPECT_GT(tail, typical / 3) << what << ": the loop fades out";
    EXPECT_LT(std::max(head, tail) / std::max(std::min(head, tail), 1e-9), 2.5)
        << what << ": " << tail << " before the seam, " << head << " after";
}

// How far each sample is from the line through the two before it, the loop closed: a click stands
// out as a big one.
std::vector<double> surprises(const std::vector<float>& s) {
    const std::size_t n = s.size();
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double a = s[(i + n - 2) % n], b = s[(i + n - 1) % n];
        out[i] = std::abs(s[i] - (2 * b - a));
    }
    return out;
}

double percentile(std::vector<double> v, double p) {
    auto at = v.begin() + static_cast<long>(static_cast<double>(v.size() - 1) * p);
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

// A loop that closes: besides its level, its first samples follow from its last as well as samples
// follow each other inside the loop.
void expect_seamless(const std::vector<float>& s, const std::string& what) {
    expect_level_holds(s, what);
    auto jumps = surprises(s);
    EXPECT_LE(std::max(jumps[0], jumps[1]), percentile(jumps, 0.999)) << what << ": a click at the seam";
}

// The codec keeps a loop's seam: what it adds to the rendered samples (its noise) does not jump at the
// seam any more than it does inside the file. (The rendered samples themselves may hold a click there,
// a tick of the machine, say; that is the sound, not the seam.)
void expect_clean_coding(const std::vector<float>& rendered, const std::vector<float>& decoded,
                         const std::string& what) {
    ASSERT_EQ(rendered.size(), decoded.size()) << what;
    std::vector<float> noise(rendered.size());
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = decoded[i] - rendered[i];
    auto jumps = surprises(noise);
    // Half as much again as the codec's rare big steps: a seam coded from silence jumps several times that.
    EXPECT_LE(std::max(jumps[0], jumps[1]), 1.5 * percentile(jumps, 0.999)) << what << ": the codec clicks at the seam";
}

SfxDescription sfx(const std::string& text) { return read_sfx(parse_records(text, "t.txt").at(0)); }

const char* const kRecipes[] = {
    "sfx a audio/sfx/a.mp3 len=0.5 noise bp=1500:400 q=2 env=0.001,0.3 rep=3,0.1 vary=0.2",
    "sfx b audio/sfx/b.mp3 len=0.8 dust f=300 lp=2000 env=0.01,0.1,0.5,0.2 sine f=A4:A5 fm=2.76,3 ov=2,3",
    "sfx c audio/sfx/c.mp3 len=1.2 loop echo=0.1,0.4 saw f=110 detune=9 vib=5,0.3 am=3,0.5 square f=55 hp=200",
    "sfx d audio/sfx/d.mp3 len=0.3 tri f=C5 env=0.002,0.05 rep=4,0.06 steps=4,3,5",
};

TEST(Synthesis, TheSameDescriptionGivesTheSameBytes) {
    for (const char* recipe : kRecipes) {
        SfxDescription d = sfx(recipe);
        auto first = render(d.sound);
        auto second = render(d.sound);
        EXPECT_EQ(first, second) << recipe;
        EXPECT_EQ(first.size(), static_cast<std::size_t>(std::lround(d.sound.length * kSampleRate))) << recipe;
        EXPECT_EQ(encode_mp3(first, kSfxKbps), encode_mp3(second, kSfxKbps)) << recipe;
        EXPECT_EQ(encode_wav(first, 2), encode_wav(second, 2)) << recipe;
    }
}

TEST(Synthesis, EffectsAreToldApartByTheirRecipes) {
    // The noise of each effect is seeded by its name, and a different recipe sounds different.
    auto a = render(sfx("sfx one audio/sfx/1.mp3 len=0.2 noise").sound);
    auto b = render(sfx("sfx two audio/sfx/2.mp3 len=0.2 noise").sound);
    auto c = render(sfx("sfx one audio/sfx/1.mp3 len=0.2 noise lp=500").sound);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
}

TEST(Synthesis, ALoopRunsBackIntoItsStart) {
    SfxDescription d = sfx("sfx l audio/sfx/l.mp3 len=1.5 loop saw f=97 lp=900 am=2.3,0.6 noise bp=700 vol=0.3");
    EXPECT_TRUE(d.sound.loop);
    expect_seamless(render(d.sound), "a saw and noise loop");
}

TEST(Synthesis, SoundsAreNormalisedToTheirPeak) {
    auto s = render(sfx("sfx p audio/sfx/p.mp3 len=0.4 peak=0.5 sine f=300 vol=0.01").sound);
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    EXPECT_NEAR(top, 0.5, 1e-6);
}

TEST(Music, EveryMoodComposesASeamlessLoopOfTheDescribedLength) {
    const char* const pieces[] = {
        "music audio/music/a.mp3 key=C mode=major tempo=120 meter=4/4 mood=calm chords=I,vi,IV,V",
        "music audio/music/b.mp3 key=A mode=minor tempo=120 meter=4/4 mood=mysterious chords=i,iv,V7,i",
        "music audio/music/c.mp3 key=G mode=major tempo=240 meter=6/8 mood=light chords=I,IV,V,I",
        "music audio/music/d.mp3 key=E mode=minor tempo=120 meter=4/4 mood=solemn chords=i,VI,iv,V",
        "music audio/music/e.mp3 key=F mode=lydian tempo=120 meter=3/4 mood=airy chords=Imaj7,II,vi,V",
    };
    for (const char* piece : pieces) {
        MusicDescription d = read_music(parse_records(piece, "t.txt").at(0));
        auto first = compose(d.music);
        EXPECT_EQ(first.size(), static_cast<std::size_t>(std::lround(d.music.length() * kSampleRate))) << piece;
        EXPECT_EQ(first, compose(d.music)) << piece;
        expect_seamless(first, piece);
    }
}

TEST(Encoding, AnMp3DecodesToTheDescribedLength) {
    ScratchDir data, out;
    data.write("t.txt",
               "sfx short audio/sfx/short.mp3 len=0.1 noise hp=2000 env=0.001,0.05\n"
               "sfx mid audio/sfx/mid.mp3 len=0.5 sine f=440\n"
               "sfx long audio/sfx/long.mp3 len=1.75 loop noise lp=800\n"
               "music audio/music/t.mp3 key=F mode=lydian tempo=120 meter=3/4 mood=airy chords=I,II,I,V\n");
    RunOptions options;
    options.out = out.path();
    RunReport report = make_assets(data.path(), options);
    ASSERT_EQ(report.written, 4) << ::testing::PrintToString(report.failures);
    const std::map<std::string, double> lengths{{"audio/sfx/short.mp3", 0.1},
                                                {"audio/sfx/mid.mp3", 0.5},
                                                {"audio/sfx/long.mp3", 1.75},
                                                {"audio/music/t.mp3", 6.0}};
    for (const auto& [path, seconds] : lengths) {
        auto d = decode_mp3(out.path() / path);
        ASSERT_TRUE(d.ok) << path << ": " << d.error;
        EXPECT_EQ(d.rate, 44100) << path;
        EXPECT_EQ(d.channels, 1) << path;
        // The LAME tag carries the encoder's delay and padding, so the length comes back to the sample;
        // a millisecond of slack covers a decoder that rounds.
        EXPECT_NEAR(static_cast<double>(d.samples.size()), seconds * 44100, 44.1) << path;
        float top = 0;
        for (float v : d.samples) top = std::max(top, std::abs(v));
        EXPECT_GT(top, 0.3) << path;
    }
}

TEST(Encoding, TheWavIsPlainPcm) {
    std::vector<float> pcm{0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    std::string w = encode_wav(pcm, 2);
    ASSERT_EQ(w.size(), 44u + pcm.size() * 4);
    auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(w[at])); };
    auto u16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), w.size() - 8);
    EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 2u);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(w.substr(36, 4), "data");
    EXPECT_EQ(u32(40), pcm.size() * 4);
    EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 4 * 1)), 16384);  // 0.5, rounded
    EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 4 * 3 + 2)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 4 * 4)), -32767);
}

class Rebuild : public ::testing::Test {
protected:
    void describe(const std::string& extra = "") {
        data.write("sounds.txt",
                   "sfx one audio/sfx/one.mp3 len=0.2 sine f=440 env=0.001,0.1\n"
                   "sfx two audio/sfx/two.mp3 len=0.2 noise lp=900 env=0.001,0.1\n" +
                       extra);
    }
    RunReport make(const std::string& only = "") {
        RunOptions options;
        options.out = out.path();
        options.only = only;
        options.jobs = 2;
        return make_assets(data.path(), options);
    }
    ScratchDir data, out;
};

TEST_F(Rebuild, MakesOnlyWhatChanged) {
    describe("sfx three audio/sfx/three.mp3 len=0.2 saw f=220 env=0.001,0.1\n");
    RunReport first = make();
    EXPECT_EQ(first.written, 3);
    EXPECT_TRUE(first.failures.empty());
    std::string one = read_file(out.path() / "audio/sfx/one.mp3");

    RunReport again = make();
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 3);

    // A comment or a new layout is no change; a new number is.
    describe("# the saw\nsfx three audio/sfx/three.mp3\n    len=0.2 saw f=220 env=0.001,0.1\n");
    EXPECT_EQ(make().written, 0);
    describe("sfx three audio/sfx/three.mp3 len=0.2 saw f=230 env=0.001,0.1\n");
    RunReport changed = make();
    EXPECT_EQ(changed.written, 1);
    EXPECT_EQ(changed.unchanged, 2);
    EXPECT_EQ(read_file(out.path() / "audio/sfx/one.mp3"), one);

    // A file that went missing is made again.
    std::filesystem::remove(out.path() / "audio/sfx/two.mp3");
    EXPECT_EQ(make().written, 1);
    EXPECT_TRUE(std::filesystem::exists(out.path() / "audio/sfx/two.mp3"));

    // A file no description makes any more goes.
    describe();
    RunReport fewer = make();
    EXPECT_EQ(fewer.removed, 1);
    EXPECT_FALSE(std::filesystem::exists(out.path() / "audio/sfx/three.mp3"));

    // Nothing half-made is left about.
    for (const auto& f : files_under(out.path())) EXPECT_THAT(f, ::testing::Not(::testing::HasSubstr(".part"))) << f;
}

TEST_F(Rebuild, OnlyMakesTheMatchingFilesAndKeepsTheRest) {
    describe();
    EXPECT_EQ(make("two").written, 1);
    EXPECT_THAT(files_under(out.path()), ::testing::ElementsAre(".studio-manifest", "audio/sfx/two.mp3"));
    EXPECT_EQ(make("audio/sfx/o*").written, 1);
    RunReport all = make();
    EXPECT_EQ(all.written, 0);
    EXPECT_EQ(all.unchanged, 2);
}

TEST_F(Rebuild, AStudioVersionChangeMakesEverythingAgain) {
    describe();
    make();
    // Stand in for a new studio: the manifest records hashes that no longer match.
    std::string manifest = read_file(out.path() / kManifestName);
    for (char& c : manifest)
        if (c == 'a') c = 'b';
    std::ofstream(out.path() / kManifestName) << manifest;
    EXPECT_EQ(make().written, 2);
}

// The set the game is built with, made twice from studio/data.
TEST(TheRealSet, HoldsEveryEffectAndSoundtrackDecodableAndTheSameTwice) {
    const std::filesystem::path data = VELMORRA_STUDIO_DATA;
    const auto records = read_records_dir(data);
    // The pictures have their own test; this one makes the sounds.
    std::vector<Asset> assets;
    for (Asset& a : standard_kinds().plan(records))
        if (a.path.starts_with("audio/")) assets.push_back(std::move(a));

    std::map<std::string, SfxDescription> effects;
    std::map<std::string, MusicDescription> music;
    std::set<std::string> recipes;
    for (const Record& r : records) {
        if (r.kind == "sfx") {
            SfxDescription d = read_sfx(r);
            // Two effects must not sound alike: the recipe (all but the name and path) differs.
            Record recipe = r;
            recipe.args.erase(recipe.args.begin(), recipe.args.begin() + 2);
            EXPECT_TRUE(recipes.insert(recipe.canonical()).second) << d.name << " sounds like another effect";
            effects.emplace(d.name, std::move(d));
        } else if (r.kind == "music") {
            MusicDescription d = read_music(r);
            music.emplace(d.path, std::move(d));
        }
    }
    for (const std::string& name : kEffectNames) {
        auto it = effects.find(name);
        ASSERT_NE(it, effects.end()) << name << " is not described";
        EXPECT_EQ(it->second.path, effect_file(name)) << name;
    }
    EXPECT_EQ(effects.size(), kEffectNames.size());
    for (const std::string& path : kSoundtracks) EXPECT_EQ(music.count(path), 1u) << path;
    EXPECT_EQ(music.size(), kSoundtracks.size());

    ScratchDir a, b;
    RunOptions options;
    options.jobs = std::max(2u, std::thread::hardware_concurrency());
    options.out = a.path();
    RunReport first = run(assets, options);
    ASSERT_TRUE(first.failures.empty()) << ::testing::PrintToString(first.failures);
    EXPECT_EQ(first.written, static_cast<int>(kEffectNames.size() + kSoundtracks.size()));
    options.out = b.path();
    run(assets, options);

    auto made = files_under(a.path());
    ASSERT_EQ(made, files_under(b.path()));
    std::uintmax_t total = 0;
    for (const auto& f : made) {
        if (f == kManifestName) continue;
        std::string bytes = read_file(a.path() / f);
        EXPECT_EQ(bytes, read_file(b.path() / f)) << f << " differs between two runs";
        total += bytes.size();
    }
    EXPECT_LT(total, 8u << 20) << "the stand-in sounds should stay small";

    for (const auto& [name, d] : effects) {
        const std::filesystem::path file = a.path() / d.path;
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        if (d.path.ends_with(".wav")) {
            EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * d.channels * std::lround(d.sound.length * 44100));
            continue;
        }
        auto decoded = decode_mp3(file);
        ASSERT_TRUE(decoded.ok) << name << ": " << decoded.error;
        EXPECT_NEAR(static_cast<double>(decoded.samples.size()), d.sound.length * 44100, 44.1) << name;
        EXPECT_GE(d.sound.length, 0.1) << name;
        EXPECT_LE(d.sound.length, d.sound.loop ? 4.0 : 2.5) << name << " is long for an effect";
        if (d.sound.loop) {
            expect_level_holds(decoded.samples, name);
            expect_clean_coding(render(d.sound), decoded.samples, name);
        }
    }
    // The soundtracks take a while to compose again for the comparison, so all at once.
    std::map<std::string, std::future<std::vector<float>>> composed;
    for (const auto& [path, d] : music)
        composed[path] = std::async(std::launch::async, [&spec = d.music] { return compose(spec); });
    for (const auto& [path, d] : music) {
        auto decoded = decode_mp3(a.path() / path);
        ASSERT_TRUE(decoded.ok) << path << ": " << decoded.error;
        EXPECT_NEAR(static_cast<double>(decoded.samples.size()), d.music.length() * 44100, 44.1) << path;
        EXPECT_GE(d.music.length(), 30) << path;
        EXPECT_LE(d.music.length(), 60) << path;
        expect_level_holds(decoded.samples, path);
        expect_clean_coding(composed[path].get(), decoded.samples, path);
    }

    // And a second build over the first makes nothing.
    options.out = a.path();
    RunReport rebuild = run(assets, options);
    EXPECT_EQ(rebuild.written, 0);
    EXPECT_EQ(rebuild.unchanged, first.written);
}

}  // namespace
}  // namespace velmorra::studio
