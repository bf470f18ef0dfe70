// The settings screen: the two volume sliders by their track's rules, the language list and the
// texts that follow it at once, the buttons and their links, the ways back to the main menu.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ui/settings_screen.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::settings_cases::ByName;
using testing::settings_cases::PrintTo;
using testing::SettingsTest;

// A knob is found on the stage by the path of its picture, so these strings have to match the
// paths the screen loads. With a path that matches nothing, knobX answers -1 and the comparisons
// fail.
constexpr const char* kMusicKnob = "images/buttons/btn_slider_music.png";
constexpr const char* kSoundKnob = "images/buttons/btn_slider_sound.png";
// The heights at which the tests put the finger down. Only the press has to hit the slider, since
// a later move may leave this height and still drag the knob.
constexpr double kMusicY = 260;
constexpr double kSoundY = 340;

// ---------------------------------------------------------------- the track's arithmetic

struct TrackCase {
    std::string name;
    // Where the knob ends up for that finger, held between 233 and 674. The volume is then read
    // from this clamped place and not from the finger.
    double fingerX;
    double knobX;
    double volume;
};

class VolumeTrackTest : public ::testing::TestWithParam<TrackCase> {};

// The two steps run in the order a drag needs them. A finger at 990 first becomes a knob at 674,
// and only then a volume of 1; reading the volume straight from 990 would pass over the clamp.
TEST_P(VolumeTrackTest, TheKnobAndTheVolumeGoTogether) {
    const auto& c = GetParam();
    const double knob = VolumeTrack::knobFor(c.fingerX);
    EXPECT_DOUBLE_EQ(knob, c.knobX);
    EXPECT_DOUBLE_EQ(VolumeTrack::volumeAt(knob), c.volume);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, VolumeTrackTest,
    ::testing::Values(TrackCase{"farLeftIsSilence", 40, 233, 0},
                      TrackCase{"leftEnd", 233, 233, 0},
                      TrackCase{"silentUpTo256", 256, 256, 0},
                      TrackCase{"justPastTheSilentPart", 257, 257, 0.05},
                      TrackCase{"middle", 453.5, 453.5, 0.5},
                      TrackCase{"halfAPercentRoundsUp", 288.125, 288.125, 0.13},
                      TrackCase{"at671", 671, 671, 0.99},
                      TrackCase{"at672", 672, 672, 1},
                      TrackCase{"at673", 673, 673, 1},
                      TrackCase{"rightEnd", 674, 674, 1},
                      // Beyond the end the knob stops, and the volume with it.
                      TrackCase{"farRightIsFull", 990, 674, 1}),
    ByName{});

// The way back from volume to knob is not an exact inverse. 0.05 lands at 233 + 22.05 = 255.05,
// which lies within the silent part up to 256, so reading that knob again gives 0 and not 0.05.
TEST(VolumeTrack, AStoredVolumePlacesTheKnob) {
    EXPECT_DOUBLE_EQ(VolumeTrack::knobAt(0), 233);
    EXPECT_DOUBLE_EQ(VolumeTrack::knobAt(0.9), 233 + 0.9 * 441);
    EXPECT_DOUBLE_EQ(VolumeTrack::knobAt(0.05), 255.05);
    EXPECT_DOUBLE_EQ(VolumeTrack::knobAt(1), 674);
    // A knob put where 0.05 puts it stands for silence.
    EXPECT_DOUBLE_EQ(VolumeTrack::volumeAt(VolumeTrack::knobAt(0.05)), 0);
}

// ---------------------------------------------------------------- the sliders under a finger

class SettingsScreenTest : public SettingsTest {
protected:
    // The constructor opens the screen, so each test built on this fixture, the parameterised ones
    // below included, begins with the settings already showing.
    SettingsScreenTest() { visit("ui.settings"); }

    // Where a knob's picture stands on the stage now.
    double knobX(const std::string& picture) {
        // Stays -1 when no image has this path, a value no test expects, so a missing knob fails
        // the comparison.
        double x = -1;
        // The kind is checked before the cast, because only image nodes have a path. The node's
        // own origin is turned into stage coordinates, which makes the answer comparable with the
        // finger's x whatever groups the knob sits in.
        testing::forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
            if (n.kind() == engine::NodeKind::Image && static_cast<engine::Image&>(n).path == picture)
                x = n.localToStage({0, 0}).x;
        });
        return x;
    }
};

struct DragCase {
    std::string name;
    bool music;
    double start;                 // the volume stored before
    double pressX;
    // The finger's places between press and release, in order. An empty list makes the case a
    // plain tap, released where it was pressed.
    std::vector<double> moves;
    double volumeAfter;           // stored once the finger lifts
    double knobAfter;
};

class SliderDragTest : public SettingsScreenTest, public ::testing::WithParamInterface<DragCase> {};

// Runs a whole drag and compares three things that must agree: the volume in memory, the knob on
// the stage and the value in the saved file.
TEST_P(SliderDragTest, TheReleaseStoresWhatTheKnobShows) {
    const auto& c = GetParam();
    // The screen takes its working volumes from the settings on its first visit after a start.
    (c.music ? h.settings().musicVolume : h.settings().soundVolume) = c.start;
    // Setting the stored volume is not enough while the screen holds working volumes of its own.
    // Clearing the kept state and then leaving and entering again makes the screen read c.start;
    // without this the drag would begin from the old volume.
    h.game().keeps = {};
    visit("ui.main_menu");
    visit("ui.settings");
    const double y = c.music ? kMusicY : kSoundY;
    press(c.pressX, y);
    for (double x : c.moves) move(x, y);
    // The finger lifts where it last was, so the release adds no movement of its own. Any change
    // of the knob comes from the moves alone.
    release(c.moves.empty() ? c.pressX : c.moves.back(), y);

    const double stored = c.music ? h.settings().musicVolume : h.settings().soundVolume;
    EXPECT_DOUBLE_EQ(stored, c.volumeAfter);
    EXPECT_DOUBLE_EQ(knobX(c.music ? kMusicKnob : kSoundKnob), c.knobAfter);
    auto file = savedSettings();
    ASSERT_TRUE(file.is_object());
    EXPECT_DOUBLE_EQ(file[c.music ? "musicVolume" : "soundVolume"].get<double>(), c.volumeAfter);
}

// In the two tap cases the finger is away from the knob, which shows that the press does not pull
// it along. The knob for 0.75 stays at 563.75 though the finger is at 200. The knob for 0.05 stays
// at 255.05, but the release reads the volume from it again and stores 0.
INSTANTIATE_TEST_SUITE_P(
    Drags, SliderDragTest,
    ::testing::Values(
        DragCase{"to257StoresFiveHundredths", true, 0.25, 300, {280, 257}, 0.05, 257},
        DragCase{"to256StoresSilence", false, 0.75, 500, {256}, 0, 256},
        DragCase{"to671", true, 0.25, 300, {671}, 0.99, 671},
        DragCase{"to672IsFull", false, 0.75, 300, {672}, 1, 672},
        // Past the right end the knob waits at the end and the volume is full with it.
        DragCase{"pastTheRightEnd", true, 0.25, 300, {630, 900}, 1, 674},
        DragCase{"pastTheLeftEnd", false, 0.75, 500, {300, 60}, 0, 233},
        // A press alone moves nothing; its release stores the knob's volume again.
        DragCase{"aTapKeepsTheVolume", false, 0.75, 200, {}, 0.75, 233 + 0.75 * 441},
        DragCase{"aTapOnFiveHundredthsMakesSilence", true, 0.05, 600, {}, 0, 255.05}),
    ByName{});

TEST_F(SettingsScreenTest, ThePressMovesNothingAndTheMovesAreHeardButNotWritten) {
    const double before = knobX(kMusicKnob);
    // The number of writes is taken before the press, so that a write caused by the press or by
    // either move would show in the check before the release.
    const int writes = h.settingsWrites();
    press(600, kMusicY);
    EXPECT_DOUBLE_EQ(knobX(kMusicKnob), before);
    move(500, kMusicY + 80);   // the finger may wander off the track: the drag is the slider's
    move(453.5, kMusicY);
    EXPECT_DOUBLE_EQ(knobX(kMusicKnob), 453.5);
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 0.5);
    // The main soundtrack follows the knob at the volume itself, not at its 0.9 share.
    EXPECT_DOUBLE_EQ(h.game().mixer.volume(1), 0.5);
    EXPECT_EQ(h.settingsWrites(), writes) << "a move writes nothing";
    release(453.5, kMusicY);
    EXPECT_EQ(h.settingsWrites(), writes + 1) << "the release writes once";
    EXPECT_EQ(clicks(), 0) << "the music slider does not click";
}

// While dragging, channel 1 plays at the slider's volume, here 1. A soundtrack started afterwards
// plays at 0.9 of the setting, so the same setting gives 0.9 once the fade-in is over. The 5000 ms
// wait keeps the fade's lower volumes out of the check.
TEST_F(SettingsScreenTest, AtTheTopTheMusicPlaysFullUntilTheNextSoundtrackTakesItsShare) {
    press(500, kMusicY);
    move(672, kMusicY);
    release(672, kMusicY);
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 1);
    EXPECT_DOUBLE_EQ(h.game().mixer.volume(1), 1) << "full volume while the screen shows";
    h.core().playAudioMain();
    h.step(5000);  // past its fade-in
    EXPECT_DOUBLE_EQ(h.game().mixer.volume(1), 0.9) << "a soundtrack starts at its share";
}

TEST_F(SettingsScreenTest, TheSoundSliderClicksAtTheNewVolumeAndChangesNothingWhileItMoves) {
    press(500, kSoundY);
    // 346 is 113 / 441, about 0.256 of the track, which rounds to the 0.26 expected below.
    move(346, kSoundY);        // about a quarter
    EXPECT_EQ(clicks(), 0);
    release(346, kSoundY);
    EXPECT_DOUBLE_EQ(h.settings().soundVolume, 0.26);
    EXPECT_EQ(clicks(), 1);
    // The click sounds on an effect channel at the volume just stored.
    bool clickAtNewVolume = false;
    // Channels are counted from 1, so the last one is included. The test looks through all
    // channels from 6 up because it does not matter which of them took the click. A sound of 0 is
    // skipped before its path is asked for.
    for (int channel = 6; channel <= engine::RecordingAudio::kChannels; ++channel) {
        auto state = h.audio().channel(channel);
        if (state.sound != 0 && h.audio().path(state.sound) == soundFile("menuButtonClick") && state.volume == 0.26)
            clickAtNewVolume = true;
    }
    EXPECT_TRUE(clickAtNewVolume);
}

TEST_F(SettingsScreenTest, ASuspendInTheMiddleOfADragSavesWhereTheKnobStands) {
    press(300, kMusicY);
    // The finger is not lifted before the suspend, so the release cannot be what saves the volume.
    // 563.75 is 330.75 / 441 = 0.75.
    move(563.75, kMusicY);     // three quarters
    h.event("suspend");
    auto file = savedSettings();
    ASSERT_TRUE(file.is_object());
    EXPECT_DOUBLE_EQ(file["musicVolume"].get<double>(), 0.75);
}

TEST_F(SettingsScreenTest, TheNextVisitPlacesTheKnobsFromTheStoredVolumes) {
    press(300, kMusicY);
    move(629.9, kMusicY);
    release(629.9, kMusicY);
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 0.9);
    visit("ui.main_menu");
    visit("ui.settings");
    EXPECT_DOUBLE_EQ(knobX(kMusicKnob), 233 + 0.9 * 441);
    // The sound slider was not touched, so its knob has to stand where its own 0.75 puts it. This
    // would fail if the two sliders shared a volume.
    EXPECT_DOUBLE_EQ(knobX(kSoundKnob), 233 + 0.75 * 441);
}

TEST_F(SettingsScreenTest, AMoveOfAnotherTouchOrWithoutAPressIsIgnored) {
    move(600, kMusicY);
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 0.25);
    press(300, kMusicY);
    // The drag belongs to the touch that pressed. Touch 7 moves to 600, which would mean a volume
    // of about 0.83, and the setting must stay at 0.25.
    touch(engine::TouchEvent::Phase::Moved, {600, kMusicY}, 7);
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 0.25);
    cancel(300, kMusicY);
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 0.25);
}

// ---------------------------------------------------------------- the language

TEST_F(SettingsScreenTest, ALanguageTapChangesEveryTextAtOnceAndIsSaved) {
    ASSERT_TRUE(shows("Settings"));
    tapArea("language german");
    EXPECT_EQ(h.settings().language, "german");
    EXPECT_EQ(savedSettings()["language"], "german") << "saved before the screen is left";
    EXPECT_EQ(clicks(), 1);
    // The repository's German texts name the screen's own words.
    EXPECT_TRUE(shows("Einstellungen"));
    EXPECT_TRUE(shows("Spiel bewerten"));
    EXPECT_TRUE(shows("Spiel zurücksetzen"));
    EXPECT_TRUE(shows("Weitere Einstellungen"));
    EXPECT_FALSE(shows("Settings"));
    // The screen's note is compared with the table's own entry, and the tooltip after it belongs
    // to the heads-up display, which is hidden here. A language change must therefore reach texts
    // outside the visible screen too.
    EXPECT_EQ(text("noAudio")->text(), h.game().texts.getLangText("noAudio"));
    EXPECT_EQ(h.game().hud.fastTravelTooltip.text->text(),
              "Von der Karte aus kannst du jetzt schnell hierher zurückreisen");
    // The names of the languages and the website's address stay as they are.
    EXPECT_TRUE(shows("English"));
    EXPECT_TRUE(shows(h.game().config.makerWebsiteLabel));
    tapArea("language english");
    EXPECT_TRUE(shows("Settings"));
}

TEST_F(SettingsScreenTest, TheMarkerSitsOnTheChosenLanguage) {
    // Gives the marker's y within its parent, not on the stage, so the numbers below are places in
    // the list: 26 for the first row and 31 more for each further one. Turkish, seventeen rows
    // further down, is at 553. Without a marker the answer is -1.
    auto markerY = [&] {
        double y = -1;
        testing::forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
            if (n.kind() == engine::NodeKind::Image &&
                static_cast<engine::Image&>(n).path == "images/buttons/radio_button_active.png")
                y = n.y;
        });
        return y;
    };
    EXPECT_DOUBLE_EQ(markerY(), 26);
    tapArea("language turkish");
    EXPECT_DOUBLE_EQ(markerY(), 26 + 31 * 17);
    // A language of no row leaves the marker on the first, where it was made.
    h.settings().language = "klingon";
    visit("ui.main_menu");
    visit("ui.settings");
    EXPECT_DOUBLE_EQ(markerY(), 26);
}

TEST(SettingsScreenWide, TheLanguageListScrollsOnlyWhenTheScreenIsShort) {
    for (double windowHeight : {768.0, 540.0}) {
        // The window is 1024 wide like the stage, so its height is also the height of the stage
        // that shows. Eighteen rows of 31 need 558, which fits in 768 but not in 540.
        testing::Harness h{{.windowWidth = 1024, .windowHeight = windowHeight, .frame = 1}};
        h.goTo("ui.settings");
        h.step(10);
        // Uses the bounds on the stage, since scrolling may move a group above the row and leave
        // the row's own y as it was.
        auto rowY = [&] {
            double y = 0;
            testing::forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
                if (n.name == "language turkish") y = n.stageBounds().centre().y;
            });
            return y;
        };
        const double before = rowY();
        // A drag beside the rows' areas scrolls the list.
        auto drag = [&](engine::TouchEvent::Phase phase, double y) {
            h.engine().guarded([&] { h.engine().stage.touch(phase, 0, {980, y}, h.now()); });
            h.settle();
            h.step(16);
        };
        drag(engine::TouchEvent::Phase::Began, 500);
        drag(engine::TouchEvent::Phase::Moved, 400);
        drag(engine::TouchEvent::Phase::Moved, 200);
        drag(engine::TouchEvent::Phase::Ended, 200);
        // Gives a scroll that goes on after the finger lifts, or springs back, time to come to
        // rest before the row is measured.
        h.step(2000);
        if (windowHeight == 768)
            EXPECT_DOUBLE_EQ(rowY(), before) << "all 18 rows show at once";
        else
            EXPECT_LT(rowY(), before) << "a short screen scrolls the list";
    }
}

TEST(SettingsScreenWide, EveryButtonStaysWholeOnTheScreenAndClearOfTheOthers) {
    // A tall screen, one just wide, one of 2:1 and one wider still.
    for (double windowHeight : {768.0, 560.0, 512.0, 440.0}) {
        SCOPED_TRACE(windowHeight);
        testing::Harness h{{.windowWidth = 1024, .windowHeight = windowHeight, .frame = 1}};
        h.goTo("ui.settings");
        h.step(10);
        const double top = h.engine().stage.screenTop(), bottom = h.engine().stage.screenBottom();
        // Filled in the order the walk meets the nodes, not in the order of the names below. The
        // numbers in a failure message and boxes.back() follow the walk.
        std::vector<engine::Box> boxes;
        testing::forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
            for (const char* name : {"rate", "newsletter", "reset game", "website", "more settings"})
                if (n.name == name) boxes.push_back(n.stageBounds());
        });
        // Stops here unless all five buttons were found, since the loops below would pass with
        // nothing to compare.
        ASSERT_EQ(boxes.size(), 5u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].top, top);
            EXPECT_LE(boxes[i].bottom(), bottom);
            // Clear of the note above them.
            EXPECT_GT(boxes[i].top, 421.0);
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Two boxes are apart when one ends before the other begins along at least one
                // axis. Edges that just touch count as apart.
                const bool apart = boxes[i].right() <= boxes[j].left || boxes[j].right() <= boxes[i].left ||
                                   boxes[i].bottom() <= boxes[j].top || boxes[j].bottom() <= boxes[i].top;
                EXPECT_TRUE(apart) << i << " and " << j << " overlap";
            }
        }
        if (windowHeight == 768) {
            // On a tall screen the rows stand where they always did.
            EXPECT_DOUBLE_EQ(boxes.back().centre().y, 620);
        }
    }
}

TEST(SettingsScreenNarrow, TheLanguageListStaysWholeOnAScreenNarrowerThanTheStage) {
    struct Case {
        double width, height, listLeft;
    };
    // Every window shows the stage's whole width (a narrower one with bands above and below), so
    // the list keeps its place at x 820.
    for (auto [width, height, listLeft] :
         {Case{1024, 768, 820}, Case{1366, 768, 820}, Case{1280, 1024, 820}, Case{768, 1024, 820}}) {
        SCOPED_TRACE(width);
        testing::Harness h{{.windowWidth = width, .windowHeight = height, .frame = 1}};
        h.goTo("ui.settings");
        h.step(10);
        // Stays empty when no node is called "languages", so a missing list is told apart from one
        // at the wrong place and is never dereferenced.
        std::optional<engine::Box> list;
        testing::forEachNode(h.engine().stage.root(), [&](engine::Node& n) {
            if (n.name == "languages") list = n.stageBounds();
        });
        ASSERT_TRUE(list);
        EXPECT_DOUBLE_EQ(list->left, listLeft);
        EXPECT_LE(list->right(), h.engine().stage.screenRight());
    }
}

TEST_F(SettingsScreenTest, ADragThatBeginsOnARowChoosesAndDoesNotScroll) {
    // There is no release: the language must change on the press itself. 26 + 31 * 5 = 181 is the
    // middle of the sixth row, which is Dutch.
    press(880, 26 + 31 * 5);
    EXPECT_EQ(h.settings().language, "dutch");
}

// ---------------------------------------------------------------- the buttons and the ways out

struct LinkCase {
    std::string name;
    std::string area;
    std::string url;
};

class SettingsLinkTest : public SettingsScreenTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SettingsLinkTest, OpensItsPageWithAClickAndStays) {
    const auto& c = GetParam();
    tapArea(c.area);
    // Has to be an ASSERT, because back() on an empty list is undefined. It also catches a tap
    // that opens its page twice.
    ASSERT_EQ(h.system().urls.size(), 1u);
    EXPECT_EQ(h.system().urls.back(), c.url);
    EXPECT_EQ(clicks(), 1);
    // Waits out any fade a link might have begun, so a change of scene would have happened by the
    // time the scene is checked.
    settleFade();
    EXPECT_EQ(h.scene(), "ui.settings");
}

INSTANTIATE_TEST_SUITE_P(
    Links, SettingsLinkTest,
    ::testing::Values(LinkCase{"rate", "rate", "https://play.google.com/store/apps/details?id=com.lanternbay.velmorra"},
                      LinkCase{"newsletter", "newsletter", "https://lists.mailing.example/h/i/lanternbay-news"},
                      LinkCase{"website", "website", "https://www.lanternbay.example"}),
    ByName{});

struct WayOutCase {
    std::string name;
    // The action gets the running test as its argument, because the cases are made before any test
    // object exists. The lambdas stand outside the class, so they can use only the fixture's
    // public helpers.
    std::function<void(SettingsScreenTest&)> act;
    std::string scene;
};

class SettingsWayOutTest : public SettingsScreenTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(SettingsWayOutTest, LeavesWithAClick) {
    GetParam().act(*this);
    EXPECT_EQ(clicks(), 1);
    // The scene changes only in the course of the fade. The click is checked before it, as it must
    // sound at once.
    settleFade();
    EXPECT_EQ(h.scene(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, SettingsWayOutTest,
    ::testing::Values(WayOutCase{"backButton", [](SettingsScreenTest& test) { test.tapArea("back"); }, "ui.main_menu"},
                      WayOutCase{"backKey", [](SettingsScreenTest& test) { test.key("back"); }, "ui.main_menu"},
                      WayOutCase{"escapeKey", [](SettingsScreenTest& test) { test.key("escape"); }, "ui.main_menu"},
                      WayOutCase{"moreSettings", [](SettingsScreenTest& test) { test.tapArea("more settings"); },
                                 "ui.settings_more_settings"}),
    ByName{});

TEST_F(SettingsScreenTest, ShowsNoHeadsUpDisplayAndRecordsNoScene) {
    EXPECT_FALSE(h.game().hud.visible());
    // The recorded scene is the one a restart can return to. It stays empty here, so visiting the
    // settings cannot become the place where a saved game resumes.
    EXPECT_EQ(h.settings().currentScene, "");
}

}  // namespace
}  // namespace velmorra::game
