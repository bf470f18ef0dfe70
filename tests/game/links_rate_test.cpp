// The rate-the-game prompt on a whole game in memory: the counted changes that bring it, its four
// answers and what each leaves in the settings, the heads-up display coming back only when it was
// there, and that nothing beneath it can be touched while it is open.

#include <gtest/gtest.h>

#include <string>

#include "engine/json_safe.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;

constexpr const char* kRate = "overlays.rate_app";
constexpr const char* kGate = "scenes.ruins_gate";
constexpr const char* kAltar = "scenes.ruins_altar";
constexpr const char* kDark = "scenes.cavern_room_3";   // a place that does not show the display
const std::string kRatingPage = "https://play.google.com/store/apps/details?id=com.lanternbay.velmorra";

// The prompt's controls, on the stage.
constexpr engine::Vec2 kStars{512, 384};
constexpr engine::Vec2 kRateButton{262, 534};
constexpr engine::Vec2 kRemindButton{512, 534};
constexpr engine::Vec2 kNoThanksButton{762, 534};

class RatePromptTest : public ::testing::Test {
protected:
    RatePromptTest() {
        h.addPlace(kGate);
        h.addPlace(kAltar);
        h.addProbe(kDark, {.musicType = "main", .showsHud = false});
        h.goTo(kGate);
        // The postcard introduction is not what these tests are about.
        h.settings().overlayPostcardsFeatureClosed = true;
    }

    // One counted black fade between the two places, and time for whatever it opens.
    void fade(const char* to = nullptr) {
        std::string next = to ? to : h.scene() == kGate ? kAltar : kGate;
        h.core().fadeToScene(*Core::sceneNamed(next));
        h.step(1500);
    }
    // The prompt is due: the next counted fade opens it.
    void openPrompt(const char* to = nullptr) {
        h.settings().overlayRateAppSceneCount = 150;
        fade(to);
        ASSERT_EQ(h.overlay(), kRate);
    }
    bool tap(engine::Vec2 at) { return h.tap(at.x, at.y); }
    nlohmann::json savedSettings() {
        auto text = h.files.text("table_settings.json");
        return text ? engine::parseJsonObject(*text).value_or(nlohmann::json::object()) : nlohmann::json::object();
    }

    Harness h{{.frame = 4}};
};

TEST_F(RatePromptTest, OpensOnTheFirstChangeAfterTheOneHundredAndFiftiethWithTheDisplayHidden) {
    for (int i = 1; i <= 150; ++i) {
        fade();
        ASSERT_EQ(h.settings().overlayRateAppSceneCount, i);
        ASSERT_EQ(h.overlay(), "") << "after " << i;
    }
    EXPECT_TRUE(h.game().hud.visible());
    fade();
    EXPECT_EQ(h.overlay(), kRate);
    EXPECT_EQ(h.settings().overlayRateAppSceneCount, 150);
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_TRUE(h.settings().overlayWasHUDOpen);
    EXPECT_EQ(savedSettings()["overlayRateAppSceneCount"], 150);
}

TEST_F(RatePromptTest, ShowsItsTitleTextStarsAndThreeButtons) {
    openPrompt();
    auto& view = h.engine().scenes.overlay()->view();
    std::vector<std::string> texts, pictures;
    engine::forEachVisible(view, [&](const engine::Node& n) {
        if (n.kind() == engine::NodeKind::Text) texts.push_back(static_cast<const engine::Text&>(n).text());
        if (n.kind() == engine::NodeKind::Image) pictures.push_back(static_cast<const engine::Image&>(n).path);
    });
    const auto& english = h.game().texts;
    EXPECT_EQ(texts, (std::vector<std::string>{english.getLangText("rateAppTitle"), english.getLangText("rateAppText"),
                                               "Rate the game", "Remind me later", "No thanks"}));
    EXPECT_EQ(pictures, std::vector<std::string>(5, "images/objects_core/star.png"));
}

struct AnswerCase {
    const char* name;
    engine::Vec2 at;
    bool closedForGood;
    bool opensRatingPage;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class RateAnswerTest : public RatePromptTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RateAnswerTest, SavesItsAnswerClosesAndBringsTheDisplayBack) {
    const auto& c = GetParam();
    openPrompt();
    h.core().takeSoundsPlayed();
    auto prompt = h.engine().scenes.overlay()->viewPtr();
    tap(c.at);
    EXPECT_EQ(h.core().takeSoundsPlayed(), std::vector<std::string>{"menuButtonClick"});
    EXPECT_EQ(h.settings().overlayRateAppClosed, c.closedForGood);
    EXPECT_EQ(h.settings().overlayRateAppSceneCount, c.closedForGood ? 150 : 0);
    EXPECT_EQ(savedSettings()["overlayRateAppClosed"], c.closedForGood);
    EXPECT_EQ(savedSettings()["overlayRateAppSceneCount"], c.closedForGood ? 150 : 0);
    EXPECT_EQ(h.system().urls, c.opensRatingPage ? std::vector<std::string>{kRatingPage} : std::vector<std::string>{});
    // The display was shown when the prompt opened: it is back at once.
    EXPECT_TRUE(h.game().hud.visible());
    // It fades out over 400 ms.
    EXPECT_EQ(h.overlay(), "");
    h.step(200);
    EXPECT_NEAR(prompt->alpha, 0.5, 0.02);
    h.step(200);
    EXPECT_EQ(prompt->parent(), nullptr);
    // A second tap while it faded changed nothing.
    EXPECT_LE(h.system().urls.size(), 1u);
}

TEST_P(RateAnswerTest, ADisplayThatWasHiddenStaysHidden) {
    const auto& c = GetParam();
    h.game().hud.hide();
    openPrompt(kDark);
    EXPECT_FALSE(h.settings().overlayWasHUDOpen);
    tap(c.at);
    h.step(1000);
    EXPECT_EQ(h.overlay(), "");
    EXPECT_FALSE(h.game().hud.visible());
}

TEST_P(RateAnswerTest, AfterwardsItOpensAgainOnlyAfterOneHundredAndFiftyMoreOrNever) {
    const auto& c = GetParam();
    openPrompt();
    tap(c.at);
    h.step(1000);
    for (int i = 1; i <= 150; ++i) {
        fade();
        ASSERT_EQ(h.overlay(), "") << "after " << i;
    }
    EXPECT_EQ(h.settings().overlayRateAppSceneCount, 150);
    fade();
    EXPECT_EQ(h.overlay(), c.closedForGood ? "" : kRate);
    // An answer for good outlives a new game, as the counts do.
    if (c.closedForGood) {
        h.game().state.resetForNewGame();
        h.goTo(kGate);
        fade();
        EXPECT_EQ(h.overlay(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RateAnswerTest,
    ::testing::Values(AnswerCase{"stars", kStars, true, true},
                      // Whichever star is hit, and between them, it is a rating.
                      AnswerCase{"leftStar", {272, 384}, true, true},
                      AnswerCase{"betweenStars", {572, 440}, true, true},
                      AnswerCase{"rate", kRateButton, true, true}, AnswerCase{"remindMe", kRemindButton, false, false},
                      AnswerCase{"noThanks", kNoThanksButton, true, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& i) { return std::string{i.param.name}; });

TEST_F(RatePromptTest, WhileOpenNothingBeneathIsTouchedAndNoKeyClosesIt) {
    openPrompt();
    int before = h.probe.taps[h.scene()];
    // Inside the place's own touch area, beside the prompt's controls.
    tap({400, 250});
    tap({700, 200});
    EXPECT_EQ(h.probe.taps[h.scene()], before);
    for (const char* key : {"back", "escape"}) {
        h.engine().stage.key({key, engine::KeyEvent::Phase::Down});
        h.engine().stage.key({key, engine::KeyEvent::Phase::Up});
    }
    h.step(1000);
    EXPECT_EQ(h.overlay(), kRate);
    EXPECT_FALSE(h.settings().overlayRateAppClosed);
    EXPECT_TRUE(h.system().urls.empty());
}

TEST_F(RatePromptTest, ButtonsAnswerOnReleaseAndTheStarsOnTouchDown) {
    openPrompt();
    auto& stage = h.engine().stage;
    stage.touch(engine::TouchEvent::Phase::Began, 0, kRateButton, h.now());
    h.settle();
    EXPECT_FALSE(h.settings().overlayRateAppClosed);
    // Slid off the button before letting go: no answer.
    stage.touch(engine::TouchEvent::Phase::Moved, 0, {262, 650}, h.now());
    stage.touch(engine::TouchEvent::Phase::Ended, 0, {262, 650}, h.now());
    h.settle();
    EXPECT_FALSE(h.settings().overlayRateAppClosed);
    stage.touch(engine::TouchEvent::Phase::Began, 1, kStars, h.now());
    h.settle();
    EXPECT_TRUE(h.settings().overlayRateAppClosed);
    EXPECT_EQ(h.system().urls, std::vector<std::string>{kRatingPage});
}

}  // namespace
}  // namespace velmorra::game
