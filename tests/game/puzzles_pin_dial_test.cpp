// The pin dial: the cavern balcony's door played move by move (knob turns, pushes, pulls, jiggles
// and the ends of moves), each state saved and read back as a new start would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzles/seaside.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

using Tap = PinDial::Tap;

// A dial's state written short: the slot of each pin from pin 1, negative for a pushed pin.
PinDial::Saved pins(const std::vector<int>& slots) {
    PinDial::Saved out;
    for (int s : slots) out.push_back({static_cast<double>(std::abs(s)), s < 0 ? 1.0 : 0.0});
    return out;
}

struct Move {
    enum Kind { Knob, Slot, End } kind;
    int slot = 0;
    // Knob: how many pins turned (-1: refused). Slot: what the tap did. End: whether the lock opened.
    int turned = -1;
    PinDial::SlotTap tap{};
    bool opens = false;
    std::optional<std::vector<int>> state{};  // after the move, when given
};
Move knob(int turned, std::optional<std::vector<int>> state = std::nullopt) {
    return {.kind = Move::Knob, .turned = turned, .state = std::move(state)};
}
Move slot(int s, Tap what, int pin, std::optional<std::vector<int>> state = std::nullopt) {
    return {.kind = Move::Slot, .slot = s, .tap = {what, pin}, .state = std::move(state)};
}
Move end(bool opens = false) { return {.kind = Move::End, .opens = opens}; }

struct DialCase {
    const char* name;
    std::vector<int> from;
    std::vector<Move> moves;
};

class BalconyDoor : public ::testing::TestWithParam<DialCase> {};

TEST_P(BalconyDoor, EachMoveIsSavedAndReadBack) {
    Settings s;
    s.puzzleCavernBalconyRoom4Door = pins(GetParam().from);
    PinDial dial{seaside::kBalconyDoor, s.puzzleCavernBalconyRoom4Door};
    int n = 0;
    for (const auto& m : GetParam().moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        switch (m.kind) {
            case Move::Knob: {
                auto moved = dial.turn();
                EXPECT_EQ(moved ? static_cast<int>(moved->size()) : -1, m.turned);
                break;
            }
            case Move::Slot: {
                auto tap = dial.tap(m.slot);
                EXPECT_EQ(tap.what, m.tap.what);
                EXPECT_EQ(tap.pin, m.tap.pin);
                break;
            }
            case Move::End: EXPECT_EQ(dial.moveEnded(), m.opens); break;
        }
        s.puzzleCavernBalconyRoom4Door = dial.saved();
        if (m.state) {
            EXPECT_EQ(s.puzzleCavernBalconyRoom4Door, pins(*m.state));
        }
        // A new start reads the dial back exactly: a move is recorded when it starts.
        EXPECT_EQ(PinDial(seaside::kBalconyDoor, testing::savedAndReadBack(s).puzzleCavernBalconyRoom4Door).saved(),
                  dial.saved());
    }
}

const std::vector<int> kStart{1, 2, 3, 4, 5, 6, 7, 8};

INSTANTIATE_TEST_SUITE_P(
    Cavern, BalconyDoor,
    ::testing::Values(
        // The shortest play: knob three times, push up and down, knob three times, push right, knob,
        // push left; the lock opens when the last push ends.
        DialCase{"theShortestPlay",
                 kStart,
                 {knob(8), end(), knob(8), end(), knob(8, std::vector{4, 5, 6, 7, 8, 1, 2, 3}), end(),
                  slot(1, Tap::Push, 6), end(), slot(5, Tap::Push, 2, std::vector{4, -5, 6, 7, 8, -1, 2, 3}), end(),
                  knob(6), end(), knob(6), end(), knob(6, std::vector{7, -5, 1, 2, 3, -1, 5, 6}), end(),
                  slot(3, Tap::Push, 5), end(), knob(5, std::vector{8, -5, 2, 3, -3, -1, 6, 7}), end(),
                  slot(7, Tap::Push, 8, std::vector{8, -5, 2, 3, -3, -1, 6, -7}), end(true),
                  // Open: the knob and the slots take nothing more.
                  knob(-1), slot(2, Tap::Nothing, 0)}},
        // While a move runs the dial takes no other; a jiggle does not make it busy, and its end
        // frees the dial as any move's end does.
        DialCase{"busyUntilTheMoveEnds",
                 kStart,
                 {knob(8), knob(-1), slot(2, Tap::Nothing, 0), end(), slot(2, Tap::Jiggle, 1), slot(3, Tap::Push, 2),
                  slot(5, Tap::Nothing, 0), end(), slot(3, Tap::Pull, 2, std::vector{2, 3, 4, 5, 6, 7, 8, 1}), end()}},
        // An even slot only jiggles; so does an odd one holding two pins, the higher-numbered of them;
        // an empty slot does nothing.
        DialCase{"jigglesAndEmptySlots",
                 {1, 1, 3, 4, 5, 6, 7, 8},
                 {slot(1, Tap::Jiggle, 2), slot(2, Tap::Nothing, 0), slot(4, Tap::Jiggle, 4), slot(9, Tap::Nothing, 0),
                  slot(0, Tap::Nothing, 0), end()}},
        // A pushed pin sharing its slot with a turning one cannot be pulled until the knob moves it on.
        DialCase{"aPushedPinWaitsForItsSlotToClear",
                 {-1, 1, 1, 1, 1, 1, 1, 1},
                 {slot(1, Tap::Jiggle, 8), knob(7, std::vector{-1, 2, 2, 2, 2, 2, 2, 2}), end(),
                  slot(2, Tap::Jiggle, 8), slot(1, Tap::Pull, 1, std::vector{1, 2, 2, 2, 2, 2, 2, 2}), end()}},
        // A jiggle started just before the winning push ends first: its end opens the lock, and the
        // push's own end does nothing more.
        DialCase{"aJiggleEndingFirstOpensItOnce",
                 {4, -5, 6, 7, 3, -1, 2, -7},
                 {slot(4, Tap::Jiggle, 1), slot(3, Tap::Push, 5), end(true), end(false)}},
        // A state that wins but was never tested (the game closed during the winning push) opens on
        // the end of the next move.
        DialCase{"aWinningSaveOpensOnTheNextEnd", {4, -5, 6, 7, -3, -1, 2, -7}, {slot(4, Tap::Jiggle, 1), end(true)}}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(PinDial, ASaveThatBreaksTheDialsRulesGivesTheStart) {
    const auto start = pins(kStart);
    for (const auto& bad : std::vector<PinDial::Saved>{
             pins({-2, 2, 3, 4, 5, 6, 7, 8}),   // pushed in an even slot
             pins({-1, -1, 3, 4, 5, 6, 7, 8}),  // two pushed in one slot
             pins({9, 2, 3, 4, 5, 6, 7, 8}),    // no such slot
             pins({1, 2, 3, 4, 5, 6, 7}),       // a pin short
             {{1, 0}, {2, 0.5}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
             {{1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}},
         }) {
        EXPECT_FALSE(PinDial::isSound(seaside::kBalconyDoor, bad));
        EXPECT_EQ(PinDial(seaside::kBalconyDoor, bad).saved(), start);
    }
    // Several turning pins, or a pushed one and turning ones, may share a slot.
    EXPECT_TRUE(PinDial::isSound(seaside::kBalconyDoor, pins({-1, 1, 1, 4, 5, 6, 7, 8})));
    // Shown with its Solved flag, the dial keeps its pins and takes no move.
    PinDial open{seaside::kBalconyDoor, pins({4, -5, 6, 7, -3, -1, 2, -7}), true};
    EXPECT_FALSE(open.turn().has_value());
    EXPECT_EQ(open.tap(1).what, Tap::Nothing);
    EXPECT_FALSE(open.moveEnded());
}

}  // namespace
}  // namespace velmorra::game::puzzles
