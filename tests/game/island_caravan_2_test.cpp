// The second caravan: the cabinet, the table of tarot cards and the lamp it lowers, the switch
// outside with its out-and-back trip to the panel, and the tablet half behind the panel.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

// Each test sets step flags, enters a scene, taps fixed points and steps the harness clock, then
// reads back flags, items held, the message key, sounds and picture properties. The flags in Steps
// are what the scenes share: the table's flags decide what the caravan shows, and the switch's
// flags start the panel's move there. They are therefore set before visit, so the scene meets them
// on entry. Several checks stop the clock part of the way through an animation, so the step
// lengths belong to the expectations and can't be changed freely.
constexpr const char* kCaravan = "scenes.caravan_2";
constexpr const char* kSwitch = "scenes.caravan_2_switch";
constexpr const char* kTable = "scenes.caravan_2_table_puzzle";
constexpr const char* kCamp = "scenes.caravans";
// This point lies in the caravan, where a tap opens the puzzle or, once it is solved, gets words.
// kPuzzleTable is the point inside the puzzle scene where cards are laid.
constexpr engine::Vec2 kTableArea{512, 446};
constexpr engine::Vec2 kPuzzleTable{512, 500};
constexpr engine::Vec2 kKeyhole{740, 430};
constexpr engine::Vec2 kTablet{770, 495};
constexpr const char* kTabletHalf = "clue_sky_garden_pagoda_outside_lion_2_tablet_2";
constexpr const char* kForestHalf = "clue_sky_garden_pagoda_outside_lion_2_tablet_1";
constexpr const char* kJoined = "clue_sky_garden_pagoda_outside_lion_2_tablet_both";
// Pointers to members in card order, so card n is at index n - 1. The loops use the same number
// for the flag and the picture path, so the order must follow the card numbers.
constexpr StepFlag kCardLaid[] = {&Steps::tarotCard1Placed, &Steps::tarotCard2Placed, &Steps::tarotCard3Placed,
                                  &Steps::tarotCard4Placed, &Steps::tarotCard5Placed, &Steps::tarotCard6Placed};

// rfind with position 0 can match only at the start, so this is a prefix test: caravan2Table and
// an empty key both give false.
bool isWrongItem(const std::string& key) { return key.rfind("wrongItemMessage", 0) == 0; }

// Googletest builds a new fixture, and with it a new Harness, for each test and each parameter
// case, so flags set in one don't reach the next.
struct Caravan2Test : ::testing::Test {
    Harness h;

    // The camp is where the way out of the caravan and the back key at the switch lead, so it is
    // added before any test body runs.
    Caravan2Test() { h.addPlace(kCamp); }
    Steps& steps() { return h.game().steps(); }
    Inventory& inventory() { return h.game().inventory; }
    bool holds(const char* item) { return h.game().state.items.contains(item); }
    void visit(const char* scene) { h.visit(scene); }
    // A fatal assertion returns only from the function it stands in. When an item can't be held
    // the test is marked failed, but the calling body carries on.
    void hold(const char* item) { ASSERT_TRUE(h.hold(item)); }
    void tap(engine::Vec2 at) { h.tap(at.x, at.y); }
    // Sends a full press, down then up, and settles afterwards so the checks that follow see its
    // result.
    void key(const char* name) {
        h.engine().stage.key({name, engine::KeyEvent::Phase::Down});
        h.engine().stage.key({name, engine::KeyEvent::Phase::Up});
        h.settle();
    }
    bool played(const char* sound) { return h.played(sound); }
    std::vector<engine::Image*> pictures(const std::string& path) { return h.pictures(path); }
    engine::Image& picture(const std::string& path) { return h.picture(path); }
    engine::Image& place(int card) { return picture("images/puzzles/caravan_2_table/" + std::to_string(card) + ".png"); }
    // The lamp picture sits in a group and the group is what moves, so the height is read from the
    // parent. It is 0 when lowered and negative while still up.
    double lampY() { return picture("images/objects/obj_caravan_2_lamp.png").parent()->y; }
};

// ---------------------------------------------------------------- the table puzzle

struct TableCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of letters
    // and digits.
    const char* name;
    const char* held;        // "" for nothing
    const char* message;     // "wrong" for one of the wrong-item answers, "" for none
    int laidCard;            // the card whose flag and place picture it sets; 0 for none
};

class TableTapTest : public Caravan2Test, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableTapTest, AnswersATapOnTheTable) {
    const auto& c = GetParam();
    // The other cards stay in the satchel: only the one laid leaves it.
    for (const char* other : {"tarot_card_2", "tarot_card_5"}) ASSERT_TRUE(h.game().giveItem(other));
    visit(kTable);
    // An empty string starts with its terminating zero, so this is false for the case with nothing
    // held.
    if (*c.held) hold(c.held);
    // Counted after entry and before the tap, so only a save caused by the tap makes the
    // difference below: one for a laid card, none otherwise.
    int writes = h.writesOf("table_steps.json");
    tap(kPuzzleTable);
    const std::string& said = h.game().message.key();
    if (std::string{c.message} == "wrong")
        EXPECT_TRUE(isWrongItem(said)) << said;
    else
        EXPECT_EQ(said, c.message);
    for (int card = 1; card <= 6; ++card) {
        // With laidCard 2, card 2 must be true with alpha 1 and the other five false with alpha 0.
        // With laidCard 0 nothing matches, as cards count from 1, so all six must be unlaid.
        EXPECT_EQ(steps().*kCardLaid[card - 1], card == c.laidCard) << card;
        EXPECT_DOUBLE_EQ(place(card).alpha, card == c.laidCard ? 1 : 0) << card;
    }
    EXPECT_EQ(played("placeObject4"), c.laidCard != 0);
    EXPECT_EQ(h.writesOf("table_steps.json"), writes + (c.laidCard ? 1 : 0));
    if (c.laidCard) {
        EXPECT_FALSE(holds(c.held));
    }
    // Card 2 leaves in the one case that lays it. No case lays card 5, so it must remain
    // throughout.
    EXPECT_EQ(holds("tarot_card_2"), c.laidCard != 2);
    EXPECT_TRUE(holds("tarot_card_5"));
    // The lastCard case lays card 6 on an empty table, which shows that the win depends on all six
    // flags and not on the number of the card.
    EXPECT_FALSE(steps().caravan2TablePuzzleSolved);
}

INSTANTIATE_TEST_SUITE_P(Answers, TableTapTest,
                         ::testing::Values(TableCase{"nothingSelected", "", "caravan2Table", 0},
                                           TableCase{"wrongItem", "bronze_key", "wrong", 0},
                                           TableCase{"firstCard", "tarot_card_1", "", 1},
                                           TableCase{"aHeldCardAmongOthers", "tarot_card_2", "", 2},
                                           TableCase{"lastCard", "tarot_card_6", "", 6}),
                         [](const auto& p) { return std::string{p.param.name}; });

TEST_F(Caravan2Test, AHalfLaidTableOpensAsItWasLeft) {
    visit(kTable);
    hold("tarot_card_3");
    tap(kPuzzleTable);
    key("back");
    h.step(1000);
    EXPECT_EQ(h.scene(), kCaravan);
    // The caravan has its own small pictures of the cards, driven by the same flags as those in
    // the puzzle scene.
    EXPECT_DOUBLE_EQ(pictures("images/objects/obj_caravan_2_card_3.png").front()->alpha, 1);
    EXPECT_DOUBLE_EQ(pictures("images/objects/obj_caravan_2_card_4.png").front()->alpha, 0);
    // After a restart the laid card has to come back from what was saved, not from the running
    // game.
    h.restart();
    visit(kTable);
    for (int card = 1; card <= 6; ++card) EXPECT_DOUBLE_EQ(place(card).alpha, card == 3 ? 1 : 0) << card;
}

TEST_F(Caravan2Test, TheSixthCardSolvesTheTableAndTheCaravanLowersTheLampOnce) {
    // Five flags are set directly, so a single tap completes the table.
    for (int card = 1; card <= 5; ++card) steps().*kCardLaid[card - 1] = true;
    visit(kCaravan);
    tap(kTableArea);
    h.step(2000);
    ASSERT_EQ(h.scene(), kTable);
    h.step(1000);
    hold("tarot_card_6");
    tap(kPuzzleTable);
    // The win: no way back but the return, saved at once.
    EXPECT_TRUE(steps().caravan2TablePuzzleSolved);
    // A missing file becomes an empty string, in which find returns npos, so the check fails
    // cleanly instead of throwing.
    EXPECT_NE(h.files.text("table_steps.json").value_or("").find("\"caravan2TablePuzzleSolved\":true"),
              std::string::npos);
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_TRUE(played("clothShort"));
    // Neither the keys nor the hidden button may start a change of scene here. If one did, the
    // later check that the table is still shown at 2900 ms would fail.
    key("back");
    key("escape");
    h.tap(60, 768 - 175);   // the hidden back button
    hold("tarot_card_1");
    tap(kPuzzleTable);     // after the win the table takes nothing
    EXPECT_TRUE(holds("tarot_card_1"));
    EXPECT_TRUE(h.game().message.key().empty() || !isWrongItem(h.game().message.key()));
    inventory().clearSelectedItem();
    // Gathered in the middle, then each card spins.
    h.step(1000);
    EXPECT_DOUBLE_EQ(place(1).x, 512);
    EXPECT_DOUBLE_EQ(place(6).y, 370);
    EXPECT_TRUE(played("harp1"));
    h.step(500);
    // Compares two cards instead of fixed angles: at this moment card 6 has to be further round
    // than card 1.
    EXPECT_GT(place(6).rotation, place(1).rotation);
    // Back to the caravan 3000 ms after the last card, popups left as they were.
    h.step(1400);
    EXPECT_EQ(h.scene(), kTable);
    EXPECT_FALSE(h.core().changingScene()) << "not before 3000 ms";
    // The steps since the last card were 1000, 500 and 1400, or 2900 ms. These 200 carry the clock
    // past the 3000 ms mark.
    h.step(200);
    EXPECT_TRUE(h.core().changingScene());
    EXPECT_FALSE(h.game().globals.preventPopups);
    h.step(1000);
    ASSERT_EQ(h.scene(), kCaravan);
    // The flag is already set on arrival, before the lamp has come down. That is why a reveal cut
    // short is not played again.
    EXPECT_TRUE(steps().caravan2LampMoved);
    EXPECT_TRUE(h.game().hud.visible());
    // The lamp comes down from 3000 ms on, over 3000 ms, bringing the mallet within reach.
    h.step(8000);
    // Waiting and lowering end at 6000 ms, inside the 8000 stepped, so the lamp must rest at
    // exactly 0.
    EXPECT_DOUBLE_EQ(lampY(), 0);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_card_1.png").x, 512);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_card_1.png").alpha, 1);
    h.tap(512, 314);
    EXPECT_TRUE(holds("soft_mallet"));
    EXPECT_TRUE(steps().itemSoftMalletTaken);
    // Once solved, the table answers with words and no longer leads into the puzzle.
    tap(kTableArea);
    EXPECT_EQ(h.game().message.key(), "caravan2TableNoUseForCards");
    EXPECT_EQ(h.scene(), kCaravan);

    // Later visits show the lamp down, with no animation.
    visit(kCaravan);
    EXPECT_DOUBLE_EQ(lampY(), 0);
    EXPECT_FALSE(played("flash4"));
}

TEST_F(Caravan2Test, ALampRevealCutShortShowsItsEndNextTime) {
    // Solved but with caravan2LampMoved left false is the state that makes the caravan play the
    // reveal on entry.
    steps().caravan2TablePuzzleSolved = true;
    for (auto flag : kCardLaid) steps().*flag = true;
    // Empties the list of sounds first, so flash4 can only come from the entry that follows.
    h.game().core.takeSoundsPlayed();
    h.goTo(kCaravan);
    EXPECT_TRUE(played("flash4"));
    h.step(1000);
    // At 1000 ms the lamp is still waiting for its start at 3000, so it hangs above its final
    // height.
    EXPECT_LT(lampY(), 0);
    h.tap(540, 665);   // the way out, mid-reveal
    h.step(2000);
    EXPECT_EQ(h.scene(), kCamp);
    // Longer than the whole reveal, so any step left over from the abandoned visit would have come
    // due by now.
    h.step(10000);
    visit(kCaravan);
    EXPECT_DOUBLE_EQ(lampY(), 0);
    EXPECT_DOUBLE_EQ(picture("images/items/item_soft_mallet.png").alpha, 1);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_card_6.png").alpha, 1);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_card_6.png").x, 512);
}

// ---------------------------------------------------------------- the cabinet

TEST_F(Caravan2Test, TheCabinetOpensAtTheFirstTapAndTheAmuletStaysTakenAfterwards) {
    visit(kCaravan);
    EXPECT_DOUBLE_EQ(picture("images/items/item_gold_amulet_2.jpg").alpha, 0);
    // The item is held to show that the cabinet ignores the selection: it opens and the key stays
    // in the satchel.
    hold("bronze_key");   // ignored: the cabinet needs nothing
    tap({340, 264});
    EXPECT_TRUE(steps().caravan2CabinetOpen);
    EXPECT_TRUE(played("openCrate"));
    EXPECT_TRUE(holds("bronze_key"));
    h.step(500);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_cabinet_closed.jpg").alpha, 0);
    tap({360, 281});
    EXPECT_TRUE(holds("gold_amulet_2"));
    EXPECT_TRUE(steps().itemGoldAmulet2Taken);
    EXPECT_EQ(h.game().message.key(), "takeGoldAmulet");
    visit(kCaravan);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_cabinet_closed.jpg").alpha, 0);
    EXPECT_DOUBLE_EQ(picture("images/items/item_gold_amulet_2.jpg").alpha, 0);
    // Clears the opening sound of the first tap, so the check below hears only the second tap on
    // the open cabinet.
    h.game().core.takeSoundsPlayed();
    tap({340, 264});
    EXPECT_FALSE(played("openCrate"));
}

// ---------------------------------------------------------------- the switch and its trip

struct KeyholeCase {
    // placed and moved are the state before the tap, placedAfter and turns the result. A turn
    // needs the key to be in place already, so placing and turning take two taps.
    const char* name;
    bool placed;
    bool moved;
    const char* held;
    const char* message;   // "wrong" for one of the wrong-item answers, "" for none
    bool placedAfter;
    bool turns;
};

class KeyholeTest : public Caravan2Test, public ::testing::WithParamInterface<KeyholeCase> {};

TEST_P(KeyholeTest, AnswersATapOnTheKeyhole) {
    const auto& c = GetParam();
    // Both flags are set before the visit because the scene draws the key from them on entry.
    steps().caravan2SwitchKeyPlaced = c.placed;
    steps().caravan2SwitchKeyMoved = c.moved;
    visit(kSwitch);
    if (*c.held) hold(c.held);
    tap(kKeyhole);
    const std::string& said = h.game().message.key();
    if (std::string{c.message} == "wrong")
        EXPECT_TRUE(isWrongItem(said)) << said;
    else
        EXPECT_EQ(said, c.message);
    EXPECT_EQ(steps().caravan2SwitchKeyPlaced, c.placedAfter);
    // Once set, the flag stays set. In turnedDoesNothing it remains true through moved while turns
    // is false, so no crank may be heard.
    EXPECT_EQ(steps().caravan2SwitchKeyMoved, c.moved || c.turns);
    EXPECT_EQ(played("crankAndSlide"), c.turns);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_switch_key.png").alpha, c.placedAfter ? 1 : 0);
    if (std::string{c.held} == "bronze_key") {
        // The key leaves the satchel only when this tap places it. With placed false it is gone,
        // and with placed true the held key is kept.
        EXPECT_EQ(holds("bronze_key"), c.placed);
    }
    // Long enough for a turn to lead into the caravan, but short of the trip back. A longer step
    // would end at the switch in the turning cases too.
    h.step(3000);
    EXPECT_EQ(h.scene(), c.turns ? kCaravan : kSwitch);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KeyholeTest,
    ::testing::Values(KeyholeCase{"nothingSelected", false, false, "", "caravan2SwitchKeyhole", false, false},
                      KeyholeCase{"wrongItem", false, false, "tarot_card_1", "wrong", false, false},
                      KeyholeCase{"bronzeKey", false, false, "bronze_key", "", true, false},
                      KeyholeCase{"placedTurnsWithAnyItem", true, false, "tarot_card_1", "", true, true},
                      KeyholeCase{"placedTurnsEmptyHanded", true, false, "", "", true, true},
                      KeyholeCase{"turnedDoesNothing", true, true, "bronze_key", "", true, false}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST_F(Caravan2Test, TheKeyTurnGoesInToThePanelAndBackWithTheDisplayHiddenThroughout) {
    steps().caravan2SwitchKeyPlaced = true;
    visit(kSwitch);
    tap(kKeyhole);
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_switch_key.png").alpha, 1);
    key("back");   // no way back during the turn
    h.step(900);
    EXPECT_FALSE(h.game().globals.preventPopups);
    EXPECT_EQ(h.scene(), kSwitch);
    h.step(100);
    // Popups are still allowed at 900 ms and held back from 1000, when the key and the toggle have
    // reached their end positions.
    EXPECT_TRUE(h.game().globals.preventPopups);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_switch_key.png").y, 260);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_switch_toggle.jpg").y, 232);
    h.step(900);
    ASSERT_EQ(h.scene(), kCaravan);
    // Set on arrival, before the panel has swung, so entering the caravan again does not restart
    // the scene.
    EXPECT_TRUE(steps().caravan2PanelMoved);
    EXPECT_FALSE(h.game().hud.visible());
    // The half shows, but neither it nor anything else answers during the panel scene.
    EXPECT_DOUBLE_EQ(picture("images/items/item_sky_garden_pagoda_outside_lion_2_tablet_2.jpg").alpha, 1);
    // Three taps that would otherwise do something: take the half, leave for the camp and open the
    // table.
    tap(kTablet);
    tap({540, 665});
    tap(kTableArea);
    EXPECT_FALSE(holds(kTabletHalf));
    EXPECT_EQ(h.scene(), kCaravan);
    h.step(600);
    EXPECT_TRUE(played("woodSlide1"));
    // The swing ends as the popups are let go again and the fade back begins.
    for (int ms = 0; ms < 3000 && h.game().globals.preventPopups; ms += 10) h.step(10);
    EXPECT_FALSE(h.game().globals.preventPopups);
    h.step(16);   // the frame the swing started on
    ASSERT_EQ(h.scene(), kCaravan);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_panel.png").x, 875);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_panel.png").xScale, 1.4);
    EXPECT_FALSE(h.game().hud.visible());
    h.step(1000);
    ASSERT_EQ(h.scene(), kSwitch);
    // Set on coming back to the switch. Until then the tablet half shows in the caravan but can't
    // be taken.
    EXPECT_TRUE(steps().caravan2SwitchCutSceneShown);
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_switch_key.png").y, 260);

    // The trip plays once: inside again, the half can be taken, the panel is gone.
    visit(kCaravan);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_2_panel.png").alpha, 0);
    tap(kTablet);
    EXPECT_TRUE(holds(kTabletHalf));
    EXPECT_EQ(h.game().message.key(), "takeGraniteTablet");
    EXPECT_TRUE(steps().itemSkyGardenPagodaOutsideLion2Tablet2Taken);
    visit(kCaravan);
    EXPECT_DOUBLE_EQ(picture("images/items/item_sky_garden_pagoda_outside_lion_2_tablet_2.jpg").alpha, 0);
}

TEST_F(Caravan2Test, AGameClosedBetweenTheKeyTurnAndThePanelPlaysThePanelOnTheNextEntry) {
    steps().caravan2SwitchKeyPlaced = true;
    visit(kSwitch);
    tap(kKeyhole);
    h.restart();
    // The turn is saved at the tap, while the panel's flag waits for the caravan. That pair, moved
    // without panel, is what makes the next entry play the panel.
    EXPECT_TRUE(steps().caravan2SwitchKeyMoved);
    EXPECT_FALSE(steps().caravan2PanelMoved);
    visit(kCaravan);
    EXPECT_TRUE(steps().caravan2PanelMoved);
    h.step(3000);
    EXPECT_EQ(h.scene(), kSwitch);
}

TEST_F(Caravan2Test, AGameClosedBeforeTheSwitchIsSeenAgainLeavesTheHalfUntakeable) {
    // caravan2SwitchCutSceneShown is left false on purpose: it is the one flag still missing
    // before the half can be taken.
    steps().caravan2SwitchKeyPlaced = steps().caravan2SwitchKeyMoved = steps().caravan2PanelMoved = true;
    visit(kCaravan);
    EXPECT_DOUBLE_EQ(picture("images/items/item_sky_garden_pagoda_outside_lion_2_tablet_2.jpg").alpha, 1);
    // Calls the harness directly because the fixture's tap drops the result, which tells whether
    // anything took the touch.
    EXPECT_FALSE(h.tap(kTablet.x, kTablet.y)) << "the touch goes past the half";
    EXPECT_FALSE(holds(kTabletHalf));
    // Seeing the switch sets the missing flag, so the same tap works on the next visit.
    visit(kSwitch);
    visit(kCaravan);
    tap(kTablet);
    EXPECT_TRUE(holds(kTabletHalf));
}

TEST_F(Caravan2Test, TheHalfTakenSecondJoinsTheForestsHalf) {
    steps().caravan2SwitchKeyPlaced = steps().caravan2SwitchKeyMoved = steps().caravan2PanelMoved = true;
    steps().caravan2SwitchCutSceneShown = true;
    // The flag records that the forest's half was taken and giveItem puts it in the satchel. The
    // joined tablet then replaces both halves.
    steps().itemSkyGardenPagodaOutsideLion2Tablet1Taken = true;
    ASSERT_TRUE(h.game().giveItem(kForestHalf));
    visit(kCaravan);
    tap(kTablet);
    EXPECT_TRUE(holds(kJoined));
    EXPECT_FALSE(holds(kForestHalf));
    EXPECT_FALSE(holds(kTabletHalf));
}

// ---------------------------------------------------------------- the back key

TEST_F(Caravan2Test, TheBackKeyLeavesTheSwitchAndThePuzzleForTheirParents) {
    // Pairs of scene and parent. The puzzle returns to the caravan that holds it, not to the camp.
    const std::pair<const char*, const char*> cases[] = {{kSwitch, kCamp}, {kTable, kCaravan}};
    for (auto [from, to] : cases) {
        visit(from);
        key("escape");
        EXPECT_TRUE(played("menuButtonClick")) << from;
        h.step(1000);
        EXPECT_EQ(h.scene(), to) << from;
    }
}

}  // namespace
}  // namespace velmorra::game
