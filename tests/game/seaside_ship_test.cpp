// The moored ship: the decks' two ambience loops at their own levels, given back whichever way the
// player leaves; the two locks reached again once solved; the crew room's lever step due on the
// next walk into the hall after a game closed in its wait, and played there with the heads-up
// display hidden even when the player arrives with it shown.

#include <gtest/gtest.h>

#include <functional>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

std::vector<engine::RecordingAudio::Call> playsOf(Harness& h, const std::string& file) {
    std::vector<engine::RecordingAudio::Call> out;
    for (const auto& call : h.audio().calls(engine::RecordingAudio::Call::Kind::Play))
        if (call.path.find(file) != std::string::npos) out.push_back(call);
    return out;
}

struct LeavingCase {
    const char* name;
    const char* deck;
    // Takes the player off the deck.
    std::function<void(Harness&)> leave;
};

class ShipDeckLoops : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(ShipDeckLoops, WavesAtATenthAndCreakingAtTwiceTheVolumeBothGivenBackOnLeaving) {
    const auto& c = GetParam();
    Harness h;
    h.game().steps().shipHallFastTravelClosed = true;
    h.settings().soundVolume = 0.4;
    h.visit(c.deck);
    auto waves = playsOf(h, "ambience_waves");
    auto creaking = playsOf(h, "creaking_ship");
    ASSERT_EQ(waves.size(), 1u);
    ASSERT_EQ(creaking.size(), 1u);
    EXPECT_EQ(waves[0].loops, -1);
    EXPECT_EQ(creaking[0].loops, -1);
    auto& mixer = h.game().mixer;
    EXPECT_DOUBLE_EQ(mixer.volume(waves[0].channel), 0.04);
    EXPECT_DOUBLE_EQ(mixer.volume(creaking[0].channel), 0.8);
    // The creaking on the first free channel above the waves'.
    EXPECT_GE(waves[0].channel, 6);
    EXPECT_GT(creaking[0].channel, waves[0].channel);
    c.leave(h);
    h.step(2000);
    EXPECT_NE(h.scene(), c.deck);
    for (int channel : {waves[0].channel, creaking[0].channel}) {
        EXPECT_FALSE(mixer.isChannelPlaying(channel)) << channel;
        EXPECT_FALSE(mixer.isHeld(channel)) << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seaside, ShipDeckLoops,
    ::testing::Values(LeavingCase{"deck1UpToDeck2", "scenes.ship_deck_1", [](Harness& h) { h.tap(600, 314); }},
                      LeavingCase{"deck1IntoTheDoorPuzzle", "scenes.ship_deck_1", [](Harness& h) { h.tap(414, 330); }},
                      LeavingCase{"deck2DownToDeck1", "scenes.ship_deck_2", [](Harness& h) { h.tap(560, 665); }},
                      LeavingCase{"deck2ByTheMap", "scenes.ship_deck_2", [](Harness& h) { h.tap(979, 718); }},
                      LeavingCase{"deck2ByAJump", "scenes.ship_deck_2",
                                  [](Harness& h) { h.goTo("scenes.ship_hall"); }}),
    [](const auto& p) { return std::string{p.param.name}; });

// Reached again once solved (a saved game resumed in it, a jump): no move is taken, nothing is
// played or saved, and the win does not come again.
struct SolvedLockCase {
    const char* name;
    const char* scene;
    StepFlag solved;
    std::function<void(Harness&)> before;
    std::function<void(Harness&)> move;
};

class ShipSolvedLocks : public ::testing::TestWithParam<SolvedLockCase> {};

TEST_P(ShipSolvedLocks, TakeNoMoveAndNeverWinTwice) {
    const auto& c = GetParam();
    Harness h;
    h.game().steps().*c.solved = true;
    if (c.before) c.before(h);
    h.visit(c.scene);
    const Settings before = h.settings();
    const int settingsWrites = h.settingsWrites();
    const int stepsWrites = h.writesOf("table_steps.json");
    c.move(h);
    h.step(3000);
    EXPECT_EQ(h.core().takeSoundsPlayed(), std::vector<std::string>{});
    EXPECT_EQ(h.settingsWrites(), settingsWrites);
    EXPECT_EQ(h.writesOf("table_steps.json"), stepsWrites);
    EXPECT_EQ(h.settings().puzzleShipDeck1Door, before.puzzleShipDeck1Door);
    EXPECT_EQ(h.settings().puzzleShipCargoChest, before.puzzleShipCargoChest);
    EXPECT_EQ(h.scene(), c.scene);
    EXPECT_TRUE(h.game().hud.visible());
}

INSTANTIATE_TEST_SUITE_P(Seaside, ShipSolvedLocks,
                         ::testing::Values(SolvedLockCase{.name = "deckDoorButtons",
                                                          .scene = "scenes.ship_deck_1_door_puzzle",
                                                          .solved = &Steps::shipDeck1DoorPuzzleSolved,
                                                          .before =
                                                              [](Harness& h) {
                                                                  h.settings().puzzleShipDeck1Door = {1, 1, 1, 2, 3, 3,
                                                                                                      3, 3, 3, 3, 3, 3,
                                                                                                      4, 4, 4, 4, 4};
                                                              },
                                                          // The last press of the order again, and each button once.
                                                          .move =
                                                              [](Harness& h) {
                                                                  for (double y : {536, 257, 350, 444}) h.tap(359, y);
                                                              }},
                                           SolvedLockCase{.name = "cargoChestWheels",
                                                          .scene = "scenes.ship_cargo_chest_puzzle",
                                                          .solved = &Steps::shipCargoChestPuzzleSolved,
                                                          .before =
                                                              [](Harness& h) {
                                                                  h.settings().puzzleShipCargoChest = {9, 8, 1, 4};
                                                              },
                                                          .move =
                                                              [](Harness& h) {
                                                                  for (double x : {262, 426, 590, 754}) {
                                                                      h.tap(x, 270);
                                                                      h.tap(x, 469);
                                                                  }
                                                              }}),
                         [](const auto& p) { return std::string{p.param.name}; });

TEST(ShipDeckDoor, TheHandleOfASolvedLockStillTurnsTheDoorOpen) {
    Harness h;
    h.game().steps().shipDeck1DoorPuzzleSolved = true;
    h.visit("scenes.ship_deck_1_door_puzzle");
    for (auto* button : h.pictures("images/puzzles/ship_deck_1_door/btn.jpg")) EXPECT_EQ(button->alpha, 0);
    h.tap(700, 412);
    EXPECT_TRUE(h.game().steps().shipDeck1DoorHandleTurned);
    EXPECT_FALSE(h.game().hud.visible());
    // No way back but the handle's own.
    h.key("back");
    h.step(600);
    EXPECT_EQ(h.scene(), "scenes.ship_deck_1_door_puzzle");
    h.step(1500);
    EXPECT_EQ(h.scene(), "scenes.ship_deck_1");
    EXPECT_TRUE(h.game().steps().shipDeck1DoorOpen);
}

TEST(ShipHall, TheLeverStepArrivingWithTheDisplayShownHidesIt) {
    Harness h;
    auto& steps = h.game().steps();
    steps.shipHallFastTravelClosed = true;
    steps.shipCrewRoomCabinetOpen = true;
    steps.shipCrewRoomLeverMoved = true;  // pulled, and the game closed before the fade
    h.visit("scenes.ship_crew_room");
    ASSERT_TRUE(h.game().hud.visible());
    h.goTo("scenes.ship_hall");
    h.step(500);
    EXPECT_TRUE(steps.shipHallCenterDoorOpen);
    EXPECT_FALSE(h.game().hud.visible());
    // The map button is hidden with it: nothing takes the player away before the step's fade.
    h.tap(979, 718);
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.ship_hall");
    h.step(1500);
    EXPECT_EQ(h.scene(), "scenes.ship_crew_room");
    EXPECT_TRUE(h.game().hud.visible());
}

TEST(ShipCargoChest, WheelsSavedAtTheCombinationWithTheLockShutOpenItOnEntry) {
    Harness h;
    // The game died between the wheels' save and the Solved flag's.
    h.settings().puzzleShipCargoChest = {9, 8, 1, 4};
    h.visit("scenes.ship_cargo_chest_puzzle");
    EXPECT_TRUE(h.game().steps().shipCargoChestPuzzleSolved);
    EXPECT_FALSE(h.game().hud.visible());
    h.step(1500);
    EXPECT_EQ(h.scene(), "scenes.ship_cargo");
    EXPECT_TRUE(h.game().steps().shipCargoChestOpen);
}

}  // namespace
}  // namespace velmorra::game
