// The cargo hold beside the hall: the shovel, the bucket and the chest that its wheel lock keeps
// shut; opened, it holds the sword.

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/reveal.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

// Two flags carry the chest through its stages: the lock's puzzle sets the solved one, and the
// reveal on the way back here turns that into the open one, which the picture and the tap on the
// chest go by.
ShipCargo::ShipCargo(const SceneSetup& s) : Location{s, {.mapKey = "shipCargo"}} {
    display.image(view(), "images/scenes/scene_ship_cargo.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    // Kept in a member because didShow fades it in on the visit when the lid comes up; later
    // visits get it from the flag.
    openChest_ = addFlagPicture(*this, {.picture = "images/objects/obj_ship_cargo_chest_open.jpg",
                                        .at = {285, 386},
                                        .shownWhen = &Steps::shipCargoChestOpen});
    addPickup(*this, {.item = "shovel",
                      .picture = "images/items/item_shovel.jpg",
                      .at = {466, 335},
                      .text = "takeShovel",
                      .taken = &Steps::itemShovelTaken});
    addPickup(*this, {.item = "bucket",
                      .picture = "images/items/item_bucket.jpg",
                      .at = {946, 344},
                      .text = "takeBucket",
                      .taken = &Steps::itemBucketTaken});

    // One way for both links below, so the ladder and the area above it lead out with the same
    // slide and footsteps.
    const Way up{.to = "scenes.ship_hall", .via = Via::SlideDown, .footsteps = Footsteps::HardLoud};
    addLink(*this, {.name = "way back", .at = {720, 160}, .size = {350, 230}, .way = up});
    // Its top edge, 365 less 90, is y 275, just where the area above it ends, so the two make one
    // unbroken way up.
    addLink(*this, {.name = "ladder", .at = {635, 365}, .size = {170, 180}, .way = up});
    addHitArea(*this, "chest", {280, 370}, {220, 114}, [this] {
        // Asks for the open flag, not the solved one, so the close-up with the sword can't be
        // entered while the chest is still drawn shut.
        if (steps.shipCargoChestOpen)
            walk(*this,
                 {.to = "scenes.ship_cargo_chest", .via = Via::Zoom, .zoomAt = engine::Vec2{285, 350}, .scale = 4});
        else
            enterPuzzle(*this, {.to = "scenes.ship_cargo_chest_puzzle",
                                .via = Via::Zoom,
                                .zoomAt = engine::Vec2{286, 407},
                                .scale = 5});
    });
}

// Back from the solved lock: the lid comes up once.
void ShipCargo::didShow(const engine::Params&) {
    // With the lock solved and the chest not yet open, the cue at 0 runs; once the open flag is
    // set, later visits find solved and revealed both true and play nothing.
    playReveal(*this, {.solved = steps.shipCargoChestPuzzleSolved,
                       .revealed = &Steps::shipCargoChestOpen,
                       .cues = {{0, [this] {
                                     core.playSoundFX("openBox", 0, 0.5);
                                     tween(openChest_, {.alpha = 1.0}, {.time = 500});
                                 }}}});
}

// --- The chest

ShipCargoChest::ShipCargoChest(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.ship_cargo"}} {
    display.image(view(), "images/scenes/scene_ship_cargo_chest.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // Added after the background so that it lies on top, and recorded in its own flag, so the
    // chest stays open when the sword is gone.
    addPickup(*this, {.item = "sword",
                      .picture = "images/items/item_sword.jpg",
                      .at = {509, 500},
                      .text = "takeSword",
                      .taken = &Steps::itemSwordTaken});
}

}  // namespace velmorra::game
