// The mission seen from the village path: the door in, the path back to the stable, the bay
// shimmering behind, and birds on the roof that take off together.

#include <array>

#include "game/kit/link.hpp"
#include "game/kit/opening_door.hpp"
#include "game/kit/sea.hpp"
#include "game/scenes/seaside/mission.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

constexpr Vec2 kWater{750, 429};

// Each perches in its own patch of the roof, chosen anew on every visit, and all fly off to the
// upper right, shrinking into the distance.
struct Perch {
    int look;
    Vec2 from;
    Vec2 to;
    double scale;
    Millis delay;
};
constexpr std::array<Perch, 5> kPerches{{{1, {500, 130}, {590, 160}, 0.5, 100},
                                         {3, {500, 190}, {620, 240}, 0.5, 0},
                                         {2, {530, 260}, {630, 320}, 0.5, 100},
                                         {3, {370, 150}, {480, 200}, 0.6, 200},
                                         {1, {380, 230}, {500, 300}, 0.6, 300}}};
}  // namespace

SeasideMissionOutside::SeasideMissionOutside(const SceneSetup& s)
    : Location{s, {.mapKey = "seasideMissionOutside"}} {
    addClouds();
    addBirdCall();
    display.image(view(), "images/scenes/scene_seaside_mission_outside.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // The bay's shimmer, its waves for the whole visit and the gulls once, each on a channel of its own.
    addSea(*this, {.shimmer = "images/objects/obj_seaside_mission_outside_water_", .at = kWater, .slapping = false});

    addOpeningDoor(*this, {.name = "mission door",
                           .at = {190, 410},
                           .size = {110, 190},
                           .picture = "images/objects/obj_seaside_mission_outside_door.jpg",
                           .pictureAt = {189, 407},
                           .open = &Steps::seasideMissionOutsideDoorOpen,
                           .sound = SoundName{"doorOpen"},
                           .way = {.to = "scenes.seaside_mission_room_1", .via = Via::Zoom,
                                   .zoomAt = Vec2{200, 387}, .scale = 4}});
    for (const auto& perch : kPerches)
        addBird({.look = perch.look,
                 .at = perch.from,
                 .facesRight = true,
                 .flyTo = {770, -10},
                 .flyTime = 2000,
                 .atMost = perch.to,
                 .scale = perch.scale,
                 .endScale = Vec2{0.2, 0.2},
                 .delay = perch.delay});
    addLink(*this, {.name = "path to the stable",
                    .at = {530, 430},
                    .size = {260, 170},
                    .way = {.to = "scenes.seaside_stable_outside",
                            .via = Via::Zoom,
                            .zoomAt = Vec2{506, 384},
                            .scale = 4,
                            .footsteps = Footsteps::StonePath}});
}

}  // namespace velmorra::game
