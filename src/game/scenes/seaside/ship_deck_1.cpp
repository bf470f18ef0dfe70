// Deck 1 at the gangway: up to deck 2, back ashore, and the door down to the hall, which its
// button lock keeps shut until the handle has been turned.

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/reveal.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Vec2 kToDeck2{613, 153};
}  // namespace

// The base constructor runs first, so the sea is in the view before the deck's picture is laid
// over it; the other way round it would cover the deck.
ShipDeck1::ShipDeck1(const SceneSetup& s) : ShipDeck{s, "shipDeck1"} {
    display.image(view(), "images/scenes/scene_ship_deck_1.png", engine::Stage::centerX(), engine::Stage::centerY());
    addFlagPicture(
        *this,
        {.picture = "images/objects/obj_ship_deck_1_sail.png", .at = {473, 36}, .shownWhen = &Steps::shipDeck2RopeCut});
    // Drawn over the doorway until the open flag is set, and kept so that didShow can fade it
    // away.
    door_ = addFlagPicture(*this, {.picture = "images/objects/obj_ship_deck_1_door.jpg",
                                   .at = {432, 328},
                                   .hiddenWhen = &Steps::shipDeck1DoorOpen});

    // Shared by the two links below, so the opening and the stairs zoom to the same point.
    const Way up{
        .to = "scenes.ship_deck_2", .via = Via::Zoom, .zoomAt = kToDeck2, .scale = 4, .footsteps = Footsteps::Soft};
    addLink(*this, {.name = "to deck 2", .at = {600, 314}, .size = {140, 220}, .way = up});
    addLink(*this, {.name = "stairs to deck 2", .at = {500, 135}, .size = {400, 140}, .way = up});
    addHitArea(*this, "door", {414, 330}, {180, 220}, [this] {
        // Goes by the open door, not by the solved lock: a player who pressed the right order but
        // left the handle alone is sent back to the lock to turn it.
        if (steps.shipDeck1DoorOpen)
            walk(*this, {.to = "scenes.ship_hall",
                         .via = Via::Zoom,
                         .zoomAt = engine::Vec2{435, 331},
                         .scale = 4,
                         .footsteps = Footsteps::Soft});
        else
            enterPuzzle(*this, {.to = "scenes.ship_deck_1_door_puzzle",
                                .via = Via::Zoom,
                                .zoomAt = engine::Vec2{415, 350},
                                .scale = 5});
    });
    const Way ashore{.to = "scenes.seaside_boathouse_outside", .footsteps = Footsteps::Soft};
    // Reaches left to x 815, which is where the strip along the bottom ends, so the two ways
    // ashore meet without a gap.
    addLink(*this, {.name = "to the shore", .at = {915, 530}, .size = {200, 460}, .way = ashore});
    addLink(*this, {.name = "way back", .at = {500, 665}, .size = {630, 190}, .way = ashore});
}

// Back from the lock with the handle turned: the door swings away once.
void ShipDeck1::didShow(const engine::Params&) {
    // Waits for the handle's flag, since the solved buttons alone don't open the door. On the
    // first return the handle is turned and the door not yet open, so the cue runs; after that the
    // open flag keeps it from playing again.
    playReveal(*this, {.solved = steps.shipDeck1DoorHandleTurned,
                       .revealed = &Steps::shipDeck1DoorOpen,
                       .cues = {{0, [this] {
                                     core.playSoundFX("doorOpen", 0, 0.5);
                                     tween(door_, {.alpha = 0.0}, {.time = 400});
                                 }}}});
}

}  // namespace velmorra::game
