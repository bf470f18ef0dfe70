// The temple's left chamber: what its reveal and its pumps do when the player does not wait.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kTemple = "scenes.ruins_temple";
constexpr const char* kChamber = "scenes.ruins_temple_left";
constexpr const char* kPumps = "scenes.ruins_temple_left_wall_puzzle";

struct TempleLeftTest : ::testing::Test {
    Harness h;
    TempleLeftTest() {
        steps().ruinsTempleFastTravelClosed = true;
        steps().ruinsTempleLeftWaterPoured = true;
    }
    Steps& steps() { return h.game().steps(); }
};

// The pumps' return holds the overlays back; the reveal lets them go. Leaving before its pause has
// run must not keep them held for the rest of the game.
TEST_F(TempleLeftTest, TheOverlaysComeBackEvenWhenTheRevealIsLeftAtOnce) {
    steps().ruinsTempleLeftWallPuzzleSolved = true;
    h.game().globals.preventPopups = true;
    h.goTo(kChamber);
    EXPECT_TRUE(steps().ruinsTempleLeftWallPuzzleMoved) << "the reveal is recorded as it begins";
    h.step(100);
    h.goTo(kTemple);
    h.step(1000);
    EXPECT_FALSE(h.game().globals.preventPopups);
    // Back in the chamber the panel has gone and the carved wall answers.
    h.goTo(kChamber);
    h.step(100);
    EXPECT_TRUE(h.tap(483, 230));
}

// A pump left in the middle of its run is free again on the next visit; one still running refuses.
TEST_F(TempleLeftTest, APumpStillRunningRefusesAndOneLeftMidRunIsFreeAgain) {
    h.goTo(kPumps);
    h.step(100);
    constexpr double kPump2X = 647, kKnobY = 313;
    h.tap(kPump2X, kKnobY);
    h.step(1000);
    h.tap(kPump2X, kKnobY);
    EXPECT_EQ(h.settings().puzzleRuinsTempleLeftWall, (std::vector<double>{2}));
    h.goTo(kChamber);
    h.goTo(kPumps);
    h.step(100);
    h.tap(kPump2X, kKnobY);
    EXPECT_EQ(h.settings().puzzleRuinsTempleLeftWall, (std::vector<double>{2, 2}));
}

// The game closed in the 3000 ms between the last press and the return: Continue opens the pumps
// again. They refuse every press, and each way back leads to the chamber, which plays the reveal.
TEST_F(TempleLeftTest, PumpsFoundOpenBeforeTheirReturnRefusePressesAndEveryWayBackLeadsToTheReveal) {
    constexpr double kBackX = 60, kBackY = 768 - 175;
    struct Way {
        const char* name;
        std::function<void(Harness&)> take;
    };
    const std::vector<Way> ways{{"back button", [&](Harness& g) { g.tap(kBackX, kBackY); }},
                                {"back key", [](Harness& g) { g.key("back"); }},
                                {"escape key", [](Harness& g) { g.key("escape"); }}};
    const std::vector<double> won{2, 2, 3, 2, 1, 1, 3};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        steps().ruinsTempleLeftWallPuzzleSolved = true;
        steps().ruinsTempleLeftWallPuzzleMoved = false;
        h.settings().puzzleRuinsTempleLeftWall = won;
        h.visit(kPumps);
        for (double x : {336.0, 647.0, 955.0}) h.tap(x, 313);
        EXPECT_EQ(h.settings().puzzleRuinsTempleLeftWall, won);
        EXPECT_FALSE(h.played("pumpHandle"));
        EXPECT_EQ(h.picture("images/hud/hud_btn_back.png").alpha, 1) << "the back button stands as on any visit";
        way.take(h);
        h.step(1500);
        EXPECT_EQ(h.scene(), kChamber);
        EXPECT_TRUE(steps().ruinsTempleLeftWallPuzzleMoved);
    }
}

// On the visit of the reveal the carved wall answers only once the 600 ms pause has run; until
// then the solved panel in front of it takes the tap and does nothing.
TEST_F(TempleLeftTest, TheCarvedWallAnswersOnTheRevealsVisitOnlyOnceItsPauseHasRun) {
    steps().ruinsTempleLeftWallPuzzleSolved = true;
    h.goTo(kChamber);
    h.step(300);
    h.tap(483, 230);
    h.step(2000);
    EXPECT_EQ(h.scene(), kChamber) << "neither the clue nor the pumps open before the panel rises";
    h.tap(483, 230);
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.ruins_temple_left_wall_clue");
}

// A resize while the panel rises changes nothing of its reveal.
TEST_F(TempleLeftTest, AResizeWhileThePanelRisesLeavesItRaisedAndTheHookBared) {
    steps().ruinsTempleLeftWallPuzzleSolved = true;
    h.game().globals.preventPopups = true;
    h.goTo(kChamber);
    h.step(1000);
    h.event("resize");
    h.step(4000);
    EXPECT_DOUBLE_EQ(h.picture("images/objects/obj_ruins_temple_left_wall_puzzle.png").y, 73);
    EXPECT_DOUBLE_EQ(h.picture("images/items/item_grappling_hook.jpg").alpha, 1);
    EXPECT_FALSE(h.game().globals.preventPopups);
}

// Two fingers at once on the pump panel and the way back lead one way only, with its music.
TEST_F(TempleLeftTest, TwoFingersOnThePanelAndTheWayBackLeadOneWay) {
    h.visit(kChamber);
    h.pressTogether({445, 223}, {940, 370});
    h.step(3000);
    EXPECT_EQ(h.scene(), kPumps);
    EXPECT_EQ(h.settings().currentSceneMusicType, "puzzle");
    h.key("back");
    h.step(1500);
    EXPECT_EQ(h.scene(), kChamber);
    EXPECT_EQ(h.settings().currentSceneMusicType, "main");
}

// ---------------------------------------------------------------- the table

struct TempleTableTest : ::testing::Test {
    Harness h;
    TempleTableTest() { steps().ruinsTempleFastTravelClosed = true; }
    Steps& steps() { return h.game().steps(); }
    bool shown(const char* path) {
        auto found = h.pictures(path);
        return !found.empty() && found.front()->alpha > 0 && found.front()->isVisible &&
               found.front()->parent()->isVisible;
    }
};

// Until the lid has gone the broom under it takes no touch; a solved table opened again shows it
// lying there without the lid sliding again, and empty once it is taken.
TEST_F(TempleTableTest, TheBroomIsTakenOnlyFromTheOpenTableWhichReopensOpen) {
    constexpr const char* kTable = "scenes.ruins_temple_table_puzzle";
    constexpr const char* kBroom = "images/items/item_broom.jpg";
    constexpr const char* kLid = "images/puzzles/ruins_temple_table/door.png";
    h.visit(kTable);
    EXPECT_FALSE(shown(kBroom));
    h.tap(524, 358);
    EXPECT_FALSE(steps().itemBroomTaken);

    steps().ruinsTempleTablePuzzleSolved = true;
    h.goTo("scenes.ruins_temple");
    h.visit(kTable);
    EXPECT_FALSE(shown(kLid));
    EXPECT_TRUE(shown(kBroom));
    EXPECT_FALSE(h.played("stoneSlide4"));
    h.tap(524, 358);
    EXPECT_TRUE(steps().itemBroomTaken);
    EXPECT_TRUE(h.game().state.items.contains("broom"));

    h.goTo("scenes.ruins_temple");
    h.visit(kTable);
    EXPECT_FALSE(shown(kLid));
    EXPECT_FALSE(shown(kBroom));
}

}  // namespace
}  // namespace velmorra::game
