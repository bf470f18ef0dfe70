// Scene changes over the whole engine: how often pictures are decoded per visit, and whether the
// process's memory stays flat over a thousand changes. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=SceneChanges
//
// Two scenes, each a 1024x768 background and 20 pictures, swap a thousand times with a cross-fade
// that is drawn at its start, its middle and its end, and three frames of the new scene alone. Each run is measured in a process of its
// own, so the memory figures are this case's and not what earlier cases left behind.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_rig.hpp"

using namespace velmorra;

namespace {

constexpr int kPicturesPerScene = 20;
constexpr int kChanges = 1000;
constexpr engine::Millis kFade = 400;

class PictureScene final : public engine::Scene {
public:
    PictureScene(engine::Engine& engine, const bench::SceneArt& art) : engine_{engine}, art_{art} {}
    void create(const engine::Params&) override { bench::showScene(engine_.display, view(), art_, 0); }

private:
    engine::Engine& engine_;
    const bench::SceneArt& art_;
};

bench::Counters changeScenes(const std::filesystem::path& root, std::size_t budget) {
    const auto resources = root / "assets";
    bench::SceneArt first = bench::makeSceneArt(resources, "harbour", kPicturesPerScene, 11);
    bench::SceneArt second = bench::makeSceneArt(resources, "lighthouse", kPicturesPerScene, 23);
    if (first.pictures.empty() || second.pictures.empty()) throw std::runtime_error{"could not write the pictures"};

    bench::Rig rig{root, budget};
    auto& engine = rig.engine;
    auto& clock = rig.clock;
    auto& images = rig.images;
    engine.scenes.add("harbour", [&] { return std::make_unique<PictureScene>(engine, first); });
    engine.scenes.add("lighthouse", [&] { return std::make_unique<PictureScene>(engine, second); });

    using bench::Clock;
    auto ms = bench::msSince;
    // Each of the three frames of a change timed apart: the middle one draws both scenes blended.
    double spent[4] = {0, 0, 0, 0};
    auto frame = [&](double* total = nullptr) {
        auto t0 = Clock::now();
        rig.frame();
        if (total != nullptr) *total += ms(t0);
    };
    engine.scenes.gotoScene("harbour");
    frame();

    bench::Counters out;
    std::size_t maxDecodes = 0, decodesAfterWarm = 0;
    auto start = std::chrono::steady_clock::now();
    for (int change = 1; change <= kChanges; ++change) {
        std::size_t before = images.decodeCount();
        auto t0 = Clock::now();
        engine.scenes.gotoScene(change % 2 == 1 ? "lighthouse" : "harbour", {.effect = engine::Effect::CrossFade,
                                                                             .time = kFade});
        spent[0] += ms(t0);
        frame(&spent[1]);
        clock.advance(kFade / 2);
        frame(&spent[2]);
        clock.advance(kFade / 2 + 16);
        frame(&spent[3]);
        if (engine.scenes.changing()) throw std::runtime_error{"the cross-fade did not end"};
        // The player stays a moment: a few frames of the scene alone.
        for (int still = 0; still < 3; ++still) {
            clock.advance(16);
            engine.touched();
            frame();
        }
        std::size_t decodes = images.decodeCount() - before;
        maxDecodes = std::max(maxDecodes, decodes);
        if (change > 2) decodesAfterWarm += decodes;
        if (change == 100) out["rss_at_100_MiB"] = bench::residentMiB();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out["rss_at_1000_MiB"] = bench::residentMiB();
    out["rss_growth_MiB"] = out["rss_at_1000_MiB"] - out["rss_at_100_MiB"];
    out["peak_rss_MiB"] = bench::peakResidentMiB();
    out["pictures_per_visit"] = kPicturesPerScene + 1;
    out["max_decodes_per_visit"] = static_cast<double>(maxDecodes);
    out["decodes_per_visit"] = static_cast<double>(decodesAfterWarm) / (kChanges - 2);
    out["cache_MiB"] = static_cast<double>(images.bytesUsed()) / (1 << 20);
    out["ms_per_change"] = seconds * 1000 / kChanges;
    out["goto_ms"] = spent[0] / kChanges;
    out["fade_start_frame_ms"] = spent[1] / kChanges;
    out["fade_middle_frame_ms"] = spent[2] / kChanges;
    out["fade_end_frame_ms"] = spent[3] / kChanges;
    out["seconds"] = seconds;
    return out;
}

// Argument: the image cache's budget in MiB. 48 is the game's, and holds both scenes: after the
// first two visits nothing is decoded again. 8 holds less than one scene's pictures and their
// textures (about 12 MiB): each visit then decodes its 21 pictures again, but once each, and the
// cache runs over its budget while a scene, or a cross-fade of two, is on screen.
void BM_SceneChanges(benchmark::State& state) {
    const std::size_t budget = static_cast<std::size_t>(state.range(0)) << 20;
    for (auto _ : state) {
        bench::TempDir dir{"scenes"};
        bench::Counters c = bench::inChild([&] { return changeScenes(dir.path(), budget); });
        if (!bench::report(state, c, "seconds")) return;
        // No growth over the changes, and with the game's budget nothing decoded twice.
        const std::string what = "SceneChanges budget:" + std::to_string(state.range(0));
        bench::target(state, what, "rss_growth_MiB", c["rss_growth_MiB"], 1, "MiB");
        if (budget == platform::ImageCache::kDefaultBudget)
            bench::target(state, what, "decodes_per_visit", c["decodes_per_visit"], 0, "");
    }
    state.counters["changes"] = kChanges;
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_SceneChanges)->Arg(48)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
