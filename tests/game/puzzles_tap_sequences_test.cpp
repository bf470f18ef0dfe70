// Tap sequences: each sequence is found at the end of the kept taps, whatever came before or when
// they were made; a demonstration's beats come at the times the board's lock needs.

#include <gtest/gtest.h>

#include "game/puzzles/desert.hpp"

namespace velmorra::game::puzzles {
namespace {

struct SequenceCase {
    const char* name;
    std::vector<double> history;
    std::vector<bool> solved;
    std::vector<int> taps;
    std::vector<std::optional<std::size_t>> answers;  // one a tap
    std::vector<int> kept;
};

class TapSequencesTaps : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TapSequencesTaps, FindsEachSequenceAtTheEndOfTheTaps) {
    const auto& c = GetParam();
    TapSequences board{desert::kForecourtSequences, c.history, c.solved};
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
        EXPECT_EQ(board.record(c.taps[i]), c.answers[i]) << "tap " << i;
        // The history as kept is the board's whole state beside the flags: a board rebuilt from
        // it, as a new visit does, goes on the same.
        TapSequences again{desert::kForecourtSequences, board.saved()};
        EXPECT_EQ(again.history(), board.history());
    }
    EXPECT_EQ(board.history(), c.kept);
}

constexpr auto no = std::nullopt;
INSTANTIATE_TEST_SUITE_P(
    Forecourt, TapSequencesTaps,
    ::testing::Values(SequenceCase{"first", {}, {}, {14, 7, 17, 4}, {no, no, no, 0}, {14, 7, 17, 4}},
                      // Begun on an earlier visit (or before a demonstration), ended now.
                      SequenceCase{"resumed", {14, 7, 17}, {}, {4}, {0}, {14, 7, 17, 4}},
                      SequenceCase{"afterWrongTaps",
                                   {},
                                   {},
                                   {1, 2, 10, 11, 3, 18, 20},
                                   {no, no, no, no, no, no, 1},
                                   {1, 2, 10, 11, 3, 18, 20}},
                      // Ten kept: the oldest drops, and the longest sequence (six) is never cut short.
                      SequenceCase{"theHistoryIsTen",
                                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                   {},
                                   {7, 14, 12, 9, 18, 3},
                                   {no, no, no, no, no, 2},
                                   {1, 1, 1, 1, 7, 14, 12, 9, 18, 3}},
                      // A solved sequence is not solved again; the others still are.
                      SequenceCase{"solvedOnce", {}, {true}, {14, 7, 17, 4}, {no, no, no, no}, {14, 7, 17, 4}},
                      SequenceCase{"noSuchCellIsNotKept", {0, 21, 2.5, 5}, {}, {0, 21}, {no, no}, {5}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(TapSequences, AllThreeSolveThePuzzle) {
    TapSequences board{desert::kForecourtSequences, {}, {true, false, true}};
    EXPECT_FALSE(board.allSolved());
    for (int t : {10, 11, 3, 18}) board.record(t);
    EXPECT_EQ(board.record(20), std::optional<std::size_t>{1});
    EXPECT_TRUE(board.allSolved());
}

// From the press: the first cell 800 ms on, one every 600, dark 500 after the last has lit, and
// the lock drops 600 later: 4300, 4900 and 5500 ms for the three sequences.
TEST(Demonstration, LightsEachCellInTurnThenDarkensAndEnds) {
    using K = Beat::Kind;
    EXPECT_EQ(demonstrationOf({14, 7, 17, 4}, desert::kForecourtDemonstration),
              (std::vector<Beat>{{K::Light, 800, 14},
                                 {K::Light, 1400, 7},
                                 {K::Light, 2000, 17},
                                 {K::Light, 2600, 4},
                                 {K::Darken, 3700, 0},
                                 {K::Over, 4300, 0}}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(demonstrationOf(desert::kForecourtSequences.sequences[i], desert::kForecourtDemonstration).back().at,
                  4300 + 600 * static_cast<int>(i));
}

}  // namespace
}  // namespace velmorra::game::puzzles
