// The how-to-play slide text in every slide keeps off the slides below it and clear of the title
// above it, in a long language as in English, on a 4:3 screen and on a 16:9 one, where the
// slides leave the least room above them.

#include <gtest/gtest.h>

#include <string>

#include "game/ui/how_to_play.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::HarnessOptions;

TEST(HowToPlayFit, SlideTextStandsBetweenTheTitleAndTheSlides) {
    struct Window {
        double width, height;
    };
    for (const Window w : {Window{1024, 768}, Window{1366, 768}}) {
        for (const char* language : {"english", "german"}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(w.width)) + "x" + std::to_string(static_cast<int>(w.height)) +
                         " " + language);
            struct Screen : testing::SettingsTest {
                explicit Screen(Window w) : SettingsTest{HarnessOptions{.windowWidth = w.width, .windowHeight = w.height}} {}
                void TestBody() override {}
            } s{w};
            s.h.settings().language = language;
            s.h.addScreen("ui.main_menu");
            s.visit("ui.settings_how_to_play");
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
                EXPECT_LE(b.bottom(), HowToPlay::kStripY);
                EXPECT_GE(b.top, t.bottom());
                EXPECT_GE(t.top, s.h.engine().stage.screenTop() - 0.01);
            }
        }
    }
}

}  // namespace
}  // namespace velmorra::game
