// The desert walk: every move changes the cell, may picture a new one and writes the whole
// settings file. A walk that finds a new cell on every move is the worst case; its cost per move
// and the file's size must not grow with its length.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_support.hpp"
#include "engine/seeded_random.hpp"
#include "game/lib/desert_grid.hpp"
#include "game/lib/saved_state.hpp"

using namespace velmorra;
using namespace velmorra::game;

namespace {

// Up a hundred rows, one column right, down to the first row, one right, and so on: a new cell on
// nearly every move.
desert::Direction stepOfTheWalk(int move) {
    const int leg = move / 101;
    if (move % 101 == 100) return desert::Direction::Right;
    return leg % 2 == 0 ? desert::Direction::Up : desert::Direction::Down;
}

void BM_DesertWalk(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    double firstThousandUs = 0;
    double lastThousandUs = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bench::MemoryFiles files;
        SavedState saved{files, {}};
        engine::SeededRandom random{11};
        for (int m = 0; m < moves; ++m) {
            const auto began = std::chrono::steady_clock::now();
            auto step = desert::move(saved.settings, stepOfTheWalk(m));
            if (step.save) saved.saveSettings();
            if (desert::specialScene(desert::location(saved.settings)).empty()) {
                if (desert::pictureHere(saved.settings, random).recorded) saved.saveSettings();
            }
            saved.commit();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
            if (m < 1000) firstThousandUs += us;
            if (m >= moves - 1000) lastThousandUs += us;
        }
        bytes = files.files["table_settings.json"].size();
    }
    state.SetItemsProcessed(state.iterations() * moves);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["first_1000_us_per_move"] = firstThousandUs / runs / 1000;
    state.counters["last_1000_us_per_move"] = lastThousandUs / runs / 1000;
    state.counters["last_to_first"] = lastThousandUs / firstThousandUs;
    state.counters["settings_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DesertWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
