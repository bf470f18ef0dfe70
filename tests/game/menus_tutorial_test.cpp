// The how-to-play tutorial on a whole game in memory: the strip of twelve slides moved by the side
// areas and the page dots with no wrap, the demonstration that repeats only while its slide is the
// current one, and the way back to the main menu.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/how_to_play.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::forEachNode;
using testing::HarnessOptions;

constexpr const char* kTutorial = "ui.settings_how_to_play";

class TutorialTest : public testing::SettingsTest {
public:
    TutorialTest() : SettingsTest{HarnessOptions{.frame = 4}} { h.addScreen("ui.main_menu"); }

    void open() { visit(kTutorial); }
    HowToPlay& tutorial() { return *screen<HowToPlay>(); }
    // Goes to a slide and lets the strip arrive.
    void tapDot(int n) {
        tapArea("dot " + std::to_string(n));
        h.step(HowToPlay::kStripMove);
    }
    // The slide's hand and after-picture (the first after-picture of slide 9).
    engine::Node& slidePicture(int n, const std::string& path) {
        engine::Node* found = nullptr;
        forEachNode(h.engine().scenes.current()->view(), [&](engine::Node& node) {
            if (found || node.kind() != engine::NodeKind::Image) return;
            auto& image = static_cast<engine::Image&>(node);
            if (image.path == path && image.parent()->x == HowToPlay::kPitch * (n - 1)) found = &node;
        });
        if (!found) throw std::runtime_error("no " + path + " on slide " + std::to_string(n));
        return *found;
    }
    engine::Node& hand(int n) { return slidePicture(n, "images/objects_core/hand.png"); }
    engine::Node& strip() { return *hand(1).parent()->parent(); }
};

TEST_F(TutorialTest, EachVisitBeginsOnTheFirstSlideWithItsDotAndText) {
    for (int visitNumber = 1; visitNumber <= 2; ++visitNumber) {
        SCOPED_TRACE(visitNumber);
        open();
        EXPECT_EQ(tutorial().currentSlide(), 1);
        EXPECT_DOUBLE_EQ(strip().x, HowToPlay::kStripX);
        EXPECT_TRUE(shows("howToPlayText1"));
        tapArea("next");
        EXPECT_EQ(tutorial().currentSlide(), 2);
        EXPECT_TRUE(shows("howToPlayText2")) << "the text changes at once";
        h.step(HowToPlay::kStripMove);
        EXPECT_DOUBLE_EQ(strip().x, HowToPlay::stripXFor(2));
        tapDot(7);
        EXPECT_DOUBLE_EQ(strip().x, HowToPlay::stripXFor(7));
        visit("ui.main_menu");
    }
}

TEST_F(TutorialTest, NeitherEndWrapsAndTheTouchIsStillTaken) {
    open();
    EXPECT_TRUE(h.tap(100, 405)) << "the previous area on slide 1";
    EXPECT_EQ(tutorial().currentSlide(), 1);
    tapDot(12);
    EXPECT_TRUE(h.tap(924, 405)) << "the next area on slide 12";
    h.step(HowToPlay::kStripMove);
    EXPECT_EQ(tutorial().currentSlide(), 12);
    EXPECT_DOUBLE_EQ(strip().x, HowToPlay::stripXFor(12));
    tapArea("previous");
    EXPECT_EQ(tutorial().currentSlide(), 11);
}

TEST_F(TutorialTest, TheDotOfTheCurrentSlideChangesNothing) {
    open();
    tapDot(4);
    h.step(2600);
    auto& after = slidePicture(4, "images/scenes_howtoplay/scene_4_after_back.jpg");
    ASSERT_EQ(after.alpha, 1);
    tapArea("dot 4");
    h.step(HowToPlay::kStripMove + 100);
    EXPECT_EQ(tutorial().currentSlide(), 4);
    EXPECT_DOUBLE_EQ(strip().x, HowToPlay::stripXFor(4));
    EXPECT_EQ(after.alpha, 1) << "no new pass began";
    EXPECT_EQ(clicks(), 0) << "no sound";
}

TEST_F(TutorialTest, ADemonstrationRepeatsOnlyWhileItsSlideIsCurrent) {
    struct Case {
        int slide;
        engine::Millis period;
        const char* after;
    };
    for (const Case& c : {Case{1, 4000, "images/scenes_howtoplay/scene_1_door_open.jpg"},
                          Case{6, 4000, "images/scenes_howtoplay/scene_6_item_selected.jpg"},
                          Case{9, 6600, "images/scenes_howtoplay/scene_9_postcard_1.jpg"}}) {
        SCOPED_TRACE(c.slide);
        open();
        if (c.slide != 1) tapDot(c.slide);
        // A pass has begun: the after-picture is hidden until 1500 ms and fully shown by 2600.
        EXPECT_EQ(slidePicture(c.slide, c.after).alpha, 0);
        h.step(2600);
        EXPECT_EQ(slidePicture(c.slide, c.after).alpha, 1);
        // The next pass hides it again at the end of the period.
        h.step(c.period - 2600 - 30);
        EXPECT_EQ(slidePicture(c.slide, c.after).alpha, 1);
        h.step(60);
        EXPECT_EQ(slidePicture(c.slide, c.after).alpha, 0);
        visit("ui.main_menu");
    }
}

TEST_F(TutorialTest, ASlideLeftBeforeItsPassEndsFinishesItAndStaysStillUntilItIsCurrentAgain) {
    open();
    const auto* after = "images/scenes_howtoplay/scene_1_door_open.jpg";
    h.step(1200);
    tapArea("next");
    // The pass of slide 1 runs to its end on the slide moving away...
    h.step(1500);
    EXPECT_EQ(slidePicture(1, after).alpha, 1);
    EXPECT_EQ(hand(1).alpha, 0);
    // ...and does not start again.
    h.step(8000);
    EXPECT_EQ(slidePicture(1, after).alpha, 1);
    EXPECT_EQ(hand(1).alpha, 0);
    tapArea("previous");
    h.step(HowToPlay::kStripMove);
    EXPECT_EQ(slidePicture(1, after).alpha, 0);
    EXPECT_EQ(hand(1).alpha, 1);
}

TEST_F(TutorialTest, TheBackButtonAndKeysReturnToTheMainMenu) {
    for (const char* way : {"button", "back", "escape"}) {
        SCOPED_TRACE(way);
        open();
        if (std::string{way} == "button") {
            tapArea("back");
        } else {
            key(way);
        }
        EXPECT_EQ(clicks(), 1);
        settleFade();
        EXPECT_EQ(h.scene(), "ui.main_menu");
    }
}

TEST_F(TutorialTest, TheTutorialWritesNoSettings) {
    const int writes = h.settingsWrites();
    open();
    tapDot(5);
    h.step(10000);
    EXPECT_EQ(h.settingsWrites(), writes);
}

}  // namespace
}  // namespace velmorra::game
