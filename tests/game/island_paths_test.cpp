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

}  // namespace
}  // namespace velmorra::game
