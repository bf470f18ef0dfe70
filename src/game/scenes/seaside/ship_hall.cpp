// The hall below deck 1: the crew room's door, which the iron key opens, the map room's, which
// the crew room's lever opens from the other side, and the way down into the cargo hold.

#include "game/kit/cut_scene.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/socket.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kDoorGives = 1200;
constexpr engine::Millis kBackToCrewRoom = 3000;
}  // namespace

ShipHall::ShipHall(const SceneSetup& s) : Location{s, {.mapKey = "shipHall"}} {
    display.image(view(), "images/scenes/scene_ship_hall.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    addFlagPicture(*this, {.picture = "images/objects/obj_ship_hall_cabinet_open.jpg",
                           .at = {191, 305},
                           .shownWhen = &Steps::shipCrewRoomCabinetOpen});
    auto leftDoor = addFlagPicture(*this, {.picture = "images/objects/obj_ship_hall_left_door.jpg",
                                           .at = {195, 379},
                                           .hiddenWhen = &Steps::shipHallLeftDoorOpen});
    centreDoor_ = addFlagPicture(*this, {.picture = "images/objects/obj_ship_hall_center_door.jpg",
                                         .at = {514, 293},
                                         .hiddenWhen = &Steps::shipHallCenterDoorOpen});

    addSocket(*this, {.name = "left door",
                      .at = {195, 370},
                      .size = {160, 550},
                      .item = "iron_key",
                      .done = &Steps::shipHallLeftDoorOpen,
                      .text = "caravan1DoorLocked",
                      .use =
                          [this, leftDoor] {
                              tween(leftDoor, {.alpha = 0.0}, {.time = 500});
                              core.playSoundFX("unlock1", 0, 0.5);
                              core.playSoundFX("doorOpen", 0, 0.5);
                          },
                      .whenDone = [this] { walk(*this, {.to = "scenes.ship_crew_room", .via = Via::SlideRight}); },
                      .textSound = SoundName{"woodPlace2"}});
    // Opened only from the crew room: no key fits it, so whatever is in hand it is just locked.
    addHitArea(*this, "centre door", {514, 302}, {180, 370}, [this] {
        if (steps.shipHallCenterDoorOpen) {
            walk(*this, {.to = "scenes.ship_map_room", .via = Via::Zoom, .zoomAt = engine::Vec2{517, 331}, .scale = 3});
            return;
        }
        message.showKey("caravan1DoorLocked");
        core.playSoundFX("woodPlace2", 0, 0.5);
    });
    addLink(*this, {.name = "to the cargo hold",
                    .at = {830, 370},
                    .size = {160, 550},
                    .way = {.to = "scenes.ship_cargo", .via = Via::SlideUp, .footsteps = Footsteps::HardLoud}});
    const Way onDeck{.to = "scenes.ship_deck_1", .footsteps = Footsteps::Soft};
    addLink(*this, {.name = "left edge", .at = {50, 384}, .size = {100, 700}, .way = onDeck});
    addLink(*this, {.name = "right edge", .at = {970, 384}, .size = {100, 700}, .way = onDeck});
    addLink(*this, {.name = "way back", .at = {512, 670}, .size = {600, 190}, .way = onDeck});
}

void ShipHall::didShow(const engine::Params&) {
    core.showFastTravelTooltip(&Steps::shipHallFastTravelClosed);
    // The lever pulled in the crew room: the centre door gives, and the player is taken back.
    const CutSceneStep doorGives{.dueWhen = {&Steps::shipCrewRoomLeverMoved},
                                 .dueUnless = {&Steps::shipHallCenterDoorOpen},
                                 .setsAtStart = {&Steps::shipHallCenterDoorOpen},
                                 .cues = {{kDoorGives, [this] { tween(centreDoor_, {.alpha = 0.0}, {.time = 500}); },
                                           [](Game& g) {
                                               g.core.playSoundFX("unlock1", 0, 0.5);
                                               g.core.playSoundFX("doorOpen", 0, 0.5);
                                           }}},
                                 .leadsTo = SceneName{"scenes.ship_crew_room"},
                                 .leadsAt = kBackToCrewRoom};
    if (!isDue(doorGives, steps)) return;
    // The crew room hid the heads-up display before it left; a game resumed after the pull, or a
    // fast travel here, arrives with it shown, and its map would lead away from a step that still
    // fades back to the crew room.
    hud.hide();
    playCutSceneStep(*this, doorGives);
}

}  // namespace velmorra::game
