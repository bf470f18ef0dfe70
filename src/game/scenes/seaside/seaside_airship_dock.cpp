#include "game/kit/ambience.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

namespace {
// The shimmer over the bay plays once a visit: the four frames up one over another, then down.
constexpr engine::Millis kShimmerStep = 450;
}  // namespace

SeasideAirshipDock::SeasideAirshipDock(const SceneSetup& s)
    : AirshipDock{s, {.mapKey = "seasideAirshipDock"}, "ship"} {
    addClouds();
    addBirdCall();
    display.image(view(), "images/scenes/scene_seaside_airship_dock.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    for (std::size_t i = 0; i < water_.size(); ++i) {
        water_[i] = display.image(
            view(), "images/objects/obj_seaside_airship_dock_water_" + std::to_string(i + 1) + ".jpg", 673, 380);
        water_[i]->alpha = 0;
    }
    // Each perches somewhere in its own patch of the picture, chosen anew on every visit.
    addBird({.look = 1,
             .at = {260, 170},
             .facesRight = true,
             .flyTo = {500, -10},
             .flyTime = 2000,
             .atMost = engine::Vec2{360, 200},
             .scale = 0.5,
             .endScale = engine::Vec2{0.2, 0.2},
             .delay = 0});
    addBird({.look = 3,
             .at = {170, 190},
             .facesRight = true,
             .flyTo = {500, -10},
             .flyTime = 2000,
             .atMost = engine::Vec2{270, 240},
             .scale = 0.5,
             .endScale = engine::Vec2{0.2, 0.2},
             .delay = 100});
    addAmbience(*this, {{.sound = "ambienceWaves", .factor = 0.1}});
    // The display comes in with the place, not after it, unless the player is on board and leaving:
    // asked before the airship's own show step, which clears the departure's flag.
    onEveryShow([this] {
        if (!steps.airshipMovingFromShip) hud.show();
    });
    addAirship();
    // The platform the airship rests on, in front of it.
    display.image(view(), "images/objects/obj_seaside_airship_dock_platform.png", 802, 330);
    addPickup(*this, {.item = "firewood",
                      .picture = "images/items/item_firewood.jpg",
                      .at = {125, 333},
                      .text = "takeFirewood",
                      .taken = &Steps::itemFirewoodTaken,
                      .area = engine::Area::box({155, 420}, {300, 250})});
    addLink(*this, {.name = "to the boathouse",
                    .at = {560, 665},
                    .size = {660, 190},
                    .way = {.to = "scenes.seaside_boathouse_outside", .footsteps = Footsteps::StonePath}});
}

void SeasideAirshipDock::willShow(const engine::Params&) {
    for (std::size_t i = 0; i < water_.size(); ++i) {
        const auto up = static_cast<engine::Millis>(i) * kShimmerStep;
        const auto down = static_cast<engine::Millis>(2 * water_.size() - 1 - i) * kShimmerStep;
        tween(water_[i], {.alpha = 1.0}, {.time = kShimmerStep, .delay = up});
        tween(water_[i], {.alpha = 0.0}, {.time = kShimmerStep, .delay = down});
    }
}

void SeasideAirshipDock::didShow(const engine::Params&) {
    core.showFastTravelTooltip(&Steps::seasideAirshipDockFastTravelClosed);
}

}  // namespace velmorra::game
