// The island's crossroads on the first arrival of a game: every bird perched and flying off once,
// the callout that teaches touching a path, and neither again later.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kCrossroads = "scenes.island_main_path";

struct IslandPathsTest : ::testing::Test {
    Harness h;

    IslandPathsTest() { h.addPlace("scenes.caravans"); }
    // The pictures of the shown scene made from that asset path, alpha aside.
    std::vector<engine::Node*> named(const std::string& name) {
        std::vector<engine::Node*> out;
        std::function<void(engine::Group&)> walk = [&](engine::Group& g) {
            for (const auto& child : g.children()) {
                if (child->name == name) out.push_back(child.get());
                if (auto* group = dynamic_cast<engine::Group*>(child.get())) walk(*group);
            }
        };
        walk(h.engine().scenes.current()->view());
        return out;
    }
    int perched() {
        int n = 0;
        for (auto* bird : named("bird")) n += bird->isVisible ? 1 : 0;
        return n;
    }
    engine::Node& callout() {
        // The callout is the view's only group that holds text.
        for (const auto& child : h.engine().scenes.current()->view().children())
            if (auto* group = dynamic_cast<engine::Group*>(child.get()))
                for (const auto& inner : group->children())
                    if (inner->kind() == engine::NodeKind::Text) return *group;
        throw std::runtime_error("no callout");
    }
};

TEST_F(IslandPathsTest, TheFirstArrivalPerchesEveryBirdAndSendsThemOffOnce) {
    h.goTo(kCrossroads);
    EXPECT_EQ(perched(), 3);
    EXPECT_TRUE(h.game().steps().islandMainPathBirdsShown);
    h.game().core.takeSoundsPlayed();
    h.step(4000);
    auto sounds = h.game().core.takeSoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "birdsChirpingFlying"), 1);
    EXPECT_EQ(perched(), 0);
}

TEST_F(IslandPathsTest, TheCalloutComesOnceAndATouchedPathPutsItAway) {
    h.goTo(kCrossroads);
    EXPECT_TRUE(h.settings().tooltipTouchPathShown);
    EXPECT_DOUBLE_EQ(callout().alpha, 0);
    h.step(500);
    EXPECT_DOUBLE_EQ(callout().alpha, 0) << "not before 600 ms";
    // Fading in over 200 ms, and sliding 30 to the left over a second.
    h.step(100 + 200 + 1000 + 50);
    EXPECT_DOUBLE_EQ(callout().alpha, 1);
    EXPECT_DOUBLE_EQ(callout().x, -30);
    engine::Node& shown = callout();
    h.tap(920, 460);   // the right path, which slides over to the camp
    EXPECT_DOUBLE_EQ(shown.alpha, 0);
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.caravans");

    h.goTo(kCrossroads);
    h.step(2000);
    EXPECT_DOUBLE_EQ(callout().alpha, 0);
}

TEST_F(IslandPathsTest, TheMapButtonPutsTheCalloutAwayButABirdDoesNot) {
    h.goTo(kCrossroads);
    h.step(600 + 200 + 1000 + 50);
    engine::Node& shown = callout();
    ASSERT_DOUBLE_EQ(shown.alpha, 1);
    auto* bird = named("bird").front();
    auto at = bird->stageBounds().centre();
    h.tap(at.x, at.y);
    h.step(500);
    EXPECT_DOUBLE_EQ(shown.alpha, 1) << "a bird leaves the callout where it is";
    auto map = h.game().hud.btnMap->stageBounds().centre();
    h.tap(map.x, map.y);
    EXPECT_DOUBLE_EQ(shown.alpha, 0);
}

// Straight ahead lies the gate while it is shut, and the path beyond it once it stands open;
// solving both panels alone does not open it.
TEST_F(IslandPathsTest, TheCentrePathLeadsToTheGateUntilItStandsOpen) {
    h.addPlace("scenes.ruins_gate");
    h.addPlace("scenes.ruins_path");
    struct Case {
        bool solved, open;
        const char* to;
    };
    for (auto c : {Case{false, false, "scenes.ruins_gate"}, Case{true, false, "scenes.ruins_gate"},
                   Case{true, true, "scenes.ruins_path"}}) {
        Steps& steps = h.game().steps();
        steps.ruinsGatePuzzleLeftSolved = steps.ruinsGatePuzzleRightSolved = c.solved;
        steps.ruinsGateOpen = c.open;
        h.goTo(kCrossroads);
        h.step(1000);
        EXPECT_DOUBLE_EQ(h.picture("images/objects/obj_island_main_path_door_closed.jpg").alpha, c.open ? 0 : 1);
        EXPECT_DOUBLE_EQ(h.picture("images/objects/obj_island_main_path_puzzle_left_solved.jpg").alpha, c.solved ? 1 : 0);
        h.game().core.takeSoundsPlayed();
        h.tap(486, 380);
        auto sounds = h.game().core.takeSoundsPlayed();
        EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                                [](const std::string& s) { return s.rfind("footstepsGravel", 0) == 0; }),
                  1);
        h.step(3000);
        EXPECT_EQ(h.scene(), c.to);
    }
}

}  // namespace
}  // namespace velmorra::game
