// The start of a run: the launch screen and how long it stays, the first scene, the saves around
// suspend and resume, the hint cooldown's save throttle, and a restart that finds the game where
// it was left.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/json_safe.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;
using testing::HarnessOptions;

// The constraint limits this printer to types with a name member. GoogleTest finds it by the
// namespace of the case types, so it has to stay in the same namespace as they do; failures then
// show the case's name and not its raw bytes.
template <typename Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
// Turns a case's name into the last part of the test's name. GoogleTest wants these names unique
// within a suite and made of letters, digits and underscores, which new cases have to respect.
struct ByName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& i) const {
        return i.param.name;
    }
};

constexpr const char* kNoticeFile = "new-game-notification.json";

// A successful reply with the given body. The body need not be a valid notice: the launch cases
// also pass HTML and JSON with wrong types through it.
engine::HttpAnswer answer(std::string body) {
    engine::HttpAnswer a;
    a.ok = true;
    a.status = 200;
    a.body = std::move(body);
    return a;
}

// The imageFileName here is the name under which the launch test puts the picture on disk. If the
// two differed, the case with the picture already there would wait for a download.
const char* kNewGame =
    R"({"newGameAvailable": true, "imageFileName": "new_game_badge.png", "imageURL": "https://example.invalid/badge.png",
        "gameTitle": "Mossgate", "macOSAppID": 1, "iOSAppID": 2, "androidAppID": "com.example.mossgate", "steamAppID": 3})";

// The saved settings file, as JSON.
nlohmann::json savedSettings(const Harness& h) {
    auto text = h.files.text("table_settings.json");
    return text ? engine::parseJsonObject(*text).value_or(nlohmann::json::object()) : nlohmann::json::object();
}

// ---------------------------------------------------------------- the launch screen

struct LaunchCase {
    const char* name;
    std::optional<std::string> notice;      // the server's answer; none: offline
    bool pictureOnDisk = false;
    std::optional<Millis> downloadEndsAt;   // none: it never ends
    bool downloadWorks = true;
    // The moment the fade may begin. 2500 is the end of the logo's turn; a case sets a later time
    // only when a picture keeps the screen waiting.
    Millis fadeStartsAt = 2500;
};

class LaunchTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchTest, LeavesForTheMainMenuWhenTheLogoAndAnyPictureAreDone) {
    const auto& c = GetParam();
    // The harness is held back so that the server's answer and the picture on disk are in place
    // before the launch screen asks for them.
    HarnessOptions options{.frame = 1, .start = false};
    if (c.notice) options.answers[kNoticeFile] = answer(*c.notice);
    Harness h{options};
    if (c.pictureOnDisk) h.files.put("new_game_badge.png", "PNG");
    h.start();
    h.settle();
    EXPECT_EQ(h.scene(), "app.launch");
    EXPECT_FALSE(h.game().hud.visible());
    // One request goes out in each case, offline included, and a second one would fail here. The
    // size is asserted first because the next line reads the first element.
    ASSERT_EQ(h.network().gets.size(), 1u);
    EXPECT_NE(h.network().gets[0].find(kNoticeFile), std::string::npos);

    if (c.downloadEndsAt) {
        h.stepTo(*c.downloadEndsAt);
        EXPECT_TRUE(h.network().finishDownload(c.downloadWorks));
        h.settle();  // the game hears of it at once
    }
    // Checks the fade to the millisecond. With a start at 4000 the alpha is still 0 at 4000 and
    // above 0 at 4001, the launch screen is there at 4649, and the menu takes over at 4650.
    // Another 650 ms clear the fade.
    h.stepTo(c.fadeStartsAt);
    EXPECT_EQ(h.scene(), "app.launch");
    EXPECT_DOUBLE_EQ(h.core().fadeRect().alpha, 0);
    h.step(1);
    EXPECT_GT(h.core().fadeRect().alpha, 0);
    h.stepTo(c.fadeStartsAt + 649);
    EXPECT_EQ(h.scene(), "app.launch");
    h.step(1);
    EXPECT_EQ(h.scene(), "ui.main_menu");
    // The scene object is remembered, not its name, because a second fade to the main menu would
    // leave the name the same.
    auto* menu = h.engine().scenes.current();
    h.step(650);
    EXPECT_DOUBLE_EQ(h.core().fadeRect().alpha, 0);
    // Only one way out is taken.
    h.step(10000);
    EXPECT_EQ(h.engine().scenes.current(), menu);
}

// A picture that ends at 1000 does not shorten the logo, so the fade still starts at 2500. One
// that ends at 4000 or fails at 6000 starts it at that moment. Without an end the wait stops at
// 2500 + 5000 = 7500.
INSTANTIATE_TEST_SUITE_P(
    Notices, LaunchTest,
    ::testing::Values(LaunchCase{.name = "offline"},
                      LaunchCase{.name = "noNewGame", .notice = R"({"newGameAvailable": false})"},
                      LaunchCase{.name = "notJson", .notice = "<html>"},
                      LaunchCase{.name = "wrongTypes", .notice = R"({"newGameAvailable": "yes", "imageFileName": 7})"},
                      LaunchCase{.name = "pictureAlreadyOnDisk", .notice = kNewGame, .pictureOnDisk = true},
                      LaunchCase{.name = "pictureArrivesLate", .notice = kNewGame, .downloadEndsAt = 4000,
                                 .fadeStartsAt = 4000},
                      LaunchCase{.name = "pictureArrivesEarly", .notice = kNewGame, .downloadEndsAt = 1000},
                      LaunchCase{.name = "pictureFailsLate", .notice = kNewGame, .downloadEndsAt = 6000,
                                 .downloadWorks = false, .fadeStartsAt = 6000},
                      // The player is never kept more than 5 s past the logo.
                      LaunchCase{.name = "pictureNeverComes", .notice = kNewGame, .fadeStartsAt = 7500}),
    ByName{});

// A notice whose values have the wrong types is no notice; reading it must not raise an error
// (today it throws a JSON type error out of the answer's handler: the launch screen still moves
// on, but the run reports an unhandled error). Enabled once the notice reads its values safely.
TEST(LaunchNoticeTest, ANoticeOfTheWrongShapeRaisesNoError) {
    Harness h{{.frame = 1, .start = false,
               .answers = {{kNoticeFile, answer(R"({"newGameAvailable": "yes", "imageFileName": 7})")}}}};
    h.start();
    // Well past the end of the logo at 2500 and the fade of 650 ms, so the menu is due by 3150.
    h.stepTo(4000);
    EXPECT_EQ(h.scene(), "ui.main_menu");
    EXPECT_FALSE(h.system().loggedContaining("unhandled error"));
}

TEST(LaunchOnceTest, ThePictureArrivingAfterTheLongestWaitStartsNoSecondFade) {
    Harness h{{.frame = 1, .start = false, .answers = {{kNoticeFile, answer(kNewGame)}}}};
    h.start();
    h.stepTo(7500);
    h.step(100);  // the fade to the menu runs
    EXPECT_TRUE(h.network().finishDownload(true));
    h.step(1);
    // The fade began at 7500 and has to end at 7500 + 650 = 8150. Had the picture's arrival at
    // 7600 begun it again, the launch screen would still be showing now.
    h.stepTo(8150);
    EXPECT_EQ(h.scene(), "ui.main_menu");
    auto* menu = h.engine().scenes.current();
    h.step(2000);
    EXPECT_EQ(h.engine().scenes.current(), menu);
}

struct LogoCase {
    const char* name;
    bool desktop;
    double scale;
    double logoY;
    double textY;
};

class LaunchLogoTest : public ::testing::TestWithParam<LogoCase> {};

TEST_P(LaunchLogoTest, LogoAndTitleSitAndTurnAtTheirBuildsScale) {
    const auto& c = GetParam();
    // The build's settings are handed over with the harness, because the launch screen is laid out
    // as soon as the harness starts.
    BuildConfig config;
    config.publishOnDesktop = c.desktop;
    Harness h{{.config = config, .frame = 1}};
    // These point into the launch scene, so they may be read only while that scene lives. The last
    // reading is at 2500, before the fade can replace the scene.
    const engine::Image* logo = nullptr;
    const engine::Image* title = nullptr;
    for (const auto& child : h.engine().scenes.current()->view().children()) {
        if (child->kind() != engine::NodeKind::Image) continue;
        const auto& image = static_cast<const engine::Image&>(*child);
        if (image.path == "images/objects_core/launch_logo.png") logo = &image;
        if (image.path == "images/objects_core/launch_text.png") title = &image;
    }
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(logo->x, 512);
    EXPECT_DOUBLE_EQ(logo->y, c.logoY);
    EXPECT_DOUBLE_EQ(title->x, 512);
    EXPECT_DOUBLE_EQ(title->y, c.textY);
    EXPECT_DOUBLE_EQ(title->xScale, c.scale);
    EXPECT_DOUBLE_EQ(logo->xScale, c.scale);
    // The logo rests at its own scale until 500, is at 1.15 times that at 1500 and is back at 2500
    // after one full turn. On the desktop build that is 0.5, then 0.575, then 0.5. The end falls
    // on the earliest moment the screen may leave.
    h.stepTo(500);
    EXPECT_DOUBLE_EQ(logo->xScale, c.scale);
    h.stepTo(1500);  // grown, and shrinking again
    EXPECT_DOUBLE_EQ(logo->xScale, c.scale * 1.15);
    EXPECT_DOUBLE_EQ(logo->yScale, c.scale * 1.15);
    h.stepTo(2500);
    EXPECT_DOUBLE_EQ(logo->xScale, c.scale);
    EXPECT_DOUBLE_EQ(logo->rotation, 360);
}

INSTANTIATE_TEST_SUITE_P(Builds, LaunchLogoTest,
                         ::testing::Values(LogoCase{"touch", false, 1, 328, 536},
                                           LogoCase{"desktop", true, 0.5, 384 - 20, 384 + 90}),
                         ByName{});

// ---------------------------------------------------------------- the first scene

struct FirstSceneCase {
    const char* name;
    bool skipIntro;
    // A null pointer and an empty string are different cases: with null no file is written at all,
    // with "" there is a file whose scene is empty. Both have to end at the launch screen.
    const char* savedScene;   // nullptr: no settings saved
    const char* first;
};

class FirstSceneTest : public ::testing::TestWithParam<FirstSceneCase> {};

TEST_P(FirstSceneTest, StartsAtTheLaunchScreenOrWithSkipIntroAtTheSavedScene) {
    const auto& c = GetParam();
    BuildConfig config;
    config.appSkipIntro = c.skipIntro;
    Harness h{{.config = config, .start = false}};
    // Only these two places are registered, so a saved name can be resumed only if it leads to one
    // of them, directly or after the migration has renamed it.
    h.addPlace("scenes.ruins_gate");
    h.addPlace("scenes.caravan_2");
    // The name goes into the JSON as it is, so a new case must not use quotes or backslashes in
    // it.
    if (c.savedScene != nullptr)
        h.files.put("table_settings.json", std::string{R"({"currentScene": ")"} + c.savedScene + "\"}");
    h.start();
    EXPECT_EQ(h.scene(), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FirstSceneTest,
    ::testing::Values(FirstSceneCase{"noSkip", false, "scenes.ruins_gate", "app.launch"},
                      FirstSceneCase{"skipToTheSavedScene", true, "scenes.ruins_gate", "scenes.ruins_gate"},
                      FirstSceneCase{"skipAsTheMigrationRenamedIt", true, "scene_caravan_2", "scenes.caravan_2"},
                      FirstSceneCase{"skipWithNothingSaved", true, nullptr, "app.launch"},
                      FirstSceneCase{"skipWithAnEmptyScene", true, "", "app.launch"},
                      FirstSceneCase{"skipToANameOfNoScene", true, "scenes.nowhere", "app.launch"},
                      FirstSceneCase{"skipToASceneNotBuilt", true, "scenes.sky_waterfall_cave_1", "app.launch"}),
    ByName{});

// ---------------------------------------------------------------- suspend, resume, periodic save

// The Google build with a hint cooldown running, saved before the run began.
class SaveTimingTest : public ::testing::Test {
protected:
    // The file has to be there before the start, which reads it. The cooldown of 300 s outlasts
    // the longest test here, which ends at 280 s, so it cannot run out and stop the saves by
    // itself.
    SaveTimingTest() : h{{.start = false}} {
        h.files.put("table_settings.json", R"({"hintsCooldownOn": true, "hintsCooldownSecondsLeft": 300})");
        h.addScreen("ui.map");
        h.addScreen("ui.clues");
        h.start();
        h.goTo("ui.map");  // a screen that saves nothing itself
    }
    Harness h;
};

TEST_F(SaveTimingTest, SuspendStopsThePeriodicSaveAndSavesResumeSavesAtOnceAndEveryThirtySeconds) {
    // The writes are counted from here, and each later check allows exactly one more or none.
    int w = h.settingsWrites();  // the start's own save of the running cooldown included
    EXPECT_GE(w, 1);
    h.stepTo(29999);
    EXPECT_EQ(h.settingsWrites(), w);
    h.step(1);
    EXPECT_EQ(h.settingsWrites(), w + 1);

    h.stepTo(40000);
    h.event("suspend");
    EXPECT_EQ(h.settingsWrites(), w + 2);
    // Two minutes would hold four periodic saves if the timer still ran during the suspend.
    h.step(120000);
    EXPECT_EQ(h.settingsWrites(), w + 2);

    h.event("resume");  // at 160000
    EXPECT_EQ(h.settingsWrites(), w + 3);
    // The thirty seconds are counted anew from the resume: at 160000 one save at once, then 190000
    // and 220000. The old rhythm from the start of the run does not continue.
    h.step(29999);
    EXPECT_EQ(h.settingsWrites(), w + 3);
    h.step(1);
    EXPECT_EQ(h.settingsWrites(), w + 4);
    h.step(30000);
    EXPECT_EQ(h.settingsWrites(), w + 5);

    h.event("exit");
    EXPECT_EQ(h.settingsWrites(), w + 6);
    // Two periods pass without a write, so the exit has stopped the periodic save after making its
    // own.
    h.step(60000);
    EXPECT_EQ(h.settingsWrites(), w + 6);
}

TEST_F(SaveTimingTest, ResumeSavesAtOnceOnlyWhenTheLastCooldownSaveIsOld) {
    int w = h.settingsWrites();
    h.stepTo(5000);
    h.event("suspend");
    h.event("resume");  // 5 s after the start's save: too soon for another
    EXPECT_EQ(h.settingsWrites(), w + 1);
    // The resume at 5000 began a new period that ends at 35000. Only one write has been added
    // since the suspend's, so the first timer, due at 30000, did not run beside it.
    h.stepTo(35000);
    EXPECT_EQ(h.settingsWrites(), w + 2);
}

TEST(SaveOnSuspendTest, SuspendSavesTheSettingsWholeWithNothingRunning) {
    Harness h;
    int w = h.settingsWrites();
    h.settings().mapScale = 0.9;  // changed and not yet asked to be saved
    h.event("suspend");
    EXPECT_EQ(h.settingsWrites(), w + 1);
    EXPECT_DOUBLE_EQ(savedSettings(h)["mapScale"].get<double>(), 0.9);
    h.event("resume");
    h.step(100000);
    EXPECT_EQ(h.settingsWrites(), w + 1);  // no cooldown runs: the periodic save writes nothing
}

struct ThrottleCase {
    const char* name;
    int store;
    // How many writes the two scene changes add together, beyond those made before them.
    int saves;
};

class CooldownThrottleTest : public ::testing::TestWithParam<ThrottleCase> {};

// On the builds that save, the change at 15000 writes because the last save is 15 s old, and the
// one at 20000 does not because only 5 s have passed. The test ends at 25000, before the periodic
// save at 30000 could add a write.
TEST_P(CooldownThrottleTest, TwoSceneChangesFiveSecondsApartSaveOnceOnAndroidBuilds) {
    const auto& c = GetParam();
    BuildConfig config;
    config.publishForAppStore = c.store;
    Harness h{{.config = config, .start = false}};
    h.files.put("table_settings.json", R"({"hintsCooldownOn": true, "hintsCooldownSecondsLeft": 300})");
    h.addScreen("ui.map");
    h.addScreen("ui.clues");
    h.start();
    h.goTo("ui.map");
    h.stepTo(15000);  // the last cooldown save, the start's, is 15 s old
    int w = h.settingsWrites();
    h.core().slideLeftToScene("ui.clues");
    h.step(5000);
    h.core().slideRightToScene("ui.map");
    h.step(5000);
    EXPECT_EQ(h.settingsWrites() - w, c.saves);
}

// Stores 1 and 5 write nothing on a scene change; 2, 3, 4 and 6 write once.
INSTANTIATE_TEST_SUITE_P(Stores, CooldownThrottleTest,
                         ::testing::Values(ThrottleCase{"apple", 1, 0}, ThrottleCase{"google", 2, 1},
                                           ThrottleCase{"amazon", 3, 1}, ThrottleCase{"samsung", 4, 1},
                                           ThrottleCase{"mac", 5, 0}, ThrottleCase{"pc", 6, 1}),
                         ByName{});

TEST(CooldownThrottleTest, NothingIsSavedWhileNoCooldownRuns) {
    Harness h{{.start = false}};
    // The switch is on but no seconds are left, which has to count as no cooldown. The steps below
    // reach 80000, so they cover a scene change and the periodic saves due at 30000 and 60000.
    h.files.put("table_settings.json", R"({"hintsCooldownOn": true, "hintsCooldownSecondsLeft": 0})");
    h.addScreen("ui.map");
    h.addScreen("ui.clues");
    h.start();
    h.goTo("ui.map");
    int w = h.settingsWrites();
    h.stepTo(15000);
    h.core().slideLeftToScene("ui.clues");
    h.step(65000);
    EXPECT_EQ(h.settingsWrites(), w);
}

// ---------------------------------------------------------------- one event, one commit

TEST(CommitTest, SavesAskedForInOneEventReachTheDiskOnce) {
    Harness h;
    // The place's callback runs on the tap, so its five requests fall into one event: three for
    // the settings and two for the steps. Each file may be written once.
    h.addPlace("scenes.ruins_gate", [&h](testing::ProbeScene&) {
        auto& g = h.game();
        for (int i = 0; i < 3; ++i) g.saveSettings();
        g.steps().ruinsGateOpen = true;
        g.saveSteps();
        g.saveSteps();
    });
    h.goTo("scenes.ruins_gate");
    // Counted after the place is entered, so that writes made on entering are left out.
    int settings = h.settingsWrites(), steps = h.writesOf("table_steps.json");
    h.tapMiddle();
    EXPECT_EQ(h.settingsWrites(), settings + 1);
    EXPECT_EQ(h.writesOf("table_steps.json"), steps + 1);
    // A timer's callback is one event too.
    h.engine().after(100, [&] {
        h.game().saveSettings();
        h.game().saveSettings();
    });
    h.step(200);
    EXPECT_EQ(h.settingsWrites(), settings + 2);
}

// ---------------------------------------------------------------- restart

TEST(RestartTest, ANewRunOverTheSameDocumentsResumesTheSavedGame) {
    BuildConfig config;
    // Without this the second run would open the launch screen and not the saved scene.
    config.appSkipIntro = true;
    Harness h{{.config = config}};
    h.addPlace("scenes.ruins_gate");
    h.goTo("scenes.ruins_gate");
    h.game().steps().ruinsGateOpen = true;
    h.game().saveSteps();
    // The test asks for no save of the items itself, yet the crowbar has to be there after the
    // restart.
    EXPECT_TRUE(h.game().giveItem("crowbar"));
    h.settings().musicVolume = 0.5;
    h.game().saveSettings();
    // Ends the event, so that what was asked to be saved up to here reaches the disk. The change
    // below gets no such step and must therefore be lost.
    h.step(16);
    // Asked to be saved, but the process dies before the event ends.
    h.game().steps().completedGame = true;
    h.game().saveSteps();

    h.restart();
    EXPECT_EQ(h.scene(), "scenes.ruins_gate");
    EXPECT_TRUE(h.game().steps().ruinsGateOpen);
    EXPECT_FALSE(h.game().steps().completedGame);
    EXPECT_TRUE(h.game().state.items.contains("crowbar"));
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 0.5);
    EXPECT_EQ(h.settings().currentScene, "scenes.ruins_gate");
}

// ---------------------------------------------------------------- play time

TEST(PlayTimeTest, CountsOnlyTheTimeSinceTheLastStartOrResume) {
    Harness h;
    h.stepTo(10000);  // ten seconds on the menus before the new game
    // Starting the timer sets the time to 0, so the ten seconds before it do not count.
    h.game().startGameplayTimer();
    EXPECT_EQ(h.settings().gameplayTimerTime, 0);
    h.stepTo(25000);
    h.event("suspend");
    EXPECT_EQ(h.settings().gameplayTimerTime, 15000);
    EXPECT_EQ(savedSettings(h)["gameplayTimerTime"], 15000);
    // The 35 s between suspend and resume are left out: 15000 up to the suspend and 10000 after
    // the resume make 25000.
    h.stepTo(60000);
    h.event("resume");
    h.stepTo(70000);
    h.event("exit");
    EXPECT_EQ(h.settings().gameplayTimerTime, 25000);
}

// A save with no play time at all is not the same as one with 0, which is what a new game begins
// with. Ending the timer must then neither complete the game, nor stamp it, nor make up a time.
TEST(PlayTimeTest, EndingWithoutAPlayTimeChangesNothing) {
    Harness h{{.start = false}};
    h.files.put("table_settings.json", R"({"timestampGameCompleted": 0})");  // no gameplayTimerTime
    h.start();
    h.step(5000);
    h.game().endGameplayTimer();
    EXPECT_FALSE(h.game().steps().completedGame);
    EXPECT_EQ(h.settings().timestampGameCompleted, 0);
    EXPECT_FALSE(h.settings().gameplayTimerTime.has_value());
}

}  // namespace
}  // namespace velmorra::game
