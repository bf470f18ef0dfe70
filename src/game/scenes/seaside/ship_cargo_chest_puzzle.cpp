// The cargo chest's lock: four wheels of ten symbols seen through the lock's windows, each turned
// a step at a time by its buttons and stopping at either end. The sky's wall shows the symbols
// that open it.

#include "game/puzzles/seaside.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr std::array<double, 4> kStripX{265, 429, 593, 757};
constexpr std::array<double, 4> kButtonX{262, 426, 590, 754};
constexpr double kUpY = 270;
constexpr double kDownY = 469;
// A strip's symbols lie this far apart; at position 0 its first stands in the window.
constexpr double kStripTop = 756;
constexpr double kSymbolStep = 86;
constexpr Millis kTurnTime = 300;
// A button whose wheel can turn no further that way sits pressed in.
constexpr double kAtEnd = 0.9;
constexpr Millis kReturn = 900;

double stripY(int position) { return kStripTop - kSymbolStep * position; }
}  // namespace

ShipCargoChestPuzzle::ShipCargoChestPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ship_cargo", .solvedWhen = &Steps::shipCargoChestPuzzleSolved}} {}

void ShipCargoChestPuzzle::build(const engine::Params&) {
    wheels_.emplace(puzzles::seaside::kCargoChest, settings.puzzleShipCargoChest, steps.shipCargoChestPuzzleSolved);
    for (std::size_t i = 0; i < strips_.size(); ++i)
        strips_[i] = display.image(view(), "images/puzzles/ship_cargo_chest/letters.jpg", kStripX[i],
                                   stripY(wheels_->position(static_cast<int>(i))));
    display.image(view(), "images/scenes/scene_ship_cargo_chest_puzzle.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    for (std::size_t i = 0; i < ups_.size(); ++i) {
        int wheel = static_cast<int>(i);
        ups_[i] = display.image(view(), "images/puzzles/ship_cargo_chest/top.png", kButtonX[i], kUpY);
        ups_[i]->name = "up " + std::to_string(wheel + 1);
        onTap(ups_[i], [this, wheel] { turn(wheel, true); });
        downs_[i] = display.image(view(), "images/puzzles/ship_cargo_chest/bottom.png", kButtonX[i], kDownY);
        downs_[i]->name = "down " + std::to_string(wheel + 1);
        onTap(downs_[i], [this, wheel] { turn(wheel, false); });
        drawEnds(wheel);
    }
}

void ShipCargoChestPuzzle::drawEnds(int wheel) {
    auto i = static_cast<std::size_t>(wheel);
    ups_[i]->setScale(wheels_->atHighest(wheel) ? kAtEnd : 1);
    downs_[i]->setScale(wheels_->atLowest(wheel) ? kAtEnd : 1);
}

void ShipCargoChestPuzzle::turn(int wheel, bool up) {
    auto turned = up ? wheels_->up(wheel) : wheels_->down(wheel);
    if (!turned) return;
    auto i = static_cast<std::size_t>(wheel);
    core.playSoundFX("button1", 0, 1);
    tween(strips_[i], {.y = stripY(turned->position)}, {.time = kTurnTime});
    if (turned->atEnd) core.playSoundFX("pinIn", 0, 0.5);
    drawEnds(wheel);
    settings.puzzleShipCargoChest = wheels_->saved();
    game.saveSettings();
    if (turned->opened) open();
}

void ShipCargoChestPuzzle::didShow(const engine::Params&) {
    // Wheels saved at the combination with the lock still shut (a game that died between the two
    // saves): it opens now, once the scene is shown, rather than leaving every button dead.
    if (wheels_->isOpen() && !steps.shipCargoChestPuzzleSolved) after(0, [this] { open(); });
}

void ShipCargoChestPuzzle::open() {
    solve({.solved = &Steps::shipCargoChestPuzzleSolved,
           .takesPhoto = CluePhotoName{"sky_floor_2_wall"},
           .cues = {{kReturn, [this] { core.playSoundFX("unlock1", 0, 1); }}},
           .returnAfter = kReturn,
           .holdPopups = false});
}

}  // namespace velmorra::game
