// The description reader: how records are cut from text, and every way a description can be wrong,
// each reported at its file and line before anything is made.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue.hpp"
#include "description.hpp"
#include "run.hpp"
#include "sound_kinds.hpp"
#include "studio_support.hpp"

namespace velmorra::studio {
namespace {

// Text is built from adjacent literals, each ending in a newline, so the line numbers checked
// below count those literals from 1. Blank and comment lines still count, though they yield no
// tokens.
TEST(Records, IndentedLinesContinueTheRecordAndCommentsVanish) {
    auto records = parse_records(
        "# a comment\n"
        "sfx a audio/sfx/a.mp3 len=1   # trailing comment\n"
        "    sine f=440\n"
        "\n"
        "    # a comment inside the record\n"
        "    noise lp=900\n"
        "item pewter_key key \"pewter key\" label=\"the # is kept\"\n",
        "x.txt");
    // The size checks are ASSERTs because the lines after them index into the vectors; a short
    // result must end the test here rather than be read out of range.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, "sfx");
    EXPECT_EQ(records[0].line, 2);
    // The seven are a, the path, len=1, sine, f=440, noise and lp=900: the kind is held apart from
    // args, and neither the blank line nor the indented comment ends the record.
    ASSERT_EQ(records[0].args.size(), 7u);
    EXPECT_EQ(records[0].args[4].text, "f=440");
    // Each token carries the line it stood on, not the line its record began on: f=440 is at 3 and
    // lp=900 at 6 while the record itself is at 2. Errors on continuation lines depend on this.
    EXPECT_EQ(records[0].args[4].line, 3);
    EXPECT_EQ(records[0].args[6].line, 6);
    EXPECT_EQ(records[1].kind, "item");
    ASSERT_EQ(records[1].args.size(), 4u);
    EXPECT_EQ(records[1].args[2].text, "pewter key");
    EXPECT_TRUE(records[1].args[2].quoted);
    // Quotes may open in the middle of a word. They are dropped from the text, and the spaces and
    // # between them stay part of one token.
    EXPECT_EQ(records[1].args[3].text, "label=the # is kept");
}

// The canonical form leaves out spacing, line breaks, comments and the file name, since a and b
// differ in all of these and must compare equal. Changing one digit, 440 to 441, must still change
// it.
TEST(Records, LayoutDoesNotChangeTheMeaning) {
    auto a = parse_records("sfx a audio/sfx/a.mp3 len=1 sine f=440\n", "x.txt");
    auto b = parse_records("sfx   a  audio/sfx/a.mp3\n   len=1  # length\n   sine f=440\n", "y.txt");
    auto c = parse_records("sfx a audio/sfx/a.mp3 len=1 sine f=441\n", "x.txt");
    EXPECT_EQ(a.at(0).canonical(), b.at(0).canonical());
    EXPECT_NE(a.at(0).canonical(), c.at(0).canonical());
}

TEST(Records, PitchesReadAsHertzOrNoteNames) {
    // A throwaway record: the pitch functions take a record and a token besides the text, and the
    // text to be read is passed separately, so one record serves for every pitch here.
    auto r = parse_records("k x\n", "x.txt").at(0);
    const Token& t = r.args.at(0);
    EXPECT_DOUBLE_EQ(parse_pitch(r, t, "A4", "f"), 440);
    // Notes count in equal semitones from A4 = 440. C4 is nine below, 440 * 2^(-9/12) = 261.626,
    // which has no exact decimal form, hence the tolerance; A4 and plain hertz are compared as
    // doubles.
    EXPECT_NEAR(parse_pitch(r, t, "C4", "f"), 261.626, 1e-3);
    EXPECT_NEAR(parse_pitch(r, t, "C#5", "f"), 554.365, 1e-3);
    EXPECT_NEAR(parse_pitch(r, t, "Eb3", "f"), 155.563, 1e-3);
    EXPECT_DOUBLE_EQ(parse_pitch(r, t, "1200", "f"), 1200);
    // A glide is two pitches joined by a colon, start first. One octave up doubles the frequency,
    // so A5 is 880.
    auto glide = parse_glide(r, t, "A4:A5", "f", true);
    EXPECT_DOUBLE_EQ(glide.first, 440);
    EXPECT_DOUBLE_EQ(glide.second, 880);
}

TEST(Records, SizesReadAsWidthByHeight) {
    auto r = parse_records("object images/objects/door.jpg 130x260\n", "x.txt").at(0);
    PixelSize s = parse_size(r, r.args.at(1), r.args.at(1).text);
    EXPECT_EQ(s.width, 130);
    EXPECT_EQ(s.height, 260);
    // Two kinds of failure with different messages: text that reads as two whole numbers but has
    // one at or below zero, and text that does not read as a size at all. '0x260' belongs to the
    // first, being a width of 0 and not a hexadecimal number; '13ox260' has a letter o and belongs
    // to the second.
    const std::pair<const char*, const char*> bad[] = {
        {"0x260", "x.txt:1: the size '0x260' must be greater than zero"},
        {"130x0", "x.txt:1: the size '130x0' must be greater than zero"},
        {"130x-4", "x.txt:1: the size '130x-4' must be greater than zero"},
        {"130", "x.txt:1: bad size '130': width x height, like 130x260"},
        {"13ox260", "x.txt:1: bad size '13ox260': width x height, like 130x260"},
        {"130x260.5", "x.txt:1: bad size '130x260.5': width x height, like 130x260"},
    };
    for (const auto& [text, message] : bad) {
        try {
            parse_size(r, r.args.at(1), text);
            // ADD_FAILURE lets the loop go on, so one wrongly accepted size does not hide the
            // results for the rest.
            ADD_FAILURE() << text << " accepted";
        } catch (const DescriptionError& e) {
            // One side is made a std::string so that the characters are compared; two plain char
            // pointers would be compared by address.
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// One row of the table below: a description that must be refused and the exact error it must give.
struct BadCase {
    // Serves as the label in failure output and, with other characters turned to underscores, as
    // the test's name, so it must be different in each row.
    const char* what;
    const char* text;
    const char* message;  // the whole of what(), file and line first
};

// One good record to stand beside the bad ones, so the errors are not just "empty file".
constexpr const char* kGood = "sfx good audio/sfx/good.mp3 len=0.2 sine f=440 env=0.001,0.1\n";

const BadCase kBadCases[] = {
    {"unknown kind", "sprite audio/x.png 10x10\n", "bad.txt:2: unknown kind 'sprite'"},
    {"zero length", "sfx z audio/sfx/z.mp3 len=0 sine\n", "bad.txt:2: the length must be greater than zero"},
    {"negative length", "sfx z audio/sfx/z.mp3 len=-1 sine\n", "bad.txt:2: the length must be greater than zero"},
    {"zero tempo",
     "music audio/music/m.mp3 key=C mode=major tempo=0 meter=4/4 mood=calm chords=I\n",
     "bad.txt:2: the tempo must be greater than zero"},
    {"duplicate path", "sfx other audio/sfx/good.mp3 len=0.3 noise\n",
     "bad.txt:2: duplicate path 'audio/sfx/good.mp3' (first at bad.txt:1)"},
    {"bad number", "sfx n audio/sfx/n.mp3 len=0.x sine\n", "bad.txt:2: bad number '0.x' for len"},
    {"bad number on a continuation line", "sfx n audio/sfx/n.mp3 len=1\n  sine\n  noise lp=9OO\n",
     "bad.txt:4: bad number '9OO' for lp"},
    {"bad number in a list", "sfx n audio/sfx/n.mp3 len=1 sine env=0.1,,0.2,0.3\n",
     "bad.txt:2: bad number '' for env"},
    {"bad note", "sfx n audio/sfx/n.mp3 len=1 sine f=H4\n", "bad.txt:2: bad note 'H4' for f"},
    {"note without octave", "sfx n audio/sfx/n.mp3 len=1 sine f=C#\n", "bad.txt:2: bad note 'C#' for f"},
    {"unknown layer option", "sfx n audio/sfx/n.mp3 len=1\n  noise colour=pink\n",
     "bad.txt:3: unknown option 'colour' for a noise layer"},
    {"unknown sound option", "sfx n audio/sfx/n.mp3 len=1 volume=2 sine\n",
     "bad.txt:2: unknown option 'volume' for a sound"},
    {"unknown word", "sfx n audio/sfx/n.mp3 len=1 sine wobble\n", "bad.txt:2: unknown word 'wobble'"},
    {"option given twice", "sfx n audio/sfx/n.mp3 len=1 sine f=200 f=300\n",
     "bad.txt:2: 'f' given twice for a sine layer"},
    {"no length", "sfx n audio/sfx/n.mp3 sine\n", "bad.txt:2: the effect needs its length: len=SECONDS"},
    {"no layer", "sfx n audio/sfx/n.mp3 len=1\n", "bad.txt:2: the effect needs at least one layer (sine, noise, ...)"},
    {"layer after the end", "sfx n audio/sfx/n.mp3 len=1 sine at=1.5\n",
     "bad.txt:2: a layer starts after the sound has ended"},
    {"envelope of three", "sfx n audio/sfx/n.mp3 len=1 sine env=0.1,0.2,0.3\n",
     "bad.txt:2: env takes attack,decay or attack,decay,sustain,release"},
    {"fractional repeat", "sfx n audio/sfx/n.mp3 len=1 sine rep=2.5\n",
     "bad.txt:2: the count of rep must be a whole number from 1 to 1000"},
    {"no path", "sfx lonely\n", "bad.txt:2: sfx needs a name and a path: sfx NAME PATH len=SECONDS LAYER..."},
    {"bad name", "sfx Door_open audio/sfx/d.mp3 len=1 sine\n",
     "bad.txt:2: bad effect name 'Door_open': camel case like doorOpen"},
    {"wrong extension", "sfx n audio/sfx/n.ogg len=1 sine\n",
     "bad.txt:2: bad path 'audio/sfx/n.ogg': an effect is an .mp3 or a .wav"},
    {"path escaping", "sfx n ../n.mp3 len=1 sine\n",
     "bad.txt:2: bad path '../n.mp3': every folder needs a plain name"},
    {"absolute path", "sfx n /tmp/n.mp3 len=1 sine\n",
     "bad.txt:2: bad path '/tmp/n.mp3': it must be relative to the asset directory"},
    {"stereo mp3", "sfx n audio/sfx/n.mp3 len=1 channels=2 sine\n",
     "bad.txt:2: only a .wav effect may have two channels"},
    {"unterminated quote", "item x \"open\n", "bad.txt:2: unterminated quote"},
    {"music without mood", "music audio/music/m.mp3 key=C mode=major tempo=90 meter=4/4 chords=I\n",
     "bad.txt:2: the soundtrack needs mood=..."},
    {"unknown mood", "music audio/music/m.mp3 key=C mode=major tempo=90 meter=4/4 mood=angry chords=I\n",
     "bad.txt:2: unknown mood 'angry'"},
    {"unknown mode", "music audio/music/m.mp3 key=C mode=locrian2 tempo=90 meter=4/4 mood=calm chords=I\n",
     "bad.txt:2: unknown mode 'locrian2'"},
    {"bad key", "music audio/music/m.mp3 key=H mode=major tempo=90 meter=4/4 mood=calm chords=I\n",
     "bad.txt:2: bad key 'H': a note name like C, F# or Bb"},
    {"bad chord", "music audio/music/m.mp3 key=C mode=major tempo=90 meter=4/4 mood=calm\n  chords=I,VIII\n",
     "bad.txt:3: bad chord 'VIII' in major"},
    {"bad meter", "music audio/music/m.mp3 key=C mode=major tempo=90 meter=4/5 mood=calm chords=I\n",
     "bad.txt:2: the meter's unit is 4 or 8"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadDescription : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDescription, IsReportedAtItsLine) {
    const BadCase& c = GetParam();
    try {
        // Cutting and planning both stand inside the try, so a row passes whichever of the two
        // throws, provided the message matches in full.
        auto assets = standard_kinds().plan(parse_records(std::string(kGood) + c.text, "bad.txt"));
        // Reached when nothing was thrown. FAIL records the failure and returns from the test.
        FAIL() << c.what << ": accepted, " << assets.size() << " assets";
    } catch (const DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
}

// The instantiated suite is called Table/BadDescription, which keeps it apart from the plain TEST
// further down that uses the same suite name.
INSTANTIATE_TEST_SUITE_P(Table, BadDescription, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& param) {
                             std::string name;
                             // GoogleTest accepts letters, digits and underscores in a parameter's
                             // name, so "bad number in a list" becomes bad_number_in_a_list. The
                             // cast matters because isalnum is undefined for negative char values.
                             for (const char* p = param.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(BadDescription, StopsTheStudioBeforeAnyFileIsWritten) {
    // Two directories, so that the descriptions written to data cannot show up when out is checked
    // for files.
    studio_test::ScratchDir data, out;
    data.write("a.txt", kGood);
    // The fault is put last on purpose of the check: a.txt and the first record of b.txt are good,
    // so a studio that made assets while still reading would leave files behind.
    data.write("b.txt", "sfx later audio/sfx/later.mp3 len=0.2 sine\nsfx broken audio/sfx/broken.mp3 len=zero sine\n");
    RunOptions options;
    options.out = out.path();
    try {
        make_assets(data.path(), options);
        FAIL() << "accepted";
    } catch (const DescriptionError& e) {
        // Lines are counted within each file, so the broken record is at 2 although it is the
        // third one overall. Only the end of the file name is compared, as the scratch directory
        // comes before it.
        EXPECT_EQ(e.where().line, 2);
        EXPECT_THAT(e.where().file, ::testing::EndsWith("b.txt"));
    }
    EXPECT_TRUE(studio_test::files_under(out.path()).empty());
}

TEST(Descriptions, AnEffectReadsIntoItsLayers) {
    auto r = parse_records(
        "sfx footstepsHard audio/sfx/footsteps_hard.mp3 len=1.9 echo=0.07,0.25\n"
        "    noise bp=1500 q=1.5 env=0.001,0.05 rep=4,0.45 vary=0.1\n"
        "    sine f=160:C3 env=0.01,0.1,0.5,0.2 at=0.2 dur=0.5 vib=5,0.2 steps=2,-2\n",
        "x.txt");
    SfxDescription d = read_sfx(r.at(0));
    EXPECT_EQ(d.name, "footstepsHard");
    EXPECT_EQ(d.path, "audio/sfx/footsteps_hard.mp3");
    EXPECT_DOUBLE_EQ(d.sound.length, 1.9);
    EXPECT_DOUBLE_EQ(d.sound.echo_delay, 0.07);
    ASSERT_EQ(d.sound.layers.size(), 2u);
    const Layer& steps = d.sound.layers[0];
    EXPECT_EQ(steps.wave, Wave::noise);
    EXPECT_TRUE(steps.bandpass.on);
    EXPECT_DOUBLE_EQ(steps.bandpass.q, 1.5);
    // The number of env values chooses the envelope: two, attack and decay, make the layer
    // percussive; four, as on the sine layer, do not, and the third of them is the sustain level.
    EXPECT_TRUE(steps.percussive);
    EXPECT_EQ(steps.repeat, 4);
    EXPECT_DOUBLE_EQ(steps.every, 0.45);
    const Layer& tone = d.sound.layers[1];
    EXPECT_FALSE(tone.percussive);
    EXPECT_DOUBLE_EQ(tone.env.sustain, 0.5);
    EXPECT_DOUBLE_EQ(tone.f0, 160);
    // The two ends of a glide may be written differently: 160 is hertz and C3 is a note, 21
    // semitones below A4, about 130.81.
    EXPECT_NEAR(tone.f1, 130.81, 0.01);
    EXPECT_EQ(tone.steps, (std::vector<double>{2, -2}));
}

TEST(Descriptions, ASoundtrackKnowsItsLength) {
    auto r = parse_records("music audio/music/m.mp3 key=G mode=major tempo=180 meter=6/8 mood=light\n"
                           "      chords=I,IV,V7,bVII repeat=3\n",
                           "x.txt");
    MusicDescription d = read_music(r.at(0));
    // The tonic is counted in semitones above C, so G is 7.
    EXPECT_EQ(d.music.tonic, 7);
    EXPECT_EQ(d.music.beats, 6);
    EXPECT_EQ(d.music.unit, 8);
    EXPECT_EQ(d.music.mood, Mood::light);
    ASSERT_EQ(d.music.chords.size(), 4u);
    // Chord roots are semitones above the tonic, not above C: V is 7 in any major key, though here
    // the note itself is D. The tones are counted from the root in turn, 10 being the minor
    // seventh that V7 adds.
    EXPECT_EQ(d.music.chords[2].root, 7);
    EXPECT_EQ(d.music.chords[2].tones, (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(d.music.chords[3].root, 10);  // a semitone below the major scale's seventh
    // The tempo counts the meter's own unit, here eighths: 6 * 60 / 180 = 2 seconds a bar. With
    // one bar to a chord, four chords played three times last 24 seconds.
    EXPECT_DOUBLE_EQ(d.music.length(), 4 * 3 * 2.0);  // a bar of six eighths at 180 is two seconds
}

// An empty pattern lets everything through. The path and the name are each tried:
// "audio/sfx/door*" can fit only the path, and "door?pen" only the name, where ? stands for the O.
TEST(Descriptions, OnlyMatchesPathOrName) {
    Asset a;
    a.path = "audio/sfx/door_open.mp3";
    a.name = "doorOpen";
    EXPECT_TRUE(matches_only("", a));
    EXPECT_TRUE(matches_only("audio/sfx/door*", a));
    EXPECT_TRUE(matches_only("*open*", a));
    EXPECT_TRUE(matches_only("door?pen", a));
    EXPECT_FALSE(matches_only("audio/music/*", a));
}

}  // namespace
}  // namespace velmorra::studio
