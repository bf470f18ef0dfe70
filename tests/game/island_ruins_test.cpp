// Behind the ruins gate: the altar's three amulet slots and the pedestal they raise, the altar's
// birds, and the forecourt's rubble, which the dynamite and the matches clear.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kAltar = "scenes.ruins_altar";
constexpr const char* kAmulets = "scenes.ruins_altar_amulets";
constexpr const char* kForecourt = "scenes.ruins_temple_outside";

// Each test gets a fixture of its own, and with it a new harness, so flags, items and scenes set
// in one test don't reach the next.
struct RuinsTest : ::testing::Test {
    Harness h;

    // The forecourt tests walk on into this scene, so it is added before any test body runs.
    RuinsTest() { h.addPlace("scenes.ruins_temple"); }

    // Asks the harness for the game on each call instead of keeping a reference, so it stays
    // usable after h.restart().
    Steps& steps() { return h.game().steps(); }
    Inventory& inventory() { return h.game().inventory; }
    // A visit from elsewhere, settled: the heads-up display and the message bar faded in.
    void visit(const char* scene) {
        // Going by the main menu makes the target scene be entered afresh even when it is already
        // showing, as when the pedestal close-up is visited again after its key is taken.
        h.goTo("ui.main_menu");
        h.goTo(scene);
        h.step(1000);
        // Drops the sounds made on the way in, so a later count covers what follows the visit and
        // not the entry itself.
        h.game().core.takeSoundsPlayed();
    }
    // Held in the satchel and selected, as the satchel's own touch would leave it.
    void hold(const char* item) {
        // A failed ASSERT here returns from hold() only; the calling test is marked failed but its
        // body goes on.
        ASSERT_TRUE(h.game().giveItem(item)) << item;
        inventory().currentSelectedItem = item;
    }
    // Collects matches depth first, a parent before its children and siblings in tree order, so
    // indexes such as rings[1] are steady. The pointers belong to the scene that was current at
    // the call; look the nodes up again after a scene change.
    std::vector<engine::Node*> nodes(const std::function<bool(const engine::Node&)>& match) {
        std::vector<engine::Node*> out;
        std::function<void(engine::Group&)> walk = [&](engine::Group& g) {
            for (const auto& child : g.children()) {
                // Tested before descending, and descended into either way: a group that matches
                // still has its children searched.
                if (match(*child)) out.push_back(child.get());
                if (auto* group = dynamic_cast<engine::Group*>(child.get())) walk(*group);
            }
        };
        // The walk starts at the view's children, so the view itself is not offered to match.
        walk(h.engine().scenes.current()->view());
        return out;
    }
    // Looks for the path on both images and sprites and returns the first in tree order. With a
    // path used more than once, as the amulet rings' is, use nodes() and an index instead.
    engine::Node& picture(const std::string& path) {
        auto found = nodes([&](const engine::Node& n) {
            auto* image = dynamic_cast<const engine::Image*>(&n);
            auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
            return (image && image->path == path) || (sprite && sprite->path == path);
        });
        // ASSERT macros need a void function, so a missing picture is thrown instead; the test
        // fails with the path named, and callers can use the reference without a null check.
        if (found.empty()) throw std::runtime_error("no picture " + path);
        return *found.front();
    }
    bool said(const char* key) { return h.game().message.key() == key; }
    // Which of the three answers comes up is left open, so the tests accept any of them.
    bool saidWrongItem() {
        const std::string& key = h.game().message.key();
        return key == "wrongItemMessage1" || key == "wrongItemMessage2" || key == "wrongItemMessage3";
    }
    int count(const std::vector<std::string>& sounds, const char* name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

// ---------------------------------------------------------------- the amulet slots

constexpr engine::Vec2 kSlotAt[] = {{229, 272}, {798, 277}, {512, 477}};

// One tap on one slot. held and message are read through the pointer, so a row uses "" and not
// null for nothing; "wrong" is a marker for saidWrongItem(), not a message key.
struct SlotCase {
    const char* name;
    int slot;              // 1 to 3
    bool placedBefore;
    const char* held;      // "" for nothing selected
    const char* message;   // "" for none, "wrong" for a wrong-item answer
    bool placedAfter;
    bool heldAfter;        // the item is still in the satchel
};

// RuinsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AmuletSlotTest : public RuinsTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(AmuletSlotTest, AnswersATap) {
    const auto& c = GetParam();
    // Slots count from 1 and the array from 0: slot 2 picks index 1, the second amulet's flag, and
    // the same index in kSlotAt gives its tap at (798, 277).
    StepFlag flag = std::array{&Steps::ruinsAltarAmulet1Placed, &Steps::ruinsAltarAmulet2Placed,
                               &Steps::ruinsAltarAmulet3Placed}[c.slot - 1];
    // Set before the visit, so that the scene is entered with the slot already empty or filled.
    steps().*flag = c.placedBefore;
    visit(kAmulets);
    if (*c.held) hold(c.held);
    h.tap(kSlotAt[c.slot - 1].x, kSlotAt[c.slot - 1].y);
    if (std::string{c.message} == "wrong")
        EXPECT_TRUE(saidWrongItem()) << h.game().message.key();
    else
        EXPECT_EQ(h.game().message.key(), c.message);
    EXPECT_EQ(steps().*flag, c.placedAfter);
    // With nothing held there is no item to look up, so heldAfter has no effect in those rows.
    if (*c.held) {
        EXPECT_EQ(h.game().state.items.contains(c.held), c.heldAfter);
    }
    // No row ends with more than one slot filled, so the close-up has to stay open; the third
    // amulet has its own test below.
    EXPECT_EQ(h.scene(), kAmulets);
}

// An amulet is used up only by its own empty slot: gold_amulet_2 on slot 2 sets the flag, says
// nothing and leaves the satchel. On a filled slot even the matching amulet stays held, and the
// message is the one for an empty hand. The row names become part of the test names, so they must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Answers, AmuletSlotTest,
    ::testing::Values(SlotCase{"emptyWithNothing", 1, false, "", "ruinsAltarAmuletsHole", false, false},
                      SlotCase{"emptyWithItsAmulet", 2, false, "gold_amulet_2", "", true, false},
                      SlotCase{"emptyWithAnotherAmulet", 3, false, "gold_amulet_1", "wrong", false, true},
                      SlotCase{"emptyWithAnythingElse", 1, false, "matches", "wrong", false, true},
                      SlotCase{"filledWithNothing", 2, true, "", "ruinsAltarAmuletsPlaced", true, false},
                      SlotCase{"filledWithAnAmulet", 3, true, "gold_amulet_3", "ruinsAltarAmuletsPlaced", true, true}),
    [](const auto& p) { return std::string{p.param.name}; });

// Follows one amulet through time: its picture shows at once, the ring turns after a pause, and
// both scenes that draw the amulet remember it.
TEST_F(RuinsTest, APlacedAmuletLocksItsRingAndStaysOnLaterVisits) {
    visit(kAmulets);
    hold("gold_amulet_1");
    auto& ring = *nodes([](const engine::Node& n) {
        auto* image = dynamic_cast<const engine::Image*>(&n);
        return image && image->path == "images/objects/obj_ruins_altar_amulets_circle.png";
    })[0];
    h.tap(kSlotAt[0].x, kSlotAt[0].y);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_amulets_amulet_1.jpg").alpha, 1);
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "placeObject3"), 1);
    // The pause is bracketed: at 240 ms the ring is still at 0, and by 260 ms the stone has been
    // heard.
    h.step(240);
    EXPECT_DOUBLE_EQ(ring.rotation, 0);
    h.step(20);
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "stoneSlide1"), 1);
    h.step(1500);
    EXPECT_DOUBLE_EQ(ring.rotation, 45);
    // One of three: the way back is still open.
    EXPECT_DOUBLE_EQ(h.engine().scenes.current()->view().children().back()->alpha, 1);

    // The altar draws the amulets with smaller-scene pictures of its own, so it is checked apart
    // from the close-up; slot 2 shows that only the placed one appears.
    visit(kAltar);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_amulet_1.jpg").alpha, 1);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_amulet_2.jpg").alpha, 0);
    visit(kAmulets);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_amulets_amulet_1.jpg").alpha, 1);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_amulets_amulet_3.jpg").alpha, 0);
}

TEST_F(RuinsTest, AnAmuletPlacedJustBeforeLeavingIsLockedOnTheNextVisit) {
    visit(kAmulets);
    hold("gold_amulet_2");
    h.tap(kSlotAt[1].x, kSlotAt[1].y);
    // Gone while its ring is still turning: the turn goes with the visit, the lock does not.
    h.engine().stage.key({.name = "escape", .phase = engine::KeyEvent::Phase::Down});
    h.settle();
    h.step(1000);
    // Stops the test here if the escape key led elsewhere, since the picture below is looked up in
    // the current scene.
    ASSERT_EQ(h.scene(), kAltar);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_amulet_2.jpg").alpha, 1);
    visit(kAmulets);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_amulets_amulet_2.jpg").alpha, 1);
    auto rings = nodes([](const engine::Node& n) {
        auto* image = dynamic_cast<const engine::Image*>(&n);
        return image && image->path == "images/objects/obj_ruins_altar_amulets_circle.png";
    });
    // The indexes below need all three rings. They come in slot order, so the amulet placed in
    // slot 2 turns rings[1] alone.
    ASSERT_EQ(rings.size(), 3U);
    EXPECT_DOUBLE_EQ(rings[0]->rotation, 0);
    EXPECT_DOUBLE_EQ(rings[1]->rotation, 45);
    EXPECT_DOUBLE_EQ(rings[2]->rotation, 0);
}

// The third amulet, whichever slot it fills, closes the close-up and raises the pedestal.
class ThirdAmuletTest : public RuinsTest, public ::testing::WithParamInterface<int> {};

// Two slots are filled by flag and the last by a tap, so the tap is what completes the set. With
// last = 2, flags 1 and 3 are set beforehand and gold_amulet_2 goes to kSlotAt[1].
TEST_P(ThirdAmuletTest, ReturnsToTheAltarWhereThePedestalRises) {
    int last = GetParam();
    for (int n = 1; n <= 3; ++n)
        if (n != last) steps().*(std::array{&Steps::ruinsAltarAmulet1Placed, &Steps::ruinsAltarAmulet2Placed,
                                            &Steps::ruinsAltarAmulet3Placed}[n - 1]) = true;
    visit(kAmulets);
    hold(("gold_amulet_" + std::to_string(last)).c_str());
    h.tap(kSlotAt[last - 1].x, kSlotAt[last - 1].y);
    // The display is hidden in the tap itself, before any time passes, so there is no moment in
    // which the player could leave by it.
    EXPECT_FALSE(h.game().hud.visible());
    // Neither the back button nor the keys lead out now.
    h.engine().stage.key({.name = "back", .phase = engine::KeyEvent::Phase::Down});
    h.settle();
    h.tap(h.engine().stage.screenLeft() + 60, h.engine().stage.screenBottom() - 175);
    EXPECT_FALSE(h.core().changingScene());
    // The return begins in the 20 ms after this step: no change at its end, one under way after
    // the next.
    h.step(1590);
    EXPECT_FALSE(h.core().changingScene());
    EXPECT_EQ(h.scene(), kAmulets);
    h.step(20);
    EXPECT_TRUE(h.core().changingScene());
    // Emptied before the arrival, so the slide sounds counted below are the altar's own.
    h.game().core.takeSoundsPlayed();
    h.step(800);
    ASSERT_EQ(h.scene(), kAltar);
    // Recorded on arrival, before anything moves.
    EXPECT_TRUE(steps().ruinsAltarPedestalRaised);
    EXPECT_TRUE(h.game().hud.visible());
    // Taken while the altar is current and before the rise; the same nodes are then read at each
    // stage of the movement.
    auto& pedestal = picture("images/objects/obj_ruins_altar_floor_pedestal.png");
    auto& key = picture("images/objects/obj_ruins_altar_floor_key.png");
    auto& left = picture("images/objects/obj_ruins_altar_floor_door_left.png");
    auto& right = picture("images/objects/obj_ruins_altar_floor_door_right.png");
    EXPECT_DOUBLE_EQ(left.alpha, 1);

    // First stage: both doors have sunk to y 447 while the pedestal still waits at 492.
    h.step(600 + 800);
    auto sounds = h.game().core.takeSoundsPlayed();
    EXPECT_EQ(count(sounds, "stoneSlide2"), 1);
    EXPECT_DOUBLE_EQ(left.y, 447);
    EXPECT_DOUBLE_EQ(right.y, 447);
    EXPECT_DOUBLE_EQ(pedestal.y, 492);
    // Second stage: the doors have parted to x 364 and 488 and the pedestal has come up 70, from
    // 492 to 422. y grows downwards, so the key at 392 ends 30 above it.
    h.step(1200 + 3500);
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "stoneSlide4"), 1);
    EXPECT_DOUBLE_EQ(left.x, 364);
    EXPECT_DOUBLE_EQ(right.x, 488);
    EXPECT_DOUBLE_EQ(pedestal.y, 422);
    EXPECT_DOUBLE_EQ(key.y, 392);
}

INSTANTIATE_TEST_SUITE_P(AnySlotLast, ThirdAmuletTest, ::testing::Values(1, 2, 3));

TEST_F(RuinsTest, ThePedestalTakesTouchesFromTheMomentItStartsToRise) {
    // Only the amulet flags are set, not ruinsAltarPedestalRaised, so this arrival is the one that
    // starts the rise.
    steps().ruinsAltarAmulet1Placed = steps().ruinsAltarAmulet2Placed = steps().ruinsAltarAmulet3Placed = true;
    // visit() would let a second pass; going there by hand keeps the clock at the arrival, which
    // the 1990 and 2010 ms checks depend on.
    h.goTo("ui.main_menu");
    h.goTo(kAltar);
    h.step(1990);
    // Still sunk: its area below the slots' area answers nothing.
    EXPECT_FALSE(h.tap(430, 440));
    EXPECT_FALSE(h.core().changingScene());
    h.step(20);
    // Rising: where it overlaps the slots' area, the pedestal wins.
    EXPECT_TRUE(h.tap(420, 380));
    // The tap's result only says that something answered; the scene reached tells that it was the
    // pedestal and not the slots.
    h.step(3000);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar_pedestal");
}

TEST_F(RuinsTest, AnAltarLeftWhileThePedestalRisesShowsItRisenNextTime) {
    steps().ruinsAltarAmulet1Placed = steps().ruinsAltarAmulet2Placed = steps().ruinsAltarAmulet3Placed = true;
    visit(kAltar);   // a second into the rise: the doors are sinking, the pedestal still down
    // The raised flag was recorded on arrival, so breaking off partway still counts as raised
    // after the restart.
    h.restart();
    visit(kAltar);
    // The same resting places the full rise ends at, 422 and 392. The doors are hidden here
    // instead of standing apart, so a change to the rise's end positions has to be made for both.
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_floor_pedestal.png").y, 422);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_floor_key.png").y, 392);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_floor_door_left.png").alpha, 0);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_floor_door_right.png").alpha, 0);
    // No second rise.
    h.step(5000);
    // In a real rise this sound comes with the pedestal's second stage, so its absence over five
    // seconds shows that the movement did not run again.
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "stoneSlide4"), 0);

    // The slots are done with: a tap there does nothing; the pedestal leads to its close-up.
    EXPECT_TRUE(h.tap(340, 340));
    EXPECT_FALSE(h.core().changingScene());
    EXPECT_TRUE(h.game().message.key().empty());
    h.tap(428, 410);
    h.step(3000);
    EXPECT_EQ(h.scene(), "scenes.ruins_altar_pedestal");

    // The X key, once taken, is gone from the close-up and from the pedestal.
    h.tap(518, 315);
    EXPECT_TRUE(steps().itemXKeyTaken);
    EXPECT_TRUE(h.game().state.items.contains("x_key"));
    EXPECT_TRUE(said("takeXKey"));
    visit("scenes.ruins_altar_pedestal");
    EXPECT_DOUBLE_EQ(picture("images/items/item_x_key.jpg").alpha, 0);
    visit(kAltar);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_altar_floor_key.png").alpha, 0);
}

// ---------------------------------------------------------------- the altar's birds

TEST_F(RuinsTest, AltarBirdsLeaveOnTheirOwnDelaysAndStretchAsTheyFly) {
    // Visits until every bird perches; then a touch sends them off at once.
    std::vector<engine::Node*> perched;
    // How many birds perch differs from visit to visit. The limit of 80 keeps the search finite,
    // and the ASSERT after it reports a run without all four.
    for (int i = 0; i < 80; ++i) {
        visit(kAltar);
        perched = nodes([](const engine::Node& n) { return n.name == "bird" && n.isVisible; });
        if (perched.size() == 4) break;
    }
    ASSERT_EQ(perched.size(), 4U);
    // The flying birds are separate sprites, present but hidden while the others perch, so this
    // search leaves out the visibility test used above.
    auto flyers = nodes([](const engine::Node& n) { return n.kind() == engine::NodeKind::Sprite; });
    ASSERT_EQ(flyers.size(), 4U);
    for (auto* bird : perched) EXPECT_DOUBLE_EQ(bird->xScale, 0.4);
    // Bird 1 perches within x 40..170 and y 140..190.
    EXPECT_GE(perched[0]->x, 40);
    EXPECT_LE(perched[0]->x, 170);
    EXPECT_GE(perched[0]->y, 140);
    EXPECT_LE(perched[0]->y, 190);

    // Touches the third bird only, yet all four leave, with a single sound between them.
    auto at = perched[2]->stageBounds().centre();
    h.tap(at.x, at.y);
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "birdsChirpingFlying"), 1);
    auto flying = [&] {
        std::vector<bool> out;
        for (auto* f : flyers) out.push_back(f->isVisible);
        return out;
    };
    // The second bird goes at once, the first within 100 ms and the last two within 200 ms,
    // whichever bird was touched here being the third.
    EXPECT_EQ(flying(), (std::vector<bool>{false, true, false, false}));
    h.step(100);
    EXPECT_EQ(flying(), (std::vector<bool>{true, true, false, false}));
    h.step(100);
    EXPECT_EQ(flying(), (std::vector<bool>{true, true, true, true}));
    // Long enough for the flights to end. The first two sprites finish stretched in opposite ways,
    // 0.8 by 0.2 and 0.2 by 0.8, and the fourth ends at y -10, above the top of the coordinates.
    h.step(2000);
    EXPECT_DOUBLE_EQ(flyers[0]->xScale, 0.8);
    EXPECT_DOUBLE_EQ(flyers[0]->yScale, 0.2);
    EXPECT_DOUBLE_EQ(flyers[1]->xScale, 0.2);
    EXPECT_DOUBLE_EQ(flyers[1]->yScale, 0.8);
    EXPECT_DOUBLE_EQ(flyers[3]->x, 710);
    EXPECT_DOUBLE_EQ(flyers[3]->y, -10);
    // The flight timer finds them gone.
    h.step(4000);
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "birdsChirpingFlying"), 0);
}

// ---------------------------------------------------------------- the forecourt's rubble

constexpr engine::Vec2 kEntrance{450, 440};

// Works like SlotCase, with "" for nothing and "wrong" as a marker, but follows two flags:
// dynamite laid and stones cleared.
struct EntranceCase {
    const char* name;
    bool dynamitePlaced;
    const char* held;
    const char* message;     // "" for none, "wrong" for a wrong-item answer
    bool placedAfter;
    bool clearedAfter;
};

class EntranceTest : public RuinsTest, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(EntranceTest, AnswersATapBeforeTheBlast) {
    const auto& c = GetParam();
    steps().dynamitePlaced = c.dynamitePlaced;
    visit(kForecourt);
    if (*c.held) hold(c.held);
    h.tap(kEntrance.x, kEntrance.y);
    if (std::string{c.message} == "wrong")
        EXPECT_TRUE(saidWrongItem()) << h.game().message.key();
    else
        EXPECT_EQ(h.game().message.key(), c.message);
    // Checked straight after the tap with no time stepped. With the matches on laid dynamite the
    // cleared flag is already true while the dynamite and fuse still show, as the burning has yet
    // to play.
    EXPECT_EQ(steps().dynamitePlaced, c.placedAfter);
    EXPECT_EQ(steps().ruinsTempleOutsideStonesCleared, c.clearedAfter);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_temple_outside_dynamite.jpg").alpha, c.placedAfter ? 1 : 0);
    EXPECT_DOUBLE_EQ(picture("images/animations/fuse_2.png").alpha, c.placedAfter ? 1 : 0);
    EXPECT_FALSE(h.core().changingScene());
}

// The order matters: matches on bare rubble are a wrong item, dynamite on rubble lays it, and only
// then do matches clear the stones.
INSTANTIATE_TEST_SUITE_P(
    Answers, EntranceTest,
    ::testing::Values(EntranceCase{"rubbleWithNothing", false, "", "ruinsTempleOutsideRubble", false, false},
                      EntranceCase{"rubbleWithTheMatches", false, "matches", "wrong", false, false},
                      EntranceCase{"rubbleWithTheDynamite", false, "dynamite", "", true, false},
                      EntranceCase{"dynamiteWithNothing", true, "", "dynamitePlaced", true, false},
                      EntranceCase{"dynamiteWithAnythingElse", true, "rope", "wrong", true, false},
                      EntranceCase{"dynamiteWithTheMatches", true, "matches", "", true, true}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST_F(RuinsTest, TheBlastHoldsThePlayerUntilTheSmokeClearsThenTheEntranceLeadsIn) {
    steps().dynamitePlaced = true;
    visit(kForecourt);
    hold("matches");
    h.tap(kEntrance.x, kEntrance.y);
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "strikeMatch"), 1);
    // Unlike a placed amulet, the matches are not used up: they stay in the satchel and are only
    // deselected.
    EXPECT_TRUE(h.game().state.items.contains("matches"));
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_FALSE(h.game().hud.visible());
    // picture() returns a plain node for images and sprites alike; the unchecked cast, needed for
    // isPlaying(), holds only as long as these two paths belong to sprites.
    auto& fuse = static_cast<engine::Sprite&>(picture("images/animations/fuse_2.png"));
    auto& blast = static_cast<engine::Sprite&>(picture("images/animations/explosion_1.png"));
    auto& rubble = picture("images/objects/obj_ruins_temple_outside_stones.jpg");

    h.step(100);
    EXPECT_TRUE(fuse.isPlaying());
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "fuse1"), 1);
    // Neither the way back nor the entrance answers while the fuse burns.
    EXPECT_FALSE(h.tap(95, 500));
    EXPECT_FALSE(h.tap(kEntrance.x, kEntrance.y));
    EXPECT_FALSE(h.core().changingScene());

    // Some 4.6 s after the tap the fuse has given way to the explosion, drawn at 0.6. Half a
    // second later the rubble is gone, and after one more second the smoke is too and the display
    // returns.
    h.step(4500);
    EXPECT_DOUBLE_EQ(fuse.alpha, 0);
    EXPECT_DOUBLE_EQ(blast.alpha, 0.6);
    EXPECT_TRUE(blast.isPlaying());
    EXPECT_EQ(count(h.game().core.takeSoundsPlayed(), "explosion1"), 1);
    h.step(500);
    EXPECT_DOUBLE_EQ(rubble.alpha, 0);
    EXPECT_FALSE(h.game().hud.visible());
    h.step(1000);
    EXPECT_DOUBLE_EQ(blast.alpha, 0);
    EXPECT_TRUE(h.game().hud.visible());

    // Full volume and an empty call list are set up before the tap, so the last play recorded is
    // the footsteps' and its channel can be checked for 0.4.
    h.settings().soundVolume = 1;
    h.audio().clearCalls();
    EXPECT_TRUE(h.tap(kEntrance.x, kEntrance.y));
    // Compares the whole list, so any other sound since the explosion was counted would fail it
    // too.
    EXPECT_EQ(h.game().core.takeSoundsPlayed(), std::vector<std::string>{"footstepsHard"});
    auto plays = h.audio().calls(engine::RecordingAudio::Call::Kind::Play);
    // back() on an empty vector is undefined, so the test must stop here if nothing was played.
    ASSERT_FALSE(plays.empty());
    EXPECT_DOUBLE_EQ(h.audio().channel(plays.back().channel).volume, 0.4);
    h.step(3000);
    EXPECT_EQ(h.scene(), "scenes.ruins_temple");
}

TEST_F(RuinsTest, AGameClosedDuringTheBlastFindsTheEntranceClear) {
    steps().dynamitePlaced = true;
    visit(kForecourt);
    hold("matches");
    h.tap(kEntrance.x, kEntrance.y);
    // Stops well before the 4.6 s at which the explosion is seen above. The stones flag was set by
    // the tap, so the restart finds it.
    h.step(2000);
    h.restart();
    visit(kForecourt);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_temple_outside_stones.jpg").alpha, 0);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_temple_outside_dynamite.jpg").alpha, 0);
    EXPECT_DOUBLE_EQ(picture("images/animations/fuse_2.png").alpha, 0);
    // The display was hidden when the game closed; that must not carry over into the new visit.
    EXPECT_TRUE(h.game().hud.visible());
    h.tap(kEntrance.x, kEntrance.y);
    h.step(3000);
    EXPECT_EQ(h.scene(), "scenes.ruins_temple");
}

// Two fingers at once, on the way back and on the entrance with the matches: the first touch
// decides, and the other finds nothing that answers.
struct TwoFingersCase {
    // entranceFirst picks which point gets the earlier touch; the other two fields say where the
    // player ends up and whether the stones are gone.
    const char* name;
    bool entranceFirst;
    const char* sceneAfter;
    bool clearedAfter;
};

class TwoFingersTest : public RuinsTest, public ::testing::WithParamInterface<TwoFingersCase> {};

TEST_P(TwoFingersTest, OnlyTheFirstTouchActs) {
    const auto& c = GetParam();
    steps().dynamitePlaced = true;
    visit(kForecourt);
    hold("matches");
    engine::Vec2 wayBack{95, 500};
    engine::Vec2 first = c.entranceFirst ? kEntrance : wayBack;
    engine::Vec2 second = c.entranceFirst ? wayBack : kEntrance;
    // Both touches begin with no step between them, under separate ids, so the second arrives
    // before any time has passed. Only Began is sent: the touch acts on going down, without
    // waiting for the finger to lift.
    h.engine().guarded([&] {
        h.engine().stage.touch(engine::TouchEvent::Phase::Began, 0, first, h.now());
        h.engine().stage.touch(engine::TouchEvent::Phase::Began, 1, second, h.now());
    });
    h.settle();
    // Outlasts the whole blast, about 6.1 s, so that the display is back in either order when it
    // is checked.
    h.step(7000);
    EXPECT_EQ(h.scene(), c.sceneAfter);
    EXPECT_EQ(steps().ruinsTempleOutsideStonesCleared, c.clearedAfter);
    EXPECT_TRUE(h.game().hud.visible());
}

// With the way back first, the player leaves and the matches light nothing, so the stones flag
// stays false. With the entrance first, the blast runs and the player is still in the forecourt at
// the end.
INSTANTIATE_TEST_SUITE_P(
    Orders, TwoFingersTest,
    ::testing::Values(TwoFingersCase{"wayBackFirst", false, "scenes.ruins_path", false},
                      TwoFingersCase{"entranceFirst", true, kForecourt, true}),
    [](const auto& p) { return std::string{p.param.name}; });

}  // namespace
}  // namespace velmorra::game
