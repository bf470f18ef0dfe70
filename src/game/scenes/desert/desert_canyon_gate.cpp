// The canyon gate, standing in a cell of the sand: shut under two carved eyes until the crystal is
// set into it, then the way into the canyon.

#include "game/kit/desert_cells.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/scenes/desert/desert.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

// Both halves travel 125 outwards, the left from 432 to 307 and the right from 592 to 717.
// willShow and open share these ends, so a gate found open stands just where the slide leaves it.
constexpr double kLeftOpenX = 307;
constexpr double kRightOpenX = 717;
constexpr Millis kGlowFade = 1000;
constexpr Millis kBob = 1000;
constexpr Millis kOpening = 3000;
}  // namespace

DesertCanyonGate::DesertCanyonGate(const SceneSetup& s) : Location{s, {.mapKey = "desertCanyonGate"}} {
    addClouds();
    display.image(view(), "images/scenes/scene_desert_canyon_gate.png", engine::Stage::centerX(), engine::Stage::centerY());
    auto object = [this](const char* file, double x, double y, double alpha = 1) {
        auto picture = display.image(view(), std::string{"images/objects/"} + file, x, y);
        picture->alpha = alpha;
        return picture;
    };
    doorOpen_ = object("obj_desert_canyon_gate_door_open.jpg", 510, 305, 0);
    stones_ = object("obj_desert_canyon_gate_stones.jpg", 509, 375, 0);
    bindToFlags(doorOpen_, &Steps::desertTempleOutsideDoorOpen, nullptr);
    bindToFlags(stones_, &Steps::desertCanyonStonesLifted, nullptr);
    left_ = object("obj_desert_canyon_gate_gate_left.png", 432, 315);
    right_ = object("obj_desert_canyon_gate_gate_right.png", 592, 315);
    // The masks are added after the halves so that they lie over them as they slide aside; added
    // before, they would be covered.
    object("obj_desert_canyon_gate_gate_left_mask.png", 303, 315);
    object("obj_desert_canyon_gate_gate_right_mask.png", 721, 315);
    leftGlow_ = object("obj_desert_canyon_gate_eye_left_glow.png", 367, 166, 0);
    rightGlow_ = object("obj_desert_canyon_gate_eye_right_glow.jpg", 659, 166, 0);
    rings_ = {object("obj_desert_canyon_gate_eye_spinner.png", 367, 166, 0),
              object("obj_desert_canyon_gate_eye_spinner.png", 659, 166, 0)};
    beam_ = object("obj_desert_canyon_gate_beam.png", 512, 295, 0);
    // The crystal and its glow share a group, so one tween of the group's y bobs both, while the
    // shadow, outside it, keeps its place below.
    crystalGroup_ = display.group(view());
    crystal_ = display.image(*crystalGroup_, "images/objects/obj_desert_canyon_gate_crystal.png", 512, 394);
    crystal_->alpha = 0;
    crystalGlow_ = display.image(*crystalGroup_, "images/objects/obj_desert_canyon_gate_crystal_glow.png", 512, 394);
    crystalGlow_->alpha = 0;
    crystalShadow_ = object("obj_desert_canyon_gate_crystal_shadow.png", 511, 572, 0);

    addSpecialCell(*this, {.cell = desert::kCanyonGateCell,
                           .found = &Steps::desertCanyonGateFound,
                           .parchment = "clue_desert_canyon_entrance_parchment"});
    auto gate = addHitArea(*this, "gate", {512, 330}, {540, 440}, [this] { tapGate(); });
    markExit(*gate);
}

// Serves a visit that begins with the gate already open; when the crystal is set during the visit,
// open slides the halves instead.
void DesertCanyonGate::willShow(const engine::Params&) {
    if (steps.desertCanyonGateOpen) {
        left_->x = kLeftOpenX;
        right_->x = kRightOpenX;
    }
}

void DesertCanyonGate::didShow(const engine::Params&) {
    core.showFastTravelTooltip(&Steps::desertCanyonGateFastTravelClosed);
    showDesertButtons(*this);
}

void DesertCanyonGate::tapGate() {
    if (steps.desertCanyonGateOpen) {
        if (core.changingScene()) return;
        hud.hideDesertExitButton();
        walk(*this, {.to = "scenes.desert_canyon", .via = Via::Zoom, .zoomAt = engine::Vec2{513, 330}, .scale = 3});
        return;
    }
    const auto& selected = inventory.currentSelectedItem;
    if (selected == "crystal") {
        // The flag is set and saved as the animation starts, not when it ends, so a player who
        // leaves halfway finds the gate open on return. The name selected refers to the
        // inventory's own field, so it should not be relied on after the removal.
        open();
        inventory.removeItemFromInventory("crystal");
        steps.desertCanyonGateOpen = true;
        game.saveSteps();
    } else if (!selected.empty()) {
        message.wrongItem();
    } else if (leftGlow_->alpha == 0) {
        // The glow's alpha doubles as a busy mark: answer raises it for a second and lowers it for
        // another, and bare taps in between do nothing.
        answer();
    }
}

// The steps overlap, in milliseconds from the tap: the crystal bobs from 0 to 4000, the beam comes
// at 1000, the lights fade from 3000 to 4000, and the halves slide from 4000 to 7000.
void DesertCanyonGate::open() {
    core.playSoundFX("flash1", 0, 1);
    crystal_->alpha = 1;
    crystalShadow_->alpha = 0.25;
    for (const auto& glow : {leftGlow_, rightGlow_}) tween(glow, {.alpha = 1.0}, {.time = kGlowFade});
    for (const auto& ring : rings_) {
        ring->rotation = 0;
        ring->alpha = 0.1;
        tween(ring, {.rotation = 270.0}, {.time = 6000});
    }
    // The crystal bobs twice as its shadow darkens and pales beneath it.
    const double bob[] = {10, 0, 10, 0};
    // The shadow starts at 0.25. Step 0 takes it to 0.5 as the group sinks by 10, step 1 back to
    // 0.25 as it rises, and step 3 to 0, so it is gone at 4000 together with the lights.
    const double shade[] = {0.5, 0.25, 0.5, 0};
    for (int step = 0; step < 4; ++step) {
        tween(crystalGroup_, {.y = bob[step]}, {.time = kBob, .delay = step * kBob});
        tween(crystalShadow_, {.alpha = shade[step]}, {.time = kBob, .delay = step * kBob});
    }
    playCues(*this, {{1000,
                      [this] {
                          tween(beam_, {.alpha = 1.0}, {.time = 1000});
                          tween(crystalGlow_, {.alpha = 1.0}, {.time = 500});
                          tween(crystal_, {.alpha = 0.0}, {.time = 500});
                      },
                      [](Game& g) { g.core.playSoundFX("flash4", 0, 0.5); }},
                     {3000,
                      [this] {
                          // The crystal itself is not in this list because the cue before has
                          // already faded it out by 1500.
                          for (const auto& part : {beam_, crystalGlow_, leftGlow_, rightGlow_, rings_[0], rings_[1]})
                              tween(part, {.alpha = 0.0}, {.time = 1000});
                      }},
                     {4000,
                      [this] {
                          tween(left_, {.x = kLeftOpenX}, {.time = kOpening});
                          tween(right_, {.x = kRightOpenX}, {.time = kOpening});
                      },
                      [](Game& g) {
                          g.core.playSoundFX("gearsLifting1", 1, 0.5);
                          g.core.playSoundFX("harp1", 0, 1);
                      }}});
}

void DesertCanyonGate::answer() {
    core.playSoundFX("metalClank", 0, 0.5);
    for (const auto& half : {left_, right_})
        tween(half, {.xScale = 0.98}, {.time = 200, .onComplete = [this, half] { tween(half, {.xScale = 1.0}, {.time = 200}); }});
    core.playSoundFX("flash1", 0, 1);
    for (const auto& glow : {leftGlow_, rightGlow_})
        tween(glow, {.alpha = 1.0}, {.time = kGlowFade, .onComplete = [this, glow] {
            // Started on completion, so the glow reaches full strength before it pales; once back
            // at 0 it lets tapGate answer again.
            tween(glow, {.alpha = 0.0}, {.time = kGlowFade});
        }});
    for (const auto& ring : rings_) {
        // An earlier answer leaves the ring at 90 degrees, and without this reset the tween to 90
        // would not turn it.
        ring->rotation = 0;
        ring->alpha = 0.1;
        tween(ring, {.rotation = 90.0}, {.time = 2000});
        tween(ring, {.alpha = 0.0}, {.time = kGlowFade, .delay = kGlowFade});
    }
}

}  // namespace velmorra::game
