// The floor board of turning lines: a press turns a row or column of four tiles one step towards
// its arrow, a tile waiting at the arrow's end jumps across first, and only the window counts.

#include <gtest/gtest.h>

#include "game/puzzles/turning_lines.hpp"

namespace velmorra::game::puzzles {
namespace {

using Towards = TurningLines::Arrow::Towards;

const std::vector<double> kStart{0, 0, 0, 0, 0,  0, 5, 7, 1, 10, 0,  3,  9,  8, 11,
                                 0, 2, 4, 6, 12, 0, 13, 14, 15, 0};

std::vector<int> window(const TurningLines& board) {
    std::vector<int> out;
    for (int cell : TurningLines::kWindow) out.push_back(board.tileAt(cell));
    return out;
}

TEST(TurningLines, PressesTurnALineTowardsTheirArrowAndTheWaitingTileJumpsAcrossFirst) {
    TurningLines board{kStart, kStart};
    EXPECT_EQ(window(board), (std::vector<int>{5, 7, 1, 3, 9, 8, 2, 4, 6}));

    // Row 2 to the left: 7 1 10, with 5 waiting at the left.
    EXPECT_FALSE(board.jumpAcross({Towards::Left, 2})) << "10 already waits at the far end";
    auto moves = board.turn({Towards::Left, 2});
    EXPECT_EQ(board.tileAt(6), 5);
    EXPECT_EQ(board.tileAt(10), 0);
    EXPECT_EQ((std::vector<int>{board.tileAt(7), board.tileAt(8), board.tileAt(9)}), (std::vector<int>{7, 1, 10}));
    ASSERT_EQ(moves[0].tile, 5);
    EXPECT_EQ(moves[0].from, 7);
    EXPECT_EQ(moves[0].to, 6);
    EXPECT_EQ(moves[3].tile, 10);
    EXPECT_EQ(moves[3].from, 10);
    EXPECT_EQ(moves[3].to, 9);

    // Again: 5 jumps to the right end first, then 1 10 5 with 7 waiting at the left.
    auto jump = board.jumpAcross({Towards::Left, 2});
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->tile, 5);
    EXPECT_EQ(jump->from, 6);
    EXPECT_EQ(jump->to, 10);
    board.turn({Towards::Left, 2});
    EXPECT_EQ((std::vector<int>{board.tileAt(6), board.tileAt(7), board.tileAt(8), board.tileAt(9), board.tileAt(10)}),
              (std::vector<int>{7, 1, 10, 5, 0}));

    // Column 2 down, from the start: 13 jumps to the top, giving 13 5 3 with 2 waiting below.
    TurningLines fresh{kStart, kStart};
    board = fresh;
    board.turn({Towards::Down, 2});
    EXPECT_EQ((std::vector<int>{board.tileAt(2), board.tileAt(7), board.tileAt(12), board.tileAt(17), board.tileAt(22)}),
              (std::vector<int>{0, 13, 5, 3, 2}));
}

TEST(TurningLines, FourPressesOfOneArrowBringItsWindowBackWithTheFourthTileAtItsEnd) {
    for (auto arrow : {TurningLines::Arrow{Towards::Up, 2}, {Towards::Up, 3}, {Towards::Up, 4}, {Towards::Down, 3},
                       {Towards::Left, 3}, {Towards::Right, 2}, {Towards::Right, 4}, {Towards::Left, 4}}) {
        TurningLines board{kStart, kStart};
        auto line = TurningLines::lineOf(arrow);
        int fourth = board.tileAt(line.front()) != 0 ? board.tileAt(line.front()) : board.tileAt(line.back());
        for (int press = 0; press < 4; ++press) board.turn(arrow);
        EXPECT_EQ(window(board), window(TurningLines{kStart, kStart}));
        EXPECT_EQ(board.tileAt(line.front()), fourth);
        EXPECT_EQ(board.tileAt(line.back()), 0);
        EXPECT_TRUE(TurningLines::isSound(board.saved()));
    }
}

TEST(TurningLines, OnlyTheWindowSolvesAndAnUnsoundSavedBoardGivesWayToTheStart) {
    std::vector<double> solved{0, 0, 0, 0, 0,  10, 1, 2, 3, 0, 0,  4,  5,  6, 11,
                               0, 7, 8, 9, 12, 0, 13, 14, 15, 0};
    EXPECT_TRUE(TurningLines(solved, kStart).isSolved());
    EXPECT_FALSE(TurningLines(kStart, kStart).isSolved());

    auto with = [](std::size_t cell, double tile) {
        auto b = kStart;
        b[cell - 1] = tile;
        return b;
    };
    struct Case {
        const char* what;
        std::vector<double> cells;
    };
    for (const auto& [what, cells] :
         {Case{"too short", {0, 0, 0}}, Case{"empty", {}}, Case{"a corner filled", with(1, 10)},
          Case{"a tile twice", with(7, 7)}, Case{"part of a tile", with(7, 5.5)}, Case{"no such tile", with(7, 16)},
          Case{"a hole in the window", with(13, 0)},
          Case{"both ends of a line taken", [&] {
               auto b = with(11, 10);   // 10 moved from the right end of row 2 to the left of row 3
               b[9] = 0;
               return b;
           }()}}) {
        EXPECT_FALSE(TurningLines::isSound(cells)) << what;
        EXPECT_EQ(TurningLines(cells, kStart).saved(), kStart) << what;
    }
    EXPECT_TRUE(TurningLines::isSound(kStart));
    EXPECT_TRUE(TurningLines::isSound(solved));
    EXPECT_EQ(TurningLines(solved, kStart).saved(), solved);
}

// The floor must be solvable by presses alone, or a player is stuck before its skip button: this
// is one short way from the start to the window reading 1 to 9, pressed through the real rules.
TEST(TurningLines, TheStartingFloorIsSolvedByPresses) {
    TurningLines board{kStart, kStart};
    const std::vector<TurningLines::Arrow> presses{
        {Towards::Down, 3}, {Towards::Right, 2}, {Towards::Right, 4}, {Towards::Right, 2},
        {Towards::Down, 3}, {Towards::Left, 3},  {Towards::Down, 4},  {Towards::Left, 4},
        {Towards::Down, 3}, {Towards::Left, 3},  {Towards::Up, 4}};
    for (std::size_t i = 0; i < presses.size(); ++i) {
        EXPECT_FALSE(board.isSolved()) << "solved early, before press " << i + 1;
        board.turn(presses[i]);
        ASSERT_TRUE(TurningLines::isSound(board.saved())) << "after press " << i + 1;
    }
    EXPECT_EQ(window(board), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(board.isSolved());
}

TEST(TurningLines, CellsLieOnTheBoardsGrid) {
    EXPECT_EQ(TurningLines::centreOf(1), (std::array<double, 2>{231, 104}));
    EXPECT_EQ(TurningLines::centreOf(13), (std::array<double, 2>{511, 384}));
    EXPECT_EQ(TurningLines::centreOf(25), (std::array<double, 2>{791, 664}));
}

}  // namespace
}  // namespace velmorra::game::puzzles
