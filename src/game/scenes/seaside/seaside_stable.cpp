#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kDoorFade = 400;
// The yard door's bolt is drawn back as the player goes through it the first time.
constexpr engine::Millis kBoltSound = 100;
}  // namespace

SeasideStable::SeasideStable(const SceneSetup& s) : Location{s, {.mapKey = "seasideStable"}} {
    display.image(view(), "images/scenes/scene_seaside_stable.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    // The stall as seen through its door: open, then the hay moved, then its inner door forced.
    stallDoor_ = addFlagPicture(*this, {.picture = "images/objects/obj_seaside_stable_door_open.jpg",
                                        .at = {130, 428},
                                        .shownWhen = &Steps::seasideStableDoorOpen});
    addFlagPicture(*this, {.picture = "images/objects/obj_seaside_stable_hay_moved.jpg",
                           .at = {130, 428},
                           .shownWhen = &Steps::seasideStableStallHayMoved});
    addFlagPicture(*this, {.picture = "images/objects/obj_seaside_stable_stall_door_moved.jpg",
                           .at = {130, 428},
                           .shownWhen = &Steps::seasideStableStallDoorOpened});
    addPickup(*this, {.item = "crowbar",
                      .picture = "images/items/item_crowbar.jpg",
                      .at = {702, 395},
                      .text = "takeCrowbar",
                      .taken = &Steps::itemCrowbarTaken});

    // The first tap opens the stall's door; after that it leads in.
    markExit(*addHitArea(*this, "stall door", {230, 350}, {360, 380}, [this] {
        if (steps.seasideStableDoorOpen) {
            walk(*this, {.to = "scenes.seaside_stable_stall", .via = Via::Zoom, .zoomAt = engine::Vec2{170, 373}, .scale = 3});
            return;
        }
        core.playSoundFX("openCrate", 0, 0.5);
        tween(stallDoor_, {.alpha = 1.0}, {.time = kDoorFade});
        steps.seasideStableDoorOpen = true;
        game.saveSteps();
    }));
    addLink(*this,
            {.name = "yard door",
             .at = {935, 390},
             .size = {170, 440},
             .way = {.to = "scenes.seaside_stable_yard", .via = Via::SlideLeft}},
            [this] {
                if (steps.seasideStableYardDoorOpen) return;
                steps.seasideStableYardDoorOpen = true;
                game.saveSteps();
                // The slide has begun by then, and this place is already on its way out.
                afterEvenIfLeft(kBoltSound, [](Game& g) { g.core.playSoundFX("doorOpen", 0, 0.5); });
            });
    addLink(*this, {.name = "way out", .at = {490, 665}, .size = {700, 190}, .way = {.to = "scenes.seaside_stable_outside"}});
}

}  // namespace velmorra::game
