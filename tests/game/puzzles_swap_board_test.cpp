// Select-and-swap tiles: selecting, letting go, swapping, winning, and what a damaged save gives.

#include <gtest/gtest.h>

#include "game/puzzles/seaside.hpp"
#include "game/puzzles/swap_board.hpp"
#include "puzzle_saves.hpp"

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

// ---- boards saved by slot number: the cavern's cat wall

// Cats touched one after another from the default order, the wall saved after each swap and built
// again from what a new start reads back, as its scene does.
TEST(CatWall, SwapsAreSavedAsSlotNumbersAndTheThirdSwapOpensIt) {
    using Touch = SwapBoard::Touch;
    struct Step {
        std::size_t cat;  // from 0
        Touch touch;
        std::vector<double> saved;  // the slot of each cat after the touch
    };
    Settings s;
    EXPECT_EQ(s.puzzleCavernRoom1Wall, (std::vector<double>{1, 2, 3, 4}));
    SwapBoard wall = swapBoardOf(seaside::kCatWall, s.puzzleCavernRoom1Wall);
    int n = 0;
    for (const auto& step : std::vector<Step>{
             {0, Touch::Selected, {1, 2, 3, 4}},
             {0, Touch::Released, {1, 2, 3, 4}},  // the highlight: let go, no swap
             {0, Touch::Selected, {1, 2, 3, 4}},
             {2, Touch::Swapped, {3, 2, 1, 4}},
             {0, Touch::Selected, {3, 2, 1, 4}},
             {3, Touch::Swapped, {4, 2, 1, 3}},
             {0, Touch::Selected, {4, 2, 1, 3}},
             {1, Touch::Swapped, {2, 4, 1, 3}},
         }) {
        SCOPED_TRACE("touch " + std::to_string(++n));
        EXPECT_EQ(wall.touch(step.cat), step.touch);
        s.puzzleCavernRoom1Wall = slotNumbersOf(seaside::kCatWall, wall);
        EXPECT_EQ(s.puzzleCavernRoom1Wall, step.saved);
        EXPECT_EQ(slotNumbersOf(seaside::kCatWall,
                                swapBoardOf(seaside::kCatWall, testing::savedAndReadBack(s).puzzleCavernRoom1Wall)),
                  step.saved);
        EXPECT_EQ(wall.isSolved(), n == 8);
    }
    // From the left the wall reads cats 3, 1, 4, 2, as the photo shows them.
    EXPECT_EQ(wall.at(2), seaside::kCatWall.slots[0]);
    EXPECT_EQ(wall.at(0), seaside::kCatWall.slots[1]);
    EXPECT_EQ(wall.at(3), seaside::kCatWall.slots[2]);
    EXPECT_EQ(wall.at(1), seaside::kCatWall.slots[3]);
}

TEST(CatWall, ASaveThatIsNoOrderOfTheFourSlotsGivesTheDefault) {
    for (const auto& bad : std::vector<std::vector<double>>{
             {}, {1, 2, 3}, {1, 1, 3, 4}, {0, 2, 3, 4}, {1, 2, 3, 5}, {1.5, 2, 3, 4}, {1, 2, 3, 4, 1}}) {
        EXPECT_EQ(slotNumbersOf(seaside::kCatWall, swapBoardOf(seaside::kCatWall, bad)),
                  (std::vector<double>{1, 2, 3, 4}));
    }
    EXPECT_EQ(slotNumbersOf(seaside::kCatWall, swapBoardOf(seaside::kCatWall, {4, 3, 2, 1})),
              (std::vector<double>{4, 3, 2, 1}));
}

}  // namespace
}  // namespace velmorra::game::puzzles
