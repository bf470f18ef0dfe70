// A clue view photographs its clue the first time it is seen in a game, and never again.

#include <gtest/gtest.h>

#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

// Ties the view to its parent scene, a photo name and the step flag that marks the clue as found.
// The tests below look for these same strings, so a change here must be made there too.
class WallClue final : public ClueView {
public:
    explicit WallClue(Game& g)
        : ClueView{{.game = g, .region = regions::sky},
                   {.parent = "scenes.sky_room_1",
                    .photo = "sky_room_1_wall",
                    .clueFound = &Steps::skyRoom1WallClueFound}} {}
};

TEST(ClueViewTest, TakesItsPhotoOnTheFirstVisitOnly) {
    Harness h;
    h.addPlace("scenes.sky_room_1");
    h.engine().scenes.add("scenes.sky_room_1_wall_clue", [&h] { return std::make_unique<WallClue>(h.game()); });

    h.goTo("scenes.sky_room_1_wall_clue");
    h.step(16);
    EXPECT_TRUE(h.game().steps().skyRoom1WallClueFound);
    EXPECT_TRUE(h.game().state.slideshow.contains("sky_room_1_wall"));
    EXPECT_NE(h.core().cameraAnimation(), nullptr);
    EXPECT_EQ(h.settings().currentScene, "scenes.sky_room_1_wall_clue");
    EXPECT_EQ(h.settings().currentSceneMusicType, "sky");

    // Ten seconds go by first, so an animation begun by the first visit is not still there to be
    // mistaken for one begun by the second.
    h.step(10'000);
    h.goTo("scenes.sky_room_1");
    h.step(1000);
    h.goTo("scenes.sky_room_1_wall_clue");
    h.step(16);
    EXPECT_EQ(h.core().cameraAnimation(), nullptr) << "a second visit plays no camera animation";
    // The photo's name went in on the first visit; a count still at one shows that the second
    // added nothing.
    EXPECT_EQ(h.game().state.slideshow.names.size(), 1U);
}

TEST(ClueViewTest, BackKeyLeavesForItsParent) {
    Harness h;
    h.addPlace("scenes.sky_room_1");
    h.engine().scenes.add("scenes.sky_room_1_wall_clue", [&h] { return std::make_unique<WallClue>(h.game()); });
    h.goTo("scenes.sky_room_1_wall_clue");
    h.step(16);
    h.engine().stage.key({"escape", engine::KeyEvent::Phase::Down});
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.sky_room_1");
}

}  // namespace
}  // namespace velmorra::game
