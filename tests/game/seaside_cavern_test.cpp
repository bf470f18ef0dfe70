// The cavern's room 1 and its cat wall: the room shows the small cats in the order the puzzle left
// them, and a wall saved in the winning order before its Solved flag opens once when it is shown,
// then lies solved.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kRoom = "scenes.cavern_room_1";
constexpr const char* kWall = "scenes.cavern_room_1_wall_puzzle";

std::string smallCat(int cat) { return "images/objects/obj_cavern_room_1_cat_" + std::to_string(cat) + ".png"; }

TEST(CavernRoom1, TheSmallCatsStandInTheOrderThePuzzleSavedAndADamagedOrderShowsEachAtHome) {
    struct Case {
        settings_types::Numbers saved;
        std::array<double, 4> x;  // of cats 1 to 4
    };
    for (const auto& c : std::vector<Case>{
             {{1, 2, 3, 4}, {700, 747, 794, 841}},
             {{2, 4, 1, 3}, {747, 841, 700, 794}},
             {{4, 3, 2, 1}, {841, 794, 747, 700}},
             {{1, 1, 3, 4}, {700, 747, 794, 841}},
             {{0, 2, 3, 9}, {700, 747, 794, 841}},
             {{}, {700, 747, 794, 841}},
         }) {
        Harness h;
        h.settings().puzzleCavernRoom1Wall = c.saved;
        h.visit(kRoom);
        for (int cat = 1; cat <= 4; ++cat) {
            SCOPED_TRACE("cat " + std::to_string(cat));
            EXPECT_DOUBLE_EQ(h.picture(smallCat(cat)).x, c.x[static_cast<std::size_t>(cat - 1)]);
        }
    }
}

TEST(CavernRoom1WallPuzzle, AWallSavedInTheWinningOrderOpensOnceWhenShownAndThenLiesSolved) {
    Harness h;
    h.addPlace("scenes.cavern_path_1");
    h.settings().puzzleCavernRoom1Wall = {2, 4, 1, 3};
    h.goTo(kWall);
    EXPECT_TRUE(h.game().steps().cavernRoom1WallPuzzleSolved);
    h.step(500);
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_TRUE(h.played("crankAndSlide"));
    // Back waits for the return, which comes once.
    h.key("back");
    h.step(2000);
    EXPECT_EQ(h.scene(), kRoom);
    EXPECT_TRUE(h.played("unlock1"));
    h.step(1000);
    EXPECT_TRUE(h.game().steps().cavernRoom1WallDoorMoved);
    EXPECT_FALSE(h.game().globals.preventPopups);
    h.step(3000);
    EXPECT_EQ(h.scene(), kRoom);
    // Shown again: sunk, no cat takes a touch, nothing runs again.
    h.visit(kWall);
    EXPECT_DOUBLE_EQ(h.picture("images/puzzles/cavern_room_1_wall/cat_1.png").y, 545);
    h.tap(411, 445);
    h.step(2500);
    EXPECT_FALSE(h.played("woodPlace1"));
    EXPECT_FALSE(h.played("crankAndSlide"));
    EXPECT_EQ(h.scene(), kWall);
    EXPECT_EQ(h.settings().puzzleCavernRoom1Wall, (settings_types::Numbers{2, 4, 1, 3}));
}

}  // namespace
}  // namespace velmorra::game
