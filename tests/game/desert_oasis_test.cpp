// The oasis and its temple: the sand exits write the cell beside the oasis however it was reached,
// the first arrival comes once, and what the desert runs on after the player leaves (the reveals'
// sounds and the overlays given back, the tune, the iris) still comes while the views are gone;
// the back key during a solving sequence is the return itself, with no second fade after it.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kOasis = "scenes.desert_oasis";
constexpr const char* kRoom = "scenes.desert_oasis_temple_1";
constexpr const char* kNote = "scenes.desert_oasis_temple_1_musical_note";
constexpr const char* kDoor = "scenes.desert_oasis_temple_1_door";
constexpr const char* kRoom2 = "scenes.desert_oasis_temple_2";
constexpr const char* kCover1 = "images/objects/obj_desert_oasis_temple_1_door_slot_1.png";
constexpr const char* kDoorPicture = "images/objects/obj_desert_oasis_temple_1_door.png";

struct DesertOasisTest : ::testing::Test {
    Harness h{{.frame = 1}};
    DesertOasisTest() { h.addPlace("scenes.desert_1"); }
    Steps& steps() { return h.game().steps(); }
    bool& popupsHeld() { return h.game().globals.preventPopups; }
    void tap(engine::Vec2 at) { h.tap(at.x, at.y); }
    void hold(const std::string& item) { ASSERT_TRUE(h.hold(item)); }
};

TEST_F(DesertOasisTest, EachSandExitWritesTheCellBesideTheOasisAndSwitchesToTheSandsMusic) {
    struct Case {
        engine::Vec2 at;
        std::vector<double> cell;
    };
    const Case cases[] = {{{65, 390}, {7, 1}}, {{960, 390}, {7, 3}}, {{512, 670}, {6, 2}}};
    for (const auto& c : cases) {
        steps().desertOasisFound = steps().desertOasisFastTravelClosed = true;
        // Fast travel leaves the entrance's cell in the settings.
        h.settings().desertLocation = {1, 4};
        h.visit(kOasis);
        h.audio().clearCalls();
        tap(c.at);
        EXPECT_EQ(h.settings().desertLocation, c.cell);
        h.step(2000);
        EXPECT_EQ(h.scene(), "scenes.desert_1");
        EXPECT_NE(h.audio().channel(2).sound, 0) << "the sand plays the puzzle music";
        // Saved before the change: a game closed now opens in that cell.
        h.restart();
        EXPECT_EQ(h.settings().desertLocation, c.cell);
    }
}

TEST_F(DesertOasisTest, TheFirstArrivalFlashesAndSpendsTheParchmentOnce) {
    ASSERT_TRUE(h.game().giveItem("clue_oasis_parchment"));
    h.goTo(kOasis);
    EXPECT_TRUE(h.played("flash3"));
    EXPECT_FALSE(h.game().state.items.contains("clue_oasis_parchment"));
    EXPECT_TRUE(steps().desertOasisFound);
    h.step(1000);
    h.goTo(kRoom);
    h.goTo(kOasis);
    EXPECT_FALSE(h.played("flash3"));
}

// Both reveals of the room set their flag as they begin; left at once, their sounds still play and
// the overlays come back at the reveal's time, and the next visit shows the end state.
TEST_F(DesertOasisTest, TheRoomsRevealsRunOnAfterThePlayerLeaves) {
    struct Case {
        StepFlag solved;
        StepFlag revealed;
        std::vector<const char*> sounds;
    };
    const Case cases[] = {
        {&Steps::desertOasisTemple1FlutePuzzleSolved, &Steps::desertOasisTemple1DoorSlotsOpen, {"stoneSlide1", "harp1"}},
        {&Steps::desertOasisTemple1DoorPuzzleSolved, &Steps::desertOasisTemple1DoorOpen, {"stoneSlide5"}},
    };
    steps().desertOasisTemple1LanternPlaced = true;
    for (const auto& c : cases) {
        steps().*c.solved = true;
        popupsHeld() = true;
        h.goTo(kRoom);
        EXPECT_TRUE(steps().*c.revealed);
        h.goTo(kOasis);
        h.core().takeSoundsPlayed();
        h.step(590);
        EXPECT_TRUE(popupsHeld());
        h.step(20);
        EXPECT_FALSE(popupsHeld());
        auto sounds = h.core().takeSoundsPlayed();
        for (const char* sound : c.sounds)
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), sound), sounds.end()) << sound;
        // Played once: the next visit shows it done.
        h.goTo(kRoom);
        h.step(1000);
        EXPECT_FALSE(h.played(c.sounds.front()));
    }
}

TEST_F(DesertOasisTest, TheBackKeyDuringTheTuneReturnsOnceAndTheTuneStillPlays) {
    steps().desertOasisTemple1LanternPlaced = true;
    h.visit(kNote);
    hold("flute");
    tap({512, 330});
    h.step(600);
    tap({390, 490});
    tap({583, 528});
    EXPECT_TRUE(steps().desertOasisTemple1FlutePuzzleSolved);
    h.step(200);
    EXPECT_TRUE(h.key("back"));
    h.step(500);
    EXPECT_EQ(h.scene(), kRoom);
    h.step(400);
    EXPECT_TRUE(h.played("fluteMelody"));
    // Where the scripted return would have come, nothing comes: the covers part in this same view.
    h.step(2500);
    EXPECT_EQ(h.scene(), kRoom);
    EXPECT_DOUBLE_EQ(h.picture(kCover1).x, 852);
    EXPECT_EQ(h.picture(kCover1).alpha, 1);
    EXPECT_FALSE(popupsHeld());
}

TEST_F(DesertOasisTest, TheSolvedNoteShowsTheTuneAndTakesNoToggle) {
    steps().desertOasisTemple1FlutePuzzleSolved = true;
    h.visit(kNote);
    const bool tune[] = {true, false, true, false, false};
    for (int hole = 1; hole <= 5; ++hole)
        EXPECT_EQ(h.picture("images/objects/obj_flute_hole_" + std::to_string(hole) + ".jpg").alpha,
                  tune[hole - 1] ? 1 : 0);
    tap({486, 509});
    EXPECT_EQ(h.picture("images/objects/obj_flute_hole_2.jpg").alpha, 0);
    EXPECT_FALSE(h.played("fluteNote2"));
}

TEST_F(DesertOasisTest, TheBackKeyWhileTheSlidersCloseReturnsOnce) {
    steps().desertOasisTemple1LanternPlaced = true;
    steps().desertOasisTemple1FlutePuzzleSolved = steps().desertOasisTemple1DoorSlotsOpen = true;
    steps().desertOasisTemple1EarthDishPlaced = steps().desertOasisTemple1WindDishPlaced = true;
    steps().desertOasisTemple1FireDishPlaced = true;
    h.visit(kDoor);
    hold("water_dish");
    tap({699, 521});
    EXPECT_TRUE(steps().desertOasisTemple1DoorPuzzleSolved);
    EXPECT_TRUE(h.key("escape"));
    EXPECT_TRUE(popupsHeld());
    h.step(500);
    EXPECT_EQ(h.scene(), kRoom);
    EXPECT_TRUE(steps().desertOasisTemple1DoorOpen);
    // The door slides away in this view; no second arrival rebuilds the room behind it.
    h.step(5000);
    EXPECT_EQ(h.scene(), kRoom);
    EXPECT_LT(h.picture(kDoorPicture).parent()->x, -100);
    EXPECT_FALSE(popupsHeld());
}

TEST_F(DesertOasisTest, TheIrisOpensOnAfterTheRoomIsLeft) {
    steps().desertOasisTemple2Shard1Placed = steps().desertOasisTemple2Shard2Placed = true;
    steps().desertOasisTemple2Shard3Placed = true;
    h.visit(kRoom2);
    hold("crystal_shard_2");
    tap({814, 390});
    EXPECT_TRUE(steps().desertOasisTemple2WallOpen);
    EXPECT_FALSE(h.game().state.items.contains("crystal_shard_2"));
    h.goTo(kRoom);
    h.core().takeSoundsPlayed();
    h.step(1950);
    EXPECT_TRUE(h.played("stoneSlide3"));
    h.goTo(kRoom2);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(h.picture("images/objects/obj_desert_oasis_temple_2_door_" + std::to_string(i) + ".png").alpha, 0);
}

}  // namespace
}  // namespace velmorra::game
