// The main menu at rest, with its rings turning, its ball rocking and its airship bobbing: what
// each frame costs on the software renderer, at three window sizes, with the game's own stand-in
// pictures (built beside the benchmark, in the preset's assets). No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=MainMenu
//
// The figure is the processor time of the drawing thread per frame, and what it comes to at 60
// frames a second as a share of one core; the window's own copy to the screen is not in it. The
// second case draws the same with every picture scaled every frame and the rings and ball turned
// by SDL's software triangles, as the renderer did before it kept pre-scaled copies at the
// window's scale and turned pictures itself: the two side by side give the gain in one run.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

#include "bench_rig.hpp"

using namespace velmorra;

namespace {

constexpr int kFrames = 240;
constexpr engine::Millis kFrameMs = 16;
// Past the backdrop's ease and the airship's landing: the menu as it stays.
constexpr engine::Millis kSettle = 9000;
constexpr engine::Millis kSettleStep = 250;

bench::Counters steadyMenu(const std::filesystem::path& root, engine::Size window, bool newWay) {
    bench::GameRig rig{bench::withBuiltAssets(root), "ui.main_menu", {.scaledCopies = newWay, .partialFrames = newWay, .turnedCopies = newWay}, window};
    rig.standAtPlace();
    // In long steps (what a frame makes once is made on the way), then a few frames at the rate.
    for (engine::Millis t = 0; t < kSettle; t += kSettleStep) {
        rig.clock.advance(kSettleStep);
        rig.frame();
    }
    for (int i = 0; i < 3; ++i) {
        rig.clock.advance(kFrameMs);
        rig.frame();
    }
    const double cpu0 = bench::threadCpuMs();
    auto t0 = bench::Clock::now();
    double redrawn = 0;
    const std::size_t madeBefore = rig.images.scaledCopiesMade();
    for (int i = 0; i < kFrames; ++i) {
        rig.clock.advance(kFrameMs);
        rig.frame();
        redrawn += static_cast<double>(rig.renderer.pixelsRedrawn());
    }
    const double cpuMs = (bench::threadCpuMs() - cpu0) / kFrames;
    bench::Counters out;
    out["frame_cpu_ms"] = cpuMs;
    out["frame_ms"] = bench::msSince(t0) / kFrames;
    out["percent_of_a_core_at_60"] = cpuMs * 60 / 10;
    out["frames_per_second_possible"] = 1000 / cpuMs;
    out["scaled_copies_MiB"] = static_cast<double>(rig.images.scaledBytesUsed()) / (1 << 20);
    out["scaled_copies_made_per_frame"] =
        static_cast<double>(rig.images.scaledCopiesMade() - madeBefore) / kFrames;
    out["share_of_the_screen_redrawn"] = static_cast<double>(redrawn) / kFrames / (window.width * window.height);
    out["missing_pictures"] = static_cast<double>(rig.images.missing().size());
    // What those frames left on the screen, against the last one drawn whole from nothing.
    {
        platform::Canvas canvas{static_cast<int>(window.width), static_cast<int>(window.height)};
        platform::ImageCache images{{rig.resources, rig.documents, root / "tmp"}};
        platform::SdlRenderer whole{canvas.renderer(), images, rig.text, {.partialFrames = false}};
        whole.setStageTransform(rig.engine.stage.stageToWindow());
        whole.drawFrame(rig.engine.stage.root());
        whole.drawFrame(rig.engine.stage.root());
        double differing = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if ((canvas.pixel(x, y) & 0xFFFFFF) != (rig.canvas.pixel(x, y) & 0xFFFFFF)) ++differing;
        out["pixels_unlike_a_whole_redraw"] = differing;
    }
    out["seconds"] = bench::msSince(t0) / 1000 / kFrames;
    return out;
}

void mainMenu(benchmark::State& state, bool newWay) {
    if (!std::filesystem::exists(bench::builtAssets() / "images")) {
        state.SkipWithError("no assets beside the benchmark: build the whole preset");
        return;
    }
    const engine::Size window{static_cast<double>(state.range(0)), static_cast<double>(state.range(1))};
    for (auto _ : state) {
        bench::TempDir dir{"main-menu"};
        bench::Counters c = bench::inChild([&] { return steadyMenu(dir.path() / "root", window, newWay); });
        if (!bench::report(state, c, "seconds")) return;
        if (!newWay) continue;
        // What the player's machine spends on the menu while it waits for a choice.
        const bool large = window.width * window.height > 1280 * 800;
        const std::string what = fmt::format("MainMenuSteady {}x{}", state.range(0), state.range(1));
        bench::target(state, what, "percent_of_a_core_at_60", c["percent_of_a_core_at_60"], large ? 25 : 10, "%");
        bench::target(state, what, "frames_per_second_possible", c["frames_per_second_possible"], 50, "frames/s",
                      false);
    }
    state.counters["cores"] = bench::cores();
}

void BM_MainMenuSteady(benchmark::State& state) { mainMenu(state, true); }
BENCHMARK(BM_MainMenuSteady)
    ->Args({1024, 768})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MainMenuSteadyTheOldWay(benchmark::State& state) { mainMenu(state, false); }
BENCHMARK(BM_MainMenuSteadyTheOldWay)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
