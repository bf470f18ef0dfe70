// Tweens end exactly on their targets whatever the frames, run side by side on one object, and
// survive completions and objects that change under them. Easing curves hold their ends.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/easing.hpp"
#include "engine/tweens.hpp"

namespace velmorra::engine {
namespace {

// Drives tweens with a hand-moved clock and checks where object properties stand at chosen
// moments. Tests start tweens on shared shapes at the fixture's `now`, step frames with runTo,
// then compare, mostly with exact equality. Since runTo moves both the clock and the tweens, the
// expected values depend on the times and frame lengths it is given. The easing tests at the end
// use none of that state and call ease and easingByName directly.
class TweensTest : public ::testing::Test {
protected:
    // Sets the size only. Tests rely on the defaults for the rest: x and y 0, alpha and both
    // scales 1.
    std::shared_ptr<RectShape> object() {
        auto r = std::make_shared<RectShape>();
        r->width = r->height = 10;
        return r;
    }
    // Frames of an awkward length, so that no frame falls on a tween's end.
    void runTo(Millis t, Millis frame = 17) {
        while (now < t) {
            // The last frame is cut short to land on t: runTo(50) from 0 wakes at 17, 34 and 50.
            // The clock moves before the update, so a completion that reads `now` sees the time of
            // its own frame.
            now = std::min(t, now + frame);
            tweens.update(now);
        }
    }

    Tweens tweens;
    Millis now = 0;
};

TEST_F(TweensTest, EndsExactlyOnTheTargetWithEveryCurve) {
    for (Easing e : {Easing::Linear, Easing::OutSine, Easing::InOutBack, Easing::OutElastic, Easing::OutBounce}) {
        auto r = object();
        r->x = 0.1;
        r->alpha = 0.3;
        // An end worked out as start plus difference would miss here: beside 720.5 a double cannot
        // hold all the digits of 1e-7. The exact comparison below passes only if the target itself
        // is written.
        r->rotation = -720.5;
        tweens.to(now, r, {.x = 0.7, .rotation = 1e-7, .alpha = 0.9}, {.time = 333, .easing = e});
        // 340 is twenty frames of 17, so frames fall at 323 and 340 after the start and step over
        // the end at 333. The clock is not reset, so each curve starts where the last one stopped.
        runTo(now + 340);
        EXPECT_EQ(r->x, 0.7);
        EXPECT_EQ(r->rotation, 1e-7);
        EXPECT_EQ(r->alpha, 0.9);
        EXPECT_FALSE(tweens.busy());
    }
}

TEST_F(TweensTest, SeveralOnOneObjectEachOnItsOwnClock) {
    auto r = object();
    auto other = object();
    tweens.to(now, r, {.x = 100.0}, {.time = 100});
    tweens.to(now, r, {.alpha = 0.0}, {.time = 400});
    tweens.to(now, r, {.xScale = 2.0, .yScale = 3.0}, {.time = 200, .delay = 100});
    tweens.to(now, other, {.y = 50.0}, {.time = 400});
    runTo(50, 50);
    EXPECT_EQ(r->x, 50);
    // An eighth of the way from 1 to 0: 1 - 50/400.
    EXPECT_EQ(r->alpha, 0.875);
    EXPECT_EQ(r->xScale, 1);  // still waiting
    runTo(200, 50);
    EXPECT_EQ(r->x, 100);
    // The delay ran out at 100, so this tween is 100 into its 200: halfway from 1 to 2, and yScale
    // halfway from 1 to 3.
    EXPECT_EQ(r->xScale, 1.5);
    EXPECT_EQ(r->yScale, 2);
    // The x tween finished at 100 and was dropped; alpha, scale and the other object's y remain.
    EXPECT_EQ(tweens.size(), 3u);

    EXPECT_EQ(tweens.cancelNode(*r), 2u);
    runTo(500);
    EXPECT_EQ(r->alpha, 0.5);  // stopped where it was
    EXPECT_EQ(r->xScale, 1.5);
    EXPECT_EQ(other->y, 50);  // the other object's went on
}

TEST_F(TweensTest, ADelayedTweenStartsFromWhereTheObjectIsWhenItBegins) {
    auto r = object();
    bool completed = false;
    tweens.to(now, r, {.x = 10.0}, {.time = 100, .delay = 300, .onComplete = [&] { completed = true; }});
    EXPECT_EQ(tweens.nextStart(), 300);
    runTo(200, 50);
    EXPECT_EQ(r->x, 0);
    r->x = 6;  // moved meanwhile
    runTo(350, 50);
    // Halfway from 6 to 10. Had the start been read when the tween was made, this would be 5.
    EXPECT_EQ(r->x, 8);
    EXPECT_FALSE(completed);
    runTo(400, 50);
    EXPECT_EQ(r->x, 10);
    EXPECT_TRUE(completed);
}

TEST_F(TweensTest, FromJumpsThereAndComesBack) {
    auto r = object();
    r->x = 40;
    r->alpha = 1;
    tweens.from(now, r, {.x = 0.0, .alpha = 0.0}, {.time = 200});
    // The jump happens inside from(), before any update, so the object is not drawn once at its
    // old place. The values it held until then become the targets.
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(r->alpha, 0);
    runTo(100, 100);
    EXPECT_EQ(r->x, 20);
    runTo(250);
    EXPECT_EQ(r->x, 40);
    EXPECT_EQ(r->alpha, 1);
}

TEST_F(TweensTest, ACompletionMayStartTheNextTween) {
    auto r = object();
    std::vector<std::string> done;
    tweens.to(now, r, {.x = 100.0}, {.time = 100, .onComplete = [&] {
        done.push_back("out");
        // Started at 100, the frame now being handled, so it is halfway back at 150 and done at
        // 200.
        tweens.to(now, r, {.x = 0.0}, {.time = 100, .onComplete = [&] { done.push_back("back"); }});
    }});
    runTo(100, 100);
    EXPECT_EQ(r->x, 100);
    EXPECT_EQ(done, (std::vector<std::string>{"out"}));
    runTo(150, 50);
    EXPECT_EQ(r->x, 50);
    runTo(200, 50);
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(done, (std::vector<std::string>{"out", "back"}));
}

TEST_F(TweensTest, ACompletionThatCancelsAnotherFinishedOneStopsItsCompletion) {
    // Two tweens end in the same frame; the first one's completion leaves the scene, which
    // cancels the second: the second's completion must not run into what was left.
    auto r = object();
    std::vector<std::string> done;
    tweens.to(now, r, {.x = 1.0}, {.time = 100, .onComplete = [&] {
        done.push_back("first");
        tweens.cancelOwner(4);
    }});
    tweens.to(now, r, {.y = 1.0}, {.time = 100, .onComplete = [&] { done.push_back("second"); }, .owner = 4});
    auto third = tweens.to(now, r, {.alpha = 0.5}, {.time = 100, .onComplete = [&] { done.push_back("third"); }});
    tweens.to(now, r, {.rotation = 9.0}, {.time = 100, .onComplete = [&] {
        done.push_back("fourth");
        tweens.cancel(third);  // already completed: no effect
    }});
    runTo(100, 100);
    // Completions run in the order the tweens were started, and one tween's cancelled completion
    // does not hold up those after it.
    EXPECT_EQ(done, (std::vector<std::string>{"first", "third", "fourth"}));
    EXPECT_EQ(r->y, 1.0);  // it did reach its end
}

TEST_F(TweensTest, CancelByTagOwnerAndId) {
    auto r = object();
    auto a = tweens.to(now, r, {.x = 1.0}, {.time = 100});
    tweens.to(now, r, {.y = 1.0}, {.time = 100, .tag = "clouds"});
    tweens.to(now, r, {.alpha = 0.0}, {.time = 100, .tag = "clouds", .owner = 3});
    tweens.to(now, r, {.rotation = 1.0}, {.time = 100, .owner = 3});
    EXPECT_TRUE(tweens.cancel(a));
    EXPECT_FALSE(tweens.cancel(a));
    EXPECT_EQ(tweens.cancelTag("clouds"), 2u);
    EXPECT_EQ(tweens.cancelOwner(kNoOwner), 0u);
    // One, not two: the alpha tween had this owner as well, but went with its tag.
    EXPECT_EQ(tweens.cancelOwner(3), 1u);
    EXPECT_FALSE(tweens.busy());
}

TEST_F(TweensTest, AnObjectFreedUnderItsTweenIsLetGo) {
    auto r = object();
    bool completed = false;
    tweens.to(now, r, {.x = 5.0}, {.time = 100, .onComplete = [&] { completed = true; }});
    tweens.to(now, r, {.y = 5.0}, {.time = 100, .delay = 50});
    runTo(20);
    // The test held the only owning pointer it knows of, and the completion captures just the
    // flag. At 20 one tween is running and the other still waits for its delay; both must go,
    // without a completion.
    r.reset();
    runTo(200);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tweens.busy());
}

TEST_F(TweensTest, PausingAnObjectHoldsItsTweensOnly) {
    auto r = object();
    auto other = object();
    tweens.to(now, r, {.x = 100.0}, {.time = 100});
    tweens.to(now, other, {.x = 100.0}, {.time = 100});
    runTo(50, 50);
    tweens.pauseNode(*r, now);
    runTo(300, 50);
    EXPECT_EQ(r->x, 50);
    EXPECT_EQ(other->x, 100);
    // A held tween still counts as busy, though it does not count as moving.
    EXPECT_TRUE(tweens.busy());
    EXPECT_FALSE(tweens.moving(now));  // nothing to draw while it is held
    tweens.resumeNode(*r, now);
    runTo(325, 25);
    // Held from 50 to 300, with half its time left. Those 250 are not counted, so 25 after
    // resuming it stands at 75 and it ends at 350.
    EXPECT_EQ(r->x, 75);
    runTo(350, 25);
    EXPECT_EQ(r->x, 100);
}

TEST_F(TweensTest, MaskOffsetsMove) {
    auto r = object();
    // The offsets belong to the mask, so one is set before the tween starts.
    r->mask = Mask{"images/masks/porthole.png", 0, 0, 1, 1};
    tweens.to(now, r, {.maskX = 30.0, .maskY = -10.0}, {.time = 100});
    runTo(100, 50);
    EXPECT_EQ(r->mask->x, 30);
    EXPECT_EQ(r->mask->y, -10);
}

// Kept by hand: a new curve has to be added here and to the names below, or these tests pass it
// by.
const Easing kAllCurves[] = {
    Easing::Linear,     Easing::InSine,    Easing::OutSine,    Easing::InOutSine,    Easing::InQuad,
    Easing::OutQuad,    Easing::InOutQuad, Easing::InCubic,    Easing::OutCubic,     Easing::InOutCubic,
    Easing::InQuart,    Easing::OutQuart,  Easing::InOutQuart, Easing::InQuint,      Easing::OutQuint,
    Easing::InOutQuint, Easing::InExpo,    Easing::OutExpo,    Easing::InOutExpo,    Easing::InCirc,
    Easing::OutCirc,    Easing::InOutCirc, Easing::InBack,     Easing::OutBack,      Easing::InOutBack,
    Easing::InElastic,  Easing::OutElastic, Easing::InOutElastic, Easing::InBounce,  Easing::OutBounce,
    Easing::InOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Easing e : kAllCurves) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(ease(e, 0), 0);
        EXPECT_EQ(ease(e, 1), 1);
        // Progress outside 0 to 1 is held to the nearest end, even for curves that overshoot in
        // between.
        EXPECT_EQ(ease(e, -0.5), 0);
        EXPECT_EQ(ease(e, 1.5), 1);
        // Close to the ends they are close to the ends: no curve jumps there.
        EXPECT_NEAR(ease(e, 1e-6), 0, 1e-2);
        // The margin is wide because some curves are steep at an end: a circular one is still
        // about 0.0014 away at this distance.
        EXPECT_NEAR(ease(e, 1 - 1e-6), 1, 1e-2);
        EXPECT_TRUE(std::isfinite(ease(e, 0.5)));
    }
}

TEST(Easing, NamesFindTheirCurves) {
    const std::vector<std::pair<const char*, Easing>> names{
        {"linear", Easing::Linear},         {"inSine", Easing::InSine},         {"outSine", Easing::OutSine},
        {"inOutSine", Easing::InOutSine},   {"inQuad", Easing::InQuad},         {"outQuad", Easing::OutQuad},
        {"inOutQuad", Easing::InOutQuad},   {"inCubic", Easing::InCubic},       {"outCubic", Easing::OutCubic},
        {"inOutCubic", Easing::InOutCubic}, {"inQuart", Easing::InQuart},       {"outQuart", Easing::OutQuart},
        {"inOutQuart", Easing::InOutQuart}, {"inQuint", Easing::InQuint},       {"outQuint", Easing::OutQuint},
        {"inOutQuint", Easing::InOutQuint}, {"inExpo", Easing::InExpo},         {"outExpo", Easing::OutExpo},
        {"inOutExpo", Easing::InOutExpo},   {"inCirc", Easing::InCirc},         {"outCirc", Easing::OutCirc},
        {"inOutCirc", Easing::InOutCirc},   {"inBack", Easing::InBack},         {"outBack", Easing::OutBack},
        {"inOutBack", Easing::InOutBack},   {"inElastic", Easing::InElastic},   {"outElastic", Easing::OutElastic},
        {"inOutElastic", Easing::InOutElastic}, {"inBounce", Easing::InBounce}, {"outBounce", Easing::OutBounce},
        {"inOutBounce", Easing::InOutBounce},
    };
    // Catches a curve added to one list and not the other.
    EXPECT_EQ(names.size(), std::size(kAllCurves));
    for (const auto& [name, curve] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(easingByName(name), curve);
        EXPECT_EQ(ease(easingByName(name), 0), 0);
        EXPECT_EQ(ease(easingByName(name), 1), 1);
    }
    // An unknown name gives the linear curve and no error, so a misspelt one shows only in the
    // motion.
    EXPECT_EQ(easingByName("outWobble"), Easing::Linear);
    EXPECT_EQ(easingByName(""), Easing::Linear);
}

TEST(Easing, ShapesOfTheFamilies) {
    // Each starts on the far side of its limit, so only a sampled value can satisfy the checks
    // below.
    double highest = 0, lowest = 1;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, ease(Easing::OutBack, i / 100.0));
        lowest = std::min(lowest, ease(Easing::InBack, i / 100.0));
    }
    EXPECT_GT(highest, 1.05);  // goes past the target and comes back
    EXPECT_LT(lowest, -0.05);  // draws back before it sets off
    EXPECT_LT(ease(Easing::InQuad, 0.5), 0.5);
    EXPECT_GT(ease(Easing::OutQuad, 0.5), 0.5);
    EXPECT_NEAR(ease(Easing::InOutCubic, 0.5), 0.5, 1e-12);
    // OutSine is a quarter of a sine wave, so its midpoint is the sine of 45 degrees, about 0.707.
    EXPECT_NEAR(ease(Easing::OutSine, 0.5), std::sin(3.14159265358979323846 / 4), 1e-12);
    for (int i = 0; i <= 100; ++i) {
        double b = ease(Easing::OutBounce, i / 100.0);
        EXPECT_GE(b, 0);
        // Unlike OutBack, a bounce stays below its target; the small allowance is for rounding.
        EXPECT_LE(b, 1 + 1e-12);
    }
}

}  // namespace
}  // namespace velmorra::engine
