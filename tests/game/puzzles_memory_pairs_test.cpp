// Memory pairs: two tiles a try, a pair stays found, and only the found pairs are saved and read
// back; a board saved with every pair found is won as it is built.

#include <gtest/gtest.h>

#include "game/puzzles/desert.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

using Turn = MemoryPairs::Turn;

std::vector<double> found(std::initializer_list<int> pairs) {
    std::vector<double> out(10, 0);
    for (int p : pairs) out[static_cast<std::size_t>(p - 1)] = 1;
    return out;
}

struct Step {
    int cell;
    Turn answer;
    std::vector<double> state;
};
struct PairsCase {
    const char* name;
    std::vector<double> saved;
    std::vector<Step> steps;
};

class MemoryPairsMoves : public ::testing::TestWithParam<PairsCase> {};

TEST_P(MemoryPairsMoves, FindsPairsAndSavesOnlyThem) {
    const auto& c = GetParam();
    MemoryPairs board{desert::kForecourtPairs, c.saved};
    Settings s;
    int n = 0;
    for (const auto& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        EXPECT_EQ(board.turn(step.cell), step.answer);
        EXPECT_EQ(board.saved(), step.state);
        s.puzzleDesertTempleOutsideLeft = board.saved();
        EXPECT_EQ(
            MemoryPairs(desert::kForecourtPairs, testing::savedAndReadBack(s).puzzleDesertTempleOutsideLeft).saved(),
            step.state);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forecourt, MemoryPairsMoves,
    ::testing::Values(
        // Cells 1 and 20 hold pair 1; cell 2 holds pair 4.
        PairsCase{"aPairIsFound", {}, {{1, Turn::First, found({})}, {20, Turn::Matched, found({1})}}},
        PairsCase{"aMismatchFindsNothing", {}, {{1, Turn::First, found({})}, {2, Turn::Mismatched, found({})}}},
        // The waiting tile again, and a found pair's cell, change nothing.
        PairsCase{"noTurnOnTheWaitingOrAFoundTile",
                  found({1}),
                  {{2, Turn::First, found({1})},
                   {2, Turn::Ignored, found({1})},
                   {20, Turn::Ignored, found({1})},
                   {17, Turn::Matched, found({1, 4})}}},
        PairsCase{"noSuchCell", {}, {{0, Turn::Ignored, found({})}, {21, Turn::Ignored, found({})}}},
        PairsCase{"theLastPairSolves",
                  found({1, 2, 3, 4, 5, 6, 7, 8, 9}),
                  {{9, Turn::First, found({1, 2, 3, 4, 5, 6, 7, 8, 9})},
                   {15, Turn::Solved, found({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
                   {1, Turn::Ignored, found({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}}},
        // A damaged save finds nothing rather than some pairs at random.
        PairsCase{"aDamagedSaveFindsNone", {1, 1}, {{1, Turn::First, found({})}}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(MemoryPairs, EveryPairStandsOnTwoCells) {
    std::vector<int> count(11, 0);
    for (int p : desert::kForecourtPairs.pairOfCell) ++count.at(static_cast<std::size_t>(p));
    EXPECT_EQ(std::vector<int>(count.begin() + 1, count.end()), std::vector<int>(10, 2));
}

TEST(MemoryPairs, ASolvedBoardTakesNoTurnAndAFullSaveIsSolved) {
    MemoryPairs flagged{desert::kForecourtPairs, found({}), true};
    EXPECT_EQ(flagged.turn(1), Turn::Ignored);
    // Left between the last pair and the win: every pair saved, no flag.
    MemoryPairs full{desert::kForecourtPairs, found({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), false};
    EXPECT_TRUE(full.isSolved());
}

}  // namespace
}  // namespace velmorra::game::puzzles
