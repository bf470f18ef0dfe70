// The message bar as the player sees it: when a text comes and goes, what a second text does to
// the first, taps on the bar, the answers to a wrong item, where the bar stands on every screen
// shape, and the bar a scene builds in its own view.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;

constexpr const char* kGate = "scenes.ruins_gate";
constexpr const char* kAltar = "scenes.ruins_altar";
constexpr const char* kCave = "scenes.sky_floor_2_balcony_cave";

// A started game standing in the ruins gate with its heads-up display fully shown, on 1 ms frames
// so that every moment is hit exactly.
class MessageTest : public ::testing::Test {
protected:
    // With frames of 1 ms, stepTo can land on any whole millisecond, which the exact alphas below
    // need.
    MessageTest() : h{{.frame = 1}} {
        h.addPlace(kGate);
        h.addPlace(kAltar);
        h.addScreen(kCave);
        h.goTo(kGate);
        h.step(1000);
    }

    Message& message() { return h.game().message; }
    // The bar's own alpha, which says nothing about whether the display around it is visible;
    // message().shown() takes that into account.
    [[nodiscard]] double alpha() { return message().bar()->alpha; }
    // The stage point in the middle of the bar.
    [[nodiscard]] engine::Vec2 onTheBar() const { return {engine::Stage::centerX(), h.engine().stage.screenTop() + 40}; }

    // A hit area over the whole of the scene shown, counting the taps that reach it.
    int& tapsOnTheScene() {
        auto& view = h.engine().scenes.current()->view();
        auto area = h.engine().display.hitArea(view, engine::Stage::centerX(), engine::Stage::centerY(),
                                               engine::Stage::kWidth, engine::Stage::kHeight, "whole scene");
        // Placed behind the scene's other objects, so it counts just the taps that nothing above
        // it has taken.
        area->toBack();
        auto* count = &sceneTaps_;
        area->addTouchListener([count](const engine::TouchEvent& e) {
            // One tap has several phases. Counting its beginning alone makes it count once.
            if (e.phase != engine::TouchEvent::Phase::Began) return false;
            ++*count;
            // Takes the touch, so h.tap returns true when the scene was reached. Tests must read
            // the counter to tell the scene from the bar.
            return true;
        });
        // Returned by reference, so a test that keeps it sees later taps without asking again.
        return sceneTaps_;
    }

    Harness h;

private:
    int sceneTaps_ = 0;
};

// ---------------------------------------------------------------- when a text comes and goes

TEST_F(MessageTest, ATextFadesInInAFifthOfASecondStaysFourSecondsAndFadesOutInOne) {
    Millis t0 = h.now();
    EXPECT_TRUE(message().show("You take the pewter key"));
    EXPECT_EQ(message().text(), "You take the pewter key");
    struct Moment {
        Millis at;
        double alpha;
    };
    // The four seconds include the fade-in: full from 200 ms, fading from 4000 and gone at 5000.
    // Both fades are linear, so 100 ms into the 200 ms fade-in gives 0.5, and 900 ms into the last
    // second leaves 0.1.
    for (Moment m : std::vector<Moment>{{100, 0.5}, {200, 1}, {3999, 1}, {4000, 1}, {4500, 0.5}, {4900, 0.1}, {5000, 0}}) {
        h.stepTo(t0 + m.at);
        EXPECT_NEAR(alpha(), m.alpha, 1e-9) << "at " << m.at << " ms";
    }
    EXPECT_FALSE(message().shown());
    // Ten more seconds show that no leftover timer brings the bar back.
    h.step(10'000);
    EXPECT_DOUBLE_EQ(alpha(), 0);
}

TEST_F(MessageTest, WhileTheBarIsShownOrFadingANewTextStandsAtOnceWithTheFullTimeAgain) {
    struct Case {
        const char* what;
        Millis secondAt;     // from the first text
        double alphaBefore;  // of the bar just before the second text
    };
    // One case for each phase of the first text. Each turn ends with the bar at 0, which the next
    // one needs to begin with a real fade-in.
    for (Case c : std::vector<Case>{{"while fading in", 100, 0.5}, {"while shown", 3000, 1}, {"while fading out", 4500, 0.5}}) {
        SCOPED_TRACE(c.what);
        Millis t0 = h.now();
        message().show("first");
        h.stepTo(t0 + c.secondAt);
        EXPECT_NEAR(alpha(), c.alphaBefore, 1e-9);
        message().show("second");
        EXPECT_EQ(message().text(), "second");
        // No second fade-in: full opacity this very moment.
        EXPECT_DOUBLE_EQ(alpha(), 1);
        // With the second text at 100 ms this is 4099 ms, when the first text's timer would
        // already have begun the fade. With the second at 3000 ms it is 6999, long after the first
        // would have been gone.
        h.stepTo(t0 + c.secondAt + 3999);
        EXPECT_DOUBLE_EQ(alpha(), 1) << "the first text's time no longer counts";
        h.stepTo(t0 + c.secondAt + 4500);
        EXPECT_NEAR(alpha(), 0.5, 1e-9);
        h.stepTo(t0 + c.secondAt + 5000);
        EXPECT_DOUBLE_EQ(alpha(), 0);
    }
}

TEST_F(MessageTest, ATimeOfItsOwnCountsFromTheStartOfTheFadeIn) {
    Millis t0 = h.now();
    message().show("brief", 1000);
    h.stepTo(t0 + 999);
    EXPECT_DOUBLE_EQ(alpha(), 1);
    // The fade runs from 1000 to 2000 ms, so its middle is 1500. Were the time counted from the
    // end of the fade-in, the alpha here would still be 0.7.
    h.stepTo(t0 + 1500);
    EXPECT_NEAR(alpha(), 0.5, 1e-9);
    h.stepTo(t0 + 2000);
    EXPECT_DOUBLE_EQ(alpha(), 0);
}

TEST_F(MessageTest, AnEmptyTextLeavesAHiddenBarHiddenAndEmptiesAShownOneForTheFullTime) {
    message().show("");
    // Longer than the 200 ms fade-in, so a bar wrongly started by the empty text would be seen by
    // now.
    h.step(300);
    EXPECT_DOUBLE_EQ(alpha(), 0);
    EXPECT_FALSE(message().shown());

    Millis t0 = h.now();
    message().show("something");
    h.stepTo(t0 + 1000);
    // On a shown bar the empty text counts as a new text: the words go, the bar stays and the four
    // seconds start over, ending at 5000 ms from t0 instead of 4000.
    message().show("");
    EXPECT_EQ(message().text(), "");
    EXPECT_DOUBLE_EQ(alpha(), 1);
    h.stepTo(t0 + 1000 + 3999);
    EXPECT_DOUBLE_EQ(alpha(), 1);
    EXPECT_TRUE(message().shown());
    h.stepTo(t0 + 1000 + 5000);
    EXPECT_DOUBLE_EQ(alpha(), 0);
}

TEST_F(MessageTest, HidingFadesOutInAFifthOfASecondAndCancelsTheTextsTimer) {
    Millis t0 = h.now();
    message().show("first", 1000);
    h.stepTo(t0 + 500);
    message().hide();
    // 100 ms into the 200 ms fade that hide starts, hence half the opacity.
    h.stepTo(t0 + 600);
    EXPECT_NEAR(alpha(), 0.5, 1e-9);
    // Shown again while it fades: the hidden text's timer must not cut the new one short.
    message().show("second");
    EXPECT_DOUBLE_EQ(alpha(), 1);
    // Past both the end of the interrupted fade at 700 ms and the first text's own time at 1000
    // ms. Either one, if left running, would have lowered the alpha by now.
    h.stepTo(t0 + 1200);
    EXPECT_DOUBLE_EQ(alpha(), 1);
    h.stepTo(t0 + 600 + 3999);
    EXPECT_DOUBLE_EQ(alpha(), 1);

    message().hide();
    h.step(200);
    EXPECT_DOUBLE_EQ(alpha(), 0);
    // Hiding a hidden bar changes nothing.
    message().hide();
    h.step(200);
    EXPECT_DOUBLE_EQ(alpha(), 0);
}

TEST_F(MessageTest, TimesBeyondThirtyTwoBitsKeepTheTextUp) {
    // This is above 4,294,967,295, the largest value 32 bits can hold. Cut to 32 bits it would
    // become 1,410,065,407 ms.
    message().show("the closing words", 9'999'999'999);
    h.step(100'000);
    EXPECT_DOUBLE_EQ(alpha(), 1);
    // The clock leaps instead of being stepped frame by frame. About 5,000,100,000 ms have then
    // passed: beyond the time that a cut value would give, but well within the real one.
    h.clock().advance(5'000'000'000);
    h.settle();
    EXPECT_DOUBLE_EQ(alpha(), 1);
}

// ---------------------------------------------------------------- taps

TEST_F(MessageTest, TappingTheBarHidesItAndTheTapGoesNoFurther) {
    int& sceneTaps = tapsOnTheScene();
    message().show("a text");
    h.step(300);
    EXPECT_TRUE(h.tap(onTheBar().x, onTheBar().y));
    EXPECT_EQ(sceneTaps, 0);
    h.step(100);
    // The tolerance of 0.02 equals 4 ms of a 200 ms fade, room for the frames that the tap itself
    // may use.
    EXPECT_NEAR(alpha(), 0.5, 0.02);
    h.step(100);
    EXPECT_DOUBLE_EQ(alpha(), 0);

    // A hidden bar takes no touch: the scene beneath hears it.
    EXPECT_TRUE(h.tap(onTheBar().x, onTheBar().y));
    EXPECT_EQ(sceneTaps, 1);
    // Nor does the bar reach further down than its band.
    message().show("again");
    h.step(300);
    // The band is 84 high around 40 below the top edge, so it ends at 82; a tap at 120 passes
    // under it and must leave the bar up.
    h.tap(engine::Stage::centerX(), h.engine().stage.screenTop() + 120);
    EXPECT_EQ(sceneTaps, 2);
    EXPECT_DOUBLE_EQ(alpha(), 1);
}

// ---------------------------------------------------------------- scenes

TEST_F(MessageTest, LeavingASceneHidesTheBar) {
    message().show("said in the gate");
    h.step(1000);
    ASSERT_TRUE(message().shown());
    h.goTo(kAltar);
    h.step(100);
    EXPECT_NEAR(alpha(), 0.5, 0.02);
    h.step(100);
    EXPECT_DOUBLE_EQ(alpha(), 0);
    // Runs past the time the text would have had, so a timer surviving the change of scene would
    // show itself.
    h.step(5000);
    EXPECT_DOUBLE_EQ(alpha(), 0);

    // The same on a black fade: the bar goes as the old scene hides.
    message().show("said in the altar");
    h.step(300);
    Millis t0 = h.now();
    h.core().fadeToScene(kGate);
    // The bar is still full at 399 ms and gone by 600, which fits a hide at 400 followed by its
    // 200 ms fade. The text is then just 900 ms old, so its own timer can't be the cause.
    h.stepTo(t0 + 399);
    EXPECT_DOUBLE_EQ(alpha(), 1);
    h.stepTo(t0 + 600);
    EXPECT_DOUBLE_EQ(alpha(), 0);
}

TEST_F(MessageTest, TheBarIsSeenOnlyWhileTheHeadsUpDisplayIsAndItsTimeRunsOnMeanwhile) {
    h.game().hud.hide();
    h.step(500);
    Millis t0 = h.now();
    message().show("while hidden");
    // The fade-in must go on under a hidden display; otherwise the text's time would begin when
    // the display returns and the check at 5000 ms would fail.
    h.step(300);
    EXPECT_DOUBLE_EQ(alpha(), 1) << "the bar's own alpha runs on";
    EXPECT_FALSE(message().shown()) << "but nobody sees it";

    h.game().hud.show();
    h.step(500);
    EXPECT_TRUE(message().shown());
    h.stepTo(t0 + 5000);
    EXPECT_FALSE(message().shown());

    // Back only after the text's time: nothing to see.
    h.game().hud.hide();
    h.step(500);
    message().show("missed");
    // More than the 5000 ms a text takes from start to end, so it is over before the display comes
    // back.
    h.step(6000);
    h.game().hud.show();
    h.step(500);
    EXPECT_FALSE(message().shown());
}

TEST_F(MessageTest, ASceneOfItsOwnGetsItsOwnBarUntilItIsLeft) {
    h.goTo(kCave);
    // Hides the display together with its own bar, so whatever is seen from here on must come from
    // the bar in the scene's view.
    h.game().hud.hide();
    h.step(500);
    auto& view = h.engine().scenes.current()->view();
    // Needs the view of the scene now shown: the bar becomes part of it and is in use until that
    // scene is left.
    message().load(view);
    ASSERT_TRUE(message().sceneBarInUse());
    EXPECT_TRUE(message().bar()->isDescendantOf(view));
    message().showKey("takePewterKey", 9'999'999'999);
    // A minute is far beyond the usual four seconds, so the long time given with the key must have
    // been kept.
    h.step(60'000);
    EXPECT_TRUE(message().shown()) << "seen in the cave though the display is hidden";
    EXPECT_EQ(message().key(), "takePewterKey");

    h.goTo(kGate);
    h.step(1000);
    // Leaving the scene gives the display's bar back its role. It must come back hidden, although
    // the cave's text had most of its time left.
    EXPECT_FALSE(message().sceneBarInUse());
    EXPECT_TRUE(message().bar()->isDescendantOf(h.game().hud.group()));
    EXPECT_FALSE(message().shown());
    message().show("back in the display's bar");
    h.step(300);
    EXPECT_TRUE(message().shown());
    EXPECT_EQ(message().text(), "back in the display's bar");
}

TEST_F(MessageTest, TheDisplaysBarLiesOverEverythingElseOfTheDisplay) {
    auto& root = h.game().hud.group();
    // Checked first, because back() on an empty list is undefined. The last child lies on top, so
    // anything added to the display after the bar would cover it.
    ASSERT_FALSE(root.children().empty());
    EXPECT_EQ(root.children().back().get(), message().bar());
}

// ---------------------------------------------------------------- texts

TEST_F(MessageTest, ATextFromALanguageKeyCarriesTheKey) {
    message().showKey("takePewterKey");
    EXPECT_EQ(message().text(), "You take the pewter key");
    EXPECT_EQ(message().key(), "takePewterKey");
    message().show("finished words");
    // Finished words have no key, so show must clear the one left by the text before.
    EXPECT_EQ(message().key(), "");

    // Another language: the text is looked up at the moment it is shown.
    h.settings().language = "german";
    message().showKey("takePewterKey");
    // The expected words come from the same lookup the bar uses; the next check makes sure that
    // this is not simply the English text.
    EXPECT_EQ(message().text(), h.game().texts.getLangText("takePewterKey"));
    EXPECT_NE(message().text(), "You take the pewter key");
}

TEST_F(MessageTest, AWrongItemGetsOneOfThreeAnswersEachTimeByChance) {
    const std::map<std::string, std::string> answers{{"wrongItemMessage1", "That doesn't seem to work"},
                                                     {"wrongItemMessage2", "Nothing happens"},
                                                     {"wrongItemMessage3", "That item can't be used here"}};
    std::map<std::string, int> seen;
    int repeats = 0;
    std::string last;
    // With three equal chances, each answer comes about 100 times. The limits of 60 and 150 leave
    // wide room for luck but still catch an answer that is missing or strongly favoured.
    constexpr int kTries = 300;
    for (int i = 0; i < kTries; ++i) {
        // No time passes between the calls, so each answer replaces one that is still up, and must
        // be accepted all the same.
        EXPECT_TRUE(message().wrongItem());
        auto it = answers.find(message().key());
        ASSERT_NE(it, answers.end()) << message().key();
        EXPECT_EQ(message().text(), it->second);
        ++seen[message().key()];
        if (message().key() == last) ++repeats;
        last = message().key();
    }
    for (const auto& [key, text] : answers) {
        EXPECT_GT(seen[key], kTries / 5) << key;
        EXPECT_LT(seen[key], kTries / 2) << key;
    }
    EXPECT_GT(repeats, 0) << "the same answer may come twice in a row";

    // Shown for the usual time.
    Millis t0 = h.now();
    // The two steps of 300 ms put the next answer at t0 + 600. Hiding the bar in between makes
    // that answer start with a full fade-in.
    h.step(300);
    message().hide();
    h.step(300);
    message().wrongItem();
    h.stepTo(t0 + 600 + 3999);
    EXPECT_DOUBLE_EQ(alpha(), 1);
    h.stepTo(t0 + 600 + 5000);
    EXPECT_DOUBLE_EQ(alpha(), 0);
}

// ---------------------------------------------------------------- how it looks and where it stands

struct Shape {
    const char* what;
    double windowWidth, windowHeight;
    // Negative when the window is taller than the stage, as the visible area then begins above it.
    double top;     // the visible edges in stage units
    double width;
};

class MessagePlaceTest : public ::testing::TestWithParam<Shape> {};

TEST_P(MessagePlaceTest, TheBarSpansTheVisibleWidthAcrossTheTop) {
    const Shape s = GetParam();
    // A harness of its own for each shape, because the bar takes its width from the window it is
    // built in.
    Harness h{{.windowWidth = s.windowWidth, .windowHeight = s.windowHeight, .frame = 1}};
    // Checks the table before the bar. For 1280 by 720 the scale is 1.25 and 576 units are
    // visible, so the top is (768 - 576) / 2 = 96. For 768 by 1024 it is 0.75 and about 1365 are
    // visible, giving a top near -298.7.
    ASSERT_DOUBLE_EQ(h.engine().stage.screenTop(), s.top);
    ASSERT_DOUBLE_EQ(h.engine().stage.screenWidth(), s.width);
    auto* bar = h.game().message.bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->alpha, 0) << "hidden until a text comes";
    ASSERT_EQ(bar->numChildren(), 2u);

    auto& background = static_cast<engine::RectShape&>(*bar->children()[0]);
    EXPECT_EQ(background.kind(), engine::NodeKind::Rect);
    // Centred 40 below the edge with a height of 84, the band runs from 2 above the edge to 82
    // below it, leaving no gap at the top.
    EXPECT_EQ(background.localToStage({0, 0}), (engine::Vec2{512, s.top + 40}));
    EXPECT_DOUBLE_EQ(background.width, s.width);
    EXPECT_DOUBLE_EQ(background.height, 84);
    EXPECT_DOUBLE_EQ(background.alpha, 0.8);
    EXPECT_EQ(background.fill.color, (engine::Color{0, 0, 0, 1}));

    auto& text = static_cast<engine::Text&>(*bar->children()[1]);
    ASSERT_EQ(text.kind(), engine::NodeKind::Text);
    EXPECT_EQ(text.localToStage({0, 0}), (engine::Vec2{512, s.top + 41}));
    EXPECT_EQ(text.style().font, "Georgia");
    EXPECT_DOUBLE_EQ(text.style().size, 26);
    // Leaves 30 units free on each side of the centred words: 964 of the 1024 here.
    EXPECT_DOUBLE_EQ(text.style().width, s.width - 60);
    EXPECT_DOUBLE_EQ(text.style().height, 0) << "grows with the text";
    EXPECT_EQ(text.style().align, engine::TextStyle::Align::Centre);
    EXPECT_EQ(text.fill.color, engine::Color::rgb255(224, 202, 118));

    // A long text wraps and grows downwards from the middle of the band.
    h.game().message.show(std::string(200, 'w'));
    // Two hundred letters on a width of 964 would have under 5 units each at size 26, so they
    // can't fit on one line.
    EXPECT_GT(text.height, 26 * 1.2);
}

INSTANTIATE_TEST_SUITE_P(Screens, MessagePlaceTest,
                         ::testing::Values(Shape{"the stage's own shape", 1024, 768, 0, 1024},
                                           Shape{"a wide window", 1280, 720, 96, 1024},
                                           // The whole stage shows, with bands above and below.
                                           Shape{"a tall window", 768, 1024, (768 - 1024 / 0.75) / 2, 1024}),
                         [](const auto& test) {
                             std::string name = test.param.what;
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, so spaces and apostrophes go: "a wide window" becomes
                             // "awidewindow". Another sign in a new shape's name must be added
                             // here.
                             std::erase_if(name, [](char c) { return c == ' ' || c == '\''; });
                             return name;
                         });

TEST(MessageResize, TheBarFollowsTheTopEdgeAndKeepsItsWidth) {
    Harness h{{.frame = 1}};
    auto* bar = h.game().message.bar();
    auto& background = static_cast<engine::RectShape&>(*bar->children()[0]);
    auto& text = static_cast<engine::Text&>(*bar->children()[1]);
    h.engine().stage.fitWindow(1280, 720);
    h.event("resize");
    EXPECT_EQ(background.localToStage({0, 0}), (engine::Vec2{512, 96 + 40}));
    EXPECT_EQ(text.localToStage({0, 0}), (engine::Vec2{512, 96 + 41}));
    EXPECT_DOUBLE_EQ(background.width, 1024);
    h.engine().stage.fitWindow(768, 1024);
    h.event("resize");
    // From one wide window to a tall one the top moves from 96 to about -298.7. The place must
    // come from the new edge, not from a shift added to the old place.
    EXPECT_EQ(background.localToStage({0, 0}), (engine::Vec2{512, (768 - 1024 / 0.75) / 2 + 40}));
    EXPECT_DOUBLE_EQ(background.width, 1024) << "as wide as when it was built";
}

}  // namespace
}  // namespace velmorra::game
