/*
 * Draws the path with the room 3 door set between the room picture and the rock, and leads on to
 * path 1, room 3 or the balcony. What a tap on the doorway does depends on the step
 * cavernRoom3DoorOpen. Room 2 sets showCavernRoom3OpenDoorAnimation and fades to this scene;
 * didShow then raises the door picture made by the constructor, saves the new steps and goes on to
 * the balcony.
 */
#include <tuple>

#include "game/kit/cut_scene.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/scenes/seaside/cavern_way_in.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr engine::Vec2 kDoorway{673, 317};
constexpr double kDoorRisen = 71;
constexpr Millis kDoorPause = 600;
// Begun at 600, the rise from y 317 to 71 would end at 4600, but the balcony takes over at 3600,
// so 3000 of its 4000 ms are seen here.
constexpr Millis kDoorRise = 4000;
// The balcony fades in while the door is still rising.
constexpr Millis kOnToTheBalcony = kDoorPause + 3000;
}  // namespace

CavernPath2::CavernPath2(const SceneSetup& s) : Location{s, {.mapKey = "cavernPath2"}} {
    // The room and its door lie behind the rock, which is open only in the doorway.
    display.image(view(), "images/objects/obj_cavern_path_2_room.jpg", kDoorway.x, kDoorway.y);
    door_ = display.image(view(), "images/objects/obj_cavern_path_2_door.png", kDoorway.x, kDoorway.y);
    bindToFlags(door_, nullptr, &Steps::cavernRoom3DoorOpen);
    display.image(view(), "images/scenes/scene_cavern_path_2.png", engine::Stage::centerX(), engine::Stage::centerY());

    for (auto [name, at, size] : {std::tuple{"way back", engine::Vec2{45, 380}, engine::Vec2{90, 460}},
                                  std::tuple{"way back, lower left", engine::Vec2{210, 650}, engine::Vec2{240, 180}}})
        addLink(*this, {.name = name,
                        .at = at,
                        .size = size,
                        .way = {.to = "scenes.cavern_path_1", .footsteps = Footsteps::Gravel}});
    addHitArea(*this, "room 3 door", kDoorway, {160, 220}, [this] {
        // Tested at the tap rather than in the constructor, so one area serves the shut and the
        // open door.
        if (steps.cavernRoom3DoorOpen) {
            walk(*this, {.to = "scenes.cavern_room_3", .via = Via::Zoom, .zoomAt = engine::Vec2{708, 387}, .scale = 3});
            return;
        }
        core.playSoundFX("woodPlace2", 0, 0.5);
        message.showKey("caravan1DoorLocked");
    });
    addLink(*this, {.name = "way down",
                    .at = {860, 640},
                    .size = {260, 160},
                    .way = {.to = "scenes.cavern_balcony", .via = Via::SlideDown, .footsteps = Footsteps::Soft}});
}

void CavernPath2::willShow(const engine::Params&) { loopSound("ambienceWaterDripping", 0.3, 0); }

void CavernPath2::didShow(const engine::Params&) {
    // The water machine's run, on its way from room 2 to the balcony: the door rises behind the rock.
    playIfDue(*this,
              {.dueWhen = {&Steps::showCavernRoom3OpenDoorAnimation},
               .cues = {{kDoorPause,
                         [this] { tween(door_, {.y = kDoorRisen}, {.time = kDoorRise}); },
                         [](Game& g) {
                             g.core.playSoundFX("harp1", 0, 1);
                             g.core.playSoundFX("gearsLifting1", 0, 0.5);
                             Steps& steps = g.steps();
                             // dueWhen names this step, so clearing it keeps the run from coming
                             // due again. All three steps change before the one save, which
                             // therefore never stores a finished run beside a shut door.
                             steps.showCavernRoom3OpenDoorAnimation = false;
                             steps.cavernRoom3DoorOpen = true;
                             steps.cavernBalconyShowStepsMoving = true;
                             g.saveSteps();
                         }}},
               .leadsTo = SceneName{"scenes.cavern_balcony"},
               .leadsAt = kOnToTheBalcony});
}

}  // namespace velmorra::game
