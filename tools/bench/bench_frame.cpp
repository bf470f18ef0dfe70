// What one frame of a full scene costs on the software renderer, which is what a machine without a
// usable graphics driver (and the driver's screenshots) draws with. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=Frame
//
// The scene: a 1024x768 background, 30 pictures of assorted sizes (JPEG and cut-out PNG) and 10
// texts, 41 objects in all, drawn into a canvas the size of the window.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench_rig.hpp"
#include "bench_support.hpp"
#include "engine/manual_clock.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

using namespace velmorra;

namespace {

constexpr int kPictures = 30;
constexpr int kTexts = 10;

// Pictures made once per process: every case draws the same bytes.
const bench::SceneArt& frameArt(const std::filesystem::path& dir) {
    static bench::SceneArt art = bench::makeSceneArt(dir, "frame_scene", kPictures, 7);
    return art;
}

bench::TempDir& artDir() {
    static bench::TempDir dir{"frame"};
    return dir;
}

// The drawing stack over a canvas of the window's size, with the stage fitted to it.
struct FrameRig {
    platform::Canvas canvas;
    platform::ImageCache images;
    platform::PangoText text;
    platform::SdlRenderer renderer;
    engine::ManualClock clock;
    engine::Display display{text, images, clock};
    engine::Group root;

    FrameRig(int width, int height, const std::filesystem::path& resources, bool scaledCopies = true,
             bool partialFrames = false)
        : canvas{width, height},
          images{{resources, resources, resources}},
          renderer{canvas.renderer(), images, text, {.scaledCopies = scaledCopies, .partialFrames = partialFrames}} {
        double s = std::max(width / 1024.0, height / 768.0);
        renderer.setStageTransform(engine::Affine::translate((width - 1024 * s) / 2, (height - 768 * s) / 2) *
                                   engine::Affine::scale(s, s));
    }
};

// A whole frame once every picture and text is in its cache: what each frame of a scene costs
// where everything moves (a still scene draws nothing, see below). Arguments: the window's pixel size. Larger windows are held to the 1024x768 frame of the
// same run, in proportion to their pixels, so the goal holds however busy the machine is.
void fullFrame(benchmark::State& state, bool scaledCopies) {
    static double smallFrameMs = 0;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const auto& art = frameArt(artDir().path());
    if (art.pictures.empty()) {
        state.SkipWithError("could not write the pictures");
        return;
    }
    FrameRig rig{w, h, artDir().path(), scaledCopies};
    bench::showScene(rig.display, rig.root, art, kTexts);
    // Twice: a copy at the window's scale is made once a picture has been drawn twice at it.
    rig.renderer.drawFrame(rig.root);
    rig.renderer.drawFrame(rig.root);
    std::size_t decodes = rig.images.decodeCount();
    std::size_t texts = rig.text.renderCount();
    const double cpu0 = bench::threadCpuMs();
    for (auto _ : state) {
        rig.renderer.drawFrame(rig.root);
        benchmark::DoNotOptimize(rig.canvas.surface()->pixels);
        benchmark::ClobberMemory();
    }
    const double frameMs = (bench::threadCpuMs() - cpu0) / static_cast<double>(state.iterations());
    state.counters["frame_cpu_ms"] = frameMs;
    if (scaledCopies && w == 1024 && h == 768) smallFrameMs = frameMs;
    if (scaledCopies && smallFrameMs > 0 && (w != 1024 || h != 768)) {
        const double pixels = static_cast<double>(w) * h / (1024.0 * 768.0);
        bench::target(state, fmt::format("FullFrame {}x{}", w, h), "ratio_to_1024x768_frame", frameMs / smallFrameMs, 1.2 * pixels, "x");
    }
    state.counters["scaled_copies_MiB"] = static_cast<double>(rig.images.scaledBytesUsed()) / (1 << 20);
    state.counters["objects"] = static_cast<double>(rig.root.numChildren());
    // Both stay 0: a warm frame decodes and lays out nothing.
    state.counters["decodes_per_frame"] =
        benchmark::Counter(static_cast<double>(rig.images.decodeCount() - decodes), benchmark::Counter::kAvgIterations);
    state.counters["text_renders_per_frame"] =
        benchmark::Counter(static_cast<double>(rig.text.renderCount() - texts), benchmark::Counter::kAvgIterations);
    state.counters["cache_MiB"] = static_cast<double>(rig.images.bytesUsed()) / (1 << 20);
    state.counters["cores"] = bench::cores();
}
void BM_FullFrame(benchmark::State& state) { fullFrame(state, true); }
BENCHMARK(BM_FullFrame)->Args({1024, 768})->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The same with every picture scaled every frame, as before the copies at the window's scale.
void BM_FullFrameScaledEveryFrame(benchmark::State& state) { fullFrame(state, false); }
BENCHMARK(BM_FullFrameScaledEveryFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// The same scene with every object moving a little each frame (a pan, or everything tweening):
// nothing is re-rasterised, so it should cost what a still frame does.
void BM_FullFrameEverythingMoving(benchmark::State& state) {
    const auto& art = frameArt(artDir().path());
    if (art.pictures.empty()) {
        state.SkipWithError("could not write the pictures");
        return;
    }
    FrameRig rig{1024, 768, artDir().path()};
    bench::showScene(rig.display, rig.root, art, kTexts);
    rig.renderer.drawFrame(rig.root);
    int frame = 0;
    for (auto _ : state) {
        double dx = (frame++ % 2 == 0) ? 0.5 : -0.5;
        for (const auto& child : rig.root.children()) child->x += dx;
        rig.renderer.drawFrame(rig.root);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(rig.root.numChildren());
}
BENCHMARK(BM_FullFrameEverythingMoving)->Unit(benchmark::kMillisecond);

// The same scene standing still at 1920x1080, or with one picture gliding across it, frame after
// frame as the game draws them: only what changed by a pixel is drawn again. Argument: 1 glides.
void BM_PartialFrame(benchmark::State& state) {
    const auto& art = frameArt(artDir().path());
    if (art.pictures.empty()) {
        state.SkipWithError("could not write the pictures");
        return;
    }
    FrameRig rig{1920, 1080, artDir().path(), true, true};
    bench::showScene(rig.display, rig.root, art, kTexts);
    rig.renderer.drawFrame(rig.root);
    rig.renderer.drawFrame(rig.root);
    const bool glides = state.range(0) == 1;
    // The third picture, in the middle of the screen (the first ones are above its top edge).
    engine::Node& glider = *rig.root.children()[3];
    const double from = glider.x;
    double redrawn = 0;
    int frame = 0;
    for (auto _ : state) {
        // Back and forth over 70 pixels, so that it stays on the screen however long the case runs.
        if (glides) glider.x = from + (frame++ % 100) * 0.7;
        rig.renderer.drawFrame(rig.root);
        redrawn += static_cast<double>(rig.renderer.pixelsRedrawn());
        benchmark::ClobberMemory();
    }
    state.counters["share_of_the_screen_redrawn"] =
        redrawn / static_cast<double>(state.iterations()) / (1920.0 * 1080.0);
}
BENCHMARK(BM_PartialFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first frame of a scene entered with nothing cached: decoding every picture, making its
// texture, laying out and rasterising every text. What entering a scene costs once.
void BM_FirstFrameCold(benchmark::State& state) {
    const auto& art = frameArt(artDir().path());
    if (art.pictures.empty()) {
        state.SkipWithError("could not write the pictures");
        return;
    }
    platform::Canvas canvas{1024, 768};
    platform::PangoText text;
    for (auto _ : state) {
        platform::ImageCache images{{artDir().path(), artDir().path(), artDir().path()}};
        platform::SdlRenderer renderer{canvas.renderer(), images, text};
        engine::ManualClock clock;
        engine::Display display{text, images, clock};
        engine::Group root;
        bench::showScene(display, root, art, kTexts);
        renderer.drawFrame(root);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FirstFrameCold)->Unit(benchmark::kMillisecond);

}  // namespace
