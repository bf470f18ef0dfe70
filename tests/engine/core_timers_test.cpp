// Timers on game time: order, repetition, cancelling in all its forms, callbacks that change the
// set of timers while it is being fired, long waits and pauses.

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/timers.hpp"

namespace velmorra::engine {
namespace {

class TimersTest : public ::testing::Test {
protected:
    // A timer that writes its label (and the time it fired at) when it fires.
    TimerId start(Millis delay, std::string label, TimerOptions options = {}) {
        return timers.after(now, delay, [this, label] { fired.push_back(label + "@" + std::to_string(now)); },
                            std::move(options));
    }
    void runTo(Millis t) {
        // Wakes at each due time, as the loop does.
        while (auto due = timers.nextDue()) {
            if (*due > t) break;
            now = std::max(now, *due);
            timers.update(now);
        }
        now = t;
        timers.update(now);
    }

    Timers timers;
    Millis now = 0;
    std::vector<std::string> fired;
};

using Fired = std::vector<std::string>;

TEST_F(TimersTest, EqualDueTimesFireInTheOrderStarted) {
    start(100, "a");
    start(50, "b");
    start(100, "c");
    start(50, "d");
    now = 50;
    start(50, "e");  // also due at 100, started last
    now = 0;
    timers.update(1000);  // all at once: still by due time, then by start
    EXPECT_EQ(fired, (Fired{"b@0", "d@0", "a@0", "c@0", "e@0"}));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, RepeatingAndIterations) {
    start(100, "three", {.iterations = 3});
    start(250, "ever", {.iterations = 0});
    runTo(1000);
    EXPECT_EQ(fired, (Fired{"three@100", "three@200", "ever@250", "three@300", "ever@500", "ever@750", "ever@1000"}));
    EXPECT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers.nextDue(), 1250);
}

TEST_F(TimersTest, ARepeatingTimerCatchesUpInOrderWithOthers) {
    start(100, "tick", {.iterations = 3});
    start(150, "once");
    timers.update(400);
    EXPECT_EQ(fired, (Fired{"tick@0", "once@0", "tick@0", "tick@0"}));
}

TEST_F(TimersTest, Cancelling) {
    struct Case {
        const char* name;
        std::function<std::size_t(Timers&, TimerId first)> cancel;
        std::size_t cancelled;
        Fired left;
    };
    const std::vector<Case> cases{
        {"by id", [](Timers& t, TimerId id) { return t.cancel(id) ? 1u : 0u; }, 1, {"b@0", "c@0", "d@0"}},
        {"unknown id", [](Timers& t, TimerId) { return t.cancel(9999) ? 1u : 0u; }, 0, {"a@0", "b@0", "c@0", "d@0"}},
        {"by tag", [](Timers& t, TimerId) { return t.cancelTag("birds"); }, 2, {"a@0", "d@0"}},
        {"by owner", [](Timers& t, TimerId) { return t.cancelOwner(7); }, 2, {"a@0", "b@0"}},
        {"no owner is not an owner", [](Timers& t, TimerId) { return t.cancelOwner(kNoOwner); }, 0,
         {"a@0", "b@0", "c@0", "d@0"}},
        {"all", [](Timers& t, TimerId) { t.cancelAll(); return 4u; }, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timers.cancelAll();
        fired.clear();
        TimerId first = start(10, "a");
        start(20, "b", {.tag = "birds"});
        start(30, "c", {.tag = "birds", .owner = 7});
        start(40, "d", {.owner = 7});
        EXPECT_EQ(c.cancel(timers, first), c.cancelled);
        EXPECT_EQ(timers.isActive(first), !c.left.empty() && c.left.front() == "a@0");
        timers.update(100);
        EXPECT_EQ(fired, c.left);
    }
}

TEST_F(TimersTest, CallbacksChangingTheTimersWhileTheyFire) {
    // A repeating timer that cancels itself on its second pass.
    TimerId self = 0;
    int passes = 0;
    self = timers.after(0, 10, [&] {
        if (++passes == 2) {
            EXPECT_TRUE(timers.cancel(self));
        }
    }, {.iterations = 0});
    // One that cancels another due at the same moment, started after it.
    TimerId victim = 0;
    timers.after(0, 100, [&] { timers.cancel(victim); });
    victim = start(100, "victim");
    // One that starts another, due later.
    timers.after(0, 100, [&] { start(50, "started"); });
    // A one-shot that cancels itself: it is already done, and says so.
    TimerId done = 0;
    done = timers.after(0, 100, [&] { EXPECT_FALSE(timers.cancel(done)); });

    runTo(100);
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(timers.isActive(self));
    EXPECT_TRUE(fired.empty());
    runTo(200);
    EXPECT_EQ(fired, (Fired{"started@150"}));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, AnImmediateTimerStartedWhileFiringWaitsForTheNextPass) {
    // Without that a timer that keeps starting itself at no delay would never let the loop go.
    std::function<void()> again;
    int runs = 0;
    again = [&] {
        ++runs;
        timers.after(now, 0, again);
    };
    timers.after(now, 0, again);
    timers.update(now);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(timers.nextDue(), now);
    timers.update(now);
    EXPECT_EQ(runs, 2);

    // Likewise a repeating timer of no delay: once a pass, and at most once a millisecond.
    timers.cancelAll();
    int ticks = 0;
    timers.after(now, 0, [&] { ++ticks; }, {.iterations = 0});
    timers.update(now);
    EXPECT_EQ(ticks, 1);
    timers.update(now + 1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimersTest, LongWaitsAreExact) {
    const Millis longWait = 9'999'999'999;
    now = 5;
    start(longWait, "late");
    timers.update(5 + longWait - 1);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers.nextDue(), 5 + longWait);
    now = 5 + longWait;
    timers.update(now);
    EXPECT_EQ(fired, (Fired{"late@10000000004"}));

    // A wait so long it cannot be added to the present never fires, nor overflows.
    start(std::numeric_limits<Millis>::max(), "never");
    timers.update(std::numeric_limits<Millis>::max() - 1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimersTest, PauseAndResumeKeepWhatWasLeft) {
    TimerId id = start(100, "paused");
    start(100, "other");
    now = 40;
    EXPECT_TRUE(timers.pause(id, now));
    EXPECT_FALSE(timers.pause(id, now));
    runTo(500);
    EXPECT_EQ(fired, (Fired{"other@100"}));
    EXPECT_EQ(timers.nextDue(), std::nullopt);  // a paused timer is not waited for
    EXPECT_TRUE(timers.isActive(id));
    EXPECT_TRUE(timers.resume(id, 500));
    EXPECT_FALSE(timers.resume(id, 500));
    EXPECT_EQ(timers.nextDue(), 560);
    runTo(559);
    EXPECT_EQ(fired.size(), 1u);
    runTo(560);
    EXPECT_EQ(fired, (Fired{"other@100", "paused@560"}));
    EXPECT_FALSE(timers.pause(id, now));  // gone
}

}  // namespace
}  // namespace velmorra::engine
