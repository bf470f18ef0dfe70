#include "game/scenes/island/island_main_path.hpp"

namespace velmorra::game {

IslandMainPath2::IslandMainPath2(Game& g) : Location{g, {.musicType = "main", .mapKey = "islandMainPath2"}} {
    addClouds();
    addBirdCall();
    // Wide screens show more sky above the dock.
    auto content = display.group(view());
    if (game.device.isWide) content->y = 60;
    display.image(*content, "images/scenes/scene_island_main_path_2.png", engine::Stage::centerX(),
                  engine::Stage::centerY());

    addBird({.look = 1, .at = {709, 163}, .flyTo = {560, -10}, .flyTime = 2000});
    addBird({.look = 3, .at = {655, 195}, .flyTo = {560, -10}, .flyTime = 2000});
    addBird({.look = 2, .at = {780, 170}, .flyTo = {560, -10}, .flyTime = 2000});
    addBird({.look = 2, .at = {895, 150}, .flyTo = {560, -10}, .flyTime = 2000});
    addBird({.look = 1, .at = {885, 197}, .flyTo = {560, -10}, .flyTime = 2000});

    // The airship at rest, its propeller below and right of the hull, in front of it the platform.
    auto airship = display.group(*content);
    airship->setPosition(180, 127);
    airship->setScale(0.6);
    display.image(*airship, "images/objects/obj_airship_left.png");
    display.image(*airship, "images/objects/obj_airship_prop.png", 180, 187)->setScale(0.8);
    display.image(*content, "images/objects/obj_island_main_path_2_platform.png", 180, 127);

    addLink({.name = "airship",
             .at = {170, 240},
             .size = {360, 400},
             .way = {.to = "scenes.airship", .via = Via::Zoom, .zoomAt = engine::Vec2{173, 240}, .scale = 4,
                     .footsteps = Footsteps::Soft}},
            [this] {
                // Boarding: the cabin has the puzzle music.
                core.fadeOutAudioMain();
                core.playAudioPuzzleDelay();
                settings.airshipLocation = "island";
                game.saveSettings();
            },
            content);
    addLink({.name = "desert path",
             .at = {520, 280},
             .size = {280, 260},
             .way = {.to = "scenes.desert_entrance", .footsteps = Footsteps::Gravel}},
            {}, content);
    addLink({.name = "right path",
             .at = {920, 460},
             .size = {200, 320},
             .way = {.to = "scenes.island_main_path", .via = Via::SlideLeft}},
            {}, content);
}

void IslandMainPath2::didShow(const engine::Params&) {
    core.showFastTravelTooltip(&Steps::islandMainPath2FastTravelClosed);
}

}  // namespace velmorra::game
