#include "game/scenes/island/ruins_gate.hpp"

#include "game/kit/stage_picture.hpp"
#include "game/kit/swap_tiles.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kSolvedMarkFade = 500;
constexpr engine::Millis kPauseBeforeReturn = 600;
constexpr engine::Millis kReturnFade = 1000;

// Four by four, 100 apart, tile n at home in cell n.
std::vector<puzzles::Centre> cells() { return puzzles::gridCells(4, 4, {361, 234}, 100); }
}  // namespace

RuinsGateRightPuzzle::RuinsGateRightPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ruins_gate", .solvedWhen = &Steps::ruinsGatePuzzleRightSolved}},
      board_{cells(), s.game.settings().puzzleRuinsGateRight, Settings{}.puzzleRuinsGateRight} {}

void RuinsGateRightPuzzle::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_ruins_gate_right_puzzle.jpg");
    addSwapTiles(*this, board_,
                 {.folder = "images/puzzles/ruins_gate_right/",
                  .extension = ".jpg",
                  .glow = "images/puzzles/ruins_gate_right/tile_glow.png",
                  .glowAt = {362, 227},
                  .saved = &Settings::puzzleRuinsGateRight,
                  .solved = [this] { win(); }});
    solvedMark_ = display.image(view(), "images/puzzles/ruins_gate_left/completed.png", 511, engine::Stage::centerY());
    solvedMark_->alpha = 0;
}

// Opened again once solved: the mark, and no tile to swap.
void RuinsGateRightPuzzle::showSolved() { solvedMark_->alpha = 1; }

void RuinsGateRightPuzzle::win() {
    // The tiles still answer on the way back; winning again must not send a second return.
    if (returning_) return;
    returning_ = true;
    solve({.solved = &Steps::ruinsGatePuzzleRightSolved,
           .cues = {{0,
                     [this] {
                         tween(solvedMark_, {.alpha = 1.0}, {.time = kSolvedMarkFade});
                         core.playSoundFX("unlock2", 0, 1);
                     }}},
           .returnAfter = kPauseBeforeReturn,
           .fadeTime = kReturnFade,
           .holdPopups = false});
}

}  // namespace velmorra::game
