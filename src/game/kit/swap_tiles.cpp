/*
 * Draws a picture for each tile of the board and gives it a touch listener that hands the tile's
 * index to the board. The board decides whether the touch selected, released or swapped, and the
 * sound, glow, highlights and positions are then brought into line with that answer. After a swap
 * the settings are written and saved before the board is asked whether it is solved. The selection
 * itself is kept by the board, not here.
 */
#include "game/kit/swap_tiles.hpp"

namespace velmorra::game {

std::vector<std::shared_ptr<engine::Image>> addSwapTiles(GameScene& scene, puzzles::SwapBoard& board,
                                                         const SwapTiles& tiles, engine::Group* within) {
    engine::Group& layer = within ? *within : scene.view();
    engine::Display& display = scene.display;
    // Indexed by tile like `board`, from 0, while file names count from 1: `pictures[0]` shows
    // number 1. Plain pointers, because a listener owning its own picture would keep it alive in a
    // cycle.
    std::vector<engine::Image*> pictures;
    std::vector<std::shared_ptr<engine::Image>> made;
    for (std::size_t tile = 0; tile < board.size(); ++tile) {
        const std::string number = std::to_string(tile + 1);
        auto at = board.at(tile);
        auto picture = display.image(layer, tiles.folder + number + tiles.extension, at.x, at.y);
        picture->name = tiles.tileName + " " + number;
        pictures.push_back(picture.get());
        made.push_back(picture);
    }
    std::vector<engine::Image*> highlights;
    if (!tiles.highlight.empty()) {
        for (std::size_t tile = 0; tile < board.size(); ++tile) {
            auto at = board.at(tile);
            auto picture = display.image(layer, tiles.folder + std::to_string(tile + 1) + tiles.highlight + tiles.extension,
                                         at.x, at.y);
            picture->name = tiles.tileName + " " + std::to_string(tile + 1);
            picture->alpha = 0;
            highlights.push_back(picture.get());
            made.push_back(picture);
        }
    }
    // Over every tile and in the tiles' own group, so that it lies on the selected one however the
    // group is scaled or moved; it takes no touch of its own, and the tile beneath still answers.
    engine::Image* glow = nullptr;
    if (!tiles.glow.empty()) {
        auto picture = display.image(layer, tiles.glow, tiles.glowAt.x, tiles.glowAt.y);
        picture->alpha = 0;
        glow = picture.get();
    }
    GameScene* s = &scene;
    // The pictures live in the view, and so as long as these listeners.
    auto touch = [s, &board, tiles, pictures, highlights, glow](std::size_t tile) {
        // An empty answer means the touch changes nothing here and makes no sound.
        auto touched = board.touch(tile);
        if (!touched) return;
        Core& core = s->core;
        if (*touched == puzzles::SwapBoard::Touch::Selected) {
            core.playSoundFX(tiles.selectSound, 0, 1);
            if (glow) {
                glow->setPosition(board.at(tile).x, board.at(tile).y);
                glow->alpha = 1;
            }
            if (!highlights.empty()) highlights[tile]->alpha = 1;
            return;
        }
        if (glow) glow->alpha = 0;
        // All are cleared, as the answer does not say which tile had been selected.
        for (auto* highlight : highlights) highlight->alpha = 0;
        if (*touched == puzzles::SwapBoard::Touch::Released) {
            core.playSoundFX(tiles.selectSound, 0, tiles.releaseFactor);
            return;
        }
        core.playSoundFX(tiles.swapSound, 0, 1);
        // The board has already swapped, so `at` gives the new centres: if tiles 0 and 3 changed
        // places, `pictures[0]` moves to where tile 3 was.
        auto [first, second] = board.lastSwap();
        for (std::size_t moved : {first, second}) {
            pictures[moved]->setPosition(board.at(moved).x, board.at(moved).y);
            if (!highlights.empty()) highlights[moved]->setPosition(board.at(moved).x, board.at(moved).y);
        }
        // `savedSlots` wins when both are given, and needs `slots` set with it; without it `saved`
        // must be set.
        if (tiles.savedSlots)
            s->settings.*tiles.savedSlots = puzzles::slotNumbersOf(*tiles.slots, board);
        else
            s->settings.*tiles.saved = board.saved();
        s->game.saveSettings();
        if (board.isSolved() && tiles.solved) tiles.solved();
    };
    auto listen = [&touch, answers = tiles.answers](engine::Image& picture, std::size_t tile) {
        // `touch` is copied into the listener, which outlives this function; `listen` can hold it
        // by reference because it is called only below.
        picture.addTouchListener([touch, tile, answers](const engine::TouchEvent& e) {
            if (answers && !answers()) return false;
            if (e.phase == engine::TouchEvent::Phase::Began) touch(tile);
            return true;
        });
    };
    for (std::size_t tile = 0; tile < pictures.size(); ++tile) listen(*pictures[tile], tile);
    for (std::size_t tile = 0; tile < highlights.size(); ++tile) listen(*highlights[tile], tile);
    return made;
}

}  // namespace velmorra::game
