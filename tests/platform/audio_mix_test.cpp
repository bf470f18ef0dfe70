// The sound card's mix, sample by sample.

#include "platform/audio_mix.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velmorra::platform {
namespace {

// Each row mixes two voices into one block whose length is that of the expected samples. In the
// first row the left sample is 0.2 * 1 + 0.1 * 0.5 = 0.25. In the limited row 0.9 + 0.9 = 1.8 is
// held at 1, while -0.9 + 0.1 = -0.8 passes unchanged.
TEST(AudioMix, SumsVoicesWithTheirGains) {
    struct Case {
        const char* what;
        std::vector<float> a;
        float aFrom, aTo;
        std::vector<float> b;
        float bFrom, bTo;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"steady gains add up", {0.2f, -0.2f, 0.4f, -0.4f}, 1, 1, {0.1f, 0.1f, 0.1f, 0.1f}, 0.5f, 0.5f,
         {0.25f, -0.15f, 0.45f, -0.35f}},
        {"silent voice adds nothing", {0.5f, 0.5f, 0.5f, 0.5f}, 0, 0, {0.1f, 0.2f, 0.3f, 0.4f}, 1, 1,
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"the sum is limited", {0.9f, -0.9f, 0.9f, -0.9f}, 1, 1, {0.9f, -0.9f, 0.1f, 0.1f}, 1, 1,
         {1, -1, 1, -0.8f}},
        {"a short voice fills only its frames", {0.5f, 0.5f}, 1, 1, {}, 1, 1, {0.5f, 0.5f, 0, 0}},
        {"no voices, silence", {}, 1, 1, {}, 1, 1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Starting from 7 shows up a mix that adds to the buffer or leaves part of it unwritten.
        std::vector<float> out(c.expected.size(), 7.0f);
        const MixInput inputs[] = {{c.a, c.aFrom, c.aTo}, {c.b, c.bFrom, c.bTo}};
        mixBlock(out, inputs);
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i], c.expected[i], 1e-6) << c.what << " @" << i;
        }
    }
}

TEST(AudioMix, GainGlidesAcrossTheBlockAndEndsOnTarget) {
    const std::size_t frames = 100;
    std::vector<float> ones(frames * 2, 1.0f);
    std::vector<float> out(frames * 2);
    const MixInput rising[] = {{ones, 0.0f, 0.8f}};
    mixBlock(out, rising);
    for (std::size_t i = 0; i < frames; ++i) {
        // The first frame has already taken one step, 0.008, and frame 99 reaches the full 0.8.
        float expected = 0.8f * static_cast<float>(i + 1) / frames;
        EXPECT_NEAR(out[2 * i], expected, 1e-5) << i;
        // Both sides of a frame share one gain, so a glide does not shift the stereo image.
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        if (i > 0) {
            EXPECT_GT(out[2 * i], out[2 * i - 2]) << "never a step back";
        }
    }
    // Compared exactly, so that a block ends on its target with no rounding left over.
    EXPECT_EQ(out[2 * frames - 1], 0.8f);

    const MixInput falling[] = {{ones, 0.6f, 0.0f}};
    mixBlock(out, falling);
    EXPECT_NEAR(out[0], 0.6f * (1 - 1.0f / frames), 1e-6);
    EXPECT_EQ(out[2 * frames - 1], 0.0f);
    // Largest step between neighbours: the whole change spread over the block.
    for (std::size_t i = 1; i < frames; ++i) {
        // For this fall that is 0.6 / 100 = 0.006 a frame, plus a margin for float rounding.
        EXPECT_LE(out[2 * i - 2] - out[2 * i], 0.6f / frames + 1e-6);
    }
}

TEST(AudioMix, SixteenBitSamplesBecomeFractions) {
    // The scale is 32768, so the lowest short is exactly -1 and the highest, 32767, is about
    // 0.99997, hence the tolerance.
    const short in[] = {0, 16384, -32768, 32767};
    float out[4] = {};
    samplesToFloat(in, out);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.5f);
    EXPECT_EQ(out[2], -1.0f);
    EXPECT_NEAR(out[3], 1.0f, 1e-4);
}

}  // namespace
}  // namespace velmorra::platform
