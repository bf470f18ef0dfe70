// What the saved state costs at its largest: the start-up's load and migration of all six
// tables, and the write of the flag file after a flag is set.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench_support.hpp"
#include "engine/ports.hpp"
#include "game/app/patchfile.hpp"
#include "game/lib/saved_state.hpp"
#include "game/tables/all_items.hpp"

using namespace velmorra;
using namespace velmorra::game;

namespace {

using bench::MemoryFiles;

// A finished game kept long: every flag true, every item in the satchel, every photo, every
// place of the map, years of postcards, a long walk in the desert and a few keys of a later
// version.
void fillLargest(SavedState& saved) {
    for (auto name : Steps::flagNames()) saved.steps.set(name, true);
    for (auto item : kAllItems) saved.items.add(std::string{item});
    for (auto clue : kCluePhotoNames) saved.slideshow.add(std::string{clue});
    for (int i = 0; i < 91; ++i) saved.mapScenes.add(fmt::format("placeOfTheMap{}", i));
    for (int i = 0; i < 500; ++i)
        saved.postcards.add(fmt::format("postcard_2024-{:02}-{:02}_12-{:02}-00.png", i % 12 + 1, i % 28 + 1, i % 60));
    saved.settings.currentScene = "scenes.sky_floor_2_balcony_cave";
    saved.settings.desertScenes.clear();
    for (int row = 1; row <= 10; ++row)
        for (int column = 1; column <= 10; ++column)
            saved.settings.desertScenes.push_back({1.0 * row, 1.0 * column, 2});
    for (int i = 0; i < 20; ++i) saved.settings.unknownKeys[fmt::format("laterKey{}", i)] = R"([1,2,{"a":"b"}])";
    for (std::size_t i = 0; i < kSavedTableCount; ++i) saved.markDirty(static_cast<SavedTable>(i));
    saved.commit();
}

void BM_LoadAndMigrateAllTables(benchmark::State& state) {
    MemoryFiles files;
    {
        SavedState seed{files, {}};
        fillLargest(seed);
    }
    std::size_t bytes = 0;
    for (const auto& [name, text] : files.files) bytes += text.size();
    const KnownNames known = KnownNames::ofTheGame();
    for (auto _ : state) {
        SavedState saved{files, {}};
        saved.loadAll();
        Patchfile::run(saved, known);
        benchmark::DoNotOptimize(saved.items.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadAndMigrateAllTables)->Unit(benchmark::kMicrosecond);

void BM_SaveStepsWithEveryFlag(benchmark::State& state) {
    MemoryFiles files;
    SavedState saved{files, {}};
    fillLargest(saved);
    for (auto _ : state) {
        saved.steps.completedGame = !saved.steps.completedGame;
        saved.saveSteps();
        saved.commit();
    }
    state.counters["file_bytes"] = static_cast<double>(files.files["table_steps.json"].size());
}
BENCHMARK(BM_SaveStepsWithEveryFlag)->Unit(benchmark::kMicrosecond);

}  // namespace
