// The more-settings screen and the credits: the version text that reveals the developer tools'
// button, the access dialog and its code, the hint cooldown's switch, the pages they open and the
// ways back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/settings_more.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::settings_cases::ByName;
using testing::settings_cases::PrintTo;
using testing::SettingsTest;

// The scene under test, and also the scene expected wherever a tap or a wrong code must lead
// nowhere.
constexpr const char* kMore = "ui.settings_more_settings";
constexpr const char* kTools = "ui.settings_developer_tools";

class MoreSettingsTest : public SettingsTest {
public:
    // Probes stand in for the tools and the credits, so a fade to either name has somewhere to
    // arrive without building the real screen. They are added before the visit, and the visit
    // happens here in the constructor, so whatever the screen reads from the build's config must
    // already be in the options.
    explicit MoreSettingsTest(testing::HarnessOptions options = {.frame = 1}) : SettingsTest{std::move(options)} {
        h.addScreen(kTools);
        h.addScreen("ui.settings_credits");
        visit(kMore);
    }
    // A missing area fails inside tapArea and returns from that helper alone, so the loop goes on
    // and reports each missed tap.
    void tapVersion(int times) {
        for (int i = 0; i < times; ++i) tapArea("version");
    }
    [[nodiscard]] bool toolsButtonShown() { return area("developer tools") != nullptr; }
    // Five taps bring the button out, and tapping it starts the dialog's 300 ms wait for its
    // field. No time is stepped here, so a test counts its milliseconds from this call.
    void openDialog() {
        tapVersion(5);
        tapArea("developer tools");
    }
    // The drawn field; null while there is none.
    engine::Node* field() {
        // Searches by name alone, unlike area(), which also asks for touch listeners and
        // visibility. Null therefore means the node is gone from the tree, not merely hidden or
        // deaf to touches.
        engine::Node* found = nullptr;
        testing::forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
            if (n.name == "code field") found = &n;
        });
        return found;
    }
    // The system's side of the field is the callback it holds for the return key; an empty
    // callback means that no field is open. It is separate from the drawn node that field() finds,
    // so tests check both.
    [[nodiscard]] bool systemFieldOpen() const { return h.system().textField != nullptr; }
};

// ---------------------------------------------------------------- the version's taps

struct TapsCase {
    std::string name;
    std::vector<int> tapsPerVisit;   // a visit of the screen for each entry
    bool shownAtTheEnd;
    // Looked at before the last visit's own taps. With {5, 1} the button is hidden on arrival,
    // although five taps were already counted, and the sixth tap shows it.
    bool shownOnArrivalAtTheLastVisit;
};

class VersionTapsTest : public MoreSettingsTest, public ::testing::WithParamInterface<TapsCase> {};

TEST_P(VersionTapsTest, FiveTapsOverAnyNumberOfVisitsShowTheButton) {
    const auto& c = GetParam();
    // The fixture's constructor has already made the first visit, so the loop leaves and comes
    // back only from the second entry on. {3, 2} is three taps, a trip to the settings and back,
    // then two more.
    for (std::size_t visitNo = 0; visitNo < c.tapsPerVisit.size(); ++visitNo) {
        if (visitNo > 0) {
            visit("ui.settings");
            visit(kMore);
        }
        if (visitNo + 1 == c.tapsPerVisit.size()) {
            EXPECT_EQ(toolsButtonShown(), c.shownOnArrivalAtTheLastVisit);
        }
        tapVersion(c.tapsPerVisit[visitNo]);
    }
    EXPECT_EQ(toolsButtonShown(), c.shownAtTheEnd);
}

// The count adds up over visits, but it is a tap that shows the button, not the arrival: {6, 0}
// has passed five and still ends hidden, while {3, 1} stops at four.
INSTANTIATE_TEST_SUITE_P(Taps, VersionTapsTest,
                         ::testing::Values(TapsCase{"fourShowNothing", {4}, false, false},
                                           TapsCase{"theFifthShowsIt", {5}, true, false},
                                           TapsCase{"threeThenTwoOnALaterVisit", {3, 2}, true, false},
                                           TapsCase{"threeThenOneIsNotEnough", {3, 1}, false, false},
                                           TapsCase{"onceReachedOneTapOnEachVisit", {5, 1}, true, false},
                                           TapsCase{"onceReachedStillHiddenOnArrival", {6, 0}, false, false}),
                         ByName{});

// Had the first five taps outlived the restart, one more would show the button, as in the case {5,
// 1}. Four taps that show nothing prove that the count began again from zero.
TEST_F(MoreSettingsTest, AfterARestartFiveTapsAreNeededAgain) {
    tapVersion(5);
    h.restart();
    h.addScreen(kTools);
    visit(kMore);
    tapVersion(4);
    EXPECT_FALSE(toolsButtonShown());
    tapVersion(1);
    EXPECT_TRUE(toolsButtonShown());
}

TEST_F(MoreSettingsTest, InTheSimulatorTheButtonIsThereAndLeadsStraightIn) {
    // The constructor has already built the screen with this flag unset, so the screen is left and
    // entered again to be built with it. No version tap is made, and no dialog comes between the
    // button and the tools.
    h.game().device.isSimulator = true;
    visit("ui.settings");
    visit(kMore);
    ASSERT_TRUE(toolsButtonShown());
    tapArea("developer tools");
    EXPECT_EQ(clicks(), 1);
    settleFade();
    EXPECT_EQ(h.scene(), kTools);
    EXPECT_FALSE(systemFieldOpen());
}

// ---------------------------------------------------------------- the access dialog

TEST_F(MoreSettingsTest, TheFieldComesThreeHundredMillisecondsAfterTheDialog) {
    openDialog();
    // One millisecond short of the wait: the dialog is already readable while neither the system's
    // field nor the drawn one exists. The next millisecond brings both together.
    h.step(299);
    EXPECT_TRUE(shows("btnContinue"));
    EXPECT_FALSE(systemFieldOpen());
    EXPECT_EQ(field(), nullptr);
    h.step(1);
    EXPECT_TRUE(systemFieldOpen());
    ASSERT_NE(field(), nullptr);
    // The resting place of the field, to which the shake after a wrong code returns.
    EXPECT_DOUBLE_EQ(field()->x, 512);
    EXPECT_DOUBLE_EQ(field()->y, 374);
}

TEST_F(MoreSettingsTest, ContinueBeforeTheFieldComesOnlyClicks) {
    openDialog();
    (void)clicks();
    // With 200 ms still to wait there is no field to read a code from, so continue must neither
    // leave the screen nor stop the wait. The settling time below runs past the moment the field
    // is due.
    h.step(100);
    tapArea("continue");
    EXPECT_EQ(clicks(), 1);
    settleFade();
    EXPECT_EQ(h.scene(), kMore);
    EXPECT_TRUE(systemFieldOpen()) << "the field still comes, and the dialog waits for it";
}

TEST_F(MoreSettingsTest, CancelBeforeTheFieldComesLeavesNoneThenOrLater) {
    openDialog();
    // Half the wait. The second after the cancel runs well past the 300 ms mark, so a wait that
    // was still alive would show itself by opening a field.
    h.step(150);
    tapArea("cancel");
    h.step(1000);
    EXPECT_FALSE(systemFieldOpen());
    EXPECT_FALSE(shows("btnContinue"));
    // Opened again, a new field comes after its own 300 ms.
    tapArea("developer tools");
    h.step(299);
    EXPECT_FALSE(systemFieldOpen());
    h.step(1);
    EXPECT_TRUE(systemFieldOpen());
}

// Both sides of the field must go with the tap itself: no time is stepped between the cancel and
// the checks.
TEST_F(MoreSettingsTest, CancelTakesAnOpenFieldAway) {
    openDialog();
    h.step(300);
    tapArea("cancel");
    EXPECT_FALSE(systemFieldOpen());
    EXPECT_EQ(field(), nullptr);
}

TEST_F(MoreSettingsTest, LeavingWithTheFieldPendingNeverMakesIt) {
    openDialog();
    // The field would be due 200 ms after the key, while the 400 ms fade is still running and the
    // old screen may not be gone yet. Leaving has to end the wait itself; the 2000 ms cover both
    // the due time and the fade.
    h.step(100);
    key("escape");
    h.step(2000);
    EXPECT_EQ(h.scene(), "ui.settings");
    EXPECT_FALSE(systemFieldOpen());
}

// The system's field is not a node of the stage, so removing the screen's nodes would not close
// it; the screen has to do so on its way out.
TEST_F(MoreSettingsTest, LeavingWithTheFieldOpenClosesIt) {
    openDialog();
    h.step(300);
    key("back");
    settleFade();
    EXPECT_EQ(h.scene(), "ui.settings");
    EXPECT_FALSE(systemFieldOpen());
}

struct CodeCase {
    std::string name;
    std::string typed;
    bool opens;
};

class AccessCodeTest : public MoreSettingsTest, public ::testing::WithParamInterface<CodeCase> {};

// Shared by both tests of the suite, so the continue button and the return key face the same
// entries. Capitals make no difference, while a blank before, after or inside makes the code
// wrong.
const auto kCodes = ::testing::Values(CodeCase{"asItIs", "wadrip", true},
                                      CodeCase{"inCapitals", "WADRIP", true},
                                      CodeCase{"mixedCase", "WaDrIp", true},
                                      CodeCase{"aBlankBefore", " wadrip", false},
                                      CodeCase{"aBlankAfter", "wadrip ", false},
                                      CodeCase{"aBlankInside", "wad rip", false},
                                      CodeCase{"nothing", "", false},
                                      CodeCase{"longer", "wadrips", false},
                                      CodeCase{"another", "letmein", false});

TEST_P(AccessCodeTest, ContinueOpensTheToolsOrShakesTheField) {
    const auto& c = GetParam();
    openDialog();
    h.step(300);
    // Stands for the player's typing: the continue button has no text handed to it and takes what
    // the system's field holds.
    h.system().fieldText = c.typed;
    (void)clicks();
    tapArea("continue");
    EXPECT_EQ(clicks(), 1);
    // Checked before any time passes, so the field is closed by the tap and not by the end of the
    // fade.
    if (c.opens) {
        EXPECT_FALSE(systemFieldOpen()) << "the field goes before the fade";
        settleFade();
        EXPECT_EQ(h.scene(), kTools);
        return;
    }
    // Five moves of 100 ms: right, left, right, left, and back to the middle.
    ASSERT_NE(field(), nullptr);
    // The shake starts with the tap, and each step ends exactly on the end of one move, ten to
    // either side of 512. Stepping any time before this loop would put the checks in the middle of
    // a move.
    for (double x : {522.0, 502.0, 522.0, 502.0, 512.0}) {
        h.step(100);
        EXPECT_DOUBLE_EQ(field()->x, x);
    }
    EXPECT_TRUE(systemFieldOpen()) << "the dialog stays for another try";
    EXPECT_EQ(h.system().fieldText, c.typed) << "what was typed stays";
    settleFade();
    EXPECT_EQ(h.scene(), kMore);
}

TEST_P(AccessCodeTest, TheReturnKeyChecksTheSameWayWithOneClick) {
    const auto& c = GetParam();
    openDialog();
    h.step(300);
    h.system().fieldText = c.typed;
    (void)clicks();
    // A copy, because a right code closes the field, which empties the system's callback while
    // this call is still running.
    auto submitted = h.system().textField;
    ASSERT_TRUE(submitted);
    // The text goes in as the callback's argument as well as in fieldText. The call is guarded and
    // then settled, the same way the fixture delivers touches and keys.
    h.engine().guarded([&] { submitted(c.typed); });
    h.settle();
    EXPECT_EQ(clicks(), 1);
    settleFade();
    // A wrong code is given the same time as a right one, so staying here means that no fade was
    // started.
    EXPECT_EQ(h.scene(), c.opens ? kTools : kMore);
}

INSTANTIATE_TEST_SUITE_P(Codes, AccessCodeTest, kCodes, ByName{});

struct MatchCase {
    std::string name;
    std::string typed;
    std::string code;
    bool matches;
};
class AccessCodeMatchTest : public ::testing::TestWithParam<MatchCase> {};
// The comparison is static and takes the code as an argument, so it is tried without a harness or
// a screen.
TEST_P(AccessCodeMatchTest, LettersAreLoweredAndNothingIsTrimmed) {
    EXPECT_EQ(MoreSettingsScreen::accessCodeMatches(GetParam().typed, GetParam().code), GetParam().matches);
}
// A tab counts as a character like a blank does, digits pass unchanged, and an accented letter is
// not reduced to its plain one.
INSTANTIATE_TEST_SUITE_P(Matches, AccessCodeMatchTest,
                         ::testing::Values(MatchCase{"same", "abc", "abc", true},
                                           MatchCase{"capitals", "ABC", "abc", true},
                                           MatchCase{"tabAfter", "abc\t", "abc", false},
                                           MatchCase{"digitsStayDigits", "ab1", "ab1", true},
                                           MatchCase{"shorter", "ab", "abc", false},
                                           MatchCase{"accentedIsNotPlain", "ábc", "abc", false},
                                           MatchCase{"emptyCodeOnlyEmpty", "", "", true}),
                         ByName{});

// Builds its own harness, because the code belongs to the config a game is started with. The entry
// is typed with capitals against a code in lower case, and the log is searched after the whole way
// through to the tools.
TEST(AccessCode, IsASettingOfTheBuildAndNeverPrinted) {
    testing::Harness h{{.config = [] {
        BuildConfig c;
        c.developerAccessCode = "lanternkeep";
        return c;
    }()}};
    h.addScreen(kTools);
    h.goTo(kMore);
    for (int i = 0; i < 5; ++i) testing::tapArea(h, "version");
    testing::tapArea(h, "developer tools");
    h.step(300);
    h.system().fieldText = "LanternKeep";
    testing::tapArea(h, "continue");
    h.step(1000);
    EXPECT_EQ(h.scene(), kTools);
    for (const auto& line : h.system().logged) EXPECT_EQ(line.find("lanternkeep"), std::string::npos) << line;
}

class DesktopMacStoreTest : public MoreSettingsTest {
public:
    // The config travels up through the base constructors because MoreSettingsTest visits the
    // screen in its own; set in the test body, it would come after the screen was built.
    DesktopMacStoreTest()
        : MoreSettingsTest{{.config = [] {
                                BuildConfig c;
                                c.publishForAppStore = 5;
                                return c;
                            }(),
                            .frame = 1}} {}
};

TEST_F(DesktopMacStoreTest, TheDialogHasNoFieldAndContinueGoesStraightIn) {
    openDialog();
    // Well past the 300 ms after which other builds show a field, so its absence is final and not
    // a matter of waiting.
    h.step(1000);
    EXPECT_FALSE(systemFieldOpen());
    EXPECT_EQ(field(), nullptr);
    (void)clicks();
    tapArea("continue");
    EXPECT_EQ(clicks(), 1);
    settleFade();
    EXPECT_EQ(h.scene(), kTools);
}

TEST_F(MoreSettingsTest, TheBackdropTakesEveryTouchWhileTheDialogShows) {
    openDialog();
    h.step(600);
    (void)clicks();
    for (const char* beneath : {"support", "privacy", "version"}) {
        // area() looks at the node's own state and not at what lies in front of it, so it still
        // finds the covered buttons. The tap is then made at the real place on the stage, where
        // the backdrop has to swallow it.
        auto node = area(beneath);
        ASSERT_NE(node, nullptr) << beneath;
        h.tap(node->stageBounds().centre().x, node->stageBounds().centre().y);
    }
    EXPECT_TRUE(h.system().urls.empty());
    // The five are openDialog's own; a sixth would mean that the tap on the version got through.
    EXPECT_EQ(h.game().keeps.versionTaps, 5);
    EXPECT_EQ(clicks(), 0);
}

// ---------------------------------------------------------------- the switch, the pages, the ways back

TEST_F(MoreSettingsTest, TheHintCooldownSwitchIsSavedAtOnceAndShownOnTheNextVisit) {
    // The setting starts on, so the first tap turns it off. The file is read with no time stepped
    // in between, which leaves no room for a later periodic save to do the writing.
    tapArea("hint cooldown");
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(h.settings().hintsCooldownOn);
    EXPECT_EQ(savedSettings()["hintsCooldownOn"], false);
    // The switch is built anew from the setting. If it came back showing on, the tap below would
    // turn it off again and both checks after it would fail.
    visit("ui.settings");
    visit(kMore);
    // Shown off, a tap turns it on.
    tapArea("hint cooldown");
    EXPECT_TRUE(h.settings().hintsCooldownOn);
    EXPECT_EQ(savedSettings()["hintsCooldownOn"], true);
}

TEST_F(MoreSettingsTest, TheVersionIsShown) { EXPECT_TRUE(shows("App Version: 4.0")); }

TEST_F(MoreSettingsTest, TheScreenHasTheOneSwitch) {
    int switches = 0;
    testing::forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
        // The second half of the condition would count any node with "motion" in its name, so a
        // switch for motion on this screen would raise the count to two.
        if (n.name == "hint cooldown" || n.name.find("motion") != std::string::npos) ++switches;
    });
    EXPECT_EQ(switches, 1);
    // Still without a value, neither true nor false: opening the screen must not fill it in.
    EXPECT_FALSE(h.settings().allowMotionSensitiveAnimations.has_value());
}

struct PageCase {
    std::string name;
    std::string area;
    // Empty when the button stays within the game. A button with an address opens that page and
    // leaves the scene as it is, so its case expects kMore.
    std::string url;
    std::string scene;   // where the screen then is
};

class MorePagesTest : public MoreSettingsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MorePagesTest, EachButtonClicksAndGoesItsWay) {
    const auto& c = GetParam();
    tapArea(c.area);
    EXPECT_EQ(clicks(), 1);
    if (c.url.empty()) {
        EXPECT_TRUE(h.system().urls.empty());
    } else {
        // Asserted before the element is read, since indexing an empty list would be undefined.
        ASSERT_EQ(h.system().urls.size(), 1u);
        EXPECT_EQ(h.system().urls[0], c.url);
    }
    settleFade();
    EXPECT_EQ(h.scene(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MorePagesTest,
    ::testing::Values(PageCase{"support", "support", "https://www.lanternbay.example/support", kMore},
                      PageCase{"privacy", "privacy", "https://www.lanternbay.example/privacy-no-collection/", kMore},
                      PageCase{"credits", "credits", "", "ui.settings_credits"},
                      PageCase{"back", "back", "", "ui.settings"}),
    ByName{});

TEST_F(MoreSettingsTest, TheKeysGoBackToTheSettings) {
    for (const char* name : {"back", "escape"}) {
        // The key of the round before has left for the settings, so each round comes back first
        // and then empties the sounds, leaving the key's own click to be counted.
        visit(kMore);
        (void)clicks();
        key(name);
        EXPECT_EQ(clicks(), 1) << name;
        settleFade();
        EXPECT_EQ(h.scene(), "ui.settings") << name;
    }
}

// ---------------------------------------------------------------- the credits

class CreditsTest : public SettingsTest {
public:
    // Built on SettingsTest and not on MoreSettingsTest, which puts a probe in place of this very
    // scene; here the real credits are needed.
    CreditsTest() { visit("ui.settings_credits"); }
};

struct ServiceCase {
    // Serves both as the name of the touch area to tap and as the name of the case.
    std::string name;
    std::string url;
};

class CreditsServiceTest : public CreditsTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(CreditsServiceTest, OpensTheMakersPageAndTheCreditsStay) {
    tapArea(GetParam().name);
    EXPECT_EQ(clicks(), 1);
    ASSERT_EQ(h.system().urls.size(), 1u);
    EXPECT_EQ(h.system().urls[0], GetParam().url);
    // Time enough for a fade to end, so that one wrongly started along with the page would be
    // seen.
    settleFade();
    EXPECT_EQ(h.scene(), "ui.settings_credits");
}

INSTANTIATE_TEST_SUITE_P(Services, CreditsServiceTest,
                         ::testing::Values(ServiceCase{"website", "https://www.lanternbay.example"},
                                           ServiceCase{"facebook", "https://www.facebook.com/lanternbaygames"},
                                           ServiceCase{"twitter", "https://twitter.com/lanternbaygames"},
                                           ServiceCase{"instagram", "https://www.instagram.com/lanternbaygames"},
                                           ServiceCase{"youtube", "https://www.youtube.com/@lanternbaygames"}),
                         ByName{});

// The two ways back differ: the button goes up one screen, while the keys pass over more settings.
// The credits are therefore visited again before each key.
TEST_F(CreditsTest, TheBackButtonLeadsToMoreSettingsAndTheKeysStraightToTheSettings) {
    tapArea("back");
    EXPECT_EQ(clicks(), 1);
    settleFade();
    EXPECT_EQ(h.scene(), kMore);
    for (const char* name : {"back", "escape"}) {
        visit("ui.settings_credits");
        (void)clicks();
        key(name);
        EXPECT_EQ(clicks(), 1);
        settleFade();
        EXPECT_EQ(h.scene(), "ui.settings") << name;
    }
}

// Both are language keys, so the test does not depend on the wording of a translation.
TEST_F(CreditsTest, ShowsItsTitleAndText) {
    EXPECT_TRUE(shows("btnCredits"));
    EXPECT_TRUE(shows("credits"));
}

TEST(CreditsWide, AWideScreenDrawsCloserTogether) {
    // One height on each side of the 570 used below: 1024 by 768 gets the usual layout and 1024 by
    // 540 the wide one. Each has a game of its own, as the window's size is an option of the
    // harness.
    for (double windowHeight : {768.0, 540.0}) {
        testing::Harness h{{.windowWidth = 1024, .windowHeight = windowHeight, .frame = 1}};
        h.goTo("ui.settings_credits");
        h.step(10);
        const bool wide = windowHeight < 570;
        // The back button hangs from the visible top edge, so its height is checked relative to
        // this value; the website button is checked at a fixed stage height.
        const double top = h.engine().stage.screenTop();
        auto back = testing::findArea(h, "back");
        ASSERT_NE(back, nullptr);
        EXPECT_DOUBLE_EQ(back->xScale, wide ? 0.7 : 0.8);
        EXPECT_DOUBLE_EQ(back->x, wide ? 85 : 70);
        EXPECT_DOUBLE_EQ(back->y, top + (wide ? 50 : 70));
        auto website = testing::findArea(h, "website");
        ASSERT_NE(website, nullptr);
        EXPECT_DOUBLE_EQ(website->stageBounds().centre().y, wide ? 580 : 604);
        // A resize puts the back button against the corner again.
        h.event("resize");
        // The same node is read again, so the resize has to move the existing button and not
        // replace it. In the wide layout it comes to rest 40 below the top instead of the 50 it
        // was created with; in the usual one it stays at 70.
        EXPECT_DOUBLE_EQ(back->y, top + (wide ? 40 : 70));
    }
}

}  // namespace
}  // namespace velmorra::game
