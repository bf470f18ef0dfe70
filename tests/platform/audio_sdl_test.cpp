// Real decoding and mixing of MP3 and WAV files made by the test itself, with no sound card.

#include "platform/audio_sdl.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio_files.hpp"
#include "engine/manual_clock.hpp"
#include "engine/mixer.hpp"
#include "platform/audio_mix.hpp"

namespace velmorra::platform {
namespace {

using testaudio::TempDir;

// Frames a second, used to turn times into frame counts: 300 ms is 300 * 44100 / 1000 = 13230
// frames.
constexpr std::size_t kRate = 44100;

// The bounds are in frames and the samples are stereo pairs, so both sides are searched. An end
// past the buffer is cut to its size.
float peak(const std::vector<float>& samples, std::size_t fromFrame, std::size_t toFrame) {
    float p = 0;
    for (std::size_t i = fromFrame * 2; i < std::min(toFrame * 2, samples.size()); ++i) p = std::max(p, std::abs(samples[i]));
    return p;
}

// The last frame that is not silent, plus one; 0 when all is silent.
std::size_t soundingFrames(const std::vector<float>& samples) {
    // Searching from the end means that silence before or between sounds does not shorten the
    // result. Samples of up to 1e-3 count as silent.
    for (std::size_t i = samples.size(); i >= 2; i -= 2)
        if (std::abs(samples[i - 1]) > 1e-3 || std::abs(samples[i - 2]) > 1e-3) return i / 2;
    return 0;
}

// GoogleTest builds a new fixture for each test, so each one gets its own folder, a full set of
// sounds and an empty log.
class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() {
        // Set before a test can create its audio object, so that a device opened later uses SDL's
        // dummy driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testaudio::writeSineMp3(file("audio/sfx/tone.mp3"), 0.3, 440);
        testaudio::writeSineMp3(file("audio/sfx/tone_mono_22k.mp3"), 0.3, 330, 22050, 1);
        testaudio::writeSineWav(file("audio/sfx/click.wav"), 0.25, 880, 22050, 1);
        // Each track has its own pitch, from 250 Hz for the first to 400 Hz for the fourth.
        for (int i = 1; i <= 4; ++i)
            testaudio::writeSineMp3(file("audio/music/track_" + std::to_string(i) + ".mp3"), 0.3, 200.0 + 50 * i);
        // One that must be resampled as it streams.
        testaudio::writeSineMp3(file("audio/music/track_5.mp3"), 0.3, 450, 22050, 1);
        // These two fail at different times: the empty file is refused by load, while this one
        // loads and fails when first used.
        testaudio::writeBytes(file("audio/sfx/corrupt.mp3"), std::string(5000, 'x') + "this is not an mp3 at all");
        testaudio::writeBytes(file("audio/sfx/empty.mp3"), "");
    }

    std::string file(const std::string& relative) const { return dir.path() + "/" + relative; }

    // With neither device nor worker, sound advances only when the test calls render or pump,
    // which makes the results repeatable. The log callback captures the fixture, so the audio
    // object must not outlive it; the tests keep it as a local.
    SdlAudioOptions offline() {
        return {.root = dir.path(), .openDevice = false, .worker = false,
                .log = [this](const std::string& line) { logged.push_back(line); }};
    }

    // Renders interleaved stereo in blocks of at most kBlockFrames, the last one cut to what
    // remains. Tests that play soundtracks ask for pumping, which calls pump before each block to
    // do the work a worker would otherwise do.
    static std::vector<float> renderFor(SdlAudio& audio, double seconds, bool pumping = false) {
        auto frames = static_cast<std::size_t>(seconds * kRate);
        std::vector<float> out(frames * 2);
        for (std::size_t at = 0; at < frames; at += SdlAudio::kBlockFrames) {
            if (pumping) audio.pump();
            audio.render(out.data() + at * 2, std::min(SdlAudio::kBlockFrames, frames - at));
        }
        return out;
    }

    TempDir dir;
    std::vector<std::string> logged;
};

TEST_F(SdlAudioTest, EffectsDecodeWithTheirLength) {
    struct Case {
        const char* path;
        engine::Millis length;
    };
    const Case cases[] = {{"audio/sfx/tone.mp3", 300}, {"audio/sfx/tone_mono_22k.mp3", 300}, {"audio/sfx/click.wav", 250}};
    SdlAudio audio{offline()};
    for (const auto& c : cases) {
        auto id = audio.load(c.path, false);
        ASSERT_TRUE(id) << c.path << ": " << audio.lastError();
        EXPECT_NEAR(static_cast<double>(audio.duration(*id)), static_cast<double>(c.length), 2) << c.path;
        // The MP3s are loaded a second time as streams, since a soundtrack must report the same
        // length as the effect made from the same file.
        if (std::string{c.path}.ends_with(".mp3")) {
            auto stream = audio.load(c.path, true);
            ASSERT_TRUE(stream) << c.path;
            EXPECT_NEAR(static_cast<double>(audio.duration(*stream)), static_cast<double>(c.length), 2) << c.path;
        }
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(SdlAudioTest, BadFilesFailToLoadCleanly) {
    SdlAudio audio{offline()};
    // A file that is there but does not decode is found out on first use (below).
    const char* paths[] = {"audio/sfx/missing.mp3", "audio/sfx/empty.mp3", "audio/sfx/missing.wav", "/etc/passwd", "../audio/sfx/tone.mp3",
                           "audio/../audio/sfx/tone.mp3", "audio\\sfx\\tone.mp3", ""};
    // Some of these name files that exist: audio/../audio/sfx/tone.mp3 leads back to a real sound
    // under the root, yet it is refused for its parent step alone. Each path is tried as an effect
    // and as a stream.
    for (const char* path : paths) {
        for (bool stream : {false, true}) {
            logged.clear();
            EXPECT_FALSE(audio.load(path, stream)) << path << (stream ? " as a stream" : "");
            // A failed load is reported exactly once.
            EXPECT_EQ(logged.size(), 1u) << path;
        }
    }
    // Every load above failed, so id 1 belongs to no sound and its length is 0.
    EXPECT_EQ(audio.duration(1), 0);
    audio.play(6, 1, 0);      // nothing was loaded: ignored
    audio.play(99, 1, 0);
    EXPECT_FALSE(audio.channelInfo(6).sounding);
    EXPECT_EQ(soundingFrames(renderFor(audio, 0.1)), 0u);
}

// A file that is there but does not decode is only found out when first used: it is reported
// once, has no length and plays nothing, as an effect and as a soundtrack.
TEST_F(SdlAudioTest, FilesThatDoNotDecodeAreReportedOnFirstUse) {
    SdlAudio audio{offline()};
    for (bool stream : {false, true}) {
        logged.clear();
        auto id = audio.load("audio/sfx/corrupt.mp3", stream);
        ASSERT_TRUE(id) << (stream ? "as a stream" : "");
        EXPECT_TRUE(logged.empty());
        // This play is the first use and triggers the report. The length asked for next is a
        // second use and must not add another line.
        audio.play(6, *id, 0);
        EXPECT_EQ(audio.duration(*id), 0);
        EXPECT_EQ(logged.size(), 1u);
        EXPECT_FALSE(audio.channelInfo(6).sounding);
        EXPECT_EQ(soundingFrames(renderFor(audio, 0.1, true)), 0u);
    }
}

// Loading decodes nothing; the first play or length asked for decodes that sound alone, and it
// then plays from its start as one decoded up front would.
TEST_F(SdlAudioTest, SoundsAreDecodedWhenFirstNeeded) {
    SdlAudio audio{offline()};
    auto tone = audio.load("audio/sfx/tone.mp3", false);
    auto click = audio.load("audio/sfx/click.wav", false);
    auto track = audio.load("audio/music/track_1.mp3", true);
    ASSERT_TRUE(tone && click && track);
    // A load that succeeds hands out an id but leaves the sound unprepared.
    EXPECT_FALSE(audio.isPrepared(*tone) || audio.isPrepared(*click) || audio.isPrepared(*track));
    audio.play(6, *tone, 0);
    EXPECT_TRUE(audio.isPrepared(*tone));
    EXPECT_FALSE(audio.isPrepared(*click) || audio.isPrepared(*track));
    auto out = renderFor(audio, 0.5);
    // Decoding happens inside play, so the first block must already carry the tone rather than
    // silence.
    EXPECT_GT(peak(out, 0, SdlAudio::kBlockFrames), 0.1f) << "heard from its first block";
    EXPECT_NEAR(static_cast<double>(soundingFrames(out)), 0.3 * kMixRate, 2.0 * SdlAudio::kBlockFrames);
    // Asking for the length also prepares a sound, without playing it.
    EXPECT_NEAR(static_cast<double>(audio.duration(*track)), 300, 2);
    EXPECT_TRUE(audio.isPrepared(*track));
}

// With the worker running, every loaded sound is decoded in the background without being asked.
TEST_F(SdlAudioTest, TheWorkerDecodesWhatWasLoaded) {
    auto options = offline();
    options.worker = true;
    // With no callback set, nothing is written to the fixture's plain vector while the worker's
    // thread runs.
    options.log = {};
    SdlAudio audio{options};
    std::vector<SdlAudio::SoundId> ids;
    for (const char* path : {"audio/sfx/tone.mp3", "audio/sfx/click.wav", "audio/sfx/tone_mono_22k.mp3"})
        ids.push_back(*audio.load(path, false));
    ids.push_back(*audio.load("audio/music/track_5.mp3", true));
    // Waits at most 500 times 10 ms, about five seconds, and leaves as soon as all are ready. On a
    // timeout the checks below name the ids that are not.
    for (int wait = 0; wait < 500; ++wait) {
        if (std::all_of(ids.begin(), ids.end(), [&](auto id) { return audio.isPrepared(id); })) break;
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    }
    for (auto id : ids) EXPECT_TRUE(audio.isPrepared(id)) << id;
}

TEST_F(SdlAudioTest, SafePaths) {
    // What counts is a whole path component: "a..b" only contains dots and is accepted, while ".."
    // is refused wherever it stands. A leading slash, a backslash and an empty path are refused
    // too.
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {{"audio/sfx/door_open.mp3", true}, {"a..b/c.mp3", true},   {"./audio/x.mp3", true},
                          {"/audio/x.mp3", false},           {"..", false},          {"audio/..", false},
                          {"audio/../../x.mp3", false},      {"audio\\x.mp3", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(isSafeSoundPath(c.path), c.safe) << c.path;
}

TEST_F(SdlAudioTest, AnEffectPlaysItsPassesAndEnds) {
    SdlAudio audio{offline()};
    auto tone = audio.load("audio/sfx/tone.mp3", false);
    ASSERT_TRUE(tone);
    std::size_t length = static_cast<std::size_t>(audio.duration(*tone)) * kRate / 1000;

    struct Case {
        int loops;
        std::size_t passes;
    };
    // The loop count is the number of repeats after the first pass, so 2 gives three passes: 3 *
    // 13230 = 39690 frames, which fits in the 66150 rendered.
    for (const auto& c : {Case{0, 1}, Case{2, 3}}) {
        audio.play(6, *tone, c.loops);
        EXPECT_TRUE(audio.channelInfo(6).sounding);
        auto out = renderFor(audio, 1.5);
        EXPECT_NEAR(peak(out, 0, length), 0.5, 0.08);
        EXPECT_NEAR(static_cast<double>(soundingFrames(out)), static_cast<double>(length * c.passes), 300) << c.loops;
        EXPECT_FALSE(audio.channelInfo(6).sounding);
    }

    audio.play(7, *tone, -1);
    // Two seconds is more than six passes of the 0.3 s tone.
    renderFor(audio, 2);
    EXPECT_TRUE(audio.channelInfo(7).sounding) << "loops for ever";
    audio.stop(7);
    // The channel stops counting as sounding at once, although the next block may still carry its
    // fade to silence.
    EXPECT_FALSE(audio.channelInfo(7).sounding);
    auto after = renderFor(audio, 0.1);
    EXPECT_LT(soundingFrames(after), SdlAudio::kBlockFrames + 1) << "only the glide out after a stop";
}

TEST_F(SdlAudioTest, VolumeGlidesAndPauseHolds) {
    SdlAudio audio{offline()};
    auto tone = audio.load("audio/sfx/tone.mp3", false);
    ASSERT_TRUE(tone);
    // Set before play, so the first block is already at half volume: 0.5 of a tone at half scale
    // peaks near 0.25.
    audio.setVolume(8, 0.5);
    audio.play(8, *tone, -1);
    auto half = renderFor(audio, 0.1);
    EXPECT_NEAR(peak(half, 0, half.size() / 2), 0.25, 0.05);

    audio.setVolume(8, 0);
    auto fading = renderFor(audio, 0.2);
    EXPECT_GT(peak(fading, 0, 200), 0.1) << "glides down, does not jump";
    // The glide is over within one block, and after it the samples are exactly zero.
    EXPECT_EQ(peak(fading, SdlAudio::kBlockFrames, fading.size() / 2), 0.0f);
    EXPECT_EQ(audio.channelInfo(8).volume, 0.0f);

    // Volumes above 1 are held at 1.
    audio.setVolume(8, 3);
    EXPECT_EQ(audio.channelInfo(8).volume, 1.0f);
    // Nothing has been rendered since the fade to 0, so there is no glide out to hear and silence
    // is expected from the very first frame.
    audio.pause(8);
    EXPECT_TRUE(audio.channelInfo(8).paused);
    EXPECT_EQ(soundingFrames(renderFor(audio, 0.1)), 0u);
    audio.resume(8);
    // The looping tone was still on the channel through the zero volume and the pause, so resume
    // is enough to hear it again.
    EXPECT_GT(soundingFrames(renderFor(audio, 0.1)), 0u);
}

TEST_F(SdlAudioTest, FiveSoundtracksStreamAndFadeAtOnce) {
    SdlAudio audio{offline()};
    std::vector<engine::Audio::SoundId> tracks;
    for (int i = 1; i <= 5; ++i) {
        auto id = audio.load("audio/music/track_" + std::to_string(i) + ".mp3", true);
        ASSERT_TRUE(id) << audio.lastError();
        tracks.push_back(*id);
    }
    for (int ch = 1; ch <= 5; ++ch) {
        // Five tracks at half scale and volume 0.2 add up to at most 5 * 0.5 * 0.2 = 0.5, which
        // stays clear of the mix's limit.
        audio.setVolume(ch, 0.2);
        audio.play(ch, tracks[static_cast<std::size_t>(ch - 1)], -1);
    }
    auto out = renderFor(audio, 1.2, true);
    EXPECT_GT(peak(out, 0, kRate / 4), 0.1);
    // The window runs from 1.0 to 1.2 s, after three whole passes, so a track that did not loop
    // would be silent here.
    EXPECT_GT(peak(out, kRate, kRate * 6 / 5), 0.1) << "the 0.3 s tracks go round";
    for (int ch = 1; ch <= 5; ++ch) {
        EXPECT_TRUE(audio.channelInfo(ch).sounding) << ch;
    }

    // A track with a set number of passes ends after them.
    audio.play(3, tracks[2], 1);
    // Silencing the other four leaves channel 3 alone to decide where the sound ends.
    for (int ch : {1, 2, 4, 5}) audio.setVolume(ch, 0);
    out = renderFor(audio, 1.0, true);
    auto length = static_cast<std::size_t>(audio.duration(tracks[2])) * kRate / 1000;
    // One repeat makes two passes, 2 * 13230 = 26460 frames, well inside the second that was
    // rendered.
    EXPECT_NEAR(static_cast<double>(soundingFrames(out)), static_cast<double>(2 * length), 2 * SdlAudio::kBlockFrames);
    EXPECT_FALSE(audio.channelInfo(3).sounding);

    // Restarting a track begins it again; moving it to another channel takes it from the first.
    audio.setVolume(1, 1);
    audio.play(1, tracks[0], -1);
    audio.play(6, tracks[0], -1);
    // A soundtrack sounds on one channel at a time, so starting it on channel 6 ends it on channel
    // 1.
    EXPECT_FALSE(audio.channelInfo(1).sounding);
    EXPECT_TRUE(audio.channelInfo(6).sounding);
    for (int ch = 1; ch <= 6; ++ch) audio.stop(ch);
    out = renderFor(audio, 0.2, true);
    // No block was rendered between those plays and stops, and the other channels were silenced or
    // had ended, so not even a glide out remains.
    EXPECT_EQ(soundingFrames(out), 0u);
}

TEST_F(SdlAudioTest, ASoundtrackGoesRoundWithoutAGap) {
    SdlAudio audio{offline()};
    // The first track is already at the mix's rate. The other is 22050 Hz mono, so its loop must
    // also be seamless through resampling.
    for (const char* path : {"audio/music/track_1.mp3", "audio/music/track_5.mp3"}) {
        auto track = audio.load(path, true);
        ASSERT_TRUE(track);
        audio.play(1, *track, -1);
        auto out = renderFor(audio, 1.0, true);
        // A sine at half scale is near zero for a sample or two at each crossing; a seam of
        // silence at the loop would last for hundreds.
        std::size_t longest = 0;
        std::size_t run = 0;
        // Skips the first 0.05 s, so that the start of the sound is not taken for a seam.
        for (std::size_t i = kRate / 20; i < out.size() / 2; ++i) {
            // Counts neighbouring near-zero samples on the left side. At 250 Hz the sine moves
            // about 0.018 a sample near a crossing, so it leaves the band of 0.01 either way
            // within a sample or two.
            run = std::abs(out[2 * i]) < 0.01f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, 4u) << path;
        EXPECT_NEAR(peak(out, kRate / 2, kRate), 0.5, 0.08) << path;
        audio.stop(1);
    }
}

TEST_F(SdlAudioTest, TheMixerDrivesItOnGameTime) {
    SdlAudio audio{offline()};
    engine::ManualClock clock;
    engine::Mixer mixer{audio, clock};
    auto tone = mixer.loadEffect("audio/sfx/tone.mp3");
    auto track = mixer.loadStream("audio/music/track_1.mp3");
    ASSERT_TRUE(tone);
    ASSERT_TRUE(track);
    mixer.setVolume(1, 0.8);
    mixer.play(track, {.channel = 1, .loops = -1, .fadeIn = 200});
    // No channel is given here, so the mixer picks one and returns its number.
    EXPECT_EQ(mixer.play(tone), 6);
    // Clock and sound advance together, 20 ms or 882 frames a step. By 400 ms the 200 ms fade in
    // has finished and the 0.3 s tone has ended.
    for (engine::Millis t = 20; t <= 400; t += 20) {
        clock.set(t);
        mixer.update(t);
        renderFor(audio, 0.02, true);
    }
    // The fade in ends at the volume set for the channel, not at full volume.
    EXPECT_FLOAT_EQ(audio.channelInfo(1).volume, 0.8f);
    EXPECT_FALSE(mixer.isChannelActive(6));
    mixer.fadeOut(1, 100);
    clock.set(500);
    // The fade began at 400 and lasts 100 ms, so this single update lands on its end: the volume
    // reaches 0 and the channel is stopped.
    mixer.update(500);
    EXPECT_FALSE(audio.channelInfo(1).sounding);
    EXPECT_EQ(audio.channelInfo(1).volume, 0.0f);
}

// With SDL's dummy device and the worker, everything runs on its own threads: this only shows
// that nothing crashes, blocks or races (the sanitizers watch).
TEST_F(SdlAudioTest, RunsOnTheDummyDeviceWithItsWorker) {
    SdlAudioOptions options = offline();
    options.openDevice = true;
    options.worker = true;
    // The second round opens everything again after the first object was destroyed, so shutting
    // down and restarting are exercised as well.
    for (int round = 0; round < 2; ++round) {
        SdlAudio audio{options};
        std::vector<engine::Audio::SoundId> tracks;
        for (int i = 1; i <= 5; ++i)
            if (auto id = audio.load("audio/music/track_" + std::to_string(i) + ".mp3", true)) tracks.push_back(*id);
        ASSERT_EQ(tracks.size(), 5u);
        auto tone = audio.load("audio/sfx/tone.mp3", false);
        ASSERT_TRUE(tone);
        // The steps 5, 7, 11, 13 and 17 share no factor, so play, stop, pause and resume meet the
        // channels in changing combinations.
        for (int i = 0; i < 200; ++i) {
            int ch = 1 + i % 5;
            audio.setVolume(ch, (i % 10) / 10.0);
            if (i % 7 == 0) audio.play(ch, tracks[static_cast<std::size_t>(i % 5)], -1);
            if (i % 11 == 0) audio.stop(ch);
            if (i % 13 == 0) audio.pause(ch);
            if (i % 17 == 0) audio.resume(ch);
            // Effects go round channels 6 to 21, clear of the soundtracks on 1 to 5, with one to
            // three passes each.
            audio.play(6 + i % 16, *tone, i % 3);
            // Pumps from this thread too, while the worker is running.
            audio.pump();
        }
    }
}

}  // namespace
}  // namespace velmorra::platform
