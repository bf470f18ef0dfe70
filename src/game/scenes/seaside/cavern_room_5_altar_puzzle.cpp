// The altar of cavern room 5: four tiles dragged from the corners onto a tilted four by four grid.
// A tile let go near a cell or a starting place snaps there; elsewhere it slides back. With each
// tile on the cell the altar parchment shows, the altar sinks.

#include "game/scenes/seaside/cavern_depths.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::TouchEvent;

constexpr const char* kDir = "images/puzzles/cavern_room_5_altar/";
constexpr engine::Vec2 kCentre{522, 391};
constexpr Millis kSlideBack = 200, kSink = 500;
constexpr double kSunk = 0.95;
}  // namespace

CavernRoom5AltarPuzzle::CavernRoom5AltarPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.cavern_room_5", .solvedWhen = &Steps::cavernRoom5PuzzleSolved}},
      board_{puzzles::seaside::kCavernAltar, settings.puzzleCavernRoom5Altar, steps.cavernRoom5PuzzleSolved} {
    std::string dir = kDir;
    const char* background = "images/scenes/scene_cavern_room_5_altar_puzzle.jpg";
    display.image(view(), background, engine::Stage::centerX(), engine::Stage::centerY());
    layer_ = addPuzzleLayer();
    scale_ = layer_->xScale;
    display.image(*layer_, background, engine::Stage::centerX(), engine::Stage::centerY());
    tileLayer_ = display.group(*layer_);
    display.image(*tileLayer_, dir + "center.png", kCentre.x, kCentre.y);
    for (int tile = 1; tile <= board_.tiles(); ++tile) {
        auto at = board_.lying(tile);
        tiles_[static_cast<std::size_t>(tile - 1)] =
            display.image(*tileLayer_, dir + std::to_string(tile) + ".png", at.x, at.y);
    }
    shadow_ = display.image(*tileLayer_, dir + "shadow.png", kCentre.x, kCentre.y);
    shadow_->alpha = 0;
    // Above the tiles in a fixed order, tile 4's uppermost: where tiles are stacked, a touch takes
    // the highest-numbered one.
    for (int tile = 1; tile <= board_.tiles(); ++tile) {
        auto at = board_.lying(tile);
        auto& square = squares_[static_cast<std::size_t>(tile - 1)] = display.hitArea(
            *layer_, engine::Area::box({at.x, at.y}, {100, 100}, 45), "tile " + std::to_string(tile));
        square->addTouchListener([this, tile](const TouchEvent& e) { return touch(tile, e); });
    }
    addResetButton([this] { reset(); });
}

// Opened again once done (a saved game resumed here): the tiles lie where they won.
void CavernRoom5AltarPuzzle::showSolved() {
    for (int tile = 1; tile <= board_.tiles(); ++tile) put(tile, puzzles::seaside::kCavernAltar.targets[tile - 1]);
}

void CavernRoom5AltarPuzzle::put(int tile, puzzles::Centre at) {
    auto index = static_cast<std::size_t>(tile - 1);
    tiles_[index]->setPosition(at.x, at.y);
    squares_[index]->setPosition(at.x, at.y);
}

bool CavernRoom5AltarPuzzle::touch(int tile, const TouchEvent& e) {
    auto index = static_cast<std::size_t>(tile - 1);
    auto& picture = tiles_[index];
    auto& square = squares_[index];
    bool focused = stage.focus(e.id) == square.get();
    switch (e.phase) {
    case TouchEvent::Phase::Began:
        if (!board_.pickUp(tile)) break;
        stage.setFocus(square.get(), e.id);
        picture->setScale(1.1);
        picture->toFront();
        break;
    case TouchEvent::Phase::Moved:
        if (!focused) break;
        // The finger's travel, in the board's own units.
        if (auto at = board_.drag(tile, {(e.at.x - e.start.x) / scale_, (e.at.y - e.start.y) / scale_})) put(tile, *at);
        break;
    case TouchEvent::Phase::Ended:
    case TouchEvent::Phase::Cancelled: {
        if (!focused) break;
        stage.setFocus(nullptr, e.id);
        picture->setScale(1);
        auto drop = board_.letGo(tile);
        if (!drop) break;
        if (drop->snapped) {
            put(tile, drop->at);
            core.playSoundFX("placeObject8", 0, 1);
            settings.puzzleCavernRoom5Altar = board_.saved();
            game.saveSettings();
        } else {
            tween(picture, {.x = drop->at.x, .y = drop->at.y}, {.time = kSlideBack});
            square->setPosition(drop->at.x, drop->at.y);
        }
        if (drop->won) sink();
        break;
    }
    }
    return true;
}

void CavernRoom5AltarPuzzle::reset() {
    if (!board_.reset()) return;
    settings.puzzleCavernRoom5Altar = board_.saved();
    game.saveSettings();
    for (int tile = 1; tile <= board_.tiles(); ++tile) put(tile, board_.lying(tile));
}

void CavernRoom5AltarPuzzle::sink() {
    for (auto& square : squares_) square->takesTouches = false;
    solve({.solved = &Steps::cavernRoom5PuzzleSolved,
           .takesItem = ItemName{"clue_cavern_room_5_altar_parchment"},
           .cues = {{600,
                     [this] {
                         core.playSoundFX("unlock2", 0, 1);
                         // The altar sinks about the board's point (500, 400).
                         tween(tileLayer_, {.x = 500 * (1 - kSunk), .y = 400 * (1 - kSunk), .xScale = kSunk, .yScale = kSunk},
                               {.time = kSink});
                         tween(shadow_, {.alpha = 1.0}, {.time = kSink});
                     }}},
           .returnAfter = 600 + kSink});
}

}  // namespace velmorra::game
