// The desert grid: where each move leads, the pictures its cells keep, and what it makes of
// desert settings the game never writes.

#include <gtest/gtest.h>

#include <set>

#include "engine/seeded_random.hpp"
#include "game/lib/desert_grid.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::desert {
namespace {

// Builds settings standing on one cell, in a desert scene unless told otherwise. Multiplying by
// 1.0 gives the doubles the saved list holds; an int variable inside the braces would be a
// narrowing conversion, which does not compile.
Settings at(int row, int column, std::string scene = "scenes.desert_1") {
    Settings s;
    s.desertLocation = {1.0 * row, 1.0 * column};
    s.currentScene = std::move(scene);
    return s;
}

struct MoveCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only characters googletest accepts there.
    const char* name;
    Cell from;
    Direction direction;
    // The scene shown before the move. It matters because two ordinary cells in a row must not use
    // the same scene: the move picks whichever twin is not showing.
    std::string current;
    std::string scene;
    Transition transition;
    Cell to;
    bool special;  // into the oasis or the canyon gate: music, flash
};

class DesertMoves : public ::testing::TestWithParam<MoveCase> {};

// Each case is one step from a cell. The move rewrites the settings in place, so the new cell is
// read from the same object afterwards, then once more from a saved copy.
TEST_P(DesertMoves, LeadWhereTheGridSays) {
    const auto& c = GetParam();
    Settings s = at(c.from.row, c.from.column, c.current);
    const Move m = move(s, c.direction);
    EXPECT_EQ(m.scene, c.scene);
    EXPECT_EQ(m.transition, c.transition);
    EXPECT_TRUE(m.save);
    EXPECT_EQ(m.musicToMain, c.special);
    EXPECT_EQ(m.flash, c.special);
    EXPECT_FALSE(m.hideDesertButtons);
    EXPECT_EQ(location(s), c.to);
    // The move is saved before the next cell is built, and read back the same.
    EXPECT_EQ(location(testing::savedAndReadBack(s)), c.to);
}

using D = Direction;
using T = Transition;
// Up adds one to the row and Right one to the column; columns may go below zero, as from {3, 0} to
// {3, -1}. A sideways move slides against its direction, so Left gives SlideRight, while Up and
// Down fade. Cells {7, 2} and {10, 7} have scenes of their own, reached from all four sides
// whichever twin was showing.
INSTANTIATE_TEST_SUITE_P(
    Grid, DesertMoves,
    ::testing::Values(
        MoveCase{"upToTheOtherTwin", {1, 4}, D::Up, "scenes.desert_1", "scenes.desert_2", T::Fade, {2, 4}, false},
        MoveCase{"backToTheFirstTwin", {2, 4}, D::Down, "scenes.desert_2", "scenes.desert_1", T::Fade, {1, 4}, false},
        // From the entrance (or the map) the current scene is no twin: the first one.
        MoveCase{"fromElsewhere",
                 {1, 4},
                 D::Left,
                 "scenes.desert_entrance",
                 "scenes.desert_1",
                 T::SlideRight,
                 {1, 3},
                 false},
        MoveCase{
            "pastColumnNought", {3, 0}, D::Left, "scenes.desert_1", "scenes.desert_2", T::SlideRight, {3, -1}, false},
        MoveCase{"right", {3, -1}, D::Right, "scenes.desert_2", "scenes.desert_1", T::SlideLeft, {3, 0}, false},
        MoveCase{"oasisFromBelow", {6, 2}, D::Up, "scenes.desert_1", "scenes.desert_oasis", T::Fade, {7, 2}, true},
        MoveCase{"oasisFromAbove", {8, 2}, D::Down, "scenes.desert_1", "scenes.desert_oasis", T::Fade, {7, 2}, true},
        MoveCase{"oasisFromTheRight",
                 {7, 3},
                 D::Left,
                 "scenes.desert_2",
                 "scenes.desert_oasis",
                 T::SlideRight,
                 {7, 2},
                 true},
        MoveCase{
            "oasisFromTheLeft", {7, 1}, D::Right, "scenes.desert_1", "scenes.desert_oasis", T::SlideLeft, {7, 2}, true},
        MoveCase{
            "canyonFromBelow", {9, 7}, D::Up, "scenes.desert_2", "scenes.desert_canyon_gate", T::Fade, {10, 7}, true},
        MoveCase{"canyonFromAbove",
                 {11, 7},
                 D::Down,
                 "scenes.desert_1",
                 "scenes.desert_canyon_gate",
                 T::Fade,
                 {10, 7},
                 true},
        MoveCase{"canyonFromTheLeft",
                 {10, 6},
                 D::Right,
                 "scenes.desert_1",
                 "scenes.desert_canyon_gate",
                 T::SlideLeft,
                 {10, 7},
                 true},
        MoveCase{"canyonFromTheRight",
                 {10, 8},
                 D::Left,
                 "scenes.desert_1",
                 "scenes.desert_canyon_gate",
                 T::SlideRight,
                 {10, 7},
                 true}),
    [](const auto& p) { return std::string{p.param.name}; });

// Row 1 is the lowest, so Down from it leaves the grid instead of making row 0. The cell stays {1,
// -3} and there is no new cell to save, hence the false save flag.
TEST(DesertGrid, DownFromTheFirstRowLeavesForTheEntranceAndKeepsTheCell) {
    Settings s = at(1, -3);
    const Move m = move(s, Direction::Down);
    EXPECT_EQ(m.scene, "scenes.desert_entrance");
    EXPECT_FALSE(m.save);
    EXPECT_TRUE(m.musicToMain);
    EXPECT_TRUE(m.hideDesertButtons);
    EXPECT_EQ(location(s), (Cell{1, -3}));
}

TEST(DesertGrid, ANewGameShowsPictureOneAtTheStartAndNoneOfItsNeighboursDoes) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::SeededRandom random{seed};
        Settings s;
        EXPECT_EQ(pictureHere(s, random).number, 1);
        // The start's neighbours above, left and right; below it is the entrance. The records pile
        // up in the same settings, so each draw here already has the start's picture to avoid.
        for (Cell c : {Cell{2, 4}, Cell{1, 3}, Cell{1, 5}}) {
            s.desertLocation = {1.0 * c.row, 1.0 * c.column};
            EXPECT_NE(pictureHere(s, random).number, 1) << "seed " << seed;
        }
    }
}

TEST(DesertGrid, ACellKeepsItsPictureAndIsRecordedOnce) {
    engine::SeededRandom random{7};
    Settings s = at(5, 5);
    const Picture first = pictureHere(s, random);
    EXPECT_TRUE(first.recorded);
    // Counted after the first draw and compared with the later size, so the test does not depend
    // on how many records the list holds besides this cell's.
    const auto records = s.desertScenes.size();
    Settings back = testing::savedAndReadBack(s);
    const Picture again = pictureHere(back, random);
    EXPECT_EQ(again.number, first.number);
    EXPECT_FALSE(again.recorded);
    EXPECT_EQ(back.desertScenes.size(), records);
}

// Pictures run from 1 to 11. The four direct neighbours use 2, 3, 4 and 5, which leaves 1 and 6 to
// 11. The diagonal cell's 6 stays allowed, since only cells sharing a side count.
TEST(DesertGrid, ACellAmongFourPicturedNeighboursGetsOneOfTheOtherSeven) {
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::SeededRandom random{seed};
        Settings s = at(5, 5);
        s.desertScenes = {{6, 5, 2}, {4, 5, 3}, {5, 6, 4}, {5, 4, 5}, {6, 6, 6}};  // and a diagonal one
        const int picture = pictureHere(s, random).number;
        EXPECT_TRUE(picture == 1 || picture >= 6) << picture;
        seen.insert(picture);
    }
    // Equality also demands that each of the seven turns up at least once. The seeds are fixed, so
    // the outcome is the same on every run.
    EXPECT_EQ(seen, (std::set<int>{1, 6, 7, 8, 9, 10, 11}));
}

// A record is row, column, picture. Cell {3, 3} has two, and the later 9 wins over the 2; a cell
// without a record gives 0, which is no picture's number.
TEST(DesertGrid, TheLastRecordOfACellIsItsPicture) {
    Settings s = at(1, 4);
    s.desertScenes = {{1, 4, 1}, {3, 3, 2}, {3, 3, 9}};
    EXPECT_EQ(pictureOf(s, {3, 3}), 9);
    EXPECT_EQ(pictureOf(s, {3, 4}), 0);
}

// However long the walk, the list stays within its bound, and the start and the cells near it
// keep their pictures: the ones pushed out are the farthest.
TEST(DesertGrid, ALongWalkKeepsTheListBoundedAndTheNearCells) {
    engine::SeededRandom random{3};
    Settings s;
    (void)pictureHere(s, random);
    std::vector<std::vector<double>> near;
    for (int step = 0; step < 3000; ++step) {
        (void)move(s, Direction::Up);
        // Copied after the eleventh move but before that cell's picture is drawn, so it holds the
        // cells of rows 1 to 11 and not yet row 12.
        if (step == 10) near = s.desertScenes;
        (void)pictureHere(s, random);
        ASSERT_LE(s.desertScenes.size(), kCellsKept);
    }
    // The walk visits 3001 cells, far more than the bound, so the list must end exactly full, not
    // merely under it.
    EXPECT_EQ(s.desertScenes.size(), kCellsKept);
    for (const auto& record : near)
        EXPECT_EQ(pictureOf(s, {static_cast<int>(record[0]), static_cast<int>(record[1])}),
                  static_cast<int>(record[2]));
}

struct DamageCase {
    const char* name;
    Settings::Numbers location;
    Settings::NumberRows scenes;
    Cell opensAt;
    // The records expected at the front of the list afterwards, in order; only as many entries as
    // this holds are compared.
    Settings::NumberRows kept;
};

class DesertDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DesertDamage, OpensAtTheStartWithNothingElseLost) {
    const auto& c = GetParam();
    Settings s;
    s.desertLocation = c.location;
    s.desertScenes = c.scenes;
    s.currentScene = "scenes.desert_1";
    // An unrelated puzzle's setting, put here as a witness that mending the desert leaves the rest
    // alone.
    s.puzzleDesertTempleHallDoor = {0, 0, 1, 0, 0, 1};
    engine::SeededRandom random{1};
    // The start already has its record in every case, so true here comes from the mending and not
    // from a newly drawn picture.
    EXPECT_TRUE(pictureHere(s, random).recorded);  // mended, so saved
    EXPECT_EQ(location(s), c.opensAt);
    EXPECT_EQ(Settings::NumberRows(s.desertScenes.begin(), s.desertScenes.begin() + static_cast<long>(c.kept.size())),
              c.kept);
    EXPECT_EQ(s.puzzleDesertTempleHallDoor, (Settings::Numbers{0, 0, 1, 0, 0, 1}));
}

// A bad location of any kind falls back to the start, {1, 4}. In the last case {2} is too short,
// 12 and -1 are outside the pictures 1 to 11, row 0 is below the grid, and {7, 2} is the oasis,
// which keeps no picture.
INSTANTIATE_TEST_SUITE_P(
    Grid, DesertDamage,
    ::testing::Values(DamageCase{"locationTooShort", {3}, {{1, 4, 1}}, {1, 4}, {{1, 4, 1}}},
                      DamageCase{"locationBelowTheFirstRow", {-2, 4}, {{1, 4, 1}}, {1, 4}, {{1, 4, 1}}},
                      DamageCase{"locationNotWhole", {2.5, 4}, {{1, 4, 1}}, {1, 4}, {{1, 4, 1}}},
                      DamageCase{"locationFarOut", {1e12, 4}, {{1, 4, 1}}, {1, 4}, {{1, 4, 1}}},
                      // Bad records go, good ones stay.
                      DamageCase{"recordsOfTheWrongShape",
                                 {1, 4},
                                 {{1, 4, 1}, {2}, {2, 4, 12}, {0, 4, 3}, {7, 2, 5}, {2, 5, -1}, {1, 5, 3}},
                                 {1, 4},
                                 {{1, 4, 1}, {1, 5, 3}}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(DesertGrid, AHugeSavedListIsCutToTheBoundKeepingTheStart) {
    Settings s;
    for (int row = 1; row <= 100; ++row)
        for (int column = 0; column < 100; ++column) s.desertScenes.push_back({1.0 * row, 1.0 * column, 2});
    // The loop already stored {1, 4} with picture 2, so this is a second record for the start, at
    // the very end of 10,001. Reading 1 afterwards shows that the later record won and survived
    // the cut.
    s.desertScenes.push_back({1, 4, 1});
    EXPECT_TRUE(mend(s));
    EXPECT_EQ(s.desertScenes.size(), kCellsKept);
    EXPECT_EQ(pictureOf(s, kStartCell), 1);
    // A mended list needs no further mending; a second true would report a change where there is
    // none.
    EXPECT_FALSE(mend(s));
}


// A list that lost the start cell's record, which the game never drops, gets it back with picture 1,
// so the start and its neighbours still differ.
TEST(DesertGrid, AListThatLostTheStartGetsItBackWithPictureOne) {
    Settings s;
    s.desertScenes = {{2, 4, 1}, {1, 5, 3}};
    EXPECT_TRUE(mend(s));
    EXPECT_EQ(pictureOf(s, kStartCell), 1);
    EXPECT_EQ(pictureOf(s, {2, 4}), 1);
    EXPECT_EQ(pictureOf(s, {1, 5}), 3);
    EXPECT_FALSE(mend(s));
}

// Far past the bound, the list is cut in one pass to its nearest cells, in their order.
TEST(DesertGrid, AHugeSavedListIsCutInOnePassToTheNearestInTheirOrder) {
    Settings s;
    s.desertScenes.clear();
    // Column 4 keeps clear of the oasis and the canyon gate, and i % 11 keeps the pictures within
    // 1 to 11, so no record is dropped for being bad and only the bound shortens the list.
    for (int i = 0; i < 200'000; ++i) s.desertScenes.push_back({1.0 + i, 4, 1.0 + i % 11});
    EXPECT_TRUE(mend(s));
    ASSERT_EQ(s.desertScenes.size(), kCellsKept);
    // The start is within the bound, at distance 0; the farthest kept is row 512.
    EXPECT_EQ(s.desertScenes.front(), (std::vector<double>{1, 4, 1}));
    // With 512 kept, the last has i = 511; 511 % 11 is 5, so the record is {512, 4, 6}.
    EXPECT_EQ(s.desertScenes.back(), (std::vector<double>{1.0 * kCellsKept, 4, 1.0 + (kCellsKept - 1) % 11}));
}

}  // namespace
}  // namespace velmorra::game::desert
