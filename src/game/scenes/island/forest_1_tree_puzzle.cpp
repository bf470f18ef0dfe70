// The carved tree up close: four carvings pressed in the order the tree tablet shows. Only the
// last six presses count, and they are kept, so the order may be begun now and ended later.

#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/forest.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

const puzzles::LastNLock::Values kTreeLock{.targets = 4, .solution = {3, 3, 1, 2, 3, 4}};
// Upper left, upper right, lower left, lower right.
constexpr std::array<engine::Vec2, 4> kCarvings{{{434, 255}, {740, 255}, {298, 509}, {606, 509}}};
constexpr Millis kFlash = 300;  // in, and as long out again
constexpr Millis kAllLit = 700;
constexpr Millis kReturn = 1200;
}  // namespace

Forest1TreePuzzle::Forest1TreePuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.forest_1", .solvedWhen = &Steps::forest1TreePuzzleSolved}} {}

// Opened again once solved (a jump, a saved game): every carving lit, none pressed.
void Forest1TreePuzzle::showSolved() {
    for (auto& lit : lit_) lit->alpha = 1;
}

void Forest1TreePuzzle::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_forest_1_tree_puzzle.jpg");
    lock_.emplace(kTreeLock, settings.puzzleForest1TreeSequence);
    for (std::size_t i = 0; i < lit_.size(); ++i) {
        int carving = static_cast<int>(i) + 1;
        lit_[i] = display.image(view(), "images/puzzles/forest_1_tree/btn_" + std::to_string(carving) + ".jpg",
                                kCarvings[i].x, kCarvings[i].y);
        lit_[i]->name = "carving " + std::to_string(carving);
        lit_[i]->alpha = 0;
        lit_[i]->isHitTestable = true;
        onTap(lit_[i], [this, carving] { press(carving); });
    }
}

void Forest1TreePuzzle::press(int carving) {
    if (closing_) return;
    auto result = lock_->press(carving);
    if (result == puzzles::LastNLock::Press::Ignored) return;
    core.playSoundFX("tone3", 0, 1);
    auto& lit = lit_[static_cast<std::size_t>(carving - 1)];
    tween(lit, {.alpha = 1.0}, {.time = kFlash, .onComplete = [this, lit, carving] {
                                    tween(lit, {.alpha = 0.0}, {.time = kFlash, .onComplete = [this, carving] {
                                                                    lock_->feedbackOver(carving);
                                                                }});
                                }});
    settings.puzzleForest1TreeSequence = lock_->saved();
    game.saveSettings();
    if (result == puzzles::LastNLock::Press::Solved) open();
}

void Forest1TreePuzzle::open() {
    closing_ = true;
    solve({.solved = &Steps::forest1TreePuzzleSolved,
           .takesItem = ItemName{"clue_forest_1_tree_tablet"},
           .cues = {{0, [this] { core.playSoundFX("unlock1", 0, 1); }},
                    {kAllLit,
                     [this] {
                         for (auto& lit : lit_) {
                             game.engine.tweens.cancelNode(*lit);
                             tween(lit, {.alpha = 1.0}, {.time = kFlash});
                         }
                     }}},
           .returnAfter = kReturn});
}

}  // namespace velmorra::game
