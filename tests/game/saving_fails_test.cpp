// A documents folder that refuses every write, a full or read-only disk: the game keeps its
// progress in memory, tries again less and less often instead of every frame, tells the player
// once, and saves everything as soon as the disk takes it again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

TEST(FailingSaves, AreTriedAgainWithAGrowingGapAndThePlayerIsToldOnce) {
    Harness h;
    h.files.failAllWrites = true;
    const int before = h.files.failedWrites;
    ASSERT_TRUE(h.game().giveItem("broom"));
    h.settle();
    EXPECT_EQ(h.files.failedWrites, before + 1);
    // In the game's own words, so that every language's letters show.
    EXPECT_TRUE(h.system().alerts.empty());
    ASSERT_TRUE(h.game().alerts.isOpen());
    ASSERT_TRUE(h.game().alerts.press(1));
    EXPECT_FALSE(h.game().alerts.isOpen());

    // A minute at sixty frames a second: tries after 1, 2, 4, 8, 16 and 32 seconds, not 3,750.
    h.step(60'000);
    EXPECT_LE(h.files.failedWrites - before, 7);
    EXPECT_GE(h.files.failedWrites - before, 6);
    EXPECT_TRUE(h.game().state.isDirty(SavedTable::Items));

    // The disk takes writes again: the next try saves all that waited, and the gaps start over.
    h.files.failAllWrites = false;
    h.step(60'000);
    EXPECT_EQ(h.files.text("table_items.json"), R"(["broom"])");
    EXPECT_FALSE(h.game().state.anyDirty());
    h.files.failAllWrites = true;
    ASSERT_TRUE(h.game().giveItem("matches"));
    h.settle();
    h.step(900);
    const int failed = h.files.failedWrites;
    h.step(200);
    EXPECT_EQ(h.files.failedWrites, failed + 1) << "the first gap is a second again";
    // Told once in a run, however often the saves fail.
    EXPECT_FALSE(h.game().alerts.isOpen());
}

}  // namespace
}  // namespace velmorra::game
