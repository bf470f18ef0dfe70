#include "game/kit/link.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/island_main_path.hpp"

namespace velmorra::game {

IslandMainPath2::IslandMainPath2(const SceneSetup& s) : AirshipDock{s, {.mapKey = "islandMainPath2"}, "island"} {
    // The whole picture, sky and birds too, stands lower on wide screens, showing more sky.
    auto content = display.group(view());
    if (game.device.isWide) content->y = 60;
    addClouds(*content);
    addBirdCall();
    addStagePicture(*this, "images/scenes/scene_island_main_path_2.png", content.get());

    // Each perches somewhere in its own patch of the picture, chosen anew on every visit.
    // All of them fly off up over the path.
    addFlock({.flyTo = {560, -10},
              .flyTime = 2000,
              .scale = 0.5,
              .endScale = engine::Vec2{0.2, 0.2},
              .within = content.get()},
             {{.look = 1, .at = {680, 150}, .atMost = engine::Vec2{738, 177}, .delay = 100},
              {.look = 3, .at = {620, 190}, .atMost = engine::Vec2{690, 200}, .delay = 0},
              {.look = 2, .at = {750, 150}, .atMost = engine::Vec2{810, 190}, .delay = 100},
              {.look = 2, .at = {860, 130}, .atMost = engine::Vec2{930, 170}, .scale = 0.6, .delay = 200},
              {.look = 1, .at = {850, 180}, .atMost = engine::Vec2{920, 215}, .scale = 0.6, .delay = 300}});

    addAirship(content);
    // The platform the airship rests on, in front of it.
    display.image(*content, "images/objects/obj_island_main_path_2_platform.png", 180, 127);

    addLink(*this,
            {.name = "desert path",
             .at = {520, 280},
             .size = {280, 260},
             .way = {.to = "scenes.desert_entrance", .footsteps = Footsteps::Gravel}},
            {}, content);
    addLink(*this,
            {.name = "right path",
             .at = {920, 460},
             .size = {200, 320},
             .way = {.to = "scenes.island_main_path", .via = Via::SlideLeft}},
            {}, content);
}

void IslandMainPath2::didShow(const engine::Params&) {
    core.showFastTravelTooltip(&Steps::islandMainPath2FastTravelClosed);
}

}  // namespace velmorra::game
