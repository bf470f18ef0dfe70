// Hit tests through nested transforms, for every kind of hit shape, and the tree operations the
// scenes lean on (raising, re-parenting).

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.hpp"
#include "engine/stage.hpp"

namespace velmorra::engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The placement of one node, composed by hand here so that the test does not lean on the
// engine's own matrices: scale first, then rotate (clockwise on screen, y down), then move.
struct Place {
    double x = 0, y = 0, sx = 1, sy = 1, degrees = 0;
    [[nodiscard]] Vec2 apply(Vec2 p) const {
        double r = degrees * kPi / 180;
        double px = p.x * sx, py = p.y * sy;
        return {x + px * std::cos(r) - py * std::sin(r), y + px * std::sin(r) + py * std::cos(r)};
    }
};

// A group scaled (2, 0.5) and turned 30 degrees, with one leaf in it, itself turned.
struct Nest {
    Place groupPlace{300, 400, 2, 0.5, 30};
    Place leafPlace{10, -20, 1, 1, -75};
    std::shared_ptr<Group> group = std::make_shared<Group>();

    template <typename Shape>
    std::shared_ptr<Shape> hold(std::shared_ptr<Shape> leaf) {
        group->x = groupPlace.x;
        group->y = groupPlace.y;
        group->xScale = groupPlace.sx;
        group->yScale = groupPlace.sy;
        group->rotation = groupPlace.degrees;
        leaf->x = leafPlace.x;
        leaf->y = leafPlace.y;
        leaf->rotation = leafPlace.degrees;
        group->insert(leaf);
        return leaf;
    }
    // Where a point of the leaf's own coordinates lands on the stage.
    [[nodiscard]] Vec2 toStage(Vec2 local) const { return groupPlace.apply(leafPlace.apply(local)); }
};

struct PointCase {
    Vec2 local;
    bool hits;
};

void expectHits(const Node& node, const Nest& nest, const std::vector<PointCase>& cases) {
    for (const auto& c : cases) {
        Vec2 at = nest.toStage(c.local);
        EXPECT_EQ(node.hitTest(at), c.hits) << "local point (" << c.local.x << ", " << c.local.y << ")";
    }
}

TEST(HitTest, TransformsComposeLikeTheHandMadeOnes) {
    Nest nest;
    auto rect = std::make_shared<RectShape>();
    rect->width = 100;
    rect->height = 60;
    nest.hold(rect);
    for (Vec2 p : {Vec2{0, 0}, Vec2{50, -30}, Vec2{-17, 42}}) {
        Vec2 want = nest.toStage(p);
        Vec2 got = rect->localToStage(p);
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
        Vec2 back = rect->stageToLocal(got);
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
}

TEST(HitTest, RectangleWithCornerAnchorInsideScaledTurnedGroup) {
    Nest nest;
    auto rect = std::make_shared<RectShape>();
    rect->width = 100;
    rect->height = 60;
    rect->anchorX = 0;
    rect->anchorY = 1;  // (x, y) is the bottom left corner: the box spans x 0..100, y -60..0
    nest.hold(rect);
    expectHits(*rect, nest,
               {
                   {{0.5, -0.5}, true},   {{99.5, -59.5}, true}, {{50, -30}, true},
                   {{-0.5, -30}, false},  {{100.5, -30}, false}, {{50, 0.5}, false},
                   {{50, -60.5}, false},  {{-50, 30}, false},  // where a centred anchor would have put it
               });
}

TEST(HitTest, CircleIsRoundNotItsBox) {
    Nest nest;
    auto circle = nest.hold(std::make_shared<CircleShape>(30));
    const double d = 30 / std::sqrt(2.0);
    expectHits(*circle, nest,
               {
                   {{0, 0}, true},
                   {{29.9, 0}, true},
                   {{0, -29.9}, true},
                   {{30.1, 0}, false},
                   {{d - 0.1, d - 0.1}, true},
                   {{d + 0.1, d + 0.1}, false},
                   {{29, 29}, false},  // inside the box, outside the circle
               });
}

TEST(HitTest, CircleFollowsItsAnchorLikeItsPicture) {
    // The circle is drawn in its box, and the anchor moves the box: with (0, 1) the middle is
    // at (30, -30) of the circle's own coordinates.
    Nest nest;
    auto circle = std::make_shared<CircleShape>(30);
    circle->anchorX = 0;
    circle->anchorY = 1;
    nest.hold(circle);
    expectHits(*circle, nest,
               {
                   {{30, -30}, true},
                   {{59.9, -30}, true},
                   {{30, -0.1}, true},
                   {{60.1, -30}, false},
                   {{1, -1}, false},  // corner of the box
                   {{0, 0}, false},
               });
}

TEST(HitTest, ConcavePolygonLeavesItsNotchOpen) {
    // A "U" standing on its two legs, 90 wide and high, its notch 30 wide and 60 deep.
    std::vector<Vec2> u{{0, 0}, {90, 0}, {90, 90}, {60, 90}, {60, 30}, {30, 30}, {30, 90}, {0, 90}};
    struct Case {
        const char* name;
        double anchorX, anchorY;
    };
    for (const auto& c : {Case{"centred", 0.5, 0.5}, Case{"top left", 0, 0}, Case{"bottom right", 1, 1}}) {
        SCOPED_TRACE(c.name);
        Nest nest;
        auto poly = std::make_shared<PolygonShape>(u);
        poly->anchorX = c.anchorX;
        poly->anchorY = c.anchorY;
        nest.hold(poly);
        // The picture's box: the points are drawn centred on it.
        Box b = poly->localBounds();
        auto at = [&](double ux, double uy) { return Vec2{b.left + ux, b.top + uy}; };
        expectHits(*poly, nest,
                   {
                       {at(15, 60), true},   // left leg
                       {at(75, 60), true},   // right leg
                       {at(45, 15), true},   // the bar across
                       {at(45, 60), false},  // the notch
                       {at(45, 30.5), false},
                       {at(45, 29.5), true},
                       {at(-0.5, 45), false},
                       {at(90.5, 45), false},
                       {at(15, 90.5), false},
                   });
    }
}

TEST(HitTest, TurnedRectangleMissesTheCornersOfItsStageBox) {
    auto rect = std::make_shared<RectShape>();
    rect->width = 100;
    rect->height = 100;
    rect->x = 500;
    rect->y = 300;
    rect->rotation = 45;
    const double half = 50 * std::sqrt(2.0);  // centre to corner
    EXPECT_TRUE(rect->hitTest({500 + half - 0.5, 300}));
    EXPECT_FALSE(rect->hitTest({500 + half + 0.5, 300}));
    EXPECT_FALSE(rect->hitTest({500 + 45, 300 + 45}));  // in the stage box, off the turned square
    Box onStage = rect->stageBounds();
    EXPECT_NEAR(onStage.width, 2 * half, 1e-9);
}

TEST(HitTest, ScaleZeroAnywhereHitsNothing) {
    struct Case {
        const char* name;
        double groupX, groupY, leafX, leafY;
    };
    for (const auto& c : {Case{"group x", 0, 1, 1, 1}, Case{"group y", 1, 0, 1, 1}, Case{"leaf x", 1, 1, 0, 1},
                          Case{"leaf both", 1, 1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Stage stage;
        auto group = std::make_shared<Group>();
        group->xScale = c.groupX;
        group->yScale = c.groupY;
        stage.root().insert(group);
        std::vector<std::shared_ptr<Node>> leaves{std::make_shared<RectShape>(), std::make_shared<CircleShape>(10),
                                                  std::make_shared<PolygonShape>(std::vector<Vec2>{{0, 0}, {10, 0}, {0, 10}})};
        for (auto& leaf : leaves) {
            if (auto* l = dynamic_cast<Leaf*>(leaf.get()); l && l->width == 0) l->width = l->height = 20;
            leaf->xScale = c.leafX;
            leaf->yScale = c.leafY;
            leaf->addTouchListener([](const TouchEvent&) { return true; });
            group->insert(leaf);
            for (Vec2 p : {Vec2{0, 0}, Vec2{1, 1}, Vec2{-3, 2}}) EXPECT_FALSE(leaf->hitTest(p));
        }
        EXPECT_TRUE(stage.objectsAt({0, 0}).empty());
    }
}

TEST(NodeTree, RaiseLowerAndReparentKeepTheObject) {
    auto a = std::make_shared<Group>();
    auto b = std::make_shared<Group>();
    auto r1 = std::make_shared<RectShape>();
    auto r2 = std::make_shared<RectShape>();
    auto r3 = std::make_shared<RectShape>();
    a->insert(r1);
    a->insert(r2);
    a->insert(r3);
    r1->toFront();
    EXPECT_EQ(a->children(), (std::vector<NodePtr>{r2, r3, r1}));
    r1->toBack();
    EXPECT_EQ(a->children(), (std::vector<NodePtr>{r1, r2, r3}));
    a->insert(1, r3);
    EXPECT_EQ(a->children(), (std::vector<NodePtr>{r1, r3, r2}));

    b->insert(r3);  // moves it
    EXPECT_EQ(r3->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2u);
    EXPECT_TRUE(r3->isDescendantOf(*b));
    EXPECT_FALSE(r3->isDescendantOf(*a));

    // A group cannot be put inside itself or inside what it holds: that would make a loop.
    a->insert(b);
    b->insert(a);
    a->insert(a);
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(a->isDescendantOf(*b));

    std::weak_ptr<Node> gone = r2;
    r2->removeSelf();
    r2.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(a->numChildren(), 2u);  // r1 and b
}

TEST(NodeTree, FreeingAGroupLeavesHeldChildrenWithoutParent) {
    auto child = std::make_shared<RectShape>();
    {
        auto group = std::make_shared<Group>();
        group->insert(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
    child->removeSelf();  // harmless
    child->toFront();
}

}  // namespace
}  // namespace velmorra::engine
