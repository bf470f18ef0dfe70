#include <map>

#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/ruins_gate.hpp"

namespace velmorra::game {

namespace {
constexpr int kSide = 5;
constexpr engine::Vec2 kFirstCell{351, 224};
constexpr double kCellStep = 80;
constexpr engine::Millis kSlideTime = 200;
// Tested a little after each move, once the tile has landed.
constexpr engine::Millis kWinTestDelay = 300;
constexpr engine::Millis kSolvedMarkFade = 500;
constexpr engine::Millis kPauseBeforeReturn = 1000;

// "1" to "12" clockwise round the rim, from the second cell of the top row; corners and the
// middle may hold anything. Cells counted from 0.
const std::map<int, std::string> kTarget{{1, "1"},  {2, "2"},  {3, "3"},  {9, "4"},   {14, "5"},  {19, "6"},
                                         {23, "7"}, {22, "8"}, {21, "9"}, {15, "10"}, {10, "11"}, {5, "12"}};

engine::Vec2 centreOf(int cell) {
    return {kFirstCell.x + kCellStep * (cell % kSide), kFirstCell.y + kCellStep * (cell / kSide)};
}

const Settings::Texts& startingBoard() {
    static const Settings::Texts start = Settings{}.puzzleRuinsGateLeft;
    return start;
}
}  // namespace

RuinsGateLeftPuzzle::RuinsGateLeftPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ruins_gate", .solvedWhen = &Steps::ruinsGatePuzzleLeftSolved}},
      board_{kSide, kSide, s.game.settings().puzzleRuinsGateLeft, startingBoard()} {}

void RuinsGateLeftPuzzle::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_ruins_gate_left_puzzle.jpg");
    auto layer = addPuzzleLayer();
    addStagePicture(*this, "images/puzzles/ruins_gate_left/back.png", layer.get());
    tileLayer_ = display.group(*layer);
    placeTiles();
    solvedMark_ = display.image(*layer, "images/puzzles/ruins_gate_left/completed.png", 511, engine::Stage::centerY());
    solvedMark_->alpha = 0;
    addResetButton([this] { reset(); });
    addSkipButton([this] { solve(); });
}

// Opened again once solved (the gate refuses it, a saved game may not): the mark, and no tile,
// reset or skip to press.
void RuinsGateLeftPuzzle::showSolved() { solvedMark_->alpha = 1; }

void RuinsGateLeftPuzzle::placeTiles() {
    for (const auto& tile : tiles_) {
        game.engine.tweens.cancelNode(*tile.picture);
        tile.picture->removeSelf();
    }
    tiles_.clear();
    const auto& values = board_.values();
    for (int cell = 0; cell < static_cast<int>(values.size()); ++cell) {
        const std::string& value = values[static_cast<std::size_t>(cell)];
        if (value.empty()) continue;
        engine::Vec2 at = centreOf(cell);
        auto picture = display.image(*tileLayer_, "images/puzzles/ruins_gate_left/" + value + ".jpg", at.x, at.y);
        picture->name = value == "blank" ? "blank" : "tile " + value;
        const engine::Image* touched = picture.get();
        onTap(picture, [this, touched] { slide(*touched); });
        tiles_.push_back({picture, cell});
    }
}

void RuinsGateLeftPuzzle::slide(const engine::Image& picture) {
    if (steps.ruinsGatePuzzleLeftSolved) return;
    auto tile = std::find_if(tiles_.begin(), tiles_.end(), [&](const Tile& t) { return t.picture.get() == &picture; });
    if (tile == tiles_.end()) return;
    auto to = board_.slide(tile->cell);
    if (!to) return;
    core.playSoundFX("tileChange", 0, 0.8);
    engine::Vec2 at = centreOf(*to);
    // Tapped again while it moves, it turns from where it is drawn.
    game.engine.tweens.cancelNode(*tile->picture);
    tween(tile->picture, {.x = at.x, .y = at.y}, {.time = kSlideTime});
    settings.puzzleRuinsGateLeft = board_.values();
    game.saveSettings();
    tile->cell = *to;
    after(kWinTestDelay, [this] { testWin(); });
}

void RuinsGateLeftPuzzle::testWin() {
    // Two moves within the delay test twice; the first win is the only one.
    if (steps.ruinsGatePuzzleLeftSolved || !board_.matches(kTarget)) return;
    solve();
}

// After a won test, or at once on the skip button, which leaves the tiles where they stand.
void RuinsGateLeftPuzzle::solve() {
    Puzzle::solve({.solved = &Steps::ruinsGatePuzzleLeftSolved,
                   .cues = {{0,
                             [this] {
                                 tween(solvedMark_, {.alpha = 1.0}, {.time = kSolvedMarkFade});
                                 core.playSoundFX("unlock2", 0, 1);
                             }}},
                   .returnAfter = kPauseBeforeReturn,
                   .holdPopups = false});
}

void RuinsGateLeftPuzzle::reset() {
    settings.puzzleRuinsGateLeft = startingBoard();
    settings.puzzleRuinsGateLeft2Locked = false;
    settings.puzzleRuinsGateLeft5Locked = false;
    settings.puzzleRuinsGateLeft8Locked = false;
    settings.puzzleRuinsGateLeft11Locked = false;
    game.saveSettings();
    board_ = puzzles::SlidingBoard{kSide, kSide, settings.puzzleRuinsGateLeft, startingBoard()};
    placeTiles();
}

}  // namespace velmorra::game
