// Play time: each span of play, from launch, a new game or a resume to the next suspend, exit or
// the end of the game, is counted once.

#include <gtest/gtest.h>

#include "engine/manual_clock.hpp"
#include "fakes.hpp"
#include "game/lib/saved_state.hpp"

namespace velmorra::game {
namespace {

using testing::ConsoleLog;
using testing::FakeFiles;

// The tests move a hand-set clock and read the play time that GameplayTimer adds to the settings.
// Building the timer opens a span unless the game is already completed; suspend closes it and adds
// its length, and resume opens the next. The clock is set to absolute milliseconds, so an expected
// total is the sum of the differences between those moments.
class GameplayTimerTest : public ::testing::Test {
protected:
    // The first number is the running time in milliseconds, the second the calendar time in
    // seconds that belongs to running time 0: at 2500 the stamp is 1700000002.
    engine::ManualClock clock{1000, 1.7e9};
    FakeFiles files;
    ConsoleLog console;
    SavedState saved{files, console.fn()};

    // An absent figure reads as -1, which cannot be mistaken for a total of 0.
    double total() const { return saved.settings.gameplayTimerTime.value_or(-1); }
};

TEST_F(GameplayTimerTest, TwoSuspendsCountEachSpanOnce) {
    GameplayTimer timer{saved, clock};  // launched at 1000
    clock.set(5000);
    timer.suspend();
    EXPECT_EQ(total(), 4000);
    EXPECT_TRUE(saved.isDirty(SavedTable::Settings));
    clock.set(9000);  // away for 4 s: not play
    timer.resume();
    clock.set(12000);
    timer.suspend();
    // 4000 from the first span and 12000 - 9000 = 3000 from the second.
    EXPECT_EQ(total(), 7000);
    clock.set(13000);
    timer.suspend();  // exit straight after a suspend: nothing new
    EXPECT_EQ(total(), 7000);
    EXPECT_FALSE(timer.counting());
}

TEST_F(GameplayTimerTest, ResumingTwiceDoesNotRestartTheSpan) {
    GameplayTimer timer{saved, clock};
    clock.set(3000);
    // A span is already open since 1000. Were it restarted here, the total would be 1000 instead
    // of 3000.
    timer.resume();
    clock.set(4000);
    timer.suspend();
    EXPECT_EQ(total(), 3000);
}

TEST_F(GameplayTimerTest, ANewGameStampsItsStartAndCountsFromThere) {
    saved.settings.gameplayTimerTime = 60000;  // from earlier games
    GameplayTimer timer{saved, clock};
    clock.set(2500);
    timer.start();
    EXPECT_EQ(saved.settings.timestampGameStarted, 1700000002.0);  // whole seconds
    EXPECT_TRUE(saved.isDirty(SavedTable::Settings));
    clock.set(5500);
    timer.suspend();
    // 60000 + (5500 - 2500). The 1500 between launch and the new game is dropped, and the earlier
    // total is kept.
    EXPECT_EQ(total(), 63000);
}

TEST_F(GameplayTimerTest, TheEndMarksTheGameCompletedAndStopsTheCount) {
    GameplayTimer timer{saved, clock};
    clock.set(11000);
    timer.end();
    EXPECT_TRUE(saved.steps.completedGame);
    EXPECT_TRUE(saved.isDirty(SavedTable::Steps));
    EXPECT_EQ(saved.settings.timestampGameCompleted, 1700000011.0);
    EXPECT_EQ(total(), 10000);
    clock.set(20000);
    timer.suspend();
    // A resume after the end must not open a span, or the next suspend would add 10000.
    timer.resume();
    clock.set(30000);
    timer.suspend();
    EXPECT_EQ(total(), 10000);
}

TEST_F(GameplayTimerTest, ALaterRunOfACompletedGameCountsNothing) {
    // Set before the timer is built, because construction is what would open the first span.
    saved.steps.completedGame = true;
    saved.settings.gameplayTimerTime = 10000;
    GameplayTimer timer{saved, clock};
    clock.set(8000);
    timer.suspend();
    EXPECT_EQ(total(), 10000);
    EXPECT_FALSE(saved.isDirty(SavedTable::Settings));
}

TEST_F(GameplayTimerTest, WithoutTheFigureNothingIsCountedOrEnded) {
    // The figure is optional, and its absence turns the whole timer off: end sets neither the
    // completed flag nor its time stamp.
    saved.settings.gameplayTimerTime.reset();
    const Settings before = saved.settings;
    GameplayTimer timer{saved, clock};
    clock.set(4000);
    timer.end();
    timer.suspend();
    EXPECT_EQ(saved.settings, before);
    EXPECT_FALSE(saved.steps.completedGame);
    EXPECT_FALSE(saved.anyDirty());
}

}  // namespace
}  // namespace velmorra::game
