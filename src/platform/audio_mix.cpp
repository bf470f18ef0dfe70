/*
 * Adds voices into one block of stereo frames under a straight gain ramp, and turns 16-bit samples
 * into the floats this takes.
 */
#include "platform/audio_mix.hpp"

#include <algorithm>

namespace velmorra::platform {

void mixBlock(std::span<float> out, std::span<const MixInput> inputs) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t frames = out.size() / kMixChannels;
    if (frames == 0) return;
    for (const MixInput& in : inputs) {
        const std::size_t n = std::min(frames, in.samples.size() / kMixChannels);
        if (n == 0 || (in.gainFrom == 0 && in.gainTo == 0)) continue;
        const float step = (in.gainTo - in.gainFrom) / static_cast<float>(frames);
        for (std::size_t i = 0; i < n; ++i) {
            // The ramp spans the whole block even for a short input: from 0 to 1 over four frames
            // it gives 0.25, 0.5, 0.75 and 1. The last frame takes gainTo itself, free of
            // rounding.
            const float gain = i + 1 == frames ? in.gainTo : in.gainFrom + step * static_cast<float>(i + 1);
            out[2 * i] += in.samples[2 * i] * gain;
            out[2 * i + 1] += in.samples[2 * i + 1] * gain;
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

void samplesToFloat(std::span<const short> in, std::span<float> out) {
    const std::size_t n = std::min(in.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(in[i]) / 32768.0f;
}

}  // namespace velmorra::platform
