// Clipped groups: what sticks out of a group's clip box takes no touches, nested clips leave only
// what both let through, and a turned group's box turns with it.

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.hpp"
#include "engine/stage.hpp"

namespace velmorra::engine {
namespace {

struct PointCase {
    const char* where;
    Vec2 at;
    bool reaches;
};

// A rectangle with its top-left corner on (x, y) of its parent, that hears every touch.
std::shared_ptr<RectShape> listening(Group& parent, Box box) {
    auto r = std::make_shared<RectShape>();
    r->width = box.width;
    r->height = box.height;
    r->anchorX = 0;
    r->anchorY = 0;
    r->setPosition(box.left, box.top);
    r->addTouchListener([](const TouchEvent&) { return true; });
    parent.insert(r);
    return r;
}

bool found(const Stage& stage, Vec2 at, const Node& node) {
    auto hits = stage.objectsAt(at);
    return std::any_of(hits.begin(), hits.end(), [&](const NodePtr& n) { return n.get() == &node; });
}

void expectReaches(Stage& stage, const Node& node, const std::vector<PointCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(found(stage, c.at, node), c.reaches) << c.where << " (" << c.at.x << ", " << c.at.y << ")";
        EXPECT_EQ(stage.touch(TouchEvent::Phase::Began, 1, c.at, 0), c.reaches) << c.where;
        stage.touch(TouchEvent::Phase::Cancelled, 1, c.at, 0);
    }
}

TEST(Clip, AChildThatSticksOutTakesTouchesOnlyInsideTheBox) {
    Stage stage;
    auto group = std::make_shared<Group>();
    group->setPosition(100, 100);
    group->clip = Box{0, 0, 200, 100};  // the stage's 100..300 across, 100..200 down
    stage.root().insert(group);
    auto child = listening(*group, {50, 20, 300, 160});  // the stage's 150..450, 120..280

    expectReaches(stage, *child,
                  {{"inside both", {200, 150}, true},
                   {"on the clip's far corner", {300, 200}, true},
                   {"right of the clip", {320, 150}, false},
                   {"below the clip", {200, 230}, false},
                   {"inside the clip, beside the child", {120, 110}, false}});

    // The group's drawn box, and so a listener on the group itself, is cut as well.
    Box bounds = group->localBounds();
    EXPECT_EQ(bounds.left, 50);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.width, 150);
    EXPECT_EQ(bounds.height, 80);
    group->addTouchListener([](const TouchEvent&) { return true; });
    EXPECT_TRUE(group->hitTest({290, 190}));
    EXPECT_FALSE(group->hitTest({320, 150}));

    // Without the clip, the whole child takes touches again.
    group->clip.reset();
    expectReaches(stage, *child, {{"right of where the clip was", {320, 150}, true}});
}

TEST(Clip, NestedClipsLeaveOnlyWhatBothLetThrough) {
    Stage stage;
    auto outer = std::make_shared<Group>();
    outer->setPosition(100, 100);
    outer->clip = Box{0, 0, 200, 100};  // the stage's 100..300, 100..200
    stage.root().insert(outer);
    auto inner = std::make_shared<Group>();
    inner->setPosition(150, 50);
    inner->clip = Box{0, 0, 200, 200};  // the stage's 250..450, 150..350
    outer->insert(inner);
    auto child = listening(*inner, {-300, -300, 800, 800});  // covers everything

    expectReaches(stage, *child,
                  {{"inside both", {275, 175}, true},
                   {"inside the inner box only, right", {350, 175}, false},
                   {"inside the inner box only, below", {275, 250}, false},
                   {"inside the outer box only", {200, 125}, false},
                   {"outside both", {50, 50}, false}});
}

TEST(Clip, ATurnedGroupsBoxTurnsWithIt) {
    Stage stage;
    auto group = std::make_shared<Group>();
    group->setPosition(300, 300);
    group->rotation = 45;
    group->setScale(2);
    group->clip = Box{-20, -20, 40, 40};
    stage.root().insert(group);
    auto child = listening(*group, {-100, -100, 200, 200});

    auto at = [&](Vec2 local) { return group->localToStage(local); };
    // (25, 0) lies inside the square the turned box covers on the stage, but outside the box.
    expectReaches(stage, *child,
                  {{"middle", at({0, 0}), true},
                   {"near a corner", at({18, -18}), true},
                   {"past an edge, inside the stage square around the box", at({25, 0}), false},
                   {"past the other edge", at({0, -22}), false}});
}

TEST(Clip, AScaledToNothingGroupHitsNothing) {
    Stage stage;
    auto group = std::make_shared<Group>();
    group->setPosition(100, 100);
    group->clip = Box{0, 0, 50, 50};
    group->xScale = 0;
    stage.root().insert(group);
    auto child = listening(*group, {0, 0, 50, 50});
    expectReaches(stage, *child, {{"on the group's origin", {100, 110}, false}});
}

}  // namespace
}  // namespace velmorra::engine
