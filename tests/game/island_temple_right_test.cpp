// The temple's right chambers: the hole the ladder goes into, the chamber below with its ball seen
// from afar, the ring maze whose walls depend on the ball's level, and the well of the third cube.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/puzzles/ring_maze.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Vec2;
using testing::Harness;
using Phase = engine::TouchEvent::Phase;

// Tests the ring puzzle first as a bare rule fed with levels and angles, then inside whole scenes
// driven by taps, finger moves and simulated time. The scene tests set progress flags and the
// stored ring angle, visit the scene, which takes up that state on entry, and then compare
// pictures, flags, sounds and the current scene. The ball's level is kept in step flags and the
// ring's angle in a setting, so the two may be saved at different moments.
constexpr const char* kSide = "scenes.ruins_temple_right";
constexpr const char* kBottom = "scenes.ruins_temple_right_bottom";
constexpr const char* kMaze = "scenes.ruins_temple_right_bottom_wall_puzzle";
constexpr const char* kWell = "scenes.ruins_temple_right_bottom_well";
constexpr const char* kLadder = "images/objects/obj_ruins_temple_right_ladder.jpg";
constexpr const char* kRing = "images/puzzles/ruins_temple_right_bottom_wall/ring.png";
constexpr const char* kBall = "images/puzzles/ruins_temple_right_bottom_wall/ball.png";
constexpr const char* kStone = "images/items/item_sky_windmill_wall_stone.jpg";
constexpr const char* kFarBall = "images/objects/obj_ruins_temple_right_bottom_ball.png";
constexpr const char* kPanel = "images/objects/obj_ruins_temple_right_bottom_puzzle.jpg";
constexpr const char* kWallStone = "images/objects/obj_ruins_temple_right_bottom_stone.jpg";
constexpr const char* kCube = "images/items/item_gold_cube_2.png";
constexpr const char* kStoneItem = "clue_sky_windmill_wall_stone";
constexpr Vec2 kHole{740, 520};
constexpr Vec2 kCentre{512, 384};

// ---------------------------------------------------------------- the rule

const std::vector<puzzles::RingMaze::Level> kLevels{
    {.drop = {194, 229}},
    {.drop = {64, 82}, .stop = puzzles::RingMaze::Stop{.at = 343.3, .blocksClockwise = true, .inside = 343.29}},
    {.drop = {294, 306}, .stop = puzzles::RingMaze::Stop{.at = 10.4, .blocksClockwise = false, .inside = 10.41}},
};

// Both ends of a drop window are excluded: level 1 drops at 194.01 and 228.99 but not at 194 or
// 229. A wall holds from its own angle on, so 343.3 gives 343.29 back; the small gap keeps a ring
// that was put back from counting as held again.
TEST(RingMazeRule, EachLevelHasItsWindowAndItsOwnWallAndTheBallFallsOneLevelAtATime) {
    struct Case {
        int level;
        double angle;
        bool drops;
        std::optional<double> held;
    };
    // The blocked side of a wall ends at upright, where angles start again. On level 2 it runs
    // from 343.3 up, so 10 is free; on level 3 it runs from 0 to 10.4, so 343.3 is free.
    const Case cases[] = {
        {1, 194, false, {}},  {1, 194.01, true, {}}, {1, 228.99, true, {}}, {1, 229, false, {}},
        {1, 359.9, false, {}},  // the first level has no wall
        {2, 70, true, {}},    {2, 343.29, false, {}}, {2, 343.3, false, 343.29}, {2, 359, false, 343.29},
        {2, 10, false, {}},   {3, 300, true, {}},     {3, 10.4, false, 10.41},  {3, 0, false, 10.41},
        {3, 10.41, false, {}}, {3, 343.3, false, {}},
        {4, 200, false, {}},  // out: no window and no wall
    };
    for (const auto& c : cases) {
        const puzzles::RingMaze maze{kLevels, c.level};
        EXPECT_EQ(maze.dropsAt(c.angle), c.drops) << "level " << c.level << " at " << c.angle;
        EXPECT_EQ(maze.held(c.angle), c.held) << "level " << c.level << " at " << c.angle;
    }
    // Three levels are listed, so level 4 is already out here; the maze in the scene takes a
    // fourth drop before it is solved.
    puzzles::RingMaze maze{kLevels, 1};
    EXPECT_EQ(maze.drop(), 2);
    EXPECT_EQ(maze.drop(), 3);
    EXPECT_FALSE(maze.isSolved());
    EXPECT_EQ(maze.drop(), 4);
    EXPECT_TRUE(maze.isSolved());
    EXPECT_EQ(maze.drop(), 4) << "nothing falls further than out";
    EXPECT_EQ(puzzles::RingMaze(kLevels, 9).level(), 4) << "a level past the last is out";
}

// Checking only the angle where a stride ends would miss a jump over the whole blocked stretch:
// from 340 to 5 on level 2 the ring lands where nothing holds it, though it crossed 343.3.
TEST(RingMazeRule, AStrideRoundPastUprightAgainstTheWallStopsAtIt) {
    struct Case {
        int level;
        double from, to;
        std::optional<double> held;
    };
    // Only strides that wrap past upright are answered, and direction decides. From 340 to 5 is 25
    // clockwise into the wall, while 3 to 350 is 13 the other way and passes; level 3 mirrors
    // this.
    const Case cases[] = {
        {2, 340, 5, 343.29},   // clockwise through the wall and round
        {2, 3, 350, {}},       // the open way through upright
        {2, 340, 350, {}},     // past the wall without wrapping: held on the next move instead
        {3, 12, 355, 10.41},   // anticlockwise through the wall
        {3, 355, 12, {}},
        {1, 350, 10, {}},      // no wall
        {4, 350, 10, {}},      // out
    };
    for (const auto& c : cases) {
        const puzzles::RingMaze maze{kLevels, c.level};
        EXPECT_EQ(maze.throughWall(c.from, c.to), c.held) << c.level << ": " << c.from << " to " << c.to;
    }
}

// The flag at position n, counted from 0, stands for level n + 2. Lower flags need not be set,
// which lets later tests set BallAt4 alone and start on the fourth level.
TEST(RingMazeRule, TheDeepestDropSavedGivesTheLevel) {
    EXPECT_EQ(puzzles::levelReached({false, false, false, false}), 1);
    EXPECT_EQ(puzzles::levelReached({true, false, false, false}), 2);
    EXPECT_EQ(puzzles::levelReached({true, true, true, false}), 4);
    EXPECT_EQ(puzzles::levelReached({false, false, true, false}), 4) << "the highest flag wins";
    EXPECT_EQ(puzzles::levelReached({false, false, false, true}), 5);
}

// ---------------------------------------------------------------- the scenes

Vec2 onCircle(double degrees, double radius = 150) {
    // Stage y grows downwards, so growing degrees run clockwise on screen: -90 is straight above
    // the centre, at (512, 234) with the default radius.
    double r = degrees * std::numbers::pi / 180;
    return {kCentre.x + radius * std::cos(r), kCentre.y + radius * std::sin(r)};
}

struct RightTest : ::testing::Test {
    Harness h;
    RightTest() { h.addPlace("scenes.ruins_temple"); }

    Steps& steps() { return h.game().steps(); }
    Settings& settings() { return h.settings(); }
    bool holds(const char* item) { return h.game().state.items.contains(item); }
    engine::Image& picture(const char* path) { return h.picture(path); }
    std::string said() { return h.game().message.key(); }
    void touch(Phase phase, Vec2 at) {
        h.engine().guarded([&] { h.engine().stage.touch(phase, 0, at, h.now()); });
        h.settle();
    }
    // A finger put down on the ring and moved round by `by` degrees (clockwise when positive) in
    // small steps, lifted there unless `lift` is false.
    void turn(double by, bool lift = true, double from = -90) {
        // Each call starts from the top again. The ring does not jump to the finger but turns with
        // its movement, so two calls of turn(100) leave it at 200.
        touch(Phase::Began, onCircle(from));
        const double step = by > 0 ? 4 : -4;
        double done = 0;
        while (std::abs(done) < std::abs(by)) {
            // The last step is cut to end exactly on the amount asked for: 193.5 goes in fours to
            // 192, then straight to 193.5. The wall test's bounds count on no stride being longer
            // than 4.
            done = std::abs(done + step) > std::abs(by) ? by : done + step;
            touch(Phase::Moved, onCircle(from + done));
        }
        if (lift) touch(Phase::Ended, onCircle(from + done));
    }
    double ring() { return picture(kRing).rotation; }
    int count(const std::vector<std::string>& sounds, const char* name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

TEST_F(RightTest, TheHoleTakesOnlyTheLadderAndLeadsDownOnceItStandsThere) {
    h.visit(kSide);
    EXPECT_EQ(picture(kLadder).alpha, 0);
    h.tap(kHole.x, kHole.y);
    EXPECT_EQ(said(), "ruinsTempleRightHole");
    h.hold("rope");
    h.tap(kHole.x, kHole.y);
    EXPECT_TRUE(said().starts_with("wrongItemMessage")) << said();
    EXPECT_TRUE(holds("rope"));
    EXPECT_FALSE(steps().ruinsTempleRightLadderPlaced);

    // The refusal's message is cleared first, so that the later check for silence is about the
    // ladder and not about a message still showing.
    h.game().message.hide();
    h.step(1000);
    h.hold("ladder");
    h.tap(kHole.x, kHole.y);
    EXPECT_EQ(picture(kLadder).alpha, 1);
    EXPECT_FALSE(holds("ladder"));
    EXPECT_TRUE(steps().ruinsTempleRightLadderPlaced);
    EXPECT_TRUE(h.played("woodPlace3"));
    EXPECT_FALSE(h.game().message.shown()) << "the ladder goes in without a word";
    h.step(1000);
    EXPECT_EQ(h.scene(), kSide) << "the player stays until the next tap";

    h.tap(kHole.x, kHole.y);
    EXPECT_TRUE(h.played("footstepsSoft"));
    h.step(2000);
    EXPECT_EQ(h.scene(), kBottom);
    // A later visit shows the ladder in the hole.
    h.visit(kSide);
    EXPECT_EQ(picture(kLadder).alpha, 1);
}

// The wide picture is drawn 40 higher, and the hole's touch area must move with it. The tap at y
// 390 is 90 above the hole's raised point at 480 and hits; on a plain screen it is 130 above 520
// and misses.
TEST_F(RightTest, TheSideChamberStandsHigherOnAWideScreenWithItsHole) {
    Harness wide{{.windowWidth = 1600, .windowHeight = 800}};
    wide.addPlace("scenes.ruins_temple");
    ASSERT_TRUE(wide.game().device.isWide);
    wide.visit(kSide);
    EXPECT_DOUBLE_EQ(wide.picture("images/scenes/scene_ruins_temple_right.jpg").localToStage({0, 0}).y -
                         wide.picture("images/scenes/scene_ruins_temple_right.jpg").y,
                     -40);
    // Above the hole's place on a plain screen, inside where it is drawn here.
    wide.tap(kHole.x, kHole.y - 130);
    EXPECT_EQ(wide.game().message.key(), "ruinsTempleRightHole");
    h.visit(kSide);
    h.tap(kHole.x, kHole.y - 130);
    EXPECT_EQ(said(), "");
}

// The ball's height tells its level, from 268 on the first to 325 once it is out. The last two
// cases leave out earlier flags, so the highest one must decide.
TEST_F(RightTest, TheChamberBelowShowsTheBallWhereTheMazeLeftItAndMarksTheFirstArrival) {
    struct Case {
        std::vector<StepFlag> set;
        double ballY;
        bool panelShown;
    };
    const Case cases[] = {
        {{}, 268, true},
        {{&Steps::ruinsTempleRightBottomWallPuzzleBallAt2}, 282, true},
        {{&Steps::ruinsTempleRightBottomWallPuzzleBallAt2, &Steps::ruinsTempleRightBottomWallPuzzleBallAt3}, 295, true},
        {{&Steps::ruinsTempleRightBottomWallPuzzleBallAt4}, 309, true},
        {{&Steps::ruinsTempleRightBottomWallPuzzleBallAt4, &Steps::ruinsTempleRightBottomWallPuzzleSolved}, 325, false},
    };
    // Only the first arrival may write the steps. The loop below changes flags in memory and takes
    // the count anew before each visit, so a rise would come from the scene itself.
    int writes = h.writesOf("table_steps.json");
    h.visit(kBottom);
    EXPECT_TRUE(steps().ruinsTempleRightLadderUsed);
    EXPECT_GT(h.writesOf("table_steps.json"), writes);
    for (const auto& c : cases) {
        for (StepFlag f : {&Steps::ruinsTempleRightBottomWallPuzzleBallAt2, &Steps::ruinsTempleRightBottomWallPuzzleBallAt3,
                           &Steps::ruinsTempleRightBottomWallPuzzleBallAt4, &Steps::ruinsTempleRightBottomWallPuzzleSolved})
            steps().*f = false;
        for (StepFlag f : c.set) steps().*f = true;
        writes = h.writesOf("table_steps.json");
        h.visit(kBottom);
        EXPECT_EQ(h.writesOf("table_steps.json"), writes) << "later arrivals leave the flag as it is";
        EXPECT_DOUBLE_EQ(picture(kFarBall).y, c.ballY);
        EXPECT_EQ(picture(kPanel).alpha, c.panelShown ? 1 : 0);
        EXPECT_EQ(picture(kWallStone).alpha, 1);
    }
    steps().itemSkyWindmillWallStoneTaken = true;
    h.visit(kBottom);
    EXPECT_EQ(picture(kWallStone).alpha, 0);
}

// Follows one ring across two windows: from 0 to 193.5, just short of 194, then by 2.5 to 196,
// inside. While the ball falls no further drop is taken, so one fast sweep cannot pass two levels.
TEST_F(RightTest, TheBallDropsInsideTheWindowWithAPinAndAFall) {
    h.visit(kMaze);
    turn(193.5);
    EXPECT_NEAR(ring(), 193.5, 1e-6);
    EXPECT_FALSE(steps().ruinsTempleRightBottomWallPuzzleBallAt2) << "short of the window";
    EXPECT_DOUBLE_EQ(picture(kBall).y, 422);
    h.core().takeSoundsPlayed();
    turn(2.5, false);
    EXPECT_TRUE(steps().ruinsTempleRightBottomWallPuzzleBallAt2) << "saved at once, mid-drag";
    EXPECT_EQ(count(h.core().takeSoundsPlayed(), "pinIn"), 1);
    // 455 is halfway between the rests at 422 and 488, so 150 ms is half the fall; the later 200
    // ms see it finished.
    h.step(150);
    EXPECT_NEAR(picture(kBall).y, 455, 1);
    // The finger still down, the ring at 196: a second window reached during the fall drops nothing.
    auto ringTo = [this](double angle) { touch(Phase::Moved, onCircle(-87.5 + angle - 196)); };
    // Runs from 192 down to 72 and so enters the second window, 64 to 82, at 80, 76 and 72 before
    // the ball has landed.
    for (double a = 192; a >= 70; a -= 4) ringTo(a);
    EXPECT_FALSE(steps().ruinsTempleRightBottomWallPuzzleBallAt3);
    h.step(200);
    EXPECT_DOUBLE_EQ(picture(kBall).y, 488);
    // Once it lies on the second level the next move inside the window drops it.
    ringTo(69);
    EXPECT_TRUE(steps().ruinsTempleRightBottomWallPuzzleBallAt3);
    touch(Phase::Ended, onCircle(-87.5 + 69 - 196));
    EXPECT_NEAR(settings().puzzleRuinsTempleRightBottomWall, 69, 1e-6);
}

// A move is held according to where the ring stands before it. From 340 the ring may therefore
// reach 344, past the wall, and the next move sets it to 343.29 instead of adding 4.
TEST_F(RightTest, AWallHoldsTheRingJustInsideAndThatMoveNeitherTurnsNorTicks) {
    steps().ruinsTempleRightBottomWallPuzzleBallAt2 = true;
    settings().soundVolume = 1;
    settings().puzzleRuinsTempleRightBottomWall = 340;
    h.visit(kMaze);
    EXPECT_NEAR(ring(), 340, 1e-9);
    EXPECT_DOUBLE_EQ(picture(kBall).y, 488);
    // Clockwise past the wall: the move that reaches 344 goes through, the next is held back.
    turn(4, false);
    EXPECT_NEAR(ring(), 344, 1e-6);
    h.step(2000);
    const auto ticksBefore = h.audio().calls(engine::RecordingAudio::Call::Kind::Play).size();
    touch(Phase::Moved, onCircle(-90 + 8));
    EXPECT_NEAR(ring(), 343.29, 1e-9);
    EXPECT_EQ(h.audio().calls(engine::RecordingAudio::Call::Kind::Play).size(), ticksBefore) << "a held move ticks not";
    // On and on clockwise it gets no further than one step past the wall.
    for (double f = -90 + 12; f < 90; f += 4) {
        touch(Phase::Moved, onCircle(f));
        EXPECT_LT(ring(), 343.3 + 4.01);
        EXPECT_GE(ring(), 343.29);
    }
    touch(Phase::Moved, onCircle(90));
    touch(Phase::Ended, onCircle(90));
    EXPECT_LT(settings().puzzleRuinsTempleRightBottomWall, 343.3 + 4.01);

    // Counter-clockwise through upright it wraps at once, is stored, and meets the wall on the next move.
    settings().puzzleRuinsTempleRightBottomWall = 3;
    h.visit(kMaze);
    const int writes = h.settingsWrites();
    // On level 2 this way through upright is open. Taking 4 from 3 gives -1, which becomes 359,
    // and the wrap is stored with the finger still down. Since 359 is in the blocked stretch, the
    // next move sets 343.29.
    turn(-4, false);
    EXPECT_NEAR(ring(), 359, 1e-6);
    EXPECT_NEAR(settings().puzzleRuinsTempleRightBottomWall, 359, 1e-6);
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    touch(Phase::Moved, onCircle(-90 - 8));
    EXPECT_NEAR(ring(), 343.29, 1e-9);
    touch(Phase::Ended, onCircle(-90 - 8));
}

// The fourth level's wall gives 352.49 back. A stride of 15 from 350 would come out at 5, beyond
// the blocked stretch, so it must be caught during the move itself; the second stride, towards
// 7.49, is caught the same way.
TEST_F(RightTest, AQuickStrideDoesNotCarryTheRingThroughAWall) {
    steps().ruinsTempleRightBottomWallPuzzleBallAt2 = true;
    steps().ruinsTempleRightBottomWallPuzzleBallAt3 = true;
    steps().ruinsTempleRightBottomWallPuzzleBallAt4 = true;
    settings().puzzleRuinsTempleRightBottomWall = 350;
    h.visit(kMaze);
    touch(Phase::Began, onCircle(-90));
    touch(Phase::Moved, onCircle(-90 + 15));
    EXPECT_NEAR(ring(), 352.49, 1e-9);
    EXPECT_NEAR(settings().puzzleRuinsTempleRightBottomWall, 352.49, 1e-9);
    touch(Phase::Moved, onCircle(-90 + 30));
    EXPECT_NEAR(ring(), 352.49, 1e-9);
    touch(Phase::Ended, onCircle(-90 + 30));
    EXPECT_FALSE(steps().ruinsTempleRightBottomWallPuzzleSolved);
}

// The angle is stored when the finger lifts, so leaving in mid-drag loses the 10 turned since and
// falls back to 100. Turning 100 more then reaches 200, inside the first window.
TEST_F(RightTest, LeavingMidDragKeepsTheLastStoredAngleAndTheBallsLevel) {
    h.visit(kMaze);
    turn(100);
    turn(10, false);
    h.key("back");
    EXPECT_TRUE(h.played("menuButtonClick"));
    // The finger is still down as the scene is left; its late move and lift must neither turn the
    // ring nor store an angle.
    touch(Phase::Moved, onCircle(-30));
    h.step(1500);
    EXPECT_EQ(h.scene(), kBottom);
    touch(Phase::Ended, onCircle(-30));
    EXPECT_NEAR(settings().puzzleRuinsTempleRightBottomWall, 100, 1e-6);
    h.visit(kMaze);
    EXPECT_NEAR(ring(), 100, 1e-6);
    turn(100);
    EXPECT_TRUE(steps().ruinsTempleRightBottomWallPuzzleBallAt2);
    h.visit(kBottom);
    h.visit(kMaze);
    EXPECT_DOUBLE_EQ(picture(kBall).y, 488);
    EXPECT_NEAR(ring(), 200, 1e-6);
}

// Starts on the fourth level at 170, outside its window, and drops at 162 after two moves of 4.
// The last drop plays the unlock beside the usual pin, and the stone shows without waiting for the
// ring to slide away.
TEST_F(RightTest, TheFourthDropOpensTheMazeInPlaceAndTheStoneCanBeTakenAtOnce) {
    steps().ruinsTempleRightBottomWallPuzzleBallAt2 = true;
    steps().ruinsTempleRightBottomWallPuzzleBallAt3 = true;
    steps().ruinsTempleRightBottomWallPuzzleBallAt4 = true;
    settings().puzzleRuinsTempleRightBottomWall = 170;
    h.visit(kMaze);
    EXPECT_EQ(picture(kStone).alpha, 0);
    turn(-8, false);
    EXPECT_TRUE(steps().ruinsTempleRightBottomWallPuzzleSolved);
    auto sounds = h.core().takeSoundsPlayed();
    EXPECT_EQ(count(sounds, "unlock1"), 1);
    EXPECT_EQ(count(sounds, "pinIn"), 1);
    touch(Phase::Ended, onCircle(-98));
    EXPECT_EQ(picture(kStone).alpha, 1);
    EXPECT_TRUE(h.game().hud.visible()) << "the heads-up display stays";
    EXPECT_EQ(picture("images/hud/hud_btn_back.png").alpha, 1);
    EXPECT_FALSE(h.game().globals.preventPopups);
    // The ring turns no more.
    turn(-30);
    EXPECT_NEAR(ring(), 162, 1e-6);
    h.step(1000);
    EXPECT_NEAR(picture(kRing).xScale, 0.98, 1e-9);
    EXPECT_TRUE(h.played("stoneSlide3"));
    h.step(5000);
    EXPECT_DOUBLE_EQ(picture(kRing).y, -220);
    EXPECT_EQ(h.scene(), kMaze) << "no way back but the player's";

    h.tap(516, 509);
    EXPECT_EQ(said(), "takeStone");
    EXPECT_TRUE(holds(kStoneItem));
    EXPECT_TRUE(steps().itemSkyWindmillWallStoneTaken);

    h.visit(kBottom);
    h.visit(kMaze);
    EXPECT_EQ(picture(kRing).alpha, 0);
    EXPECT_DOUBLE_EQ(picture(kBall).y, 694);
    EXPECT_EQ(picture(kStone).alpha, 0);
}

// Shrinking to 0.98 takes about a second, then the slide runs for five. The checks fall at 900,
// 1100, 3600 and 6200 ms after the drop, so they lie on both sides of the change at 1000 and past
// the end near 6000.
TEST_F(RightTest, TheRingShrinksFirstAndOnlyThenSlidesAwayForFiveSeconds) {
    steps().ruinsTempleRightBottomWallPuzzleBallAt4 = true;
    settings().puzzleRuinsTempleRightBottomWall = 170;
    h.visit(kMaze);
    turn(-8);
    ASSERT_TRUE(steps().ruinsTempleRightBottomWallPuzzleSolved);
    h.core().takeSoundsPlayed();
    h.step(900);
    EXPECT_FALSE(h.played("stoneSlide3")) << "the slide waits for the shrink";
    EXPECT_DOUBLE_EQ(picture(kRing).y, kCentre.y);
    EXPECT_LT(picture(kRing).xScale, 1);
    h.step(200);
    EXPECT_TRUE(h.played("stoneSlide3"));
    EXPECT_NEAR(picture(kRing).xScale, 0.98, 1e-9);
    h.step(2500);
    EXPECT_GT(picture(kRing).y, -220) << "still on its way";
    EXPECT_LT(picture(kRing).y, kCentre.y);
    h.step(2600);
    EXPECT_DOUBLE_EQ(picture(kRing).y, -220);
}

// The far panel is hidden once the maze is solved, yet this spot must still lead in, or a stone
// left behind would be out of reach.
TEST_F(RightTest, TheSolvedMazeCanBeEnteredAgainWithItsStoneStillThere) {
    steps().ruinsTempleRightBottomWallPuzzleSolved = true;
    steps().ruinsTempleRightBottomWallPuzzleBallAt4 = true;
    h.visit(kBottom);
    h.tap(197, 262);
    h.step(2000);
    EXPECT_EQ(h.scene(), kMaze);
    EXPECT_EQ(picture(kStone).alpha, 1);
    EXPECT_EQ(picture(kRing).alpha, 0);
    h.tap(516, 509);
    EXPECT_TRUE(holds(kStoneItem));
}

// The level counts from the start of the fall, not from the landing. Both scenes then show level
// 2, at 282 and 488, and the block on drops during a fall must not carry over into the next visit.
TEST_F(RightTest, LeavingWhileTheBallFallsKeepsTheDropAndTheNextVisitStartsUnlocked) {
    settings().puzzleRuinsTempleRightBottomWall = 190;
    h.visit(kMaze);
    turn(10, false);
    EXPECT_TRUE(steps().ruinsTempleRightBottomWallPuzzleBallAt2);
    h.key("escape");
    h.step(1500);
    EXPECT_EQ(h.scene(), kBottom);
    EXPECT_DOUBLE_EQ(picture(kFarBall).y, 282);
    h.visit(kMaze);
    EXPECT_DOUBLE_EQ(picture(kBall).y, 488);
    // Straight back into the second window: the ball falls at once.
    turn(-125);
    EXPECT_TRUE(steps().ruinsTempleRightBottomWallPuzzleBallAt3);
}

// Both fingers go down in one guarded call with no settling between them, so the second way is
// pressed before the first has changed the scene. The first must win alone, with one set of
// footsteps.
TEST_F(RightTest, TwoFingersOnTwoWaysAtOnceLeadOneWayOnly) {
    h.visit(kBottom);
    h.engine().guarded([&] {
        h.engine().stage.touch(Phase::Began, 0, {800, 250}, h.now());
        h.engine().stage.touch(Phase::Began, 1, {524, 460}, h.now());
    });
    h.settle();
    h.step(3000);
    EXPECT_EQ(h.scene(), kSide);
    EXPECT_EQ(count(h.core().takeSoundsPlayed(), "footstepsSoft"), 1);
}

// The net is used up only by the cube that completes the four. In the first pass no other cube is
// taken and long_net stays; in the second the other three are, and it goes.
TEST_F(RightTest, TheThirdCubeKeepsTheNetUnlessItIsTheLast) {
    const StepFlag others[] = {&Steps::itemGoldCube1Taken, &Steps::itemGoldCube2Taken, &Steps::itemGoldCube4Taken};
    for (bool last : {false, true}) {
        for (StepFlag f : others) steps().*f = last;
        steps().itemGoldCube3Taken = false;
        h.game().state.items.remove("gold_cube_3");
        h.visit(kWell);
        EXPECT_DOUBLE_EQ(picture(kCube).alpha, 0.8);
        h.hold("long_net");
        h.tap(460, 422);
        EXPECT_TRUE(steps().itemGoldCube3Taken);
        EXPECT_TRUE(holds("gold_cube_3"));
        EXPECT_EQ(holds("long_net"), !last);
        h.key("back");
        h.step(1500);
        EXPECT_EQ(h.scene(), kBottom);
    }
}

}  // namespace
}  // namespace velmorra::game
