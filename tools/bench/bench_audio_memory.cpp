// Resident memory of the game's sound effects, all loaded as the game loads them at start-up. No
// sound card needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=EffectsMemory
//
// 139 effects of 1.2 s each, mono at 44.1 kHz as the studio makes them, written as WAV files and
// loaded whole; they are held as 16-bit mono. The case runs in a process of its own, and its
// figures are the resident memory the loading added (`effects_rss_MiB`) beside the bytes the
// effects hold (`effects_held_MiB`). Targets: two bytes a frame, and the resident memory no more
// than a tenth over what is held.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "platform/audio_sdl.hpp"

using namespace velmorra;

namespace {

constexpr int kEffects = 139;
constexpr double kSeconds = 1.2;
constexpr int kRate = 44100;

// A mono 16-bit WAV of a tone that rises and falls, different for each effect.
void writeEffect(const std::filesystem::path& file, int index) {
    const auto frames = static_cast<std::uint32_t>(kSeconds * kRate);
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    const double hz = 220 + 7 * index;
    for (std::uint32_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        double envelope = std::sin(3.14159265358979 * t / kSeconds);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(
            0.6 * envelope * std::sin(2 * 3.14159265358979 * hz * t) * 32767))));
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream{file, std::ios::binary} << out;
}

bench::Counters loadEffects(const std::filesystem::path& root) {
    std::vector<std::string> paths;
    for (int i = 0; i < kEffects; ++i) {
        std::string path = "audio/sfx/effect_" + std::to_string(i) + ".wav";
        writeEffect(root / path, i);
        paths.push_back(path);
    }
    platform::SdlAudio audio{{.root = root.string(), .openDevice = false, .worker = false}};
    ::malloc_trim(0);
    bench::Counters out;
    out["baseline_rss_MiB"] = bench::residentMiB();
    auto t0 = std::chrono::steady_clock::now();
    double frames = 0;
    double held = 0;
    for (const auto& path : paths) {
        auto id = audio.load(path, false);
        if (!id) throw std::runtime_error{"could not load " + path + ": " + audio.lastError()};
        frames += static_cast<double>(audio.duration(*id)) * kRate / 1000;
        held += static_cast<double>(audio.effectBytes(*id));
    }
    out["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // What the loading itself left behind, not counted as held, goes back first.
    ::malloc_trim(0);
    out["rss_after_MiB"] = bench::residentMiB();
    out["effects_rss_MiB"] = out["rss_after_MiB"] - out["baseline_rss_MiB"];
    out["effects_held_MiB"] = held / (1 << 20);
    out["effects"] = kEffects;
    out["frames_M"] = frames / 1e6;
    out["bytes_a_frame"] = held / frames;
    return out;
}

void BM_EffectsMemory(benchmark::State& state) {
    for (auto _ : state) {
        bench::TempDir dir{"effects"};
        bench::Counters c = bench::inChild([&] { return loadEffects(dir.path()); });
        if (!bench::report(state, c, "seconds")) return;
        bench::target(state, "EffectsMemory", "bytes_a_frame", c["bytes_a_frame"], 2, "B");
        bench::target(state, "EffectsMemory", "rss_over_held", c["effects_rss_MiB"] / c["effects_held_MiB"], 1.1, "x");
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_EffectsMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
