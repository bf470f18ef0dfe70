// The main menu on a whole game in memory: which word begins it, the one-time offer of the
// tutorial, Start and Continue with their music, the reset of a finished game, the landing that
// plays once a run, the entry after a game reset, and the exit alert.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/main_menu.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::HarnessOptions;
using testing::settings_cases::ByName;

// Runs the main menu in a harness and checks what each word does with the saved settings: which
// scene it reaches, which music channel plays and what is written. Tests set the settings first
// and then open the menu, because it chooses its words as it is shown. A tap starts a fade and the
// scene changes only partway through it, so checks on flags and sounds come right after the tap
// and checks on the scene after a wait. The layout tests build a harness for each window size,
// while the others share the fixture's.
constexpr const char* kMenu = "ui.main_menu";
constexpr const char* kPlace = "scenes.ruins_gate";

// Adds the menu's own helpers to the settings fixture, whose harness and tap, text and key helpers
// the tests below use.
class MainMenuTest : public testing::SettingsTest {
public:
    explicit MainMenuTest(HarnessOptions options = {.frame = 4}) : SettingsTest{std::move(options)} {
        // The screens the menu's words lead to, added so that a tap can be checked by the name of
        // the scene it reaches.
        for (const char* screen : {"ui.settings", "ui.more_games", "ui.story_intro", "ui.settings_how_to_play"})
            h.addScreen(screen);
    }

    void openMenu() {
        visit(kMenu);
        // The black fade of the launch screen is not run: the words answer at once.
    }
    // The value of a Music entry is also the number of its mixer channel, hence the cast.
    [[nodiscard]] bool playing(Music music) { return h.game().mixer.isChannelPlaying(static_cast<int>(music)); }
    [[nodiscard]] MainMenu& menu() { return *screen<MainMenu>(); }
    // Counts one name but empties the whole log, so two names cannot be counted over the same
    // stretch with two calls. A test that needs both takes the log once and counts in its copy.
    [[nodiscard]] int soundsNamed(const std::string& name) {
        int n = 0;
        for (const auto& s : h.core().takeSoundsPlayed()) n += s == name ? 1 : 0;
        return n;
    }
};

// Every word of the menu stands whole on the screen, at 4:3, at 16:9 (not yet a wide screen for the
// game) and on the wide screens.
TEST(MainMenuLayout, EveryWordStandsWholeOnTheScreen) {
    for (auto [w, h] : {std::pair{1024.0, 768.0}, std::pair{1280.0, 720.0}, std::pair{1366.0, 768.0},
                        std::pair{1300.0, 700.0}, std::pair{1600.0, 800.0}, std::pair{768.0, 1024.0}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        testing::Harness harness{{.windowWidth = w, .windowHeight = h, .frame = 1}};
        harness.goTo(kMenu);
        harness.step(6000);
        auto& stage = harness.engine().stage;
        // The bounds are checked only for words that are found, so a missing word would pass
        // unnoticed. The count of 4 catches that, and a word that stands there twice as well.
        int seen = 0;
        testing::forEachNode(stage.root(), [&](engine::Node& n) {
            for (const char* word : {"start", "how to play", "more games", "settings"}) {
                if (n.name != word) continue;
                ++seen;
                auto box = n.stageBounds();
                EXPECT_GE(box.top, stage.screenTop()) << word;
                EXPECT_LE(box.top + box.height, stage.screenBottom()) << word;
            }
        });
        EXPECT_EQ(seen, 4);
    }
}

// The title stands above the panel and the panel whole above the bottom edge, with room between,
// in every window shape, whether the menu was built in it or the window was resized to it.
TEST(MainMenuLayout, TheTitleStandsAboveThePanelAndThePanelClearOfTheBottom) {
    // The window the menu is built in and the one it ends in. Equal sizes test the first layout,
    // different ones the layout after a resize.
    struct Shape {
        double startWidth, startHeight;
        double width, height;
    };
    for (const Shape c : {Shape{1024, 768, 1024, 768}, Shape{1280, 720, 1280, 720}, Shape{1300, 700, 1300, 700},
                          Shape{1600, 800, 1600, 800}, Shape{1024, 768, 1300, 700}, Shape{1600, 800, 1024, 768},
                          Shape{768, 1024, 768, 1024}, Shape{1280, 1024, 1280, 1024}}) {
        SCOPED_TRACE(std::to_string(c.startWidth) + "x" + std::to_string(c.startHeight) + " to " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        testing::Harness harness{{.windowWidth = c.startWidth, .windowHeight = c.startHeight, .frame = 1}};
        harness.goTo(kMenu);
        harness.step(100);
        auto& stage = harness.engine().stage;
        // The stage takes its new size before the event goes out, so whatever answers the event
        // lays itself out against the new edges.
        stage.fitWindow(c.width, c.height);
        harness.event("resize");
        harness.step(6000);
        engine::Node* panel = nullptr;
        engine::Node* art = nullptr;
        // The panel is known by its node name, the title only by its picture. The kind is tested
        // first because the cast to Image is valid for image nodes alone.
        testing::forEachNode(stage.root(), [&](engine::Node& n) {
            if (n.name == "menu panel") panel = &n;
            if (n.kind() == engine::NodeKind::Image &&
                static_cast<engine::Image&>(n).path == "images/objects/obj_main_menu_title.png")
                art = &n;
        });
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(art, nullptr);
        const engine::Box p = panel->stageBounds(), t = art->stageBounds();
        EXPECT_LE(t.bottom(), p.top) << "the title lies above the panel";
        EXPECT_GE(t.top, stage.screenTop());
        EXPECT_LE(p.bottom(), stage.screenBottom() - 7.99) << "the panel keeps clear of the bottom";
        // A panel could meet the two gaps above simply by shrinking. This floor of 285 (380 *
        // 0.75) rules that out.
        EXPECT_GE(p.height, 380 * 0.75) << "the words stay large enough to read";
    }
}

// ---------------------------------------------------------------- the first word

TEST_F(MainMenuTest, TheFirstWordFollowsTheSavedGameAndACompletedGameOffersOnlyItsReset) {
    struct Case {
        std::string scene;
        bool completed;
        const char* shown;
    };
    // Completion outranks the saved scene: a finished game offers its reset whether or not a scene
    // is saved. Only an unfinished game looks at the scene, with an empty name giving Start and
    // any other Continue.
    for (const Case& c : {Case{"", false, "btnStart"}, Case{kPlace, false, "btnContinue"},
                          Case{kPlace, true, "btnResetGame"}, Case{"", true, "btnResetGame"}}) {
        SCOPED_TRACE(c.scene + (c.completed ? " completed" : ""));
        h.settings().currentScene = c.scene;
        h.game().steps().completedGame = c.completed;
        openMenu();
        for (const char* word : {"btnStart", "btnContinue", "btnResetGame"})
            EXPECT_EQ(shows(word), std::string{word} == c.shown) << word;
        // The other ways out are there whatever the first word is.
        for (const char* word : {"btnHowToPlay", "btnMoreGames", "btnSettings"}) EXPECT_TRUE(shows(word)) << word;
        EXPECT_TRUE(shows("btnExitGame"));
        // Leaves the menu so that the next round enters it again and it chooses its first word
        // from the new settings.
        visit("ui.settings");
    }
}

TEST_F(MainMenuTest, TheWordsAreTheCapitalsOfTheirTexts) {
    openMenu();
    EXPECT_EQ(text("btnStart")->text(), "START");
    EXPECT_EQ(text("btnMoreGames")->text(), "MORE GAMES");
    EXPECT_EQ(text("btnExitGame")->text(), "EXIT GAME");
}

TEST_F(MainMenuTest, TheResetWordOpensTheSettingsWithTheirConfirmationAsked) {
    h.game().steps().completedGame = true;
    openMenu();
    tapText("btnResetGame");
    EXPECT_EQ(clicks(), 1);
    // The variable is set by the tap itself, before the fade has run, so it is already there when
    // the settings screen opens.
    EXPECT_EQ(h.engine().scenes.variable(MainMenu::kResetFromMainMenu), engine::ParamValue{true});
    settleFade();
    EXPECT_EQ(h.scene(), "ui.settings");
}

// ---------------------------------------------------------------- Start and the offer

struct OfferCase {
    // Becomes the suffix of the test's name through ByName. Such names allow no spaces, so it is
    // kept apart from the touch area: "noThanks" here, "no thanks" there.
    const char* name;
    const char* answer;   // the touch area of the offer's button
    const char* leadsTo;
    bool newGame;         // the start sequence ran
};

class OfferTest : public MainMenuTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, TheFirstStartAsksOnceAndEitherAnswerIsKeptForGood) {
    const auto& c = GetParam();
    openMenu();
    h.core().takeSoundsPlayed();
    tapText("btnStart");
    EXPECT_EQ(clicks(), 1);
    h.step(500);
    EXPECT_TRUE(shows("learnToPlayBeforeStarting"));
    EXPECT_EQ(h.scene(), kMenu);
    // Nothing beneath the offer answers while it is shown.
    tapText("btnMoreGames");
    settleFade();
    EXPECT_EQ(h.scene(), kMenu);

    // Sets both the setting and the local copy to -1. A started game stamps a value of 0 or more,
    // so any difference from -1 means the start sequence ran.
    const double stamp = h.settings().timestampGameStarted = -1;
    const int writes = h.settingsWrites();
    tapArea(c.answer);
    // Checked with no step after the tap: the answer is kept and written at once, so it holds even
    // if the player quits during the fade.
    EXPECT_TRUE(h.settings().overlayHowToPlayClosed);
    EXPECT_GT(h.settingsWrites(), writes);
    EXPECT_EQ(h.settings().timestampGameStarted != stamp, c.newGame);
    settleFade();
    settleFade();
    EXPECT_EQ(h.scene(), c.leadsTo);

    // Never again, not even after a game reset: Start goes straight to the letter.
    h.settings().resetForNewGame();
    h.engine().scenes.gotoScene(kMenu, {.params = {{"gameReset", true}}});
    h.step(10);
    tapText("btnStart");
    settleFade();
    settleFade();
    EXPECT_EQ(h.scene(), "ui.story_intro");
}

// Accepting opens the instructions without starting the game, so the timestamp stays at -1.
// Declining goes on to the start sequence at once.
INSTANTIATE_TEST_SUITE_P(Answers, OfferTest,
                         ::testing::Values(OfferCase{"okay", "okay", "ui.settings_how_to_play", false},
                                           OfferCase{"noThanks", "no thanks", "ui.story_intro", true}),
                         ByName{});

TEST_F(MainMenuTest, StartBeginsTheGameToThePuzzleMusicThroughAWhiteFadeAndASecondTapDoesNothing) {
    // The offer counts as answered, so the tap on Start begins the game directly.
    h.settings().overlayHowToPlayClosed = true;
    openMenu();
    h.step(2000);
    ASSERT_TRUE(playing(Music::Main));
    h.core().takeSoundsPlayed();
    h.settings().timestampGameStarted = -1;
    tapText("btnStart");
    EXPECT_GE(h.settings().timestampGameStarted, 0);
    // The menu is still the current scene during the fade, so this tap lands on the same word. The
    // counts of 1 below show that it neither clicks nor starts the sequence again.
    tapText("btnStart");
    const auto sounds = h.core().takeSoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "menuButtonClick"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "harp1"), 1);
    // At 500 the white is rising and the menu is still the scene. At 1010 the change has happened,
    // so it takes place under the white at about 1000.
    h.step(500);
    EXPECT_GT(h.core().fadeWhiteRect().alpha, 0) << "a white fade";
    EXPECT_EQ(h.scene(), kMenu);
    h.step(510);
    EXPECT_EQ(h.scene(), "ui.story_intro");
    // The music takes longer than the scene change: both channels are checked only after another
    // 2500, when the main theme must have stopped and not just faded lower.
    h.step(2500);
    EXPECT_TRUE(playing(Music::Puzzle));
    EXPECT_FALSE(playing(Music::Main));
}

// ---------------------------------------------------------------- Continue

struct ContinueCase {
    const char* name;
    const char* musicType;
    // The whole set of channels expected to play; each of the five the test looks at that is not
    // listed must be silent.
    std::vector<Music> playing;
};

class ContinueTest : public MainMenuTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTest, ContinueGoesToTheSavedSceneWithTheMusicOfItsType) {
    const auto& c = GetParam();
    h.settings().currentScene = kPlace;
    h.settings().currentSceneMusicType = c.musicType;
    openMenu();
    h.step(2000);
    // The same -1 marker as for Start, but here it must survive, since continuing is not a new
    // game.
    const double stamp = h.settings().timestampGameStarted = -1;
    tapText("btnContinue");
    EXPECT_EQ(clicks(), 1);
    h.step(1010);
    EXPECT_EQ(h.scene(), kPlace);
    h.step(3000);
    // Checks the silent channels as well as the playing one, so a main theme left running under
    // the scene's music would fail.
    for (Music m : {Music::Main, Music::Puzzle, Music::Seaside, Music::Castle, Music::Sky}) {
        bool expected = std::find(c.playing.begin(), c.playing.end(), m) != c.playing.end();
        EXPECT_EQ(playing(m), expected) << "channel " << static_cast<int>(m);
    }
    EXPECT_EQ(h.settings().timestampGameStarted, stamp) << "Continue does not restart the gameplay timer";
}

// "story" shares the puzzle music. An empty type and one the game does not know, "jungle", both
// fall back to the main theme instead of leaving silence.
INSTANTIATE_TEST_SUITE_P(
    MusicTypes, ContinueTest,
    ::testing::Values(ContinueCase{"story", "story", {Music::Puzzle}}, ContinueCase{"puzzle", "puzzle", {Music::Puzzle}},
                      ContinueCase{"main", "main", {Music::Main}}, ContinueCase{"seaside", "seaside", {Music::Seaside}},
                      ContinueCase{"castle", "castle", {Music::Castle}}, ContinueCase{"sky", "sky", {Music::Sky}},
                      ContinueCase{"empty", "", {Music::Main}}, ContinueCase{"unknown", "jungle", {Music::Main}}),
    ByName{});

TEST_F(MainMenuTest, ContinueResumesTheHintCooldownOnlyWhenSecondsAreLeft) {
    for (int left : {0, 40}) {
        SCOPED_TRACE(left);
        h.settings().currentScene = kPlace;
        h.settings().hintsCooldownSecondsLeft = left;
        // Stops any timer already running, so a ticking one at the end can only come from
        // Continue. With 0 seconds left it must stay stopped, with 40 it must run.
        h.game().hints.stopCooldownTimer();
        openMenu();
        tapText("btnContinue");
        h.step(2100);  // the white fade there and back
        EXPECT_EQ(h.scene(), kPlace);
        EXPECT_EQ(h.game().hints.ticking(), left > 0);
    }
}

TEST_F(MainMenuTest, ASavedSceneTheBuildCannotShowLeavesThePlayerOnTheMenu) {
    h.settings().currentScene = "scenes.nowhere";
    // The music type is valid although the scene is not, so this also shows that the music does
    // not change when the scene cannot.
    h.settings().currentSceneMusicType = "sky";
    openMenu();
    tapText("btnContinue");
    settleFade();
    EXPECT_EQ(h.scene(), kMenu);
    h.step(3000);
    EXPECT_FALSE(playing(Music::Sky));
    // The other words still answer.
    tapText("btnSettings");
    // A failed change must not leave the menu locked as it is after a successful tap, or the
    // player would be stuck on it.
    settleFade();
    EXPECT_EQ(h.scene(), "ui.settings");
}

// ---------------------------------------------------------------- once a run, and after a reset

TEST_F(MainMenuTest, TheAirshipLandsOnTheFirstShowingOfARunOnly) {
    openMenu();
    EXPECT_EQ(soundsNamed("airshipLanding"), 1);
    EXPECT_TRUE(h.game().globals.introAnimationCompleted);
    visit("ui.settings");
    visit(kMenu);
    // The first count emptied the log, so this 0 covers only the second showing.
    EXPECT_EQ(soundsNamed("airshipLanding"), 0);
    h.restart();
    // The restarted game reaches the menu by itself within this time; the test does not visit it.
    h.step(4000);
    EXPECT_EQ(h.scene(), kMenu);
    EXPECT_EQ(soundsNamed("airshipLanding"), 1) << "a new run lands again";
}

TEST_F(MainMenuTest, AfterAGameResetTheMenuStartsAfreshAndThePeriodicSaveRunsAgain) {
    openMenu();
    // Leaves traces of the old game: version taps half counted, the periodic save cancelled and a
    // hint cooldown running.
    h.game().keeps.versionTaps = 3;
    h.game().cancelSavePeriodically();
    h.settings().hintsCooldownOn = true;
    h.settings().hintsCooldownSecondsLeft = 100;
    h.core().takeSoundsPlayed();
    // Opens the menu again from the menu itself. The gameReset parameter is what marks this entry
    // as following a reset.
    h.engine().scenes.gotoScene(kMenu, {.params = {{"gameReset", true}}});
    h.step(10);
    EXPECT_TRUE(shows("btnStart"));
    // The run is still the same one, so its landing has already been played and a reset does not
    // bring it back.
    EXPECT_EQ(soundsNamed("airshipLanding"), 0);
    EXPECT_EQ(h.game().keeps.versionTaps, 0);
    const int writes = h.settingsWrites();
    // Counts from after the entry, so the rise comes from the timer and not from writes made while
    // opening. The periodic save must fall due at least once within 31,000.
    h.step(31'000);
    EXPECT_GT(h.settingsWrites(), writes) << "the periodic save";
}

// ---------------------------------------------------------------- leaving the game

TEST_F(MainMenuTest, TheBackKeysAskBeforeQuittingAndOnlyTheSecondButtonQuits) {
    openMenu();
    auto& alerts = h.game().alerts;
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        // Each round opens the alert with a different key, so both are shown to ask.
        key(answer == 1 ? "back" : "escape");
        ASSERT_TRUE(alerts.isOpen()) << "one alert a press";
        EXPECT_EQ(alerts.title(), h.game().texts.getLangText("btnExitGameConfirm"));
        EXPECT_FALSE(h.system().quitAsked) << "the key that asks does not answer";
        ASSERT_TRUE(alerts.press(answer));
        EXPECT_FALSE(alerts.isOpen());
        // The first button only closes the alert and the second asks to quit. The system here just
        // records the request, so the test can go on after it.
        EXPECT_EQ(h.system().quitAsked, answer == 2);
    }
    // Answered by keys: return cancels, and a second escape leaves.
    key("back");
    key("enter");
    EXPECT_FALSE(alerts.isOpen());
    EXPECT_TRUE(h.system().alerts.empty()) << "drawn by the game, not the system";
    EXPECT_EQ(h.scene(), kMenu);
}

TEST_F(MainMenuTest, TheMakersPagesOpenFromTheIconsAndTheMenuStays) {
    openMenu();
    h.step(3000);
    for (const char* icon : {"facebook", "twitter", "instagram", "youtube", "newsletter"}) tapArea(icon);
    const auto& config = h.game().config;
    // The whole list is compared, so the order of the taps matters and a page opened twice would
    // fail. The newsletter address is put together from the host, a fixed middle part and the
    // list's id.
    EXPECT_EQ(h.system().urls, (std::vector<std::string>{config.facebookPage, config.twitterPage, config.instagramPage,
                                                         config.youtubeChannel,
                                                         config.newsletterHost + "/h/i/" + config.newsletterListId}));
    EXPECT_EQ(clicks(), 5);
    EXPECT_EQ(h.scene(), kMenu);
}

class ExitButtonTest : public MainMenuTest, public ::testing::WithParamInterface<int> {
public:
    ExitButtonTest() : MainMenuTest{options()} {}
    // Static because its result goes to the base constructor, before this object is built.
    // GetParam can be used that early as it is static too, and the store must be set before the
    // harness creates the game.
    static HarnessOptions options() {
        HarnessOptions o{.frame = 4};
        o.config.publishForAppStore = GetParam();
        return o;
    }
};

TEST_P(ExitButtonTest, TheExitButtonQuitsOnEveryBuildButApplesMobileOne) {
    openMenu();
    h.step(3000);
    const bool apple = GetParam() == 1;
    // With store 1 the area is missing altogether, not just without effect. With the others a tap
    // quits straight away, without the alert that the keys bring up.
    EXPECT_EQ(area("exit") != nullptr, !apple);
    if (!apple) {
        tapArea("exit");
        EXPECT_TRUE(h.system().quitAsked);
    }
    // The keys ask on every build.
    key("back");
    EXPECT_TRUE(h.game().alerts.isOpen());
}

// Store 1 takes the branch without the button; 2, 3 and 5 take the one with it.
INSTANTIATE_TEST_SUITE_P(Stores, ExitButtonTest, ::testing::Values(1, 2, 3, 5));

}  // namespace
}  // namespace velmorra::game
