// The fishing waters' rules: the net fishes each water's cube, and leaves with the last cube out,
// wherever that one lies.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/puzzles/fishing_well.hpp"

namespace velmorra::game::puzzles {
namespace {

using Taken = FishingWell::Taken;

// Each row builds a well whose own cube is still in and fishes once. The net leaves exactly when
// the other three flags are already true: cube 2 with {true, false, true, true} takes it, while
// cube 4 with {false, true, true, false} leaves it, as cube 1 is still in.
TEST(FishingWellRulesTest, TheNetLeavesOnlyWithTheLastCubeOutWhereverThatLies) {
    struct Case {
        int cube;
        Taken before;
        bool netLeaves;
    };
    const Case cases[] = {
        {1, {false, false, false, false}, false},
        {1, {false, true, true, false}, false},   // cube 4 still in the pond
        {1, {false, true, true, true}, true},
        {2, {true, false, true, true}, true},
        {3, {true, true, false, false}, false},
        {3, {true, true, false, true}, true},
        {4, {true, true, true, false}, true},
        {4, {false, true, true, false}, false},
    };
    for (const auto& c : cases) {
        FishingWell well{c.cube, c.before};
        EXPECT_FALSE(well.isSolved());
        // fish() changes the well, so the unsolved check has to come before it and the solved
        // check after.
        auto caught = well.fish();
        EXPECT_TRUE(caught.caught) << "cube " << c.cube;
        EXPECT_EQ(caught.netLeaves, c.netLeaves) << "cube " << c.cube;
        EXPECT_TRUE(well.isSolved());
        // Only this water's cube comes out.
        Taken after = c.before;
        // Waters count from 1 and the flags from 0, so cube 3 sets after[2].
        after[c.cube - 1] = true;
        EXPECT_EQ(well.taken(), after);
    }
}

TEST(FishingWellRulesTest, FishingAllFourInAnyOrderTakesTheNetExactlyOnce) {
    const int orders[][4] = {{1, 2, 3, 4}, {4, 3, 2, 1}, {3, 1, 4, 2}, {2, 4, 1, 3}};
    for (const auto& order : orders) {
        // Starts with no cube out and is carried from well to well, since each FishingWell plays a
        // single water.
        Taken taken{};
        int netsLost = 0;
        for (int i = 0; i < 4; ++i) {
            FishingWell well{order[i], taken};
            auto caught = well.fish();
            netsLost += caught.netLeaves ? 1 : 0;
            // Only the fourth catch may take the net. In the order 3, 1, 4, 2 that is water 2.
            EXPECT_EQ(caught.netLeaves, i == 3);
            // Without handing the flags on, each well would see the other three cubes still in and
            // the net would never leave.
            taken = well.taken();
        }
        EXPECT_EQ(netsLost, 1);
        EXPECT_EQ(taken, (Taken{true, true, true, true}));
    }
}

TEST(FishingWellRulesTest, ACubeAlreadyOutIsNotFishedAgainNorTakesTheNet) {
    // All four flags are true before fishing, yet the net must stay: it leaves with a catch, not
    // merely because every cube is out.
    FishingWell well{2, {true, true, true, true}};
    auto caught = well.fish();
    EXPECT_FALSE(caught.caught);
    EXPECT_FALSE(caught.netLeaves);
    EXPECT_TRUE(well.isSolved());
}

TEST(FishingWellRulesTest, OnlyTheNetFishesAndOnlyTheBucketHasWordsAtTheWater) {
    FishingWell well{1, {}};
    EXPECT_EQ(well.cubeTapped("long_net"), FishingWell::CubeAnswer::Fish);
    EXPECT_EQ(well.cubeTapped("bucket"), FishingWell::CubeAnswer::WrongItem);
    EXPECT_EQ(well.cubeTapped("gold_cube_2"), FishingWell::CubeAnswer::WrongItem);
    EXPECT_EQ(well.cubeTapped(""), FishingWell::CubeAnswer::Describe);
    // Called without a well, so the answer cannot depend on which water it is or what has been
    // fished. The bucket, wrong on the cube, has its own answer here.
    EXPECT_EQ(FishingWell::waterTapped("bucket"), FishingWell::WaterAnswer::Bucket);
    EXPECT_EQ(FishingWell::waterTapped("long_net"), FishingWell::WaterAnswer::Describe);
    EXPECT_EQ(FishingWell::waterTapped(""), FishingWell::WaterAnswer::Describe);
}

TEST(FishingWellRulesTest, ThereAreOnlyFourWaters) {
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces. 0 and 5 are the nearest numbers outside 1 to 4.
    EXPECT_THROW((FishingWell{0, {}}), std::out_of_range);
    EXPECT_THROW((FishingWell{5, {}}), std::out_of_range);
}

// Where the bucket is filled, the water takes it once and is silent after; other items are wrong
// there, and the bucket held to the cube fills it too.
TEST(FishingWellRulesTest, TheBucketIsFilledOnceWhereTheWaterTakesIt) {
    using A = FishingWell::FillingAnswer;
    struct Case {
        const char* held;
        bool filled;
        A answer;
    };
    // Once filled is true the held item no longer matters: all three rows answer Nothing.
    const Case cases[] = {
        {"bucket", false, A::Fill},       {"long_net", false, A::WrongItem}, {"", false, A::Describe},
        {"bucket", true, A::Nothing},     {"long_net", true, A::Nothing},    {"", true, A::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FishingWell::waterTappedWhereFilled(c.held, c.filled), c.answer) << c.held << " " << c.filled;
    EXPECT_TRUE(FishingWell::cubeFillsBucket("bucket"));
    EXPECT_FALSE(FishingWell::cubeFillsBucket("long_net"));
    EXPECT_FALSE(FishingWell::cubeFillsBucket(""));
}

}  // namespace
}  // namespace velmorra::game::puzzles
