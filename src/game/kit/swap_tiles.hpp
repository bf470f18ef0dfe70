#pragma once
// Select-and-swap tiles on the stage: the rule's board bound to a picture per tile and a glow over
// the selected one. A touch on a tile selects it, lets it go or swaps it with the selected one,
// with the sounds of the board; every swap is saved before the win is looked at.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/kit/scene.hpp"
#include "game/puzzles/swap_board.hpp"
#include "game/tables/names.hpp"
#include "game/tables/settings.hpp"

namespace velmorra::game {

struct SwapTiles {
    // Tile i (from 1) is `folder` + i + `extension`, named "tile i" for the driver.
    std::string folder;
    std::string extension = ".png";
    // Created hidden at its own place among the tiles; shown centred on the selected tile. Empty:
    // no glow, the puzzle shows the selection its own way.
    std::string glow;
    engine::Vec2 glowAt{};
    SoundName selectSound = "stoneTouch";
    SoundName swapSound = "stoneSwap";
    // Letting the selected tile go plays `selectSound` at this factor.
    double releaseFactor = 1;
    // Given, each tile has a highlight of its own, `folder` + i + `highlight` + `extension`, in
    // place of the glow: created hidden over all the tiles, shown over the selected tile and
    // taking its touches, so that a touch on it lets the tile go.
    std::string highlight;
    // The tiles' short name for the driver, before the number.
    std::string tileName = "tile";
    // Where the centres are saved, one pair per tile.
    settings_types::NumberRows Settings::*saved = nullptr;
    // Or, for a row of numbered slots, the slot number of each tile.
    const puzzles::NumberedSlots* slots = nullptr;
    settings_types::Numbers Settings::*savedSlots = nullptr;
    // The swap that brought the last tile home, once saved.
    std::function<void()> solved{};
    // While false the tiles take no touch, and a touch passes on to what lies below them.
    std::function<bool()> answers{};
};

// The tiles in `within`, or else the view; the scene keeps the board for as long as its view.
// Answers the tiles' pictures, tile 1 first, and after them their highlights if any.
std::vector<std::shared_ptr<engine::Image>> addSwapTiles(GameScene& scene, puzzles::SwapBoard& board, const SwapTiles& tiles, engine::Group* within = nullptr);

}  // namespace velmorra::game
