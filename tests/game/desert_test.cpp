// The desert's sand, canyon gate, canyon and flute hole played in a whole game: a damaged saved
// place opens the sand at its start cell with nothing else lost, and the flute's return, left
// early, leaves no second fade and no overlays held back.

#include <gtest/gtest.h>

#include <string>

#include "game/lib/desert_grid.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

struct DamagedSave {
    const char* name;
    std::string location;  // as written in the settings file
    std::string scenes;
};

class DesertDamagedSave : public ::testing::TestWithParam<DamagedSave> {};

// Continue into the sand with a settings file the game never wrote: the start cell, picture 1,
// and every other setting as saved.
TEST_P(DesertDamagedSave, OpensTheSandAtTheStartCell) {
    const auto& c = GetParam();
    BuildConfig config;
    config.appSkipIntro = true;
    Harness h{{.config = config, .start = false}};
    h.files.put("table_settings.json", R"({"currentScene": "scenes.desert_1", "currentSceneMusicType": "puzzle",)"
                                       R"( "musicVolume": 0.4, "puzzleDesertTempleHallDoor": [0, 0, 1, 0, 0, 1],)"
                                       R"( "desertLocation": )" + c.location + R"(, "desertScenes": )" + c.scenes + "}");
    h.start();
    h.settle();
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.desert_1");
    EXPECT_EQ(h.settings().desertLocation, (Settings::Numbers{1, 4}));
    EXPECT_FALSE(h.pictures("images/puzzles/desert/1.png").empty());
    EXPECT_EQ(desert::pictureOf(h.settings(), desert::kStartCell), 1);
    EXPECT_LE(h.settings().desertScenes.size(), desert::kCellsKept);
    EXPECT_DOUBLE_EQ(h.settings().musicVolume, 0.4);
    EXPECT_EQ(h.settings().puzzleDesertTempleHallDoor, (Settings::Numbers{0, 0, 1, 0, 0, 1}));
    // The mended place is what is on the disk now, and a walk goes on from it.
    const auto saved = h.files.text("table_settings.json").value_or("");
    EXPECT_NE(saved.find(R"("desertLocation":[1,4])"), std::string::npos);
    h.game().desert.moveUp();
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.desert_2");
    EXPECT_EQ(h.settings().desertLocation, (Settings::Numbers{2, 4}));
}

std::string manyRecords(int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i ? ",[" : "[") + std::to_string(2 + i / 1000) + "," + std::to_string(i % 1000) + ",3]";
    return out + "]";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, DesertDamagedSave,
    ::testing::Values(DamagedSave{"placeNotAList", R"("far away")", "[[1, 4, 1]]"},
                      DamagedSave{"placeOfOneNumber", "[3]", "[[1, 4, 1]]"},
                      DamagedSave{"placeOfThreeNumbers", "[3, 4, 5]", "[[1, 4, 1]]"},
                      DamagedSave{"placeBelowTheFirstRow", "[-5, 4]", "[[1, 4, 1]]"},
                      DamagedSave{"placeOfTexts", R"(["1", "4"])", "[[1, 4, 1]]"},
                      DamagedSave{"placeHuge", "[1e300, 4]", "[[1, 4, 1]]"},
                      DamagedSave{"placeFarOut", "[3, -5000000]", "[[1, 4, 1]]"},
                      DamagedSave{"placeNotWhole", "[2.5, 4]", "[[1, 4, 1]]"},
                      // The start's record lost to damage comes back with its picture 1.
                      DamagedSave{"cellsNotAList", "[1, 4]", "7"},
                      DamagedSave{"cellsOfTheWrongShape", "[1, 4]", "[[1], [1, 4], [1, 4, 99], [1, 4, -1]]"},
                      DamagedSave{"cellsWithTheStartLost", "[1, 4]", "[[2, 4, 1], [1, 5, 2]]"},
                      // Far more than the game keeps: cut to the bound at once, not one at a time.
                      DamagedSave{"cellsHuge", "[1, 4]", manyRecords(300000)}),
    [](const auto& p) { return std::string{p.param.name}; });

// The flute laid and the canyon's holes 2 and 3 opened, in the flute hole view.
void playCanyonTune(Harness& h) {
    h.visit("scenes.desert_canyon_musical_note");
    ASSERT_TRUE(h.hold("flute"));
    h.tap(512, 330);
    h.step(600);
    h.tap(486, 509);
    h.tap(583, 528);
}

// The tune's return: left early by the back key, no second fade follows and nothing holds the
// overlays back; the canyon's stones still rise, and the reveal's sounds and the overlays come
// back at their times even if the canyon is left at once.
TEST(DesertFlute, AReturnLeftEarlyLeavesNoSecondFadeAndNoOverlaysHeldBack) {
    Harness h;
    playCanyonTune(h);
    EXPECT_TRUE(h.game().steps().desertCanyonFlutePuzzleSolved);
    h.step(500);
    EXPECT_TRUE(h.key("back"));
    h.step(600);
    EXPECT_EQ(h.scene(), "scenes.desert_canyon");
    EXPECT_TRUE(h.game().steps().desertCanyonStonesLifted);
    // The tune plays all the same.
    EXPECT_TRUE(h.played("fluteMelody"));
    // The canyon is left within the reveal's first second: the stones' sounds still come.
    h.step(200);
    h.tap(512, 670);
    h.step(1500);
    EXPECT_EQ(h.scene(), "scenes.desert_canyon_gate");
    EXPECT_TRUE(h.played("stoneSlide2"));
    EXPECT_FALSE(h.game().globals.preventPopups);
    // Long after the return would have come: still at the gate, and the overlays free.
    h.step(5000);
    EXPECT_EQ(h.scene(), "scenes.desert_canyon_gate");
    EXPECT_FALSE(h.game().globals.preventPopups);
}

TEST(DesertFlute, TheTuneReturnsToTheCanyonHoldingTheOverlaysUntilTheStonesRise) {
    Harness h;
    playCanyonTune(h);
    h.step(1900);
    EXPECT_EQ(h.scene(), "scenes.desert_canyon_musical_note");
    EXPECT_FALSE(h.game().globals.preventPopups);
    h.step(200);
    EXPECT_TRUE(h.game().globals.preventPopups);
    h.step(600);
    EXPECT_EQ(h.scene(), "scenes.desert_canyon");
    EXPECT_TRUE(h.game().globals.preventPopups);
    h.step(1000);
    EXPECT_FALSE(h.game().globals.preventPopups);
}

// Shown again once solved, the oasis temple's note lies with the flute playing its tune, while the
// canyon's is laid bare again, its flute still to be laid.
TEST(DesertFlute, ASolvedNoteShownAgainShowsTheFluteOnlyWhereItKeepsIt) {
    struct Case {
        const char* scene;
        StepFlag solved;
        const char* tuneHole;  // a hole the tune opens
        double shown;
    };
    for (const Case& c : {Case{"scenes.desert_canyon_musical_note", &Steps::desertCanyonFlutePuzzleSolved,
                               "images/objects/obj_flute_hole_2.jpg", 0},
                          Case{"scenes.desert_oasis_temple_1_musical_note",
                               &Steps::desertOasisTemple1FlutePuzzleSolved, "images/objects/obj_flute_hole_1.jpg", 1}}) {
        Harness h;
        h.game().steps().*c.solved = true;
        h.visit(c.scene);
        EXPECT_EQ(h.picture(c.tuneHole).alpha, c.shown) << c.scene;
    }
}


// A move into a cell whose place this build lacks leaves the player where they are; a tap during a
// move's slide moves them no further than the cell the slide shows.
TEST(DesertMoves, AMoveIntoAPlaceNotBuiltOrDuringASlideLeavesThePlaceAsShown) {
    Harness h;
    h.engine().scenes.remove("scenes.desert_oasis");
    ASSERT_FALSE(h.core().canEnter("scenes.desert_oasis"));
    h.settings().desertLocation = {7, 3};
    h.visit("scenes.desert_1");
    EXPECT_TRUE(h.game().desert.moveLeft());
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.desert_1");
    EXPECT_EQ(h.settings().desertLocation, (Settings::Numbers{7, 3}));
    h.game().desert.moveRight();
    h.step(300);
    h.game().desert.moveRight();
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.desert_2");
    EXPECT_EQ(h.settings().desertLocation, (Settings::Numbers{7, 4}));
}

}  // namespace
}  // namespace velmorra::game
