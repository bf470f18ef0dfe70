#pragma once
// The values of the seaside's puzzles: each is a puzzle of a family that other regions share, and
// these are what make it the seaside's. The starts are the settings' defaults (a new game's), and
// the solutions what the clues show.

#include "game/puzzles/candle_altar.hpp"
#include "game/puzzles/combination_wheels.hpp"
#include "game/puzzles/last_n_lock.hpp"
#include "game/puzzles/pin_dial.hpp"
#include "game/puzzles/snap_board.hpp"
#include "game/puzzles/swap_board.hpp"
#include "game/puzzles/tap_turn.hpp"

namespace velmorra::game::puzzles::seaside {

// The mission's altar: candles 1 to 7 from the left, lit in this order (the pewter tablet's dots).
inline const LastNLock::Values kMissionAltar{.targets = 7, .solution = {2, 1, 4, 5, 3, 6, 7}};

// The ship's deck door: buttons 1 to 4 from the top, pressed three, one, eight and five times. A
// push button takes every tap, also while it still springs back from the last.
inline const LastNLock::Values kDeckDoor{
    .targets = 4, .solution = {1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4}, .pressDuringFeedback = true};

// The cavern's chimes: 1 to 4 from the left, as the bells plank shows; a swinging chime takes no strike.
inline const LastNLock::Values kChimes{.targets = 4, .solution = {1, 1, 3, 2, 3, 2, 4}};

// The cargo chest: four wheels of ten symbols, from the left.
inline const CombinationWheels::Values kCargoChest{.lowest = 0, .highest = 9, .combination = {9, 8, 1, 4}};

// The balcony door: eight pins, pin i in slot i at first; pushed out, pin 6 up, 5 right, 2 down, 8 left.
inline const PinDial::Values kBalconyDoor{
    .slots = 8,
    .pushable = {1, 3, 5, 7},
    .start = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {8, false}},
    .solution = {{6, {1, true}}, {5, {3, true}}, {2, {5, true}}, {8, {7, true}}}};

// The cat wall: four slots from the left, cats 3, 1, 4, 2 when it opens (cat 1 home in slot 2, ...).
inline const NumberedSlots kCatWall{
    .slots = {{216, 345}, {411, 345}, {608, 345}, {808, 345}}, .home = {2, 4, 1, 3}, .start = {1, 2, 3, 4}};

// The pipe wall: 23 tiles row by row, turned a quarter a tap. Sixteen must stand right for the water
// to run from one vessel to the other; tiles 4, 5, 6, 9, 14, 19 and 20 are decoys.
inline const TapTurn::Values kPipeWall{
    .step = 90,
    .start = {0, 270, 270, 0, 0, 0, 0, 0, 0, 270, 0, 180, 90, 0, 90, 270, 0, 90, 0, 0, 90, 0, 0},
    .solution = {{90, 270}, {270}, {0},   {},  {},    {},   {180}, {0}, {},    {270},     {270},    {270},
                 {0},       {},    {180}, {0}, {180}, {90}, {},    {},  {180}, {90, 270}, {90, 270}}};

// The cavern altar: a tilted four by four grid (points 1 to 16, a row at a time, each row running
// down to the right) and the four starting places; a point takes any number of tiles.
inline const SnapBoard::Values kCavernAltar{
    .points = {{301, 384}, {372, 455}, {443, 526}, {514, 597}, {372, 313}, {442, 384}, {513, 455},
               {584, 526}, {442, 243}, {513, 313}, {584, 384}, {655, 455}, {513, 172}, {584, 243},
               {655, 313}, {726, 384}, {312, 189}, {719, 189}, {312, 580}, {719, 580}},
    .start = {{312, 189}, {719, 189}, {312, 580}, {719, 580}},
    .targets = {{513, 172}, {655, 455}, {442, 384}, {443, 526}},
    .reach = 35,
    .swapWhenTaken = false};

}  // namespace velmorra::game::puzzles::seaside
