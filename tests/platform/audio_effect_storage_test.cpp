// How loaded effects are held: 16-bit samples at the file's own channels (mono or stereo) and no
// more, played back exactly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio_files.hpp"
#include "platform/audio_sdl.hpp"

namespace velmorra::platform {
namespace {

class EffectStorageTest : public ::testing::Test {
protected:
    EffectStorageTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    std::string file(const std::string& relative) const { return dir.path() + "/" + relative; }
    SdlAudioOptions offline() const { return {.root = dir.path(), .openDevice = false, .worker = false}; }

    // Plays the effect once on channel 1, a frame at a time, and counts the frames it lasts.
    static std::size_t playedFrames(SdlAudio& audio, engine::Audio::SoundId id) {
        audio.play(1, id, 0);
        float frame[2];
        std::size_t n = 0;
        while (audio.channelInfo(1).sounding && n < 10 * 44100) {
            audio.render(frame, 1);
            ++n;
        }
        return n;
    }

    testaudio::TempDir dir;
};

TEST_F(EffectStorageTest, AnEffectHoldsTwoBytesASampleAtItsOwnChannels) {
    // At the mix's rate and resampled, MP3 and WAV: a stereo file ends up as the mix's stereo
    // frames, two 16-bit samples each, and a mono one as one sample a frame.
    struct Case {
        const char* path;
        std::size_t bytesAFrame;
    };
    testaudio::writeSineMp3(file("a.mp3"), 0.3, 440);
    testaudio::writeSineMp3(file("b.mp3"), 0.4, 330, 22050, 1);
    testaudio::writeSineWav(file("c.wav"), 0.25, 880, 22050, 1);
    testaudio::writeSineWav(file("d.wav"), 1.2, 660, 44100, 2);
    testaudio::writeSineWav(file("e.wav"), 0.5, 550, 44100, 1);
    SdlAudio audio{offline()};
    for (const Case& c : {Case{"a.mp3", 4}, Case{"b.mp3", 2}, Case{"c.wav", 2}, Case{"d.wav", 4}, Case{"e.wav", 2}}) {
        auto id = audio.load(c.path, false);
        ASSERT_TRUE(id) << c.path << ": " << audio.lastError();
        std::size_t frames = playedFrames(audio, *id);
        EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(audio.duration(*id)) * 44.1, 45) << c.path;
        EXPECT_EQ(audio.effectBytes(*id), c.bytesAFrame * frames) << c.path;
    }
    auto music = audio.load("a.mp3", true);
    ASSERT_TRUE(music);
    EXPECT_EQ(audio.effectBytes(*music), 0u) << "a soundtrack is not held whole";
    EXPECT_EQ(audio.effectBytes(99), 0u);
}

TEST_F(EffectStorageTest, SixteenBitSamplesPlayBackExactly) {
    // At the mix's own rate nothing is resampled: each sample comes out as it went in, a mono
    // one on both sides.
    for (int channels : {2, 1}) {
        const std::string name = "tone_" + std::to_string(channels) + ".wav";
        testaudio::writeSineWav(file(name), 0.1, 440, 44100, channels);
        std::vector<short> pcm = testaudio::sine(0.1, 440, 44100, channels, 0.5);
        SdlAudio audio{offline()};
        auto id = audio.load(name, false);
        ASSERT_TRUE(id) << audio.lastError();
        audio.play(1, *id, 0);
        const std::size_t frames = pcm.size() / static_cast<std::size_t>(channels);
        std::vector<float> out(frames * 2);
        audio.render(out.data(), frames);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::size_t from = channels == 2 ? i : i / 2;
            ASSERT_EQ(out[i], static_cast<float>(pcm[from]) / 32768.0f) << name << ", sample " << i;
        }
    }
}

}  // namespace
}  // namespace velmorra::platform
