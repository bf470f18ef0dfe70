// The two screens of the maker's other games on a whole game in memory: the gallery's two rows
// and its sideways scrolling, its store button and its way back to where it was opened from; the
// offer after the closing letter, which records itself and leads on to the thank-you screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using engine::TouchEvent;
using testing::Harness;
using testing::HarnessOptions;

constexpr const char* kGallery = "ui.more_games";
constexpr const char* kOffer = "ui.related_games";
// The tests go here by name, so open() registers it on the harness with addScreen before anything
// can lead to it.
constexpr const char* kThankYou = "ui.thank_you";

// Options for one build: the store number picks the links and, with the desktop switch, the games
// offered. At the default window of 1024 by 768 the stage's edges are 0, 0, 1024 and 768, which is
// why several tests can use plain numbers for places. A test with another window has to measure
// from screenLeft(), screenTop() and the like.
HarnessOptions build(int store, bool desktop = false, double width = 1024, double height = 768) {
    HarnessOptions o{.frame = 4};
    o.config.publishForAppStore = store;
    o.config.publishOnDesktop = desktop;
    o.windowWidth = width;
    o.windowHeight = height;
    return o;
}

// Every picture of the screen (the gallery's scrolled ones too), by path.
std::vector<const engine::Image*> picturesUnder(const engine::Node& root, const std::string& folder) {
    // Pointers into the screen's own tree, not owned here: they are good while that Harness and
    // its screen live. Children are visited in their order in the group, and the layout test
    // depends on that when it compares picture i with game i.
    std::vector<const engine::Image*> out;
    // A std::function because the lambda calls itself by name, which a plain auto lambda cannot
    // do.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (n.kind() == engine::NodeKind::Image) {
            const auto& image = static_cast<const engine::Image&>(n);
            // A prefix test, so a full path serves as well as a folder: the spinner test passes
            // "images/objects_core/spinner_1.png" to get that one picture.
            if (image.path.starts_with(folder)) out.push_back(&image);
        }
        if (n.kind() == engine::NodeKind::Group)
            for (const auto& child : static_cast<const engine::Group&>(n).children()) walk(*child);
    };
    walk(root);
    return out;
}

// Finds what can be touched, not merely what bears the name: a node without touch listeners is
// passed over. The walk does not stop at a match, so with several the last one visited is
// returned, and null with none.
const engine::Node* named(const engine::Node& root, const std::string& name) {
    const engine::Node* found = nullptr;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (n.name == name && n.hasTouchListeners()) found = &n;
        if (n.kind() == engine::NodeKind::Group)
            for (const auto& child : static_cast<const engine::Group&>(n).children()) walk(*child);
    };
    walk(root);
    return found;
}

// Looks a text up by its key rather than its words, so the tests do not depend on the wording.
// Visibility plays no part: a label that cannot be seen is found too, and the store button test
// needs that to check its alpha.
const engine::Text* textOf(const engine::Node& root, const std::string& key) {
    const engine::Text* found = nullptr;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        if (n.kind() == engine::NodeKind::Text && static_cast<const engine::Text&>(n).key == key)
            found = &static_cast<const engine::Text&>(n);
        if (n.kind() == engine::NodeKind::Group)
            for (const auto& child : static_cast<const engine::Group&>(n).children()) walk(*child);
    };
    walk(root);
    return found;
}

// The harness is made by open() and not by a constructor, because the tests differ in build and
// window. Until open() has run, h is null and view() and centreOf() must not be called.
class OtherGamesTest : public ::testing::Test {
protected:
    // The order matters: the extra screen and place are registered before any goTo, and "from" is
    // visited right before the tested screen, so that the gallery has a screen to go back to.
    void open(HarnessOptions options, const char* screen, const char* from = "ui.main_menu") {
        // A second call in one test replaces the whole game. Nodes and pictures taken from the
        // earlier harness are gone after this line.
        h = std::make_unique<Harness>(std::move(options));
        h->addScreen(kThankYou);
        h->addPlace("scenes.ruins_gate");
        h->step(4000);  // past the launch screen
        h->goTo(from);
        h->goTo(screen);
    }
    // Asks for the current scene at each call, so after a change of scene it gives the new screen
    // and not the one that was opened.
    engine::Group& view() { return h->engine().scenes.current()->view(); }
    // The middle of a touchable node in stage units, ready for a tap. ASSERT_NE cannot be used in
    // a function that returns a value, so a missing node is recorded as a failure and the default
    // point is returned instead of following a null pointer.
    engine::Vec2 centreOf(const std::string& name) {
        const engine::Node* node = named(view(), name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->stageBounds().centre() : engine::Vec2{};
    }
    std::unique_ptr<Harness> h;
};

// ---------------------------------------------------------------- the gallery

struct GalleryCase {
    const char* name;
    int store;
    bool desktop;
    std::vector<std::string> games;
    // Columns stand 330 units apart with the same margin at the end: nine games make five columns,
    // 330 * 6 = 1980; eight make four, 330 * 5 = 1650.
    double contentWidth;
};
// Found by gtest through the type's namespace, so it has to stay beside the struct. Failures then
// show the case's name instead of its bytes.
void PrintTo(const GalleryCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface and not TestWithParam: OtherGamesTest is already a ::testing::Test, and
// TestWithParam would bring in a second one.
class GalleryLayoutTest : public OtherGamesTest, public ::testing::WithParamInterface<GalleryCase> {};

TEST_P(GalleryLayoutTest, TwoRowsFilledColumnByColumnThatScrollSidewaysOnly) {
    const auto& c = GetParam();
    open(build(c.store, c.desktop), kGallery);
    auto pictures = picturesUnder(view(), "images/scenes_more_games/");
    // Stops the test on a mismatch, since the loop below indexes c.games by the picture's number.
    ASSERT_EQ(pictures.size(), c.games.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i]->path, "images/scenes_more_games/" + c.games[i] + ".jpg");
        // Integer division pairs the pictures into columns: 0 and 1 stand at 330, 2 and 3 at 660,
        // and the ninth, number 8, alone at 1650.
        EXPECT_DOUBLE_EQ(pictures[i]->x, 330.0 * static_cast<double>(i / 2 + 1)) << c.games[i];
        // Even numbers are the upper row, odd ones the lower.
        EXPECT_DOUBLE_EQ(pictures[i]->y, i % 2 == 0 ? 315 : 515) << c.games[i];
        EXPECT_DOUBLE_EQ(pictures[i]->xScale, 0.3);
        // A white border 3 units thick on the stage.
        EXPECT_DOUBLE_EQ(pictures[i]->stroke.width * pictures[i]->xScale, 3);
        EXPECT_EQ(pictures[i]->stroke.color, (engine::Color{1, 1, 1, 1}));
    }
    // Dragged far left and far down: it moves sideways only, to its last column and no further.
    auto& stage = h->engine().stage;
    stage.touch(TouchEvent::Phase::Began, 0, {900, 700}, h->now());
    // A slanting path: x and y both fall by 40 a move, from 880, 680 to -2000, -2200, where the
    // touch ends. Any vertical scrolling would show up in the check of y below.
    for (double x = 880; x >= -2000; x -= 40) stage.touch(TouchEvent::Phase::Moved, 0, {x, 700 - (900 - x)}, h->now());
    stage.touch(TouchEvent::Phase::Ended, 0, {-2000, -2200}, h->now());
    // Leaves time for any movement after the release to come to rest before positions are read.
    h->step(2000);
    // How far the list can go: 1980 - 1024 = 956 with nine games, 1650 - 1024 = 626 with eight.
    const double scrolled = c.contentWidth - 1024;
    // The last column ends one margin from the right edge: 1650 - 956 = 694 with five columns, and
    // 1320 - 626 = 694 with four.
    EXPECT_DOUBLE_EQ(pictures.back()->stageBounds().centre().x, 1024 - 330);
    EXPECT_DOUBLE_EQ(pictures.front()->stageBounds().centre().x, 330 - scrolled);
    // The picture's own y still equals its place on the stage, so nothing above it in the tree has
    // shifted vertically.
    EXPECT_DOUBLE_EQ(pictures.back()->stageBounds().centre().y, pictures.back()->y);
    // Nothing was opened by the drag.
    EXPECT_TRUE(h->system().urls.empty());
}

// In display order, two to a column: mossgate above tallowmere, then tallowmere_2 above
// pinewhistle, and so on. These are also the picture file names. The game itself, velmorra, is not
// among them.
const std::vector<std::string> kNine{"mossgate",   "tallowmere",   "tallowmere_2", "pinewhistle", "pinewhistle_2",
                                     "ravelstone", "ravelstone_2", "dunmarrow",    "sorrelwick"};
// Copied from kNine without its last entry. Initialisation within a file runs from top to bottom,
// so this has to stay below kNine.
const std::vector<std::string> kEight{kNine.begin(), kNine.end() - 1};

// The lambda turns each case's name into the end of the test's name. gtest wants these unique and
// made of letters, digits and underscores, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Builds, GalleryLayoutTest,
                         ::testing::Values(GalleryCase{"google", 2, false, kNine, 1980},
                                           GalleryCase{"apple", 1, false, kNine, 1980},
                                           GalleryCase{"samsung", 4, false, kNine, 1980},
                                           // The desktop store does not carry the last game.
                                           GalleryCase{"desktopStore", 6, true, kEight, 1650}),
                         [](const ::testing::TestParamInfo<GalleryCase>& i) { return std::string{i.param.name}; });

TEST_F(OtherGamesTest, APictureTappedOpensItsGamesPageAndTheGalleryStays) {
    open(build(2), kGallery);
    // Empties the list, which by now holds the harp of the screen's arrival, so that the
    // comparison below sees the tap's sound alone.
    h->core().takeSoundsPlayed();
    auto at = centreOf("tallowmere_2");
    EXPECT_TRUE(h->tap(at.x, at.y));
    EXPECT_EQ(h->system().urls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.lanternbay.tallowmere2"});
    EXPECT_EQ(h->core().takeSoundsPlayed(), std::vector<std::string>{"menuButtonClick"});
    // Far longer than the 400 ms a way out of this screen takes, so a delayed change of scene
    // would be noticed.
    h->step(2000);
    EXPECT_EQ(h->scene(), kGallery);
}

TEST_F(OtherGamesTest, ATouchThatBeganElsewhereOrDraggedTheListOpensNothing) {
    open(build(2), kGallery);
    auto& stage = h->engine().stage;
    auto at = centreOf("mossgate");
    // Begun beside the picture, ended on it.
    stage.touch(TouchEvent::Phase::Began, 0, {at.x, 415}, h->now());
    // The release is on the picture, centred at 330, 315, but the touch began at y 415, midway
    // between the rows at 315 and 515.
    stage.touch(TouchEvent::Phase::Ended, 0, at, h->now());
    // Begun on it, dragged more than a little, and back.
    stage.touch(TouchEvent::Phase::Began, 0, at, h->now());
    // Out by 60 units and back to the very same point: start and end are those of a tap, so what
    // must be remembered is the movement between them.
    stage.touch(TouchEvent::Phase::Moved, 0, {at.x - 60, at.y}, h->now());
    stage.touch(TouchEvent::Phase::Moved, 0, at, h->now());
    stage.touch(TouchEvent::Phase::Ended, 0, at, h->now());
    // Begun while a black fade covers the screen.
    h->core().fadeRect().alpha = 0.5;
    stage.touch(TouchEvent::Phase::Began, 0, at, h->now());
    // The fade is gone again before the release, so the refusal has to come from how the touch
    // began.
    h->core().fadeRect().alpha = 0;
    stage.touch(TouchEvent::Phase::Ended, 0, at, h->now());
    h->settle();
    // One check for all three gestures; a failure here does not tell which of them opened a page.
    EXPECT_TRUE(h->system().urls.empty());
}

struct StoreButtonCase {
    const char* name;
    int store;
    const char* url;   // "" for none
};
void PrintTo(const StoreButtonCase& c, std::ostream* os) { *os << c.name; }

class GalleryStoreButtonTest : public OtherGamesTest, public ::testing::WithParamInterface<StoreButtonCase> {};

TEST_P(GalleryStoreButtonTest, OpensTheMakersPageOnReleaseOrIsNotThere) {
    const auto& c = GetParam();
    open(build(c.store), kGallery);
    const engine::Text* label = textOf(view(), "btnAllGamesOnStore");
    // The label is in the tree in every build tested, even where there is no page to open; there
    // it is hidden and not left out.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "All our games on the store");
    // The button's middle: 1024 - 150 = 874 across and 50 down in this window.
    const double x = h->engine().stage.screenRight() - 150, y = 50;
    h->core().takeSoundsPlayed();
    h->engine().stage.touch(TouchEvent::Phase::Began, 0, {x, y}, h->now());
    h->settle();
    // Pressing alone does nothing. The link may open after the release below and not before.
    EXPECT_TRUE(h->system().urls.empty());
    h->engine().stage.touch(TouchEvent::Phase::Ended, 0, {x, y}, h->now());
    h->settle();
    // An empty string starts with its closing zero, so "" takes the else branch: invisible, silent
    // and opening nothing when pressed at the same spot.
    if (*c.url) {
        EXPECT_GT(label->effectiveAlpha(), 0);
        EXPECT_EQ(h->system().urls, std::vector<std::string>{c.url});
        EXPECT_EQ(h->core().takeSoundsPlayed(), std::vector<std::string>{"menuButtonClick"});
    } else {
        EXPECT_DOUBLE_EQ(label->effectiveAlpha(), 0);
        EXPECT_TRUE(h->system().urls.empty());
        EXPECT_TRUE(h->core().takeSoundsPlayed().empty());
    }
}

// One case for a link of the web form, one for a link with the store's own scheme, and one for a
// store without a maker's page.
INSTANTIATE_TEST_SUITE_P(
    Builds, GalleryStoreButtonTest,
    ::testing::Values(StoreButtonCase{"google", 2, "https://play.google.com/store/apps/developer?id=Lantern%20Bay%20Games"},
                      StoreButtonCase{"amazon", 3, "amzn://apps/android?p=com.lanternbay.mossgate.amazon&showAll=1"},
                      StoreButtonCase{"samsung", 4, ""}),
    [](const ::testing::TestParamInfo<StoreButtonCase>& i) { return std::string{i.param.name}; });

struct BackCase {
    const char* name;
    const char* from;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class GalleryBackTest : public OtherGamesTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(GalleryBackTest, TheBackButtonReturnsToTheScreenItWasOpenedFrom) {
    const auto& c = GetParam();
    // c.from is visited just before the gallery; that is the screen the back button is expected to
    // find.
    open(build(2), kGallery, c.from);
    h->core().takeSoundsPlayed();
    auto at = centreOf("back");
    h->tap(at.x, at.y);
    EXPECT_EQ(h->core().takeSoundsPlayed(), std::vector<std::string>{"menuButtonClick"});
    // 399 and then 1 pin the change to 400 ms after the tap: one millisecond earlier the gallery
    // is still current.
    h->step(399);
    EXPECT_EQ(h->scene(), kGallery);
    h->step(1);
    EXPECT_EQ(h->scene(), c.from);
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryBackTest,
                         ::testing::Values(BackCase{"mainMenu", "ui.main_menu"}, BackCase{"thankYou", kThankYou},
                                           BackCase{"aPlace", "scenes.ruins_gate"}),
                         [](const ::testing::TestParamInfo<BackCase>& i) { return std::string{i.param.name}; });

TEST_F(OtherGamesTest, TheGalleryNeitherShowsTheDisplayNorAnswersTheBackKey) {
    open(build(2), kGallery);
    EXPECT_FALSE(h->game().hud.visible());
    h->engine().stage.key({"back", engine::KeyEvent::Phase::Down});
    h->engine().stage.key({"escape", engine::KeyEvent::Phase::Down});
    h->step(1000);
    EXPECT_EQ(h->scene(), kGallery);
    // Neither the menu nor the gallery has recorded itself as the place to continue from, unlike
    // the offer, which does.
    EXPECT_EQ(h->settings().currentScene, "");
}

struct PlacementCase {
    const char* name;
    bool desktop;
    double windowWidth, windowHeight;
    // Apart from backScale these are distances from the screen's edges, not stage positions:
    // backLeft from the left, the others from the top.
    double backScale, backLeft, backTop, titleTop, buttonTop;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class GalleryPlacementTest : public OtherGamesTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(GalleryPlacementTest, TheCornersFollowTheScreensEdges) {
    const auto& c = GetParam();
    open(build(2, c.desktop, c.windowWidth, c.windowHeight), kGallery);
    auto& stage = h->engine().stage;
    const engine::Node* back = named(view(), "back");
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->xScale, c.backScale);
    // Measured from the edge because in a window of another shape the stage's edges need not lie
    // at 0 and 1024.
    EXPECT_DOUBLE_EQ(back->x, stage.screenLeft() + c.backLeft);
    EXPECT_DOUBLE_EQ(back->y, stage.screenTop() + c.backTop);
    EXPECT_DOUBLE_EQ(textOf(view(), "btnMoreGames")->y, stage.screenTop() + c.titleTop);
    EXPECT_DOUBLE_EQ(textOf(view(), "btnAllGamesOnStore")->parent()->y, stage.screenTop() + c.buttonTop);
    EXPECT_DOUBLE_EQ(textOf(view(), "btnAllGamesOnStore")->parent()->x, stage.screenRight() - 150);
    // After a change of the window, against the edges again.
    h->engine().stage.fitWindow(1024, 768);
    // The new edges are set first and the event sent after, so whatever answers it reads the new
    // ones. "back" is the pointer taken before, so the same node must have been moved and not
    // replaced.
    h->event("resize");
    EXPECT_DOUBLE_EQ(back->x, 70);
    // The height still depends on the device, 40 when wide and 70 otherwise, while the other three
    // positions are the same in all cases after the change.
    EXPECT_DOUBLE_EQ(back->y, h->game().device.isWide ? 40 : 70);
    EXPECT_DOUBLE_EQ(textOf(view(), "btnMoreGames")->y, 35);
    EXPECT_DOUBLE_EQ(textOf(view(), "btnAllGamesOnStore")->parent()->x, 1024 - 150);
}

// A window of 2000 by 1000 is twice as wide as high, against 4:3 for the tablet. The desktop build
// expects the wide numbers even in a 4:3 window.
INSTANTIATE_TEST_SUITE_P(Screens, GalleryPlacementTest,
                         ::testing::Values(PlacementCase{"tablet", false, 1024, 768, 0.8, 70, 70, 50, 50},
                                           PlacementCase{"desktop", true, 1024, 768, 0.6, 85, 40, 35, 35},
                                           PlacementCase{"wide", false, 2000, 1000, 0.6, 85, 40, 35, 35}),
                         [](const ::testing::TestParamInfo<PlacementCase>& i) { return std::string{i.param.name}; });

// ---------------------------------------------------------------- both screens

TEST_F(OtherGamesTest, TheSpinnerTurnsOnceIn48SecondsAndHarpSoundsAsTheScreenComes) {
    for (const char* screen : {kGallery, kOffer}) {
        // Starts a fresh game for each screen, so the spinner's angle is counted from that
        // screen's own arrival.
        open(build(2), screen);
        auto pictures = picturesUnder(view(), "images/objects_core/spinner_1.png");
        ASSERT_EQ(pictures.size(), 1u);
        auto sounds = h->core().takeSoundsPlayed();
        // Searched for, not compared as a whole list, because other sounds may have been played on
        // the way here.
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "harp1"), sounds.end());
        h->step(24000);
        // Half of 48,000 ms is half a turn. At 360 / 48,000 = 0.0075 degrees a millisecond, the
        // tolerance of 0.1 allows about 13 ms.
        EXPECT_NEAR(pictures[0]->rotation, 180, 0.1);
        h->step(24000);
        // After a full turn the angle reads 0 and not 360, and the quarter turn below shows that
        // it goes on from there.
        EXPECT_NEAR(pictures[0]->rotation, 0, 0.1);
        h->step(12000);
        EXPECT_NEAR(pictures[0]->rotation, 90, 0.1);
        EXPECT_EQ(picturesUnder(view(), "images/scenes_core/scene_howtoplay.jpg").size(), 1u);
    }
}

// ---------------------------------------------------------------- the offer after the letter

TEST_F(OtherGamesTest, TheOfferRecordsItselfSoThatContinueComesBackToIt) {
    open(build(2), kOffer);
    EXPECT_EQ(h->settings().currentScene, kOffer);
    EXPECT_EQ(h->settings().currentSceneMusicType, "story");
    auto saved = h->files.text("table_settings.json");
    ASSERT_TRUE(saved);
    // Looks in the saved file, not only in memory. The match is on exact text, so it also depends
    // on the file being written without a space after the colon.
    EXPECT_NE(saved->find(R"("currentScene":"ui.related_games")"), std::string::npos);
    EXPECT_FALSE(h->game().hud.visible());
}

TEST_F(OtherGamesTest, TheOffersTwoPicturesOpenTheSeriesGames) {
    open(build(3), kOffer);
    auto pictures = picturesUnder(view(), "images/scenes_more_games/");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->path, "images/scenes_more_games/pinewhistle.jpg");
    EXPECT_EQ(pictures[1]->path, "images/scenes_more_games/pinewhistle_2.jpg");
    for (const auto* p : pictures) {
        EXPECT_DOUBLE_EQ(p->y, 384);
        EXPECT_DOUBLE_EQ(p->xScale, 0.41);
    }
    // 240 units to either side of the middle, 512.
    EXPECT_DOUBLE_EQ(pictures[0]->x, 272);
    EXPECT_DOUBLE_EQ(pictures[1]->x, 752);
    // Both are tapped in one visit, since opening a page leaves the offer on the screen; the links
    // are then compared in the order of the taps.
    h->tap(272, 384);
    h->tap(752, 384);
    EXPECT_EQ(h->system().urls, (std::vector<std::string>{"amzn://apps/android?p=com.lanternbay.pinewhistle",
                                                          "amzn://apps/android?p=com.lanternbay.pinewhistle2"}));
    EXPECT_EQ(h->scene(), kOffer);
    for (const char* key : {"relatedGamesTitle", "relatedGamesPart1", "relatedGamesPart2", "relatedGamesTapImage"}) {
        ASSERT_NE(textOf(view(), key), nullptr) << key;
        EXPECT_FALSE(textOf(view(), key)->text().empty()) << key;
    }
}

TEST_F(OtherGamesTest, NoThanksLeadsOnToTheThankYouScreenAndIsTheOnlyWayOn) {
    open(build(2), kOffer);
    // The back key is tried first, while the offer is still open, and given a second to show any
    // effect.
    h->engine().stage.key({"back", engine::KeyEvent::Phase::Down});
    h->step(1000);
    EXPECT_EQ(h->scene(), kOffer);
    // The node's name has a space; the text inside it is found by the key "btnNoThanks" instead.
    auto at = centreOf("no thanks");
    EXPECT_DOUBLE_EQ(at.y, 768 - 50);
    h->tap(at.x, at.y);
    h->step(400);
    EXPECT_EQ(h->scene(), kThankYou);
}

struct OfferPlacementCase {
    const char* name;
    bool desktop;
    double windowWidth, windowHeight;
    double titleTop, pictureY, hintY;
    // Says how to read the next field: true, a distance up from the screen's bottom, 768 - 50 =
    // 718; false, a fixed position on the stage, 565.
    bool buttonFromBottom;
    double button;
};
void PrintTo(const OfferPlacementCase& c, std::ostream* os) { *os << c.name; }

class OfferPlacementTest : public OtherGamesTest, public ::testing::WithParamInterface<OfferPlacementCase> {};

TEST_P(OfferPlacementTest, AWideScreenOrADesktopBuildMovesThingsUp) {
    const auto& c = GetParam();
    open(build(2, c.desktop, c.windowWidth, c.windowHeight), kOffer);
    auto& stage = h->engine().stage;
    EXPECT_DOUBLE_EQ(textOf(view(), "relatedGamesTitle")->y, stage.screenTop() + c.titleTop);
    for (const auto* p : picturesUnder(view(), "images/scenes_more_games/")) EXPECT_DOUBLE_EQ(p->y, c.pictureY);
    EXPECT_DOUBLE_EQ(textOf(view(), "relatedGamesTapImage")->y, c.hintY);
    // The first paragraph is the one thing here that stays put in all three cases.
    EXPECT_DOUBLE_EQ(textOf(view(), "relatedGamesPart1")->y, 230);
    // The label lies inside the button, so the button's position is that of the label's parent.
    double buttonY = textOf(view(), "btnNoThanks")->parent()->y;
    EXPECT_DOUBLE_EQ(buttonY, c.buttonFromBottom ? stage.screenBottom() - c.button : c.button);
}

// Against the tablet, the title goes from 50 to 35, the pictures from 384 to 375 and the hint from
// 540 to 522.
INSTANTIATE_TEST_SUITE_P(Screens, OfferPlacementTest,
                         ::testing::Values(OfferPlacementCase{"tablet", false, 1024, 768, 50, 384, 540, true, 50},
                                           OfferPlacementCase{"desktop", true, 1024, 768, 35, 375, 522, false, 565},
                                           OfferPlacementCase{"wide", false, 2000, 1000, 35, 375, 522, false, 565}),
                         [](const ::testing::TestParamInfo<OfferPlacementCase>& i) { return std::string{i.param.name}; });

}  // namespace
}  // namespace velmorra::game
