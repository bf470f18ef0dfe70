// Drag-rotate: a dial follows the finger's angle about its shown centre, whole turns leave it
// when the finger lifts, and a lock of dials counts only the rotations kept at the end of drags.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/puzzles/drag_rotate.hpp"

namespace velmorra::game::puzzles {
namespace {

using engine::Vec2;

Vec2 onCircle(Vec2 centre, double degrees, double radius = 100) {
    double r = degrees * std::numbers::pi / 180;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

// Drags from `from` to `to` degrees about `centre` in steps of `step`, without lifting.
void sweep(DragRotate& dial, Vec2 centre, double from, double to, double step = 7) {
    double at = from;
    while (at != to) {
        at = to > from ? std::min(at + step, to) : std::max(at - step, to);
        dial.move(centre, onCircle(centre, at));
    }
}

TEST(DragRotate, AnglesGrowClockwiseOnTheScreenAndTurnsReduceIntoOneTurn) {
    const Vec2 c{320, 239};
    struct Case {
        Vec2 at;
        double angle;
    };
    for (auto [at, angle] : {Case{{420, 239}, 0}, Case{{320, 339}, 90}, Case{{220, 239}, 180}, Case{{320, 139}, -90},
                             Case{{420, 339}, 45}})
        EXPECT_NEAR(angleAbout(c, at), angle, 1e-9) << at.x << "," << at.y;
    // A finger on the centre itself gives an angle, not a number that spoils the rotation.
    EXPECT_TRUE(std::isfinite(angleAbout(c, c)));

    for (auto [in, out] : {std::pair{0.0, 0.0}, {360.0, 0.0}, {400.0, 40.0}, {-30.0, 330.0}, {725.5, 5.5},
                           {-720.0, 0.0}, {359.75, 359.75}, {-1e-20, 0.0}}) {
        EXPECT_NEAR(withinOneTurn(in), out, 1e-9) << in;
        EXPECT_GE(withinOneTurn(in), 0);
        EXPECT_LT(withinOneTurn(in), 360);
    }
}

TEST(DragRotate, ADialFollowsTheFingerThroughWholeTurnsAndCrossingsLeftOfTheCentre) {
    const Vec2 c{702, 527};
    struct Case {
        const char* what;
        double from, to;   // the finger's angle about the centre
        double start;      // the dial's rotation before
        double ends;
    };
    for (const auto& k : {Case{"a quarter clockwise", 0, 90, 0, 90},
                          Case{"a turn and a half clockwise, crossing twice", 170, 170 + 540, 0, 180},
                          Case{"a turn and a quarter anticlockwise", 10, 10 - 450, 0, 270},
                          Case{"three turns from 300", -100, 980, 300, 300},
                          Case{"back across the left line once", 190, 150, 45, 5}}) {
        DragRotate dial{k.start};
        dial.begin(onCircle(c, k.from));
        sweep(dial, c, k.from, k.to);
        // Before the finger lifts the dial looks right, though it may hold whole turns more.
        EXPECT_NEAR(withinOneTurn(dial.rotation()), withinOneTurn(k.ends), 1e-6) << k.what;
        EXPECT_TRUE(dial.end()) << k.what;
        EXPECT_NEAR(dial.rotation(), k.ends, 1e-6) << k.what;
        EXPECT_FALSE(dial.dragging());
    }
}

TEST(DragRotate, AnglesAreMeasuredAboutTheCentreTheCallerGivesAndOnlyWhileADragRuns) {
    // On a wide screen the layer is scaled to 0.9 and moved to (51, 38): the dial placed at
    // (320, 239) is shown at (339, 253.1). A finger going from right of the shown centre to below
    // it is a quarter turn there, but not about the placed centre.
    const Vec2 shown{51 + 0.9 * 320, 38 + 0.9 * 239};
    DragRotate dial;
    dial.begin({shown.x + 80, shown.y});
    EXPECT_NEAR(dial.move(shown, {shown.x, shown.y + 80}), 90, 1e-9);
    EXPECT_TRUE(dial.end());
    EXPECT_NEAR(dial.rotation(), 90, 1e-9);

    DragRotate idle{12.5};
    EXPECT_EQ(idle.move(shown, {0, 0}), 0) << "a move without a drag";
    EXPECT_FALSE(idle.end());
    EXPECT_EQ(idle.rotation(), 12.5);

    // A cancelled touch keeps the last move's rotation as it is, whole turns and all.
    DragRotate cancelled;
    cancelled.begin(onCircle(shown, 0));
    sweep(cancelled, shown, 0, 400);
    cancelled.cancel();
    EXPECT_FALSE(cancelled.dragging());
    EXPECT_FALSE(cancelled.end());
    EXPECT_NEAR(withinOneTurn(cancelled.rotation()), 40, 1e-6);
}

struct DialLockTest : ::testing::Test {
    const std::vector<DialWindow> windows{{30, 60}, {165, 195}, {255, 285}, {300, 330}};
    // Sets a dial by a drag from straight right to `to` degrees of the finger.
    static void turnTo(DialLock& lock, std::size_t i, double by) {
        const Vec2 c{0, 0};
        lock.dial(i).begin(onCircle(c, 0));
        sweep(lock.dial(i), c, 0, by, 3);
        lock.dial(i).end();
        lock.keep(i);
    }
};

TEST_F(DialLockTest, OnlyRotationsStrictlyInsideEveryWindowOpenTheLock) {
    struct Case {
        std::vector<double> saved;
        bool solved;
    };
    for (const auto& [saved, solved] : {Case{{0, 0, 0, 0}, false}, Case{{45, 180, 270, 315}, true},
                                        Case{{30.5, 165.5, 255.5, 329.5}, true}, Case{{30, 180, 270, 315}, false},
                                        Case{{45, 195, 270, 315}, false}, Case{{45, 180, 270, 299.9}, false},
                                        Case{{45, 180, 270, 300.1}, true}, Case{{405, 180, 270, 315}, false}}) {
        DialLock lock{windows, saved};
        EXPECT_EQ(lock.isSolved(), solved) << saved[0] << " " << saved[1] << " " << saved[2] << " " << saved[3];
    }
}

TEST_F(DialLockTest, ADialCountsOnlyOnceItsDragEndsAndAnOddSavedStateReadsAsUpright) {
    DialLock lock{windows, {45, 180, 270, 299.9}};
    const Vec2 c{0, 0};
    lock.dial(3).begin(onCircle(c, 0));
    sweep(lock.dial(3), c, 0, 1);
    EXPECT_NEAR(lock.dial(3).rotation(), 300.9, 1e-9);
    EXPECT_FALSE(lock.keep(3)) << "still under the finger";
    EXPECT_FALSE(lock.isSolved());
    EXPECT_TRUE(lock.dial(3).end());
    EXPECT_TRUE(lock.keep(3));
    EXPECT_TRUE(lock.isSolved());

    // 400 is shown as it stands and reduced only by that dial's next drag.
    DialLock far{windows, {400, 180, 270, 315}};
    EXPECT_EQ(far.dial(0).rotation(), 400);
    EXPECT_FALSE(far.isSolved());
    turnTo(far, 0, 5);
    EXPECT_NEAR(far.saved()[0], 45, 1e-9);
    EXPECT_TRUE(far.isSolved());

    // A short saved list leaves the missing dials upright; a long one loses its extras.
    DialLock shortList{windows, {45}};
    EXPECT_EQ(shortList.saved(), (std::vector<double>{45, 0, 0, 0}));
    DialLock longList{windows, {1, 2, 3, 4, 5}};
    EXPECT_EQ(longList.saved(), (std::vector<double>{1, 2, 3, 4}));
    DialLock notNumbers{windows, {std::nan(""), INFINITY, 3, 4}};
    EXPECT_EQ(notNumbers.saved(), (std::vector<double>{0, 0, 3, 4}));
}

}  // namespace
}  // namespace velmorra::game::puzzles
