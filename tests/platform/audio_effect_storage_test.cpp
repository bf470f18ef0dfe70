// How loaded effects are held: 16-bit stereo, four bytes a frame and no more, played back exactly.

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

TEST_F(EffectStorageTest, AnEffectHoldsFourBytesAFrame) {
    // Stereo and mono, at the mix's rate and resampled, MP3 and WAV: all end up as the mix's
    // stereo frames, two 16-bit samples each.
    testaudio::writeSineMp3(file("a.mp3"), 0.3, 440);
    testaudio::writeSineMp3(file("b.mp3"), 0.4, 330, 22050, 1);
    testaudio::writeSineWav(file("c.wav"), 0.25, 880, 22050, 1);
    testaudio::writeSineWav(file("d.wav"), 1.2, 660, 44100, 2);
    SdlAudio audio{offline()};
    for (const char* path : {"a.mp3", "b.mp3", "c.wav", "d.wav"}) {
        auto id = audio.load(path, false);
        ASSERT_TRUE(id) << path << ": " << audio.lastError();
        std::size_t frames = playedFrames(audio, *id);
        EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(audio.duration(*id)) * 44.1, 45) << path;
        EXPECT_EQ(audio.effectBytes(*id), 4 * frames) << path;
    }
    auto music = audio.load("a.mp3", true);
    ASSERT_TRUE(music);
    EXPECT_EQ(audio.effectBytes(*music), 0u) << "a soundtrack is not held whole";
    EXPECT_EQ(audio.effectBytes(99), 0u);
}

TEST_F(EffectStorageTest, SixteenBitSamplesPlayBackExactly) {
    // At the mix's own rate and layout nothing is resampled: each sample comes out as it went in.
    testaudio::writeSineWav(file("tone.wav"), 0.1, 440, 44100, 2);
    std::vector<short> pcm = testaudio::sine(0.1, 440, 44100, 2, 0.5);
    SdlAudio audio{offline()};
    auto id = audio.load("tone.wav", false);
    ASSERT_TRUE(id) << audio.lastError();
    audio.play(1, *id, 0);
    std::vector<float> out(pcm.size());
    audio.render(out.data(), out.size() / 2);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        ASSERT_EQ(out[i], static_cast<float>(pcm[i]) / 32768.0f) << "sample " << i;
}

}  // namespace
}  // namespace velmorra::platform
