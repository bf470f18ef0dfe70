// Drag-and-snap tiles: the cavern altar's tiles dragged and let go, each snap saved and read back,
// and a board of slots whose taken point sends its tile to the dragged tile's old place.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/puzzles/seaside.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

// One drag: a tile picked up, moved by the finger's travel and let go.
struct Move {
    int tile;
    Centre travel;
    bool snapped;
    Centre at;  // where the tile lies after it
    bool wins = false;
};

struct AltarCase {
    const char* name;
    SnapBoard::Saved from;
    std::vector<Move> moves;
    SnapBoard::Saved saved;  // at the end
};

const SnapBoard::Saved kStart = Settings{}.puzzleCavernRoom5Altar;

class CavernAltar : public ::testing::TestWithParam<AltarCase> {};

TEST_P(CavernAltar, EachDropIsSavedAndReadBack) {
    const auto& c = GetParam();
    Settings s;
    s.puzzleCavernRoom5Altar = c.from;
    SnapBoard board{seaside::kCavernAltar, s.puzzleCavernRoom5Altar};
    int n = 0;
    for (const auto& m : c.moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        ASSERT_TRUE(board.pickUp(m.tile));
        const Centre from = board.lying(m.tile);
        auto drawn = board.drag(m.tile, m.travel);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(*drawn, (Centre{from.x + m.travel.x, from.y + m.travel.y}));
        auto drop = board.letGo(m.tile);
        ASSERT_TRUE(drop.has_value());
        EXPECT_EQ(drop->snapped, m.snapped);
        EXPECT_EQ(drop->at, m.at);
        EXPECT_EQ(drop->won, m.wins);
        EXPECT_FALSE(drop->movedAside.has_value());
        s.puzzleCavernRoom5Altar = board.saved();
        EXPECT_EQ(SnapBoard(seaside::kCavernAltar, testing::savedAndReadBack(s).puzzleCavernRoom5Altar).saved(),
                  board.saved());
    }
    EXPECT_EQ(s.puzzleCavernRoom5Altar, c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cavern, CavernAltar,
    ::testing::Values(
        // Tile 1 from (312, 189) towards point 13 at (513, 172): 34 off on both axes snaps, 35 does not.
        AltarCase{"thirtyFourSnapsThirtyFiveDoesNot",
                  kStart,
                  {{1, {201 + 35, -17}, false, {312, 189}},
                   {1, {201, -17 + 35}, false, {312, 189}},
                   {1, {201 + 34, -17 - 34}, true, {513, 172}}},
                  {{513, 172}, {719, 189}, {312, 580}, {719, 580}}},
        // Let go far from every point: back to where it lay, nothing saved.
        AltarCase{"farFromEveryPoint", kStart, {{2, {-100, -150}, false, {719, 189}}}, kStart},
        // Two tiles on one point lie stacked; a starting place takes any tile.
        AltarCase{
            "stackedAndParked",
            kStart,
            {{1, {130, 195}, true, {442, 384}}, {2, {-277, 195}, true, {442, 384}}, {3, {407, -391}, true, {719, 189}}},
            {{442, 384}, {442, 384}, {719, 189}, {719, 580}}},
        // The four on their points wins with the last drop; the same points taken by other tiles do not.
        AltarCase{"theWinningDrops",
                  kStart,
                  {{1, {201, -17}, true, {513, 172}},
                   {2, {-64, 266}, true, {655, 455}},
                   {3, {130, -196}, true, {442, 384}},
                   {4, {-276, -54}, true, {443, 526}, true}},
                  {{513, 172}, {655, 455}, {442, 384}, {443, 526}}},
        AltarCase{"theRightPointsForTheWrongTiles",
                  kStart,
                  {{2, {-206, -17}, true, {513, 172}},
                   {1, {343, 266}, true, {655, 455}},
                   {4, {-277, -196}, true, {442, 384}},
                   {3, {131, -54}, true, {443, 526}}},
                  {{655, 455}, {513, 172}, {443, 526}, {442, 384}}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(SnapBoard, AWonBoardTakesNoDragAndResetPutsEveryTileBack) {
    const SnapBoard::Saved won{{513, 172}, {655, 455}, {442, 384}, {443, 526}};
    // Shown with its Solved flag the tiles lie solved and take no drag, so no drop wins twice.
    SnapBoard solved{seaside::kCavernAltar, won, true};
    EXPECT_FALSE(solved.pickUp(1));
    EXPECT_FALSE(solved.reset());
    EXPECT_EQ(solved.saved(), won);

    SnapBoard board{seaside::kCavernAltar, {{442, 384}, {442, 384}, {719, 189}, {1, 2}, {3}}};
    // A tile saved off every point lies at its start.
    EXPECT_EQ(board.lying(4), (Centre{719, 580}));
    EXPECT_TRUE(board.reset());
    EXPECT_EQ(board.saved(), kStart);
    // No drag runs: nothing to move or let go.
    EXPECT_FALSE(board.drag(1, {10, 10}).has_value());
    EXPECT_FALSE(board.letGo(1).has_value());
    EXPECT_FALSE(board.pickUp(5));
}

TEST(SnapBoard, ATakenSlotSendsItsTileToTheDraggedTilesOldPlace) {
    // Four slots in a row, as a row of knights that change places.
    SnapBoard::Values row{.points = {{181, 357}, {399, 357}, {628, 357}, {840, 357}},
                          .start = {{181, 357}, {399, 357}, {628, 357}, {840, 357}},
                          .targets = {{628, 357}, {840, 357}, {399, 357}, {181, 357}},
                          .swapWhenTaken = true};
    SnapBoard board{row, {}};
    board.pickUp(1);
    board.drag(1, {447, 10});
    auto drop = board.letGo(1);
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(drop->movedAside, 3);
    EXPECT_EQ(board.lying(3), (Centre{181, 357}));
    EXPECT_EQ(board.lying(1), (Centre{628, 357}));
    // Let go on its own slot, nothing changes places.
    board.pickUp(2);
    drop = board.letGo(2);
    ASSERT_TRUE(drop.has_value());
    EXPECT_TRUE(drop->snapped);
    EXPECT_FALSE(drop->movedAside.has_value());
}

}  // namespace
}  // namespace velmorra::game::puzzles
