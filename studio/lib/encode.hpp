#pragma once
// Writers for the sound formats the game loads: MP3 (through LAME) and plain PCM WAV.

#include <string>
#include <vector>

namespace velmorra::studio {

// Mono samples in [-1, 1] at 44.1 kHz to an MP3 at a constant bitrate. The LAME tag in the first frame
// records the encoder delay and padding, so a gapless decoder gives back exactly these samples.
// A loop is encoded with its own end before it and its start after it, the tag growing by as much:
// the codec then sees the loop's seam as the middle of a sound rather than a start from silence, and
// the decoded seam does not click.
std::string encode_mp3(const std::vector<float>& mono, int kbps, bool loop = false);

// 16-bit PCM; with channels = 2 both sides carry the same signal.
std::string encode_wav(const std::vector<float>& mono, int channels);

}  // namespace velmorra::studio
