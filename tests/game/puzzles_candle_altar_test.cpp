// The seaside mission's candle altar: lightings and dousings played move by move, with the flames
// and the window of lightings as the settings hold them after each move and as a new start reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzles/seaside.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

using Answer = CandleAltar::Answer;
using Tool = CandleAltar::Tool;
constexpr Tool kMatches = Tool::Lighter;
constexpr Tool kDouser = Tool::Snuffer;

struct Move {
    int candle;
    Tool tool;
    Answer answer;
    std::vector<double> flames;     // after the move
    std::vector<double> lightings;  // after the move
};

struct AltarCase {
    const char* name;
    std::vector<Move> moves;
};

// Builds the altar from what the settings hold, as its scene does on every show.
CandleAltar altarFrom(const Settings& s, const std::vector<bool>& everLit, bool solved) {
    return CandleAltar{seaside::kMissionAltar, s.puzzleSeasideMissionAltarFlames, s.puzzleSeasideMissionAltarSequence,
                       everLit, solved};
}

class CandleAltarMoves : public ::testing::TestWithParam<AltarCase> {};

TEST_P(CandleAltarMoves, EachMoveIsSavedAndReadBack) {
    Settings s;
    CandleAltar altar = altarFrom(s, {}, false);
    int n = 0;
    for (const auto& m : GetParam().moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        EXPECT_EQ(altar.touch(m.candle, m.tool), m.answer);
        s.puzzleSeasideMissionAltarFlames = altar.savedFlames();
        s.puzzleSeasideMissionAltarSequence = altar.savedLightings();
        EXPECT_EQ(s.puzzleSeasideMissionAltarFlames, m.flames);
        EXPECT_EQ(s.puzzleSeasideMissionAltarSequence, m.lightings);
        // A new start finds the altar as it was left, the same candles burning.
        const Settings back = testing::savedAndReadBack(s);
        CandleAltar again = altarFrom(back, altar.everLitFlags(), altar.isSolved());
        EXPECT_EQ(again.savedFlames(), m.flames);
        EXPECT_EQ(again.savedLightings(), m.lightings);
        EXPECT_EQ(again.isSolved(), altar.isSolved());
    }
}

// Lighting 2, 1, 4, 5, 3, 6, 7 from a dark altar; the flames and the window grow one move at a time.
std::vector<Move> inOrder() {
    std::vector<Move> moves;
    std::vector<double> flames(7, 0);
    std::vector<double> lightings;
    for (int c : {2, 1, 4, 5, 3, 6, 7}) {
        flames[static_cast<std::size_t>(c - 1)] = 1;
        lightings.push_back(c);
        moves.push_back({c, kMatches, lightings.size() == 7 ? Answer::LitAndSolved : Answer::Lit, flames, lightings});
    }
    return moves;
}

const std::vector<double> kDark(7, 0);

INSTANTIATE_TEST_SUITE_P(
    Mission, CandleAltarMoves,
    ::testing::Values(AltarCase{"theOrderAtTheFirstTry", inOrder()},
                      AltarCase{"wrongItemsChangeNothing",
                                {{3, kDouser, Answer::WrongItem, kDark, {}},
                                 {3, Tool::Other, Answer::WrongItem, kDark, {}},
                                 {3, Tool::None, Answer::NeverLit, kDark, {}},
                                 {3, kMatches, Answer::Lit, {0, 0, 1, 0, 0, 0, 0}, {3}},
                                 {3, kMatches, Answer::WrongItem, {0, 0, 1, 0, 0, 0, 0}, {3}},
                                 // Once it has burned, an empty hand gets no text, burning or dark.
                                 {3, Tool::None, Answer::Nothing, {0, 0, 1, 0, 0, 0, 0}, {3}},
                                 {3, kDouser, Answer::PutOut, kDark, {3}},
                                 {3, Tool::None, Answer::Nothing, kDark, {3}},
                                 {0, kMatches, Answer::Nothing, kDark, {3}},
                                 {8, kMatches, Answer::Nothing, kDark, {3}}}},
                      // Relit after a dousing, a candle is recorded again.
                      AltarCase{"relitCountsTwice",
                                {{3, kMatches, Answer::Lit, {0, 0, 1, 0, 0, 0, 0}, {3}},
                                 {3, kDouser, Answer::PutOut, kDark, {3}},
                                 {3, kMatches, Answer::Lit, {0, 0, 1, 0, 0, 0, 0}, {3, 3}}}},
                      // A dousing between lightings breaks nothing, and the doused candle stays dark after the win.
                      AltarCase{"aDousingInTheMiddle",
                                {{2, kMatches, Answer::Lit, {0, 1, 0, 0, 0, 0, 0}, {2}},
                                 {2, kDouser, Answer::PutOut, kDark, {2}},
                                 {1, kMatches, Answer::Lit, {1, 0, 0, 0, 0, 0, 0}, {2, 1}},
                                 {4, kMatches, Answer::Lit, {1, 0, 0, 1, 0, 0, 0}, {2, 1, 4}},
                                 {5, kMatches, Answer::Lit, {1, 0, 0, 1, 1, 0, 0}, {2, 1, 4, 5}},
                                 {3, kMatches, Answer::Lit, {1, 0, 1, 1, 1, 0, 0}, {2, 1, 4, 5, 3}},
                                 {6, kMatches, Answer::Lit, {1, 0, 1, 1, 1, 1, 0}, {2, 1, 4, 5, 3, 6}},
                                 {7, kMatches, Answer::LitAndSolved, {1, 0, 1, 1, 1, 1, 1}, {2, 1, 4, 5, 3, 6, 7}},
                                 // Solved: every candle is still, whatever is held.
                                 {2, kMatches, Answer::Nothing, {1, 0, 1, 1, 1, 1, 1}, {2, 1, 4, 5, 3, 6, 7}},
                                 {1, kDouser, Answer::Nothing, {1, 0, 1, 1, 1, 1, 1}, {2, 1, 4, 5, 3, 6, 7}}}},
                      // Only the last seven lightings count: a wrong start slides out of the window.
                      AltarCase{"earlierWrongLightingsDoNotMatter",
                                {{7, kMatches, Answer::Lit, {0, 0, 0, 0, 0, 0, 1}, {7}},
                                 {6, kMatches, Answer::Lit, {0, 0, 0, 0, 0, 1, 1}, {7, 6}},
                                 {7, kDouser, Answer::PutOut, {0, 0, 0, 0, 0, 1, 0}, {7, 6}},
                                 {6, kDouser, Answer::PutOut, kDark, {7, 6}},
                                 {2, kMatches, Answer::Lit, {0, 1, 0, 0, 0, 0, 0}, {7, 6, 2}},
                                 {1, kMatches, Answer::Lit, {1, 1, 0, 0, 0, 0, 0}, {7, 6, 2, 1}},
                                 {4, kMatches, Answer::Lit, {1, 1, 0, 1, 0, 0, 0}, {7, 6, 2, 1, 4}},
                                 {5, kMatches, Answer::Lit, {1, 1, 0, 1, 1, 0, 0}, {7, 6, 2, 1, 4, 5}},
                                 {3, kMatches, Answer::Lit, {1, 1, 1, 1, 1, 0, 0}, {7, 6, 2, 1, 4, 5, 3}},
                                 {6, kMatches, Answer::Lit, {1, 1, 1, 1, 1, 1, 0}, {6, 2, 1, 4, 5, 3, 6}},
                                 {7, kMatches, Answer::LitAndSolved, {1, 1, 1, 1, 1, 1, 1}, {2, 1, 4, 5, 3, 6, 7}}}},
                      // The tablet's dots read from the left (2, 1, 5, 3, 4, 6, 7) are turns, not candles.
                      AltarCase{"theDotsCopiedAsAListDoNotOpen",
                                {{2, kMatches, Answer::Lit, {0, 1, 0, 0, 0, 0, 0}, {2}},
                                 {1, kMatches, Answer::Lit, {1, 1, 0, 0, 0, 0, 0}, {2, 1}},
                                 {5, kMatches, Answer::Lit, {1, 1, 0, 0, 1, 0, 0}, {2, 1, 5}},
                                 {3, kMatches, Answer::Lit, {1, 1, 1, 0, 1, 0, 0}, {2, 1, 5, 3}},
                                 {4, kMatches, Answer::Lit, {1, 1, 1, 1, 1, 0, 0}, {2, 1, 5, 3, 4}},
                                 {6, kMatches, Answer::Lit, {1, 1, 1, 1, 1, 1, 0}, {2, 1, 5, 3, 4, 6}},
                                 {7, kMatches, Answer::Lit, {1, 1, 1, 1, 1, 1, 1}, {2, 1, 5, 3, 4, 6, 7}}}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(CandleAltar, AHalfLitAltarResumesAndTheFlagsSayWhatHasBurned) {
    // Five of the order lit, then the game closed: the next visit lights the last two.
    CandleAltar altar{
        seaside::kMissionAltar, {1, 1, 1, 1, 1, 0, 0}, {2, 1, 4, 5, 3}, {true, true, true, true, true}, false};
    EXPECT_TRUE(altar.burning(3));
    EXPECT_FALSE(altar.burning(6));
    EXPECT_EQ(altar.touch(6, Tool::None), Answer::NeverLit);
    EXPECT_EQ(altar.touch(5, Tool::None), Answer::Nothing);
    EXPECT_EQ(altar.touch(6, kMatches), Answer::Lit);
    EXPECT_EQ(altar.touch(7, kMatches), Answer::LitAndSolved);
    EXPECT_EQ(altar.everLitFlags(), std::vector<bool>(7, true));
}

TEST(CandleAltar, ASolvedAltarTakesNoMoveAndADamagedSaveReadsDark) {
    CandleAltar solved{seaside::kMissionAltar, {0, 0, 0, 0, 0, 0, 0}, {}, {}, true};
    EXPECT_EQ(solved.touch(1, kMatches), Answer::Nothing);
    EXPECT_FALSE(solved.burning(1));
    // Entries that are not 1 are dark, missing ones too, and a window too long keeps its last seven.
    CandleAltar damaged{seaside::kMissionAltar, {1, 2, -1}, {9, 1, 1, 2, 1, 4, 5, 3, 6}, {}, false};
    EXPECT_EQ(damaged.savedFlames(), (std::vector<double>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(damaged.savedLightings(), (std::vector<double>{1, 2, 1, 4, 5, 3, 6}));
    EXPECT_FALSE(damaged.isSolved());
    EXPECT_EQ(damaged.candles(), 7);
}

}  // namespace
}  // namespace velmorra::game::puzzles
