// The temple's left chamber: what its reveal and its pumps do when the player does not wait.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmorra::game
