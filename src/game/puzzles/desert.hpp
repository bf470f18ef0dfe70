#pragma once
// The values of the desert's puzzles: each is a puzzle of a family that other regions share, and
// these are what make it the desert's. The starts are the settings' defaults (a new game's), and
// the solutions what the clues show.

#include "game/puzzles/collect_and_place.hpp"
#include "game/puzzles/memory_pairs.hpp"
#include "game/puzzles/swap_and_turn.hpp"
#include "game/puzzles/swap_board.hpp"
#include "game/puzzles/tap_sequences.hpp"
#include "game/puzzles/toggle_pattern.hpp"
#include "game/puzzles/wedge_swap.hpp"
#include "game/puzzles/window_dial.hpp"

#include <string>
#include <vector>

namespace velmorra::game::puzzles::desert {

// The flute laid on the canyon's note: holes 1 to 5 from the left, 2 and 3 open.
inline const TogglePattern::Values kCanyonFlute{.solution = {false, true, true, false, false}};
// The flute laid on the oasis temple's note: 1 and 3 open.
inline const TogglePattern::Values kOasisTempleFlute{.solution = {true, false, true, false, false}};

// The oasis temple's door: four slots, top left, top right, bottom left, bottom right, each shaped
// for one dish.
inline const std::vector<std::string> kDishDoor{"earth_dish", "wind_dish", "fire_dish", "water_dish"};

// The oasis temple's second room: four pipes, back left, back right, front left, front right, each
// taking any one of the four crystal shards.
inline const std::vector<std::string> kShards{"crystal_shard_1", "crystal_shard_2", "crystal_shard_3",
                                              "crystal_shard_4"};

// The forecourt's memory board: five by four cells read row by row, 100 apart; the pair on each.
inline const std::vector<Centre> kForecourtCells = gridCells(5, 4, {312, 223}, 100);
inline const MemoryPairs::Values kForecourtPairs{
    .pairOfCell = {1, 4, 2, 3, 7, 5, 3, 7, 10, 8, 2, 8, 6, 9, 10, 6, 4, 5, 9, 1}};

// The forecourt's sequences, on the same cells: the last ten taps are kept, and each demo button
// plays its sequence with a lead-in, a cell every lighting, a hold and the fade back to dark.
inline const TapSequences::Values kForecourtSequences{
    .targets = 20, .historyLength = 10, .sequences = {{14, 7, 17, 4}, {10, 11, 3, 18, 20}, {7, 14, 12, 9, 18, 3}}};
inline constexpr DemonstrationTiming kForecourtDemonstration{.leadIn = 800, .step = 600, .hold = 500, .fadeOut = 600};

// The hall door, stage one: six pins from the top, 3 and 6 pushed in.
inline const TogglePattern::Values kHallDoorPins{.solution = {false, false, true, false, false, true}};
// Stage two: the dial about the view's centre, read through six windows; logged 2, 1, 4, 3.
inline const WindowDial::Values kHallDoorDial{
    .centreX = 512,
    .centreY = 384,
    .windows = {{52, 66}, {80, 97}, {109, 127}, {230, 245}, {260, 280}, {292, 307}},
    .solution = {2, 1, 4, 3}};

// The statue: a ring of six places about a centre, tile 1 at the top and 2 to 6 clockwise, 7 in
// the middle, all upright when it opens.
inline const SwapAndTurn::Values kStatue{
    .home = {{512, 196}, {675, 290}, {675, 478}, {512, 572}, {349, 478}, {349, 290}, {512, 384}},
    .start = {{{349, 478}, 270},
              {{512, 384}, 90},
              {{512, 572}, 180},
              {{675, 290}, 180},
              {{349, 290}, 90},
              {{675, 478}, 270},
              {{512, 196}, 90}}};

// The hood: seven wedges by their angle clockwise from straight up, the eighth (315) fixed.
inline const WedgeSwap::Values kHood{.home = {0, 45, 90, 135, 180, 225, 270}, .start = {135, 270, 180, 45, 0, 90, 225}};

}  // namespace velmorra::game::puzzles::desert
