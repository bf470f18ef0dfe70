// The hint cooldown: ten minutes counted a second at a time across scene changes, held by the
// menu button and after a new start, cleared by the switch and by a new game; what the hint
// button shows of it; where the count reaches the disk; and the walkthrough video's page.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/json_safe.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;
using testing::HarnessOptions;

constexpr const char* kGate = "scenes.ruins_gate";
constexpr const char* kAltar = "scenes.ruins_altar";

class CooldownTest : public ::testing::Test {
protected:
    explicit CooldownTest(HarnessOptions options = {}) : h{std::move(options)} { arrive(); }

    // Two places to walk between, starting in the first.
    void arrive() {
        h.addPlace(kGate);
        h.addPlace(kAltar);
        h.goTo(kGate);
    }

    Settings& settings() { return h.settings(); }
    Hints& hints() { return h.game().hints; }
    const CooldownDisplay& display() { return hints().cooldownDisplay(); }
    // The count as the settings file on disk has it; nothing when the file or the key is missing.
    std::optional<double> savedSecondsLeft() {
        auto text = h.files.text("table_settings.json");
        if (!text) return std::nullopt;
        auto json = engine::parseJsonObject(*text);
        if (!json || !json->contains("hintsCooldownSecondsLeft")) return std::nullopt;
        return (*json)["hintsCooldownSecondsLeft"].get<double>();
    }
    // Starts a cooldown as the hint button does, inside an event, so that its save is committed.
    void startCooldown() {
        hints().startCooldown();
        h.settle();
    }

    Harness h;
};

// ---------------------------------------------------------------- the text and the mask

struct TextCase {
    int seconds;
    const char* text;
};
class CooldownText : public ::testing::TestWithParam<TextCase> {};
INSTANTIATE_TEST_SUITE_P(Seconds, CooldownText,
                         ::testing::Values(TextCase{600, "10:00"}, TextCase{599, "9:59"}, TextCase{90, "1:30"},
                                           TextCase{65, "1:05"}, TextCase{60, "1:00"}, TextCase{59, "0:59"},
                                           TextCase{10, "0:10"}, TextCase{5, "0:05"}, TextCase{0, "0:00"}));
TEST_P(CooldownText, IsMinutesColonTwoDigitSeconds) {
    EXPECT_EQ(Hints::formatCooldown(GetParam().seconds), GetParam().text);
}

struct MaskCase {
    int seconds;
    double offset;
};
class CooldownMask : public ::testing::TestWithParam<MaskCase> {};
// Both ends of every step.
INSTANTIATE_TEST_SUITE_P(
    Seconds, CooldownMask,
    ::testing::Values(MaskCase{600, -10}, MaskCase{540, -10}, MaskCase{539, -16}, MaskCase{480, -16},
                      MaskCase{479, -22}, MaskCase{420, -22}, MaskCase{419, -28}, MaskCase{360, -28},
                      MaskCase{359, -34}, MaskCase{300, -34}, MaskCase{299, -40}, MaskCase{240, -40},
                      MaskCase{239, -46}, MaskCase{180, -46}, MaskCase{179, -52}, MaskCase{120, -52},
                      MaskCase{119, -58}, MaskCase{60, -58}, MaskCase{59, -64}, MaskCase{30, -64},
                      MaskCase{29, -68}, MaskCase{0, -68}));
TEST_P(CooldownMask, GrowsTheColouredPartInElevenSteps) {
    EXPECT_EQ(Hints::maskOffsetFor(GetParam().seconds), GetParam().offset);
}

// ---------------------------------------------------------------- counting down

TEST_F(CooldownTest, AFreshCooldownCountsDownToHiddenAtZero) {
    ASSERT_EQ(hints().cooldownSecondsLeft(), 0);
    startCooldown();
    EXPECT_EQ(hints().cooldownSecondsLeft(), 600);
    EXPECT_TRUE(hints().ticking());
    EXPECT_EQ(display(), (CooldownDisplay{.maskOffset = -10, .translucentAlpha = 0.5, .textAlpha = 1, .text = "10:00"}));

    h.step(999);
    EXPECT_EQ(hints().cooldownText(), "10:00");
    h.step(1);
    EXPECT_EQ(hints().cooldownText(), "9:59");
    EXPECT_EQ(settings().hintsCooldownSecondsLeft, 599);

    h.step(59'000);  // 540 left
    EXPECT_EQ(display().maskOffset, -10);
    h.step(1000);
    EXPECT_EQ(display().maskOffset, -16);
    h.step(474'000);  // 65 left
    EXPECT_EQ(hints().cooldownText(), "1:05");
    h.step(35'000);  // 30 left
    EXPECT_EQ(display().maskOffset, -64);
    h.step(1000);
    EXPECT_EQ(display().maskOffset, -68);
    h.step(24'000);
    EXPECT_EQ(hints().cooldownText(), "0:05");
    EXPECT_TRUE(display().shown());

    h.step(5000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 0);
    EXPECT_EQ(hints().cooldownText(), "0:00");
    EXPECT_FALSE(display().shown());
    EXPECT_EQ(display().maskOffset, -96);
    EXPECT_EQ(display().translucentAlpha, 0);
    EXPECT_FALSE(hints().ticking());

    h.step(10'000);  // nothing more happens, and nothing goes below 0
    EXPECT_EQ(settings().hintsCooldownSecondsLeft, 0);
}

TEST_F(CooldownTest, TheCountGoesOnAcrossSceneChanges) {
    startCooldown();
    h.step(3000);
    ASSERT_TRUE(h.core().fadeToScene(kAltar));
    h.step(2000);
    ASSERT_EQ(h.scene(), kAltar);
    h.goTo(kGate);  // a change with no effect ends the visit at once
    h.step(1000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 594);
    EXPECT_TRUE(hints().ticking());
    EXPECT_EQ(hints().cooldownText(), "9:54");
}

TEST_F(CooldownTest, ListenersHearEveryChangeOfTheDisplay) {
    std::vector<std::string> heard;
    hints().onTick([&](const CooldownDisplay& d) { heard.push_back(d.text + (d.shown() ? "" : " hidden")); });
    startCooldown();
    ASSERT_EQ(heard, (std::vector<std::string>{"10:00"}));
    h.step(2000);
    EXPECT_EQ(heard, (std::vector<std::string>{"10:00", "9:59", "9:58"}));
    hints().hideCooldownTimer();
    EXPECT_EQ(heard.back(), "9:58 hidden");
}

// There is never more than one tick: starting or running again replaces it.
TEST_F(CooldownTest, RunningOrStartingAgainKeepsOneTick) {
    startCooldown();
    hints().runCooldownTimer();
    hints().runCooldownTimer();
    h.step(1000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 599);

    h.step(100'000);
    startCooldown();  // a new cooldown from the top
    EXPECT_EQ(hints().cooldownText(), "10:00");
    h.step(1000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 599);
}

// ---------------------------------------------------------------- held and cleared

TEST_F(CooldownTest, TheMenuButtonHoldsTheCountUntilContinue) {
    startCooldown();
    h.step(10'000);
    hints().stopCooldownTimer();
    EXPECT_FALSE(hints().ticking());
    h.step(60'000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 590);

    hints().runCooldownTimer();  // the main menu's Continue
    EXPECT_TRUE(hints().ticking());
    h.step(1000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 589);
}

TEST_F(CooldownTest, ANewStartHoldsTheCountAsLastSaved) {
    startCooldown();
    h.step(10'500);
    h.event("suspend");  // settings are written at suspend, whatever the build
    ASSERT_EQ(savedSecondsLeft(), 590);
    h.step(5000);        // counted in memory, never written
    h.restart();
    h.goTo(kGate);

    EXPECT_EQ(hints().cooldownSecondsLeft(), 590);
    EXPECT_FALSE(hints().ticking());
    h.step(5000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 590);
    hints().runCooldownTimer();
    h.step(1000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 589);
}

TEST_F(CooldownTest, SwitchedOffWhileHeldContinueClearsTheCount) {
    startCooldown();
    h.step(5000);
    hints().stopCooldownTimer();
    settings().hintsCooldownOn = false;  // the more-settings screen changes nothing else at once
    EXPECT_EQ(hints().cooldownSecondsLeft(), 595);

    const int writes = h.settingsWrites();
    hints().runCooldownTimer();
    h.settle();
    EXPECT_EQ(hints().cooldownSecondsLeft(), 0);
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    EXPECT_EQ(savedSecondsLeft(), 0);
    EXPECT_FALSE(display().shown());
    EXPECT_FALSE(hints().ticking());
}

TEST_F(CooldownTest, ShowingWithTheSwitchOffClearsTheCount) {
    startCooldown();
    hints().hideCooldownTimer();
    settings().hintsCooldownOn = false;
    hints().showCooldownTimer();  // the satchel bar opening
    EXPECT_EQ(hints().cooldownSecondsLeft(), 0);
    EXPECT_FALSE(display().shown());
}

// A cancel or a new game clears the count under a running tick: its next firing ends it quietly.
TEST_F(CooldownTest, ATickThatFindsNoTimeLeftEnds) {
    startCooldown();
    h.step(2000);
    hints().cancelCooldownTimer();
    EXPECT_EQ(hints().cooldownSecondsLeft(), 0);
    EXPECT_FALSE(display().shown());
    EXPECT_TRUE(hints().ticking());
    h.step(1000);
    EXPECT_FALSE(hints().ticking());
    EXPECT_EQ(settings().hintsCooldownSecondsLeft, 0);
    EXPECT_EQ(display().maskOffset, -96);

    startCooldown();
    h.step(2000);
    h.game().state.resetForNewGame();
    EXPECT_TRUE(hints().ticking());
    h.step(1000);
    EXPECT_FALSE(hints().ticking());
    EXPECT_EQ(settings().hintsCooldownSecondsLeft, 0);
    EXPECT_FALSE(display().shown());
}

// The satchel bar opening with a second or less left hides the display; the tick still ends it.
TEST_F(CooldownTest, HiddenAtTheLastSecondTheTickStillEndsIt) {
    startCooldown();
    h.step(599'000);
    ASSERT_EQ(hints().cooldownSecondsLeft(), 1);
    hints().hideCooldownTimer();
    EXPECT_TRUE(hints().ticking());
    h.step(1000);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 0);
    EXPECT_FALSE(hints().ticking());
    EXPECT_FALSE(display().shown());
}

TEST_F(CooldownTest, ADamagedCountIsReadAsAtMostOneCooldown) {
    settings().hintsCooldownSecondsLeft = 1e12;
    EXPECT_EQ(hints().cooldownSecondsLeft(), 600);
    settings().hintsCooldownSecondsLeft = -5;
    EXPECT_EQ(hints().cooldownSecondsLeft(), 0);
    settings().hintsCooldownSecondsLeft = 2.5;
    EXPECT_EQ(hints().cooldownSecondsLeft(), 3);
    hints().runCooldownTimer();
    h.step(3000);
    EXPECT_EQ(settings().hintsCooldownSecondsLeft, 0);
    EXPECT_FALSE(hints().ticking());
}

// ---------------------------------------------------------------- where the count is saved

TEST_F(CooldownTest, StartAndCancelSaveTicksDoNot) {
    int writes = h.settingsWrites();
    startCooldown();
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    EXPECT_EQ(savedSecondsLeft(), 600);

    writes = h.settingsWrites();
    h.step(5000);
    EXPECT_EQ(h.settingsWrites(), writes);
    EXPECT_EQ(savedSecondsLeft(), 600);
    EXPECT_EQ(hints().cooldownSecondsLeft(), 595);

    hints().cancelCooldownTimer();
    h.settle();
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    EXPECT_EQ(savedSecondsLeft(), 0);
}

// The stores whose builds write a running count at scene changes and at the periodic save: at
// most once in 10 s. The other builds keep it for the saves that happen anyway.
struct StoreCase {
    const char* name;
    int store;
    bool savesAtSceneChanges;
};
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class CooldownSavesByStore : public CooldownTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    CooldownSavesByStore() : CooldownTest{optionsFor(GetParam().store)} {}
    static HarnessOptions optionsFor(int store) {
        HarnessOptions options;
        options.config.publishForAppStore = store;
        return options;
    }
};

INSTANTIATE_TEST_SUITE_P(Stores, CooldownSavesByStore,
                         ::testing::Values(StoreCase{"Apple", 1, false}, StoreCase{"Google", 2, true},
                                           StoreCase{"Amazon", 3, true}, StoreCase{"Samsung", 4, true},
                                           StoreCase{"DesktopMac", 5, false}, StoreCase{"DesktopPc", 6, true}),
                         [](const ::testing::TestParamInfo<StoreCase>& i) { return std::string{i.param.name}; });

// Walked between screens with white fades: neither the screens nor the fades save anything of
// their own (a black fade may, for its overlay count).
TEST_P(CooldownSavesByStore, SceneChangesWriteTheRunningCount) {
    h.addScreen("ui.map");
    h.addScreen("ui.clues");
    const bool saves = GetParam().savesAtSceneChanges;
    h.step(500);  // off the periodic save's beat
    startCooldown();
    h.step(3000);
    ASSERT_TRUE(h.core().fadeWhiteToScene("ui.map"));
    h.settle();
    EXPECT_EQ(savedSecondsLeft(), saves ? 597 : 600);

    h.step(5000);  // 5 s after that save: too soon for another
    ASSERT_TRUE(h.core().fadeWhiteToScene("ui.clues"));
    h.settle();
    EXPECT_EQ(savedSecondsLeft(), saves ? 597 : 600);

    h.step(6000);  // now more than 10 s later
    ASSERT_TRUE(h.core().fadeWhiteToScene("ui.map"));
    h.settle();
    EXPECT_EQ(savedSecondsLeft(), saves ? 586 : 600);
}

TEST_P(CooldownSavesByStore, ThePeriodicSaveWritesTheRunningCount) {
    h.stepTo(500);
    startCooldown();
    h.stepTo(30'000);  // the periodic save started with the game
    EXPECT_EQ(savedSecondsLeft(), GetParam().savesAtSceneChanges ? 571 : 600);
}

// ---------------------------------------------------------------- the walkthrough video

TEST_F(CooldownTest, TheVideoButtonOpensTheEmbedPageOfTheLastHint) {
    settings().lastHintShownVideo = "hint-042";
    EXPECT_TRUE(hints().openLastHintVideo());
    settings().lastHintShownVideo = "";  // after the end of the game
    hints().openLastHintVideo();
    EXPECT_EQ(h.system().urls,
              (std::vector<std::string>{
                  "https://www.youtube.com/embed/hint-042?&controls=0&fs=0&modestbranding=1&rel=0&playsinline=1",
                  "https://www.youtube.com/embed/?&controls=0&fs=0&modestbranding=1&rel=0&playsinline=1"}));
}

TEST(HintVideo, TheHostIsABuildValue) {
    HarnessOptions options;
    options.config.videoHost = "http://127.0.0.1:8080";
    Harness h{options};
    EXPECT_EQ(h.game().hints.videoUrl("abc"),
              "http://127.0.0.1:8080/embed/abc?&controls=0&fs=0&modestbranding=1&rel=0&playsinline=1");
}

}  // namespace
}  // namespace velmorra::game
