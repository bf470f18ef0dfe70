// The scroll view: dragging, the wheel, its ends, taps that reach the content, and glides.

#include <memory>
#include <string>
#include <vector>

#include "controls_fixture.hpp"

namespace velmorra::test {
namespace {

// Drags, wheels and glides a scroll view, and checks its position and the events it sends.
// makeView sets a fixed place and size and switches momentum off, so a released drag rests exactly
// where the finger left it. Positions grow as the content moves up: the content's y is the top
// padding less the position. The glide tests move the test clock by hand, so their results do not
// depend on real time.
class ScrollViewTest : public ControlsTest {
protected:
    // A viewport from (100, 100) to (400, 300) over a column 1000 tall: it scrolls 800.
    std::shared_ptr<ScrollView> makeView(ScrollViewOptions o = {}) {
        // These fields overwrite what the caller passed, so only other options, such as padding or
        // direction, can be varied through makeView.
        o.left = 100;
        o.top = 100;
        o.width = 300;
        o.height = 200;
        o.momentum = false;
        auto v = ScrollView::create(engine(), o);
        root().insert(v->view());
        // The range follows from the content: 1000 - 200 = 800. The member points at the column of
        // the view made last.
        column = engine().display.rect(v->content(), 0, 0, 300, 1000);
        column->anchorX = 0;
        column->anchorY = 0;
        v->onScroll = [this](const ScrollEvent& e) { scrolled.push_back(e); };
        return v;
    }
    double y(const ScrollView& v) const { return v.scrollPosition().y; }

    std::shared_ptr<RectShape> column;
    std::vector<ScrollEvent> scrolled;
};

TEST_F(ScrollViewTest, DraggingScrollsOnceBeyondTheThreshold) {
    auto v = makeView();
    EXPECT_TRUE(down({250, 250}));
    EXPECT_TRUE(move({250, 243}));  // 7 units: not yet a drag
    EXPECT_EQ(y(*v), 0);
    EXPECT_FALSE(v->isDragging());
    // The finger is now 50 from where it went down, and the position is the full 50: the distance
    // spent under the threshold is not lost when the drag starts.
    move({250, 200});
    EXPECT_TRUE(v->isDragging());
    EXPECT_EQ(y(*v), 50);
    move({250, 100});
    EXPECT_EQ(y(*v), 150);
    EXPECT_EQ(v->content().y, -150);
    EXPECT_TRUE(up({250, 100}));
    EXPECT_EQ(y(*v), 150);
    ASSERT_GE(scrolled.size(), 3u);
    EXPECT_EQ(scrolled.front().phase, ScrollEvent::Phase::Began);
    EXPECT_EQ(scrolled[1].phase, ScrollEvent::Phase::Moved);
    EXPECT_EQ(scrolled[1].position.y, 50);
    EXPECT_EQ(scrolled.back().phase, ScrollEvent::Phase::Ended);
}

TEST_F(ScrollViewTest, DraggingStopsAtBothEnds) {
    auto v = makeView();
    drag({250, 150}, {250, 290});
    EXPECT_EQ(y(*v), 0);
    // Far beyond the bottom, and off the view: the drag has the focus.
    drag({250, 290}, {250, -2000});
    EXPECT_EQ(y(*v), 800);
    EXPECT_EQ(v->maxScroll().y, 800);
    // The drag back counts from the clamped end, 800 - 90 = 710. The distance pulled beyond the
    // end earlier is not owed.
    drag({250, 110}, {250, 200});
    EXPECT_EQ(y(*v), 710);
}

TEST_F(ScrollViewTest, SidewaysDragsMoveOnlyAViewThatScrollsSideways) {
    auto v = makeView();
    drag({350, 200}, {150, 200});
    EXPECT_EQ(v->scrollPosition(), (Vec2{0, 0}));

    ScrollViewOptions o;
    o.vertical = false;
    o.horizontal = true;
    // Placed over the first view at the same spot, so this one gets the touch.
    auto wide = makeView(o);
    wide->setContentSize({1500, -1});
    // The finger also moves 50 upwards, which must leave y at 0. Its 200 to the left lie within
    // the range of 1500 - 300 = 1200.
    drag({350, 200}, {150, 150});
    EXPECT_EQ(wide->scrollPosition(), (Vec2{200, 0}));
}

TEST_F(ScrollViewTest, WheelScrollsOnlyWhileThePointerIsOverTheView) {
    auto v = makeView();
    struct Case {
        double dy;
        Vec2 at;
        bool handled;
        double after;
    };
    // The rows build on each other, at 40 units a notch: 0 to 40, to 160, back to 80, then 5
    // notches up would give -120 and stop at 0. Thirty notches down would give 1200 and stop at
    // 800.
    const Case cases[] = {
        {-1, {250, 200}, true, 40},    // towards the player: further down the list
        {-3, {250, 200}, true, 160},
        {2, {250, 200}, true, 80},
        {5, {250, 200}, true, 0},      // clamped at the top
        {-1, {500, 200}, false, 0},    // beside the view
        {-30, {120, 290}, true, 800},  // clamped at the bottom
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wheel(c.dy, c.at), c.handled) << c.dy;
        EXPECT_EQ(y(*v), c.after) << c.dy;
    }
    v->setVisible(false);
    EXPECT_FALSE(wheel(1, {250, 200}));
    v->setVisible(true);
    v->view()->removeSelf();
    EXPECT_FALSE(wheel(1, {250, 200}));
    // Put back on the stage first, so that the next wheel goes unheard because the view is
    // destroyed and not because it was removed.
    root().insert(v->view());
    v.reset();  // its wheel listener goes with it
    EXPECT_FALSE(wheel(1, {250, 200}));
}

TEST_F(ScrollViewTest, ATapOnTheContentReachesItAndDoesNotScroll) {
    auto v = makeView();
    std::vector<TouchPhase> row;
    listener(v->content(), {0, 100, 300, 50}, row, false);
    EXPECT_TRUE(down({200, 220}));
    // A move of 3 and 4 is 5 units long, below the drag threshold, so the row goes on hearing the
    // touch up to its end.
    move({203, 224});
    EXPECT_TRUE(up({203, 224}));
    EXPECT_EQ(row, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(y(*v), 0);
}

TEST_F(ScrollViewTest, ContentThatTakesTheTouchKeepsTheListStill) {
    auto v = makeView();
    std::vector<TouchPhase> row;
    // The same row as in the tap test, but answering true: it claims the touch, so a drag of 100
    // units, far beyond the threshold, does not move the list.
    listener(v->content(), {0, 100, 300, 50}, row, true);
    drag({200, 220}, {200, 120});
    EXPECT_EQ(y(*v), 0);
    EXPECT_EQ(row.front(), TouchPhase::Began);
}

TEST_F(ScrollViewTest, ADragThatStartsOnPassiveContentScrollsTheList) {
    auto v = makeView();
    std::vector<TouchPhase> row;
    listener(v->content(), {0, 100, 300, 50}, row, false);
    // The row lies at y 200 to 250 on the stage. Two steps of 50 put the first move at 170, above
    // it, so the list must follow the touch even when the finger is no longer over the content it
    // started on.
    drag({200, 220}, {200, 120}, 2);  // the first move already leaves the row
    EXPECT_EQ(y(*v), 100);
    // The content heard the touch begin, and nothing once the list had it.
    EXPECT_EQ(row, (std::vector<TouchPhase>{TouchPhase::Began}));
}

TEST_F(ScrollViewTest, ShrinkingContentClampsThePosition) {
    auto v = makeView();
    v->setScrollPosition({0, 800});
    column->height = 300;
    // The column is now 300 tall, which leaves 300 - 200 = 100 to scroll, and refresh pulls the
    // old position of 800 back to that.
    v->refresh();
    EXPECT_EQ(y(*v), 100);
    // A size set by hand outranks the 300-tall column still inside.
    v->setContentSize({300, 150});  // smaller than the view: nowhere to scroll
    EXPECT_EQ(y(*v), 0);
    EXPECT_EQ(v->maxScroll().y, 0);
    drag({250, 250}, {250, 150});
    EXPECT_EQ(y(*v), 0);
}

TEST_F(ScrollViewTest, PaddingWidensTheRange) {
    ScrollViewOptions o;
    o.topPadding = 40;
    o.bottomPadding = 20;
    auto v = makeView(o);
    EXPECT_EQ(v->content().y, 40);
    // The paddings count as content: 40 + 1000 + 20 - 200 = 860.
    EXPECT_EQ(v->maxScroll().y, 860);
    v->setScrollPosition({0, -30}, false);  // a step may pass an end when asked to
    EXPECT_EQ(y(*v), -30);
    // refresh clamps again, so a position set beyond an end lasts only until the next one.
    v->refresh();
    EXPECT_EQ(y(*v), 0);
}

TEST_F(ScrollViewTest, ScrollToGlidesOnGameTimeAndEndsExactly) {
    auto v = makeView();
    v->scrollTo({0, 400}, 300);
    EXPECT_TRUE(v->isGliding());
    t.runFor(150);
    EXPECT_GT(y(*v), 0);
    EXPECT_LT(y(*v), 400);
    // 350 ms have now passed for a glide of 300, so the position must be exactly 400, with no
    // overshoot or rounding left.
    t.runFor(200);
    EXPECT_EQ(y(*v), 400);
    EXPECT_FALSE(v->isGliding());
    EXPECT_EQ(scrolled.back().phase, ScrollEvent::Phase::Ended);
    // The target is clamped like any other position: 5000 becomes 800.
    v->scrollTo({0, 5000}, 100);
    t.runFor(200);
    EXPECT_EQ(y(*v), 800);
}

TEST_F(ScrollViewTest, ATouchCatchesAGlide) {
    auto v = makeView();
    v->scrollTo({0, 800}, 1000);
    t.runFor(100);
    double caught = y(*v);
    down({250, 250});
    // The glide had 900 ms left. Holding the finger still this long shows that the touch ended it
    // and did not merely pause it for a moment.
    t.runFor(500);
    EXPECT_EQ(y(*v), caught);
    up({250, 250});
}

TEST_F(ScrollViewTest, AQuickDragGlidesOnAndAlwaysToTheSamePlace) {
    auto run = [&] {
        // Made directly because makeView would switch momentum off, and this test needs the
        // default.
        auto v = ScrollView::create(engine(), {.left = 0, .top = 0, .width = 300, .height = 400});
        root().insert(v->view());
        v->setContentSize({300, 3000});
        drag({150, 350}, {150, 150}, 10, 10);  // 200 units in 100 ms
        double released = y(*v);
        t.runFor(1000);
        double rest = y(*v);
        v->view()->removeSelf();
        return std::pair{released, rest};
    };
    auto first = run();
    auto second = run();
    // The finger moved 200 units in 100 ms, so 2 a millisecond; over 250 ms that adds 500 to the
    // 200 already scrolled. The range of 2600 is long enough that no end cuts the glide short.
    EXPECT_EQ(first.first, 200);
    EXPECT_EQ(first.second, 700);  // two units a millisecond for a quarter of a second
    // Compared exactly, though the second run starts later on the clock: a glide must depend only
    // on the drag.
    EXPECT_EQ(second, first);
}

TEST_F(ScrollViewTest, CancelledDragStaysWhereItIs) {
    auto v = makeView();
    down({250, 250});
    move({250, 150});
    EXPECT_TRUE(touch(TouchPhase::Cancelled, {250, 150}));
    // A cancel ends the drag but does not undo it: the 100 units already scrolled stay.
    EXPECT_EQ(y(*v), 100);
    EXPECT_FALSE(v->isDragging());
    EXPECT_EQ(stage().focus(), nullptr);
}

}  // namespace
}  // namespace velmorra::test
