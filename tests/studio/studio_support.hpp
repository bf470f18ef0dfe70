#pragma once
// Helpers shared by the studio's tests: scratch directories and an MP3 decoder.

#include <mpg123.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace studio_test {

// A fresh directory under the system's temporary one, removed when the test is done.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("velmorra-studio-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every regular file under dir, relative to it, in name order.
inline std::vector<std::string> files_under(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // the first channel
    std::string error;
};

// Decodes a whole MP3 file as the game will, gapless, so the encoder's delay and padding are taken off.
inline Decoded decode_mp3(const std::filesystem::path& file) {
    Decoded d;
    mpg123_init();
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) {
        d.error = "mpg123_new failed";
        return d;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(h);
    mpg123_format(h, 44100, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(h, file.c_str()) != MPG123_OK) {
        d.error = mpg123_strerror(h);
        mpg123_delete(h);
        return d;
    }
    int enc = 0;
    if (mpg123_getformat(h, &d.rate, &d.channels, &enc) != MPG123_OK) d.error = mpg123_strerror(h);
    std::vector<unsigned char> out(1 << 16);
    while (d.error.empty()) {
        std::size_t got = 0;
        int r = mpg123_read(h, out.data(), out.size(), &got);
        const float* f = reinterpret_cast<const float*>(out.data());
        for (std::size_t i = 0; i + static_cast<std::size_t>(d.channels) <= got / sizeof(float);
             i += static_cast<std::size_t>(d.channels))
            d.samples.push_back(f[i]);
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) d.error = mpg123_strerror(h);
    }
    d.ok = d.error.empty() && d.rate > 0;
    mpg123_close(h);
    mpg123_delete(h);
    return d;
}

}  // namespace studio_test
