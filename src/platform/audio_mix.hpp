#pragma once
// The arithmetic of the sound card's mix, kept apart from devices and threads so it can be
// checked sample by sample.

#include <cstddef>
#include <span>

namespace velmorra::platform {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;  // interleaved left, right

// One voice's share of a block: its samples (interleaved stereo, possibly fewer than the block)
// and its gain at the block's start and end. The gain moves in a straight line across the block
// so that a change of volume never jumps from one sample to the next.
struct MixInput {
    std::span<const float> samples;
    float gainFrom = 1;
    float gainTo = 1;
};

// Overwrites `out` (interleaved stereo) with the sum of the inputs, each scaled by its ramped
// gain, limited to -1..1. The gain reaches `gainTo` on the block's last frame.
void mixBlock(std::span<float> out, std::span<const MixInput> inputs);

// 16-bit samples as floats from -1 to 1.
void samplesToFloat(std::span<const short> in, std::span<float> out);

}  // namespace velmorra::platform
