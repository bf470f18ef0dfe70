// A gold cube's water laid in a moved group of a place, as a pond in a garden is: touches find the
// cube and the water where they are shown, the water says its own words, and the net still leaves
// only with the last cube.

#include <gtest/gtest.h>

#include "game/kit/fishing.hpp"
#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPlace = "scenes.ruins_altar";
constexpr engine::Vec2 kShift{100, 40};

class PondPlace final : public Location {
public:
    explicit PondPlace(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "islandMainPath"}} {
        auto garden = display.group(view());
        garden->setPosition(kShift.x, kShift.y);
        addFishingWater(*this,
                        {.cube = 4,
                         .ripples = "images/objects/obj_caravans_well_water_",
                         .ripplesAt = {400, 400},
                         .waterAt = {400, 400},
                         .waterSize = {300, 200},
                         .cubeAt = {450, 380},
                         .glintAt = {460, 375},
                         .waterText = "tileLocked",
                         .bucketText = "alreadySolvedPuzzle"},
                        garden.get());
    }
};

struct FishingWaterTest : ::testing::Test {
    Harness h;
    FishingWaterTest() {
        h.engine().scenes.add(kPlace, [this] { return std::make_unique<PondPlace>(h.game()); });
    }
    void tap(engine::Vec2 at) { h.tap(at.x + kShift.x, at.y + kShift.y); }
    std::string said() { return h.game().message.key(); }
};

TEST_F(FishingWaterTest, AWaterInAMovedGroupAnswersWhereItIsShownWithItsOwnWords) {
    h.visit(kPlace);
    tap({300, 450});
    EXPECT_EQ(said(), "tileLocked");
    ASSERT_TRUE(h.hold("bucket"));
    tap({300, 450});
    EXPECT_EQ(said(), "alreadySolvedPuzzle");
    h.game().inventory.clearSelectedItem();
    tap({450, 380});
    EXPECT_EQ(said(), "desertOasisCube");
    // Inside where the cube would lie in an unmoved group, outside where it is shown: only water.
    h.tap(380, 360);
    EXPECT_EQ(said(), "tileLocked");
    EXPECT_FALSE(h.game().steps().itemGoldCube4Taken);
}

TEST_F(FishingWaterTest, TheLastCubeTakesTheNetWhicheverWaterItLiesIn) {
    for (bool othersOut : {false, true}) {
        auto& steps = h.game().steps();
        steps.itemGoldCube1Taken = steps.itemGoldCube2Taken = steps.itemGoldCube3Taken = othersOut;
        steps.itemGoldCube4Taken = false;
        h.game().state.items.remove("gold_cube_4");
        h.visit(kPlace);
        ASSERT_TRUE(h.hold("long_net"));
        tap({450, 380});
        EXPECT_TRUE(steps.itemGoldCube4Taken);
        EXPECT_TRUE(h.game().state.items.contains("gold_cube_4"));
        EXPECT_EQ(h.game().state.items.contains("long_net"), !othersOut);
        EXPECT_EQ(h.game().inventory.currentSelectedItem, "");
        // None of the other cubes came out with it.
        EXPECT_EQ(steps.itemGoldCube1Taken, othersOut);
    }
}

}  // namespace
}  // namespace velmorra::game
