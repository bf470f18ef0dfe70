/*
 * Builds the boathouse interior and the close-up of its bench, which opens by a latch to bare a
 * hatchet. The two scenes hold no pointers to each other; the step seasideBoathouseBenchOpen joins
 * them. The close-up's open() sets and saves it, and the interior shows its open-bench picture by
 * it. In the close-up, open() plays the change and willShow restores its result without animation.
 */
#include "game/kit/flag_picture.hpp"
#include "game/kit/half.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
// Used by both open() and willShow, so the latch rests at the same angle whether it was turned or
// simply placed there.
constexpr double kLatchOpen = 270;
constexpr Millis kLatchTurn = 500;
constexpr Millis kLidFade = 500;
}  // namespace

// --- The boathouse

SeasideBoathouse::SeasideBoathouse(const SceneSetup& s) : Location{s, {.mapKey = "seasideBoathouse"}} {
    display.image(view(), "images/scenes/scene_seaside_boathouse.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addFlagPicture(*this, {.picture = "images/objects/obj_seaside_boathouse_bench_open.jpg",
                           .at = {601, 465},
                           .shownWhen = &Steps::seasideBoathouseBenchOpen});
    addHitArea(*this, "boat", {310, 490}, {450, 470}, [this] { message.showKey("seasideBoathouseBoat"); });
    addLink(*this, {.name = "way out", .at = {930, 450}, .size = {170, 440}, .way = {.to = "scenes.seaside_boathouse_outside"}});
    addLink(*this, {.name = "bench",
                    .at = {678, 440},
                    .size = {210, 200},
                    .way = {.to = "scenes.seaside_boathouse_bench", .via = Via::Zoom, .zoomAt = engine::Vec2{615, 457}}});
    // Half of the grappling rope: the whole of it once the hook has been found on the island.
    addHalf(*this, {.item = "rope",
                    .other = "grappling_hook",
                    .merged = "grappling_rope",
                    .picture = "images/items/item_rope.jpg",
                    .at = {339, 406},
                    .text = "takeRope",
                    .mergedText = "takeGrapplingRope",
                    .taken = &Steps::itemRopeTaken,
                    .otherTaken = &Steps::itemGrapplingHookTaken});
}

// --- The bench

SeasideBoathouseBench::SeasideBoathouseBench(const SceneSetup& s)
    : CloseUp{s, {.parent = "scenes.seaside_boathouse"}} {
    display.image(view(), "images/scenes/scene_seaside_boathouse_bench.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    hatchet_ = addPickup(*this, {.item = "hatchet",
                                 .picture = "images/items/item_hatchet.jpg",
                                 .at = {552, 521},
                                 .text = "takeHatchet",
                                 .taken = &Steps::itemHatchetTaken,
                                 .shownWhen = &Steps::seasideBoathouseBenchOpen});
    // Added after the hatchet, so the closed lid is drawn over it and hides it until the fade.
    door_ = addFlagPicture(*this, {.picture = "images/objects/obj_seaside_boathouse_bench_door.jpg",
                                   .at = {363, 403},
                                   .hiddenWhen = &Steps::seasideBoathouseBenchOpen});
    latch_ = display.image(view(), "images/objects/obj_seaside_boathouse_bench_latch.png", 726, 431);
    // The latch turns about its anchor, here a little right of and below the picture's middle; the
    // position above places this point too.
    latch_->anchorX = 0.65;
    latch_->anchorY = 0.54;
    latchArea_ = addHitArea(*this, "latch", {690, 426}, {160, 190}, [this] { open(); });
}

void SeasideBoathouseBench::willShow(const engine::Params&) {
    if (!steps.seasideBoathouseBenchOpen) return;
    latch_->rotation = kLatchOpen;
    latchArea_->takesTouches = false;
}

void SeasideBoathouseBench::open() {
    if (steps.seasideBoathouseBenchOpen) return;
    // Shown by hand while the lid still covers it, since the step behind its shownWhen is not yet
    // set; a hatchet already taken stays invisible.
    hatchet_->alpha = steps.itemHatchetTaken ? 0 : 1;
    latchArea_->takesTouches = false;
    // Saved before the tweens begin, so leaving during the turn still leaves the bench open.
    steps.seasideBoathouseBenchOpen = true;
    game.saveSteps();
    core.playSoundFX("woodPlace1", 0, 1);
    // The lid waits for the latch: it starts to fade at 500 ms and is gone at 1000 ms.
    tween(latch_, {.rotation = kLatchOpen}, {.time = kLatchTurn, .onComplete = [this] {
                                                 core.playSoundFX("openCrate", 0, 1);
                                                 tween(door_, {.alpha = 0.0}, {.time = kLidFade});
                                             }});
}

}  // namespace velmorra::game
