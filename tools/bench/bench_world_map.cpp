// Opening the world map with every one of its 91 places visited: the whole game over the real
// drawing stack, from the change of scene to the first frame drawn. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=WorldMap
//
// The map's pictures are painted on the spot at the sizes the game's have: nine pieces of the
// picture (2016 wide, two rows 1428 high and one 1190), the mask of a covered place, the two
// glow pictures, the zoom buttons and the close button. The first opening decodes what the view
// shows; later ones find it in the image cache, as a player who opens the map again does. Each
// run is measured in a process of its own. The second benchmark draws the same with the pictures
// scaled every frame, as the renderer did before it kept pre-scaled copies: the two side by side
// give the gain on this machine in one run.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_rig.hpp"
#include "game/tables/map_keys.hpp"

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

bench::Counters openWorldMap(const std::filesystem::path& root, bool scaledCopies) {
    paintMap(root / "assets");
    bench::GameRig rig{root, "scenes.island_main_path", {.scaledCopies = scaledCopies}};
    for (auto key : game::kMapKeys) rig.game->state.mapScenes.add(std::string{key});
    rig.standAtPlace();

    // From the change of scene to its first frame: the view built (nine pieces, 357 tiles, the
    // glow and the controls), shown with its 91 places uncovered, and drawn.
    bench::Counters out;
    rig.openFirst("ui.map", out);
    rig.leave();

    auto start = bench::Clock::now();
    auto again = rig.reopen("ui.map", kReopenings);
    out["reopening_ms"] = again.ms;
    out["reopening_cpu_ms"] = again.cpuMs;
    out["reopening_build_ms"] = again.buildMs;
    out["worst_reopening_ms"] = again.worstMs;
    out["reopening_decodes"] = again.decodes;
    out["places_visited"] = static_cast<double>(rig.game->state.mapScenes.size());
    // What the pictures hold (the nine pieces among them) and what their pre-scaled copies add.
    out["pictures_MiB"] = static_cast<double>(rig.images.bytesUsed()) / (1 << 20);
    out["scaled_copies_MiB"] = static_cast<double>(rig.images.scaledBytesUsed()) / (1 << 20);
    out["scaled_copies"] = static_cast<double>(rig.images.scaledCopies());
    out["scaled_copies_made"] = static_cast<double>(rig.images.scaledCopiesMade());
    out["seconds"] = std::chrono::duration<double>(bench::Clock::now() - start).count();
    return out;
}

void openingsOfTheMap(benchmark::State& state, bool scaledCopies) {
    for (auto _ : state) {
        bench::TempDir dir{"world-map"};
        bench::Counters c = bench::inChild([&] { return openWorldMap(dir.path(), scaledCopies); });
        if (!bench::report(state, c, "seconds")) return;
        if (!scaledCopies) continue;
        // Opened again, the map is in the cache: it decodes nothing, and fits a frame at 60 Hz.
        bench::target(state, "WorldMapOpening", "reopening_cpu_ms", c["reopening_cpu_ms"], 1000.0 / 60, "ms");
        bench::target(state, "WorldMapOpening", "reopening_decodes", c["reopening_decodes"], 0, "");
    }
    state.counters["cores"] = bench::cores();
}

void BM_WorldMapOpening(benchmark::State& state) { openingsOfTheMap(state, true); }
BENCHMARK(BM_WorldMapOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WorldMapOpeningScaledEveryFrame(benchmark::State& state) { openingsOfTheMap(state, false); }
BENCHMARK(BM_WorldMapOpeningScaledEveryFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
