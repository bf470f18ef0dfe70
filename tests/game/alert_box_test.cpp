// The game's own alert: it answers its buttons by tap and by key as each alert
// names them, and nothing behind it hears a touch or a key while it is up.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../engine/fakes.hpp"
#include "game/lib/alert_box.hpp"

namespace velmorra::game {
namespace {

using engine::KeyEvent;
using engine::TouchEvent;

// Sets an alert over a stage that has its own touch and key listeners. `heard` collects whatever
// gets past the alert and `answers` the button numbers it reports, so each test can check both
// sides of a tap or key.
class AlertBoxTest : public ::testing::Test {
protected:
    AlertBoxTest() {
        // A card behind the alert, over the whole stage, and a scene's keys: they
        // write down what starts with them.
        behind = t.engine.display.rect(t.engine.stage.root(), 512, 384, 1024, 768);
        behind->addTouchListener([this](const TouchEvent& touch) {
            // Only the beginning is noted, so that a whole tap leaves a single entry; the key
            // listener likewise notes only the press.
            if (touch.phase == TouchEvent::Phase::Began) heard.push_back("touch");
            return true;
        });
        t.engine.stage.addKeyListener([this](const KeyEvent& key) {
            if (key.phase == KeyEvent::Phase::Down) heard.push_back(key.name);
            return true;
        });
    }

    // The exit alert's shape: cancel first, the action second.
    void openExit() {
        // Buttons are numbered from 1 in the order given, so enter answers 2, Exit, and escape
        // answers 1, Cancel.
        alerts.open({.title = "Exit the game?",
                     .buttons = {"Cancel", "Exit"},
                     .returnButton = 2,
                     .escapeButton = 1,
                     .done = [this](int n) { answers.push_back(n); }});
    }
    engine::Vec2 centreOf(int n) {
        // Finds the button by the name the alert gives its part. The bounds are in stage
        // coordinates, which is what a touch needs. With no such button the answer lies off the
        // stage, so a tap there can't hit another by accident.
        for (const auto& part : alerts.view()->children()) {
            if (part->name != "alert button " + std::to_string(n)) continue;
            auto box = part->stageBounds();
            return {box.left + box.width / 2, box.top + box.height / 2};
        }
        return {-1, -1};
    }
    void tap(engine::Vec2 at) {
        t.engine.stage.touch(TouchEvent::Phase::Began, 0, at, t.clock.now());
        t.engine.stage.touch(TouchEvent::Phase::Ended, 0, at, t.clock.now());
    }
    void key(const std::string& name) {
        t.engine.stage.key({name, KeyEvent::Phase::Down});
        t.engine.stage.key({name, KeyEvent::Phase::Up});
    }

    test::TestEngine t;
    AlertBox alerts{t.engine, "Georgia"};
    std::shared_ptr<engine::RectShape> behind;
    std::vector<std::string> heard;
    std::vector<int> answers;
};

TEST_F(AlertBoxTest, KeysAnswerTheButtonsTheAlertNamesAndGoNoFurther) {
    struct Case {
        std::string key;
        std::vector<int> answers;
        bool open;
    };
    for (const Case& c :
         std::vector<Case>{{"enter", {2}, false}, {"escape", {1}, false}, {"back", {1}, false}, {"space", {}, true}}) {
        SCOPED_TRACE(c.key);
        answers.clear();
        heard.clear();
        openExit();
        key(c.key);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(alerts.isOpen(), c.open);
        EXPECT_TRUE(heard.empty());
        // Space has no button and leaves the alert up. It is closed here because the next alert
        // would otherwise wait behind it and the next key would answer the wrong one.
        if (alerts.isOpen()) alerts.press(1);
    }
    // With no alert open the same key reaches the scene, which shows that the silence above was
    // the alert's doing and not a dead listener.
    key("escape");
    EXPECT_EQ(heard, std::vector<std::string>{"escape"});
}

TEST_F(AlertBoxTest, TapsAnswerItsButtonsAndAnyOtherTouchIsSwallowed) {
    openExit();
    // Off the buttons but over the card behind, so this checks both that the alert stays open and
    // that the card hears nothing.
    tap({20, 20});
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(alerts.isOpen());
    tap(centreOf(2));
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_FALSE(alerts.isOpen());
    EXPECT_TRUE(heard.empty());
    // Runs the work still queued in the mailbox before the next tap, which must then reach the
    // card.
    t.mailbox.runPending();
    tap({20, 20});
    EXPECT_EQ(heard, std::vector<std::string>{"touch"});
}

TEST_F(AlertBoxTest, AnAlertOpenedOverAnotherWaitsItsTurn) {
    openExit();
    // Has no `done`, so answering it must work without a callback, and `answers` ends with only
    // the first alert's 1.
    alerts.open({.message = "Hints now wait a while", .buttons = {"Okay"}, .returnButton = 1});
    EXPECT_EQ(alerts.buttons(), (std::vector<std::string>{"Cancel", "Exit"}));
    // The alert in front has two buttons, so 3 is refused and it stays open; the valid press that
    // follows brings up the waiting one.
    EXPECT_FALSE(alerts.press(3));
    EXPECT_TRUE(alerts.press(1));
    EXPECT_EQ(alerts.buttons(), std::vector<std::string>{"Okay"});
    key("enter");
    EXPECT_FALSE(alerts.isOpen());
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(AlertBoxTest, ItsWordsAndButtonsStandInsideItsPanel) {
    // 400 letters without a space leave no place to break between words, the hardest text to keep
    // inside the panel.
    alerts.open({.title = "Delete this postcard?", .message = std::string(400, 'w'), .buttons = {"Delete", "Cancel"}});
    const auto& parts = alerts.view()->children();
    // The panel is the second child of the view, and the parts from the third on are what must fit
    // within it.
    auto panel = parts.at(1)->stageBounds();
    for (std::size_t i = 2; i < parts.size(); ++i) {
        auto box = parts[i]->stageBounds();
        SCOPED_TRACE(i);
        EXPECT_GE(box.left, panel.left);
        EXPECT_GE(box.top, panel.top);
        EXPECT_LE(box.left + box.width, panel.left + panel.width);
        EXPECT_LE(box.top + box.height, panel.top + panel.height);
    }
}

}  // namespace
}  // namespace velmorra::game
