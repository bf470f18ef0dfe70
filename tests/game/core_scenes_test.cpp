// Changes of scene as the player sees them: the black and white fades, the zoom, the four slides,
// what the fade rectangles let through, and the two overlays the black fade opens at its counts.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/json_safe.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;

// Both names are compared with what h.overlay() returns and are registered as screens by the
// fixture, so a test can open them without the real overlays.
constexpr const char* kPostcards = "overlays.postcards_introduction";
constexpr const char* kRate = "overlays.rate_app";

// Cases print, and are named, by their `name`.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// gtest finds this overload by argument-dependent lookup, so it has to stay in the same namespace
// as the case structs. The requires clause keeps it from being picked for types that have no name
// member.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
// Passed as the last argument of INSTANTIATE_TEST_SUITE_P. gtest accepts only letters, digits and
// underscores here and needs names that are unique within one instantiation, so a new case must
// not reuse a name or contain spaces or dashes.
struct ByName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& i) const {
        return i.param.name;
    }
};

// A started game standing in the ruins gate at a frame boundary, with the places and screens the
// tests move between. Every moment is hit exactly (1 ms frames).
class SceneChangeTest : public ::testing::Test {
protected:
    // With one millisecond per frame, h.step(399) and h.step(1) fall on either side of a change
    // due at 400. A longer frame would blur the boundary checks that these tests are built on.
    SceneChangeTest() : h{{.frame = 1}} {
        for (const char* place : {"scenes.ruins_gate", "scenes.ruins_altar", "scenes.ruins_path",
                                  "scenes.cavern_entrance", "scenes.island_main_path"})
            h.addPlace(place);
        for (const char* screen : {"ui.map", "ui.clues", kPostcards, kRate}) h.addScreen(screen);
        // Going to the gate comes last because the place has to be registered first. It also
        // records the gate as the current scene, which the counting tests start from.
        h.goTo("scenes.ruins_gate");
    }

    // Returns the live shape by reference, so each call reads the opacity of the current frame.
    engine::RectShape& black() { return h.core().fadeRect(); }
    engine::RectShape& white() { return h.core().fadeWhiteRect(); }
    Settings& settings() { return h.settings(); }
    // The saved settings file, as JSON.
    nlohmann::json savedSettings() {
        // A missing or unparsable file becomes an empty object. Indexing a key that was not saved
        // then gives null, so an expectation fails with a readable message and no exception is
        // thrown.
        auto text = h.files.text("table_settings.json");
        return text ? engine::parseJsonObject(*text).value_or(nlohmann::json::object()) : nlohmann::json::object();
    }
    // A black fade, and then time enough for everything it may open.
    bool fadeAndSettle(SceneName scene) {
        // With the default fade time the longest chain is 400 ms to dark, 400 ms back, 100 ms of
        // waiting and 500 ms for the overlay's own fade, 1400 ms in all. The 2000 ms step covers
        // that with room to spare.
        bool accepted = h.core().fadeToScene(scene);
        h.step(2000);
        return accepted;
    }

    // gtest constructs a new fixture for each test, so the clock, the settings counters and the
    // probe's records do not carry over from one test to another.
    Harness h;
};

// ---------------------------------------------------------------- the black and white fades

TEST_F(SceneChangeTest, BlackFadeGoesDarkChangesAndClearsOverItsTime) {
    // The time given is for one direction: 400 ms to dark, the change of scene at full black, then
    // 400 ms back. Halfway through either half the opacity is 200 / 400 = 0.5.
    EXPECT_TRUE(h.core().fadeToScene("scenes.ruins_altar", 400, {{"from", std::string{"gate"}}, {"n", 2.0}}));
    h.step(200);
    EXPECT_DOUBLE_EQ(black().alpha, 0.5);
    // One frame before full black the old scene must still be current; otherwise the player would
    // see the swap through a rectangle that is not yet opaque.
    h.step(199);
    EXPECT_EQ(h.scene(), "scenes.ruins_gate");
    h.step(1);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar");
    EXPECT_DOUBLE_EQ(black().alpha, 1);
    h.step(200);
    EXPECT_DOUBLE_EQ(black().alpha, 0.5);
    h.step(200);
    EXPECT_DOUBLE_EQ(black().alpha, 0);
    EXPECT_DOUBLE_EQ(white().alpha, 0);

    // The parameters reach the new scene's create and show.
    for (const char* phase : {"create", "show will", "show did"}) {
        // Looks through the probe's records for the first one with this phase and scene. Both have
        // to match, since the gate went through the same phases when the fixture entered it.
        auto it = std::find_if(h.probe.seen.begin(), h.probe.seen.end(), [&](const auto& s) {
            return s.what == phase && s.scene == "scenes.ruins_altar";
        });
        // An ASSERT, because the lines after it dereference the iterator and must not run on
        // end().
        ASSERT_NE(it, h.probe.seen.end()) << phase;
        EXPECT_EQ(std::get<std::string>(it->params.at("from")), "gate") << phase;
        EXPECT_EQ(std::get<double>(it->params.at("n")), 2.0) << phase;
    }
}

// Uses 650 ms, a time other than the 400 ms default, to show that the argument drives both halves:
// the change falls at 650 and the rectangle is clear at 1300, not a frame earlier.
TEST_F(SceneChangeTest, BlackFadeTakesItsTimeBothWays) {
    Millis t0 = h.now();
    h.core().fadeToScene("scenes.ruins_altar", 650);
    h.stepTo(t0 + 649);
    EXPECT_EQ(h.scene(), "scenes.ruins_gate");
    h.step(1);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar");
    h.stepTo(t0 + 1299);
    EXPECT_GT(black().alpha, 0);
    h.step(1);
    EXPECT_DOUBLE_EQ(black().alpha, 0);
}

TEST_F(SceneChangeTest, WhiteFadeUsesOnlyTheWhiteRectangleAndCountsNothing) {
    // The counters start from a value other than zero, so that both a wrong increment and a wrong
    // reset would show.
    settings().overlayPostcardSceneCount = 3;
    settings().overlayRateAppSceneCount = 3;
    EXPECT_TRUE(h.core().fadeWhiteToScene("scenes.ruins_altar", 400, {{"menu", true}}));
    h.step(200);
    EXPECT_DOUBLE_EQ(white().alpha, 0.5);
    EXPECT_DOUBLE_EQ(black().alpha, 0);
    h.step(200);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar");
    EXPECT_TRUE(std::get<bool>(h.probe.params("show did", "scenes.ruins_altar").at("menu")));
    h.step(400);
    EXPECT_DOUBLE_EQ(white().alpha, 0);
    // Waits past the moment when a black fade would have opened an overlay, so late counting would
    // be caught too.
    h.step(2000);
    EXPECT_EQ(settings().overlayPostcardSceneCount, 3);
    EXPECT_EQ(settings().overlayRateAppSceneCount, 3);
}

// ---------------------------------------------------------------- the zoom

TEST_F(SceneChangeTest, ZoomBringsThePointToTheMiddleAndChangesSceneAtItsFade) {
    auto target = std::make_shared<engine::Group>();
    // The target is put directly under the stage root, not inside a scene's view, so it outlives
    // the change of scene at 800 ms and its end position can still be checked at 1200.
    h.engine().stage.root().insert(0, target);
    // A move already running on the target is given up for the zoom.
    bool earlierMoveEnded = false;
    // This move would run for 5000 ms and pull x towards 50. If the zoom did not cancel it, two
    // tweens would write the same property and the completion callback would fire later.
    h.engine().tween(target, {.x = 50.0}, {.time = 5000, .onComplete = [&] { earlierMoveEnded = true; }});
    h.step(10);
    const double x = 300, y = 200, s = 4;

    Millis t0 = h.now();
    // The zoom and the fade run on separate clocks. The zoom takes 1200 ms, while the scene
    // changes when the 800 ms fade is dark, so the target is still moving at the swap.
    EXPECT_TRUE(h.core().zoomFadeToScene("scenes.ruins_altar", x, y, target, s, 1200, 800, {{"spot", 7.0}}));
    // Read after the zoom has started, because the cancelled move had already shifted the target a
    // little; the halfway value is computed from this actual starting point.
    double x0 = target->x;
    h.step(600);
    // At 600 of 1200 ms the zoom is half done. The end position is 512 - 300 * 4 = -688, which
    // puts the scaled point on the middle of the stage, and the scale is 1 + (4 - 1) / 2 = 2.5.
    // The fade is at 600 / 800 = 0.75.
    EXPECT_NEAR(target->x, x0 + ((512 - x * s) - x0) / 2, 1e-9);
    EXPECT_NEAR(target->xScale, 2.5, 1e-9);
    EXPECT_NEAR(black().alpha, 0.75, 1e-9);
    h.stepTo(t0 + 799);
    EXPECT_EQ(h.scene(), "scenes.ruins_gate");
    h.step(1);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar");
    EXPECT_EQ(std::get<double>(h.probe.params("show will", "scenes.ruins_altar").at("spot")), 7.0);
    h.stepTo(t0 + 1200);
    EXPECT_DOUBLE_EQ(target->x, 512 - x * s);
    // The same rule vertically, with 384 as the middle: 384 - 200 * 4 = -416.
    EXPECT_DOUBLE_EQ(target->y, 384 - y * s);
    EXPECT_DOUBLE_EQ(target->xScale, s);
    EXPECT_DOUBLE_EQ(target->yScale, s);
    // The fade back takes as long as the fade out, so the black is gone at 800 + 800 = 1600 ms,
    // 400 ms after the zoom has come to rest.
    h.stepTo(t0 + 1599);
    EXPECT_GT(black().alpha, 0);
    h.step(1);
    EXPECT_DOUBLE_EQ(black().alpha, 0);
    // Runs beyond the 5000 ms that the first move would have needed, so a move that was merely
    // paused or overlooked would show up here.
    h.step(6000);
    EXPECT_FALSE(earlierMoveEnded);
    EXPECT_DOUBLE_EQ(target->x, 512 - x * s);
}

TEST_F(SceneChangeTest, ZoomIntoASceneViewLeavesTheNewSceneUnmoved) {
    // Holds the old view by shared pointer, since the scene manager's current scene is a different
    // one after the swap.
    auto view = h.engine().scenes.current()->viewPtr();
    settings().overlayPostcardSceneCount = 20;  // past the count: a black fade would open it
    // The defaults: scale 5, zoom 1200 ms, fade 800 ms.
    h.core().zoomFadeToScene("scenes.ruins_altar", 100, 80, view);
    h.step(400);
    // 400 of 1200 ms is one third of the way. The end position is 512 - 100 * 5 = 12, so x is 4,
    // and the scale is 1 + 4 / 3. Matching at a third as well as at a half shows that the zoom
    // runs at constant speed.
    EXPECT_NEAR(view->x, (512 - 100 * 5) / 3.0, 1e-9);
    EXPECT_NEAR(view->yScale, 1 + 4 / 3.0, 1e-9);
    h.step(400);
    // Taken only after the swap, while the zoom on the old view still has 400 ms to run; those
    // last frames must not touch the new view.
    auto& next = h.engine().scenes.current()->view();
    EXPECT_EQ(h.scene(), "scenes.ruins_altar");
    EXPECT_DOUBLE_EQ(next.x, 0);
    EXPECT_DOUBLE_EQ(next.xScale, 1);
    h.step(3000);
    EXPECT_EQ(h.overlay(), "");  // zooms never count nor open anything
    EXPECT_DOUBLE_EQ(next.x, 0);
}

// ---------------------------------------------------------------- the slides

struct SlideCase {
    const char* name;
    // The slides return nothing, unlike the fades and the zoom, so tests have to judge a slide by
    // its effects. A pointer to member carries no default arguments, which is why the caller
    // passes the time and the parameters itself.
    void (Core::*slide)(SceneName, Millis, engine::Params);
    // Exactly one of dx and dy is non-zero in each case. A slide to the left has dx = 1: the new
    // scene starts at positive x and travels towards zero.
    double dx;  // where the new scene comes from, as a sign
    double dy;
};

class SlideTest : public SceneChangeTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, NewSceneSlidesInOverThirteenHundredMilliseconds) {
    const auto& c = GetParam();
    settings().overlayPostcardSceneCount = 5;
    // Has to be taken before the slide is started, because the new scene becomes the current one
    // within the call itself.
    auto old = h.engine().scenes.current()->viewPtr();
    Millis t0 = h.now();
    (h.core().*c.slide)("scenes.ruins_altar", 1300, {{"side", std::string{c.name}}});
    // No frame has run since the call, yet the new scene is already current and created. This
    // differs from a fade, which creates its scene only at full dark.
    auto& in = h.engine().scenes.current()->view();
    EXPECT_EQ(std::get<std::string>(h.probe.params("create", "scenes.ruins_altar").at("side")), c.name);
    h.step(650);
    // Part way: the new scene comes from its side, the old one leaves by the other.
    double inAlong = c.dx != 0 ? in.x * c.dx : in.y * c.dy;
    // Multiplying by the sign makes the checks the same for all four directions. For a slide to
    // the right, dx is -1, so a new scene at negative x gives a positive value and the old one, at
    // positive x, a negative value.
    double oldAlong = c.dx != 0 ? old->x * c.dx : old->y * c.dy;
    EXPECT_GT(inAlong, 0);
    EXPECT_LT(oldAlong, 0);
    EXPECT_DOUBLE_EQ(c.dx != 0 ? in.y : in.x, 0);  // along one axis only
    EXPECT_DOUBLE_EQ(black().alpha, 0);
    EXPECT_DOUBLE_EQ(white().alpha, 0);
    h.stepTo(t0 + 1299);
    // The new scene is on screen during the whole slide, but it hears that it is shown only when
    // it has arrived, at 1300 ms.
    EXPECT_FALSE(h.probe.last("show did", "scenes.ruins_altar").has_value());
    h.step(1);
    EXPECT_EQ(h.probe.last("show did", "scenes.ruins_altar"), t0 + 1300);
    EXPECT_DOUBLE_EQ(in.x, 0);
    EXPECT_DOUBLE_EQ(in.y, 0);
    h.step(2000);
    EXPECT_EQ(settings().overlayPostcardSceneCount, 5);  // slides never count
}

INSTANTIATE_TEST_SUITE_P(FourWays, SlideTest,
                         ::testing::Values(SlideCase{"left", &Core::slideLeftToScene, 1, 0},
                                           SlideCase{"right", &Core::slideRightToScene, -1, 0},
                                           SlideCase{"up", &Core::slideUpToScene, 0, 1},
                                           SlideCase{"down", &Core::slideDownToScene, 0, -1}),
                         ByName{});

TEST_F(SceneChangeTest, SlideToASceneThatDoesNotExistLeavesTheNextChangeFree) {
    // The name is made through unchecked, where other tests pass a plain literal. The call must
    // return with the gate still current and the change flag down, otherwise each later change
    // would be refused.
    h.core().slideLeftToScene(SceneName::unchecked("scenes.ruins_nowhere"));
    EXPECT_EQ(h.scene(), "scenes.ruins_gate");
    EXPECT_FALSE(h.core().changingScene());
    EXPECT_TRUE(h.core().fadeToScene("scenes.ruins_altar"));
}

// ---------------------------------------------------------------- one change at a time

struct FirstChange {
    const char* name;
    // Receives the current view because the zoom needs a target; the other kinds ignore it.
    std::function<void(Core&, const engine::NodePtr& view)> start;
    // Milliseconds from the start of the change until the new scene has had its show. The refusal
    // cases below put 0 here, and their test does not read it.
    Millis newSceneShownAt;
};

class OneChangeAtATimeTest : public SceneChangeTest, public ::testing::WithParamInterface<FirstChange> {};

// Runs each kind of change and asks for four others 100 ms in, then asks again in the very frame
// in which the new scene is shown.
TEST_P(OneChangeAtATimeTest, ChangesAskedForBeforeTheNewSceneIsShownAreIgnored) {
    const auto& c = GetParam();
    Millis t0 = h.now();
    c.start(h.core(), h.engine().scenes.current()->viewPtr());
    h.step(100);
    // A second tap on a link, or on the map button, while the first change runs.
    EXPECT_FALSE(h.core().fadeToScene("ui.map"));
    EXPECT_FALSE(h.core().fadeWhiteToScene("ui.map"));
    // The null target does no harm here because the request is expected to be turned down while
    // another change is running.
    EXPECT_FALSE(h.core().zoomFadeToScene("ui.map", 1, 1, nullptr));
    // A slide gives no result to check. That it was ignored is proved at the end, by the map never
    // having been created.
    h.core().slideLeftToScene("ui.map");
    // For the fades and the zoom this is the moment of full dark, not the end of the change: the
    // fade back is still to come, and a new change is already allowed.
    h.stepTo(t0 + c.newSceneShownAt);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar");
    // Once the new scene is shown, the next change may begin.
    EXPECT_TRUE(h.core().fadeToScene("scenes.ruins_path"));
    h.step(3000);
    EXPECT_EQ(h.scene(), "scenes.ruins_path");
    EXPECT_EQ(h.probe.count("create", "ui.map"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, OneChangeAtATimeTest,
    ::testing::Values(
        FirstChange{"black", [](Core& c, const engine::NodePtr&) { c.fadeToScene("scenes.ruins_altar"); }, 400},
        FirstChange{"white", [](Core& c, const engine::NodePtr&) { c.fadeWhiteToScene("scenes.ruins_altar"); }, 400},
        FirstChange{"zoom",
                    [](Core& c, const engine::NodePtr& view) { c.zoomFadeToScene("scenes.ruins_altar", 9, 9, view); },
                    800},
        FirstChange{"slide", [](Core& c, const engine::NodePtr&) { c.slideUpToScene("scenes.ruins_altar"); }, 1300}),
    ByName{});

// A change to a scene this build lacks: refused before anything starts, whatever its kind.
class MissingSceneTest : public SceneChangeTest, public ::testing::WithParamInterface<FirstChange> {};

TEST_P(MissingSceneTest, IsRefusedWithTheSatchelTheHudAndTheNextChangeAsTheyWere) {
    // The satchel is opened first and given a second to settle, so that a refused change which
    // closed it anyway would be noticed.
    h.game().inventory.showItemsHolder();
    h.step(1000);
    ASSERT_TRUE(h.game().inventory.itemsHolderOpen());
    ASSERT_TRUE(h.game().hud.visible());
    // The refusals are checked inside the case's own function, since the fades, the zoom and the
    // cross fade return a result and the slides do not.
    GetParam().start(h.core(), h.engine().scenes.current()->viewPtr());
    // Asked without a step in between, so the refusal has to be complete when the call returns.
    EXPECT_FALSE(h.core().changingScene());
    EXPECT_TRUE(h.game().inventory.itemsHolderOpen()) << "the satchel is not closed for a change that never runs";
    // Two seconds would be enough for any of these changes to finish at its default time, so one
    // that had started in spite of the refusal would have moved on from the gate.
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.ruins_gate");
    EXPECT_DOUBLE_EQ(black().alpha, 0);
    EXPECT_DOUBLE_EQ(white().alpha, 0);
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_TRUE(h.system().loggedContaining("no scene scenes.sky_room_1 in this build"));
    EXPECT_TRUE(h.core().fadeToScene("scenes.ruins_altar"));
}

// Sits at namespace scope so that the functions in the table can use it without capturing it.
constexpr const char* kMissing = "scenes.sky_room_1";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, MissingSceneTest,
    ::testing::Values(
        FirstChange{"black", [](Core& c, const engine::NodePtr&) { EXPECT_FALSE(c.fadeToScene(kMissing)); }, 0},
        FirstChange{"white", [](Core& c, const engine::NodePtr&) { EXPECT_FALSE(c.fadeWhiteToScene(kMissing)); }, 0},
        FirstChange{"zoom",
                    [](Core& c, const engine::NodePtr& view) {
                        EXPECT_FALSE(c.zoomFadeToScene(kMissing, 9, 9, view));
                        EXPECT_DOUBLE_EQ(view->xScale, 1) << "the view is not zoomed";
                    },
                    0},
        FirstChange{"cross", [](Core& c, const engine::NodePtr&) { EXPECT_FALSE(c.crossFadeToScene(kMissing)); }, 0},
        FirstChange{"left", [](Core& c, const engine::NodePtr&) { c.slideLeftToScene(kMissing); }, 0},
        FirstChange{"right", [](Core& c, const engine::NodePtr&) { c.slideRightToScene(kMissing); }, 0},
        FirstChange{"up", [](Core& c, const engine::NodePtr&) { c.slideUpToScene(kMissing); }, 0},
        FirstChange{"down", [](Core& c, const engine::NodePtr&) { c.slideDownToScene(kMissing); }, 0}),
    ByName{});

TEST_F(SceneChangeTest, ABlackFadeAskedForDuringTheFadeBackStartsAfresh) {
    h.core().fadeToScene("scenes.ruins_altar");
    // The change is at 400 ms, so at 500 the new scene is shown and the black is still at 0.75.
    // This is the window in which a new change is accepted while the rectangle is in use.
    h.step(500);  // 100 ms into the fade back
    EXPECT_TRUE(h.core().fadeToScene("scenes.ruins_path"));
    // The opacity drops to 0 at once and the new fade runs its full 400 ms from there. If the
    // earlier fade back kept running, the two would fight over the rectangle and the 0.5 at 200 ms
    // would not come out.
    EXPECT_DOUBLE_EQ(black().alpha, 0);
    h.step(200);
    EXPECT_DOUBLE_EQ(black().alpha, 0.5);
    h.step(200);
    EXPECT_EQ(h.scene(), "scenes.ruins_path");
}

// A scene whose building, or whose first moment on screen, fails.
class BrokenScene final : public engine::Scene {
public:
    // The flag picks one of two failures: false throws while the scene is being built, true lets
    // it be built and throws once it is fully shown.
    explicit BrokenScene(bool failsOnShow) : failsOnShow_{failsOnShow} {}
    void create(const engine::Params&) override {
        if (!failsOnShow_) throw std::runtime_error("a picture is damaged");
    }
    void show(engine::Phase phase, const engine::Params&) override {
        // The show before this one, with the other phase, passes quietly, so the failure comes
        // when the scene is already the current one.
        if (failsOnShow_ && phase == engine::Phase::Did) throw std::runtime_error("a flag is missing");
    }

private:
    bool failsOnShow_;
};

struct BrokenCase {
    const char* name;
    std::function<void(Core&, const engine::NodePtr& view)> change;
    bool failsOnShow;
};

class BrokenSceneTest : public SceneChangeTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, AFailedChangeNeitherLeavesTheScreenCoveredNorBlocksTheNextOne) {
    const auto& c = GetParam();
    // Registers the broken scene under a name the fixture has already used for a working place.
    // The flag is captured by value, so the factory does not depend on the test's local reference.
    h.engine().scenes.add("scenes.ruins_path", [failsOnShow = c.failsOnShow] {
        return std::make_unique<BrokenScene>(failsOnShow);
    });
    // A slide builds its scene inside the call, so its exception would otherwise come straight out
    // into the test. A fade fails later, in a frame run by h.step.
    h.engine().guarded([&] { c.change(h.core(), h.engine().scenes.current()->viewPtr()); });
    h.step(3000);
    EXPECT_TRUE(h.system().loggedContaining(c.failsOnShow ? "a flag is missing" : "a picture is damaged"));
    // The point of failure decides where the player ends up: a scene that could not be built
    // leaves the gate in place, while one that failed on being shown has already replaced it.
    EXPECT_EQ(h.scene(), c.failsOnShow ? "scenes.ruins_path" : "scenes.ruins_gate");
    EXPECT_DOUBLE_EQ(black().alpha, 0);
    EXPECT_DOUBLE_EQ(white().alpha, 0);
    // A flag left up by the exception would make the game refuse every further change, so the test
    // goes on to complete a real one.
    EXPECT_FALSE(h.core().changingScene());
    EXPECT_TRUE(h.core().fadeToScene("scenes.ruins_altar"));
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar");
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"blackCreate", [](Core& c, const engine::NodePtr&) { c.fadeToScene("scenes.ruins_path"); }, false},
        BrokenCase{"blackShow", [](Core& c, const engine::NodePtr&) { c.fadeToScene("scenes.ruins_path"); }, true},
        BrokenCase{"whiteCreate", [](Core& c, const engine::NodePtr&) { c.fadeWhiteToScene("scenes.ruins_path"); },
                   false},
        BrokenCase{"whiteShow", [](Core& c, const engine::NodePtr&) { c.fadeWhiteToScene("scenes.ruins_path"); }, true},
        BrokenCase{"zoomCreate",
                   [](Core& c, const engine::NodePtr& v) { c.zoomFadeToScene("scenes.ruins_path", 5, 5, v); }, false},
        BrokenCase{"slideCreate", [](Core& c, const engine::NodePtr&) { c.slideLeftToScene("scenes.ruins_path"); },
                   false},
        BrokenCase{"slideShow", [](Core& c, const engine::NodePtr&) { c.slideLeftToScene("scenes.ruins_path"); },
                   true}),
    ByName{});

// ---------------------------------------------------------------- touches through a fade

TEST_F(SceneChangeTest, FadeRectanglesLieAboveScenesAndOverlaysAndBelowTheHud) {
    const auto& layers = h.engine().stage.root().children();
    // Gives a node's index among the root's children, where a higher index is drawn later and so
    // lies on top. A node that is not there gives layers.size().
    auto at = [&](const engine::Node& n) {
        return std::find_if(layers.begin(), layers.end(), [&](const auto& p) { return p.get() == &n; }) -
               layers.begin();
    };
    auto scenes = at(h.engine().scenes.layer());
    auto overlays = at(h.engine().scenes.overlayLayer());
    auto hud = at(h.game().hud.group());
    EXPECT_LT(scenes, overlays);
    EXPECT_LT(overlays, at(black()));
    EXPECT_LT(at(black()), at(white()));
    EXPECT_LT(at(white()), hud);
    // Rules out the not-found value for the HUD. Since the checks above form a strictly rising
    // chain up to it, this also proves that the other four layers were found.
    EXPECT_LT(hud, static_cast<std::ptrdiff_t>(layers.size()));
}

TEST_F(SceneChangeTest, APartlyOpaqueFadeSwallowsTheStartOfATouchButNotTheHud) {
    int hudTaps = 0;
    // A button of the heads-up display's own, where none of its real ones sits.
    auto button = h.engine().display.hitArea(h.game().hud.group(), 150, 400, 40, 40, "test button");
    button->addTouchListener([&](const engine::TouchEvent& e) {
        // Counts the start of a tap only, so one tap adds one, whatever phases follow it.
        if (e.phase == engine::TouchEvent::Phase::Began) ++hudTaps;
        return true;
    });
    h.step(300);  // the HUD has faded in
    // The tap before any fade gives the gate its single count. The final check that it is still 1
    // shows that no tap reached it through a rectangle.
    EXPECT_TRUE(h.tapMiddle());
    EXPECT_EQ(h.probe.taps["scenes.ruins_gate"], 1);

    // Both functions have the same signature, so one loop covers the black and the white
    // rectangle.
    for (auto fade : {&Core::fadeToScene, &Core::fadeWhiteToScene}) {
        Millis t0 = h.now();
        (h.core().*fade)("scenes.ruins_altar", 400, {});
        // After one frame the opacity is just 1 / 400, and the rectangle already takes the touch.
        h.step(1);
        EXPECT_TRUE(h.tapMiddle());  // swallowed by the rectangle
        // Only the beginning of a touch is held back: a move at the same point is reported as not
        // handled.
        EXPECT_FALSE(h.engine().stage.touch(engine::TouchEvent::Phase::Moved, 0, {512, 384}, h.now()));
        h.step(200);
        EXPECT_TRUE(h.tapMiddle());
        EXPECT_TRUE(h.tap(150, 400));
        h.stepTo(t0 + 500);  // the new scene is shown; its fade back goes on
        EXPECT_TRUE(h.tapMiddle());
        EXPECT_TRUE(h.tap(150, 400));
        h.stepTo(t0 + 800);
        EXPECT_TRUE(h.tapMiddle());  // clear again: the scene has it
        // Returns to the gate by a black fade in both rounds, so the second round starts from the
        // same scene; 1000 ms outlasts its 800.
        h.core().fadeToScene("scenes.ruins_gate");
        h.step(1000);
    }
    EXPECT_EQ(h.probe.taps["scenes.ruins_gate"], 1);
    // One tap per round gets through, at 800 ms when the rectangle is clear. The HUD button is
    // tapped twice per round, at 201 and at 500 ms, which makes 4.
    EXPECT_EQ(h.probe.taps["scenes.ruins_altar"], 2);
    EXPECT_EQ(hudTaps, 4);
}

// ---------------------------------------------------------------- what every scene does

TEST_F(SceneChangeTest, PlacesRecordThemselvesWhenShownAndScreensDoNot) {
    EXPECT_EQ(settings().currentScene, "scenes.ruins_gate");
    EXPECT_EQ(settings().currentSceneMusicType, "main");
    EXPECT_EQ(savedSettings()["currentScene"], "scenes.ruins_gate");
    EXPECT_TRUE(h.game().hud.visible());
    // The map becomes the scene on screen, but the recorded place stays the gate, so the record
    // still names a place in the game and not a screen.
    h.goTo("ui.map");
    EXPECT_EQ(settings().currentScene, "scenes.ruins_gate");
}

TEST_F(SceneChangeTest, NoTouchReachesEitherSceneWhileASlideRuns) {
    h.core().slideLeftToScene("scenes.ruins_altar");
    // The slide has made the altar current already, so its probe can be fetched before the first
    // frame.
    auto* altar = static_cast<testing::ProbeScene*>(h.engine().scenes.current());
    h.step(650);
    // The altar's own middle is off centre halfway through the slide, so the test aims at where it
    // is now and then at the middle of the stage.
    auto middleNow = altar->middle->stageBounds().centre();
    // The tap is reported as unhandled here. During a fade it is reported as handled, because the
    // rectangle takes it.
    EXPECT_FALSE(h.tap(middleNow.x, middleNow.y));
    EXPECT_FALSE(h.tapMiddle());
    h.step(650);
    EXPECT_TRUE(h.tapMiddle());
    EXPECT_EQ(h.probe.taps["scenes.ruins_altar"], 1);
    EXPECT_EQ(h.probe.taps["scenes.ruins_gate"], 0);
}

TEST_F(SceneChangeTest, LeavingASceneEndsItsTimersAndFadesItsLoopsOut) {
    auto* gate = static_cast<testing::ProbeScene*>(h.engine().scenes.current());
    bool fired = false;
    // The timer belongs to the scene and is due at 1000 ms, well after the gate is left at 400.
    gate->after(1000, [&] { fired = true; });
    int channel = gate->loopSound("ambienceWaves", 1);
    ASSERT_GE(channel, 6);
    h.core().fadeToScene("scenes.ruins_altar");
    h.step(400);  // the gate is left
    // Leaving the scene starts the fade of the loop but does not cut it off: the channel is still
    // active at 400 ms and free by 800.
    EXPECT_TRUE(h.game().mixer.isChannelActive(channel));
    h.step(400);
    EXPECT_FALSE(h.game().mixer.isChannelActive(channel));
    h.step(2000);
    EXPECT_FALSE(fired);
}

// ---------------------------------------------------------------- counting towards the overlays

TEST_F(SceneChangeTest, BeforeAnyGameHasBegunFadesCountNothing) {
    h.goTo("ui.main_menu");
    // Has to follow the move to the menu and come before the fades, since the fixture has already
    // recorded the gate here.
    settings().currentScene = "";
    // Six black fades in all. Compare the next test, where two fades from a recorded place bring
    // both counters to 2.
    for (int i = 0; i < 3; ++i) {
        fadeAndSettle("ui.map");
        fadeAndSettle("ui.main_menu");
    }
    EXPECT_EQ(settings().overlayPostcardSceneCount, 0);
    EXPECT_EQ(settings().overlayRateAppSceneCount, 0);
}

TEST_F(SceneChangeTest, BlackFadesCountIntoPlacesAndScreensAndOthersNever) {
    EXPECT_EQ(settings().currentScene, "scenes.ruins_gate");
    fadeAndSettle("ui.map");  // opening the map counts
    fadeAndSettle("scenes.ruins_gate");
    EXPECT_EQ(settings().overlayPostcardSceneCount, 2);
    EXPECT_EQ(settings().overlayRateAppSceneCount, 2);
    // Counting also writes the settings file, so the progress is there after a restart.
    EXPECT_EQ(savedSettings()["overlayPostcardSceneCount"], 2);
    EXPECT_EQ(savedSettings()["overlayRateAppSceneCount"], 2);

    h.core().fadeWhiteToScene("scenes.ruins_altar");
    h.step(2000);
    // The stops are chosen so that each change goes to a different scene from the current one and
    // really runs.
    h.core().zoomFadeToScene("scenes.ruins_gate", 1, 1, h.engine().scenes.current()->viewPtr());
    h.step(2000);
    h.core().slideLeftToScene("scenes.ruins_path");
    h.step(2000);
    h.core().slideRightToScene("scenes.ruins_gate");
    h.step(2000);
    EXPECT_EQ(settings().overlayPostcardSceneCount, 2);
    EXPECT_EQ(settings().overlayRateAppSceneCount, 2);
}

TEST_F(SceneChangeTest, CountersStopAtTheirThresholds) {
    settings().overlayPostcardSceneCount = 19;
    settings().overlayRateAppSceneCount = 149;
    // With both overlays marked closed nothing can open, so the counters can be watched alone.
    // They still rise to their limits.
    settings().overlayPostcardsFeatureClosed = true;
    settings().overlayRateAppClosed = true;
    fadeAndSettle("scenes.ruins_altar");
    fadeAndSettle("scenes.ruins_gate");
    fadeAndSettle("scenes.ruins_altar");
    // Three fades from 19 and 149 would give 22 and 152; the counters stay at 20 and 150.
    EXPECT_EQ(settings().overlayPostcardSceneCount, 20);
    EXPECT_EQ(settings().overlayRateAppSceneCount, 150);
    EXPECT_EQ(h.overlay(), "");
}

struct HudCase {
    const char* name;
    // Whether the destination shows the HUD, and so what the overlay must remember about it.
    bool hudShown;
};

class PostcardIntroductionTest : public SceneChangeTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(PostcardIntroductionTest, OpensOnTheFadeAfterTheTwentiethAHundredMillisecondsAfterItEnds) {
    settings().overlayPostcardSceneCount = 19;
    // The count was 19 when this fade was asked for. Reaching 20 is not enough; the fade has to
    // find 20 already there.
    fadeAndSettle("scenes.ruins_altar");  // the 20th counted fade opens nothing
    EXPECT_EQ(settings().overlayPostcardSceneCount, 20);
    EXPECT_EQ(h.overlay(), "");

    h.addProbe("scenes.ruins_altar_pedestal", {.musicType = "main", .showsHud = GetParam().hudShown});
    // Hidden beforehand as well, so that the HUD is already out of sight when the fade to a scene
    // without it begins.
    if (!GetParam().hudShown) h.game().hud.hide();
    Millis t0 = h.now();
    h.core().fadeToScene("scenes.ruins_altar_pedestal");
    // The overlay is due at 400 + 400 + 100 = 900 ms, so at 899 neither it nor any change to the
    // HUD may be seen.
    h.stepTo(t0 + 899);
    EXPECT_EQ(h.overlay(), "");
    EXPECT_EQ(h.game().hud.visible(), GetParam().hudShown);
    h.step(1);
    EXPECT_EQ(h.overlay(), kPostcards);
    EXPECT_FALSE(h.game().hud.visible());
    // The overlay hides the HUD in both cases, so its earlier state has to be kept in the settings
    // to tell them apart afterwards.
    EXPECT_EQ(settings().overlayWasHUDOpen, GetParam().hudShown);
    // The file is read one frame after the setting has changed in memory.
    h.step(1);
    EXPECT_EQ(savedSettings()["overlayWasHUDOpen"], GetParam().hudShown);
    h.step(500);
    EXPECT_EQ(h.probe.last("show did", kPostcards), t0 + 1400);  // after its own 500 ms fade
    EXPECT_EQ(settings().overlayPostcardSceneCount, 20);
}

INSTANTIATE_TEST_SUITE_P(WithTheHud, PostcardIntroductionTest,
                         ::testing::Values(HudCase{"shown", true}, HudCase{"hidden", false}),
                         ByName{});

TEST_F(SceneChangeTest, TheOverlayTimerFollowsTheFadeTime) {
    settings().overlayPostcardSceneCount = 20;
    Millis t0 = h.now();
    h.core().fadeToScene("scenes.ruins_altar", 1000);
    // Twice 1000 plus 100 gives 2100 ms; a delay fixed for the default fade would open the overlay
    // while the screen was still dark.
    h.stepTo(t0 + 2099);
    EXPECT_EQ(h.overlay(), "");
    h.step(1);
    EXPECT_EQ(h.overlay(), kPostcards);
}

TEST_F(SceneChangeTest, PreventPopupsHoldsTheOverlayBackWhileCountingGoesOn) {
    settings().overlayPostcardSceneCount = 20;
    settings().overlayRateAppSceneCount = 10;
    h.game().globals.preventPopups = true;
    fadeAndSettle("scenes.ruins_altar");
    EXPECT_EQ(h.overlay(), "");
    EXPECT_EQ(settings().overlayRateAppSceneCount, 11);
    // The count of 20 was kept while popups were held back, so the very next fade opens the
    // overlay.
    h.game().globals.preventPopups = false;
    fadeAndSettle("scenes.ruins_gate");
    EXPECT_EQ(h.overlay(), kPostcards);
}

struct WhereCase {
    const char* name;
    SceneName scene;
    bool postcardOpens;
    bool rateOpens;
};

class WhereOverlaysOpenTest : public SceneChangeTest, public ::testing::WithParamInterface<WhereCase> {};

TEST_P(WhereOverlaysOpenTest, PlacesCanOpenThemAndInterfaceScreensCannot) {
    const auto& c = GetParam();
    // Each overlay on its own, past its count.
    for (bool rate : {false, true}) {
        // Each round starts from the gate by a direct move, not a fade, so that the counters set
        // next are the ones the tested fade finds.
        h.goTo("scenes.ruins_gate");
        settings().overlayPostcardSceneCount = rate ? 0 : 20;
        settings().overlayRateAppSceneCount = rate ? 150 : 0;
        // In the second round the postcards are marked closed, which leaves the rate prompt as the
        // only candidate.
        settings().overlayPostcardsFeatureClosed = rate;
        fadeAndSettle(c.scene);
        EXPECT_EQ(h.overlay(), (rate ? c.rateOpens : c.postcardOpens) ? (rate ? kRate : kPostcards) : "")
            << (rate ? "rate" : "postcards");
        // Called even where nothing opened, so that both rounds end in the same state before the
        // next begins.
        h.core().hideOverlay();
        h.step(1000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, WhereOverlaysOpenTest,
    ::testing::Values(WhereCase{"ruins_gate", "scenes.ruins_gate", true, true},
                      WhereCase{"island_main_path", "scenes.island_main_path", true, true},
                      WhereCase{"map", "ui.map", false, false}, WhereCase{"clues", "ui.clues", false, false},
                      WhereCase{"main_menu", "ui.main_menu", false, false},
                      // The boat ride moves on by itself: no rate prompt there.
                      WhereCase{"cavern_entrance", "scenes.cavern_entrance", true, false}),
    ByName{});

TEST_F(SceneChangeTest, BothDuePostcardsFirstAndTheRatePromptOnceItIsClosed) {
    // Both counters are at their limits when the fade starts, so both overlays are due from the
    // same timer.
    settings().overlayPostcardSceneCount = 20;
    settings().overlayRateAppSceneCount = 150;
    Millis t0 = h.now();
    h.core().fadeToScene("scenes.ruins_altar");
    h.stepTo(t0 + 900);
    EXPECT_EQ(h.overlay(), kPostcards);
    h.step(5000);
    EXPECT_EQ(h.overlay(), kPostcards);  // the rate prompt waits its turn
    // The postcard introduction's button.
    settings().overlayPostcardsFeatureClosed = true;
    // The flag is set before the overlay is hidden. In the other order the postcards would still
    // count as due while they were closing.
    h.core().hideOverlay();
    Millis closed = h.now();
    h.step(399);
    EXPECT_EQ(h.overlay(), "");
    h.stepTo(closed + 400);
    // The prompt follows 400 ms after the close with no new fade; the wait of 5000 ms above shows
    // that it does not replace an open overlay.
    EXPECT_EQ(h.overlay(), kRate);
    EXPECT_EQ(h.probe.count("create", kPostcards), 1);
}

TEST_F(SceneChangeTest, OnTheBoatRideBothDueOpensOnlyThePostcards) {
    settings().overlayPostcardSceneCount = 20;
    settings().overlayRateAppSceneCount = 150;
    fadeAndSettle("scenes.cavern_entrance");
    EXPECT_EQ(h.overlay(), kPostcards);
    settings().overlayPostcardsFeatureClosed = true;
    h.core().hideOverlay();
    // Closing the postcards elsewhere brings up the prompt after 400 ms. Here 2000 ms pass without
    // it.
    h.step(2000);
    EXPECT_EQ(h.overlay(), "");
    // The prompt was held back, not dropped: its count is still at 150, and the next fade into an
    // ordinary place opens it.
    fadeAndSettle("scenes.ruins_gate");
    EXPECT_EQ(h.overlay(), kRate);
}

TEST_F(SceneChangeTest, AClosedOverlayNeverOpensAgain) {
    settings().overlayPostcardSceneCount = 20;
    fadeAndSettle("scenes.ruins_altar");
    EXPECT_EQ(h.overlay(), kPostcards);
    // The counter stays at 20, so this flag alone is what keeps the overlay shut on the next fade.
    settings().overlayPostcardsFeatureClosed = true;
    h.core().hideOverlay();
    h.step(1000);
    fadeAndSettle("scenes.ruins_gate");
    EXPECT_EQ(h.overlay(), "");
}

// What may have changed in the 500 ms between the fade and its overlay.
struct MeanwhileCase {
    const char* name;
    bool rate;  // which overlay is due
    // The harness is passed along because h is protected in the fixture and the functions in the
    // table could not reach it. They leave the fixture argument unused.
    std::function<void(SceneChangeTest&, Harness&)> meanwhile;
};

class OverlayRetestTest : public SceneChangeTest, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(OverlayRetestTest, TheTimerLooksAgainWhenItFires) {
    const auto& c = GetParam();
    settings().overlayPostcardSceneCount = c.rate ? 0 : 20;
    settings().overlayRateAppSceneCount = c.rate ? 150 : 0;
    settings().overlayPostcardsFeatureClosed = c.rate;
    Millis t0 = h.now();
    h.core().fadeToScene("scenes.ruins_altar");
    // The fade is over at 800 and the timer fires at 900, so each event strikes with the timer
    // already running and 50 ms left.
    h.stepTo(t0 + 850);
    c.meanwhile(*this, h);
    h.step(3000);
    // Compares with the due overlay rather than with none, since one case opens a different
    // overlay that may still be up.
    EXPECT_NE(h.overlay(), c.rate ? kRate : kPostcards);
    EXPECT_EQ(h.probe.count("create", c.rate ? kRate : kPostcards), 0);
    // And nothing of it is left over for later.
    h.core().hideOverlay();
    h.step(3000);
    EXPECT_EQ(h.probe.count("create", c.rate ? kRate : kPostcards), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, OverlayRetestTest,
    ::testing::Values(
        MeanwhileCase{"postcardsClosed", false,
                      [](SceneChangeTest&, Harness& h) { h.settings().overlayPostcardsFeatureClosed = true; }},
        MeanwhileCase{"rateClosed", true, [](SceneChangeTest&, Harness& h) { h.settings().overlayRateAppClosed = true; }},
        MeanwhileCase{"preventPopups", false, [](SceneChangeTest&, Harness& h) { h.game().globals.preventPopups = true; }},
        MeanwhileCase{"onToTheMap", false, [](SceneChangeTest&, Harness& h) { h.goTo("ui.map"); }},
        MeanwhileCase{"fadingToTheMap", false,
                      [](SceneChangeTest&, Harness& h) { h.core().fadeToScene("ui.map"); }},
        MeanwhileCase{"onTheBoatRide", true, [](SceneChangeTest&, Harness& h) { h.goTo("scenes.cavern_entrance"); }},
        MeanwhileCase{"anotherOverlayOpen", false,
                      [](SceneChangeTest&, Harness& h) { h.core().showOverlay("ui.clues"); }}),
    ByName{});

TEST_F(SceneChangeTest, TheOverlayStillOpensOverAnotherPlaceEnteredMeanwhile) {
    settings().overlayPostcardSceneCount = 20;
    Millis t0 = h.now();
    h.core().fadeToScene("scenes.ruins_altar");
    h.stepTo(t0 + 850);
    // The place changes 50 ms before the timer fires. The timer asks whether the scene it finds is
    // a place that allows the overlay, not whether it is the scene the fade led to.
    h.goTo("scenes.ruins_path");
    h.stepTo(t0 + 900);
    EXPECT_EQ(h.overlay(), kPostcards);
}

TEST_F(SceneChangeTest, TwoQuickFadesOpenTheRatePromptOnceAndRemindMeLater) {
    settings().overlayPostcardsFeatureClosed = true;
    settings().overlayRateAppSceneCount = 150;
    Millis t0 = h.now();
    h.core().fadeToScene("scenes.ruins_altar");
    // The first fade's timer is due at 900 ms and the second's at 450 + 900 = 1350, so two timers
    // look at the same full count.
    h.stepTo(t0 + 450);  // during the fade back: a second link is taken
    EXPECT_TRUE(h.core().fadeToScene("scenes.ruins_path"));
    h.step(3000);
    EXPECT_EQ(h.overlay(), kRate);
    // "Remind me later": the count starts again and the prompt closes.
    settings().overlayRateAppSceneCount = 0;
    h.core().hideOverlay();
    h.step(3000);
    EXPECT_EQ(h.overlay(), "");
    EXPECT_EQ(h.probe.count("create", kRate), 1);
}

// ---------------------------------------------------------------- the system back key

struct BackKeyCase {
    const char* name;
    int store;
    bool desktop;
    // What the stage is expected to return for the key: true means that the game has used it and
    // the system does not act on it.
    bool swallowed;
};

// Does not build on SceneChangeTest, because the build configuration differs per case and has to
// be complete before the Harness is made from it.
class BackKeyTest : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKeyTest, OnlyGoogleAndAmazonBuildsKeepTheBackKeyFromLeavingTheGame) {
    const auto& c = GetParam();
    BuildConfig config;
    config.publishForAppStore = c.store;
    config.publishOnDesktop = c.desktop;
    Harness h{{.config = config}};
    auto& stage = h.engine().stage;
    using Phase = engine::KeyEvent::Phase;
    // The key is used up on release only. Pressing it, or releasing escape, must come back
    // unhandled on every store.
    EXPECT_EQ(stage.key({"back", Phase::Up}), c.swallowed);
    EXPECT_FALSE(stage.key({"back", Phase::Down}));
    EXPECT_FALSE(stage.key({"escape", Phase::Up}));
}

INSTANTIATE_TEST_SUITE_P(Stores, BackKeyTest,
                         ::testing::Values(BackKeyCase{"apple", 1, false, false}, BackKeyCase{"google", 2, false, true},
                                           BackKeyCase{"amazon", 3, false, true},
                                           BackKeyCase{"samsung", 4, false, false},
                                           BackKeyCase{"mac", 5, true, false}, BackKeyCase{"pc", 6, true, false}),
                         ByName{});

}  // namespace
}  // namespace velmorra::game
