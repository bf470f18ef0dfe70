// The lock of the balcony's room 4 door: a dial of eight pins in eight slots about a knob. The knob
// turns every pin not pushed one slot on; a pin alone in an odd slot is pushed out or pulled back by
// a tap there. The brass tablet shows which four pins stand pushed when the door lets go.

#include <cmath>
#include <numbers>

#include "game/kit/hit_area.hpp"
#include "game/scenes/seaside/cavern_depths.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr const char* kDir = "images/puzzles/cavern_balcony_room_4_door/";
constexpr engine::Vec2 kCentre{512, 384};
constexpr std::array<engine::Vec2, 8> kSlotAreas{
    {{512, 205}, {640, 255}, {694, 384}, {645, 517}, {512, 565}, {381, 515}, {326, 389}, {380, 254}}};
constexpr double kPushedOut = 60, kJiggle = 2;
constexpr Millis kTurn = 500, kPush = 300, kJiggleWay = 100;

double angleOf(int slot) { return (slot - 1) * 45.0; }

// The way out of the centre towards a slot, one unit long on each axis it moves along.
engine::Vec2 outward(int slot) {
    double radians = angleOf(slot) * std::numbers::pi / 180;
    auto unit = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : (v > 0 ? 1.0 : -1.0); };
    return {unit(std::sin(radians)), unit(-std::cos(radians))};
}
}  // namespace

CavernBalconyRoom4DoorPuzzle::CavernBalconyRoom4DoorPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.cavern_balcony", .solvedWhen = &Steps::cavernBalconyRoom4DoorPuzzleSolved}},
      dial_{puzzles::seaside::kBalconyDoor, settings.puzzleCavernBalconyRoom4Door,
            steps.cavernBalconyRoom4DoorPuzzleSolved} {
    std::string dir = kDir;
    display.image(view(), "images/scenes/scene_cavern_balcony_room_4_door_puzzle.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    face_ = display.image(view(), dir + "dial.png", kCentre.x, kCentre.y);
    loose_ = display.group(view());
    pushed_ = display.group(view());
    for (int pin = 1; pin <= dial_.pins(); ++pin) {
        auto& picture = pins_[static_cast<std::size_t>(pin - 1)] =
            display.image(*loose_, dir + std::to_string(pin) + ".png", kCentre.x, kCentre.y);
        picture->anchorY = 1;  // its foot on the centre
        place(pin);
    }
    for (int slot = 1; slot <= 8; ++slot) {
        addHitArea(*this, "slot " + std::to_string(slot),
                   engine::Area::box(kSlotAreas[static_cast<std::size_t>(slot - 1)], {80, 140}, angleOf(slot)),
                   [this, slot] { tapSlot(slot); });
    }
    knob_ = display.image(view(), dir + "center.png", kCentre.x, kCentre.y);
    addHitArea(*this, "knob", engine::Area::circle(kCentre, 105), [this] { turnKnob(); });
}

// A pin where the dial records it: turned to its slot, and out along it when pushed.
void CavernBalconyRoom4DoorPuzzle::place(int pin) {
    const auto& at = dial_.pin(pin);
    auto& picture = pins_[static_cast<std::size_t>(pin - 1)];
    picture->rotation = angleOf(at.slot);
    auto out = outward(at.slot);
    double by = at.pushed ? kPushedOut : 0;
    picture->setPosition(kCentre.x + out.x * by, kCentre.y + out.y * by);
    (at.pushed ? pushed_ : loose_)->insert(picture);
}

void CavernBalconyRoom4DoorPuzzle::keep() {
    settings.puzzleCavernBalconyRoom4Door = dial_.saved();
    game.saveSettings();
}

void CavernBalconyRoom4DoorPuzzle::turnKnob() {
    // The knob's press must be over too: a turn at most every 501 ms.
    if (dial_.busy() || dial_.isOpen() || knob_->xScale != 1) return;
    auto moved = dial_.turn();
    if (!moved) return;
    core.playSoundFX("tileChange", 0, 1);
    if (face_->rotation >= 360) face_->rotation = 0;
    tween(face_, {.rotation = face_->rotation + 45}, {.time = kTurn, .onComplete = [this] { moveEnded(); }});
    tween(knob_, {.xScale = 0.98, .yScale = 0.98},
          {.time = 250, .onComplete = [this] { tween(knob_, {.xScale = 1.0, .yScale = 1.0}, {.time = 251}); }});
    for (int pin : *moved) {
        auto& picture = pins_[static_cast<std::size_t>(pin - 1)];
        tween(picture, {.rotation = picture->rotation + 45}, {.time = kTurn, .onComplete = [picture] {
                                                                  if (picture->rotation >= 360) picture->rotation -= 360;
                                                              }});
        keep();
    }
}

void CavernBalconyRoom4DoorPuzzle::tapSlot(int slot) {
    if (dial_.busy() || dial_.isOpen()) return;
    auto tapped = dial_.tap(slot);
    keep();
    if (tapped.what == puzzles::PinDial::Tap::Nothing) return;
    auto& picture = pins_[static_cast<std::size_t>(tapped.pin - 1)];
    auto out = outward(slot);
    switch (tapped.what) {
    case puzzles::PinDial::Tap::Jiggle: {
        core.playSoundFX("placeObject1", 0, 1);
        double x = picture->x, y = picture->y;
        tween(picture, {.x = x + out.x * kJiggle, .y = y + out.y * kJiggle},
              {.time = kJiggleWay, .onComplete = [this, picture, x, y] {
                   tween(picture, {.x = x, .y = y}, {.time = kJiggleWay, .onComplete = [this] { moveEnded(); }});
               }});
        break;
    }
    case puzzles::PinDial::Tap::Push:
        // Louder the further round the slot: the odd slots' own volumes.
        core.playSoundFX("pinIn", 0, slot);
        pushed_->insert(picture);
        tween(picture, {.x = kCentre.x + out.x * kPushedOut, .y = kCentre.y + out.y * kPushedOut},
              {.time = kPush, .onComplete = [this] { moveEnded(); }});
        break;
    case puzzles::PinDial::Tap::Pull:
        core.playSoundFX("pinOut", 0, slot);
        loose_->insert(picture);
        tween(picture, {.x = kCentre.x, .y = kCentre.y}, {.time = kPush, .onComplete = [this] { moveEnded(); }});
        break;
    case puzzles::PinDial::Tap::Nothing:
        break;
    }
}

void CavernBalconyRoom4DoorPuzzle::moveEnded() {
    if (!dial_.moveEnded()) return;
    solve({.solved = &Steps::cavernBalconyRoom4DoorPuzzleSolved,
           .takesItem = ItemName{"clue_cavern_balcony_room_4_door_tablet"},
           .cues = {{0, [this] { core.playSoundFX("unlock1", 0, 1); }}},
           .fadeTime = 650});
}

}  // namespace velmorra::game
