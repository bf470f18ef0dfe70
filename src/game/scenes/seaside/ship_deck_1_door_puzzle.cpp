// The deck door's lock: four push buttons in a column, pressed in the order the wall behind the
// mission's painting shows. Only the last seventeen presses count and they are kept, so a wrong
// press costs nothing and the order may be ended on a later visit. Once it is pressed the lock
// opens; the handle then turns and the player is back on deck, where the door swings open.

#include "game/kit/cues.hpp"
#include "game/puzzles/seaside.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr double kButtonX = 359;
constexpr std::array<double, 4> kButtonY{257, 350, 444, 536};
constexpr Millis kSpring = 300;  // the button goes in, and as long out again
constexpr Millis kUnlocked = 300;
constexpr double kWiggle = 5;
constexpr Millis kWiggleTime = 200;
constexpr double kTurned = 45;
constexpr Millis kTurnTime = 600;
constexpr Millis kBackOnDeck = 650;
}  // namespace

ShipDeck1DoorPuzzle::ShipDeck1DoorPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ship_deck_1", .solvedWhen = &Steps::shipDeck1DoorPuzzleSolved}} {}

void ShipDeck1DoorPuzzle::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_ship_deck_1_door_puzzle.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    lock_.emplace(puzzles::seaside::kDeckDoor, settings.puzzleShipDeck1Door, steps.shipDeck1DoorPuzzleSolved);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        int button = static_cast<int>(i) + 1;
        buttons_[i] = display.image(view(), "images/puzzles/ship_deck_1_door/btn.jpg", kButtonX, kButtonY[i]);
        buttons_[i]->name = "button " + std::to_string(button);
        // Pressed in, the button is faded out and still takes the next tap.
        buttons_[i]->isHitTestable = true;
        onTap(buttons_[i], [this, button] { press(button); });
    }
    handle_ = display.image(view(), "images/puzzles/ship_deck_1_door/handle.png", 624, 412);
    handle_->name = "handle";
    handle_->anchorX = 0.05;
    handle_->anchorY = 0.48;
    onTap(handle_, [this] { touchHandle(); });
}

// Opened already: the buttons are gone and the handle waits to be turned.
void ShipDeck1DoorPuzzle::showSolved() {
    for (auto& button : buttons_) {
        button->alpha = 0;
        button->isHitTestable = false;
    }
}

void ShipDeck1DoorPuzzle::willShow(const engine::Params&) {
    // The kind leaves only the way back to a solved puzzle; this one's handle still turns.
    handle_->takesTouches = true;
}

void ShipDeck1DoorPuzzle::press(int button) {
    auto result = lock_->press(button);
    if (result == puzzles::LastNLock::Press::Ignored) return;
    core.playSoundFX("button2", 0, 0.8);
    auto& picture = buttons_[static_cast<std::size_t>(button - 1)];
    game.engine.tweens.cancelNode(*picture);
    tween(picture, {.alpha = 0.0}, {.time = kSpring, .onComplete = [this, picture, button] {
                                        lock_->feedbackOver(button);
                                        if (!lock_->isSolved()) tween(picture, {.alpha = 1.0}, {.time = kSpring});
                                    }});
    settings.puzzleShipDeck1Door = lock_->saved();
    game.saveSettings();
    if (result == puzzles::LastNLock::Press::Solved) open();
}

// The lock gives: the photo has served, and the buttons sink away as the handle stirs.
void ShipDeck1DoorPuzzle::open() {
    core.removeCameraPhoto("seaside_mission_room_2_wall");
    steps.shipDeck1DoorPuzzleSolved = true;
    game.saveSteps();
    playCues(*this, {{kUnlocked, [this] {
                          core.playSoundFX("unlock2", 0, 0.8);
                          for (auto& button : buttons_) {
                              game.engine.tweens.cancelNode(*button);
                              button->isHitTestable = false;
                              tween(button, {.alpha = 0.0}, {.time = 200});
                          }
                          wiggle();
                      }}});
}

void ShipDeck1DoorPuzzle::wiggle() {
    game.engine.tweens.cancelNode(*handle_);
    wiggling_ = true;
    tween(handle_, {.rotation = kWiggle},
          {.time = kWiggleTime, .onComplete = [this] {
               tween(handle_, {.rotation = 0.0}, {.time = kWiggleTime, .onComplete = [this] { wiggling_ = false; }});
           }});
}

void ShipDeck1DoorPuzzle::touchHandle() {
    // A handle still moving takes no tap: the wiggle of a locked door, the lock giving, the turn.
    if (wiggling_ || turning_) return;
    if (!steps.shipDeck1DoorPuzzleSolved) {
        message.showKey("shipDeck1DoorHandle");
        core.playSoundFX("placeObject1", 0, 1);
        wiggle();
        return;
    }
    // The handle turns the door open, and the player is taken back on deck to see it swing.
    turning_ = true;
    solved(steps.shipDeck1DoorHandleTurned);
    core.playSoundFX("toolInSlot", 0, 1);
    tween(handle_, {.rotation = kTurned}, {.time = kTurnTime, .onComplete = [this] {
                                               game.engine.tweens.cancelNode(*handle_);
                                               tween(handle_, {.rotation = 0.0}, {.time = kTurnTime});
                                               core.playSoundFX("unlock1", 0, 1);
                                           }});
    returnToParent(kTurnTime, kBackOnDeck, false);
}

}  // namespace velmorra::game
