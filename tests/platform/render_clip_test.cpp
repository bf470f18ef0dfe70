// Clipped groups on the canvas: what sticks out of a clip box is not drawn, nested clips leave only
// what both let through, a turned group is cut to its turned box, captures are cut as shown, and
// a table view's rows are cut to its viewport.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/controls.hpp"
#include "engine/engine.hpp"
#include "engine/manual_clock.hpp"
#include "engine/offline_network.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"
#include "platform/files_posix.hpp"
#include "platform/system_sdl.hpp"
#include "render_support.hpp"

namespace velmorra::platform::testing {
namespace {

using engine::Affine;
using engine::Box;
using engine::Group;
using engine::Vec2;

// A rectangle with its top-left corner on (x, y) of its parent.
std::shared_ptr<engine::RectShape> placeRect(Group& parent, Box box, Color c) {
    auto r = makeRect(box.width, box.height, c);
    r->anchorX = 0;
    r->anchorY = 0;
    r->setPosition(box.left, box.top);
    parent.insert(r);
    return r;
}

std::shared_ptr<Group> clippedGroup(Group& parent, Vec2 at, Box clip) {
    auto g = std::make_shared<Group>();
    g->setPosition(at.x, at.y);
    g->clip = clip;
    parent.insert(g);
    return g;
}

struct StagePoint {
    const char* where;
    Vec2 at;  // stage units
    Color expected;
};

class Clip : public DrawFixture {
protected:
    void expectPoints(const Affine& stage, const std::vector<StagePoint>& points) {
        for (const auto& p : points) {
            Vec2 px = stage.apply(p.at);
            SCOPED_TRACE(p.where);
            expectAt(static_cast<int>(px.x), static_cast<int>(px.y), p.expected, 8);
        }
    }
};

struct StageCase {
    const char* name;
    Affine stage;
    friend void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }
};

class ClipOnStage : public Clip, public ::testing::WithParamInterface<StageCase> {};

TEST_P(ClipOnStage, AChildHalfOutsideShowsOnlyInside) {
    const Affine& stage = GetParam().stage;
    renderer->setStageTransform(stage);
    auto root = std::make_shared<Group>();
    // The clip covers the stage's 4..20 across and 4..16 down; the red rectangle 12..32 and
    // 10..30, so only 12..20 by 10..16 of it shows.
    auto group = clippedGroup(*root, {4, 4}, {0, 0, 16, 12});
    placeRect(*group, {8, 6, 20, 20}, kRed);
    // Drawn after the group, outside its clip: the clip ends with the group.
    placeRect(*root, {30, 2, 4, 4}, kGreen);
    drawFrame(*root);
    expectPoints(stage, {{"inside both", {16, 13}, kRed},
                         {"the rectangle, right of the clip", {24, 13}, kBlack},
                         {"the rectangle, below the clip", {16, 20}, kBlack},
                         {"the clip, beside the rectangle", {6, 6}, kBlack},
                         {"a later sibling", {32, 4}, kGreen}});
}

INSTANTIATE_TEST_SUITE_P(Clip, ClipOnStage,
                         ::testing::Values(StageCase{"stageAsIs", {}},
                                           StageCase{"stageScaled", Affine::scale(1.5, 1.5)},
                                           StageCase{"stageShifted", Affine::translate(6, 3) * Affine::scale(1.5, 1.5)},
                                           StageCase{"stageFlipped", Affine::translate(64, 0) * Affine::scale(-1.5, 1.5)}),
                         CaseName{});

TEST_F(Clip, TheEdgesAreWholePixels) {
    auto root = std::make_shared<Group>();
    auto group = clippedGroup(*root, {4, 4}, {0, 0, 16, 12});
    placeRect(*group, {-10, -10, 60, 60}, kRed);
    drawFrame(*root);
    // The box covers pixels 4..19 across and 4..15 down, and nothing else.
    EXPECT_EQ(litPixels(), 16 * 12);
    EXPECT_EQ(litPixels(4, 4, 20, 16), 16 * 12);
}

TEST_F(Clip, NestedClipsIntersect) {
    auto root = std::make_shared<Group>();
    auto outer = clippedGroup(*root, {2, 2}, {0, 0, 30, 30});     // the stage's 2..32, 2..32
    auto inner = clippedGroup(*outer, {20, 10}, {0, 0, 30, 30});  // the stage's 22..52, 12..42
    placeRect(*inner, {-100, -100, 200, 200}, kRed);
    // After the inner group, inside the outer one only: the outer clip is back.
    placeRect(*outer, {2, 2, 6, 6}, kGreen);
    placeRect(*outer, {-2, 36, 60, 10}, kWhite);  // the stage's 0..60, 38..48: wholly cut
    placeRect(*root, {40, 2, 6, 6}, kBlue);       // after both: no clip at all
    drawFrame(*root);
    expectPoints({}, {{"inside both", {27, 22}, kRed},
                      {"inside the inner box only, right", {40, 22}, kBlack},
                      {"inside the inner box only, below", {27, 36}, kBlack},
                      {"inside the outer box only", {10, 20}, kBlack},
                      {"a sibling of the inner group", {5, 5}, kGreen},
                      {"cut by the outer clip", {27, 42}, kBlack},
                      {"unclipped after both", {42, 4}, kBlue}});
    EXPECT_EQ(litPixels(22, 12, 32, 32), 10 * 20);
}

TEST_F(Clip, ATurnedGroupIsCutToItsTurnedBox) {
    auto root = std::make_shared<Group>();
    auto square = std::make_shared<Group>();
    root->insert(square);
    auto group = clippedGroup(*square, {32, 24}, {-10, -10, 20, 20});
    group->rotation = 30;
    placeRect(*group, {-30, -30, 60, 60}, kRed);
    placeRect(*root, {2, 2, 4, 4}, kGreen);
    auto at = [&](Vec2 local) { return group->localToStage(local); };
    // (13, 0) and (0, -13) lie inside the square the turned box covers on the canvas, not in it.
    const std::vector<StagePoint> turned{{"middle", at({0, 0}), kRed},
                                         {"near a corner", at({8, -8}), kRed},
                                         {"near the opposite corner", at({-8, 8}), kRed},
                                         {"past the right edge", at({13, 0}), kBlack},
                                         {"past the top edge", at({0, -13}), kBlack},
                                         {"after the turned group", {4, 4}, kGreen}};
    drawFrame(*root);
    expectPoints({}, turned);
    // The turned box is about 20 by 20: its area is lit, give or take its smoothed edges.
    EXPECT_NEAR(litPixels(), 400 + 16, 30);

    // Inside a square clip that leaves the canvas's 0..27 down, the turned box is cut again.
    square->clip = Box{0, 0, 64, 27};
    drawFrame(*root);
    expectPoints({}, {{"middle", at({0, 0}), kRed},
                      {"near the top corner", at({8, -8}), kRed},
                      {"below the square clip", at({0, 8}), kBlack}});
}

TEST_F(Clip, CapturesAndSavedPicturesAreCutAsShown) {
    auto root = std::make_shared<Group>();
    auto group = clippedGroup(*root, {10, 10}, {0, 0, 20, 10});
    auto card = placeRect(*group, {0, 0, 40, 40}, kRed);

    // The group's own clip, and a clipped parent's, leave a picture of 20 by 10.
    for (const engine::Node* node : {static_cast<const engine::Node*>(group.get()),
                                     static_cast<const engine::Node*>(card.get())}) {
        auto key = renderer->capture(*node);
        ASSERT_TRUE(key);
        auto size = images->imageSize(*key, engine::BaseDir::Resource);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 20);
        EXPECT_EQ(size->height, 10);
        images->removePicture(*key);

        ASSERT_TRUE(renderer->saveAsPng(*node, "cut.png", engine::BaseDir::Temporary));
        SurfacePtr saved = loadPng(dir.path() / "tmp" / "cut.png");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->w, 20);
        EXPECT_EQ(saved->h, 10);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{19, 9}, std::pair{10, 5}})
            EXPECT_TRUE(pixelOf(saved.get(), x, y).near(Rgba::of(kRed), 3)) << x << ", " << y;
    }

    // A picture of the whole tree, wider than the clip for a blue mark at 40..44 by 30..34: the
    // part of the rectangle the clip cuts away is transparent in it.
    placeRect(*root, {40, 30, 4, 4}, kBlue);
    ASSERT_TRUE(renderer->saveAsPng(*root, "all.png", engine::BaseDir::Temporary));
    SurfacePtr all = loadPng(dir.path() / "tmp" / "all.png");
    ASSERT_TRUE(all);
    ASSERT_EQ(all->w, 34);
    ASSERT_EQ(all->h, 24);
    EXPECT_TRUE(pixelOf(all.get(), 15, 5).near(Rgba::of(kRed), 3)) << "inside the clip";
    EXPECT_EQ(pixelOf(all.get(), 15, 15).a, 0) << "below the clip";
    EXPECT_EQ(pixelOf(all.get(), 25, 5).a, 0) << "right of the clip";
    EXPECT_TRUE(pixelOf(all.get(), 32, 22).near(Rgba::of(kBlue), 3)) << "the mark";

    // Drawn on its own where it stands, the rectangle is still cut by its parent's clip.
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer());
    renderer->draw(*card);
    EXPECT_EQ(litPixels(), 20 * 10);
    expectAt(15, 15, kRed);
    expectAt(15, 25, kBlack);
}

// A table view on a real engine, drawn: rows scrolled partly out of the viewport show only the
// part inside it.
TEST_F(Clip, ATableViewsRowsAreCutToItsViewport) {
    engine::Mailbox mailbox;
    engine::ManualClock clock;
    engine::SeededRandom random{3};
    engine::OfflineNetwork network{mailbox};
    engine::RecordingAudio audio;
    SdlSystem system{mailbox};
    PosixFiles files{FilesSettings{.dirs = {.documents = (dir.path() / "docs").string(),
                                            .caches = (dir.path() / "caches").string(),
                                            .temporary = (dir.path() / "tmp").string(),
                                            .resource = (dir.path() / "res").string()}}};
    engine::Engine eng{engine::Ports{clock, random, text, *images, files, network, system, audio, mailbox, renderer.get()}};

    // The viewport covers 4..44 across and 4..34 down; rows of 10, red and green by turns.
    engine::TableViewOptions o;
    o.view = {.left = 4, .top = 4, .width = 40, .height = 30, .momentum = false};
    o.lineColor.reset();
    auto table = engine::TableView::create(eng, o);
    eng.stage.root().insert(table->view());
    for (int i = 0; i < 8; ++i) table->insertRow({.height = 10, .color = i % 2 == 0 ? kRed : kGreen});
    // Row 0 now spans -1..9 on the stage and row 3 29..39: each half in view.
    table->setScrollPosition({0, 5});
    ASSERT_NE(table->rowView(0), nullptr);
    ASSERT_NE(table->rowView(3), nullptr);

    drawFrame(eng.stage.root());
    expectPoints({}, {{"row 0, in view", {20, 6}, kRed},
                      {"row 0, above the viewport", {20, 2}, kBlack},
                      {"row 1", {20, 14}, kGreen},
                      {"row 3, in view", {20, 32}, kGreen},
                      {"row 3, below the viewport", {20, 36}, kBlack},
                      {"right of the viewport", {46, 20}, kBlack}});
    EXPECT_EQ(litPixels(), 40 * 30);
}

}  // namespace
}  // namespace velmorra::platform::testing
