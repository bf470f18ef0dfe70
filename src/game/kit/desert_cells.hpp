#pragma once
// What the desert's cells share: the sand cells and the two cells that hold a place of their own
// (the oasis, the canyon gate) show the exit and compass buttons while the player is in the grid,
// and a place standing for a cell leads back into the sand by its three edges.

#include "game/kit/scene.hpp"
#include "game/lib/desert_grid.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

// On show "did": the exit and compass buttons of the heads-up display come in; any touch of the
// map button while the cell shows puts them away (the map's own action runs as well).
void showDesertButtons(GameScene& scene);

struct SpecialCell {
    desert::Cell cell;
    // Set on the first arrival, which flashes white and takes the parchment that told the way.
    StepFlag found = nullptr;
    ItemName parchment;
};

// Add it after the place's pictures and before its own areas: the white flash lies over the one
// and under the other. The left, right and bottom edges lead back into the grid, into the cell
// beside this one, with the grid's music; there is no edge upward.
void addSpecialCell(GameScene& scene, const SpecialCell& cell);

}  // namespace velmorra::game
