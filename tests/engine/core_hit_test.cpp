// Hit tests through nested transforms, for every kind of hit shape, and the tree operations the
// scenes lean on (raising, re-parenting).

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display.hpp"
#include "engine/node.hpp"
#include "engine/stage.hpp"
#include "fakes.hpp"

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

// Hit areas of every shape, given in their parent's units as a scene gives them, in a parent moved
// and scaled as a scene's picture group is in a wide window.
struct AreaCase {
    const char* name;
    Area area;
    std::vector<PointCase> points;  // in the parent's units
};

std::vector<AreaCase> shapedAreas() {
    const double r2 = std::sqrt(2.0);
    return {
        {"box turned 45 degrees",
         Area::box({400, 300}, {100, 60}, 45),
         {
             {{400, 300}, true},
             // The corners: (+-50, +-30) turned clockwise by 45 degrees about the centre.
             {{400 + 20 / r2, 300 + 80 / r2}, true},
             {{400 + 80 / r2, 300 + 20 / r2}, true},
             {{400 - 20 / r2, 300 - 80 / r2}, true},
             {{400 + 50 / r2, 300 + 50 / r2}, true},       // middle of the right edge (50, 0)
             {{400 + 50.2 / r2, 300 + 50.2 / r2}, false},  // just past it
             {{400 + 45, 300 - 25}, false},                // in its box on the stage, off the box
             {{400 - 29.9 / r2, 300 + 29.9 / r2}, true},   // just inside the bottom edge (0, 30)
             {{400 - 30.2 / r2, 300 + 30.2 / r2}, false},
         }},
        {"circle",
         Area::circle({200, 500}, 40),
         {
             {{200, 500}, true},
             {{240, 500}, true},  // on the edge
             {{200, 460}, true},
             {{200 + 40 / r2, 500 + 40 / r2}, true},
             {{240.1, 500}, false},
             {{236, 536}, false},  // a corner of its box
         }},
        {"concave polygon: an L",
         Area::polygon({{600, 100}, {700, 100}, {700, 150}, {640, 150}, {640, 250}, {600, 250}}),
         {
             {{620, 200}, true},
             {{680, 120}, true},
             {{600, 250}, true},   // a corner
             {{640, 200}, true},   // on the inner edge
             {{670, 150}, true},   // on the inner edge across
             {{670, 200}, false},  // the bite out of its box
             {{641, 151}, false},
             {{599.9, 200}, false},
             {{650, 250.1}, false},
         }},
        {"the desert's way up",
         Area::polygon({{87, 50}, {937, 50}, {937, 250}, {737, 550}, {287, 550}, {87, 250}}),
         {
             {{512, 300}, true},
             {{87, 50}, true},
             {{512, 550}, true},   // the bottom edge
             {{187, 400}, true},   // on the slanted left edge
             {{186, 401}, false},  // just outside it
             {{837, 400}, true},
             {{838.5, 401}, false},
             {{100, 540}, false},  // a bottom corner of its box
         }},
    };
}

struct AreaNest {
    Stage stage;
    test::FakeTextMeasurer text;
    test::FakeImageSource images;
    ManualClock clock;
    Display display{text, images, clock};
    std::shared_ptr<Group> group = display.group(stage.root());
    AreaNest() {
        group->setPosition(30, 40);
        group->setScale(0.75);
    }
    [[nodiscard]] Vec2 toStage(Vec2 p) const { return {30 + 0.75 * p.x, 40 + 0.75 * p.y}; }
};

TEST(HitArea, EveryShapeHitsExactlyItsEdgeIncluded) {
    for (const auto& c : shapedAreas()) {
        SCOPED_TRACE(c.name);
        AreaNest nest;
        auto area = nest.display.hitArea(*nest.group, c.area, c.name);
        area->addTouchListener([](const TouchEvent&) { return true; });
        for (const auto& p : c.points) {
            Vec2 at = nest.toStage(p.local);
            EXPECT_EQ(area->hitTest(at), p.hits) << "point (" << p.local.x << ", " << p.local.y << ")";
            EXPECT_EQ(!nest.stage.objectsAt(at).empty(), p.hits)
                << "routed at (" << p.local.x << ", " << p.local.y << ")";
        }
        EXPECT_EQ(area->name, c.name);
        EXPECT_EQ(area->alpha, 0);
        EXPECT_TRUE(area->canTakeTouches());
    }
}

TEST(HitArea, TouchPointLiesOnTheShapeAndOutlineFollowsIt) {
    for (const auto& c : shapedAreas()) {
        SCOPED_TRACE(c.name);
        AreaNest nest;
        auto area = nest.display.hitArea(*nest.group, c.area, c.name);
        area->addTouchListener([](const TouchEvent&) { return true; });
        Vec2 at = area->touchPoint();
        EXPECT_TRUE(area->hitTest(at));
        // Where the middle of its box takes the touch, a finger goes there, as for every box.
        Box b = area->stageBounds();
        if (area->hitTest(b.centre())) {
            EXPECT_EQ(at, b.centre());
        } else {
            EXPECT_LT(std::hypot(at.x - b.centre().x, at.y - b.centre().y), b.width / 2);
        }
        // The outline's corners lie on the edge, so each takes the touch.
        auto outline = area->hitOutline();
        ASSERT_GE(outline.size(), 4u);
        for (Vec2 p : outline) EXPECT_TRUE(area->hitTest(p)) << p.x << ", " << p.y;
        if (c.area.kind == Area::Kind::Polygon) {
            ASSERT_EQ(outline.size(), c.area.corners.size());
            for (std::size_t i = 0; i < outline.size(); ++i) {
                Vec2 want = nest.toStage(c.area.corners[i]);
                EXPECT_NEAR(outline[i].x, want.x, 1e-9);
                EXPECT_NEAR(outline[i].y, want.y, 1e-9);
            }
        }
    }
}

TEST(HitArea, AUShapedAreaIsTouchedOnItselfAndItsNotchReachesWhatLiesBehind) {
    AreaNest nest;
    auto behind = nest.display.hitArea(*nest.group, Area::box({400, 400}, {400, 400}), "behind");
    auto u = nest.display.hitArea(
        *nest.group,
        Area::polygon({{300, 300}, {500, 300}, {500, 500}, {440, 500}, {440, 360}, {360, 360}, {360, 500}, {300, 500}}),
        "u");
    std::vector<std::string> touched;
    for (const auto& n : {behind, u})
        n->addTouchListener([&touched, name = n->name](const TouchEvent&) {
            touched.push_back(name);
            return true;
        });
    Vec2 middle = u->stageBounds().centre();
    EXPECT_FALSE(u->hitTest(middle));
    nest.stage.touch(TouchEvent::Phase::Began, 1, middle, 0);
    Vec2 leg = u->touchPoint();
    nest.stage.touch(TouchEvent::Phase::Began, 2, leg, 0);
    EXPECT_EQ(touched, (std::vector<std::string>{"behind", "u"}));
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
