// Perched birds of outdoor places: chosen afresh each visit, flying off once, by a touch or a timer.

#include <gtest/gtest.h>

#include <set>

#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

// Checks birds that perch by chance and fly off together, using small scenes made only to hold
// them. Each bird is a still image for perching and a sprite for flying, and the tests tell the
// two apart by node kind and count which are visible. As the choice is random, tests visit again
// until the wanted case turns up, then tap a bird or let time run and look at sounds and end
// positions.
class BirdPlace final : public Location {
public:
    explicit BirdPlace(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "islandMainPath"}} {}
    std::vector<engine::Image*> stills;
    std::vector<engine::Sprite*> flyers;

    // Must run once the scene is made and before it is shown. The lists hold plain pointers into
    // the view's children, so they are good only as long as this scene lives.
    void build() {
        for (int i = 0; i < 3; ++i) {
            addBird({.look = i + 1, .at = {200.0 + 100 * i, 300}, .flyTo = {-200, 100}, .flyTime = 1000});
        }
        // Takes every image directly in the view for a bird, so another picture added there would
        // upset the counts.
        for (const auto& child : view().children()) {
            if (child->kind() == engine::NodeKind::Image) stills.push_back(static_cast<engine::Image*>(child.get()));
            if (child->kind() == engine::NodeKind::Sprite) flyers.push_back(static_cast<engine::Sprite*>(child.get()));
        }
    }
};

struct BirdsTest : ::testing::Test {
    Harness h;
    BirdPlace* place = nullptr;
    // A visit: the scene built with its birds, then shown.
    void visit() {
        // Leaves for the menu first, so that each call enters the place anew and the birds are
        // chosen again.
        h.engine().scenes.gotoScene("ui.main_menu");
        h.settle();
        h.engine().scenes.add("scenes.island_main_path", [this] {
            auto scene = std::make_unique<BirdPlace>(h.game());
            scene->build();
            // The engine takes over the scene; this pointer only watches it and is replaced at
            // each visit, so nothing read through it may be kept across visits.
            place = scene.get();
            return scene;
        });
        h.engine().scenes.gotoScene("scenes.island_main_path");
        h.settle();
    }
    int perched() const {
        int n = 0;
        for (auto* s : place->stills) n += s->isVisible ? 1 : 0;
        return n;
    }
    int flying() const {
        int n = 0;
        for (auto* s : place->flyers) n += s->isVisible ? 1 : 0;
        return n;
    }
};

TEST_F(BirdsTest, EachVisitChoosesAllTwoPicksOrNone) {
    std::set<int> counts;
    for (int i = 0; i < 60 && counts.size() < 3; ++i) {
        visit();
        int n = perched();
        // Two picks may be the same bird, so one or two show.
        EXPECT_TRUE(n == 0 || n == 1 || n == 2 || n == 3) << n;
        // One and two are both recorded as 2, since two picks of the same bird show just one. The
        // three outcomes thus become 0, 2 and 3, and the loop ends early once all have been seen.
        counts.insert(n == 3 ? 3 : n == 0 ? 0 : 2);
    }
    EXPECT_EQ(counts, (std::set<int>{0, 2, 3}));
}

TEST_F(BirdsTest, TouchingAPerchedBirdSendsEveryShownBirdOffOnceAStepApart) {
    // Showing all three is a matter of chance, so up to 60 visits are tried; the assertion after
    // the loop stops the test if none did.
    for (int i = 0; i < 60; ++i) {
        visit();
        if (perched() == 3) break;
    }
    ASSERT_EQ(perched(), 3);
    h.game().core.takeSoundsPlayed();
    auto at = place->stills[1]->stageBounds().centre();
    h.tap(at.x, at.y);
    auto sounds = h.game().core.takeSoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "birdsChirpingFlying"), 1);
    EXPECT_EQ(flying(), 1);
    // Birds leave 100 ms apart: one at the touch, the second now, the third after another 100,
    // while the sound is played once for them all.
    h.step(100);
    EXPECT_EQ(flying(), 2);
    h.step(100);
    EXPECT_EQ(flying(), 3);
    EXPECT_EQ(perched(), 0);
    // The timer that would have sent them off finds them gone: no second flight.
    h.step(5000);
    sounds = h.game().core.takeSoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "birdsChirpingFlying"), 0);
    EXPECT_EQ(place->flyers[0]->x, -200);
}

TEST_F(BirdsTest, PerchedBirdsFlyOffByThemselvesWithinFourSeconds) {
    for (int i = 0; i < 60; ++i) {
        visit();
        if (perched() > 0) break;
    }
    ASSERT_GT(perched(), 0);
    h.game().core.takeSoundsPlayed();
    // Four seconds is the longest wait; the extra 300 ms leave room for the birds that start 100
    // and 200 ms after the first.
    h.step(4000 + 300);
    EXPECT_EQ(perched(), 0);
    auto sounds = h.game().core.takeSoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "birdsChirpingFlying"), 1);
}

// Two birds of one flock: each perches where and as large as its perch says, both fly the
// flock's way and shrink to its scale.
class FlockPlace final : public Location {
public:
    explicit FlockPlace(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "islandMainPath2"}} {
        perch = display.group(view());
        perch->y = 60;
        // The group must exist before this call, which is given its pointer. The first bird has no
        // scale of its own and takes the flock's 0.5, while the second keeps 0.8.
        addFlock({.flyTo = {-80, 100},
                  .flyTime = 1000,
                  .scale = 0.5,
                  .endScale = engine::Vec2{0.2, 0.3},
                  .within = perch.get()},
                 {{.look = 1, .at = {100, 100}}, {.look = 3, .at = {300, 120}, .scale = 0.8, .delay = 300}});
    }
    std::shared_ptr<engine::Group> perch;
};

TEST(Flock, EachBirdSitsOnItsPerchAndAllFlyTheFlocksWay) {
    Harness h;
    FlockPlace* place = nullptr;
    h.engine().scenes.add("scenes.island_main_path_2", [&] {
        auto scene = std::make_unique<FlockPlace>(h.game());
        place = scene.get();
        return scene;
    });
    h.goTo("scenes.island_main_path_2");
    std::vector<engine::Image*> stills;
    std::vector<engine::Sprite*> flyers;
    // The birds are looked for in the group, not in the view, because within puts them there.
    for (const auto& child : place->perch->children()) {
        if (child->kind() == engine::NodeKind::Image) stills.push_back(static_cast<engine::Image*>(child.get()));
        if (child->kind() == engine::NodeKind::Sprite) flyers.push_back(static_cast<engine::Sprite*>(child.get()));
    }
    ASSERT_EQ(stills.size(), 2u);
    ASSERT_EQ(flyers.size(), 2u);
    EXPECT_EQ(stills[0]->path, "images/objects/obj_bird_1.png");
    EXPECT_EQ(stills[1]->path, "images/objects/obj_bird_3.png");
    EXPECT_DOUBLE_EQ(stills[0]->xScale, 0.5);
    EXPECT_DOUBLE_EQ(stills[1]->xScale, 0.8);
    EXPECT_DOUBLE_EQ(stills[1]->x, 300);
    // Whether they perch this visit or not, their flight is the flock's.
    stills[0]->isVisible = stills[1]->isVisible = true;
    auto at = stills[0]->stageBounds().centre();
    h.tap(at.x, at.y);
    // Covers the second bird's delay of 300 and the flight of 1000, with 100 to spare.
    h.step(300 + 1000 + 100);
    // Both end at 0.2 by 0.3 though they set out at 0.5 and 0.8: the end scale belongs to the
    // flock.
    for (auto* flyer : flyers) {
        EXPECT_DOUBLE_EQ(flyer->x, -80);
        EXPECT_DOUBLE_EQ(flyer->xScale, 0.2);
        EXPECT_DOUBLE_EQ(flyer->yScale, 0.3);
    }
}

}  // namespace
}  // namespace velmorra::game
