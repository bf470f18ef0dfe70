// Peak resident memory of the game's heaviest picture, the world map, of a normal scene, and of
// the whole game walked through every scene it has, on the software renderer. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=PeakMemory
//
// The world map is nine 2016x1428 pictures shown at once in a group that zooms from 0.2 to 1, a
// frame at a time. Each case runs in a process of its own (peak memory only ever grows); its
// figures include the few MiB of the benchmark process it starts from (`baseline_rss_MiB`).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <chrono>

#include <fstream>
#include <regex>

#include "bench_rig.hpp"
#include "bench_support.hpp"
#include "engine/manual_clock.hpp"
#include "game/tables/names.hpp"
#include "platform/audio_sdl.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

using namespace velmorra;

namespace {

constexpr int kTileWidth = 2016;
constexpr int kTileHeight = 1428;
constexpr int kZoomFrames = 41;  // 0.2 to 1 in steps of 0.02

bench::Counters worldMap(const std::filesystem::path& root, std::size_t budget) {
    std::vector<std::string> tiles;
    for (int i = 0; i < 9; ++i) {
        std::string path = "images/map/map_" + std::to_string(i) + ".jpg";
        if (!bench::savePicture(root / path, kTileWidth, kTileHeight, 300 + static_cast<std::uint32_t>(i), false))
            throw std::runtime_error{"could not write the map"};
        tiles.push_back(path);
    }
    ::malloc_trim(0);
    bench::Counters out;
    out["baseline_rss_MiB"] = bench::residentMiB();

    platform::Canvas canvas{1024, 768};
    platform::ImageCache images{{root, root, root}, budget};
    platform::PangoText text;
    platform::SdlRenderer renderer{canvas.renderer(), images, text};
    engine::ManualClock clock;
    engine::Display display{text, images, clock};
    engine::Group stage;
    // The game has drawn frames before the map opens: its pictures are measured within a frame.
    renderer.drawFrame(stage);
    auto map = display.group(stage);
    map->setPosition(512, 384);
    for (int i = 0; i < 9; ++i) {
        display.image(*map, tiles[static_cast<std::size_t>(i)], (i % 3 - 1) * kTileWidth, (i / 3 - 1) * kTileHeight);
    }

    std::size_t firstFrameDecodes = 0;
    double worstMs = 0, totalMs = 0;
    for (int f = 0; f < kZoomFrames; ++f) {
        map->setScale(0.2 + 0.8 * f / (kZoomFrames - 1));
        auto t0 = std::chrono::steady_clock::now();
        renderer.drawFrame(stage);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
        if (f == 0) firstFrameDecodes = images.decodeCount();
    }
    out["peak_rss_MiB"] = bench::peakResidentMiB();
    out["rss_after_MiB"] = bench::residentMiB();
    out["tiles_MiB"] = 9.0 * platform::pixelBytes(kTileWidth, kTileHeight) / (1 << 20);
    out["budget_MiB"] = static_cast<double>(budget) / (1 << 20);
    out["cache_MiB"] = static_cast<double>(images.bytesUsed()) / (1 << 20);
    out["decodes"] = static_cast<double>(images.decodeCount());
    // 0 when the cache holds what every frame draws; 9 a frame when it throws it out as it goes.
    out["decodes_per_later_frame"] =
        static_cast<double>(images.decodeCount() - firstFrameDecodes) / (kZoomFrames - 1);
    out["frame_ms"] = totalMs / kZoomFrames;
    out["worst_frame_ms"] = worstMs;
    out["seconds"] = totalMs / 1000;
    return out;
}

// Argument: the image cache's budget in MiB (48 is the game's).
void BM_PeakMemoryWorldMap(benchmark::State& state) {
    const std::size_t budget = static_cast<std::size_t>(state.range(0)) << 20;
    for (auto _ : state) {
        bench::TempDir dir{"map"};
        bench::Counters c = bench::inChild([&] { return worldMap(dir.path(), budget); });
        if (!bench::report(state, c, "seconds")) return;
        if (budget != platform::ImageCache::kDefaultBudget) continue;
        // The map overruns the budget while it is shown, and decodes each piece once.
        bench::target(state, "PeakMemoryWorldMap", "peak_rss_MiB", c["peak_rss_MiB"], 150, "MiB");
        bench::target(state, "PeakMemoryWorldMap", "decodes_per_later_frame", c["decodes_per_later_frame"], 0, "");
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_PeakMemoryWorldMap)->Arg(48)->Arg(256)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A normal scene: a background, 30 pictures and 10 texts, entered and drawn for a second of frames.
bench::Counters normalScene(const std::filesystem::path& root) {
    bench::SceneArt art = bench::makeSceneArt(root, "ruins", 30, 5);
    if (art.pictures.empty()) throw std::runtime_error{"could not write the pictures"};
    ::malloc_trim(0);
    bench::Counters out;
    out["baseline_rss_MiB"] = bench::residentMiB();
    platform::Canvas canvas{1024, 768};
    platform::ImageCache images{{root, root, root}};
    platform::PangoText text;
    platform::SdlRenderer renderer{canvas.renderer(), images, text};
    engine::ManualClock clock;
    engine::Display display{text, images, clock};
    engine::Group stage;
    bench::showScene(display, stage, art, 10);
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < 60; ++f) renderer.drawFrame(stage);
    out["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out["peak_rss_MiB"] = bench::peakResidentMiB();
    out["cache_MiB"] = static_cast<double>(images.bytesUsed()) / (1 << 20);
    out["texture_cache_MiB"] = static_cast<double>(renderer.textures().bytesUsed()) / (1 << 20);
    return out;
}

void BM_PeakMemoryNormalScene(benchmark::State& state) {
    for (auto _ : state) {
        bench::TempDir dir{"normal"};
        bench::Counters c = bench::inChild([&] { return normalScene(dir.path()); });
        if (!bench::report(state, c, "seconds")) return;
        bench::target(state, "PeakMemoryNormalScene", "peak_rss_MiB", c["peak_rss_MiB"], 48, "MiB");
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_PeakMemoryNormalScene)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The most this process has had resident since the last `restartPeak`, in MiB (VmHWM).
double peakSinceRestartMiB() {
    std::ifstream status{"/proc/self/status"};
    std::string line;
    std::smatch m;
    static const std::regex kPeak{R"(VmHWM:\s+(\d+) kB)"};
    while (std::getline(status, line))
        if (std::regex_search(line, m, kPeak)) return std::stod(m[1].str()) / 1024;
    return bench::peakResidentMiB();
}
void restartPeak() { std::ofstream{"/proc/self/clear_refs"} << "5"; }

constexpr int kPasses = 3;
constexpr engine::Millis kStay = 3000;

// The whole game with its built pictures and sounds (the sounds decoded as the game does, with
// no sound card), walked through every scene and screen the build has but the world map, three
// times over: each scene entered and drawn frame by frame for three seconds, as a player passing
// through. The peak of each pass is measured apart: a cache that keeps growing, or a heap that
// keeps what was freed, shows as a later pass above the first.
bench::Counters everyScene(const std::filesystem::path& root) {
    platform::SdlAudio sound{{.root = (bench::withBuiltAssets(root) / "assets").string(), .openDevice = false}};
    bench::GameRig rig{root, "ui.main_menu", {}, {1024, 768}, &sound};
    rig.standAtPlace();
    std::vector<std::string> scenes;
    for (auto name : game::kSceneNames) {
        const std::string scene{name};
        if ((scene.starts_with("scenes.") || scene.starts_with("ui.")) && scene != "ui.map" &&
            rig.engine.scenes.has(scene))
            scenes.push_back(scene);
    }
    bench::Counters out;
    out["started_rss_MiB"] = bench::residentMiB();
    out["scenes"] = static_cast<double>(scenes.size());
    const auto t0 = bench::Clock::now();
    for (int pass = 1; pass <= kPasses; ++pass) {
        restartPeak();
        const std::size_t decodes = rig.images.decodeCount();
        for (const auto& scene : scenes) {
            rig.engine.scenes.gotoScene(scene);
            for (engine::Millis t = 0; t < kStay; t += 16) {
                rig.clock.advance(16);
                rig.frame();
            }
        }
        out[fmt::format("pass_{}_peak_MiB", pass)] = peakSinceRestartMiB();
        out[fmt::format("pass_{}_end_MiB", pass)] = bench::residentMiB();
        out[fmt::format("pass_{}_decodes", pass)] = static_cast<double>(rig.images.decodeCount() - decodes);
    }
    out["seconds"] = std::chrono::duration<double>(bench::Clock::now() - t0).count();
    out["pictures_MiB"] = static_cast<double>(rig.images.bytesUsed()) / (1 << 20);
    out["scaled_copies_MiB"] = static_cast<double>(rig.images.scaledBytesUsed()) / (1 << 20);
    out["texture_cache_MiB"] = static_cast<double>(rig.renderer.textures().bytesUsed()) / (1 << 20);
    out["missing_pictures"] = static_cast<double>(rig.images.missing().size());
    return out;
}

void BM_PeakMemoryEveryScene(benchmark::State& state) {
    if (!std::filesystem::exists(bench::builtAssets() / "images")) {
        state.SkipWithError("no assets beside the benchmark: build the whole preset");
        return;
    }
    for (auto _ : state) {
        bench::TempDir dir{"every-scene"};
        bench::Counters c = bench::inChild([&] { return everyScene(dir.path() / "root"); });
        if (!bench::report(state, c, "seconds")) return;
        double highest = 0;
        for (int pass = 1; pass <= kPasses; ++pass)
            highest = std::max(highest, c[fmt::format("pass_{}_peak_MiB", pass)]);
        bench::target(state, "PeakMemoryEveryScene", "peak_MiB", highest, 150, "MiB");
        // No growth: the last pass peaks where the first did, give or take the heap's noise.
        bench::target(state, "PeakMemoryEveryScene", "pass_3_over_pass_1_MiB",
                      c["pass_3_peak_MiB"] - c["pass_1_peak_MiB"], 2, "MiB");
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_PeakMemoryEveryScene)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
