// Select-and-swap tiles: selecting, letting go, swapping, winning, and what a damaged save gives.

#include <gtest/gtest.h>

#include "game/puzzles/swap_board.hpp"

namespace velmorra::game::puzzles {
namespace {

// A 2 by 2 board, 100 apart from (100, 100); tiles 0 and 1 change places to win.
const std::vector<Centre> kCells = gridCells(2, 2, {100, 100}, 100);
const SwapBoard::Saved kStart{{200, 100}, {100, 100}, {100, 200}, {200, 200}};

TEST(SwapBoardCells, RunInReadingOrder) {
    EXPECT_EQ(kCells, (std::vector<Centre>{{100, 100}, {200, 100}, {100, 200}, {200, 200}}));
    auto gate = gridCells(4, 4, {361, 234}, 100);
    ASSERT_EQ(gate.size(), 16U);
    EXPECT_EQ(gate[4], (Centre{361, 334}));
    EXPECT_EQ(gate[15], (Centre{661, 534}));
}

TEST(SwapBoard, ATouchSelectsTheSameTileLetsGoAndAnotherSwapsTheTwo) {
    SwapBoard board{kCells, kStart, kStart};
    EXPECT_EQ(board.tilesHome(), 2U);
    EXPECT_EQ(board.touch(2), SwapBoard::Touch::Selected);
    EXPECT_EQ(board.selected(), 2U);
    EXPECT_EQ(board.touch(2), SwapBoard::Touch::Released);
    EXPECT_FALSE(board.selected());
    EXPECT_EQ(board.saved(), kStart);

    // Moving a tile away from home is allowed.
    EXPECT_EQ(board.touch(2), SwapBoard::Touch::Selected);
    EXPECT_EQ(board.touch(0), SwapBoard::Touch::Swapped);
    EXPECT_FALSE(board.selected());
    EXPECT_EQ(board.lastSwap(), (std::pair<std::size_t, std::size_t>{2, 0}));
    EXPECT_EQ(board.at(2), (Centre{200, 100}));
    EXPECT_EQ(board.at(0), (Centre{100, 200}));
    EXPECT_EQ(board.tilesHome(), 1U);
    EXPECT_FALSE(board.isSolved());
    EXPECT_EQ(board.saved(), (SwapBoard::Saved{{100, 200}, {100, 100}, {200, 100}, {200, 200}}));
}

TEST(SwapBoard, TheSwapThatBringsTheLastTileHomeWins) {
    SwapBoard board{kCells, kStart, kStart};
    board.touch(1);
    board.touch(0);
    EXPECT_TRUE(board.isSolved());
    EXPECT_EQ(board.saved(), (SwapBoard::Saved{{100, 100}, {200, 100}, {100, 200}, {200, 200}}));
    // A solved board still answers touches.
    EXPECT_EQ(board.touch(3), SwapBoard::Touch::Selected);
    EXPECT_EQ(board.touch(9), std::nullopt);
    EXPECT_EQ(board.selected(), 3U);
}

TEST(SwapBoard, ASavedArrangementResumesAndADamagedOneGivesTheStart) {
    const SwapBoard::Saved halfDone{{100, 100}, {100, 200}, {200, 100}, {200, 200}};
    EXPECT_EQ((SwapBoard{kCells, halfDone, kStart}.saved()), halfDone);
    struct Case {
        const char* what;
        SwapBoard::Saved saved;
    };
    for (const auto& c : std::vector<Case>{
             {"empty", {}},
             {"one tile short", {{200, 100}, {100, 100}, {100, 200}}},
             {"a tile off every cell", {{200, 100}, {100, 100}, {100, 201}, {200, 200}}},
             {"two tiles on one cell", {{200, 100}, {200, 100}, {100, 200}, {200, 200}}},
             {"not a pair", {{200, 100}, {100}, {100, 200}, {200, 200}}},
         }) {
        EXPECT_FALSE(SwapBoard::isArrangement(kCells, c.saved)) << c.what;
        EXPECT_EQ((SwapBoard{kCells, c.saved, kStart}.saved()), kStart) << c.what;
    }
}

}  // namespace
}  // namespace velmorra::game::puzzles
