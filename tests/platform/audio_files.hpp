/*
 * Generates the sounds the audio tests load, so no recordings have to be kept with them. Both
 * writers get interleaved 16-bit samples from one sine generator, build the whole file in memory
 * and pass the bytes to a shared writer that also creates the folders. A test can call the
 * generator with the same arguments to know which samples went into a WAV. The temporary folder
 * object must outlive every use of the files in it.
 */
#pragma once
// Sound files made on the spot for the audio tests: sine tones encoded with LAME, and plain WAVs.

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmorra::platform::testaudio {

// A fresh folder under the system's temporary one, removed with its contents at the end.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds
        // the real name. If it fails, the path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmorra-audio-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string{};
    }
    ~TempDir() {
        std::error_code ignored;
        // An empty path means no folder was made. The error_code overload reports failure without
        // throwing, which a destructor must not do.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // Two owners of one path would each remove the folder, the first while the other may still use
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline void writeBytes(const std::string& file, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path{file}.parent_path());
    std::ofstream{file, std::ios::binary} << bytes;
}

// Samples are interleaved and the amplitude is a fraction of full scale: 0.1 s at 44100 Hz in
// stereo gives 4410 frames, 8820 shorts, and amplitude 0.5 keeps them within 16384 of zero.
inline std::vector<short> sine(double seconds, double hz, int rate, int channels, double amplitude) {
    auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<short> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double v = amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<short>(std::lround(v * 32767));
    }
    return samples;
}

// A sine tone as an MP3, with the LAME tag that tells the decoder where the tone starts and ends.
inline bool writeSineMp3(const std::string& file, double seconds, double hz = 440, int rate = 44100,
                         int channels = 2, double amplitude = 0.5) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> pcm = sine(seconds, hz, rate, channels, amplitude);
    int frames = static_cast<int>(pcm.size() / static_cast<std::size_t>(channels));
    // Room for the encode call at one and a quarter bytes a frame plus 7200, and 16384 more for
    // the flush: 13230 frames get 16537 + 7200 + 16384 = 40121 bytes.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 16384);
    int n = 0;
    if (channels == 2) {
        n = lame_encode_buffer_interleaved(lame, pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    } else {
        n = lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    }
    if (n < 0) {
        lame_close(lame);
        return false;
    }
    // The encoder holds samples back until flushed, so without this the end of the tone would be
    // lost. It writes behind the n bytes already there.
    int m = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    if (m < 0) {
        lame_close(lame);
        return false;
    }
    mp3.resize(static_cast<std::size_t>(n + m));
    // LAME left room for its tag in the first frame.
    std::vector<unsigned char> tag(4096);
    // The tag describes the finished stream, so it is fetched after the flush and before the
    // encoder is closed.
    std::size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= tag.size() && tagSize <= mp3.size())
        std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), mp3.begin());
    lame_close(lame);
    writeBytes(file, std::string{mp3.begin(), mp3.end()});
    return true;
}

// A 16-bit PCM WAV of a sine tone.
inline void writeSineWav(const std::string& file, double seconds, double hz, int rate, int channels) {
    std::vector<short> pcm = sine(seconds, hz, rate, channels, 0.5);
    std::string out;
    // Writes the low byte first whatever the host's byte order, as WAV needs: 44100 (0xAC44)
    // becomes 44 AC 00 00.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own eight leading bytes, so the 44-byte header counts for 36.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes a second, then bytes a frame: 22050 Hz mono gives 44100 and 2.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    for (short s : pcm) u16(static_cast<std::uint16_t>(s));
    writeBytes(file, out);
}

}  // namespace velmorra::platform::testaudio
