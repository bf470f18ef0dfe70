// Opening the postcard list with 200 postcards: the whole game over the real drawing stack, from
// the change of scene to the first frame drawn. No display needed:
//   build-bench/bin/velmorra-bench --benchmark_filter=PostcardList
//
// The cards are painted on the spot at the size a card has on a 1024 by 768 window (760 by 570)
// and stored in the documents folder as the editor stores them. The list lays its rows out from
// the cards' headers and decodes only the pictures near the screen, so the first frame should
// not grow with the number of cards. Each run is measured in a process of its own.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_rig.hpp"
#include "game/ui/postcards.hpp"

using namespace velmorra;

namespace {

constexpr int kPostcards = 200;
constexpr int kReopenings = 10;

void paintPostcards(const std::filesystem::path& resources, const std::filesystem::path& documents,
                    game::NameList& postcards) {
    struct Art {
        std::string path;
        int w, h;
        bool cutOut;
    };
    const std::vector<Art> art{{"images/scenes_core/scene_postcards.jpg", 1024, 768, false},
                               {"images/buttons/btn_share.png", 180, 180, true},
                               {"images/buttons/btn_trash.png", 150, 150, true},
                               {"images/hud/hud_btn_back.png", 120, 120, true}};
    std::uint32_t seed = 900;
    for (const auto& a : art) {
        if (!bench::savePicture(resources / a.path, a.w, a.h, seed++, a.cutOut))
            throw std::runtime_error{"could not write " + a.path};
    }
    // A few different cards, copied to make up the rest: the decoding cost is the same.
    for (int i = 0; i < kPostcards; ++i) {
        std::string name = "postcard_2026-3-" + std::to_string(1 + i / 60) + "_9." + std::to_string(i % 60) + ".0.png";
        auto file = documents / name;
        if (i < 4) {
            if (!bench::savePicture(file, 760, 570, seed++, false)) throw std::runtime_error{"could not write " + name};
        } else {
            std::filesystem::copy_file(documents / postcards.names[static_cast<std::size_t>(i % 4)], file);
        }
        postcards.names.push_back(name);
    }
}

bench::Counters openPostcardList(const std::filesystem::path& root) {
    bench::GameRig rig{root, "scenes.island_main_path"};
    paintPostcards(rig.resources, rig.documents, rig.game->state.postcards);
    rig.standAtPlace();

    // From the change of scene to its first frame: 200 rows laid out from the cards' headers, the
    // pictures of the rows on the screen decoded, and drawn.
    bench::Counters out;
    const std::size_t decodesBefore = rig.images.decodeCount();
    rig.openFirst("ui.postcards", out);
    // Then frame by frame, 16 ms of game time apart, until the cards on the screen are drawn.
    {
        auto t0 = bench::Clock::now();
        int frames = 0;
        auto* list = dynamic_cast<game::PostcardList*>(rig.engine.scenes.current());
        auto shown = [&] {
            return list != nullptr && list->rows().size() >= 2 && list->rows()[0].picture && list->rows()[1].picture;
        };
        while (!shown() && frames < 20) {
            rig.clock.advance(16);
            rig.frame();
            ++frames;
        }
        out["cards_on_screen_ms"] = bench::msSince(t0);
        out["cards_on_screen_frames"] = frames;
        out["cards_on_screen_decodes"] = static_cast<double>(rig.images.decodeCount() - decodesBefore);
    }
    rig.leave();

    auto start = bench::Clock::now();
    auto again = rig.reopen("ui.postcards", kReopenings);
    out["reopening_ms"] = again.ms;
    out["reopening_cpu_ms"] = again.cpuMs;
    out["worst_reopening_ms"] = again.worstMs;
    out["postcards"] = static_cast<double>(rig.game->state.postcards.size());
    out["seconds"] = std::chrono::duration<double>(bench::Clock::now() - start).count();
    return out;
}

void BM_PostcardListOpening(benchmark::State& state) {
    for (auto _ : state) {
        bench::TempDir dir{"postcards"};
        bench::Counters c = bench::inChild([&] { return openPostcardList(dir.path()); });
        if (!bench::report(state, c, "seconds")) return;
        // The first screenful decodes the cards it shows (two rows and what is near), not all 200;
        // opened again, the list fits a frame at 60 Hz.
        bench::target(state, "PostcardListOpening", "cards_on_screen_decodes", c["cards_on_screen_decodes"], 10, "");
        bench::target(state, "PostcardListOpening", "reopening_cpu_ms", c["reopening_cpu_ms"], 1000.0 / 60, "ms");
    }
    state.counters["cores"] = bench::cores();
}
BENCHMARK(BM_PostcardListOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
