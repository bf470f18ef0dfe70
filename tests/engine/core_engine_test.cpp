// The engine's loop: when it must wake, when it must draw, sprites on game time, the factory's
// sizes, errors handed to their hook, and the fit of the stage to the window.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes.hpp"

namespace velmorra::test {
namespace {

// Drives the engine's loop by hand: the fixture registers picture sizes, sets a fake clock and
// spends the first frame, so each later frame needs a cause of its own. The tests then schedule
// timers, tweens or sprites, move the clock and run a pass. The result of `update()` tells whether
// a frame was drawn, while `nextWake()` and `animating()` tell what the loop would wait for.
// Nothing advances between passes, so the clock must move before the update that is to see it. The
// stage fitting at the end needs no engine and works on a bare stage.
class EngineLoop : public ::testing::Test {
protected:
    EngineLoop() {
        // The bird sheet is 966 by 204: seven columns and two rows of 138 by 102 frames, fourteen
        // in all.
        t.images.sizes = {{"images/animations/bird_flying_left.png", {138 * 7, 102 * 2}},
                          {"images/scenes/scene_ruins_gate.jpg", {1024, 768}}};
        // Deadlines are absolute, so a timer set for 250 ms from here is due at 1250.
        t.clock.set(1000);
        t.engine.update();  // the first frame is always drawn
    }
    Group& stageRoot() { return t.engine.stage.root(); }
    // A sequence gives its name, first sheet frame, frame count, milliseconds per pass and number
    // of passes, where 0 passes means it loops without end.
    std::shared_ptr<Sprite> bird(std::vector<SpriteSequence> sequences = {}) {
        return t.engine.display.sprite(stageRoot(), "images/animations/bird_flying_left.png", {138, 102}, 14,
                                       std::move(sequences));
    }

    TestEngine t;
};

TEST_F(EngineLoop, NothingScheduledSleepsUntilInput) {
    EXPECT_EQ(t.engine.nextWake(), std::nullopt);
    EXPECT_FALSE(t.engine.animating());
    EXPECT_FALSE(t.engine.update());  // nothing changed: no frame
    // Input asks for a single frame: the first update uses the request up and the second draws
    // nothing.
    t.engine.touched();
    EXPECT_TRUE(t.engine.update());
    EXPECT_FALSE(t.engine.update());
}

TEST_F(EngineLoop, WakesForTheNextTimerOrDelayedTween) {
    t.engine.after(250, [] {});
    // This delay is past what 32 bits can hold, so the deadline has to stay in a wider type all
    // the way to `nextWake()`.
    t.engine.after(9'999'999'999, [] {});
    EXPECT_EQ(t.engine.nextWake(), 1250);
    EXPECT_FALSE(t.engine.animating());
    auto r = t.engine.display.rect(stageRoot(), 0, 0, 10, 10);
    // The tween starts at 1100 and ends at 1200, both before the timer at 1250, so the wake time
    // moves forward to its start.
    t.engine.tween(r, {.x = 5.0}, {.time = 100, .delay = 100});
    EXPECT_EQ(t.engine.nextWake(), 1100);
    EXPECT_FALSE(t.engine.animating());  // nothing moves before the tween's delay is over
    t.clock.set(1100);
    EXPECT_TRUE(t.engine.update());
    EXPECT_TRUE(t.engine.animating());
    t.clock.set(1200);
    EXPECT_TRUE(t.engine.update());
    EXPECT_EQ(r->x, 5);
    EXPECT_FALSE(t.engine.animating());
    EXPECT_EQ(t.engine.nextWake(), 1250);
    // The callback is empty, yet a timer that fires is enough to make the update draw.
    t.clock.set(1250);
    EXPECT_TRUE(t.engine.update());
    EXPECT_EQ(t.engine.nextWake(), 1000 + 9'999'999'999);
    // One millisecond early the far timer must neither run nor cause a frame, and it stays in the
    // list.
    t.clock.set(1000 + 9'999'999'998);
    EXPECT_FALSE(t.engine.update());
    EXPECT_EQ(t.engine.timers.size(), 1u);
}

TEST_F(EngineLoop, AnimatingWhileASpritePlays) {
    auto s = bird({{"fly", 1, 14, 300, 2}});
    EXPECT_EQ(s->sheetColumns(), 7);
    EXPECT_FALSE(s->missing);
    EXPECT_FALSE(t.engine.animating());
    t.engine.display.play(*s);
    EXPECT_TRUE(t.engine.animating());  // at once, not only after the next update
    t.runFor(600);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(t.engine.animating());
    EXPECT_EQ(s->sheetFrame(), 14);  // ends on its last frame
    EXPECT_FALSE(t.engine.update());
}

TEST_F(EngineLoop, SpriteFramesFollowGameTime) {
    struct Case {
        const char* name;
        SpriteSequence sequence;
        std::vector<std::pair<Millis, int>> frames;  // time since play, sheet frame
        bool playingAtEnd;
    };
    // In the whole sheet a frame lasts 300 / 14, about 21.4 ms, so 21 still shows frame 1 and 22
    // shows frame 2. The counted case plays two passes of 400 ms, then holds frame 6 from 800 on.
    const std::vector<Case> cases{
        // 14 frames in 300 ms: the pass takes exactly 300 ms, not 14 whole milliseconds less.
        {"whole sheet", {"fly", 1, 14, 300, 0}, {{0, 1}, {21, 1}, {22, 2}, {299, 14}, {300, 1}, {3000, 1}}, true},
        {"a range", {"blink", 5, 3, 300, 0}, {{0, 5}, {99, 5}, {100, 6}, {200, 7}, {300, 5}, {450, 6}}, true},
        {"counted loops", {"twice", 3, 4, 400, 2}, {{0, 3}, {399, 6}, {400, 3}, {799, 6}, {800, 6}, {5000, 6}}, false},
        {"once", {"once", 1, 2, 100, 1}, {{50, 2}, {100, 2}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = bird({c.sequence});
        // The clock runs on from case to case, so each one measures from its own start.
        Millis start = t.clock.now();
        t.engine.display.play(*s);
        for (auto [at, frame] : c.frames) {
            t.clock.set(start + at);
            t.engine.update();
            EXPECT_EQ(s->sheetFrame(), frame) << "at " << at;
        }
        EXPECT_EQ(s->isPlaying(), c.playingAtEnd);
        s->removeSelf();
    }
}

TEST_F(EngineLoop, SpriteSequencesPausesAndFrames) {
    auto s = bird({{"still", 1, 1, 1000, 0}, {"fly", 2, 13, 1300, 0}});
    s->setSequence("fly");
    EXPECT_EQ(s->sheetFrame(), 2);
    t.engine.display.play(*s);
    // Each frame lasts 100 ms, so 250 ms is in the third frame of the sequence, sheet frame 4.
    t.clock.advance(250);
    t.engine.update();
    EXPECT_EQ(s->sheetFrame(), 4);
    t.engine.display.pause(*s);
    t.clock.advance(1000);
    t.engine.update();
    EXPECT_EQ(s->sheetFrame(), 4);  // held
    t.engine.display.play(*s);
    // Only 350 ms have been played, which gives sheet frame 5. Counting the pause would make it
    // 1350 ms, back on frame 2.
    t.clock.advance(100);
    t.engine.update();
    EXPECT_EQ(s->sheetFrame(), 5);  // goes on from where it was held
    // Frames count from 1 within the sequence: 13 is sheet frame 2 + 12 = 14. Setting one also
    // stops play, and a number past the end is held to the last frame.
    s->setFrame(13);
    EXPECT_EQ(s->sheetFrame(), 14);
    EXPECT_FALSE(s->isPlaying());
    s->setFrame(99);
    EXPECT_EQ(s->sheetFrame(), 14);
    s->setSequence("nothing such");  // unknown: stays
    EXPECT_EQ(s->sequence().name, "fly");

    auto lost = t.engine.display.sprite(stageRoot(), "images/animations/none.png", {10, 10}, 4);
    EXPECT_TRUE(lost->missing);
}

TEST_F(EngineLoop, ACountedSpriteKeepsItsCountOverAPauseAndReplaysFromTheTop) {
    auto s = bird({{"twice", 1, 4, 400, 2}});
    auto& d = t.engine.display;
    d.play(*s);
    t.step(500);  // second pass, frame 2
    EXPECT_EQ(s->sheetFrame(), 2);
    d.pause(*s);
    t.step(5000);
    d.play(*s);
    // This makes 799 ms of play, the last millisecond of the second pass.
    t.step(299);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->sheetFrame(), 4);
    t.step(1);  // 800 ms of playing in all: done
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->sheetFrame(), 4);
    // Play after a finished run starts a new count at the first frame, unlike play after a pause,
    // which resumes.
    d.play(*s);
    EXPECT_EQ(s->sheetFrame(), 1);
    t.step(100);
    EXPECT_EQ(s->sheetFrame(), 2);
}

TEST_F(EngineLoop, FactoryTakesSizesFromPicturesAndText) {
    auto& d = t.engine.display;
    auto scene = d.image(stageRoot(), "images/scenes/scene_ruins_gate.jpg", 512, 384);
    EXPECT_EQ(scene->contentWidth(), 1024);
    EXPECT_FALSE(scene->missing);
    auto gone = d.image(stageRoot(), "images/scenes/nowhere.jpg");
    EXPECT_TRUE(gone->missing);
    auto label = d.text(stageRoot(), "Velmorra", 0, 0, {.font = "title", .size = 20});
    EXPECT_EQ(label->contentWidth(), 80);
    EXPECT_EQ(label->contentHeight(), 24);
    // New text is measured again: five letters at 10 units each, where the eight before took 80.
    label->setText("Ruins");
    EXPECT_EQ(label->contentWidth(), 50);
    auto area = d.hitArea(stageRoot(), 100, 100, 50, 50, "gate");
    EXPECT_EQ(area->alpha, 0);
    bool heard = false;
    // The assignment is also the listener's result, so it returns true and the touch counts as
    // taken.
    area->addTouchListener([&](const TouchEvent&) { return heard = true; });
    EXPECT_TRUE(t.engine.stage.touch(TouchEvent::Phase::Began, 0, {120, 120}, 0));
    EXPECT_TRUE(heard);
    EXPECT_EQ(t.engine.stage.objectsAt({120, 120}).front()->name, "gate");
}

TEST_F(EngineLoop, ErrorsGoToTheirHookOrTheLog) {
    std::vector<std::string> errors;
    // Both timers fall due in the same pass, and with no hook set the message goes to the log.
    t.engine.after(10, [] { throw std::runtime_error{"no such clue"}; });
    t.engine.after(10, [&] { errors.push_back("later timer ran"); });
    t.step(10);
    EXPECT_TRUE(t.system.loggedContaining("no such clue"));
    t.step(0);  // what the throw cut short runs on the next pass
    EXPECT_EQ(errors, (std::vector<std::string>{"later timer ran"}));

    t.engine.onError = [&](const std::string& message, const std::string&) {
        errors.push_back(message);
        return true;
    };
    // An error thrown by a posted job reaches the same hook as one from a timer would.
    t.mailbox.post([] { throw std::logic_error{"bad answer"}; });
    t.step(1);
    EXPECT_EQ(errors.back(), "bad answer");
}

TEST(StageFit, WindowShapes) {
    struct Case {
        double width, height;
        double left, top, right, bottom;
    };
    // In these shapes the stage's width fills the window and the height gives way. At 1920 by 1080
    // the scale is 1.875, so 576 units of height show and 96 are cut at the top and bottom. At 768
    // by 1024 the scale is 0.75, and 1365.3 units show, 298.7 beyond each edge.
    for (const auto& c : {Case{1024, 768, 0, 0, 1024, 768}, Case{2048, 1536, 0, 0, 1024, 768},
                          Case{1920, 1080, 0, 96, 1024, 672},
                          // Narrower than the stage: all of it, with bands above and below.
                          Case{1024, 1024, 0, -128, 1024, 896}, Case{1280, 1024, 0, -25.6, 1024, 793.6},
                          Case{768, 1024, 0, -896.0 / 3, 1024, 768 + 896.0 / 3}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Stage stage;
        stage.fitWindow(c.width, c.height);
        EXPECT_NEAR(stage.screenLeft(), c.left, 1e-9);
        EXPECT_NEAR(stage.screenTop(), c.top, 1e-9);
        EXPECT_NEAR(stage.screenRight(), c.right, 1e-9);
        EXPECT_NEAR(stage.screenBottom(), c.bottom, 1e-9);
        EXPECT_NEAR(stage.screenWidth(), c.right - c.left, 1e-9);
        EXPECT_NEAR(stage.screenHeight(), c.bottom - c.top, 1e-9);
        // The visible edges are the window's edges.
        Vec2 topLeft = stage.stageToWindow().apply({c.left, c.top});
        Vec2 bottomRight = stage.stageToWindow().apply({c.right, c.bottom});
        EXPECT_NEAR(topLeft.x, 0, 1e-9);
        EXPECT_NEAR(topLeft.y, 0, 1e-9);
        EXPECT_NEAR(bottomRight.x, c.width, 1e-9);
        EXPECT_NEAR(bottomRight.y, c.height, 1e-9);
        for (Vec2 p : {Vec2{0, 0}, Vec2{512, 384}, Vec2{1000.25, 3.5}}) {
            Vec2 back = stage.windowToStage(stage.stageToWindow().apply(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
        EXPECT_TRUE(stage.isOnScreen({c.left, c.top, 1, 1}));
        // This box ends one unit short of the visible corner, so no part of it shows.
        EXPECT_FALSE(stage.isOnScreen({c.left - 2, c.top - 2, 1, 1}));
    }
    Stage stage;
    stage.fitWindow(0, 0);  // a minimised window changes nothing
    EXPECT_EQ(stage.windowPixels(), (Size{Stage::kWidth, Stage::kHeight}));
}

}  // namespace
}  // namespace velmorra::test
