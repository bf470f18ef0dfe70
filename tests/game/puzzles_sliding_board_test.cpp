// Sliding tiles with one hole: which tile moves where, the order it looks in, the row edges, the
// target test and what a damaged save gives.

#include <gtest/gtest.h>

#include "game/puzzles/sliding_board.hpp"

namespace velmorra::game::puzzles {
namespace {

using Values = SlidingBoard::Values;

// 3 by 3, cells 0-based in reading order.
SlidingBoard board(Values values) { return SlidingBoard{3, 3, values, values}; }

// Most rows tap the centre, cell 4, whose neighbours on a board three wide are 1, 3, 5 and 7.
// Cells 2 and 3 differ by one as well, but lie in different rows, so they must not count as
// neighbours.
TEST(SlidingBoard, ATileBesideTheHoleSlidesIntoItAndOthersStay) {
    struct Case {
        const char* what;
        int hole;
        int tapped;
        // The cell the tile lands on, which is where the hole was; nullopt when the tap moves
        // nothing.
        std::optional<int> to;
    };
    for (const auto& c : std::vector<Case>{
             {"up", 1, 4, 1},
             {"right", 5, 4, 5},
             {"down", 7, 4, 7},
             {"left", 3, 4, 3},
             {"not beside", 8, 4, std::nullopt},
             {"diagonal", 0, 4, std::nullopt},
             // The last of a row is not beside the first of the next, nor the other way.
             {"across the right edge", 3, 2, std::nullopt},
             {"across the left edge", 2, 3, std::nullopt},
             {"the hole itself", 4, 4, std::nullopt},
             {"off the board", 4, 9, std::nullopt},
         }) {
        // Nine different letters, so a tile that ends up in the wrong cell cannot pass for
        // another.
        Values values{"a", "b", "c", "d", "e", "f", "g", "h", "i"};
        values[static_cast<std::size_t>(c.hole)] = "";
        auto b = board(values);
        EXPECT_EQ(b.slide(c.tapped), c.to) << c.what;
        if (c.to) {
            // values still holds the layout from before the slide, so it tells which tile should
            // have arrived.
            EXPECT_EQ(b.values()[static_cast<std::size_t>(*c.to)], values[static_cast<std::size_t>(c.tapped)]) << c.what;
            EXPECT_EQ(b.values()[static_cast<std::size_t>(c.tapped)], "") << c.what;
        } else {
            EXPECT_EQ(b.values(), values) << c.what;
        }
    }
}

TEST(SlidingBoard, ATileMovesOnFromTheCellItNowHolds) {
    auto b = board({"a", "b", "c", "d", "e", "f", "g", "h", ""});
    // The hole starts at 8. "f" goes from 5 to 8, then "e" from 4 to 5, and the second tap on 5
    // finds "e" there and sends it back to 4, leaving the hole at 5.
    EXPECT_EQ(b.slide(5), 8);
    EXPECT_EQ(b.slide(4), 5);
    EXPECT_EQ(b.slide(5), 4);
    EXPECT_EQ(b.values(), (Values{"a", "b", "c", "d", "e", "", "g", "h", "f"}));
}

TEST(SlidingBoard, TheTargetNamesOnlyTheCellsThatMatter) {
    auto b = board({"1", "x", "x", "x", "", "x", "x", "x", "2"});
    EXPECT_TRUE(b.matches({{0, "1"}, {8, "2"}}));
    EXPECT_FALSE(b.matches({{0, "1"}, {8, "x"}}));
    // Cell 9 is past the last cell, 8: such a target simply does not match.
    EXPECT_FALSE(b.matches({{9, "1"}}));
}

TEST(SlidingBoard, ADamagedSaveGivesTheStart) {
    const Values start{"1", "blank", "blank", "2", "", "blank", "3", "blank", "4"};
    const Values moved{"1", "blank", "blank", "2", "blank", "", "3", "blank", "4"};
    // The accepted save holds the same pieces as the start, with cells 4 and 5 exchanged.
    EXPECT_EQ((SlidingBoard{3, 3, moved, start}.values()), moved);
    // In order: no cells at all, one cell short, no hole, a second "1" in place of a blank, and
    // two holes.
    for (const auto& damaged : std::vector<Values>{
             {},
             {"1", "blank", "blank", "2", "", "blank", "3", "blank"},
             {"1", "blank", "blank", "2", "blank", "blank", "3", "blank", "4"},
             {"1", "1", "blank", "2", "", "blank", "3", "blank", "4"},
             {"1", "", "blank", "2", "", "blank", "3", "blank", "4"},
         })
        EXPECT_EQ((SlidingBoard{3, 3, damaged, start}.values()), start);
}

}  // namespace
}  // namespace velmorra::game::puzzles
