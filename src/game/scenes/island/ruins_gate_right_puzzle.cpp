#include "game/scenes/island/ruins_gate.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kSolvedMarkFade = 500;
constexpr engine::Millis kPauseBeforeReturn = 600;
constexpr engine::Millis kReturnFade = 1000;

// Four by four, 100 apart, tile n at home in cell n.
std::vector<puzzles::Centre> cells() { return puzzles::gridCells(4, 4, {361, 234}, 100); }
}  // namespace

RuinsGateRightPuzzle::RuinsGateRightPuzzle(Game& g)
    : Puzzle{g, {.parent = "scenes.ruins_gate", .regionMusic = Music::Main}},
      board_{cells(), g.settings().puzzleRuinsGateRight, Settings{}.puzzleRuinsGateRight} {}

void RuinsGateRightPuzzle::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_ruins_gate_right_puzzle.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    for (std::size_t tile = 0; tile < board_.size(); ++tile) {
        const std::string number = std::to_string(tile + 1);
        auto at = board_.at(tile);
        auto picture = display.image(view(), "images/puzzles/ruins_gate_right/" + number + ".jpg", at.x, at.y);
        picture->name = "tile " + number;
        onTap(picture, [this, tile] { touch(tile); });
        tiles_.push_back(picture);
    }
    // Over the tiles, taking no touch of its own: the selected tile beneath it still answers.
    glow_ = display.image(view(), "images/puzzles/ruins_gate_right/tile_glow.png", 362, 227);
    glow_->alpha = 0;
    solvedMark_ = display.image(view(), "images/puzzles/ruins_gate_left/completed.png", 511, engine::Stage::centerY());
    solvedMark_->alpha = 0;
}

void RuinsGateRightPuzzle::touch(std::size_t tile) {
    auto touched = board_.touch(tile);
    if (!touched) return;
    switch (*touched) {
        case puzzles::SwapBoard::Touch::Selected: {
            core.playSoundFX("stoneTouch", 0, 1);
            auto at = board_.at(tile);
            glow_->setPosition(at.x, at.y);
            glow_->alpha = 1;
            return;
        }
        case puzzles::SwapBoard::Touch::Released:
            core.playSoundFX("stoneTouch", 0, 1);
            glow_->alpha = 0;
            return;
        case puzzles::SwapBoard::Touch::Swapped: {
            core.playSoundFX("stoneSwap", 0, 1);
            auto [first, second] = board_.lastSwap();
            for (std::size_t moved : {first, second}) tiles_[moved]->setPosition(board_.at(moved).x, board_.at(moved).y);
            glow_->alpha = 0;
            settings.puzzleRuinsGateRight = board_.saved();
            game.saveSettings();
            if (board_.isSolved()) win();
            return;
        }
    }
}

void RuinsGateRightPuzzle::win() {
    // The tiles still answer on the way back; winning again must not send a second return.
    if (returning_) return;
    returning_ = true;
    tween(solvedMark_, {.alpha = 1.0}, {.time = kSolvedMarkFade});
    core.playSoundFX("unlock2", 0, 1);
    solved(steps.ruinsGatePuzzleRightSolved);
    returnToParent(kPauseBeforeReturn, kReturnFade, false);
}

}  // namespace velmorra::game
