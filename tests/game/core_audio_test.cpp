// Music and effects as the mixer and the sound port hear them: volumes, loops, the reserved
// music channels, the fade-ins of the soundtracks, the delayed starts and the effects' files.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using engine::RecordingAudio;
using testing::Harness;
using Kind = RecordingAudio::Call::Kind;

// Lets a failure print the case's label for any type here that has a `name`. The constraint keeps
// the template away from types without one.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
// Names each test after its case, so the names must be unique within a suite and hold only
// letters, digits or underscores.
struct ByName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& i) const {
        return i.param.name;
    }
};

// A game whose audio is set up and silent: nothing has started yet.
class AudioTest : public ::testing::Test {
protected:
    // Started normally, the game plays the main music at launch, which would show up in these
    // tests. Audio is therefore set up by hand, and the calls made while loading are cleared.
    AudioTest() : h{{.frame = 1, .start = false}} {
        h.core().setUpAudio();
        h.audio().clearCalls();
    }

    engine::Mixer& mixer() { return h.game().mixer; }
    // Plays on that channel since the calls were cleared.
    std::vector<RecordingAudio::Call> playsOn(int channel) {
        // Keeps the order in which the calls were made, so the first entry is the earliest play.
        std::vector<RecordingAudio::Call> out;
        for (const auto& c : h.audio().calls(Kind::Play))
            if (c.channel == channel) out.push_back(c);
        return out;
    }

    Harness h;
};

// ---------------------------------------------------------------- effects

struct VolumeCase {
    // `heard` is soundVolume times factor, cut off at 1: 0.75 * 2 gives 1, not 1.5, while 0.1 * 7
    // gives 0.7.
    const char* name;
    double soundVolume;
    double factor;
    double heard;
};

class EffectVolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectVolumeTest, AnEffectPlaysAtTheSoundVolumeTimesItsFactorAtMostOne) {
    const auto& c = GetParam();
    h.settings().soundVolume = c.soundVolume;
    // The second argument is the number of extra passes and the third the factor on the sound
    // volume.
    int channel = h.core().playSoundFX("doorOpen", 0, c.factor);
    ASSERT_GE(channel, 6);
    EXPECT_DOUBLE_EQ(mixer().volume(channel), c.heard);
    EXPECT_DOUBLE_EQ(h.audio().channel(channel).volume, c.heard);
    auto plays = playsOn(channel);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "audio/sfx/door_open.mp3");
}

INSTANTIATE_TEST_SUITE_P(Factors, EffectVolumeTest,
                         ::testing::Values(VolumeCase{"cappedAtOne", 0.75, 2, 1}, VolumeCase{"loudFactor", 0.1, 7, 0.7},
                                           VolumeCase{"plain", 0.75, 1, 0.75}, VolumeCase{"half", 0.5, 0.5, 0.25},
                                           VolumeCase{"quietest", 1, 0.12, 0.12}, VolumeCase{"muted", 0, 5, 0}),
                         ByName{});

TEST_F(AudioTest, AnEffectWithTwoLoopsSoundsThreeTimes) {
    // Every pass of a recorded sound lasts 500 ms.
    int channel = h.core().playSoundFX("gear2", 2, 1);
    auto plays = playsOn(channel);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].loops, 2);
    // Two loops make three passes of 500 ms, so the sound is still there at 1499 and gone at 1500.
    h.step(1499);
    EXPECT_TRUE(mixer().isChannelPlaying(channel));
    h.step(1);
    EXPECT_FALSE(mixer().isChannelActive(channel));
}

TEST_F(AudioTest, EffectsNeverLandOnTheMusicChannelsAndAnswerZeroWhenNoneIsFree) {
    // The music channels are silent, and still not free for effects.
    std::set<int> used;
    // Channels 6 to 21 are 16 in all. The set shows that each was used once, so the seventeenth
    // effect has nowhere to go.
    for (int i = 0; i < 16; ++i) {
        int channel = h.core().playSoundFX("tick1", 0, 1);
        EXPECT_GE(channel, 6);
        EXPECT_LE(channel, 21);
        used.insert(channel);
    }
    EXPECT_EQ(used.size(), 16u);
    EXPECT_EQ(h.core().playSoundFX("tick1", 0, 1), 0);
    EXPECT_TRUE(h.system().loggedContaining("no free channel for tick1"));
    for (const auto& c : h.audio().calls(Kind::Play)) EXPECT_GT(c.channel, 5);
    // The refused effect was only logged; nothing was sent to the platform for it.
    EXPECT_EQ(h.audio().calls(Kind::Play).size(), 16u);
    // Once one has ended its channel is free again.
    h.step(500);
    EXPECT_EQ(h.core().playSoundFX("tick1", 0, 1), 6);
}

TEST_F(AudioTest, TheLowestFreeEffectChannelIsTaken) {
    EXPECT_EQ(h.core().playSoundFX("chime1", 0, 1), 6);
    EXPECT_EQ(h.core().playSoundFX("chime2", 0, 1), 7);
    // The fade-out takes 400 ms and a chime lasts 500, so at this point channel 6 is free only
    // because it was faded, and 7 is still busy.
    h.core().fadeOutAudioChannel(6);
    h.step(400);
    EXPECT_EQ(h.core().playSoundFX("chime3", 0, 1), 6);
}

TEST_F(AudioTest, UnknownEffectNamesPlayNothing) {
    EXPECT_EQ(h.core().playSoundFXNamed("trumpetFanfare"), 0);
    EXPECT_TRUE(h.system().loggedContaining("no sound effect named trumpetFanfare"));
    EXPECT_TRUE(h.audio().calls(Kind::Play).empty());
    // Only effects that really played are reported here, so an unknown name leaves the list empty.
    EXPECT_TRUE(h.core().takeSoundsPlayed().empty());
    // Names put together at run time are looked up like any other.
    int channel = h.core().playSoundFXNamed("footstepsGravel3", 0, 0.6);
    ASSERT_NE(channel, 0);
    EXPECT_EQ(playsOn(channel).at(0).path, "audio/sfx/footsteps_gravel_3.mp3");
    EXPECT_EQ(h.core().takeSoundsPlayed(), std::vector<std::string>{"footstepsGravel3"});
}

TEST_F(AudioTest, FadingOutChannelZeroDoesNothing) {
    h.core().playAudioMain();
    // Ten loops make eleven passes of 500 ms, long enough to be still playing at the last check,
    // 2.5 s in.
    int effect = h.core().playSoundFX("machine", 10, 1);  // 5.5 s
    int loop = h.core().loopSoundFX("ambienceWaves", 1);
    h.step(100);
    // If 0 meant all channels here, an unset channel number would silence the music, the effect
    // and the loop together. The 2000 ms that follow would be ample for any such fade to finish.
    h.core().fadeOutAudioChannel(0);
    h.step(2000);
    EXPECT_TRUE(mixer().isChannelPlaying(1));
    EXPECT_TRUE(mixer().isChannelPlaying(effect));
    EXPECT_TRUE(mixer().isChannelPlaying(loop));
    EXPECT_GT(mixer().volume(loop), 0);
    // A real channel fades over its time and stops.
    h.core().fadeOutAudioChannel(loop);
    h.step(399);
    EXPECT_TRUE(mixer().isChannelActive(loop));
    h.step(1);
    EXPECT_FALSE(mixer().isChannelActive(loop));
    EXPECT_TRUE(mixer().isChannelPlaying(effect));
}

TEST_F(AudioTest, AmbienceLoopsHoldTheirChannelsFromWhereTheySearch) {
    h.settings().soundVolume = 0.5;
    // The last argument is the channel to search from and the one before it the factor: 0.5 * 1.5
    // gives 0.75, and 0.5 * 0.2 gives 0.1.
    int first = h.core().loopSoundFX("ambienceWaterfall", 1.5, 9);
    int second = h.core().loopSoundFX("ambienceWindBlowing", 0.2, first + 1);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(second, 10);
    EXPECT_DOUBLE_EQ(mixer().volume(first), 0.75);
    EXPECT_DOUBLE_EQ(mixer().volume(second), 0.1);
    EXPECT_EQ(playsOn(first).at(0).loops, -1);
    // A loop below channel 6 is never asked for; effects go round the held channels.
    EXPECT_EQ(h.core().loopSoundFX("fire", 1, 1), 6);
    // Channel 6 is now held by the fire loop, so the effect takes 7.
    EXPECT_EQ(h.core().playSoundFX("strikeMatch", 0, 1), 7);
}

// ---------------------------------------------------------------- soundtracks

struct TrackCase {
    // One soundtrack, the file it plays and how long it takes to rise. Only the main music rises
    // in one second; the others take two.
    const char* name;
    Music music;
    const char* file;
    Millis fadeIn;
};

class SoundtrackTest : public AudioTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(SoundtrackTest, PlaysForEverOnItsChannelRisingToNineTenthsOfTheMusicVolume) {
    const auto& c = GetParam();
    // The value of a Music entry is also the number of its channel, from 1 to 5.
    int channel = static_cast<int>(c.music);
    h.core().playAudio(c.music);
    auto plays = playsOn(channel);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, c.file);
    EXPECT_EQ(plays[0].loops, -1);
    // Soundtracks must have been loaded as streams, not as effects.
    EXPECT_TRUE(h.audio().isStream(plays[0].sound));
    EXPECT_NEAR(mixer().volume(channel), 0, 1e-9);
    h.step(c.fadeIn / 2);
    // The level aimed for is 0.225, nine tenths of a music volume of 0.25, so halfway it is
    // 0.1125.
    EXPECT_NEAR(mixer().volume(channel), 0.1125, 0.01);
    h.step(c.fadeIn / 2);
    EXPECT_NEAR(mixer().volume(channel), 0.225, 1e-9);
    h.step(60000);
    EXPECT_TRUE(mixer().isChannelPlaying(channel));
    // A fade-out stops it; the next start sets the volume again.
    h.core().fadeOutAudio(c.music);
    h.step(500);
    EXPECT_FALSE(mixer().isChannelActive(channel));
    // Changed while the track is stopped. The start reads the setting anew and rises to 0.5 * 0.9
    // = 0.45, which also shows that the fade-out to 0 doesn't stick to the channel.
    h.settings().musicVolume = 0.5;
    h.core().playAudio(c.music);
    h.step(c.fadeIn);
    EXPECT_NEAR(mixer().volume(channel), 0.45, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Five, SoundtrackTest,
    ::testing::Values(TrackCase{"main", Music::Main, "audio/music/soundtrack_main.mp3", 1000},
                      TrackCase{"puzzle", Music::Puzzle, "audio/music/soundtrack_puzzle.mp3", 2000},
                      TrackCase{"seaside", Music::Seaside, "audio/music/soundtrack_seaside.mp3", 2000},
                      TrackCase{"castle", Music::Castle, "audio/music/soundtrack_castle.mp3", 2000},
                      TrackCase{"sky", Music::Sky, "audio/music/soundtrack_sky.mp3", 2000}),
    ByName{});

TEST_F(AudioTest, PuzzleMusicStartsSixHundredMillisecondsAfterItsDelayedStartAndRisesOverTwoSeconds) {
    h.core().playAudioPuzzleDelay();
    h.step(599);
    EXPECT_TRUE(playsOn(2).empty());
    h.step(1);
    EXPECT_EQ(playsOn(2).size(), 1u);
    // The rise is counted from the start of the sound, not from the request: it begins at 600 ms
    // and reaches its level at 2600.
    h.step(1999);
    EXPECT_LT(mixer().volume(2), 0.225);
    h.step(1);
    EXPECT_NEAR(mixer().volume(2), 0.225, 1e-9);
}

TEST_F(AudioTest, ChangingMusicFadesTheOldOutAndStartsTheNewAHundredMillisecondsAfterItFellSilent) {
    h.core().playAudioMain();
    h.step(5000);
    // Into a puzzle.
    h.core().fadeOutAudioMain();
    h.core().playAudioPuzzleDelay();
    // The fade-out is over by 500 ms and the delayed start is due at 600. In between neither track
    // sounds, so the two never overlap.
    h.step(500);
    EXPECT_FALSE(mixer().isChannelActive(1));
    EXPECT_TRUE(playsOn(2).empty());
    h.step(100);
    EXPECT_TRUE(mixer().isChannelPlaying(2));
    // And back out of it.
    h.core().fadeOutAudioPuzzle();
    h.core().playAudioMainDelay();
    h.step(600);
    EXPECT_FALSE(mixer().isChannelActive(2));
    EXPECT_TRUE(mixer().isChannelPlaying(1));
    // By now the main music has only just started, so its one-second rise is checked in full from
    // here.
    h.step(1000);
    EXPECT_NEAR(mixer().volume(1), 0.225, 1e-9);
}

struct PendingCase {
    const char* name;
    // Gets the harness as well as the core, so that a case can step the time and look at the mixer
    // on its own.
    std::function<void(Core&, Harness&)> then;  // 300 ms after the main music's delayed start
    bool mainStarts;
};

class PendingMusicTest : public AudioTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingMusicTest, OnlyTheNewestStartIsKept) {
    const auto& c = GetParam();
    h.core().playAudioMainDelay();
    // Half of the 600 ms delay: the main music is asked for but hasn't started, so the action that
    // follows can still replace or cancel it.
    h.step(300);
    c.then(h.core(), h);
    // Far past any delay, so a start that was only put off would be caught too.
    h.step(5000);
    EXPECT_EQ(playsOn(1).size(), c.mainStarts ? 1u : 0u);
}

// There is one pending start at most. A newer start takes its place, whether delayed or at once. A
// fade-out drops it only if it is for the same music or for all music; fading out the castle
// leaves the main music to start on time.
INSTANTIATE_TEST_SUITE_P(
    Requests, PendingMusicTest,
    ::testing::Values(PendingCase{"nothingElse", [](Core&, Harness&) {}, true},
                      PendingCase{"newerDelayedStart",
                                  [](Core& c, Harness& h) {
                                      c.playAudioSeasideDelay();
                                      h.step(600);
                                      EXPECT_TRUE(h.game().mixer.isChannelPlaying(3));
                                  },
                                  false},
                      PendingCase{"newerStartAtOnce",
                                  [](Core& c, Harness& h) {
                                      c.playAudioSky();
                                      EXPECT_TRUE(h.game().mixer.isChannelPlaying(5));
                                  },
                                  false},
                      PendingCase{"itsOwnFadeOut", [](Core& c, Harness&) { c.fadeOutAudioMain(); }, false},
                      PendingCase{"anotherFadeOut", [](Core& c, Harness&) { c.fadeOutAudioCastle(); }, true},
                      PendingCase{"allMusicFadedOut", [](Core& c, Harness&) { c.fadeOutAllMusic(); }, false}),
    ByName{});

TEST_F(AudioTest, AMusicTypeNamesItsSoundtrack) {
    EXPECT_EQ(Core::musicOfType("main"), Music::Main);
    EXPECT_EQ(Core::musicOfType("puzzle"), Music::Puzzle);
    // The story has no soundtrack of its own and shares the puzzle's. Names that are not known
    // answer nothing instead of falling back to some track.
    EXPECT_EQ(Core::musicOfType("story"), Music::Puzzle);
    EXPECT_EQ(Core::musicOfType("seaside"), Music::Seaside);
    EXPECT_EQ(Core::musicOfType("castle"), Music::Castle);
    EXPECT_EQ(Core::musicOfType("sky"), Music::Sky);
    EXPECT_EQ(Core::musicOfType(""), std::nullopt);
    EXPECT_EQ(Core::musicOfType("desert"), std::nullopt);
}

// ---------------------------------------------------------------- setting up

TEST(AudioSetUpTest, ChannelsTakeTheirVolumesAndEveryEffectAndSoundtrackIsLoaded) {
    // Held back from starting so that the two volumes can be changed before the audio is set up,
    // which is when the channels take them.
    Harness h{{.start = false}};
    h.settings().musicVolume = 0.4;
    h.settings().soundVolume = 0.6;
    h.core().setUpAudio();
    EXPECT_EQ(h.game().mixer.reservedChannels(), 5);
    // The music channels get the plain 0.4 here. The nine tenths is applied only when a soundtrack
    // starts.
    for (int ch = 1; ch <= 5; ++ch) EXPECT_DOUBLE_EQ(h.game().mixer.volume(ch), 0.4) << ch;
    for (int ch = 6; ch <= 21; ++ch) EXPECT_DOUBLE_EQ(h.game().mixer.volume(ch), 0.6) << ch;

    std::set<std::string> effects, streams;
    for (const auto& c : h.audio().calls(Kind::Load))
        (h.audio().isStream(c.sound) ? streams : effects).insert(c.path);
    EXPECT_EQ(streams.size(), 5u);
    // Sets drop repeats, so equal sizes together with the check below mean that no two names share
    // a file and no other effect is loaded.
    EXPECT_EQ(effects.size(), kSoundNames.size());
    for (auto name : kSoundNames) EXPECT_TRUE(effects.contains(soundFile(name))) << name;
}

TEST(AudioSetUpTest, TheLaunchScreenStartsTheMainMusic) {
    // With default options the game starts by itself, and its one and only play is the main music
    // on channel 1.
    Harness h;
    auto plays = h.audio().calls(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].channel, 1);
    EXPECT_EQ(plays[0].path, "audio/music/soundtrack_main.mp3");
}

struct FileCase {
    const char* name;
    const char* file;
};

class SoundFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SoundFileTest, EachNameHasItsFile) {
    // Checks the file and, next to it, that the name is a known one, since a file name could be
    // built by rule from any text.
    EXPECT_EQ(soundFile(GetParam().name), GetParam().file);
    EXPECT_TRUE(isSoundName(GetParam().name));
}

// In "placeObject12" the capital and the digits each get one "_", and the run 12 stays together:
// place_object_12. Names that don't follow the rule need an entry of their own, and the last of
// them is a .wav, so the ending can't be taken for granted either.
INSTANTIATE_TEST_SUITE_P(
    Names, SoundFileTest,
    ::testing::Values(
        // The rule: lower case, "_" before each capital and each run of digits.
        FileCase{"doorOpen", "audio/sfx/door_open.mp3"}, FileCase{"placeObject12", "audio/sfx/place_object_12.mp3"},
        FileCase{"airPump2", "audio/sfx/air_pump_2.mp3"}, FileCase{"fire", "audio/sfx/fire.mp3"},
        FileCase{"footstepsGravel5", "audio/sfx/footsteps_gravel_5.mp3"},
        FileCase{"ambienceWaterSlapping", "audio/sfx/ambience_water_slapping.mp3"},
        FileCase{"openLid3", "audio/sfx/open_lid_3.mp3"},
        // The nine named otherwise.
        FileCase{"cameraSwipeOn", "audio/sfx/mechanical_toward_1.mp3"},
        FileCase{"cameraSwipeOff", "audio/sfx/mechanical_away_1.mp3"},
        FileCase{"introLetter", "audio/sfx/paper_open_1.mp3"}, FileCase{"mapOpen", "audio/sfx/paper_open_2.mp3"},
        FileCase{"inventoryOpen", "audio/sfx/satchel_open.mp3"},
        FileCase{"inventoryClose", "audio/sfx/satchel_close.mp3"},
        FileCase{"selectItem", "audio/sfx/menu_select_item.mp3"},
        FileCase{"takeItem", "audio/sfx/menu_take_item.mp3"},
        FileCase{"menuButtonClick", "audio/sfx/button_light_switch_02_stereo.wav"}),
    ByName{});

}  // namespace
}  // namespace velmorra::game
