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

// A water where the bucket is filled: the bucket held to the water or the cube leaves full, once;
// then the water is silent whatever is held, while the cube still answers until it is fished.
class FillingPlace final : public Location {
public:
    explicit FillingPlace(Game& g) : Location{{.game = g, .region = regions::desert}, {.mapKey = "desertOasis"}} {
        addFishingWater(*this, {.cube = 2,
                                .ripples = "images/objects/obj_caravans_well_water_",
                                .ripplesAt = {500, 450},
                                .waterAt = {500, 500},
                                .waterSize = {1000, 580},
                                .cubeAt = {745, 416},
                                .glintAt = {740, 400},
                                .waterText = "desertOasisWater",
                                .fillsBucket = FishingWater::BucketFilling{.filled = &Steps::desertOasisWaterTaken}});
    }
};

TEST(FishingWaterFillingTest, TheBucketIsFilledOnceAtTheWaterOrTheCube) {
    for (engine::Vec2 at : {engine::Vec2{300, 600}, engine::Vec2{745, 416}}) {
        Harness h;
        h.engine().scenes.add(kPlace, [&h] { return std::make_unique<FillingPlace>(h.game()); });
        h.visit(kPlace);
        auto said = [&h] { return h.game().message.key(); };
        h.tap(300, 600);
        EXPECT_EQ(said(), "desertOasisWater");
        ASSERT_TRUE(h.hold("long_net"));
        h.game().message.hide();
        h.tap(300, 600);
        EXPECT_EQ(said().rfind("wrongItemMessage", 0), 0u);
        ASSERT_TRUE(h.hold("bucket"));
        h.tap(at.x, at.y);
        EXPECT_EQ(said(), "fillBucketWithWater");
        EXPECT_TRUE(h.played("waterSplash1"));
        EXPECT_TRUE(h.game().steps().desertOasisWaterTaken);
        EXPECT_FALSE(h.game().state.items.contains("bucket"));
        EXPECT_TRUE(h.game().state.items.contains("bucket_water"));
        EXPECT_FALSE(h.game().steps().itemGoldCube2Taken);
        // Filled: the water says nothing, whatever is held; the cube still answers.
        h.game().message.hide();
        h.step(300);
        ASSERT_TRUE(h.hold("long_net"));
        h.game().inventory.clearSelectedItem();
        h.tap(300, 600);
        EXPECT_FALSE(h.played("waterSplash1"));
        EXPECT_NE(said(), "desertOasisWater");
        h.tap(745, 416);
        EXPECT_EQ(said(), "desertOasisCube");
    }
}

}  // namespace
}  // namespace velmorra::game
