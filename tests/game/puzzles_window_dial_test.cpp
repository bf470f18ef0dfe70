// The window dial: a dragged rotation read through windows on release, the marker going out on a
// logged window and home only once the dial is out of every window; the last four logged open it.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/puzzles/desert.hpp"

namespace velmorra::game::puzzles {
namespace {

using Marker = WindowDial::Marker;

// A point of the drag at an angle (degrees clockwise from the right, as the screen's y runs down).
std::pair<double, double> at(double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    return {512 + 150 * std::cos(r), 384 + 150 * std::sin(r)};
}

// One drag through the angles; the release's answer.
std::optional<WindowDial::Released> drag(WindowDial& dial, const std::vector<double>& angles) {
    auto [x, y] = at(angles.front());
    dial.began(x, y);
    for (std::size_t i = 1; i < angles.size(); ++i) {
        auto [mx, my] = at(angles[i]);
        dial.moved(mx, my);
    }
    return dial.ended();
}

struct DragCase {
    const char* name;
    std::vector<double> angles;
    double rotation;  // after release
    std::optional<int> logged;
};

class WindowDialRelease : public ::testing::TestWithParam<DragCase> {};

TEST_P(WindowDialRelease, ReadsTheReleasedRotation) {
    WindowDial dial{desert::kHallDoorDial};
    auto released = drag(dial, GetParam().angles);
    ASSERT_TRUE(released);
    EXPECT_NEAR(released->rotation, GetParam().rotation, 1e-6);
    EXPECT_EQ(released->logged, GetParam().logged);
    EXPECT_EQ(dial.marker(), GetParam().logged ? Marker::GoingOut : Marker::Home);
}

INSTANTIATE_TEST_SUITE_P(HallDoor, WindowDialRelease,
                         ::testing::Values(DragCase{"windowOne", {0, 30, 53}, 53, 1},
                                           DragCase{"windowSix", {0, -30, -65}, 295, 6},
                                           DragCase{"betweenWindows", {0, 40, 70}, 70, std::nullopt},
                                           // Backwards past 0: -90 is 270, in window 5.
                                           DragCase{"backwards", {0, -45, -90}, 270, 5},
                                           // Across the left of the centre the rotation jumps by a whole turn and is
                                           // brought back into one turn on release.
                                           DragCase{"acrossTheLeft", {170, 179, -179, -170}, 20, std::nullopt},
                                           DragCase{"roundTwiceAcrossTheLeft",
                                                    {0, 90, 179, -179, -90, 0, 90, 179, -179, -90, 0},
                                                    0,
                                                    std::nullopt}),
                         [](const auto& p) { return std::string{p.param.name}; });

// Turns the dial by one drag to a rotation, never across the left of the centre.
std::optional<WindowDial::Released> turnTo(WindowDial& dial, double rotation) {
    const double by = rotation - dial.rotation();
    return drag(dial, {-by / 2, 0, by / 2});
}

TEST(WindowDial, TheMarkerMustBeHomeToLogAndComesHomeOutsideTheWindows) {
    WindowDial dial{desert::kHallDoorDial};
    ASSERT_EQ(turnTo(dial, 60)->logged, 1);
    dial.markerMoveEnded();
    EXPECT_EQ(dial.marker(), Marker::Out);
    // Released again in the same window without leaving it: the marker is still out.
    EXPECT_EQ(turnTo(dial, 62)->logged, std::nullopt);
    // Through window 2 the marker stays out; out of every window it starts home, and a release
    // back in window 2 before it is home logs nothing.
    auto [x, y] = at(0);
    dial.began(x, y);
    auto [ax, ay] = at(30);
    EXPECT_FALSE(dial.moved(ax, ay)->markerGoesHome);  // 92: window 2
    auto [bx, by] = at(70);
    EXPECT_TRUE(dial.moved(bx, by)->markerGoesHome);  // 132: no window
    auto [cx, cy] = at(20);
    EXPECT_FALSE(dial.moved(cx, cy)->markerGoesHome);  // 82: window 2, the marker already going
    EXPECT_EQ(dial.ended()->logged, std::nullopt);
    dial.markerMoveEnded();
    EXPECT_EQ(dial.marker(), Marker::Home);
    EXPECT_EQ(turnTo(dial, 83)->logged, 2);
    EXPECT_EQ(dial.log(), (std::vector<int>{1, 2}));
}

TEST(WindowDial, TheLastFourLoggedOpenItAcrossVisits) {
    // Logged 5, 2, 1, 4 on one visit (the module keeps the log), then 3 on the next.
    WindowDial first{desert::kHallDoorDial};
    for (double rotation : {270.0, 90.0, 60.0, 240.0}) {
        ASSERT_TRUE(turnTo(first, rotation)->logged);
        first.markerMoveEnded();
        turnTo(first, rotation > 180 ? 200 : 10);  // out of every window: the marker comes home
        first.markerMoveEnded();
    }
    EXPECT_EQ(first.log(), (std::vector<int>{5, 2, 1, 4}));
    WindowDial again{desert::kHallDoorDial, first.log()};
    EXPECT_EQ(again.rotation(), 0);
    auto released = turnTo(again, 118);
    EXPECT_EQ(released->logged, 3);
    EXPECT_TRUE(released->opened);
    EXPECT_TRUE(again.isOpen());
    EXPECT_EQ(turnTo(again, 30), std::nullopt);
}

// Both bounds of a window are inside it.
TEST(WindowDial, WindowsHoldBothBounds) {
    WindowDial dial{desert::kHallDoorDial};
    const std::vector<std::pair<double, int>> cases{{51.9, 0}, {52, 1},  {66, 1},  {67, 0},  {79, 0},  {80, 2},
                                                    {127, 3},  {230, 4}, {280, 5}, {307, 6}, {360, 0}, {0, 0}};
    for (auto [rotation, window] : cases) EXPECT_EQ(dial.windowAt(rotation), window) << rotation;
}

TEST(WindowDial, OnlyAReleaseEndsADrag) {
    WindowDial dial{desert::kHallDoorDial};
    auto [x, y] = at(0);
    dial.began(x, y);
    auto [mx, my] = at(60);
    dial.moved(mx, my);
    dial.cancelled();
    EXPECT_EQ(dial.ended(), std::nullopt);
    EXPECT_TRUE(dial.log().empty());
    EXPECT_EQ(dial.moved(mx, my), std::nullopt);
}

}  // namespace
}  // namespace velmorra::game::puzzles
