// The last-N sequence lock: only the last presses count, a target flashing takes no press, and
// the window kept in the settings carries a sequence across visits.

#include <gtest/gtest.h>

#include <limits>

#include "game/puzzles/last_n_lock.hpp"
#include "game/puzzles/seaside.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

using Press = LastNLock::Press;

const LastNLock::Values kTree{.targets = 4, .solution = {3, 3, 1, 2, 3, 4}};

// Presses each target and lets its feedback end before the next; answers the last press's result.
Press pressAll(LastNLock& lock, const std::vector<int>& targets) {
    Press last = Press::Ignored;
    for (int t : targets) {
        last = lock.press(t);
        lock.feedbackOver(t);
    }
    return last;
}

struct SequenceCase {
    const char* name;
    std::vector<double> saved;
    std::vector<int> presses;
    Press last;
    std::vector<int> window;
};

class LastNLockSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LastNLockSequence, KeepsTheLastPressesAndOpensOnTheSolution) {
    const auto& c = GetParam();
    LastNLock lock{kTree, c.saved};
    EXPECT_EQ(pressAll(lock, c.presses), c.last);
    EXPECT_EQ(lock.window(), c.window);
    EXPECT_EQ(lock.isSolved(), c.last == Press::Solved);
    EXPECT_EQ(lock.saved(), std::vector<double>(c.window.begin(), c.window.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Tree, LastNLockSequence,
    ::testing::Values(
        SequenceCase{"inOrder", {}, {3, 3, 1, 2, 3, 4}, Press::Solved, {3, 3, 1, 2, 3, 4}},
        SequenceCase{"shortOfTheEnd", {}, {3, 3, 1, 2, 3}, Press::Accepted, {3, 3, 1, 2, 3}},
        // The window slides: the first 1 drops out as the 4 comes in.
        SequenceCase{"slidesPastAWrongStart", {}, {1, 3, 3, 1, 2, 3, 4}, Press::Solved, {3, 3, 1, 2, 3, 4}},
        SequenceCase{"wrongLastPress", {}, {3, 3, 1, 2, 3, 1}, Press::Accepted, {3, 3, 1, 2, 3, 1}},
        SequenceCase{"neverLongerThanTheSolution", {}, {1, 1, 1, 1, 1, 1, 1, 2}, Press::Accepted, {1, 1, 1, 1, 1, 2}},
        // Begun in one visit, finished in the next.
        SequenceCase{"resumedFromTheSettings", {3, 3, 1}, {2, 3, 4}, Press::Solved, {3, 3, 1, 2, 3, 4}},
        SequenceCase{"noTargetIsIgnored", {}, {0, 5, -1}, Press::Ignored, {}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(LastNLock, APressDuringItsOwnFeedbackIsIgnoredWhileOtherTargetsStillCount) {
    LastNLock lock{kTree, {}};
    EXPECT_EQ(lock.press(3), Press::Accepted);
    EXPECT_TRUE(lock.feedbackRunning(3));
    // The solution's doubled 3 counts only once the first flash is over.
    EXPECT_EQ(lock.press(3), Press::Ignored);
    EXPECT_EQ(lock.window(), (std::vector<int>{3}));
    EXPECT_EQ(lock.press(1), Press::Accepted);
    EXPECT_EQ(lock.window(), (std::vector<int>{3, 1}));
    lock.feedbackOver(3);
    EXPECT_FALSE(lock.feedbackRunning(3));
    EXPECT_TRUE(lock.feedbackRunning(1));
    EXPECT_EQ(lock.press(3), Press::Accepted);
    EXPECT_EQ(lock.window(), (std::vector<int>{3, 1, 3}));
}

TEST(LastNLock, OnceOpenItTakesNoMorePresses) {
    LastNLock lock{kTree, {}};
    ASSERT_EQ(pressAll(lock, {3, 3, 1, 2, 3, 4}), Press::Solved);
    EXPECT_EQ(lock.press(1), Press::Ignored);
    EXPECT_TRUE(lock.isSolved());
    EXPECT_EQ(lock.window(), (std::vector<int>{3, 3, 1, 2, 3, 4}));
}

TEST(LastNLock, ADamagedSavedWindowKeepsOnlyItsLastRealPresses) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    LastNLock lock{kTree, {4, 4, 9, 0, 2.5, nan, -3, 1, 1, 2, 2, 3, 3}};
    // Of the eight real presses the last six are kept, as play would have kept them.
    EXPECT_EQ(lock.window(), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_FALSE(lock.isSolved());
    // A window saved already open reads as open.
    LastNLock open{kTree, {3, 3, 1, 2, 3, 4}};
    EXPECT_TRUE(open.isSolved());
    EXPECT_EQ(open.press(1), Press::Ignored);
}

// ---- the seaside's locks: the ship's deck door and the cavern's chimes

// Presses on one lock, each saved into its settings key and the lock built again from what a new
// start reads back, as when the player leaves after any press and comes back.
struct SavedSequenceCase {
    const char* name;
    const LastNLock::Values* values;
    std::vector<double> Settings::*key;
    std::vector<int> presses;
    Press last;
    std::vector<int> window;
};

class SeasideLocks : public ::testing::TestWithParam<SavedSequenceCase> {};

TEST_P(SeasideLocks, EveryPressIsSavedAndAVisitLaterGoesOnFromIt) {
    const auto& c = GetParam();
    Settings s;
    Press last = Press::Ignored;
    for (int target : c.presses) {
        LastNLock lock{*c.values, testing::savedAndReadBack(s).*c.key};
        last = lock.press(target);
        s.*c.key = lock.saved();
    }
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(s.*c.key, std::vector<double>(c.window.begin(), c.window.end()));
    EXPECT_EQ(LastNLock(*c.values, testing::savedAndReadBack(s).*c.key).isSolved(), c.last == Press::Solved);
}

const std::vector<int> kDoorOrder{1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
std::vector<int> doorOrderAfter(std::vector<int> before) {
    before.insert(before.end(), kDoorOrder.begin(), kDoorOrder.end());
    return before;
}

INSTANTIATE_TEST_SUITE_P(
    Seaside, SeasideLocks,
    ::testing::Values(SavedSequenceCase{"doorInOrder", &seaside::kDeckDoor, &Settings::puzzleShipDeck1Door, kDoorOrder,
                                        Press::Solved, kDoorOrder},
                      SavedSequenceCase{"doorSixteenOfSeventeen",
                                        &seaside::kDeckDoor,
                                        &Settings::puzzleShipDeck1Door,
                                        {1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4},
                                        Press::Accepted,
                                        {1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4}},
                      // Four presses, one of each button, do not open it: the clue counts marks, not buttons.
                      SavedSequenceCase{"doorOneOfEach",
                                        &seaside::kDeckDoor,
                                        &Settings::puzzleShipDeck1Door,
                                        {1, 2, 3, 4},
                                        Press::Accepted,
                                        {1, 2, 3, 4}},
                      SavedSequenceCase{"doorAfterWrongPresses", &seaside::kDeckDoor, &Settings::puzzleShipDeck1Door,
                                        doorOrderAfter({4, 4, 2, 1}), Press::Solved, kDoorOrder},
                      // A wrong press in the middle: the last seventeen must be the whole order again.
                      SavedSequenceCase{"doorBrokenInTheMiddle",
                                        &seaside::kDeckDoor,
                                        &Settings::puzzleShipDeck1Door,
                                        {1, 1, 1, 2, 3, 3, 3, 3, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4},
                                        Press::Accepted,
                                        {1, 1, 2, 3, 3, 3, 3, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4}},
                      SavedSequenceCase{"chimesInOrder",
                                        &seaside::kChimes,
                                        &Settings::puzzleCavernRoom2ChimesSequence,
                                        {1, 1, 3, 2, 3, 2, 4},
                                        Press::Solved,
                                        {1, 1, 3, 2, 3, 2, 4}},
                      SavedSequenceCase{"chimesAfterAFalseStart",
                                        &seaside::kChimes,
                                        &Settings::puzzleCavernRoom2ChimesSequence,
                                        {4, 1, 1, 1, 3, 2, 3, 2, 4},
                                        Press::Solved,
                                        {1, 1, 3, 2, 3, 2, 4}},
                      SavedSequenceCase{"chimesOneShort",
                                        &seaside::kChimes,
                                        &Settings::puzzleCavernRoom2ChimesSequence,
                                        {1, 3, 2, 3, 2, 4},
                                        Press::Accepted,
                                        {1, 3, 2, 3, 2, 4}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(LastNLock, APushButtonCountsATapWhileItStillSpringsBack) {
    LastNLock door{seaside::kDeckDoor, {}};
    // The three presses of button 1 come in one after another, before its first feedback is over.
    EXPECT_EQ(door.press(1), Press::Accepted);
    EXPECT_EQ(door.press(1), Press::Accepted);
    EXPECT_EQ(door.press(1), Press::Accepted);
    EXPECT_EQ(door.window(), (std::vector<int>{1, 1, 1}));
    // A swinging chime takes no strike until it is at rest again.
    LastNLock chimes{seaside::kChimes, {}};
    EXPECT_EQ(chimes.press(1), Press::Accepted);
    EXPECT_EQ(chimes.press(1), Press::Ignored);
    chimes.feedbackOver(1);
    EXPECT_EQ(chimes.press(1), Press::Accepted);
    EXPECT_EQ(chimes.window(), (std::vector<int>{1, 1}));
}

TEST(LastNLock, ALockShownWithItsSolvedFlagTakesNoPressWhateverItsWindowHolds) {
    // The flag is saved at the win; a window that lost its last press (saved before a crash, say)
    // must not make the door take presses again.
    LastNLock door{seaside::kDeckDoor, {1, 1, 2}, true};
    EXPECT_TRUE(door.isSolved());
    EXPECT_EQ(door.press(3), Press::Ignored);
    EXPECT_EQ(door.window(), (std::vector<int>{1, 1, 2}));
}

}  // namespace
}  // namespace velmorra::game::puzzles
