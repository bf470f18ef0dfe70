// Swap and turn: the statue's tiles swap places at once and turn by quarters; a turn is saved as
// it starts, a turning tile is only let go, and the board is won when every tile is home upright.

#include <gtest/gtest.h>

#include "game/puzzles/desert.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

using Touch = SwapAndTurn::Touch;

struct Move {
    enum Kind { On, End } kind;
    int tile;
    Touch touch = Touch::Ignored;  // On: the answer
    bool won = false;              // End: the answer
};
struct StatueCase {
    const char* name;
    SwapAndTurn::Saved saved;
    std::vector<Move> moves;
    SwapAndTurn::Saved state;  // after the last move
};

const SwapAndTurn::Saved kStart{{349, 478, 270}, {512, 384, 90},  {512, 572, 180}, {675, 290, 180},
                                {349, 290, 90},  {675, 478, 270}, {512, 196, 90}};
const SwapAndTurn::Saved kWon{{512, 196, 0}, {675, 290, 0}, {675, 478, 0}, {512, 572, 0},
                              {349, 478, 0}, {349, 290, 0}, {512, 384, 0}};

class SwapAndTurnMoves : public ::testing::TestWithParam<StatueCase> {};

TEST_P(SwapAndTurnMoves, SavesEveryMoveAsItStarts) {
    SwapAndTurn statue{desert::kStatue, GetParam().saved};
    Settings s;
    int n = 0;
    for (const auto& m : GetParam().moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        if (m.kind == Move::On) {
            EXPECT_EQ(statue.touch(m.tile), m.touch);
        } else {
            EXPECT_EQ(statue.turnEnded(m.tile), m.won);
        }
        s.puzzleDesertTempleFloor2Statue = statue.saved();
        EXPECT_EQ(SwapAndTurn(desert::kStatue, testing::savedAndReadBack(s).puzzleDesertTempleFloor2Statue).saved(),
                  statue.saved());
    }
    EXPECT_EQ(statue.saved(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Statue, SwapAndTurnMoves,
    ::testing::Values(
        // Tile 1 from 270: one turn to 0, saved as 0 (never 360).
        StatueCase{"aTurnComesRoundToNought",
                   kStart,
                   {{Move::On, 1, Touch::Selected}, {Move::On, 1, Touch::Turned}, {Move::End, 1}},
                   {{349, 478, 0},
                    {512, 384, 90},
                    {512, 572, 180},
                    {675, 290, 180},
                    {349, 290, 90},
                    {675, 478, 270},
                    {512, 196, 90}}},
        // Two quick touches on a turning tile select it and only let it go.
        StatueCase{"aTurningTileIsOnlyLetGo",
                   kStart,
                   {{Move::On, 2, Touch::Selected},
                    {Move::On, 2, Touch::Turned},
                    {Move::On, 2, Touch::Selected},
                    {Move::On, 2, Touch::Released},
                    {Move::End, 2}},
                   {{349, 478, 270},
                    {512, 384, 180},
                    {512, 572, 180},
                    {675, 290, 180},
                    {349, 290, 90},
                    {675, 478, 270},
                    {512, 196, 90}}},
        // A swap changes places only; a third tile touched after it selects, it does not swap.
        StatueCase{"aSwapThenASelection",
                   kStart,
                   {{Move::On, 1, Touch::Selected}, {Move::On, 7, Touch::Swapped}, {Move::On, 3, Touch::Selected}},
                   {{512, 196, 270},
                    {512, 384, 90},
                    {512, 572, 180},
                    {675, 290, 180},
                    {349, 290, 90},
                    {675, 478, 270},
                    {349, 478, 90}}},
        // The win counts a turn from its start, and comes when the turn ends.
        StatueCase{
            "theLastTurnWinsAtItsEnd",
            {{512, 196, 270}, {675, 290, 0}, {675, 478, 0}, {512, 572, 0}, {349, 478, 0}, {349, 290, 0}, {512, 384, 0}},
            {{Move::On, 1, Touch::Selected},
             {Move::On, 1, Touch::Turned},
             {Move::End, 1, Touch::Ignored, true},
             {Move::On, 2, Touch::Ignored}},
            kWon},
        StatueCase{
            "theLastSwapWinsAtOnce",
            {{675, 290, 0}, {512, 196, 0}, {675, 478, 0}, {512, 572, 0}, {349, 478, 0}, {349, 290, 0}, {512, 384, 0}},
            {{Move::On, 2, Touch::Selected}, {Move::On, 1, Touch::Solved}},
            kWon},
        // Two tiles on one place, or a turn that is no quarter: the start.
        StatueCase{
            "aDamagedSaveGivesTheStart",
            {{512, 196, 0}, {512, 196, 0}, {675, 478, 0}, {512, 572, 0}, {349, 478, 0}, {349, 290, 0}, {512, 384, 0}},
            {},
            kStart},
        StatueCase{
            "aTurnBetweenQuartersGivesTheStart",
            {{512, 196, 45}, {675, 290, 0}, {675, 478, 0}, {512, 572, 0}, {349, 478, 0}, {349, 290, 0}, {512, 384, 0}},
            {},
            kStart}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(SwapAndTurn, ASolvedStatueTakesNoTouch) {
    SwapAndTurn statue{desert::kStatue, kStart, true};
    EXPECT_EQ(statue.touch(1), Touch::Ignored);
    EXPECT_EQ(statue.selected(), 0);
}

}  // namespace
}  // namespace velmorra::game::puzzles
