/*
 * The shore in front of the stable, where the fitted wood handle opens the way indoors and the
 * fitted oars open the way to the cavern. The constructor builds the picture in one group and
 * hangs the touch areas on it; step flags decide which overlays show and which case answers a
 * touch. A touch on the boat with its oars runs rowAway, which flags the crossing and changes
 * scene, while willShow runs rowBack when the opposite flag is set. Both move boat_, and glide_
 * keeps the incoming tween so that rowAway can stop it.
 */
#include <tuple>

#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/sea.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

using engine::Millis;
using engine::Vec2;

namespace {
constexpr Millis kDoorFade = 500;
// The whole picture stands this much higher on wide screens, showing more of the shore.
constexpr double kWideRaise = 50;
// A point of the content group: with the group at -50 on a wide screen, it stands at y 550 in the
// view.
constexpr Vec2 kMooring{940, 600};
// Off the lower right edge, where the boat rows out of sight and comes back from.
constexpr Vec2 kOffshore{1250, 790};
constexpr Millis kRowing = 3000;
// The player is taken on this long after the boat sets off.
constexpr Millis kRowedOut = 2000;
constexpr SceneName kCavern{"scenes.cavern_entrance"};
}  // namespace

SeasideStableOutside::SeasideStableOutside(const SceneSetup& s) : Location{s, {.mapKey = "seasideStableOutside"}} {
    auto content = display.group(view());
    const double raise = game.device.isWide ? kWideRaise : 0;
    content->y = -raise;
    addClouds(*content);
    display.image(*content, "images/scenes/scene_seaside_stable_outside.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addSea(*this, {.shimmer = "images/objects/obj_seaside_stable_outside_water_", .at = {717, 547}}, content.get());

    auto ship = display.image(*content, "images/objects/obj_seaside_stable_outside_ship.png", 560, 363);
    ship->anchorX = 0.6;
    ship->anchorY = 0.85;
    // The mask and the dock are added after the ship, so they lie over it while it rocks.
    display.image(*content, "images/objects/obj_seaside_stable_outside_ship_mask.png", 526, 385);
    display.image(*content, "images/objects/obj_seaside_stable_outside_dock.png", 532, 370);
    // The hull and the oars share this group, so a single tween on boat_ carries both.
    boat_ = display.group(*content);
    boat_->setPosition(kMooring.x, kMooring.y);
    display.image(*boat_, "images/objects/obj_seaside_stable_outside_boat.png");
    oars_ = addFlagPicture(*this,
                           {.picture = "images/objects/obj_seaside_stable_outside_boat_oars.png",
                            .shownWhen = &Steps::seasideStableOutsideBoatOarsPlaced},
                           boat_.get());
    handle_ = addFlagPicture(*this,
                             {.picture = "images/objects/obj_seaside_stable_outside_handle.jpg",
                              .at = {104, 415},
                              .shownWhen = &Steps::seasideStableOutsideHandlePlaced},
                             content.get());
    door_ = addFlagPicture(*this,
                           {.picture = "images/objects/obj_seaside_stable_outside_door_open.jpg",
                            .at = {89, 402},
                            .shownWhen = &Steps::seasideStableOutsideDoorOpen},
                           content.get());
    onEveryShow([this, ship] {
        backAndForth(*this, rocking(boat_, 1, 750, 2000));
        backAndForth(*this, rocking(ship, 0.5, 750, 2000));
    });

    // The areas are raised with the picture; the zooms go to points of the view, which is not.
    auto* in = content.get();
    // The cases are a chain of three touches: wood_handle in hand sets the handle flag, the next
    // touch opens the door, and the one after walks in. The handle flag stays set once the door is
    // open, so the open door's case has to stand before the handle's.
    addItemTarget(*this,
                  {.name = "stable door",
                   .area = engine::Area::box({95, 398}, {110, 270}),
                   .cases = {{.when = {&Steps::seasideStableOutsideDoorOpen},
                              .does =
                                  [this] {
                                      walk(*this,
                                           {.to = "scenes.seaside_stable", .via = Via::Zoom, .zoomAt = Vec2{130, 386}});
                                  }},
                             {.when = {&Steps::seasideStableOutsideHandlePlaced},
                              .sound = SoundName{"doorOpen"},
                              .does = [this] { tween(door_, {.alpha = 1.0}, {.time = kDoorFade}); },
                              .sets = &Steps::seasideStableOutsideDoorOpen},
                             {.items = {"wood_handle"},
                              .sound = SoundName{"woodPlace2"},
                              .soundFactor = 1,
                              .does = [this] { handle_->alpha = 1; },
                              .sets = &Steps::seasideStableOutsideHandlePlaced}},
                   .text = "seasideStableOutsideHandle"},
                  in);
    markExit(*addHitArea(
        *this, "yard path", {355, 460}, {160, 120},
        [this] {
            walk(*this, {.to = "scenes.seaside_stable_yard",
                         .via = Via::Zoom,
                         .zoomAt = Vec2{360, 406},
                         .footsteps = Footsteps::Gravel});
        },
        in));
    // Two boxes make up one stepped area with a single destination: the upper spans y 220 to 380
    // and the lower carries on from 380 to 480, further to the right.
    for (auto [name, at, size] : {std::tuple{"shore", Vec2{480, 300}, Vec2{330, 160}},
                                  std::tuple{"shore below", Vec2{560, 430}, Vec2{200, 100}}}) {
        markExit(*addHitArea(
            *this, name, at, size,
            [this] {
                walk(*this, {.to = "scenes.seaside_boathouse_outside",
                             .via = Via::Zoom,
                             .zoomAt = Vec2{445, 353},
                             .scale = 3});
            },
            in));
    }
    // The area belongs to the content group and not to boat_, so it stays at the jetty and can be
    // touched while the boat is still gliding in. The oars' flag picks between rowing off and
    // asking for the oars.
    addItemTarget(*this,
                  {.name = "boat",
                   .area = engine::Area::box({870, 560}, {300, 240}),
                   .cases = {{.when = {&Steps::seasideStableOutsideBoatOarsPlaced}, .does = [this] { rowAway(); }},
                             {.items = {"oars"},
                              .sound = SoundName{"woodPlace3"},
                              .soundFactor = 1,
                              .does = [this] { oars_->alpha = 1; },
                              .sets = &Steps::seasideStableOutsideBoatOarsPlaced}},
                   .text = "seasideStableOutsideBoat"},
                  in);
    addLink(*this,
            {.name = "path to the mission",
             .at = {400, 665},
             .size = {550, 190},
             .way = {.to = "scenes.seaside_mission_outside", .footsteps = Footsteps::StonePath}},
            {}, content);
}

void SeasideStableOutside::willShow(const engine::Params&) {
    if (steps.boatHeadedToSeaside) rowBack();
}

void SeasideStableOutside::rowAway() {
    // The boat stays at its jetty while there is no cavern to row to.
    if (!core.canEnter(kCavern)) return;
    // The cavern check has to come before this: from here on touches are frozen and the display is
    // hidden, and only the scene change ends that.
    freezeTouches(true);
    hud.hide();
    core.playSoundFX("waterSplash1", 0, 1);
    // The incoming glide drives the same x and y as the tween below, so the two would pull the
    // boat opposite ways. glide_ is empty until rowBack has run.
    if (glide_) game.engine.tweens.cancel(*glide_);
    tween(boat_, {.x = kOffshore.x, .y = kOffshore.y}, {.time = kRowing});
    // The fade starts 2000 ms into a row of 3000, with the boat still moving. The crossing is
    // flagged and saved only now, just before the change of scene.
    after(kRowedOut, [this] {
        steps.boatHeadedToCavern = true;
        game.saveSteps();
        core.fadeToScene(kCavern);
    });
}

void SeasideStableOutside::rowBack() {
    // The constructor leaves the boat at its mooring, so it is put offshore first; the tween then
    // brings it 310 left and 190 up.
    boat_->setPosition(kOffshore.x, kOffshore.y);
    core.playSoundFX("waterSplash1", 0, 1);
    glide_ = tween(boat_, {.x = kMooring.x, .y = kMooring.y}, {.time = kRowing});
    // Cleared and saved as the glide starts, not when it ends, so leaving midway does not bring
    // the boat in again on the next visit.
    steps.boatHeadedToSeaside = false;
    game.saveSteps();
}

}  // namespace velmorra::game
