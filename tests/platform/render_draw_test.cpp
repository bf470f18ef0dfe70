// Where things land and how they blend: every placement the engine computes for touches must be
// where the pixels are, or a player taps beside what they see.

#include <cmath>

#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::Affine;
using engine::Group;
using engine::Vec2;

// Each test here builds a small node tree, draws it with drawFrame and reads single canvas pixels
// back through expectAt, at or litPixels. The parametrised fixtures take their cases from the
// tables below them, so a new placement, alpha product or shape is one more row. The renderer
// carries state between frames, such as the stage transform, the touch outline switch and the
// raster count, so it has to be set before the drawFrame it should affect. Pixel checks see only
// the last frame drawn.
class Draw : public DrawFixture {};

// One red rectangle inside a group; the checks map points of the rectangle's own box through the
// engine's stage transform, so the renderer must agree with hit testing exactly.
struct Placement {
    const char* name;
    // GoogleTest finds this friend by argument lookup and prints the case's name on a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }
    double groupX, groupY, groupXScale, groupYScale, groupRotation;
    // Anchors are fractions of the rectangle's size: with anchorX 0.25 and a width of 16, the left
    // edge lies 4 units left of x.
    double x, y, xScale, yScale, rotation, anchorX, anchorY;
    double w, h;
    // Takes stage units to canvas pixels; {} leaves them equal.
    Affine stage;
};

class PlacementTest : public DrawFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, PixelsAreWhereTheTransformSays) {
    const Placement& c = GetParam();
    auto root = std::make_shared<Group>();
    auto group = std::make_shared<Group>();
    group->setPosition(c.groupX, c.groupY);
    group->xScale = c.groupXScale;
    group->yScale = c.groupYScale;
    group->rotation = c.groupRotation;
    root->insert(group);
    auto r = makeRect(c.w, c.h, kRed);
    r->setPosition(c.x, c.y);
    r->xScale = c.xScale;
    r->yScale = c.yScale;
    r->rotation = c.rotation;
    r->anchorX = c.anchorX;
    r->anchorY = c.anchorY;
    group->insert(r);
    renderer->setStageTransform(c.stage);
    drawFrame(*root);

    // The node's own transform ends in stage units, so the stage transform has to be applied after
    // it, as the left factor. In stageShiftedAndScaled the centre (10, 10) is doubled first and
    // then shifted, which gives pixel (28, 24).
    Affine toPixels = c.stage * r->stageTransform();
    // The insets below are in the rectangle's local units but worth 1.6 canvas pixels along each
    // axis: dividing by the length of a transformed unit step undoes the scale. At a stage scale
    // of 0.5 the inset is 3.2 units.
    engine::Box box = r->localBounds();
    // Well inside: red. Well outside (by 2 pixels' worth along each axis): black.
    double insetX = 1.6 / std::hypot(toPixels.a, toPixels.b), insetY = 1.6 / std::hypot(toPixels.c, toPixels.d);
    int checked = 0;
    for (double fx : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        for (double fy : {0.0, 0.5, 1.0}) {
            // fx and fy run between the inset edges, not the real ones: for a width of 20 at scale
            // 1, fx 0 is 1.6 inside the left edge and fx 1 is 1.6 inside the right one.
            Vec2 local{box.left + insetX + fx * (box.width - 2 * insetX), box.top + insetY + fy * (box.height - 2 * insetY)};
            Vec2 p = toPixels.apply(local);
            // Points off the canvas cannot be read back. The test also has to come before the cast
            // to int, which rounds towards zero and would turn -0.5 into pixel 0.
            if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
            ++checked;
            expectAt(static_cast<int>(p.x), static_cast<int>(p.y), kRed, 8);
        }
    }
    // At least five of the fifteen inner points must have been on the canvas, so a badly placed
    // case cannot pass by skipping its checks.
    EXPECT_GT(checked, 4);
    // One point beyond the middle of each side. 2.5 insets are 4 canvas pixels along the axis,
    // enough to clear a smoothed edge.
    for (Vec2 local : {Vec2{box.left - 2.5 * insetX, box.top + box.height / 2},
                       Vec2{box.right() + 2.5 * insetX, box.top + box.height / 2},
                       Vec2{box.left + box.width / 2, box.top - 2.5 * insetY},
                       Vec2{box.left + box.width / 2, box.bottom() + 2.5 * insetY}}) {
        Vec2 p = toPixels.apply(local);
        if (p.x < 0 || p.y < 0 || p.x >= kWidth || p.y >= kHeight) continue;
        expectAt(static_cast<int>(p.x), static_cast<int>(p.y), kBlack, 8);
    }
}

// In scaledGroup the child at (5, 5) lands on 10 + 2 * 5 = 20 across and 8 + 2 * 5 = 18 down, 16
// by 12 in size. In mirrored an anchor of 0.2 leaves 4 units on one side and 16 on the other; the
// flip swaps them, so the box covers 16..36 across instead of 28..48. shearFromRotatedParent
// scales unevenly between two rotations, which no single rotation and scale could express.
INSTANTIATE_TEST_SUITE_P(
    Draw, PlacementTest,
    ::testing::Values(
        Placement{"centred", 0, 0, 1, 1, 0, 32, 24, 1, 1, 0, 0.5, 0.5, 20, 10, {}},
        Placement{"topLeftAnchor", 0, 0, 1, 1, 0, 5, 6, 1, 1, 0, 0, 0, 12, 9, {}},
        Placement{"fractionalAnchor", 0, 0, 1, 1, 0, 30, 20, 1, 1, 0, 0.25, 0.75, 16, 12, {}},
        Placement{"scaledGroup", 10, 8, 2, 2, 0, 5, 5, 1, 1, 0, 0.5, 0.5, 8, 6, {}},
        Placement{"separateScales", 0, 0, 1, 1, 0, 32, 24, 2, 0.5, 0, 0.5, 0.5, 10, 20, {}},
        Placement{"mirrored", 0, 0, 1, 1, 0, 32, 24, -1, 1, 0, 0.2, 0.5, 20, 10, {}},
        Placement{"rotatedChild", 0, 0, 1, 1, 0, 32, 24, 1, 1, 30, 0.5, 0.5, 24, 8, {}},
        Placement{"rotatedInScaledGroup", 32, 24, 1.5, 0.75, 0, 0, 0, 1, 1, 45, 0.5, 0.5, 20, 10, {}},
        Placement{"shearFromRotatedParent", 32, 24, 1, 1, 30, 0, 0, 2, 0.6, 20, 0.5, 0.5, 14, 14, {}},
        Placement{"unnormalisedRotation", 0, 0, 1, 1, 0, 32, 24, 1, 1, 720 + 90, 0.5, 0.5, 24, 8, {}},
        Placement{"stageHalved", 0, 0, 1, 1, 0, 64, 48, 1, 1, 0, 0.5, 0.5, 40, 20, Affine::scale(0.5, 0.5)},
        Placement{"stageShiftedAndScaled", 0, 0, 1, 1, 0, 10, 10, 1, 1, 15, 0.5, 0.5, 10, 6,
                  Affine::translate(8, 4) * Affine::scale(2, 2)}),
    CaseName{});

// Group alpha multiplies into what the group holds, on every path a leaf may take.
struct AlphaCase {
    const char* name;
    friend void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }
    double groupAlpha, innerAlpha, leafAlpha;
    // Rotation and corner radius do not change the expected grey; they vary how the leaf has to be
    // drawn.
    double rotation;
    double cornerRadius;
    // The product of the three alphas. White over black shows it directly as a grey level.
    double expected;
};

class AlphaTest : public DrawFixture, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaTest, MultipliesThroughGroups) {
    const AlphaCase& c = GetParam();
    auto root = std::make_shared<Group>();
    auto outer = std::make_shared<Group>();
    auto inner = std::make_shared<Group>();
    outer->alpha = c.groupAlpha;
    inner->alpha = c.innerAlpha;
    root->insert(outer);
    outer->insert(inner);
    auto r = makeRect(30, 30, kWhite);
    r->cornerRadius = c.cornerRadius;
    r->setPosition(32, 24);
    r->rotation = c.rotation;
    r->alpha = c.leafAlpha;
    inner->insert(r);
    drawFrame(*root);
    // The centre stays covered at whatever rotation or corner radius a case uses, so one pixel is
    // enough. For nestedQuarter it is 0.5 * 0.5 * 1 = 0.25.
    expectAt(32, 24, Color::grey(c.expected), 4);
}

INSTANTIATE_TEST_SUITE_P(Draw, AlphaTest,
                         ::testing::Values(AlphaCase{"groupHalf", 0.5, 1, 1, 0, 0, 0.5},
                                           AlphaCase{"nestedQuarter", 0.5, 0.5, 1, 0, 0, 0.25},
                                           AlphaCase{"leafAndGroup", 0.5, 1, 0.5, 0, 0, 0.25},
                                           AlphaCase{"rotatedHalf", 0.5, 1, 1, 33, 0, 0.5},
                                           AlphaCase{"roundedHalf", 0.5, 1, 1, 0, 4, 0.5},
                                           AlphaCase{"roundedRotatedHalf", 1, 0.5, 1, 20, 4, 0.5},
                                           AlphaCase{"zero", 0, 1, 1, 0, 0, 0}),
                         CaseName{});

// The green square covers 27..37 across and the red one 22..42, so (32, 24) tells which is on top,
// while (24, 16) is red in either order.
TEST_F(Draw, HiddenGroupDrawsNothingAndOrderIsBackToFront) {
    auto root = std::make_shared<Group>();
    auto back = makeRect(20, 20, kRed);
    auto front = makeRect(10, 10, kGreen);
    back->setPosition(32, 24);
    front->setPosition(32, 24);
    root->insert(back);
    root->insert(front);
    auto hidden = std::make_shared<Group>();
    hidden->isVisible = false;
    auto ghost = makeRect(64, 48, kBlue);
    ghost->anchorX = ghost->anchorY = 0;
    hidden->insert(ghost);
    // Inserted last, the blue rectangle would paint over both squares and the black at (2, 2) if
    // its group's isVisible were ignored.
    root->insert(hidden);
    drawFrame(*root);
    expectAt(32, 24, kGreen);
    expectAt(24, 16, kRed);
    expectAt(2, 2, kBlack);

    // Reordering the children must be enough for the next frame to change; nothing else in the
    // tree is touched.
    back->toFront();
    drawFrame(*root);
    expectAt(32, 24, kRed);
}

// Shapes: the pixels at a few points of each, inside and out.
struct ShapeCase {
    const char* name;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
    // A builder rather than a node, so the node is made inside the running test and not while the
    // table of cases is set up.
    std::function<engine::NodePtr()> make;
    std::vector<std::pair<Vec2, Color>> expect;
};

class ShapeTest : public DrawFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, Rasterises) {
    auto root = std::make_shared<Group>();
    root->insert(GetParam().make());
    drawFrame(*root);
    // The tolerance of 12 levels leaves room for the gradients, whose pixels fall between the
    // exact end colours.
    for (const auto& [p, c] : GetParam().expect) expectAt(static_cast<int>(p.x), static_cast<int>(p.y), c, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Draw, ShapeTest,
    ::testing::Values(
        ShapeCase{"circle",
                  [] {
                      // (24, 16) is 8 across and 8 down from the centre, about 11.3 away: inside
                      // the circle's box but beyond its radius of 10, so a filled square would
                      // fail.
                      auto c = std::make_shared<engine::CircleShape>(10);
                      c->fill = engine::Paint::solid(kBlue);
                      c->setPosition(32, 24);
                      return c;
                  },
                  {{{32, 24}, kBlue}, {{32, 16}, kBlue}, {{24, 16}, kBlack}, {{40, 32}, kBlack}}},
        ShapeCase{"roundedCorners",
                  [] {
                      auto r = makeRect(40, 30, kGreen);
                      // The rectangle covers 12..52 by 9..39. Its corner pixel (12, 9) must be cut
                      // off, while (13, 24) and (32, 10) sit beside straight sides and stay green.
                      r->cornerRadius = 10;
                      r->setPosition(32, 24);
                      return r;
                  },
                  {{{32, 24}, kGreen}, {{13, 24}, kGreen}, {{12, 9}, kBlack}, {{32, 10}, kGreen}}},
        ShapeCase{"strokedRect",
                  [] {
                      auto r = makeRect(30, 20, kBlue);
                      // The left edge is at 17 and the top edge at 14, where the border shows. The
                      // bottom edge is at 34, and pixel 36 must be black, so the border reaches at
                      // most half its width of 4 outside.
                      r->stroke = {kWhite, 4};
                      r->setPosition(32, 24);
                      return r;
                  },
                  {{{32, 24}, kBlue}, {{17, 24}, kWhite}, {{32, 14}, kWhite}, {{32, 36}, kBlack}}},
        ShapeCase{"polygonTriangle",
                  [] {
                      // Moved by (4, 4), the slanted side runs along x + y = 48. (30, 8) adds up
                      // to 38 and is filled; (34, 34) adds up to 68 and is not, though it lies in
                      // the polygon's box.
                      auto p = std::make_shared<engine::PolygonShape>(
                          std::vector<Vec2>{{0, 0}, {40, 0}, {0, 40}});
                      p->fill = engine::Paint::solid(kRed);
                      p->anchorX = p->anchorY = 0;
                      p->setPosition(4, 4);
                      return p;
                  },
                  {{{8, 8}, kRed}, {{30, 8}, kRed}, {{8, 30}, kRed}, {{34, 34}, kBlack}}},
        ShapeCase{"gradientDown",
                  [] {
                      auto r = makeRect(64, 48, kBlack);
                      r->anchorX = r->anchorY = 0;
                      // The first colour is where the direction starts: Down goes from white at
                      // the top to black at the bottom, so row 24 of 48 is the middle grey.
                      r->fill = engine::Paint::gradient(kWhite, kBlack, engine::Paint::Direction::Down);
                      return r;
                  },
                  {{{32, 0}, kWhite}, {{32, 24}, Color::grey(0.5)}, {{32, 47}, Color::grey(0.02)}}},
        ShapeCase{"gradientLeftRounded",
                  [] {
                      auto r = makeRect(64, 48, kBlack);
                      r->anchorX = r->anchorY = 0;
                      r->cornerRadius = 2;
                      // Left starts at the right edge, so white is at column 63 and nearly black
                      // at column 1.
                      r->fill = engine::Paint::gradient(kWhite, kBlack, engine::Paint::Direction::Left);
                      return r;
                  },
                  {{{63, 24}, kWhite}, {{32, 24}, Color::grey(0.5)}, {{1, 24}, Color::grey(0.02)}}}),
    CaseName{});

TEST_F(Draw, UnchangedFramesRasteriseNothingNew) {
    auto root = std::make_shared<Group>();
    auto c = std::make_shared<engine::CircleShape>(8);
    c->fill = engine::Paint::solid(kBlue);
    c->setPosition(20, 20);
    root->insert(c);
    auto label = std::make_shared<engine::Text>(text, "Hello", engine::TextStyle{.font = "Georgia", .size = 12});
    label->setPosition(40, 30);
    root->insert(label);
    drawFrame(*root);
    // The counts after the first frame are the baseline. The circle and the label are counted
    // apart, one by the renderer and one by the text source, so each starts at 1.
    std::size_t shapes = renderer->rasterCount(), texts = text.renderCount();
    EXPECT_EQ(shapes, 1u);
    EXPECT_EQ(texts, 1u);
    for (int i = 0; i < 3; ++i) {
        c->x += 3;            // moving needs no new bitmap
        label->alpha = 0.5;   // nor fading
        drawFrame(*root);
    }
    EXPECT_EQ(renderer->rasterCount(), shapes);
    EXPECT_EQ(text.renderCount(), texts);
    // The radius goes from 8 to 9, so the bitmap kept for the old size no longer fits and exactly
    // one more is made.
    c->setRadius(9);  // a new shape does
    drawFrame(*root);
    EXPECT_EQ(renderer->rasterCount(), shapes + 1);
}

TEST_F(Draw, TouchAreasAreOutlinedOnlyForWhatTakesTouches) {
    auto root = std::make_shared<Group>();
    // The rectangles are black on a black canvas, so a lit pixel can only come from an outline.
    auto door = makeRect(20, 20, kBlack);
    door->name = "door";
    door->setPosition(16, 24);
    door->addTouchListener([](const engine::TouchEvent&) { return true; });
    auto plain = makeRect(20, 20, kBlack);  // no listener: never an area
    plain->setPosition(48, 24);
    auto faded = makeRect(10, 10, kBlack);  // alpha 0 and not marked touchable: not an area
    faded->alpha = 0;
    faded->setPosition(48, 8);
    faded->addTouchListener([](const engine::TouchEvent&) { return true; });
    root->insert(door);
    root->insert(plain);
    root->insert(faded);

    drawFrame(*root);
    // With the switch not yet set, listeners alone must light nothing.
    EXPECT_EQ(litPixels(), 0);

    renderer->setOutlineTouchAreas(true);
    drawFrame(*root);
    Rgba outline = Rgba::of(engine::Color{1, 0.9, 0, 1});
    EXPECT_TRUE(at(6, 34).near(outline, 10)) << at(6, 34);   // the door's bottom-left corner
    EXPECT_EQ(litPixels(40, 16, 56, 32), 0);                   // the plain rect stays dark
    EXPECT_EQ(litPixels(44, 14, 52, 19), 0);
}

TEST_F(Draw, TouchAreaOutlinesFollowTheHitShapes) {
    // Shapes whose anchor is not their middle: the outline must be where hit testing finds them.
    auto root = std::make_shared<Group>();
    auto disc = std::make_shared<engine::CircleShape>(9);
    // With no fill the shapes draw nothing themselves, and whatever lights up near them is the
    // outline.
    disc->fill = engine::Paint::none();
    disc->anchorX = disc->anchorY = 0;
    disc->setPosition(6, 10);
    auto wedge = std::make_shared<engine::PolygonShape>(std::vector<Vec2>{{0, 0}, {20, 0}, {0, 20}});
    wedge->fill = engine::Paint::none();
    // An anchorX of 1 puts the right side of the wedge's box at 60, so it covers 40..60 across and
    // 14..34 down. The disc, anchored at its top left, covers 6..24 by 10..28.
    wedge->anchorX = 1;
    wedge->anchorY = 0;
    wedge->setPosition(60, 14);
    for (const auto& n : std::vector<engine::NodePtr>{disc, wedge}) {
        n->addTouchListener([](const engine::TouchEvent&) { return true; });
        root->insert(n);
    }
    renderer->setOutlineTouchAreas(true);
    drawFrame(*root);
    Rgba outline = Rgba::of(engine::Color{1, 0.9, 0, 1});
    for (const auto& n : std::vector<engine::NodePtr>{disc, wedge}) {
        // Down the middle column of the node's box: the first pixel hit testing takes.
        engine::Box box = n->stageBounds();
        // A quarter of the way across the box: column 10 for the disc and 45 for the wedge.
        int x = static_cast<int>(box.left + box.width / 4);
        int first = -1;
        // Rows are scanned from the top and tested at pixel centres, hence the added 0.5. In
        // column 10 the disc's edge is at about 11.2, so row 11, tested at 11.5, is the first one
        // hit.
        for (int y = 0; y < kHeight && first < 0; ++y)
            if (n->hitTest({x + 0.5, y + 0.5})) first = y;
        // A first of -1 means hit testing never took the column, and the search below would look
        // at rows around the canvas's top edge instead.
        ASSERT_GE(first, 0);
        bool lit = false;
        // Two rows either way allow for the thickness and rounding of the line.
        for (int y = first - 2; y <= first + 2; ++y) lit = lit || at(x, y).near(outline, 10);
        EXPECT_TRUE(lit) << "no outline near (" << x << ", " << first << ")";
    }
}

TEST_F(Draw, ScreenshotSavesTheFrame) {
    auto root = std::make_shared<Group>();
    auto r = makeRect(10, 10, kRed);
    r->setPosition(10, 10);
    root->insert(r);
    drawFrame(*root);
    auto file = dir.path() / "shot.png";
    // The frame must already be drawn: the file holds what is on the canvas, at the canvas's full
    // size.
    ASSERT_TRUE(renderer->screenshot(file.string()));
    SurfacePtr shot = loadPng(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, kWidth);
    EXPECT_EQ(shot->h, kHeight);
    auto px = [&](int x, int y) { return pixelOf(shot.get(), x, y); };
    EXPECT_TRUE(px(10, 10).near(Rgba::of(kRed), 2)) << px(10, 10);
    EXPECT_TRUE(px(30, 30).near(Rgba::of(kBlack), 2)) << px(30, 30);
}

}  // namespace
}  // namespace velmorra::platform::testing
