// The camera's slideshow of clue photos, paged with wrap-around and reopened on the photo shown
// last, and the clue viewer with the parchments' texts in the player's language; both return to
// the place the player came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/keepsakes.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;

// Plays the camera slideshow and the clue viewer through a Harness, as a player would: it opens a
// screen from a place, taps named areas or presses keys, steps the clock and reads back alphas,
// texts, settings and sounds. The fixture first goes to kGate, so closing a screen has a place to
// return to. The openers empty the sound log, so what a test reads afterwards comes from its own
// taps and keys. Fades run only while the harness is stepped, so a check made straight after a tap
// sees the start of a change and one made after a step sees its course or end.
constexpr const char* kGate = "scenes.ruins_gate";

class KeepsakesTest : public ::testing::Test {
protected:
    // The close button's picture size is registered before any scene is entered. The HUD is then
    // hidden and given 200 to go, so each test starts at kGate without it.
    explicit KeepsakesTest(testing::HarnessOptions options = {.frame = 1}) : h{std::move(options)} {
        h.images().sizes["images/hud/hud_btn_close.png"] = {90, 90};
        h.addPlace(kGate);
        h.goTo(kGate);
        h.step(500);
        h.game().hud.hide();
        h.step(200);
    }

    // Adds the photos in the order given, which is the order the camera pages them in. The save
    // and the commit are what let them outlast h.restart() in the test that restarts between two
    // batches.
    void takePhotos(std::initializer_list<const char*> photos) {
        for (const char* p : photos) h.game().state.slideshow.add(p);
        h.game().state.saveSlideshow();
        h.game().commit();
    }
    // Returns the current scene as the camera. The cast gives null if another scene is showing,
    // which the expectation reports. The reference belongs to this visit, so a test that leaves
    // and comes back must call this again.
    CameraSlideshow& openCamera() {
        h.goTo("ui.camera");
        h.core().takeSoundsPlayed();
        auto* camera = dynamic_cast<CameraSlideshow*>(h.engine().scenes.current());
        EXPECT_NE(camera, nullptr);
        return *camera;
    }
    // The item name travels as the "clue" parameter of the scene change. Settling ends before a
    // translation begins to appear, so callers can still see its alpha at 0.
    ClueViewer& openClue(const std::string& item) {
        h.engine().scenes.gotoScene("ui.clues", {.params = {{"clue", item}}});
        h.settle();
        h.core().takeSoundsPlayed();
        auto* viewer = dynamic_cast<ClueViewer*>(h.engine().scenes.current());
        EXPECT_NE(viewer, nullptr);
        return *viewer;
    }
    // Finds the area by name on the whole stage and taps the centre of its bounds, so the test
    // follows the layout wherever it puts the button. A missing area ends this helper only; the
    // calling test runs on.
    void tapArea(const std::string& name) {
        const auto* found = engine::touchableNamed(h.engine().stage.root(), name);
        ASSERT_NE(found, nullptr) << name;
        auto c = found->stageBounds().centre();
        h.tap(c.x, c.y);
    }
    // 1 for each photo shown, 0 for each hidden.
    static std::vector<double> shown(const CameraSlideshow& camera) {
        // The alphas are compared exactly, so a photo caught in the middle of a fade matches
        // neither 0 nor 1. Callers step past the fade before they expect whole numbers.
        std::vector<double> out;
        for (const auto& p : camera.photos()) out.push_back(p->alpha);
        return out;
    }
    bool key(const std::string& name) { return h.key(name); }
    // Taking the sounds empties the log, so a second call returns only what was played since the
    // first.
    std::vector<std::string> sounds() { return h.core().takeSoundsPlayed(); }

    Harness h;
};

using V = std::vector<double>;

TEST_F(KeepsakesTest, NoPhotosLeaveAnEmptyCounterAndTheAreasOnlySound) {
    auto& camera = openCamera();
    EXPECT_EQ(camera.counter().text(), "");
    EXPECT_TRUE(camera.photos().empty());
    tapArea("next");
    tapArea("previous");
    // Each tap still gives its sound, though there is nothing to page to.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"selectItem", "selectItem"}));
    h.step(300);
    EXPECT_EQ(camera.noMorePhotos().alpha, 0);
    // With no photo there is no number to keep, so the setting stays without a value rather than
    // holding 0.
    EXPECT_FALSE(h.settings().cameraSlideNumber.value.has_value());
}

TEST_F(KeepsakesTest, OnePhotoShowsTheNoMorePhotosPictureEitherWay) {
    takePhotos({"desert_entrance_stump"});
    auto& camera = openCamera();
    EXPECT_EQ(camera.counter().text(), "1 / 1");
    EXPECT_EQ(camera.photos().front()->path, "images/camera/slideshow/desert_entrance_stump.jpg");
    EXPECT_EQ(shown(camera), V{1});
    // With one photo both directions wrap onto itself. The picture is full at 200 and still full
    // at 3000 after the tap, and gone by 4500, so its fade-out begins no earlier than 3000.
    for (const char* area : {"next", "previous"}) {
        tapArea(area);
        h.step(200);
        EXPECT_EQ(camera.noMorePhotos().alpha, 1) << area;
        h.step(2800);
        EXPECT_EQ(camera.noMorePhotos().alpha, 1) << area;
        h.step(1500);
        EXPECT_EQ(camera.noMorePhotos().alpha, 0) << area;
        EXPECT_EQ(camera.counter().text(), "1 / 1");
    }
    // Each touch starts its own fade-out: a second touch does not hold the picture longer.
    tapArea("next");
    // Taps at 0 and 2000. At 3000 the picture is still full, and at 4500 it is gone although the
    // second tap is only 2500 old. If that tap restarted the hold, the alpha would still be 1
    // here.
    h.step(2000);
    tapArea("next");
    h.step(1000);
    EXPECT_EQ(camera.noMorePhotos().alpha, 1);
    h.step(1500);
    EXPECT_EQ(camera.noMorePhotos().alpha, 0);
    h.step(1000);
    EXPECT_EQ(camera.noMorePhotos().alpha, 0);
}

TEST_F(KeepsakesTest, PagesWrapBothWaysAndTheNumberIsSaved) {
    takePhotos({"ruins_temple_left_wall", "desert_entrance_stump", "castle_tower_2_wall"});
    auto& camera = openCamera();
    EXPECT_EQ(camera.counter().text(), "1 / 3");
    EXPECT_EQ(shown(camera), (V{1, 0, 0}));
    tapArea("next");
    h.step(300);
    tapArea("next");
    h.step(300);
    EXPECT_EQ(camera.counter().text(), "3 / 3");
    // Photos lie in a stack: showing number n means photos 1 to n are all at 1, with the later
    // ones covering the earlier. On photo 3 of 3 all three are therefore shown.
    EXPECT_EQ(shown(camera), (V{1, 1, 1}));
    // The saved number counts from 1, like the counter, and not from 0 like the index into
    // photos().
    EXPECT_EQ(h.settings().cameraSlideNumber.value, 3);

    // On the last photo, next wraps to the first: the last fades, the middle ones go at once.
    tapArea("next");
    // No step has run since the tap, so the counter changes at once while the last photo has still
    // to fade.
    EXPECT_EQ(camera.counter().text(), "1 / 3");
    EXPECT_EQ(camera.photos()[1]->alpha, 0);
    EXPECT_GT(camera.photos()[2]->alpha, 0);
    h.step(300);
    EXPECT_EQ(shown(camera), (V{1, 0, 0}));
    EXPECT_EQ(h.settings().cameraSlideNumber.value, 1);

    // On the first, previous brings the last over it, then the ones between fill in.
    tapArea("previous");
    EXPECT_EQ(camera.counter().text(), "3 / 3");
    // Halfway, photo 2 must still be hidden: the last photo fades in over the first, and a middle
    // one filled in too early would show through it.
    h.step(150);
    EXPECT_EQ(camera.photos()[1]->alpha, 0);
    h.step(150);
    EXPECT_EQ(shown(camera), (V{1, 1, 1}));
    tapArea("previous");
    h.step(300);
    EXPECT_EQ(shown(camera), (V{1, 1, 0}));
    EXPECT_EQ(camera.counter().text(), "2 / 3");
    EXPECT_EQ(h.settings().cameraSlideNumber.value, 2);
}

TEST_F(KeepsakesTest, QuickTurnsKeepEveryPhotoUpToTheCurrentOneShown) {
    takePhotos({"ruins_temple_left_wall", "desert_entrance_stump", "castle_tower_2_wall"});
    auto& camera = openCamera();
    tapArea("previous");   // wraps to 3, photo 2 still to fill in
    h.step(100);
    tapArea("previous");   // to 2, before the wrap ended
    // The wrap to 3 had left photo 2 to be filled in later. Turning back to 2 at 100 must still
    // end with photo 2 shown and photo 3 hidden, or the counter would name a photo that is not on
    // the screen.
    h.step(300);
    EXPECT_EQ(camera.counter().text(), "2 / 3");
    EXPECT_EQ(shown(camera), (V{1, 1, 0}));
    tapArea("next");
    h.step(100);
    tapArea("next");       // wraps to 1 while photo 3 fades in
    h.step(300);
    // Photo 3 was still fading in when the wrap began. If that fade ran on, the third value would
    // end above 0 and cover photo 1.
    EXPECT_EQ(shown(camera), (V{1, 0, 0}));
}

TEST_F(KeepsakesTest, ReopensOnTheSavedPhotoWhenItIsStillOneOfThem) {
    takePhotos({"ruins_temple_left_wall", "desert_entrance_stump", "castle_tower_2_wall"});
    struct Case {
        std::optional<double> saved;
        int opens;
    };
    // Only a whole number from 1 to the photo count is used. With three photos, 4 is past the end,
    // 0 and -2 are before the start, 2.5 is no photo and an empty value means none was saved;
    // these all open photo 1.
    for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{1, 1}, Case{4, 1}, Case{0, 1}, Case{-2, 1}, Case{2.5, 1},
                          Case{std::nullopt, 1}}) {
        // Set before the camera opens, since the saved number decides the photo it opens on.
        // Returning to kGate at the end of the round makes the next one open it anew.
        h.settings().cameraSlideNumber.value = c.saved;
        auto& camera = openCamera();
        EXPECT_EQ(camera.current(), c.opens);
        EXPECT_EQ(camera.counter().text(), std::to_string(c.opens) + " / 3");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(camera.photos()[static_cast<std::size_t>(i)]->alpha, i < c.opens ? 1 : 0);
        h.goTo(kGate);
    }
}

TEST_F(KeepsakesTest, APhotoTakenSinceIsAddedAtTheEndAndASolvedOneStartsOver) {
    takePhotos({"ruins_temple_left_wall", "desert_entrance_stump"});
    openCamera();
    tapArea("next");
    h.step(300);
    h.restart();
    takePhotos({"sky_room_1_wall"});
    // The saved 2 survives the restart and the third photo goes behind it, so the player is still
    // on the same photo.
    EXPECT_EQ(openCamera().counter().text(), "2 / 3");
    h.goTo(kGate);
    h.core().removeCameraPhoto("sky_room_1_wall");
    // Two photos are left and the saved 2 would still be in range, so opening on 1 shows that
    // removing a photo gives up the saved place.
    EXPECT_EQ(openCamera().counter().text(), "1 / 2");
}

TEST_F(KeepsakesTest, TheCameraClosesByItsButtonAndByTheBackKeys) {
    takePhotos({"ruins_temple_left_wall"});
    for (const char* how : {"close", "back", "escape"}) {
        openCamera();
        if (std::string{how} == "close") {
            tapArea("close");
        } else {
            EXPECT_TRUE(key(how));
        }
        EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"}) << how;
        // The camera is already closing. The key is still taken, but it must not click or start a
        // second close.
        EXPECT_TRUE(key("escape"));
        EXPECT_TRUE(sounds().empty()) << "one close: " << how;
        h.step(400);
        EXPECT_EQ(h.scene(), kGate) << how;
        h.step(400);
    }
    openCamera();
    EXPECT_FALSE(key("enter"));
    // While the camera is open the saved scene is still the place, so a game continued later goes
    // to the place and not to the camera.
    EXPECT_EQ(h.settings().currentScene, kGate);
}

TEST_F(KeepsakesTest, AWideScreenRaisesTheCameraAndMovesItsClose) {
    // The window size is fixed when a harness is built, so this test needs its own beside the
    // fixture's. 1024 by 540 is about 1.9 to 1, wider than 16:9.
    Harness wide{{.windowWidth = 1024, .windowHeight = 540, .frame = 1}};
    wide.addPlace(kGate);
    wide.goTo(kGate);
    wide.goTo("ui.camera");
    auto* camera = dynamic_cast<CameraSlideshow*>(wide.engine().scenes.current());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(wide.game().device.isWide);
    EXPECT_EQ(camera->counter().parent()->y, -30);
    const auto* close = engine::touchableNamed(wide.engine().stage.root(), "close");
    ASSERT_NE(close, nullptr);
    const auto& stage = wide.engine().stage;
    // The button is placed from the edges of the visible screen, not from fixed stage coordinates,
    // so it stays in the corner however wide the window is.
    EXPECT_EQ(close->x, stage.screenRight() - 85);
    EXPECT_EQ(close->y, stage.screenTop() + 70);
    EXPECT_EQ(close->xScale, 0.7);
}

// ---------------------------------------------------------------- the clue viewer

TEST_F(KeepsakesTest, TheClueIsShownWholeWithATranslationOnlyForTheParchmentsAwayFromEnglish) {
    struct Case {
        const char* language;
        const char* clue;
        bool translated;
    };
    // A translation needs both a parchment and a language other than English. The tablet in French
    // has the language but is no parchment, so it shows none.
    for (const Case& c : {Case{"english", "clue_oasis_parchment", false},
                          Case{"english", "clue_desert_canyon_entrance_parchment", false},
                          Case{"french", "clue_oasis_parchment", true},
                          Case{"german", "clue_desert_canyon_entrance_parchment", true},
                          Case{"french", "clue_forest_1_tree_tablet", false},
                          Case{"arabic", "clue_oasis_parchment", true}}) {
        h.settings().language = c.language;
        auto& viewer = openClue(c.clue);
        EXPECT_EQ(viewer.translation().alpha, 0);
        h.step(500);
        EXPECT_EQ(viewer.translation().alpha, c.translated ? 1 : 0) << c.language << " " << c.clue;
        if (c.translated) {
            // Read only for the translated cases, because the result of translationOf is
            // dereferenced here.
            EXPECT_EQ(viewer.translationText().key, *ClueViewer::translationOf(c.clue));
            EXPECT_EQ(viewer.translationText().style().align, std::string{c.language} == "arabic"
                                                                   ? engine::TextStyle::Align::Right
                                                                   : engine::TextStyle::Align::Left);
        }
        h.goTo(kGate);
    }
}

TEST_F(KeepsakesTest, TheClueViewerShowsOnlyAClueItemsPicture) {
    // A name with path steps in it, an item that is no clue, and a clue-like name that matches no
    // item. None of them may lead to a request for a file under images/clues/.
    for (const char* name : {"../../documents/x", "rope", "clue_no_such_thing"}) {
        h.images().asked.clear();
        openClue(name);
        for (const auto& path : h.images().asked) EXPECT_EQ(path.find("images/clues/"), std::string::npos) << path;
        h.goTo(kGate);
    }
    // The counterpart of the loop above: a real clue does ask for its picture, so the empty result
    // there is not just a log that records nothing.
    h.images().asked.clear();
    openClue("clue_forest_1_tree_tablet");
    EXPECT_NE(std::find(h.images().asked.begin(), h.images().asked.end(),
                        "images/clues/clue_forest_1_tree_tablet.jpg"),
              h.images().asked.end());
}

TEST_F(KeepsakesTest, TheClueViewerClosesByItsButtonAndTheBackKeysOnly) {
    for (const char* how : {"close", "back", "escape"}) {
        openClue("clue_oasis_parchment");
        // Pressed before the close, while the viewer is still open, so the refusal comes from the
        // viewer itself.
        EXPECT_FALSE(key("enter"));
        if (std::string{how} == "close") {
            tapArea("close");
        } else {
            EXPECT_TRUE(key(how));
        }
        EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"}) << how;
        h.step(400);
        EXPECT_EQ(h.scene(), kGate) << how;
        h.step(400);
    }
}

}  // namespace
}  // namespace velmorra::game
