/*
 * Builds the view outside the boathouse, with ways to the airship dock, the ship, the shore path
 * and the boathouse itself. Two saved steps change it: tapDoor() opens the boathouse door, and
 * bamboo used on the vines frees a piece of glass. That one piece is drawn by three pictures,
 * stuck, falling and lying on the path, and poke() passes it from one to the next by alpha. On a
 * show after the change, the steps decide which pictures are seen, with no animation replayed.
 */
#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/sea.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
constexpr Millis kDoorFade = 400;
// The bamboo rises into the vines while it fades in; the piece it knocks loose falls to the path.
constexpr Millis kBambooIn = 200;
// Also the time of the second cue in poke(), so the glass comes loose just as the bamboo stops
// rising. The piece then lands at 800 + 1000 = 1800 ms.
constexpr Millis kBambooRise = 800;
constexpr Millis kBambooOut = 200;
constexpr Millis kFall = 1000;
}  // namespace

SeasideBoathouseOutside::SeasideBoathouseOutside(const SceneSetup& s)
    : Location{s, {.mapKey = "seasideBoathouseOutside"}} {
    addClouds();
    addBirdCall();
    display.image(view(), "images/scenes/scene_seaside_boathouse_outside.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addSea(*this, {.shimmer = "images/objects/obj_seaside_boathouse_outside_water_", .at = {712, 548}});

    // The airship moored at its dock, seen from below, and the ship at the jetty.
    auto airship = display.image(view(), "images/objects/obj_seaside_boathouse_outside_airship.png", 494, 307);
    display.image(view(), "images/objects/obj_seaside_boathouse_outside_platform.png", 497, 343);
    auto ship = display.image(view(), "images/objects/obj_seaside_boathouse_outside_ship.png", 1030, 480);
    // Anchored at its right edge, 85% of the way down, so the picture extends left from x 1030 and
    // rocks about a point low on that edge.
    ship->anchorX = 1;
    ship->anchorY = 0.85;
    display.image(view(), "images/objects/obj_seaside_boathouse_outside_dock.png", 838, 530);
    // The lambda captures both pictures because no member keeps them; their motion is started
    // afresh with every show.
    onEveryShow([this, airship, ship] {
        // Built at y 307, the airship drifts between 308 and 305, a bob of three units.
        backAndForth(*this, {.node = airship,
                             .there = {.y = 308},
                             .back = engine::TweenTo{.y = 305},
                             .time = 2000,
                             .easing = engine::Easing::OutSine,
                             .settleIn = 750});
        backAndForth(*this, rocking(ship, 0.5, 1250, 2500));
    });

    stuck_ = addFlagPicture(*this, {.picture = "images/objects/obj_seaside_boathouse_outside_glass_piece_stuck.jpg",
                                    .at = {382, 199},
                                    .hiddenWhen = &Steps::seasideBoathouseOutsideGlassPieceMoved});
    // Placed exactly where the stuck piece is, so that swapping the two in poke() shows no jump.
    // It stays invisible except during the fall.
    falling_ = display.image(view(), "images/objects/obj_seaside_boathouse_outside_glass_piece_falling.png", 382, 199);
    falling_->alpha = 0;
    glass_ = addPickup(*this, {.item = "glass_piece_3",
                               .picture = "images/items/item_glass_piece_3.jpg",
                               .at = {381, 488},
                               .text = "takeGlassPiece",
                               .taken = &Steps::itemGlassPiece3Taken,
                               .shownWhen = &Steps::seasideBoathouseOutsideGlassPieceMoved});
    // Waits unseen below the vines; only poke() makes it visible.
    bamboo_ = display.image(view(), "images/objects/obj_seaside_boathouse_outside_bamboo.png", 408, 352);
    bamboo_->alpha = 0;
    door_ = addFlagPicture(*this, {.picture = "images/objects/obj_seaside_boathouse_outside_door_open.jpg",
                                   .at = {219, 399},
                                   .shownWhen = &Steps::seasideBoathouseOutsideDoorOpen});

    addLink(*this, {.name = "airship dock",
                    .at = {535, 330},
                    .size = {220, 280},
                    .way = {.to = "scenes.seaside_airship_dock",
                            .via = Via::Zoom,
                            .zoomAt = engine::Vec2{463, 370},
                            .scale = 3,
                            .footsteps = Footsteps::StonePath}});
    // A plain hit area instead of a link, because a tap must either open the door or lead in,
    // depending on the step.
    markExit(*addHitArea(*this, "boathouse door", {222, 406}, {130, 200}, [this] { tapDoor(); }));
    // The bamboo case records the step through .sets and starts the animation through .then. The
    // crowbar case sets no step, so the glass stays stuck and bamboo still works afterwards.
    addItemTarget(*this, {.name = "vines",
                          .area = engine::Area::box({384, 200}, {60, 94}),
                          .cases = {{.when = {&Steps::seasideBoathouseOutsideGlassPieceMoved}},
                                    {.items = {"bamboo"},
                                     .sets = &Steps::seasideBoathouseOutsideGlassPieceMoved,
                                     .then = [this] { poke(); }},
                                    // Too short to reach in; it stays in hand.
                                    {.items = {"crowbar"},
                                     .says = "seasideBoathouseOutsideVinesCrowbar",
                                     .sound = SoundName{"cutBushes1"},
                                     .keepsItem = true,
                                     .keepsSelection = true}},
                          .text = "seasideBoathouseOutsideVines",
                          .textSound = SoundName{"cutBushes1"}});
    addLink(*this,
            {.name = "ship",
             .at = {840, 300},
             .size = {360, 400},
             .way = {.to = "scenes.ship_deck_1", .footsteps = Footsteps::Soft}});
    addLink(*this,
            {.name = "shore path", .at = {480, 665}, .size = {600, 190}, .way = {.to = "scenes.seaside_stable_outside"}});
}

// The first tap only opens the door; after that it leads in.
void SeasideBoathouseOutside::tapDoor() {
    // The step is set as soon as the door starts to open, so a second tap during the 400 ms fade
    // already walks in.
    if (steps.seasideBoathouseOutsideDoorOpen) {
        walk(*this, {.to = "scenes.seaside_boathouse", .via = Via::Zoom, .zoomAt = engine::Vec2{225, 410}});
        return;
    }
    core.playSoundFX("doorOpen", 0, 0.5);
    // Faded in by hand for this visit; on later shows the picture's shownWhen step has it open
    // from the start.
    tween(door_, {.alpha = 1.0}, {.time = kDoorFade});
    steps.seasideBoathouseOutsideDoorOpen = true;
    game.saveSteps();
}

// Saved before it moves: a player who leaves half-way finds the piece on the path.
void SeasideBoathouseOutside::poke() {
    // Cue times count from the start of the run, not from the cue before. The step is not set here
    // but by the vines' bamboo case.
    playCues(*this, {{0,
                      [this] {
                          // Two tweens run on the bamboo together: it is fully visible after 200
                          // ms, while the rise from y 352 to 322 goes on until 800 ms.
                          tween(bamboo_, {.alpha = 1.0}, {.time = kBambooIn});
                          tween(bamboo_, {.y = 322, .rotation = 5}, {.time = kBambooRise});
                      }},
                     {kBambooRise,
                      [this] {
                          tween(bamboo_, {.alpha = 0.0}, {.time = kBambooOut});
                          // Both alphas change in the same cue, so there is neither a gap nor a
                          // moment with two pieces.
                          stuck_->alpha = 0;
                          falling_->alpha = 1;
                          core.playSoundFX("cutBushes1", 0, 1);
                          // Falls from y 199 to 484, just above the pickup's 488, so the change to
                          // the lying piece is hardly seen.
                          tween(falling_, {.y = 484, .rotation = -45}, {.time = kFall});
                      }},
                     {kBambooRise + kFall, [this] {
                          core.playSoundFX("placeObject8", 0, 0.8);
                          falling_->alpha = 0;
                          // The pickup is made visible by hand, as the scene is already showing;
                          // the check keeps a piece already taken from appearing again.
                          glass_->alpha = steps.itemGlassPiece3Taken ? 0 : 1;
                      }}});
}

}  // namespace velmorra::game
