// The how-to-play slide text in every slide keeps off the slides below it and clear of the title
// above it, in long languages as in English, on a 4:3 screen and on a 16:9 one, where the slides
// keep their usual size and place, and in a very wide window, where they are drawn smaller, all
// alike, between the words and the page dots.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/how_to_play.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::forEachNode;
using testing::HarnessOptions;

struct Window {
    double width, height;
    enum Slides { Keep, Shrink, Either } slides;
};

struct Screen : testing::SettingsTest {
    explicit Screen(Window w) : SettingsTest{HarnessOptions{.windowWidth = w.width, .windowHeight = w.height}} {}
    void TestBody() override {}

    // The base picture of slide n: the first picture of the group its hand stands in.
    engine::Node& slide(int n) {
        engine::Node* found = nullptr;
        forEachNode(h.engine().scenes.current()->view(), [&](engine::Node& node) {
            if (found || node.kind() != engine::NodeKind::Image) return;
            auto& image = static_cast<engine::Image&>(node);
            if (image.path == "images/objects_core/hand.png" && image.parent()->x == HowToPlay::kPitch * (n - 1))
                found = static_cast<engine::Group*>(image.parent())->children().front().get();
        });
        if (!found) throw std::runtime_error("no slide " + std::to_string(n));
        return *found;
    }
    engine::Node& strip() { return *slide(1).parent()->parent(); }
    HowToPlay& tutorial() { return *screen<HowToPlay>(); }
};

// The full-size slide's centre across, where the current slide stands at every size.
constexpr double kSlideCentreX = HowToPlay::kStripX + 1024 * HowToPlay::kSlideScale / 2;

TEST(HowToPlayFit, SlideTextStandsBetweenTheTitleAndTheSlides) {
    // The wide windows and the portrait one are here for the words' room beside the back button.
    for (const Window w : {Window{1024, 768, Window::Keep}, Window{1366, 768, Window::Keep},
                           Window{1280, 600, Window::Shrink}, Window{1300, 700, Window::Either},
                           Window{1600, 800, Window::Either}, Window{768, 1024, Window::Keep}}) {
        for (const char* language : {"english", "german", "french", "brazil", "japanese"}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(w.width)) + "x" + std::to_string(static_cast<int>(w.height)) +
                         " " + language);
            Screen s{w};
            s.h.settings().language = language;
            // The back button as it is painted, which the words must keep clear of.
            s.h.images().sizes["images/hud/hud_btn_back.png"] = {90, 90};
            s.h.addScreen("ui.main_menu");
            s.visit("ui.settings_how_to_play");
            const auto& stage = s.h.engine().stage;
            const engine::Box firstSlide = s.slide(1).stageBounds();
            // The tests' measurer counts bytes: other languages' letters take two or three, and
            // their words far more room than they do on a player's screen. German's few umlauts
            // are enough, now that its words no longer spread under the back button, to make it
            // measure too long above full-size slides at 16:9, where on the screen it fits.
            const bool measuredAsRead = std::string{language} == "english" ||
                                        (std::string{language} == "german" && w.width == 1024);
            if (w.slides == Window::Keep && measuredAsRead) {
                EXPECT_DOUBLE_EQ(s.tutorial().slideScale(), 1);
                EXPECT_DOUBLE_EQ(s.strip().y, HowToPlay::kStripY);
            } else if (w.slides == Window::Shrink) {
                // Smaller, but large enough to show the play they picture.
                EXPECT_LT(s.tutorial().slideScale(), 1);
                EXPECT_GE(s.tutorial().slideScale(), 0.6);
            }
            for (int slide = 1; slide <= HowToPlay::kSlides; ++slide) {
                SCOPED_TRACE(slide);
                if (slide > 1) {
                    s.tapArea("dot " + std::to_string(slide));
                    s.h.step(HowToPlay::kStripMove);
                }
                engine::Text* title = s.text("btnHowToPlay");
                engine::Text* words = s.text("howToPlayText" + std::to_string(slide));
                ASSERT_NE(title, nullptr);
                ASSERT_NE(words, nullptr);
                const engine::Box t = title->stageBounds(), b = words->stageBounds();
                const engine::Box pictured = s.slide(slide).stageBounds();
                EXPECT_LE(b.bottom(), pictured.top);
                EXPECT_GE(b.top, t.bottom());
                EXPECT_GE(t.top, stage.screenTop() - 0.01);
                EXPECT_GE(words->style().size, 16) << "the words keep a readable size";
                // Wrapped rather than run under the back button in the corner.
                engine::Node* back = s.area("back");
                ASSERT_NE(back, nullptr);
                const engine::Box k = back->stageBounds();
                EXPECT_TRUE(b.right() <= k.left || b.left >= k.right() || b.top >= k.bottom() || b.bottom() <= k.top);
                // The slide stands whole on the screen, centred, above the page dots, and as
                // large as the first: moving between slides never changes their size.
                EXPECT_NEAR(pictured.centre().x, kSlideCentreX, 0.01);
                EXPECT_NEAR(pictured.height, firstSlide.height, 0.01);
                EXPECT_NEAR(pictured.top, firstSlide.top, 0.01);
                engine::Node* dot = s.area("dot " + std::to_string(slide));
                ASSERT_NE(dot, nullptr);
                EXPECT_LE(pictured.bottom(), dot->stageBounds().top);
            }
        }
    }
}

TEST(HowToPlayFit, AResizeToAVeryWideWindowShrinksTheSlidesAndTheMovingStripStillArrives) {
    Screen s{Window{1024, 768, Window::Keep}};
    s.h.addScreen("ui.main_menu");
    s.visit("ui.settings_how_to_play");
    s.tapArea("dot 5");
    s.h.step(HowToPlay::kStripMove / 2);
    auto& stage = s.h.engine().stage;
    stage.fitWindow(1280, 600);
    s.h.engine().guarded([&] { stage.dispatch({"resize", ""}); });
    s.h.step(HowToPlay::kStripMove + 20);
    EXPECT_LT(s.tutorial().slideScale(), 1);
    const engine::Box fifth = s.slide(5).stageBounds();
    EXPECT_NEAR(fifth.centre().x, kSlideCentreX, 0.01);
    EXPECT_GE(fifth.top, s.text("howToPlayText5")->stageBounds().bottom());
    EXPECT_LE(fifth.bottom(), stage.screenBottom());
    // The move's end still starts the slide's demonstration: its hand presses a second later.
    const double handScale = s.slide(5).parent()->children().back()->xScale;
    s.h.step(1100);
    EXPECT_LT(s.slide(5).parent()->children().back()->xScale, handScale);
}

}  // namespace
}  // namespace velmorra::game
