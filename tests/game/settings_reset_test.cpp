// The game reset: what its confirmation lets through, what it sets back and what it keeps, the
// way it leaves for the main menu, and a reset cut short at any moment, which the next start
// either never sees begun or finishes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/lib/game_reset.hpp"
#include "game/ui/settings_screen.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::SettingsTest;
using testing::settings_cases::ByName;
using testing::settings_cases::PrintTo;

constexpr const char* kMarker = "reset_in_progress.json";
constexpr const char* kOldScene = "scenes.sky_gate";

// A game well under way, saved: the place, the airship, the desert, a half-solved puzzle, a hint
// cooldown, the satchel, a photo, a visited place, a postcard, and the player's own options.
void playAWhile(testing::Harness& h) {
    Settings& s = h.settings();
    s.currentScene = kOldScene;
    s.currentSceneMusicType = "sky";
    s.previousScene = "scenes.ruins_gate";
    s.previousSceneMusicType = "main";
    s.airshipLocation = "castle";
    s.desertLocation = {3, 2};
    s.desertScenes = {{1, 4, 1}, {2, 4, 3}, {3, 2, 2}};
    s.puzzleSkyGardenStatue = {1, 2, 3, 0};
    s.puzzleRuinsGateLeft2Locked = true;
    s.puzzleSkyWindmillWallSequence = {4, 1};
    s.hintsCooldownSecondsLeft = 0;
    s.lastHintShownText = "A puzzle is waiting to be solved in location 12";
    s.lastHintShownVideo = "abc123";
    s.language = "german";
    s.soundVolume = 0.4;
    s.musicVolume = 0.6;
    s.hintsCooldownOn = false;
    s.hintsCooldownAlertShown = true;
    s.overlayPostcardSceneCount = 7;
    s.overlayRateAppSceneCount = 3;
    s.overlayRateAppClosed = true;
    s.overlayHowToPlayClosed = true;
    s.mapScale = 0.9;
    s.cameraSlideNumber = {2};
    s.timestampGameStarted = 1700000000;
    h.game().saveSettings();
    h.game().steps().completedGame = true;
    h.game().steps().ruinsGateOpen = true;
    h.game().saveSteps();
    h.game().giveItem("crowbar");
    h.game().giveItem("gold_key");
    h.game().state.slideshow.add("sky_room_1_wall");
    h.game().state.saveSlideshow();
    h.game().state.mapScenes.add("ruins_gate");
    h.game().state.saveMap();
    h.game().state.postcards.add("postcard_1.png");
    h.game().state.savePostcards();
    h.settle();
}

// What the disk says after a start on it: the old game whole, or the new one whole.
enum class Found { OldGame, NewGame, Neither };

Found whatTheStartFinds(testing::Harness& h) {
    const Settings& s = h.settings();
    const auto& state = h.game().state;
    const bool optionsKept = s.language == "german" && s.soundVolume == 0.4 && s.musicVolume == 0.6 &&
                             !s.hintsCooldownOn && state.postcards.contains("postcard_1.png");
    if (!optionsKept) return Found::Neither;
    const bool old = s.currentScene == kOldScene && s.airshipLocation == "castle" && state.steps.completedGame &&
                     state.items.contains("crowbar") && state.slideshow.contains("sky_room_1_wall") &&
                     state.mapScenes.contains("ruins_gate");
    const bool fresh = s.currentScene.empty() && s.airshipLocation == "island" && state.steps == Steps{} &&
                       state.items.empty() && state.slideshow.empty() && state.mapScenes.empty() &&
                       s.puzzleSkyGardenStatue == Settings{}.puzzleSkyGardenStatue && !h.files.has(kMarker);
    if (old) return Found::OldGame;
    if (fresh) return Found::NewGame;
    return Found::Neither;
}

class ResetTest : public SettingsTest {
public:
    ResetTest() {
        h.addScreen("ui.main_menu");
        playAWhile(h);
        visit("ui.settings");
    }

    void confirm() {
        tapArea("reset game");
        h.step(600);
        tapArea("confirm reset");
    }
    // The periodic save is seen by what it does on an Android build: with a hint cooldown left it
    // writes the settings every 30 s.
    int settingsWritesOver(engine::Millis time) {
        h.settings().hintsCooldownOn = true;
        h.settings().hintsCooldownSecondsLeft = 100;
        const int before = h.settingsWrites();
        h.step(time);
        return h.settingsWrites() - before;
    }
};

// ---------------------------------------------------------------- what the reset sets back and keeps

TEST_F(ResetTest, TheGameStateGoesBackAndTheOptionsAndKeepsakesStay) {
    confirm();
    const Settings& s = h.settings();
    const Settings fresh;
    EXPECT_EQ(s.lastHintShownText, "");
    EXPECT_EQ(s.lastHintShownVideo, "");
    EXPECT_EQ(s.hintsCooldownSecondsLeft, 0);
    EXPECT_EQ(s.currentScene, "");
    EXPECT_EQ(s.currentSceneMusicType, "") << "the empty text, not the default";
    EXPECT_EQ(s.previousScene, std::optional<std::string>{""});
    EXPECT_EQ(s.previousSceneMusicType, std::optional<std::string>{""});
    EXPECT_EQ(s.airshipLocation, "island");
    EXPECT_EQ(s.desertLocation, (std::vector<double>{1, 4}));
    EXPECT_EQ(s.desertScenes, (std::vector<std::vector<double>>{{1, 4, 1}}));
    // The options stay.
    EXPECT_EQ(s.language, "german");
    EXPECT_EQ(s.soundVolume, 0.4);
    EXPECT_EQ(s.musicVolume, 0.6);
    EXPECT_FALSE(s.hintsCooldownOn);
    EXPECT_TRUE(s.hintsCooldownAlertShown);
    EXPECT_EQ(s.overlayPostcardSceneCount, 7);
    EXPECT_EQ(s.overlayRateAppSceneCount, 3);
    EXPECT_TRUE(s.overlayRateAppClosed);
    EXPECT_TRUE(s.overlayHowToPlayClosed);
    EXPECT_EQ(s.mapScale, 0.9);
    EXPECT_EQ(s.timestampGameStarted, 1700000000);
    // The camera has no photo left for its slide number to point at.
    EXPECT_TRUE(s.cameraSlideNumber.empty());

    // On the disk as in memory: the settings written anew, the four tables gone, the postcards there.
    auto file = savedSettings();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["currentScene"], "");
    EXPECT_EQ(file["language"], "german");
    EXPECT_EQ(file["cameraSlideNumber"], "");
    for (const char* gone : {"table_steps.json", "table_items.json", "table_slideshow.json", "table_map.json"})
        EXPECT_FALSE(h.files.has(gone)) << gone;
    EXPECT_TRUE(h.files.has("table_postcards.json"));
    EXPECT_FALSE(h.files.has(kMarker)) << "a reset that reached the disk leaves no marker";

    EXPECT_EQ(h.game().steps(), Steps{});
    EXPECT_TRUE(h.game().state.items.empty());
    EXPECT_TRUE(h.game().state.slideshow.empty());
    EXPECT_TRUE(h.game().state.mapScenes.empty());
    EXPECT_TRUE(h.game().state.postcards.contains("postcard_1.png"));
    EXPECT_EQ(h.game().inventory.startItemNumber, 1);
    EXPECT_TRUE(h.game().inventory.thumbnails().empty()) << "the satchel is drawn again, empty";
    EXPECT_EQ(h.game().inventory.currentSelectedItem, "");
}

TEST_F(ResetTest, EveryPuzzleStartsFromItsDefault) {
    confirm();
    const Settings fresh;
    int puzzles = 0;
    for (auto key : Settings::keyNames()) {
        if (!key.starts_with("puzzle")) continue;
        ++puzzles;
        EXPECT_EQ(h.settings().valueJson(key), fresh.valueJson(key)) << key;
    }
    EXPECT_EQ(puzzles, 45);
}

// The seaside's nine puzzles half played, and the flags of a few solved: the reset gives each puzzle
// the first state a new game has, as the settings screen's reset names them.
TEST_F(ResetTest, TheSeasidePuzzlesStartAgainFromTheirFirstState) {
    Settings& s = h.settings();
    s.puzzleShipDeck1Door = {1, 1, 1, 2, 3};
    s.puzzleShipCargoChest = {9, 8, 1, 3};
    s.puzzleSeasideMissionAltarSequence = {2, 1, 4};
    s.puzzleSeasideMissionAltarFlames = {1, 1, 0, 1, 0, 0, 0};
    s.puzzleCavernBalconyRoom4Door = {{4, 0}, {5, 1}, {6, 0}, {7, 0}, {8, 0}, {1, 1}, {2, 0}, {3, 0}};
    s.puzzleCavernRoom1Wall = {3, 2, 1, 4};
    s.puzzleCavernRoom2ChimesSequence = {1, 1, 3};
    s.puzzleCavernRoom2Wall[0] = 90;
    s.puzzleCavernRoom5Altar = {{513, 172}, {442, 384}, {442, 384}, {719, 580}};
    h.game().saveSettings();
    auto& steps = h.game().steps();
    steps.seasideMissionAltarPuzzleSolved = true;
    steps.seasideMissionAltarPuzzleCandle2HasBeenLit = true;
    steps.shipDeck1DoorPuzzleSolved = true;
    steps.cavernRoom2ChimesPuzzleSolved = true;
    steps.boatHeadedToCavern = true;
    h.game().saveSteps();
    confirm();
    const Settings& after = h.settings();
    EXPECT_EQ(after.puzzleShipDeck1Door, (std::vector<double>{}));
    EXPECT_EQ(after.puzzleShipCargoChest, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(after.puzzleSeasideMissionAltarSequence, (std::vector<double>{}));
    EXPECT_EQ(after.puzzleSeasideMissionAltarFlames, (std::vector<double>(7, 0)));
    EXPECT_EQ(after.puzzleCavernBalconyRoom4Door,
              (Settings::NumberRows{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}));
    EXPECT_EQ(after.puzzleCavernRoom1Wall, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(after.puzzleCavernRoom2ChimesSequence, (std::vector<double>{}));
    EXPECT_EQ(after.puzzleCavernRoom2Wall,
              (std::vector<double>{0, 270, 270, 0, 0, 0, 0, 0, 0, 270, 0, 180, 90, 0, 90, 270, 0, 90, 0, 0, 90, 0, 0}));
    EXPECT_EQ(after.puzzleCavernRoom5Altar, (Settings::NumberRows{{312, 189}, {719, 189}, {312, 580}, {719, 580}}));
    EXPECT_EQ(h.game().steps(), Steps{}) << "every progress flag is unset";
}

TEST_F(ResetTest, TheScreensStartAgainFromTheirFirstVisit) {
    h.game().keeps.versionTaps = 4;
    h.game().keeps.musicVolume = 0.3;
    confirm();
    EXPECT_EQ(h.game().keeps.versionTaps, 0);
    EXPECT_FALSE(h.game().keeps.musicVolume.has_value());
}

// ---------------------------------------------------------------- the confirmation

TEST_F(ResetTest, OpeningAndCancellingLeavesEverySettingAndFileAsItWas) {
    const auto files = h.files.files;
    const Settings settings = h.settings();
    tapArea("reset game");
    h.step(600);
    EXPECT_TRUE(shows("btnResetConfirm"));
    tapArea("cancel reset");
    h.step(300);
    EXPECT_FALSE(shows("btnResetConfirm"));
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(h.files.files, files);
    EXPECT_EQ(h.settings(), settings);
    EXPECT_EQ(screen<SettingsScreen>()->resetStep(), SettingsScreen::ResetStep::Closed);
}

TEST_F(ResetTest, WhileItIsOpenNothingBeneathAnswers) {
    tapArea("reset game");
    h.step(600);
    (void)clicks();
    press(300, 260);
    move(600, 260);
    release(600, 260);
    EXPECT_EQ(h.settings().musicVolume, 0.6) << "the slider";
    h.tap(880, 26 + 31 * 4);
    EXPECT_EQ(h.settings().language, "german") << "the language list";
    auto rate = area("rate");
    ASSERT_NE(rate, nullptr);
    h.tap(rate->stageBounds().centre().x, rate->stageBounds().centre().y);
    EXPECT_TRUE(h.system().urls.empty()) << "the buttons";
    EXPECT_EQ(clicks(), 0);
}

TEST_F(ResetTest, ThePeriodicSaveStopsWhileItIsOpenAndRunsAgainOnCancel) {
    EXPECT_GT(settingsWritesOver(31'000), 0) << "the periodic save runs on the screen";
    tapArea("reset game");
    EXPECT_EQ(settingsWritesOver(61'000), 0);
    tapArea("cancel reset");
    EXPECT_GT(settingsWritesOver(31'000), 0);
}

TEST_F(ResetTest, TheKeysLeaveWhileItAsksAndThePeriodicSaveRunsAgain) {
    tapArea("reset game");
    h.step(600);
    key("escape");
    settleFade();
    EXPECT_EQ(h.scene(), "ui.main_menu");
    EXPECT_TRUE(h.probe.params("create", "ui.main_menu").empty()) << "no reset was asked for";
    EXPECT_EQ(whatTheStartFinds(h), Found::OldGame);
    EXPECT_GT(settingsWritesOver(31'000), 0);
}

TEST_F(ResetTest, OnceConfirmedTheKeysWaitAndAfterFourSecondsTheMainMenuStartsAfresh) {
    confirm();
    EXPECT_FALSE(shows("btnResetConfirm")) << "the question goes at once";
    h.step(200);
    ASSERT_TRUE(shows("btnResetting"));
    EXPECT_EQ(text("btnResetting")->text(), "Wird zurückgesetzt...");
    h.step(800);
    key("back");
    key("escape");
    h.step(1000);
    EXPECT_EQ(h.scene(), "ui.settings") << "the keys do nothing while it resets";
    h.step(1999);
    EXPECT_EQ(h.probe.count("create", "ui.main_menu"), 0) << "four seconds of the notice";
    h.step(1 + 450);
    EXPECT_EQ(h.scene(), "ui.main_menu");
    const auto params = h.probe.params("create", "ui.main_menu");
    ASSERT_TRUE(params.contains("gameReset"));
    EXPECT_EQ(params.at("gameReset"), engine::ParamValue{true});
    EXPECT_GT(settingsWritesOver(31'000), 0) << "the periodic save runs again";
}

TEST_F(ResetTest, TheMainMenusResetWordOpensTheConfirmationWithoutAClick) {
    visit("ui.main_menu");
    (void)clicks();
    h.engine().scenes.setVariable("resetGameFromMainMenu", true);
    visit("ui.settings");
    h.step(600);
    EXPECT_TRUE(shows("btnResetConfirm"));
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(h.engine().scenes.variable("resetGameFromMainMenu"), engine::ParamValue{false});
    // Once read, the next visit opens the screen as ever.
    tapArea("cancel reset");
    visit("ui.main_menu");
    visit("ui.settings");
    EXPECT_FALSE(shows("btnResetConfirm"));
}

TEST_F(ResetTest, ResettingAGameThatWasNeverSavedWorksTheSameWay) {
    h.files.files.clear();
    confirm();
    h.step(5000);
    EXPECT_EQ(h.scene(), "ui.main_menu");
    EXPECT_EQ(h.settings().currentScene, "");
    EXPECT_FALSE(h.files.has(kMarker));
}

// ---------------------------------------------------------------- a reset cut short

// The disk stops taking changes at one operation of the reset, as if the power went there; the
// next start, on a working disk, finds the old game or the new one, never a mixture.
class InterruptedResetTest : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedResetTest, TheNextStartFindsTheOldGameOrTheNewOne) {
    const int cutAt = GetParam();
    testing::Harness h;
    h.addScreen("ui.main_menu");
    playAWhile(h);
    h.goTo("ui.settings");
    h.step(10);

    int operations = 0;
    auto count = [&](const std::string&) {
        if (operations++ == cutAt) {
            h.files.failAllWrites = true;
            h.files.failRemoves = true;
        }
    };
    h.files.onWrite = count;
    h.files.onRemove = count;
    testing::tapArea(h, "reset game");
    h.step(600);
    operations = 0;
    testing::tapArea(h, "confirm reset");
    h.step(5000);
    h.files.onWrite = nullptr;
    h.files.onRemove = nullptr;
    h.files.failAllWrites = false;
    h.files.failRemoves = false;

    h.restart();
    const Found found = whatTheStartFinds(h);
    EXPECT_NE(found, Found::Neither) << "cut at operation " << cutAt;
    // Once the marker is on the disk, the reset is as good as done.
    if (cutAt > 0) {
        EXPECT_EQ(found, Found::NewGame) << "cut at operation " << cutAt;
    }
}

// The reset writes the marker, removes four files, writes the settings and removes the marker;
// 99 is past its end.
INSTANTIATE_TEST_SUITE_P(AtEveryOperation, InterruptedResetTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 99));

TEST(InterruptedReset, AMarkerAtStartFinishesTheResetBeforeAnythingReadsTheTables) {
    testing::Harness h;
    playAWhile(h);
    h.files.put(kMarker, "{}");
    h.restart();
    EXPECT_EQ(whatTheStartFinds(h), Found::NewGame);
    EXPECT_TRUE(h.system().loggedContaining("a reset was cut short"));
    // Finished, it is not done again: what the new game saves next survives the start after.
    h.game().steps().ruinsGateOpen = true;
    h.game().saveSteps();
    h.settle();
    h.restart();
    EXPECT_TRUE(h.game().steps().ruinsGateOpen);
}

TEST(InterruptedReset, ADiskThatRefusesOnceTakesTheNewGameBeforeTheScreenLeaves) {
    testing::Harness h;
    h.addScreen("ui.main_menu");
    playAWhile(h);
    h.goTo("ui.settings");
    h.step(10);
    testing::tapArea(h, "reset game");
    h.step(600);
    h.files.failWritesOf.insert("table_settings.json");
    testing::tapArea(h, "confirm reset");
    EXPECT_TRUE(h.files.has(kMarker)) << "kept while the settings are not on the disk";
    h.files.failWritesOf.clear();
    h.step(4000);
    EXPECT_FALSE(h.files.has(kMarker));
    // The player goes on with the new game; nothing resets it again at the next start.
    h.game().steps().ruinsGateOpen = true;
    h.game().saveSteps();
    h.settle();
    h.restart();
    EXPECT_TRUE(h.game().steps().ruinsGateOpen);
    EXPECT_EQ(h.settings().currentScene, "");
}

}  // namespace
}  // namespace velmorra::game
