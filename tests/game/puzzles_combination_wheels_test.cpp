// The ship's cargo chest: four wheels of 0 to 9 turned a step a tap, each move saved and read back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/puzzles/seaside.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

using Turn = CombinationWheels::Turn;

struct Move {
    int wheel;  // from 0
    int by;     // +1 up, -1 down
    std::optional<Turn> answer;
    std::vector<double> saved;  // after the move
};

struct WheelsCase {
    const char* name;
    std::vector<double> from;
    std::vector<Move> moves;
};

std::optional<Turn> turned(int position, bool atEnd = false, bool opened = false) {
    return Turn{.position = position, .atEnd = atEnd, .opened = opened};
}
bool operator==(const Turn& a, const Turn& b) {
    return a.position == b.position && a.atEnd == b.atEnd && a.opened == b.opened;
}

class CargoChest : public ::testing::TestWithParam<WheelsCase> {};

TEST_P(CargoChest, EachTurnIsSavedAndAnEntryLaterFindsTheWheelsThere) {
    Settings s;
    s.puzzleShipCargoChest = GetParam().from;
    int n = 0;
    for (const auto& m : GetParam().moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        CombinationWheels chest{seaside::kCargoChest, testing::savedAndReadBack(s).puzzleShipCargoChest};
        auto answer = m.by > 0 ? chest.up(m.wheel) : chest.down(m.wheel);
        EXPECT_EQ(answer.has_value(), m.answer.has_value());
        if (answer && m.answer) {
            EXPECT_TRUE(*answer == *m.answer) << answer->position;
        }
        s.puzzleShipCargoChest = chest.saved();
        EXPECT_EQ(s.puzzleShipCargoChest, m.saved);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ship, CargoChest,
    ::testing::Values(
        // At 0 a wheel goes no lower and does not wrap to 9; up from 0 leaves the end.
        WheelsCase{"noWrapBelowZero",
                   {0, 0, 0, 0},
                   {{0, -1, std::nullopt, {0, 0, 0, 0}},
                    {0, +1, turned(1), {1, 0, 0, 0}},
                    {0, -1, turned(0, true), {0, 0, 0, 0}}}},
        WheelsCase{"noWrapAboveNine",
                   {8, 0, 0, 0},
                   {{0, +1, turned(9, true), {9, 0, 0, 0}}, {0, +1, std::nullopt, {9, 0, 0, 0}}}},
        // Wheel 4 first and wheel 1 last still opens, on the move that completes 9, 8, 1, 4.
        WheelsCase{"anyOrderOfWheels",
                   {9, 8, 1, 3},
                   {{3, +1, turned(4, false, true), {9, 8, 1, 4}},
                    // Open: no wheel turns any more.
                    {2, +1, std::nullopt, {9, 8, 1, 4}}}},
        WheelsCase{"theLastTurnIsToAnEnd", {8, 8, 1, 4}, {{0, +1, turned(9, true, true), {9, 8, 1, 4}}}},
        WheelsCase{
            "noSuchWheel", {0, 0, 0, 0}, {{4, +1, std::nullopt, {0, 0, 0, 0}}, {-1, +1, std::nullopt, {0, 0, 0, 0}}}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(CombinationWheels, ADamagedSaveStandsAtZeroAndAnOpenLockTakesNoTurn) {
    CombinationWheels damaged{seaside::kCargoChest, {10, -1, 2.5, 7, 3}};
    EXPECT_EQ(damaged.saved(), (std::vector<double>{0, 0, 0, 7}));
    EXPECT_TRUE(damaged.atLowest(0));
    EXPECT_FALSE(damaged.atHighest(3));
    CombinationWheels shortSave{seaside::kCargoChest, {9}};
    EXPECT_EQ(shortSave.saved(), (std::vector<double>{9, 0, 0, 0}));
    EXPECT_TRUE(shortSave.atHighest(0));
    // Closed during the 900 ms before the return: the flag is set and every button is inert.
    CombinationWheels open{seaside::kCargoChest, {9, 8, 1, 4}, true};
    EXPECT_TRUE(open.isOpen());
    EXPECT_FALSE(open.down(0).has_value());
}

}  // namespace
}  // namespace velmorra::game::puzzles
