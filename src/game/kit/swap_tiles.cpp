#include "game/kit/swap_tiles.hpp"

#include "game/kit/scene.hpp"

namespace velmorra::game {

void GameScene::addSwapTiles(puzzles::SwapBoard& board, const SwapTiles& tiles, engine::Group* within) {
    engine::Group& layer = within ? *within : view();
    std::vector<engine::Image*> pictures;
    for (std::size_t tile = 0; tile < board.size(); ++tile) {
        const std::string number = std::to_string(tile + 1);
        auto at = board.at(tile);
        auto picture = display.image(layer, tiles.folder + number + tiles.extension, at.x, at.y);
        picture->name = "tile " + number;
        pictures.push_back(picture.get());
    }
    // Over every tile, taking no touch of its own: the selected tile beneath it still answers.
    auto glow = display.image(view(), tiles.glow, tiles.glowAt.x, tiles.glowAt.y);
    glow->alpha = 0;
    // The pictures live in the view, and so as long as these listeners.
    auto touch = [this, &board, tiles, pictures, glow = glow.get()](std::size_t tile) {
        auto touched = board.touch(tile);
        if (!touched) return;
        if (*touched == puzzles::SwapBoard::Touch::Selected) {
            core.playSoundFX(tiles.selectSound, 0, 1);
            glow->setPosition(board.at(tile).x, board.at(tile).y);
            glow->alpha = 1;
            return;
        }
        glow->alpha = 0;
        if (*touched == puzzles::SwapBoard::Touch::Released) {
            core.playSoundFX(tiles.selectSound, 0, 1);
            return;
        }
        core.playSoundFX(tiles.swapSound, 0, 1);
        auto [first, second] = board.lastSwap();
        for (std::size_t moved : {first, second}) pictures[moved]->setPosition(board.at(moved).x, board.at(moved).y);
        settings.*tiles.saved = board.saved();
        game.saveSettings();
        if (board.isSolved() && tiles.solved) tiles.solved();
    };
    for (std::size_t tile = 0; tile < pictures.size(); ++tile) {
        pictures[tile]->addTouchListener([touch, tile, answers = tiles.answers](const engine::TouchEvent& e) {
            if (answers && !answers()) return false;
            if (e.phase == engine::TouchEvent::Phase::Began) touch(tile);
            return true;
        });
    }
}

}  // namespace velmorra::game
