// Numbers in a saved settings table that no game of ours ever wrote: the largest and smallest a
// file can hold, in every number of the table. The game starts, visits every scene it can show
// and saves, without a conversion that cannot hold them (the sanitizers stop the test at one).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/json_safe.hpp"
#include "game/tables/names.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;
using testing::HarnessOptions;

// Every number of the value, however deep in lists, becomes `extreme`.
void replaceNumbers(nlohmann::json& value, double extreme) {
    if (value.is_number()) {
        value = extreme;
    } else if (value.is_array() || value.is_object()) {
        for (auto& inner : value) replaceNumbers(inner, extreme);
    }
}

class ExtremeSavedNumbers : public ::testing::TestWithParam<double> {};

TEST_P(ExtremeSavedNumbers, NeverReachAConversionThatCannotHoldThem) {
    auto table = engine::parseJson(Settings{}.toJsonText());
    ASSERT_TRUE(table);
    (*table)["gameplayTimerTime"] = 0;
    (*table)["hintsCooldownOn"] = true;
    replaceNumbers(*table, GetParam());
    HarnessOptions options;
    options.start = false;
    Harness h{options};
    h.files.put("table_settings.json", engine::dumpJson(*table));
    h.restart();
    h.start();
    h.settle();
    ASSERT_EQ(h.settings().hintsCooldownSecondsLeft, GetParam()) << "the number was read as it stands";
    // The periodic save and the hint cooldown's own saves.
    h.step(31'000);
    int visited = 0;
    for (auto name : kSceneNames) {
        const std::string scene{name};
        if (!h.engine().scenes.has(scene)) continue;
        h.goTo(scene);
        h.step(100);
        ++visited;
    }
    EXPECT_GE(visited, 50);
    h.event("suspend");
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Numbers, ExtremeSavedNumbers, ::testing::Values(1e308, -1e308, 4.9e-324, 3e9, -3e9));

}  // namespace
}  // namespace velmorra::game
