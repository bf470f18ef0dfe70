// The scene manager: the phases of a change in order for every effect, a fresh scene for every
// visit, a visit's belongings ended when it hides, changes asked for at awkward moments, and
// overlays.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes.hpp"

namespace velmorra::test {
namespace {

using Lines = std::vector<std::string>;

// A scene that writes down each phase it is called for, and runs what a test hangs on it.
class Probe final : public Scene {
public:
    // Each hook may be left empty, as a probe checks before calling. Hooks are stored by value in
    // each probe, so redefining a scene does not change one that is already alive.
    struct Hooks {
        std::function<void(Probe&, const Params&)> create;
        std::function<void(Probe&, Phase)> show;
        std::function<void(Probe&, Phase)> hide;
    };
    // The journal and the counter are held by reference and written to as late as the destructor,
    // so they must outlive the probe.
    Probe(Lines& journal, int& freed, Hooks hooks) : journal_{journal}, freed_{freed}, hooks_{std::move(hooks)} {}
    // Counts real destruction, which is separate from the destroy phase written in the journal.
    // Tests compare the two to see that a scene is told to end first and its memory is released
    // later.
    ~Probe() override { ++freed_; }

    void create(const Params& params) override {
        // Written before the hook runs, so the line is there even when the hook throws or asks for
        // another scene. The other phases keep the same order.
        note("create", params);
        if (hooks_.create) hooks_.create(*this, params);
    }
    void show(Phase phase, const Params& params) override {
        note(phase == Phase::Will ? "show will" : "show did", params);
        if (hooks_.show) hooks_.show(*this, phase);
    }
    void hide(Phase phase) override {
        note(phase == Phase::Will ? "hide will" : "hide did", {});
        if (hooks_.hide) hooks_.hide(*this, phase);
    }
    void destroy() override { note("destroy", {}); }

    int touches = 0;  // a member a handler writes after changing scene: freed memory would show

private:
    void note(const std::string& what, const Params& params) {
        std::string line = sceneName() + ":" + what;
        // Only a parameter called door is shown, so {"door", "north"} gives "a:create(north)" and
        // other parameters leave the line bare. The value must hold a string, or std::get throws.
        if (auto it = params.find("door"); it != params.end()) line += "(" + std::get<std::string>(it->second) + ")";
        journal_.push_back(line);
    }
    Lines& journal_;
    int& freed_;
    Hooks hooks_;
};

// Drives a real engine with a clock the tests move by hand. Scenes are registered by name as
// probes, and what happens is read back from the journal, the count of freed probes and the views
// in the layers.
class Scenes : public ::testing::Test {
public:
    Scenes() {
        for (const char* name : {"a", "b", "c", "o1", "o2"}) define(name);
    }
    // (Re)defines a scene; every visit makes a new Probe with these hooks.
    void define(const std::string& name, Probe::Hooks hooks = {}) {
        // Adding under a name already in use replaces the earlier factory, which is how tests swap
        // hooks. The factory copies the hooks, so they may come from a temporary.
        scenes().add(name, [this, name, hooks] {
            ++made[name];
            return std::make_unique<Probe>(journal, freed, hooks);
        });
    }
    SceneManager& scenes() { return t.engine.scenes; }
    // The cast is unchecked. It needs a scene to be current and that scene to be a probe, which
    // holds as long as tests enter scenes made through define.
    Probe& current() { return *static_cast<Probe*>(scenes().current()); }
    // The views in the scene layer, back to front.
    std::size_t viewsShown() { return scenes().layer().numChildren(); }
    // A failed assertion here leaves this helper, not the test that called it, so the lines after
    // a refused change still run.
    void goTo(const std::string& name, Effect effect = Effect::None, Millis time = 400) {
        ASSERT_TRUE(scenes().gotoScene(name, {effect, time, {}}));
    }
    // A hit area over the whole stage in the scene's view that counts touches on the probe.
    static void coverWithHitArea(Probe& p, Engine& e, std::function<void(Probe&)> onTouch) {
        auto area = e.display.hitArea(p.view(), Stage::centerX(), Stage::centerY(), Stage::kWidth,
                                      Stage::kHeight, "everywhere");
        area->addTouchListener([&p, onTouch](const TouchEvent& ev) {
            // Declining the other phases makes one tap count once, since a tap sends both a start
            // and an end.
            if (ev.phase != TouchEvent::Phase::Began) return false;
            onTouch(p);
            return true;
        });
    }
    bool tap() {
        bool handled = t.engine.stage.touch(TouchEvent::Phase::Began, 0, {500, 400}, t.clock.now());
        t.engine.stage.touch(TouchEvent::Phase::Ended, 0, {500, 400}, t.clock.now());
        return handled;
    }

    // Before the engine, so that scenes it frees as it goes may still write here.
    Lines journal;
    int freed = 0;
    std::map<std::string, int> made;
    TestEngine t;
};

// This list is written by hand, so an effect added to the engine is covered by the phase test only
// when it is added here too.
const Effect kAllEffects[] = {Effect::None,      Effect::Fade,       Effect::CrossFade, Effect::SlideLeft,
                              Effect::SlideRight, Effect::SlideUp, Effect::SlideDown, Effect::Zoom};

TEST_F(Scenes, PhasesComeInOrderForEveryEffect) {
    for (Effect effect : kAllEffects) {
        SCOPED_TRACE(static_cast<int>(effect));
        goTo("a");
        // Lets the engine free the scene left over from the previous effect before the counter is
        // set to zero. Otherwise that late release would be counted as part of this change.
        t.engine.update();
        journal.clear();
        freed = 0;
        Group* oldView = &current().view();

        goTo("b", effect);
        Group* newView = &current().view();
        if (effect != Effect::None) {
            // These three phases run inside the call to gotoScene, before any time passes. The new
            // scene is created and about to show before the old one is told that it will hide.
            EXPECT_EQ(journal, (Lines{"b:create", "b:show will", "a:hide will"}));
            EXPECT_TRUE(scenes().changing());
            EXPECT_TRUE(t.engine.animating());
            EXPECT_FALSE(oldView->takesTouches);
            EXPECT_FALSE(newView->takesTouches);
            EXPECT_EQ(viewsShown(), 2u);
            // One millisecond short of the 400 the change takes, so it must still be running and
            // no further phase may have come. The next step brings the total to 409, just past the
            // end.
            t.runFor(399);
            EXPECT_TRUE(scenes().changing());
            EXPECT_EQ(journal.size(), 3u);
        }
        t.runFor(10);
        // The old scene is finished completely, destroy included, before the new one hears that it
        // is shown. With no effect the same six phases come in the same order.
        EXPECT_EQ(journal, (Lines{"b:create", "b:show will", "a:hide will", "a:hide did", "a:destroy", "b:show did"}));
        EXPECT_FALSE(scenes().changing());
        EXPECT_TRUE(newView->takesTouches);
        // Slides move the view, zoom may scale it and fades change its alpha, so whichever effect
        // ran, the view has to end exactly at rest.
        EXPECT_EQ(newView->x, 0);
        EXPECT_EQ(newView->y, 0);
        EXPECT_EQ(newView->xScale, 1);
        EXPECT_EQ(newView->alpha, 1);
        EXPECT_EQ(viewsShown(), 1u);
        EXPECT_EQ(freed, 1);  // the old scene, once the loop was between events
        EXPECT_EQ(scenes().currentName(), "b");
    }
}

TEST_F(Scenes, EffectsMoveTheScenesTheirWay) {
    struct Case {
        Effect effect;
        double inX, inY, outX, outY;  // signs half way through
    };
    // Each row gives the side of each view at half time. Sliding left, the new scene is still to
    // the right of its place (1) while the old one has already gone left (-1).
    for (const auto& c : {Case{Effect::SlideLeft, 1, 0, -1, 0}, Case{Effect::SlideRight, -1, 0, 1, 0},
                          Case{Effect::SlideUp, 0, 1, 0, -1}, Case{Effect::SlideDown, 0, -1, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        goTo("a");
        Group& out = current().view();
        goTo("b", c.effect, 1300);
        Group& in = current().view();
        t.runFor(650);
        // Anything within half a unit of zero counts as not moved, so rounding on the axis that
        // should stay still does not fail the test.
        auto sign = [](double v) { return v > 0.5 ? 1.0 : v < -0.5 ? -1.0 : 0.0; };
        EXPECT_EQ(sign(in.x), c.inX);
        EXPECT_EQ(sign(in.y), c.inY);
        EXPECT_EQ(sign(out.x), c.outX);
        EXPECT_EQ(sign(out.y), c.outY);
        // Brings the total to 1350, past the 1300 of the slide, so the next row does not start in
        // the middle of a change. The old view may be freed by then and is not read again.
        t.runFor(700);
    }
    // A fade shows the old scene going out before the new one comes in: never both at once.
    goTo("a");
    Group& out = current().view();
    goTo("b", Effect::Fade, 400);
    Group& in = current().view();
    t.runFor(100);
    EXPECT_LT(out.alpha, 1);
    // A quarter of the way through, the old scene is already fading while the new one has not
    // begun. At 300 of 400 the new one is coming in, and at 500 the change is over.
    EXPECT_EQ(in.alpha, 0);
    t.runFor(200);
    EXPECT_GT(in.alpha, 0);
    t.runFor(200);
    EXPECT_EQ(in.alpha, 1);

    // A cross-fade brings the new scene in over the old one, which stays wholly opaque under it:
    // fading both out and in would show the backdrop through the middle of the change.
    goTo("a");
    // Holding shares of the views, not references, lets the test read them after the manager has
    // dropped the scenes.
    std::shared_ptr<Group> under = current().viewPtr();
    goTo("b", Effect::CrossFade, 400);
    std::shared_ptr<Group> over = current().viewPtr();
    const auto& layered = scenes().layer().children();
    ASSERT_EQ(layered.size(), 2u);
    EXPECT_EQ(layered[0], under);
    EXPECT_EQ(layered[1], over);
    EXPECT_EQ(over->alpha, 0);
    double before = 0;
    // Looks at 100, 200 and 300 of 400 milliseconds. The new view must grow more opaque at each
    // step while the old one stays at exactly 1. The run after the loop reaches 410 and ends the
    // change.
    for (int step = 0; step < 3; ++step) {
        t.runFor(100);
        SCOPED_TRACE(step);
        EXPECT_EQ(under->alpha, 1);
        EXPECT_GT(over->alpha, before);
        before = over->alpha;
    }
    t.runFor(110);
    EXPECT_EQ(over->alpha, 1);
    EXPECT_EQ(viewsShown(), 1u);
}

TEST_F(Scenes, ParamsReachCreateAndShow) {
    scenes().gotoScene("a", {Effect::Fade, 200, {{"door", std::string{"north"}}}});
    t.runFor(300);
    // The parameters come with both show phases as well as with create. This is the first scene of
    // the test, so no hide lines appear between them even though an effect is used.
    EXPECT_EQ(journal, (Lines{"a:create(north)", "a:show will(north)", "a:show did(north)"}));
}

TEST_F(Scenes, EachVisitBuildsANewSceneAndView) {
    goTo("a");
    // A weak pointer, so that watching the first view does not keep it alive and the check that it
    // has expired means something.
    std::weak_ptr<Group> firstView = current().viewPtr();
    OwnerId firstVisit = current().visit();
    goTo("b");
    goTo("a");
    EXPECT_NE(current().visit(), firstVisit);
    // Scenes that were left are freed only when the engine updates, so the first view may still
    // exist here and the two can be compared as live objects. The update on the next line is what
    // releases it.
    EXPECT_NE(current().viewPtr(), firstView.lock());
    t.engine.update();
    EXPECT_TRUE(firstView.expired());
    EXPECT_EQ(made["a"], 2);
    // Three probes were made: two for this scene and one between them. The first two have been
    // left and freed, and the third is the one showing.
    EXPECT_EQ(freed, 2);
}

TEST_F(Scenes, AVisitsBelongingsEndWhenItHides) {
    bool timerFired = false, keyHeard = false, eventHeard = false;
    std::shared_ptr<RectShape> cloud, knob;
    define("a", {.show = [&](Probe& p, Phase phase) {
                     if (phase != Phase::Did) return;
                     Engine& e = t.engine;
                     // Owned by the visit, as are the tween and the two listeners that follow.
                     // Nothing in this scene cancels them by hand, so whatever stops them has to
                     // work from the owner id.
                     e.after(1000, [&] { timerFired = true; }, {.owner = p.visit()});
                     cloud = e.display.rect(p.view(), 0, 0, 10, 10);
                     e.tween(cloud, {.x = 1000.0}, {.time = 5000, .owner = p.visit()});
                     // The assignment is also the answer: if this listener were reached, the key
                     // would be reported as handled. That is why the test expects false from the
                     // key after leaving.
                     e.stage.addKeyListener([&](const KeyEvent&) { return keyHeard = true; }, p.visit());
                     e.stage.addEventListener("resize", [&](const AppEvent&) { eventHeard = true; }, p.visit());
                     knob = e.display.rect(p.view(), 100, 100, 50, 50);
                     knob->addTouchListener([&e](const TouchEvent& ev) {
                         e.stage.setFocus(ev.target, ev.id);
                         return true;
                     });
                 },
                 .hide = [&](Probe& p, Phase phase) {
                     // What a scene starts as it hides (its clouds fading out) plays out.
                     if (phase == Phase::Will) t.engine.tween(cloud, {.alpha = 0.0}, {.time = 100, .owner = p.visit()});
                 }});
    goTo("a");
    t.runFor(100);
    t.engine.stage.touch(TouchEvent::Phase::Began, 0, {100, 100}, t.clock.now());
    ASSERT_NE(t.engine.stage.focus(0), nullptr);
    // Taken just before the change, after the cloud has been drifting for 100 milliseconds.
    // Comparing with it later shows that the drift stopped at once and did not run on during the
    // fade.
    double cloudX = cloud->x;

    goTo("b", Effect::Fade, 400);
    // The fade to the next scene has only begun and the old view is still on show, yet its
    // listeners must already be silent.
    EXPECT_FALSE(t.engine.stage.key({"escape", KeyEvent::Phase::Down}));
    t.engine.stage.dispatch({"resize", ""});
    t.engine.stage.touch(TouchEvent::Phase::Moved, 0, {300, 300}, t.clock.now());
    EXPECT_EQ(t.engine.stage.focus(0), nullptr);
    // Passes the 400 of the change, the 100 of the cloud's fade and the 1000 at which the timer
    // was due, so anything that survived would have shown itself.
    t.runFor(1500);
    EXPECT_FALSE(timerFired);
    EXPECT_FALSE(keyHeard);
    EXPECT_FALSE(eventHeard);
    EXPECT_EQ(cloud->x, cloudX);
    // The fade begun in hide carries the same owner as the drift that was stopped, yet it has to
    // reach its end. Ending the visit's things must therefore not catch what the hide handler
    // starts.
    EXPECT_EQ(cloud->alpha, 0);
    EXPECT_EQ(t.engine.timers.size(), 0u);
    EXPECT_FALSE(t.engine.tweens.busy());
}

TEST_F(Scenes, TheLastRequestWins) {
    goTo("a");
    goTo("b", Effect::Fade, 400);
    t.runFor(100);
    // Comes 100 milliseconds into the 400 of the previous change. That change is not abandoned:
    // its phases are brought to an end, which is why two scenes are freed and both have been told
    // they did hide.
    goTo("c", Effect::Fade, 400);
    EXPECT_TRUE(scenes().changing());
    t.runFor(500);
    EXPECT_EQ(scenes().currentName(), "c");
    EXPECT_FALSE(scenes().changing());
    EXPECT_EQ(viewsShown(), 1u);
    EXPECT_EQ(current().view().alpha, 1);
    EXPECT_EQ(freed, 2);
    // Every scene that was entered was left in full.
    for (const char* left : {"a:hide did", "b:hide did"})
        EXPECT_NE(std::find(journal.begin(), journal.end(), left), journal.end()) << left;
    EXPECT_EQ(journal.back(), "c:show did");
}

TEST_F(Scenes, ChangingSceneFromInsideAHandlerOfTheSceneLeft) {
    for (Effect effect : {Effect::None, Effect::Fade}) {
        SCOPED_TRACE(static_cast<int>(effect));
        define("a", {.show = [&, effect](Probe& p, Phase phase) {
                         if (phase != Phase::Did) return;
                         coverWithHitArea(p, t.engine, [&, effect](Probe& self) {
                             // Runs inside the touch listener of the scene being left, so that
                             // scene is still on the call stack when gotoScene returns. Freeing it
                             // here would pull the object away from the two lines below.
                             scenes().gotoScene("b", {effect, 400, {}});
                             // The scene just left is still whole while its handler runs.
                             self.touches += 1;
                             self.view().x += 1;
                         });
                     }});
        goTo("a");
        t.engine.update();
        freed = 0;
        EXPECT_TRUE(tap());
        EXPECT_EQ(scenes().currentName(), "b");
        // Still nothing freed after the tap, even with no effect, where all phases are over by
        // now. Release waits until the engine next runs.
        EXPECT_EQ(freed, 0);
        t.runFor(500);
        EXPECT_EQ(freed, 1);
        EXPECT_FALSE(tap());  // nothing listens in "b"
    }
}

TEST_F(Scenes, ChangingSceneFromATimerOfTheSceneLeft) {
    bool secondFired = false;
    define("a", {.show = [&](Probe& p, Phase phase) {
                     if (phase != Phase::Did) return;
                     t.engine.after(100, [&] {
                         scenes().gotoScene("b");
                         p.touches += 1;  // still whole
                     }, {.owner = p.visit()});
                     // Due at the same moment, but the visit ended first.
                     t.engine.after(100, [&] { secondFired = true; }, {.owner = p.visit()});
                 }});
    goTo("a");
    // Both timers fall due in this one step. The first leaves the scene and so ends the visit, and
    // the second must be dropped although its moment has come.
    t.runFor(100);
    EXPECT_EQ(scenes().currentName(), "b");
    EXPECT_FALSE(secondFired);
    EXPECT_EQ(freed, 1);
}

TEST_F(Scenes, AChangeAskedForWhileASceneIsBeingShown) {
    struct Case {
        const char* name;
        Probe::Hooks hooks;
    };
    // The request takes 200 milliseconds once it starts. It is issued from inside a phase of b, so
    // it cannot start until the change to b has been carried through.
    auto toC = [this] { scenes().gotoScene("c", {Effect::Fade, 200, {}}); };
    const std::vector<Case> cases{
        {"from create", {.create = [toC](Probe&, const Params&) { toC(); }}},
        {"from show will", {.show = [toC](Probe&, Phase ph) { if (ph == Phase::Will) toC(); }}},
        {"from show did", {.show = [toC](Probe&, Phase ph) { if (ph == Phase::Did) toC(); }}},
    };
    for (const auto& c : cases) {
        for (Effect effect : {Effect::None, Effect::CrossFade}) {
            SCOPED_TRACE(std::string{c.name} + " " + std::to_string(static_cast<int>(effect)));
            goTo("a");
            t.runFor(1);
            define("b", c.hooks);
            journal.clear();
            // The request for b must still answer true, even though b itself asks for c before
            // this call returns.
            goTo("b", effect);
            // Long enough for both changes in a row: at most 400 for b and then 200 for c.
            t.runFor(1000);
            define("b");
            EXPECT_EQ(scenes().currentName(), "c");
            EXPECT_EQ(viewsShown(), 1u);
            // b is shown in full before it is left for c.
            Lines want{"b:create", "b:show will", "a:hide will", "a:hide did", "a:destroy", "b:show did",
                       "c:create", "c:show will", "b:hide will", "b:hide did", "b:destroy", "c:show did"};
            EXPECT_EQ(journal, want);
        }
    }
}

TEST_F(Scenes, TouchesAreOffWhileAChangeRuns) {
    int heardA = 0, heardB = 0;
    define("a", {.show = [&](Probe& p, Phase ph) {
                     if (ph == Phase::Did) coverWithHitArea(p, t.engine, [&](Probe&) { ++heardA; });
                 }});
    // Covered in create, not when shown, so the new scene already has a hit area during the slide.
    // A tap refused there is refused because touches are off, not for lack of a listener.
    define("b", {.create = [&](Probe& p, const Params&) { coverWithHitArea(p, t.engine, [&](Probe&) { ++heardB; }); }});
    goTo("a");
    EXPECT_TRUE(tap());
    goTo("b", Effect::SlideLeft, 1300);
    t.runFor(600);
    EXPECT_FALSE(tap());
    t.runFor(800);
    EXPECT_TRUE(tap());
    // One each: the tap made during the slide was lost for good and was not delivered to either
    // scene afterwards.
    EXPECT_EQ(heardA, 1);
    EXPECT_EQ(heardB, 1);
}

TEST_F(Scenes, AChangeEndsEvenIfItsTweensAreCancelled) {
    // The zoom of the game cancels every tween on the view it zooms; a change in progress on
    // that view must still end.
    for (Effect effect : {Effect::Fade, Effect::SlideLeft, Effect::Zoom}) {
        SCOPED_TRACE(static_cast<int>(effect));
        goTo("a");
        Group& out = current().view();
        goTo("b", effect, 400);
        Group& in = current().view();
        t.runFor(50);
        // Stops the effect 50 milliseconds in. If the end of a change hung on its tweens
        // finishing, both views would stay in the layer with touches off.
        t.engine.tweens.cancelNode(out);
        t.engine.tweens.cancelNode(in);
        t.runFor(500);
        EXPECT_FALSE(scenes().changing());
        EXPECT_TRUE(in.takesTouches);
        EXPECT_EQ(journal.back(), "b:show did");
    }
}

TEST_F(Scenes, ASceneThatThrowsLeavesTheManagerWorking) {
    // One that cannot be built is not entered: the scene that was there stays, untouched.
    define("b", {.create = [this](Probe& p, const Params&) {
                     // Started before the exception, so there is something owned by the failed
                     // visit to clean up.
                     t.engine.after(10, [] {}, {.owner = p.visit()});
                     throw std::runtime_error{"broken picture"};
                 }});
    goTo("a");
    t.runFor(1);
    journal.clear();
    // The guard catches the exception, logs its message and answers false, so the test can go on
    // to look at the state left behind.
    EXPECT_FALSE(t.engine.guarded([&] { scenes().gotoScene("b"); }));
    EXPECT_TRUE(t.system.loggedContaining("broken picture"));
    // The scene on show got no hide call at all. Creating the new scene first is what makes this
    // possible, since a failure there comes before anything is done to the old one.
    EXPECT_EQ(journal, (Lines{"b:create"}));
    EXPECT_EQ(scenes().currentName(), "a");
    EXPECT_FALSE(scenes().changing());
    EXPECT_TRUE(current().view().takesTouches);
    EXPECT_EQ(viewsShown(), 1u);
    EXPECT_EQ(t.engine.timers.size(), 0u);  // what it started went with it
    t.engine.update();
    EXPECT_EQ(freed, 1);

    // One that fails while it is being shown is entered all the same, and can be left.
    define("c", {.show = [](Probe&, Phase ph) {
                     if (ph == Phase::Did) throw std::runtime_error{"bad show"};
                 }});
    // Here the exception comes from the last phase, when the old scene is already gone and there
    // is nothing to return to. The new scene stays and its touches must be switched on regardless.
    EXPECT_FALSE(t.engine.guarded([&] { scenes().gotoScene("c", {Effect::None, 0, {}}); }));
    EXPECT_EQ(scenes().currentName(), "c");
    EXPECT_TRUE(current().view().takesTouches);
    EXPECT_EQ(viewsShown(), 1u);
    goTo("a", Effect::Fade, 200);
    t.runFor(300);
    EXPECT_EQ(scenes().currentName(), "a");
    EXPECT_EQ(journal.back(), "a:show did");
    EXPECT_EQ(viewsShown(), 1u);
}

TEST_F(Scenes, UnknownNamesAnswerFalseAndSaySo) {
    goTo("a");
    EXPECT_FALSE(scenes().gotoScene("scenes.nowhere"));
    EXPECT_FALSE(scenes().showOverlay("overlays.nowhere"));
    EXPECT_TRUE(t.system.loggedContaining("scenes.nowhere"));
    EXPECT_TRUE(t.system.loggedContaining("overlays.nowhere"));
    EXPECT_EQ(scenes().currentName(), "a");
    EXPECT_EQ(scenes().overlay(), nullptr);
    // A factory that makes nothing is reported too, and changes nothing.
    scenes().add("empty", [] { return std::unique_ptr<Scene>{}; });
    // The factory is known but returns a null pointer. This is treated like an unknown name: the
    // answer is false, the name is logged and the current scene stays.
    EXPECT_FALSE(scenes().gotoScene("empty"));
    EXPECT_FALSE(scenes().showOverlay("empty"));
    EXPECT_TRUE(t.system.loggedContaining("empty"));
    EXPECT_EQ(scenes().currentName(), "a");
}

TEST_F(Scenes, AModalOverlayShutsOffTheSceneBeneath) {
    int heardScene = 0, heardOverlay = 0;
    define("a", {.show = [&](Probe& p, Phase ph) {
                     if (ph == Phase::Did) coverWithHitArea(p, t.engine, [&](Probe&) { ++heardScene; });
                 }});
    define("o1", {.show = [&](Probe& p, Phase ph) {
                      if (ph != Phase::Did) return;
                      // The button covers 850 to 950 across and 650 to 750 down. The tap helper
                      // touches (500, 400), well outside it, so a tap tests what lies around the
                      // button.
                      auto button = t.engine.display.rect(p.view(), 900, 700, 100, 100);
                      button->addTouchListener([&](const TouchEvent&) { return ++heardOverlay, true; });
                  }});
    goTo("a");
    ASSERT_TRUE(scenes().showOverlay("o1", {}, true));
    // The tap counts as handled although neither counter goes up. The blocker behind a modal
    // overlay answers it, so it does not reach the scene.
    EXPECT_TRUE(tap());  // swallowed
    EXPECT_EQ(heardScene, 0);
    t.engine.stage.touch(TouchEvent::Phase::Began, 1, {900, 700}, 0);
    EXPECT_EQ(heardOverlay, 1);

    scenes().hideOverlay();
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_TRUE(tap());
    EXPECT_EQ(heardScene, 1);

    ASSERT_TRUE(scenes().showOverlay("o1", {}, false));
    EXPECT_TRUE(tap());  // not modal: the scene still hears what the overlay leaves
    EXPECT_EQ(heardScene, 2);
    // The scene has no lines beyond its first three: opening and closing an overlay sends it no
    // hide or show. The second opening creates the overlay afresh.
    EXPECT_EQ(journal, (Lines{"a:create", "a:show will", "a:show did", "o1:create", "o1:show will", "o1:show did",
                              "o1:hide will", "o1:hide did", "o1:destroy", "o1:create", "o1:show will",
                              "o1:show did"}));
}

TEST_F(Scenes, OverlayPhasesWithAFade) {
    goTo("a");
    journal.clear();
    ASSERT_TRUE(scenes().showOverlay("o1", {Effect::Fade, 500, {{"door", std::string{"east"}}}}));
    // As with scenes, create and the first show phase run inside the call. The last one waits for
    // the fade, and until then the overlay takes no touches.
    EXPECT_EQ(journal, (Lines{"o1:create(east)", "o1:show will(east)"}));
    EXPECT_FALSE(scenes().overlay()->view().takesTouches);
    t.runFor(500);
    EXPECT_EQ(journal.back(), "o1:show did(east)");
    EXPECT_TRUE(scenes().overlay()->view().takesTouches);
    std::weak_ptr<Group> view = scenes().overlay()->viewPtr();

    scenes().hideOverlay({Effect::Fade, 300});
    EXPECT_EQ(journal.back(), "o1:hide will");
    // The name is empty as soon as hiding begins, while the view is still fading out. Code that
    // asks for the overlay sees none during those 300 milliseconds.
    EXPECT_EQ(scenes().overlayName(), "");
    t.runFor(300);
    EXPECT_EQ(journal.back(), "o1:destroy");
    t.engine.update();
    EXPECT_TRUE(view.expired());
    EXPECT_EQ(scenes().overlayLayer().numChildren(), 1u);  // only the blocker is left
}

TEST_F(Scenes, ASecondOverlayTakesThePlaceOfTheFirst) {
    goTo("a");
    scenes().showOverlay("o1", {Effect::Fade, 500, {}});
    t.runFor(100);
    journal.clear();
    scenes().showOverlay("o2");
    // The first overlay was only 100 milliseconds into its fade and had never been fully shown,
    // yet it is still hidden and destroyed in full, at once, before the second is created.
    EXPECT_EQ(journal, (Lines{"o1:hide will", "o1:hide did", "o1:destroy", "o2:create", "o2:show will",
                              "o2:show did"}));
    EXPECT_EQ(scenes().overlayName(), "o2");
    // Runs past the 500 at which the first overlay's fade would have ended, so a leftover of that
    // fade would have time to disturb the second overlay or its view.
    t.runFor(600);
    EXPECT_EQ(scenes().overlayLayer().numChildren(), 2u);  // blocker and o2
    EXPECT_EQ(scenes().overlay()->view().alpha, 1);
}

TEST_F(Scenes, AnOverlayMayCloseItselfFromItsOwnButton) {
    for (Effect effect : {Effect::None, Effect::Fade}) {
        SCOPED_TRACE(static_cast<int>(effect));
        define("o1", {.show = [&, effect](Probe& p, Phase ph) {
                          if (ph != Phase::Did) return;
                          coverWithHitArea(p, t.engine, [&, effect](Probe& self) {
                              scenes().hideOverlay({effect, 300});
                              self.touches += 1;
                              // Changes nothing, but reads and writes the view after the overlay
                              // asked to be hidden. This needs the view to be alive still, in both
                              // the instant and the fading case.
                              self.view().alpha = self.view().alpha;
                          });
                      }});
        goTo("a");
        scenes().showOverlay("o1");
        t.engine.update();
        freed = 0;
        EXPECT_TRUE(tap());
        EXPECT_EQ(scenes().overlay(), nullptr);
        EXPECT_EQ(freed, 0);
        t.runFor(400);
        EXPECT_EQ(freed, 1);
    }
}

TEST_F(Scenes, HidingAnOverlayTwiceOrWhileItFadesOut) {
    goTo("a");
    scenes().showOverlay("o1");
    scenes().hideOverlay({Effect::Fade, 300});
    scenes().hideOverlay({Effect::Fade, 300});  // nothing to hide
    t.runFor(100);
    scenes().showOverlay("o2");  // while o1 still fades out
    t.runFor(500);
    // The second request found no overlay and must not start the hide again, nor may opening
    // another overlay meanwhile end the first one twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o1:hide did"), 1);
    EXPECT_EQ(scenes().overlayLayer().numChildren(), 2u);
    // The engine may be dropped while an overlay fades out.
    scenes().hideOverlay({Effect::Fade, 300});
    // The test ends here with 200 of the 300 milliseconds still to go, so the engine is torn down
    // in the middle of the fade. Passing means that this teardown does no harm.
    t.runFor(100);
}

}  // namespace
}  // namespace velmorra::test
