/*
 * Runs the cavern's landing, where the boat ties up and two doors and a path lead on. Step flags
 * hold what must last: which doors are open and which way the boat is travelling. willShow() turns
 * them into the picture, gliding the boat in after a crossing, while taps open doors, walk on or
 * row away.
 */
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/scenes/seaside/cavern_way_in.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr engine::Vec2 kMoored{670, 610}, kOutOfSight{1050, 790};
constexpr Millis kGlide = 3000;
constexpr Millis kDoorFade = 500;
// The boat is still on its way out when the seaside's stable fades in.
constexpr Millis kRowedAway = 2000;
constexpr engine::Vec2 kRoom1Door{293, 190}, kRoom2Door{635, 340};
}  // namespace

CavernPath1::CavernPath1(const SceneSetup& s) : Location{s, {.mapKey = "cavernPath1"}} {
    display.image(view(), "images/scenes/scene_cavern_path_1.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    addCavernWater(*this, view(), "images/objects/obj_cavern_path_1_water_", {330, 560});
    // Hull and oars sit at the group's own centre, so rocking and gliding move them as one.
    boat_ = display.group(view());
    display.image(*boat_, "images/objects/obj_seaside_stable_outside_boat.png", 0, 0);
    display.image(*boat_, "images/objects/obj_seaside_stable_outside_boat_oars.png", 0, 0);
    boat_->setPosition(kMoored.x, kMoored.y);
    room1Door_ = display.image(view(), "images/objects/obj_cavern_path_1_room_1_door.jpg", kRoom1Door.x, kRoom1Door.y);
    room2Door_ = display.image(view(), "images/objects/obj_cavern_path_1_room_2_door.jpg", kRoom2Door.x, kRoom2Door.y);

    addHitArea(*this, "room 1 door", kRoom1Door, {110, 160}, [this] {
        // The first tap only opens the door; walking in takes another. Room 2 works the same way.
        if (!steps.cavernRoom1DoorOpen) return openDoor(room1Door_, &Steps::cavernRoom1DoorOpen);
        walk(*this, {.to = "scenes.cavern_room_1",
                     .via = Via::Zoom,
                     .zoomAt = engine::Vec2{293, 173},
                     .footsteps = Footsteps::Soft});
    });
    addHitArea(*this, "room 2 door", kRoom2Door, {120, 180}, [this] {
        if (!steps.cavernRoom2DoorOpen) return openDoor(room2Door_, &Steps::cavernRoom2DoorOpen);
        walk(*this, {.to = "scenes.cavern_room_2",
                     .via = Via::Zoom,
                     .zoomAt = engine::Vec2{635, 340},
                     .footsteps = Footsteps::Soft});
    });
    addLink(*this, {.name = "way on",
                    .at = {940, 330},
                    .size = {150, 300},
                    .way = {.to = "scenes.cavern_path_2", .footsteps = Footsteps::Gravel}});
    // The area stays at the mooring and does not follow the boat as it glides.
    addHitArea(*this, "boat", kMoored, {280, 140}, [this] { rowAway(); });
}

void CavernPath1::willShow(const engine::Params&) {
    rockBoat(*this, boat_);
    loopSound("ambienceWaterDripping", 0.3, 0);
    // The doors are created shut, so each showing sets them from their flags.
    room1Door_->alpha = steps.cavernRoom1DoorOpen ? 0 : 1;
    room2Door_->alpha = steps.cavernRoom2DoorOpen ? 0 : 1;
    // Only an arrival by boat starts out of sight. The flag is cleared as soon as the glide
    // starts, so coming back from a room or the path finds the boat moored.
    if (steps.boatHeadedToCavern) {
        boat_->setPosition(kOutOfSight.x, kOutOfSight.y);
        core.playSoundFX("waterSplash1", 0, 1);
        tween(boat_, {.x = kMoored.x, .y = kMoored.y}, {.time = kGlide});
        steps.boatHeadedToCavern = false;
        game.saveSteps();
    }
    // Saves only on the first visit.
    if (!steps.hasTravelledToCavern) {
        steps.hasTravelledToCavern = true;
        game.saveSteps();
    }
}

void CavernPath1::didShow(const engine::Params&) { core.showFastTravelTooltip(&Steps::cavernPath1FastTravelClosed); }

// The flag comes as a pointer to member, which lets both doors share this code. It is set at once,
// not when the fade ends, so a quick second tap already walks in.
void CavernPath1::openDoor(const std::shared_ptr<engine::Image>& door, bool Steps::*open) {
    tween(door, {.alpha = 0.0}, {.time = kDoorFade});
    core.playSoundFX("doorOpen", 0, 0.5);
    steps.*open = true;
    game.saveSteps();
}

// The oars are always aboard on this side: a tap rows back to the stable.
void CavernPath1::rowAway() {
    // Keeps a second tap from starting another departure, or a door from being used, while the
    // boat leaves.
    freezeTouches(true);
    hud.hide();
    core.playSoundFX("waterSplash1", 0, 1);
    tween(boat_, {.x = kOutOfSight.x, .y = kOutOfSight.y}, {.time = kGlide});
    after(kRowedAway, [this] {
        // Saved just before the fade, two seconds into a glide of three. Until then a departure
        // that is cut short leaves no trace in the steps.
        steps.boatHeadedToSeaside = true;
        game.saveSteps();
        core.fadeToScene("scenes.seaside_stable_outside");
    });
}

}  // namespace velmorra::game
