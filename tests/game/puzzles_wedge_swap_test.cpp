// The wedge swap: select, let go or swap; a swap is saved as it starts, keeps the ring busy while
// it turns and is tested when it ends; a reset waits for the running swap.

#include <gtest/gtest.h>

#include "game/puzzles/desert.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

using Tap = WedgeSwap::Tap;

struct Move {
    enum Kind { TapOn, End, Reset } kind;
    int wedge = 0;
    Tap tap = Tap::Ignored;  // TapOn: the answer
    bool yes = false;        // End: won; Reset: taken
    std::vector<double> state{};
};
struct HoodCase {
    const char* name;
    std::vector<double> saved;
    std::vector<Move> moves;
};

class WedgeSwapMoves : public ::testing::TestWithParam<HoodCase> {};

TEST_P(WedgeSwapMoves, SavesEverySwapAsItStarts) {
    WedgeSwap hood{desert::kHood, GetParam().saved};
    Settings s;
    int n = 0;
    for (const auto& m : GetParam().moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        switch (m.kind) {
            case Move::TapOn: EXPECT_EQ(hood.tap(m.wedge), m.tap); break;
            case Move::End: EXPECT_EQ(hood.swapEnded(), m.yes); break;
            case Move::Reset: EXPECT_EQ(hood.reset(), m.yes); break;
        }
        EXPECT_EQ(hood.saved(), m.state);
        s.puzzleDesertTempleRoomRightBackHood = hood.saved();
        // A visit ending here (the view rebuilt from the file) shows the ring the turn ends in.
        EXPECT_EQ(WedgeSwap(desert::kHood, testing::savedAndReadBack(s).puzzleDesertTempleRoomRightBackHood).saved(),
                  m.state);
    }
}

const std::vector<double> kStart{135, 270, 180, 45, 0, 90, 225};
INSTANTIATE_TEST_SUITE_P(
    Hood, WedgeSwapMoves,
    ::testing::Values(HoodCase{"selectAndLetGo",
                               kStart,
                               {{Move::TapOn, 3, Tap::Selected, false, kStart},
                                {Move::TapOn, 3, Tap::Released, false, kStart}}},
                      // Wedges 1 and 5 swap; taps while they turn are refused.
                      HoodCase{"aSwapIsSavedAtOnceAndBusy",
                               kStart,
                               {{Move::TapOn, 1, Tap::Selected, false, kStart},
                                {Move::TapOn, 5, Tap::Swapped, false, {0, 270, 180, 45, 135, 90, 225}},
                                {Move::TapOn, 2, Tap::Ignored, false, {0, 270, 180, 45, 135, 90, 225}},
                                {Move::End, 0, Tap::Ignored, false, {0, 270, 180, 45, 135, 90, 225}},
                                {Move::TapOn, 2, Tap::Selected, false, {0, 270, 180, 45, 135, 90, 225}}}},
                      // A reset during the turn is refused, so the view's turn and the saved ring agree; after
                      // the turn it is taken and nothing stays selected.
                      HoodCase{"resetWaitsForTheTurn",
                               kStart,
                               {{Move::TapOn, 1, Tap::Selected, false, kStart},
                                {Move::TapOn, 5, Tap::Swapped, false, {0, 270, 180, 45, 135, 90, 225}},
                                {Move::Reset, 0, Tap::Ignored, false, {0, 270, 180, 45, 135, 90, 225}},
                                {Move::End, 0, Tap::Ignored, false, {0, 270, 180, 45, 135, 90, 225}},
                                {Move::TapOn, 3, Tap::Selected, false, {0, 270, 180, 45, 135, 90, 225}},
                                {Move::Reset, 0, Tap::Ignored, true, kStart},
                                {Move::TapOn, 3, Tap::Selected, false, kStart}}},
                      HoodCase{"theLastSwapWinsWhenItEnds",
                               {0, 45, 90, 135, 180, 270, 225},
                               {{Move::TapOn, 7, Tap::Selected, false, {0, 45, 90, 135, 180, 270, 225}},
                                {Move::TapOn, 6, Tap::Swapped, false, {0, 45, 90, 135, 180, 225, 270}},
                                {Move::End, 0, Tap::Ignored, true, {0, 45, 90, 135, 180, 225, 270}},
                                {Move::TapOn, 1, Tap::Ignored, false, {0, 45, 90, 135, 180, 225, 270}}}},
                      // The fixed wedge's place, or a place twice, is no ring of this hood.
                      HoodCase{"aDamagedSaveGivesTheStart",
                               {315, 45, 90, 135, 180, 225, 270},
                               {{Move::TapOn, 8, Tap::Ignored, false, kStart}}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(WedgeSwap, ASwapTellsBothWedgesWhereTheyTurnFrom) {
    WedgeSwap hood{desert::kHood, kStart};
    hood.tap(2);
    ASSERT_EQ(hood.tap(5), Tap::Swapped);
    // 270 to 0 turns back by 270: the scene turns through the plain difference.
    const auto& swap = hood.lastSwap();
    EXPECT_EQ(swap.selected, 2);
    EXPECT_EQ(swap.tapped, 5);
    EXPECT_EQ(swap.selectedFrom, 270);
    EXPECT_EQ(swap.tappedFrom, 0);
    EXPECT_EQ(hood.place(2), 0);
    EXPECT_EQ(hood.place(5), 270);
}

TEST(WedgeSwap, ASolvedHoodTakesNoTap) {
    WedgeSwap hood{desert::kHood, kStart, true};
    EXPECT_EQ(hood.tap(1), Tap::Ignored);
    EXPECT_EQ(hood.selected(), 0);
}

}  // namespace
}  // namespace velmorra::game::puzzles
