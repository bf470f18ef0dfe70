// Opening the world map with every one of its 91 places visited: the whole game over the real
// drawing stack, from the change of scene to the first frame drawn. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=WorldMap
//
// The map's pictures are painted on the spot at the sizes the game's have: nine pieces of the
// picture (2016 wide, two rows 1428 high and one 1190), the mask of a covered place, the two
// glow pictures, the zoom buttons and the close button. The first opening decodes what the view
// shows; later ones find it in the image cache, as a player who opens the map again does. Each
// run is measured in a process of its own.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

#include "bench_support.hpp"
#include "engine/engine.hpp"
#include "engine/manual_clock.hpp"
#include "engine/offline_network.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "game/app/game.hpp"
#include "game/tables/map_keys.hpp"
#include "platform/files_posix.hpp"
#include "platform/image_cache.hpp"
#include "platform/render_sdl.hpp"
#include "platform/text_pango.hpp"
#include "platform/window.hpp"

using namespace velmorra;

namespace {

constexpr int kReopenings = 20;

void paintMap(const std::filesystem::path& resources) {
    struct Art {
        std::string path;
        int w, h;
        bool cutOut;
    };
    std::vector<Art> art;
    for (int i = 1; i <= 9; ++i)
        art.push_back({"images/map/map_" + std::to_string(i) + ".jpg", 2016, i <= 6 ? 1428 : 1190, false});
    art.push_back({"images/map/mask.png", 288, 238, true});
    art.push_back({"images/map/glow.png", 288, 238, true});
    art.push_back({"images/map/glow2.png", 288, 238, true});
    art.push_back({"images/map/btn_zoom_in.png", 120, 120, true});
    art.push_back({"images/map/btn_zoom_out.png", 120, 120, true});
    art.push_back({"images/hud/hud_map.png", 90, 90, true});
    art.push_back({"images/hud/hud_bg_shadow_right.png", 140, 140, true});
    std::uint32_t seed = 500;
    for (const auto& a : art) {
        if (!bench::savePicture(resources / a.path, a.w, a.h, seed++, a.cutOut))
            throw std::runtime_error{"could not write " + a.path};
    }
}

bench::Counters openWorldMap(const std::filesystem::path& root) {
    const auto resources = root / "assets";
    paintMap(resources);

    engine::Mailbox mailbox;
    engine::ManualClock clock;
    engine::SeededRandom random{1};
    platform::PangoText text;
    platform::ImageCache images{{resources, root / "documents", root / "tmp"}};
    platform::PosixFiles files{{.dirs = {.documents = (root / "documents").string(),
                                         .caches = (root / "caches").string(),
                                         .temporary = (root / "tmp").string(),
                                         .resource = resources.string()}}};
    engine::OfflineNetwork network{mailbox};
    engine::RecordingAudio audio;
    bench::QuietSystem system;
    platform::Canvas canvas{1024, 768};
    platform::SdlRenderer renderer{canvas.renderer(), images, text};
    engine::Engine engine{{clock, random, text, images, files, network, system, audio, mailbox, &renderer}};
    auto game = std::make_unique<game::Game>(engine, game::BuildConfig{});
    game->start();
    for (auto key : game::kMapKeys) game->state.mapScenes.add(std::string{key});
    game->settings().currentScene = "scenes.island_main_path";

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    // The thread's own processor time as well: on a busy machine the wall clock also counts the
    // time other processes had the core.
    auto cpuMs = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    auto frame = [&] {
        engine.update();
        renderer.setStageTransform(engine.stage.stageToWindow());
        renderer.drawFrame(engine.stage.root());
    };
    // The place the map is opened from, drawn once.
    engine.scenes.gotoScene("scenes.island_main_path");
    frame();

    // From the change of scene to its first frame: the view built (nine pieces, 357 tiles, the
    // glow and the controls), shown with its 91 places uncovered, and drawn.
    auto open = [&](double& buildMs) {
        auto t0 = Clock::now();
        engine.scenes.gotoScene("ui.map");
        engine.update();
        buildMs = ms(t0);
        renderer.setStageTransform(engine.stage.stageToWindow());
        renderer.drawFrame(engine.stage.root());
        return ms(t0);
    };
    auto leave = [&] {
        engine.scenes.gotoScene("scenes.island_main_path");
        clock.advance(16);
        frame();
        engine.scenes.collect();
    };

    bench::Counters out;
    std::size_t decodesBefore = images.decodeCount();
    double build = 0;
    out["first_opening_ms"] = open(build);
    out["first_opening_build_ms"] = build;
    out["first_opening_decodes"] = static_cast<double>(images.decodeCount() - decodesBefore);
    leave();

    double total = 0, worst = 0, buildTotal = 0, cpuTotal = 0;
    decodesBefore = images.decodeCount();
    auto start = Clock::now();
    for (int i = 0; i < kReopenings; ++i) {
        double cpu0 = cpuMs();
        double t = open(build);
        cpuTotal += cpuMs() - cpu0;
        total += t;
        buildTotal += build;
        worst = std::max(worst, t);
        leave();
    }
    out["reopening_ms"] = total / kReopenings;
    out["reopening_cpu_ms"] = cpuTotal / kReopenings;
    out["reopening_build_ms"] = buildTotal / kReopenings;
    out["worst_reopening_ms"] = worst;
    out["reopening_decodes"] = static_cast<double>(images.decodeCount() - decodesBefore) / kReopenings;
    out["places_visited"] = static_cast<double>(game->state.mapScenes.size());
    out["seconds"] = std::chrono::duration<double>(Clock::now() - start).count();
    game.reset();
    engine.scenes.collect();
    return out;
}

void BM_WorldMapOpening(benchmark::State& state) {
    for (auto _ : state) {
        bench::TempDir dir{"world-map"};
        if (!bench::report(state, bench::inChild([&] { return openWorldMap(dir.path()); }), "seconds")) return;
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_WorldMapOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
