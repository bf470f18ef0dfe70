// The postcard introduction's words end above its demonstration picture, with the title above
// them and inside the screen, on a 4:3 screen, a 16:9 one and a very wide window, in long
// languages as in English.

#include <gtest/gtest.h>

#include <string>

#include "game/overlays/postcards_introduction.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::forEachNode;
using testing::HarnessOptions;

TEST(PostcardsIntroductionLayout, TheWordsStandBetweenTheTitleAndThePicture) {
    struct Window {
        double width, height;
    };
    for (const Window w : {Window{1024, 768}, Window{1366, 768}, Window{1280, 600}}) {
        for (const char* language : {"english", "german", "french"}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(w.width)) + "x" + std::to_string(static_cast<int>(w.height)) +
                         " " + language);
            struct Screen : testing::SettingsTest {
                explicit Screen(Window w) : SettingsTest{HarnessOptions{.windowWidth = w.width, .windowHeight = w.height}} {}
                void TestBody() override {}
            } s{w};
            s.h.settings().language = language;
            s.visit("scenes.ruins_gate");
            s.h.core().showOverlay(*Core::sceneNamed("overlays.postcards_introduction"));
            s.h.step(1000);
            ASSERT_EQ(s.h.overlay(), "overlays.postcards_introduction");

            engine::Text* title = s.text("postcardDialogHeader");
            engine::Text* words = s.text("howToPlayText9");
            ASSERT_NE(title, nullptr);
            ASSERT_NE(words, nullptr);
            engine::Node* picture = nullptr;
            forEachNode(s.h.engine().scenes.overlay()->view(), [&](engine::Node& n) {
                if (n.kind() == engine::NodeKind::Image &&
                    static_cast<engine::Image&>(n).path == "images/scenes_howtoplay/scene_9.jpg")
                    picture = &n;
            });
            ASSERT_NE(picture, nullptr);
            const engine::Box t = title->stageBounds(), b = words->stageBounds(), p = picture->stageBounds();
            EXPECT_LE(b.bottom(), p.top);
            EXPECT_GE(b.top, t.bottom());
            EXPECT_GE(t.top, s.h.engine().stage.screenTop() - 0.01);
            EXPECT_GE(words->style().size, 16);
            // The picture itself stays where the layout puts it, centred on the stage.
            EXPECT_NEAR(p.centre().x, engine::Stage::centerX(), 2);
        }
    }
}

}  // namespace
}  // namespace velmorra::game
