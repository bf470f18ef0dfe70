// The pieces scenes are made of: items to take, things that take an item, pictures that follow
// a flag, and links with their change of scene and walking sound.

#include <gtest/gtest.h>

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/kinds.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/socket.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPlace = "scenes.ruins_altar";

// One scene with a piece of each kind, spread out so that a tap meets a single piece: pictures,
// pickups and the socket in the upper part, the links in a row at y 400, the shaped areas from y
// 550 down.
class PiecesPlace final : public Location {
public:
    explicit PiecesPlace(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "islandMainPath"}} {
        key = addPickup(*this, {.item = "broom", .at = {150, 150}, .taken = &Steps::itemBroomTaken});
        // This picture and the next share a place and a flag but read it in opposite senses, so
        // one of them is shown whatever the flag says.
        openDoor = addFlagPicture(
            *this,
            {.picture = "images/objects/obj_door_open.png", .at = {700, 150}, .shownWhen = &Steps::ruinsGateOpen});
        closedDoor = addFlagPicture(
            *this,
            {.picture = "images/objects/obj_door_closed.png", .at = {700, 150}, .hiddenWhen = &Steps::ruinsGateOpen});
        // Lies over the two door pictures and sets the same flag that they follow. The use
        // callback only counts, which lets a test tell that a right item ran it once and that the
        // other answers did not run it.
        addSocket(*this, {.name = "lock",
                          .at = {700, 150},
                          .size = {100, 100},
                          .item = "broom",
                          .done = &Steps::ruinsGateOpen,
                          .text = "caravan1DoorLocked",
                          .use = [this] { ++used; },
                          .doneText = "tileLocked"});
        addLink(*this, {.name = "fade", .at = {100, 400}, .size = {80, 80}, .way = {.to = "scenes.ruins_gate"}});
        addLink(*this, {.name = "left",
                        .at = {250, 400},
                        .size = {80, 80},
                        .way = {.to = "scenes.ruins_path", .via = Via::SlideLeft, .footsteps = Footsteps::Gravel}});
        addLink(*this, {.name = "right",
                        .at = {400, 400},
                        .size = {80, 80},
                        .way = {.to = "scenes.caravans", .via = Via::SlideRight, .footsteps = Footsteps::StonePath}});
        addLink(*this, {.name = "up",
                        .at = {550, 400},
                        .size = {80, 80},
                        .way = {.to = "scenes.desert_entrance", .via = Via::SlideUp, .footsteps = Footsteps::Soft}});
        addLink(*this, {.name = "down",
                        .at = {700, 400},
                        .size = {80, 80},
                        .way = {.to = "scenes.caravans_well", .via = Via::SlideDown, .footsteps = Footsteps::Hard}});
        // The scale is what the old view grows towards while it leaves; the link test expects it
        // between 1 and 3 part of the way through.
        addLink(*this,
                {.name = "zoom",
                 .at = {850, 400},
                 .size = {80, 80},
                 .way = {.to = "scenes.airship", .via = Via::Zoom, .scale = 3, .footsteps = Footsteps::HardLoud}});
        // A path drawn as a slanting strip, and a turned doorway, as the desert's move areas are.
        addLink(*this, {.name = "slanting path",
                        .way = {.to = "scenes.ruins_gate"},
                        .area = engine::Area::polygon({{100, 550}, {300, 550}, {200, 700}})});
        // Turned by 45 degrees, so its long side runs down to the right and a tap straight beside
        // the centre soon falls outside it.
        addLink(*this, {.name = "turned door",
                        .way = {.to = "scenes.ruins_path"},
                        .area = engine::Area::box({500, 620}, {200, 40}, 45)});
        addHitArea(*this, "round stone", engine::Area::circle({800, 620}, 50), [this] { ++stoneTaps; });
        // Taken by touching a heap larger than its picture, which reaches below it.
        heap = addPickup(*this, {.item = "matches",
                                 .at = {900, 150},
                                 .taken = &Steps::itemMatchesTaken,
                                 .area = engine::Area::box({900, 260}, {160, 160})});
    }
    std::shared_ptr<engine::Image> key, openDoor, closedDoor, heap;
    int used = 0;
    int stoneTaps = 0;
};

struct PiecesTest : ::testing::Test {
    Harness h;
    // Points into the scene made last and does not own it; it is replaced whenever the factory
    // runs again.
    PiecesPlace* place = nullptr;

    PiecesTest() {
        // The places the links lead to have to be registered before a tap can arrive at them.
        for (const char* to : {"scenes.ruins_gate", "scenes.ruins_path", "scenes.caravans", "scenes.desert_entrance",
                               "scenes.caravans_well", "scenes.airship"})
            h.addPlace(to);
        h.engine().scenes.add(kPlace, [this] {
            auto scene = std::make_unique<PiecesPlace>(h.game());
            place = scene.get();
            return scene;
        });
    }
    // Goes by way of the menu so that a second call leaves the place and shows it afresh, which is
    // when the pieces read their flags again.
    void visit() {
        h.goTo("ui.main_menu");
        h.goTo(kPlace);
        // The heads-up display, and the message bar in it, fade in.
        h.step(1000);
        // Throws away the sounds of getting here, so that a test which asks for them next hears
        // those of its own tap.
        h.game().core.takeSoundsPlayed();
    }
    void tapArea(double x, double y) { h.tap(x, y); }
    Steps& steps() { return h.game().steps(); }
    Inventory& inventory() { return h.game().inventory; }
    // A file that was never written reads as empty text, so a search in it fails the check instead
    // of reading a missing value.
    [[nodiscard]] std::string savedSteps() const { return h.files.text("table_steps.json").value_or(""); }
};

// The underscores go and the letter after each is raised, while digits stay as they are. The
// pickup tests expect names of this form after "take" in the message key, as in "broom" and
// "takeBroom".
TEST(CamelItem, JoinsTheWordsOfAnItemName) {
    EXPECT_EQ(camelItem("gold_key"), "GoldKey");
    EXPECT_EQ(camelItem("x_key"), "XKey");
    EXPECT_EQ(camelItem("tile_piece_1"), "TilePiece1");
    EXPECT_EQ(camelItem("broom"), "Broom");
}

// ---------------------------------------------------------------- pickups

TEST_F(PiecesTest, TakingAnItemSaysSoPutsItInTheSatchelAndSavesItsFlagInOneCommit) {
    visit();
    // Both tables are counted after the visit. Each may grow by one, so a pickup that saved the
    // flag and the item in separate commits of the same table would fail.
    int stepWrites = h.writesOf("table_steps.json");
    int itemWrites = h.writesOf("table_items.json");
    EXPECT_EQ(place->key->name, "broom");
    tapArea(150, 150);
    EXPECT_EQ(h.game().message.key(), "takeBroom");
    EXPECT_TRUE(h.game().state.items.contains("broom"));
    EXPECT_TRUE(steps().itemBroomTaken);
    EXPECT_DOUBLE_EQ(place->key->alpha, 0);
    EXPECT_EQ(h.writesOf("table_steps.json"), stepWrites + 1);
    EXPECT_EQ(h.writesOf("table_items.json"), itemWrites + 1);
    EXPECT_NE(savedSteps().find("\"itemBroomTaken\":true"), std::string::npos) << savedSteps();
    // Said first, so the satchel opening does not hide what was taken.
    h.step(Message::kFadeIn);
    EXPECT_TRUE(h.game().message.shown());
}

TEST_F(PiecesTest, ATakenItemStaysHiddenOnTheNextVisitAndTakesNoTouch) {
    // Only the flag is set and the item is not given, so finding a broom in the satchel after the
    // tap would mean that the hidden picture had been taken again.
    steps().itemBroomTaken = true;
    visit();
    EXPECT_DOUBLE_EQ(place->key->alpha, 0);
    tapArea(150, 150);
    EXPECT_FALSE(h.game().state.items.contains("broom"));
    EXPECT_NE(h.game().message.key(), "takeBroom");
}

TEST_F(PiecesTest, AnItemWithAnAreaOfItsOwnIsTakenThereAndTheAreaStaysQuietAfterwards) {
    visit();
    // Below the picture, inside the area only.
    EXPECT_TRUE(h.tap(900, 320));
    EXPECT_EQ(h.game().message.key(), "takeMatches");
    EXPECT_TRUE(h.game().state.items.contains("matches"));
    EXPECT_TRUE(steps().itemMatchesTaken);
    EXPECT_DOUBLE_EQ(place->heap->alpha, 0);
    // Taken out by hand, so that a second pickup could not hide behind the item that is already
    // there.
    h.game().inventory.removeItemFromInventory("matches");
    const int stepWrites = h.writesOf("table_steps.json");
    EXPECT_TRUE(h.tap(900, 320)) << "still swallowed once taken";
    EXPECT_FALSE(h.game().state.items.contains("matches"));
    EXPECT_EQ(h.writesOf("table_steps.json"), stepWrites);
}

// ---------------------------------------------------------------- flag pictures

TEST_F(PiecesTest, PicturesFollowTheirFlagsAtEveryShow) {
    visit();
    EXPECT_DOUBLE_EQ(place->openDoor->alpha, 0);
    EXPECT_DOUBLE_EQ(place->closedDoor->alpha, 1);
    // Changed while the place is shown; the new alphas are looked for after another visit, not at
    // once.
    steps().ruinsGateOpen = true;
    visit();
    EXPECT_DOUBLE_EQ(place->openDoor->alpha, 1);
    EXPECT_DOUBLE_EQ(place->closedDoor->alpha, 0);
}

// ---------------------------------------------------------------- sockets

struct SocketCase {
    const char* name;
    bool done;
    const char* held;     // given and selected; "" for nothing selected
    const char* message;  // the key said; "wrong" for one of the wrong-item answers
    bool doneAfter;
    bool keyHeldAfter;
    // How often the use callback must have run. Anything but 0 also turns on the checks that the
    // hand is emptied and the flag is saved.
    int used;
};

class SocketTest : public PiecesTest, public ::testing::WithParamInterface<SocketCase> {};

TEST_P(SocketTest, AnswersATap) {
    const auto& c = GetParam();
    // Set before the visit, so that the socket and the door pictures start from the same progress.
    steps().ruinsGateOpen = c.done;
    if (*c.held) {
        // Only the case's own item is given. In the wrong-item case the broom was never owned,
        // which is why it is not expected afterwards; in the case already done it is owned and
        // must be kept.
        ASSERT_TRUE(h.game().giveItem(c.held));
    }
    visit();
    inventory().currentSelectedItem = c.held;
    int stepWrites = h.writesOf("table_steps.json");
    tapArea(700, 150);
    const std::string& said = h.game().message.key();
    // The wrong-item answer is one of three, so the test accepts each of them and does not depend
    // on which was picked.
    if (std::string{c.message} == "wrong")
        EXPECT_TRUE(said == "wrongItemMessage1" || said == "wrongItemMessage2" || said == "wrongItemMessage3") << said;
    else
        EXPECT_EQ(said, c.message);
    EXPECT_EQ(steps().ruinsGateOpen, c.doneAfter);
    EXPECT_EQ(h.game().state.items.contains("broom"), c.keyHeldAfter);
    EXPECT_EQ(place->used, c.used);
    if (c.used) {
        EXPECT_TRUE(inventory().currentSelectedItem.empty());
        // One write for the whole use: the flag must not be saved once by the socket and again by
        // something that follows from it.
        EXPECT_EQ(h.writesOf("table_steps.json"), stepWrites + 1);
        EXPECT_NE(savedSteps().find("\"ruinsGateOpen\":true"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SocketTest,
                         ::testing::Values(SocketCase{"alreadyDone", true, "broom", "tileLocked", true, true, 0},
                                           SocketCase{"rightItem", false, "broom", "", true, false, 1},
                                           SocketCase{"wrongItem", false, "rope", "wrong", false, false, 0},
                                           SocketCase{"nothingSelected", false, "", "caravan1DoorLocked", false, false,
                                                      0}),
                         [](const auto& p) { return std::string{p.param.name}; });

// ---------------------------------------------------------------- links

enum class Seen { Fade, Left, Right, Up, Down, Zoom };

struct LinkCase {
    const char* area;
    double x;
    const char* to;
    Seen effect;
    const char* sound;  // "" for none; "gravel" for any of the five
    // The volume of the channel itself, measured with the player's sound setting at 1 so that the
    // setting does not scale it.
    double volume;
};

class LinkTest : public PiecesTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, LeadsOnWithItsEffectAndWalkingSound) {
    const auto& c = GetParam();
    visit();
    h.settings().soundVolume = 1;
    // Drops earlier calls, so the last play found below belongs to this tap.
    h.audio().clearCalls();
    // Holding the old view by shared pointer keeps it alive for measuring while the scene is being
    // changed.
    auto old = place->viewPtr();
    tapArea(c.x, 400);
    auto sounds = h.game().core.takeSoundsPlayed();
    if (std::string{c.sound}.empty()) {
        EXPECT_TRUE(sounds.empty());
    } else {
        ASSERT_EQ(sounds.size(), 1U);
        if (std::string{c.sound} == "gravel") {
            // Finding the prefix at position 0 means that the name starts with it. The length
            // check then allows exactly one more character, the number of the variant.
            EXPECT_EQ(sounds[0].rfind("footstepsGravel", 0), 0U) << sounds[0];
            EXPECT_EQ(sounds[0].size(), std::string{"footstepsGravel1"}.size()) << sounds[0];
        } else {
            EXPECT_EQ(sounds[0], c.sound);
        }
        auto plays = h.audio().calls(engine::RecordingAudio::Call::Kind::Play);
        ASSERT_FALSE(plays.empty());
        EXPECT_DOUBLE_EQ(h.audio().channel(plays.back().channel).volume, c.volume);
    }
    // Long enough for the effect to have begun and short enough for it not to be over, so the old
    // view is caught on its way out.
    h.step(300);
    auto& black = h.core().fadeRect();
    // Fade and Zoom both darken the screen, and the old view's scale tells them apart. The slides
    // are told by the axis and sign of its movement: Left and Up go negative, Right and Down
    // positive.
    switch (c.effect) {
        case Seen::Fade:
            EXPECT_GT(black.alpha, 0);
            EXPECT_DOUBLE_EQ(old->xScale, 1);
            break;
        case Seen::Zoom:
            EXPECT_GT(black.alpha, 0);
            EXPECT_GT(old->xScale, 1);
            EXPECT_LT(old->xScale, 3);
            break;
        case Seen::Left: EXPECT_LT(old->x, 0); break;
        case Seen::Right: EXPECT_GT(old->x, 0); break;
        case Seen::Up: EXPECT_LT(old->y, 0); break;
        case Seen::Down: EXPECT_GT(old->y, 0); break;
    }
    h.step(2000);
    EXPECT_EQ(h.scene(), c.to);
}

// "down" and "zoom" expect the same sound name, so only the volume, 0.3 against 0.4, tells Hard
// from HardLoud.
INSTANTIATE_TEST_SUITE_P(
    Effects, LinkTest,
    ::testing::Values(LinkCase{"fade", 100, "scenes.ruins_gate", Seen::Fade, "", 0},
                      LinkCase{"left", 250, "scenes.ruins_path", Seen::Left, "gravel", 0.6},
                      LinkCase{"right", 400, "scenes.caravans", Seen::Right, "footstepsStonePath", 0.6},
                      LinkCase{"up", 550, "scenes.desert_entrance", Seen::Up, "footstepsSoft", 0.4},
                      LinkCase{"down", 700, "scenes.caravans_well", Seen::Down, "footstepsHard", 0.3},
                      LinkCase{"zoom", 850, "scenes.airship", Seen::Zoom, "footstepsHard", 0.4}),
    [](const auto& p) { return std::string{p.param.area}; });

// ---------------------------------------------------------------- shaped areas

struct ShapedTap {
    const char* name;
    engine::Vec2 at;
    // Where the tap leads. When there is no target, the test expects the player still in the
    // starting place.
    const char* to;  // "" for no change of scene
    int stoneTaps;
};

// The misses lie inside a plain box around the shape or its unturned form. The stone has radius
// 50: (835, 655) is 35 off on both axes, about 49.5 away, and hits; (845, 665) is 45 off, about
// 63.6 away, and misses.
class ShapedAreaTest : public PiecesTest, public ::testing::WithParamInterface<ShapedTap> {};

// For the turned door, (560, 680) is about 85 along its slant, within the half length of 100.
// (590, 620) lies about 64 across it, beyond the half width of 20. The triangle is only about 13
// wide at y 690, around x 200, so x 120 misses it.
TEST_P(ShapedAreaTest, TakesATapOnlyWithinItsShape) {
    const auto& c = GetParam();
    visit();
    tapArea(c.at.x, c.at.y);
    // Checked before time moves on, as the stone's callback runs within the tap itself; a link's
    // change of scene needs the step that follows.
    EXPECT_EQ(place->stoneTaps, c.stoneTaps);
    h.step(2000);
    EXPECT_EQ(h.scene(), *c.to ? c.to : kPlace);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapedAreaTest,
                         ::testing::Values(ShapedTap{"pathInside", {200, 600}, "scenes.ruins_gate", 0},
                                           ShapedTap{"pathCornerOfItsBox", {120, 690}, "", 0},
                                           ShapedTap{"doorAlongItsSlant", {560, 680}, "scenes.ruins_path", 0},
                                           ShapedTap{"doorCornerOfItsUprightBox", {590, 620}, "", 0},
                                           ShapedTap{"stoneInside", {835, 655}, "", 1},
                                           ShapedTap{"stoneCornerOfItsBox", {845, 665}, "", 0}),
                         [](const auto& p) { return std::string{p.param.name}; });

}  // namespace
}  // namespace velmorra::game
