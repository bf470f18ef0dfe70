/*
 * Drives a mixer against a clock set by hand and an audio port that records what it is told, so
 * time passes only when a test moves it. The fixture loads four sounds, forgets the calls that
 * took, and then each test plays, fades or pauses and steps the clock through the mixer's own wake
 * times. Checks compare two sides: what the mixer answers about a channel, and what the platform
 * was last told. Completions arrive only from the mixer's update, so a test has to run one before
 * it can expect them.
 */
#include "engine/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/manual_clock.hpp"
#include "engine/recording_audio.hpp"

namespace velmorra::engine {
namespace {

using Kind = RecordingAudio::Call::Kind;

class MixerTest : public ::testing::Test {
protected:
    // Lengths and the missing file are set before loading, so that the loads see them. The waves
    // get no length and fall back to the default. Clearing the calls at the end means a test that
    // finds a Load call caused it itself.
    MixerTest() {
        audio.setDuration("audio/sfx/tick_1.mp3", 300);
        audio.setDuration("audio/sfx/gear_2.mp3", 1200);
        audio.setMissing("audio/sfx/missing.mp3");
        tick = mixer.loadEffect("audio/sfx/tick_1.mp3");
        gear = mixer.loadEffect("audio/sfx/gear_2.mp3");
        waves = mixer.loadEffect("audio/sfx/ambience_waves.mp3");
        music = mixer.loadStream("audio/music/soundtrack_main.mp3");
        audio.clearCalls();
    }

    // Runs the clock to `t` the way the game's loop does: waking whenever the mixer asks to.
    void runTo(Millis t) {
        // Wakes are absolute times, and there is none when nothing is timed. Each one gets its own
        // update, so fades and ends are handled at the moment they fall due instead of in one
        // jump.
        while (auto wake = mixer.nextWake(clock.now())) {
            if (*wake > t) break;
            clock.set(*wake);
            mixer.update(clock.now());
            // A wake exactly at `t` has already had its update; without this return the code below
            // would update a second time at the same moment.
            if (*wake == t) return;
        }
        // Reached when no wake falls on `t`: the clock still has to arrive there, and the mixer is
        // told.
        clock.set(t);
        mixer.update(clock.now());
    }

    // The volume the platform was last told for a channel.
    double platformVolume(int channel) const { return audio.channel(channel).volume; }

    // Members are built in this order and destroyed in reverse. The mixer is given the audio and
    // the clock, and its logger writes to `logged`, so all three must come before it.
    ManualClock clock;
    RecordingAudio audio;
    std::vector<std::string> logged;
    Mixer mixer{audio, clock, [this](const std::string& line) { logged.push_back(line); }};
    Sound tick, gear, waves, music;
};

TEST_F(MixerTest, LoadingGivesHandlesOncePerPathAndLogsFailures) {
    EXPECT_TRUE(tick.valid());
    EXPECT_NE(tick, gear);
    // A second load of the same path answers the same handle and never reaches the platform.
    EXPECT_EQ(mixer.loadEffect("audio/sfx/tick_1.mp3"), tick);
    EXPECT_TRUE(audio.calls(Kind::Load).empty());
    EXPECT_EQ(mixer.duration(gear), 1200);
    EXPECT_EQ(mixer.duration(waves), RecordingAudio::kDefaultDuration);
    EXPECT_EQ(mixer.path(music), "audio/music/soundtrack_main.mp3");

    Sound missing = mixer.loadEffect("audio/sfx/missing.mp3");
    EXPECT_FALSE(missing.valid());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("audio/sfx/missing.mp3"), std::string::npos);

    // An invalid handle plays nothing, whether the mixer picks the channel or the caller names
    // one. The answer is 0, the named channel stays free and no Play call is made.
    EXPECT_EQ(mixer.play(missing), 0);
    EXPECT_EQ(mixer.play(missing, {.channel = 7}), 0);
    EXPECT_TRUE(audio.calls(Kind::Play).empty());
    EXPECT_FALSE(mixer.isChannelActive(7));
}

TEST_F(MixerTest, VolumesAreClamped) {
    struct Case {
        double given;
        double kept;
    };
    // NaN is listed because comparisons with it are false, so an ordinary pair of range checks can
    // let it through; it has to end as silence.
    const Case cases[] = {{0.7, 0.7}, {1.5, 1}, {7, 1}, {-0.5, 0}, {0, 0}, {1, 1},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        mixer.setVolume(6, c.given);
        EXPECT_DOUBLE_EQ(mixer.volume(6), c.kept) << c.given;
        EXPECT_DOUBLE_EQ(platformVolume(6), c.kept) << c.given;
        // A fade of no length lands at once, without an update, and its target is clamped just as
        // a set volume is.
        mixer.fade(8, 0, c.given);
        EXPECT_DOUBLE_EQ(mixer.volume(8), c.kept) << c.given;
    }
}

TEST_F(MixerTest, ChannelZeroSetsEveryVolume) {
    mixer.setVolume(3, 0.2);
    // Channel 0 stands for all channels here, so the 0.2 given to channel 3 a moment earlier is
    // overwritten as well.
    mixer.setVolume(0, 0.4);
    for (int ch = 1; ch <= Mixer::kChannels; ++ch) {
        EXPECT_DOUBLE_EQ(mixer.volume(ch), 0.4) << ch;
        EXPECT_DOUBLE_EQ(platformVolume(ch), 0.4) << ch;
    }
    EXPECT_DOUBLE_EQ(mixer.volume(0), 0.4);
}

TEST_F(MixerTest, FadesEndExactlyOnTheirTarget) {
    struct Case {
        double from;
        double to;
        Millis time;
        Millis odd;  // an update that falls between the mixer's own steps
    };
    // `odd` must not be past half of `time`, as the middle is checked after it. The third case
    // shows the rounding: 37 / 2 is 18 whole milliseconds, so the middle is 0.3 + 0.6 * 18 / 37,
    // about 0.592.
    const Case cases[] = {{0, 1, 1000, 333}, {0.75, 0.1, 400, 7}, {0.3, 0.9, 37, 11}, {1, 0.3, 3, 0}};
    for (const auto& c : cases) {
        // The clock isn't reset between cases, so the times in each are counted from here.
        Millis start = clock.now();
        mixer.setVolume(9, c.from);
        mixer.fade(9, c.time, c.to);
        EXPECT_TRUE(mixer.isFading(9));
        clock.advance(c.odd);
        mixer.update(clock.now());
        double prev = platformVolume(9);
        runTo(start + c.time / 2);
        double mid = c.from + (c.to - c.from) * static_cast<double>(c.time / 2) / static_cast<double>(c.time);
        EXPECT_NEAR(mixer.volume(9), mid, 1e-9);
        EXPECT_LE(std::abs(c.to - platformVolume(9)), std::abs(c.to - prev)) << "a fade only nears its target";
        runTo(start + c.time);
        // Compared exactly. Adding the full difference to the start can miss the target by a
        // rounding error, so the end of a fade has to land on the target value itself.
        EXPECT_EQ(mixer.volume(9), c.to);
        EXPECT_EQ(platformVolume(9), c.to);
        EXPECT_FALSE(mixer.isFading(9));
        runTo(start + c.time + 500);
        EXPECT_EQ(mixer.volume(9), c.to);
    }
}

TEST_F(MixerTest, FadeWakesEveryStepThenSleeps) {
    mixer.play(waves, {.channel = 6, .loops = -1});
    mixer.fade(6, 50, 0.2);
    EXPECT_EQ(mixer.nextWake(clock.now()), Mixer::kFadeStep);
    runTo(40);
    // The last wake is the end of the fade itself, at 50.
    EXPECT_EQ(mixer.nextWake(clock.now()), 50);
    runTo(50);
    EXPECT_EQ(mixer.nextWake(clock.now()), std::nullopt) << "a looping sound and no fade: nothing to do";
}

TEST_F(MixerTest, FadeOutStopsTheChannelAndLeavesItSilent) {
    // Starts as true so that the false expected below can only have come from the callback;
    // `calls` shows it came once.
    bool completed = true;
    int calls = 0;
    mixer.setVolume(6, 0.75);
    mixer.play(waves, {.channel = 6, .loops = -1, .onComplete = [&](bool c) {
                           completed = c;
                           ++calls;
                       }});
    runTo(1000);
    mixer.fadeOut(6, 400);
    // The fade runs from 1000 to 1400, so one millisecond before its end the sound is still there
    // and the platform hasn't been told to stop.
    runTo(1399);
    EXPECT_TRUE(mixer.isChannelPlaying(6));
    EXPECT_GT(mixer.volume(6), 0);
    EXPECT_TRUE(audio.calls(Kind::Stop).empty());
    runTo(1400);
    EXPECT_FALSE(mixer.isChannelActive(6));
    EXPECT_EQ(mixer.volume(6), 0);
    EXPECT_EQ(platformVolume(6), 0);
    ASSERT_EQ(audio.calls(Kind::Stop).size(), 1u);
    EXPECT_EQ(audio.calls(Kind::Stop)[0].channel, 6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(mixer.findFreeChannel(6), 6);
}

TEST_F(MixerTest, FadeOutOfASilentChannelDoesNothing) {
    mixer.setVolume(10, 0.5);
    audio.clearCalls();
    mixer.fadeOut(10, 400);
    // Unlike setVolume, fadeOut doesn't take 0 as all channels. Neither call may reach the
    // platform or touch the level kept for channel 10, which has no sound on it.
    mixer.fadeOut(0, 400);
    runTo(1000);
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(mixer.volume(10), 0.5);
}

TEST_F(MixerTest, AnEffectEndsAfterItsLengthAndFreesItsChannel) {
    std::vector<bool> heard;
    int ch = mixer.play(tick, {.onComplete = [&](bool c) { heard.push_back(c); }});
    EXPECT_EQ(ch, 6);
    EXPECT_EQ(mixer.nextWake(clock.now()), 300);
    runTo(299);
    EXPECT_TRUE(mixer.isChannelPlaying(6));
    EXPECT_EQ(mixer.findFreeChannel(6), 7);
    // Moves the clock without an update. Whether a channel is active is worked out from the time,
    // so the channel is free at once, while the completion still waits.
    clock.set(300);
    EXPECT_FALSE(mixer.isChannelActive(6)) << "ended by the clock even before the next update";
    EXPECT_EQ(mixer.findFreeChannel(6), 6);
    EXPECT_TRUE(heard.empty()) << "completions come only from update";
    mixer.update(clock.now());
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(audio.calls(Kind::Stop).empty()) << "the platform ends it by itself";
    EXPECT_EQ(mixer.nextWake(clock.now()), std::nullopt);
}

TEST_F(MixerTest, LoopsPlayExtraPasses) {
    struct Case {
        int loops;
        Millis endsAt;
    };
    // `loops` counts the passes after the first: 2 means three passes of 300 ms, so the end is at
    // 900.
    const Case cases[] = {{0, 300}, {1, 600}, {2, 900}};
    for (const auto& c : cases) {
        Millis start = clock.now();
        int ch = mixer.play(tick, {.loops = c.loops});
        EXPECT_EQ(audio.calls(Kind::Play).back().loops, c.loops);
        runTo(start + c.endsAt - 1);
        EXPECT_TRUE(mixer.isChannelActive(ch)) << c.loops;
        runTo(start + c.endsAt);
        EXPECT_FALSE(mixer.isChannelActive(ch)) << c.loops;
    }
    int ch = mixer.play(tick, {.loops = -1});
    EXPECT_EQ(audio.calls(Kind::Play).back().loops, -1);
    // An endless sound has no end to wake for, so the mixer asks for nothing.
    EXPECT_EQ(mixer.nextWake(clock.now()), std::nullopt);
    runTo(clock.now() + 1'000'000);
    EXPECT_TRUE(mixer.isChannelPlaying(ch));
}

TEST_F(MixerTest, FreeChannelSearchSkipsReservedAndHeldChannels) {
    EXPECT_EQ(mixer.findFreeChannel(), 6);
    // A search starting below the reserved channels is moved up to 6, and one starting past the
    // last channel, 21, finds nothing and answers 0.
    EXPECT_EQ(mixer.findFreeChannel(3), 6);
    EXPECT_EQ(mixer.findFreeChannel(9), 9);
    EXPECT_EQ(mixer.findFreeChannel(22), 0);

    mixer.hold(6);
    EXPECT_TRUE(mixer.isHeld(6));
    EXPECT_EQ(mixer.findFreeChannel(6), 7) << "held while silent";
    // Finds and holds in one call: 6 is already held, so it takes 7, and the next search goes on
    // to 8.
    EXPECT_EQ(mixer.holdFreeChannel(6), 7);
    EXPECT_EQ(mixer.holdFreeChannel(9), 9);
    EXPECT_EQ(mixer.findFreeChannel(6), 8);
    mixer.release(7);
    EXPECT_EQ(mixer.findFreeChannel(6), 7);

    // However many effects play at once, none lands on the music's channels.
    std::vector<int> used;
    for (int i = 0; i < 30; ++i) used.push_back(mixer.play(gear));
    for (int ch : used) EXPECT_TRUE(ch == 0 || ch > Mixer::kMusicChannels) << ch;
    EXPECT_EQ(used.front(), 7);
    // Of 21 channels 5 are reserved and 2 are held, 6 and 9, so 14 of the 30 plays get a channel
    // and 16 answer 0.
    EXPECT_EQ(std::count(used.begin(), used.end(), 0), 30 - (21 - 5 - 2));
    EXPECT_EQ(mixer.findFreeChannel(), 0);

    // The holder plays on its own channel; the hold outlasts the sound.
    EXPECT_EQ(mixer.play(tick, {.channel = 6}), 6);
    // The gears and the tick all started at 0, so by 1200 every one has ended and only the holds
    // keep channels back.
    runTo(1200);
    EXPECT_FALSE(mixer.isChannelActive(6));
    EXPECT_EQ(mixer.findFreeChannel(), 7);
    mixer.release(6);
    EXPECT_EQ(mixer.findFreeChannel(), 6);

    mixer.reserveChannels(0);
    EXPECT_EQ(mixer.findFreeChannel(), 1);
    mixer.reserveChannels(5);
    EXPECT_EQ(mixer.findFreeChannel(), 6);
}

TEST_F(MixerTest, ASoundtrackRisesToTheChannelVolume) {
    // Written as a product here and in the exact check below, so that both sides carry the same
    // rounding.
    mixer.setVolume(1, 0.25 * 0.9);
    // With `fadeIn` the sound starts at 0 and rises to the level the channel had, so that level
    // must be set before the play. Halfway it is at 0.1125.
    EXPECT_EQ(mixer.play(music, {.channel = 1, .loops = -1, .fadeIn = 1000}), 1);
    EXPECT_EQ(platformVolume(1), 0);
    runTo(500);
    EXPECT_NEAR(mixer.volume(1), 0.1125, 1e-9);
    runTo(1000);
    EXPECT_DOUBLE_EQ(mixer.volume(1), 0.225);
    EXPECT_EQ(platformVolume(1), 0.25 * 0.9) << "exactly the level set";
    runTo(100'000);
    EXPECT_TRUE(mixer.isChannelPlaying(1));
}

TEST_F(MixerTest, APlayOnAFadingChannelEndsTheFade) {
    // A fade-out of the old sound must not stop the new one; it plays at the level from before.
    mixer.setVolume(6, 0.6);
    mixer.play(waves, {.channel = 6, .loops = -1});
    mixer.fadeOut(6, 400);
    // Halfway through the fade-out the level is down to 0.3. The new play goes back to 0.6, the
    // level before the fade, and 1000 is well past the 400 at which the old fade would have
    // stopped the channel.
    runTo(200);
    mixer.play(gear, {.channel = 6, .loops = -1});
    EXPECT_FALSE(mixer.isFading(6));
    EXPECT_EQ(mixer.volume(6), 0.6);
    runTo(1000);
    EXPECT_TRUE(mixer.isChannelPlaying(6));
    EXPECT_EQ(mixer.soundOn(6), gear);
    EXPECT_TRUE(audio.calls(Kind::Stop).empty());

    // The game sets the volume before each start: that level wins.
    mixer.fadeOut(6, 400);
    runTo(1100);
    mixer.setVolume(6, 0.3);
    EXPECT_TRUE(mixer.isFading(6)) << "a new volume does not cancel a fade-out";
    // The fade-out was due to stop the channel at 1400. This play ends it and rises to 0.3 by
    // 1300, and the check at 2000 shows that the old stop never came.
    mixer.play(waves, {.channel = 6, .loops = -1, .fadeIn = 200});
    runTo(1300);
    EXPECT_EQ(mixer.volume(6), 0.3);
    runTo(2000);
    EXPECT_TRUE(mixer.isChannelPlaying(6));

    // A fade towards a level gives the new sound that level.
    mixer.fade(6, 1000, 0.9);
    // Halfway from 0.3 to 0.9 the level is 0.6, yet the next play gets 0.9: a fade cut off by a
    // play counts as having arrived.
    runTo(2500);
    mixer.play(tick, {.channel = 6});
    EXPECT_EQ(mixer.volume(6), 0.9);
}

TEST_F(MixerTest, ANewVolumeDuringAFadeOut) {
    mixer.setVolume(7, 1);
    mixer.play(waves, {.channel = 7, .loops = -1});
    mixer.fadeOut(7, 400);
    runTo(100);
    // The fade-out carries on from the new level over the time it has left. From 0.3 at 100 to 0
    // at 400, it passes 0.15 at 250.
    mixer.setVolume(7, 0.3);
    EXPECT_EQ(mixer.volume(7), 0.3);
    runTo(250);
    EXPECT_NEAR(mixer.volume(7), 0.15, 1e-9);
    runTo(400);
    EXPECT_FALSE(mixer.isChannelActive(7)) << "still stops when it was due to";
    EXPECT_EQ(mixer.volume(7), 0);

    // Anything other than a fade-out is simply replaced.
    mixer.fade(7, 400, 1);
    runTo(500);
    mixer.setVolume(7, 0.5);
    EXPECT_FALSE(mixer.isFading(7));
    runTo(1000);
    EXPECT_EQ(mixer.volume(7), 0.5);
}

TEST_F(MixerTest, StoppingEndsAFadeAtItsTarget) {
    struct Case {
        bool fadeOut;
        double expected;
    };
    for (const auto& c : {Case{true, 0}, Case{false, 0.8}}) {
        mixer.setVolume(8, 0.4);
        mixer.play(waves, {.channel = 8, .loops = -1});
        if (c.fadeOut) {
            mixer.fadeOut(8, 400);
        } else {
            mixer.fade(8, 400, 0.8);
        }
        // Stops a quarter of the way through, so the volume found afterwards can't be the target
        // by chance.
        runTo(clock.now() + 100);
        mixer.stop(8);
        EXPECT_FALSE(mixer.isChannelActive(8));
        EXPECT_FALSE(mixer.isFading(8));
        EXPECT_EQ(mixer.volume(8), c.expected);
        EXPECT_EQ(audio.calls(Kind::Stop).back().channel, 8);
    }
}

TEST_F(MixerTest, PauseFreezesEndsAndFades) {
    int a = mixer.play(tick);           // ends at 300
    mixer.setVolume(12, 1);
    mixer.play(waves, {.channel = 12, .loops = -1});
    mixer.fade(12, 200, 0);
    // The tick has 200 ms left and the fade, halfway at 0.5, has 100 ms left. Both must still have
    // exactly that when they are resumed at 5000, which puts the end of the tick at 5200.
    runTo(100);
    mixer.pause(0);
    EXPECT_TRUE(mixer.isChannelPaused(a));
    EXPECT_FALSE(mixer.isChannelPlaying(a));
    EXPECT_TRUE(mixer.isChannelActive(a)) << "a paused channel is not free";
    EXPECT_EQ(mixer.nextWake(clock.now()), std::nullopt);
    runTo(5000);
    EXPECT_TRUE(mixer.isChannelActive(a));
    EXPECT_NEAR(mixer.volume(12), 0.5, 1e-9);
    mixer.resume(0);
    // Channel 0 resumes the two channels that were paused and sends nothing for the idle ones.
    EXPECT_EQ(audio.calls(Kind::Resume).size(), 2u);
    runTo(5199);
    EXPECT_TRUE(mixer.isChannelActive(a));
    runTo(5200);
    EXPECT_FALSE(mixer.isChannelActive(a));
    EXPECT_EQ(mixer.volume(12), 0);
}

TEST_F(MixerTest, ACompletionMayPlayAgain) {
    int passes = 0;
    // A std::function, because a lambda can't name itself. It refers to itself, so it must outlive
    // the run. Plays start at 0, 300 and 600; the third completion, at 900, makes `passes` 3 and
    // starts nothing.
    std::function<void(bool)> again = [&](bool completed) {
        if (completed && ++passes < 3) mixer.play(tick, {.channel = 6, .onComplete = again});
    };
    mixer.play(tick, {.channel = 6, .onComplete = again});
    runTo(2000);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(audio.calls(Kind::Play).size(), 3u);
    EXPECT_FALSE(mixer.isChannelActive(6));
}

TEST_F(MixerTest, ReplacingOrStoppingTellsTheOldSoundsCompletion) {
    std::vector<bool> heard;
    mixer.play(gear, {.channel = 6, .onComplete = [&](bool c) { heard.push_back(c); }});
    mixer.play(tick, {.channel = 6, .onComplete = [&](bool c) { heard.push_back(c); }});
    mixer.stop(6);
    // Neither the play that replaced the gear nor the stop calls back from inside itself. Both
    // completions wait for the update and then come in the order the sounds were cut off.
    EXPECT_TRUE(heard.empty());
    mixer.update(clock.now());
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
}

TEST_F(MixerTest, BadChannelsAreIgnored) {
    // Channels run from 1 to 21, so these lie on both sides of the range. 0 is not among them,
    // since several calls give it a meaning of its own.
    for (int ch : {-1, 22, 100}) {
        EXPECT_EQ(mixer.play(tick, {.channel = ch}), 0);
        mixer.setVolume(ch, 0.5);
        mixer.fadeOut(ch, 100);
        mixer.stop(ch);
        mixer.hold(ch);
        EXPECT_FALSE(mixer.isChannelActive(ch));
        EXPECT_FALSE(mixer.isHeld(ch));
        EXPECT_EQ(mixer.volume(ch), 0);
    }
    EXPECT_TRUE(audio.calls().empty());
}

}  // namespace
}  // namespace velmorra::engine
