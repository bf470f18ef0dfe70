// The toggle pattern: the flutes' holes and the hall door's pins open the moment they stand in
// their pattern, whatever the order; the pins are read back from the settings after every tap.

#include <gtest/gtest.h>

#include "game/puzzles/desert.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

struct Step {
    int which;
    std::optional<TogglePattern::Toggle> answer;
    std::vector<double> state;  // as saved after the step
};
struct PatternCase {
    const char* name;
    TogglePattern::Values values;
    std::vector<double> saved;
    std::vector<Step> steps;
};

class TogglePatternMoves : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TogglePatternMoves, OpensOnThePatternAndIsReadBackAsSaved) {
    const auto& c = GetParam();
    TogglePattern row{c.values, c.saved};
    Settings s;
    int n = 0;
    for (const auto& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        EXPECT_EQ(row.toggle(step.which), step.answer);
        EXPECT_EQ(row.saved(), step.state);
        s.puzzleDesertTempleHallDoor = row.saved();
        EXPECT_EQ(TogglePattern(c.values, testing::savedAndReadBack(s).puzzleDesertTempleHallDoor).saved(), step.state);
    }
}

using T = TogglePattern::Toggle;
INSTANTIATE_TEST_SUITE_P(
    Desert, TogglePatternMoves,
    ::testing::Values(
        // Holes 3, 1, 2 on and 1 off again: open on the last toggle.
        PatternCase{"canyonFluteInAnyOrder",
                    desert::kCanyonFlute,
                    {},
                    {{3, T{true, false}, {0, 0, 1, 0, 0}},
                     {1, T{true, false}, {1, 0, 1, 0, 0}},
                     {2, T{true, false}, {1, 1, 1, 0, 0}},
                     {1, T{false, true}, {0, 1, 1, 0, 0}},
                     {4, std::nullopt, {0, 1, 1, 0, 0}}}},
        PatternCase{"templeFluteIsNotTheCanyons",
                    desert::kOasisTempleFlute,
                    {},
                    {{2, T{true, false}, {0, 1, 0, 0, 0}},
                     {3, T{true, false}, {0, 1, 1, 0, 0}},
                     {2, T{false, false}, {0, 0, 1, 0, 0}},
                     {1, T{true, true}, {1, 0, 1, 0, 0}}}},
        // A pin tapped twice ends where it began; no such pin changes nothing.
        PatternCase{"hallPinsResumedFromTheSettings",
                    desert::kHallDoorPins,
                    {0, 0, 1, 0, 0, 0},
                    {{5, T{true, false}, {0, 0, 1, 0, 1, 0}},
                     {5, T{false, false}, {0, 0, 1, 0, 0, 0}},
                     {7, std::nullopt, {0, 0, 1, 0, 0, 0}},
                     {0, std::nullopt, {0, 0, 1, 0, 0, 0}},
                     {6, T{true, true}, {0, 0, 1, 0, 0, 1}}}},
        // A damaged save (wrong length) starts with every pin out instead of some half-read state.
        PatternCase{
            "aDamagedSaveStartsAllOut", desert::kHallDoorPins, {1, 1, 1}, {{1, T{true, false}, {1, 0, 0, 0, 0, 0}}}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(TogglePattern, AnOpenRowTakesNoToggle) {
    TogglePattern pins{desert::kHallDoorPins, {0, 0, 1, 0, 0, 1}, true};
    EXPECT_EQ(pins.toggle(3), std::nullopt);
    EXPECT_EQ(pins.saved(), (std::vector<double>{0, 0, 1, 0, 0, 1}));
}

}  // namespace
}  // namespace velmorra::game::puzzles
