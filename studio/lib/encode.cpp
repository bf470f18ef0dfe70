/*
 * Turns mono float samples into the bytes of a complete MP3 or WAV file, returned as a string. For
 * MP3 the samples, wrapped with overlap if they loop, go through LAME in chunks; after the flush
 * the finished tag is fetched, widened by the overlap and copied over the first frame. That order
 * matters, because the tag depends on the totals known only at the end. The WAV path needs no
 * library: it writes a fixed header and then the samples, low byte first.
 */
#include "encode.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "synth.hpp"

namespace velmorra::studio {

namespace {

// The CRC-16 the LAME tag guards itself with (polynomial 0x8005, bits reflected).
std::uint16_t lame_crc(const unsigned char* p, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int b = 0; b < 8; ++b) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

// Adds to the encoder delay and padding recorded in a LAME tag frame, and renews the tag's CRC.
void widen_lame_tag(unsigned char* frame, std::size_t size, int more_delay, int more_padding) {
    // The tag follows the frame header and the side information (17 bytes for mono MPEG-1).
    const std::size_t info = 4 + 17;
    // The length is tested first, so the two comparisons and the CRC bytes at info + 154 stay
    // inside the frame.
    if (size < info + 156 || std::memcmp(frame + info, "Info", 4) != 0 ||
        std::memcmp(frame + info + 120, "LAME", 4) != 0)
        throw std::runtime_error("the MP3 encoder wrote a tag of an unknown shape");
    const std::size_t crc_at = info + 154;
    // A matching CRC confirms that the offsets used here fit this frame before anything in it is
    // changed.
    if (lame_crc(frame, crc_at) != (frame[crc_at] << 8 | frame[crc_at + 1]))
        throw std::runtime_error("the MP3 encoder's tag does not check");
    unsigned char* dp = frame + info + 141;
    // Delay and padding are 12 bits each, packed into three bytes. Bytes 24 03 E8 hold 0x240 = 576
    // and 0x3E8 = 1000; adding 1152 to both gives 0x6C0 and 0x868, stored as 6C 08 68.
    int delay = dp[0] << 4 | dp[1] >> 4;
    int padding = (dp[1] & 0x0f) << 8 | dp[2];
    delay += more_delay, padding += more_padding;
    if (delay > 0xfff || padding > 0xfff) throw std::runtime_error("the loop's overlap does not fit the MP3 tag");
    dp[0] = static_cast<unsigned char>(delay >> 4);
    dp[1] = static_cast<unsigned char>((delay & 0x0f) << 4 | padding >> 8);
    dp[2] = static_cast<unsigned char>(padding & 0xff);
    // The CRC covers the bytes just changed, so it has to be computed after them.
    std::uint16_t crc = lame_crc(frame, crc_at);
    frame[crc_at] = static_cast<unsigned char>(crc >> 8);
    frame[crc_at + 1] = static_cast<unsigned char>(crc & 0xff);
}

}  // namespace

std::string encode_mp3(const std::vector<float>& mono, int kbps, bool loop) {
    // One frame's worth of overlap is enough for the codec's windows to settle.
    const std::size_t overlap = loop ? std::min<std::size_t>(1152, mono.size()) : 0;
    std::vector<float> wrapped;
    if (overlap) {
        // With 44100 samples and an overlap of 1152 the encoder gets 46404; the widened tag tells
        // the decoder to drop the extra 1152 at each end.
        wrapped.reserve(mono.size() + 2 * overlap);
        wrapped.insert(wrapped.end(), mono.end() - static_cast<long>(overlap), mono.end());
        wrapped.insert(wrapped.end(), mono.begin(), mono.end());
        wrapped.insert(wrapped.end(), mono.begin(), mono.begin() + static_cast<long>(overlap));
    }
    const std::vector<float>& pcm = overlap ? wrapped : mono;

    // The deleter closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) throw std::runtime_error("cannot start the MP3 encoder");
    lame_t g = lame.get();
    lame_set_in_samplerate(g, kSampleRate);
    lame_set_out_samplerate(g, kSampleRate);
    lame_set_num_channels(g, 1);
    lame_set_mode(g, MONO);
    lame_set_brate(g, kbps);
    lame_set_VBR(g, vbr_off);
    lame_set_quality(g, 5);
    lame_set_bWriteVbrTag(g, 1);
    // An automatic ID3 tag would come first in the stream, and the copy at the end relies on the
    // tag frame starting at byte 0.
    lame_set_write_id3tag_automatic(g, 0);
    if (lame_init_params(g) < 0) throw std::runtime_error(fmt::format("the MP3 encoder refuses {} kbps", kbps));

    std::string out;
    constexpr int kChunk = 8192;
    // This is LAME's stated worst case for a chunk: 1.25 bytes a sample plus 7200.
    std::vector<unsigned char> buf(kChunk * 5 / 4 + 7200);
    for (std::size_t pos = 0; pos < pcm.size(); pos += kChunk) {
        int n = static_cast<int>(std::min<std::size_t>(kChunk, pcm.size() - pos));
        int got = lame_encode_buffer_ieee_float(g, pcm.data() + pos, nullptr, n, buf.data(),
                                                static_cast<int>(buf.size()));
        // Zero is no error: LAME holds samples back until it can complete a frame.
        if (got < 0) throw std::runtime_error(fmt::format("MP3 encoding failed ({})", got));
        out.append(reinterpret_cast<const char*>(buf.data()), static_cast<std::size_t>(got));
    }
    int got = lame_encode_flush(g, buf.data(), static_cast<int>(buf.size()));
    if (got < 0) throw std::runtime_error(fmt::format("MP3 encoding failed ({})", got));
    out.append(reinterpret_cast<const char*>(buf.data()), static_cast<std::size_t>(got));

    // LAME began the stream with an empty frame; the tag it knows only now takes that frame's place.
    std::vector<unsigned char> tag(4096);
    std::size_t size = lame_get_lametag_frame(g, tag.data(), tag.size());
    // A size above the buffer's means that the tag did not fit, and one above the stream's would
    // make the copy below run past its end.
    if (size == 0 || size > tag.size() || size > out.size())
        throw std::runtime_error("the MP3 encoder gave no LAME tag");
    if (overlap) widen_lame_tag(tag.data(), size, static_cast<int>(overlap), static_cast<int>(overlap));
    std::memcpy(out.data(), tag.data(), size);
    return out;
}

namespace {

void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xffff));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string encode_wav(const std::vector<float>& mono, int channels) {
    const std::uint32_t frames = static_cast<std::uint32_t>(mono.size());
    const std::uint32_t data_bytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::string s;
    s.reserve(44 + data_bytes);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. One second of stereo at 44100 has 176400 data bytes, so 176436
    // is written.
    put32(s, 36 + data_bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, static_cast<std::uint16_t>(channels));
    put32(s, kSampleRate);
    put32(s, kSampleRate * static_cast<std::uint32_t>(channels) * 2);
    put16(s, static_cast<std::uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, data_bytes);
    for (float v : mono) {
        // Clamping comes before scaling, so a sample beyond full scale flattens instead of
        // wrapping round in 16 bits. The range is symmetric: 1.0 gives 32767 and -1.0 gives
        // -32767.
        long q = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        for (int c = 0; c < channels; ++c) put16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return s;
}

}  // namespace velmorra::studio
