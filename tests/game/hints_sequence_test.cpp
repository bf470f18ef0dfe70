// The walkthrough the hint button reads: which row is next for a given state of the game, the
// text and video it gives, and what the list itself must hold.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/tables/hint_sequence.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

// Every row done: each flag the walkthrough reads set, and each lantern on some hook.
void finishWalkthrough(Steps& steps, Settings& settings) {
    for (const auto& row : hintSequence())
        if (row.test.flag != nullptr) steps.*row.test.flag = true;
    settings.puzzleSkyGardenPagodaHooks = {1, 2, 3, 4, 5};
}

// Does what a row asks, so that the walkthrough moves past it.
void complete(const HintRow& row, Steps& steps, Settings& settings) {
    if (row.test.flag != nullptr) {
        steps.*row.test.flag = true;
    } else {
        settings.puzzleSkyGardenPagodaHooks.at(static_cast<std::size_t>(row.test.lantern)) = 1;
    }
}

class HintSequenceTest : public ::testing::Test {
protected:
    Steps& steps() { return h.game().steps(); }
    Settings& settings() { return h.settings(); }
    Hints& hints() { return h.game().hints; }

    Harness h;
};

TEST_F(HintSequenceTest, AFreshGameIsSentToTheGatePuzzles) {
    EXPECT_EQ(hints().findNext(), (NextHint{.text = "A puzzle is waiting to be solved in location 1",
                                            .video = "hint-001",
                                            .type = HintType::PuzzleToBeSolved,
                                            .place = "1",
                                            .row = 1}));
    EXPECT_EQ(hints().nextHint(), hints().findNext());
}

// ---------------------------------------------------------------- the next row for a state

struct StateCase {
    std::string name;
    std::function<void(Steps&, Settings&)> arrange;
    int row;  // 0: the game is completed
    std::string text;
    std::string video;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class HintForState : public HintSequenceTest, public ::testing::WithParamInterface<StateCase> {};

// The whole walkthrough done but for one flag.
std::function<void(Steps&, Settings&)> allBut(bool Steps::*flag) {
    return [flag](Steps& steps, Settings& settings) {
        finishWalkthrough(steps, settings);
        steps.*flag = false;
    };
}

INSTANTIATE_TEST_SUITE_P(
    KeyMoments, HintForState,
    ::testing::Values(
        // The same type in the same place reads the same; only the video tells rows 1 and 2 apart.
        StateCase{"LeftGatePuzzleSolved",
                  [](Steps& s, Settings&) { s.ruinsGatePuzzleLeftSolved = true; }, 2,
                  "A puzzle is waiting to be solved in location 1", "hint-002"},
        StateCase{"BothGatePuzzlesSolved",
                  [](Steps& s, Settings&) { s.ruinsGatePuzzleLeftSolved = s.ruinsGatePuzzleRightSolved = true; }, 3,
                  "An item can be found in location 11", "hint-003"},
        // Done out of order, a later task does not hide an earlier one.
        StateCase{"OnlyALaterTaskDone", [](Steps& s, Settings&) { s.itemMatchesTaken = s.dynamitePlaced = true; }, 1,
                  "A puzzle is waiting to be solved in location 1", "hint-001"},
        StateCase{"FirstOfARunSharingAVideo", allBut(&Steps::itemGoldLeverTaken), 19,
                  "An item can be found in location 7", "hint-019"},
        StateCase{"SecondOfThatRun", allBut(&Steps::itemTarotCard1Taken), 20, "An item can be found in location 7",
                  "hint-019"},
        StateCase{"FirstFlightOfTheAirship", allBut(&Steps::hasTravelledToSeaside), 27,
                  "Something can be done in location 8", "hint-026"},
        StateCase{"CastleSelectorFromTwoDocks", allBut(&Steps::airshipCastleSelectorPlaced), 86,
                  "An item can be used in location 8 or 31", "hint-081"},
        StateCase{"TheOneItemTakenBack", allBut(&Steps::castleGateWallGrapplingTaken), 127,
                  "An item can be taken back in location 57", "hint-113"},
        StateCase{"FlightToTheSkyFromThreeDocks", allBut(&Steps::hasTravelledToSky), 129,
                  "Something can be done in location 8, 31, or 55", "hint-115"},
        StateCase{"NoLanternHung",
                  [](Steps& s, Settings& st) {
                      finishWalkthrough(s, st);
                      st.puzzleSkyGardenPagodaHooks = {0, 0, 0, 0, 0};
                  },
                  262, "An item and a clue can be used together in location 83", "hint-234"},
        StateCase{"YellowLanternHung",
                  [](Steps& s, Settings& st) {
                      finishWalkthrough(s, st);
                      st.puzzleSkyGardenPagodaHooks = {3, 0, 0, 0, 0};
                  },
                  263, "An item and a clue can be used together in location 83", "hint-234"},
        StateCase{"OnlyTheBlueLanternMissing",
                  [](Steps& s, Settings& st) {
                      finishWalkthrough(s, st);
                      st.puzzleSkyGardenPagodaHooks = {1, 2, 3, 4, 0};
                  },
                  266, "An item and a clue can be used together in location 83", "hint-234"},
        // Any hook will do, right or wrong; the puzzle itself is the next row.
        StateCase{"EveryLanternOnAWrongHook",
                  [](Steps& s, Settings& st) {
                      finishWalkthrough(s, st);
                      st.puzzleSkyGardenPagodaHooks = {5, 5, 5, 5, 5};
                      s.skyGardenPagodaHooksPuzzleSolved = false;
                  },
                  267, "A clue can be used in location 83", "hint-234"},
        // A damaged file with fewer entries than lanterns: the missing ones hang on no hook.
        StateCase{"HooksListCutShort",
                  [](Steps& s, Settings& st) {
                      finishWalkthrough(s, st);
                      st.puzzleSkyGardenPagodaHooks = {1, 2};
                  },
                  264, "An item and a clue can be used together in location 83", "hint-234"},
        StateCase{"TheLastTask", allBut(&Steps::skyFloor2BalconyCaveFound), 272,
                  "Something can be done in location 88", "hint-238"},
        StateCase{"EverythingDone", finishWalkthrough, 0, "You have completed the game. Well done!", ""}),
    [](const ::testing::TestParamInfo<StateCase>& i) { return i.param.name; });

TEST_P(HintForState, GivesThatRow) {
    const auto& c = GetParam();
    c.arrange(steps(), settings());
    const NextHint hint = hints().findNext();
    EXPECT_EQ(hint.row, c.row);
    EXPECT_EQ(hint.text, c.text);
    EXPECT_EQ(hint.video, c.video);
}

TEST_F(HintSequenceTest, AtTheEndTheTextStandsAloneWithNoVideo) {
    finishWalkthrough(steps(), settings());
    const NextHint hint = hints().findNext();
    EXPECT_EQ(hint.type, HintType::GameCompleted);
    EXPECT_EQ(hint.place, "");
    EXPECT_EQ(hint.video, "");
    EXPECT_EQ(hint.text, *h.game().texts.hintText("gameCompleted"));
}

// Walks the whole game one task at a time: each row comes up exactly once, in its turn, with its
// own type's text and place, so no row passes before its task is done.
TEST_F(HintSequenceTest, EveryRowComesUpInItsTurn) {
    std::vector<int> seen;
    for (int guard = 0; guard <= static_cast<int>(kHintRowCount); ++guard) {
        const NextHint hint = hints().findNext();
        if (hint.row == 0) break;
        seen.push_back(hint.row);
        const HintRow& row = hintSequence()[static_cast<std::size_t>(hint.row - 1)];
        ASSERT_EQ(hint.text, *h.game().texts.hintText(hintTypeKey(row.type)) + std::string{row.place})
            << "row " << hint.row;
        ASSERT_EQ(hint.video, row.video);
        complete(row, steps(), settings());
    }
    ASSERT_EQ(seen.size(), kHintRowCount);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i) + 1);
    EXPECT_EQ(hints().findNext().type, HintType::GameCompleted);
}

// ---------------------------------------------------------------- flags as the file has them

TEST_F(HintSequenceTest, AFlagTheFileLacksOrSpoilsStopsTheSearchLikeAFalseOne) {
    // Only the left puzzle is in the file; the right one's flag is missing altogether.
    h.files.put("table_steps.json", R"({"ruinsGatePuzzleLeftSolved": true})");
    h.restart();
    EXPECT_EQ(hints().findNext().row, 2);

    // A flag that is no boolean counts as not set.
    h.files.put("table_steps.json", R"({"ruinsGatePuzzleLeftSolved": true, "ruinsGatePuzzleRightSolved": "yes"})");
    h.restart();
    EXPECT_EQ(hints().findNext().row, 2);

    h.files.put("table_steps.json", R"({"ruinsGatePuzzleLeftSolved": true, "ruinsGatePuzzleRightSolved": true})");
    h.restart();
    EXPECT_EQ(hints().findNext().row, 3);
}

// ---------------------------------------------------------------- texts

TEST_F(HintSequenceTest, ALanguageWithoutTheTypeSaysNoHintFoundFollowedByThePlace) {
    // A German file that has no hint texts yet.
    h.files.put("texts/german.json", R"({"texts": {}, "items": {}, "hints": {}})", engine::BaseDir::Resource);
    h.restart();
    settings().language = "german";
    EXPECT_EQ(hints().findNext().text, "No hint found1");
    steps().ruinsGatePuzzleLeftSolved = steps().ruinsGatePuzzleRightSolved = true;
    EXPECT_EQ(hints().findNext().text, "No hint found11");
    finishWalkthrough(steps(), settings());
    EXPECT_EQ(hints().findNext().text, "No hint found");

    settings().language = "english";  // read at every asking: no refresh needed
    EXPECT_EQ(hints().findNext().text, "You have completed the game. Well done!");
}

TEST_F(HintSequenceTest, TypeTextsAreTheLanguagesHintEntries) {
    for (HintType type : {HintType::ItemCanBeFound, HintType::ItemCanBeUsed, HintType::InteractWithObject,
                          HintType::ClueCanBeUsed, HintType::PuzzleToBeSolved, HintType::ClueCanBeFound,
                          HintType::ItemAndClueCanBeUsed, HintType::ItemCanBeTaken, HintType::GameCompleted}) {
        auto expected = h.game().texts.hintText(hintTypeKey(type));
        ASSERT_TRUE(expected) << hintTypeKey(type);
        EXPECT_EQ(hints().typeText(type), *expected);
    }
}

// ---------------------------------------------------------------- the list itself

// The runs of rows one video covers, as "first-last". Every other row has a video of its own.
TEST(HintSequenceTable, VideosAreSharedOnlyByTheirRuns) {
    std::vector<std::string> runs;
    const auto rows = hintSequence();
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i;
        while (end + 1 < rows.size() && rows[end + 1].video == rows[i].video) ++end;
        if (end > i) runs.push_back(std::to_string(rows[i].number) + "-" + std::to_string(rows[end].number));
        i = end + 1;
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"19-20", "42-43", "69-70", "71-73", "89-90", "95-96", "109-112",
                                              "113-114", "116-117", "122-124", "165-168", "172-174", "180-181",
                                              "210-211", "222-224", "229-230", "231-233", "242-243", "255-256",
                                              "262-267", "269-270"}));
}

TEST(HintSequenceTable, PlacesAreNumbersOneToEightyEightOrTheDockLists) {
    for (const auto& row : hintSequence()) {
        const std::string place{row.place};
        if (place == "8 or 31" || place == "8, 31, or 55") {
            EXPECT_TRUE(row.number == 86 || row.number == 87 || row.number == 128 || row.number == 129) << row.number;
            continue;
        }
        ASSERT_FALSE(place.empty());
        ASSERT_EQ(place.find_first_not_of("0123456789"), std::string::npos) << row.number << ": " << place;
        const int n = std::stoi(place);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 88);
    }
}

TEST(HintSequenceTable, EachRowReadsADifferentFlag) {
    std::vector<bool Steps::*> flags;
    for (const auto& row : hintSequence()) {
        if (row.test.flag == nullptr) continue;
        for (auto seen : flags) ASSERT_NE(seen, row.test.flag) << "row " << row.number;
        flags.push_back(row.test.flag);
    }
    EXPECT_EQ(flags.size(), kHintRowCount - 5);
}

}  // namespace
}  // namespace velmorra::game
