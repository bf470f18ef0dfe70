#include "game/scenes/island/island_main_path.hpp"

namespace velmorra::game {

IslandMainPath::IslandMainPath(Game& g) : Location{g, {.musicType = "main", .mapKey = "islandMainPath"}} {
    addClouds();
    addBirdCall();
    display.image(view(), "images/scenes/scene_island_main_path.png", engine::Stage::centerX(),
                  engine::Stage::centerY());

    // The ruins gate from afar, at a quarter of the size the gate scene shows it.
    addFlagPicture({.picture = "images/objects/obj_island_main_path_puzzle_left_solved.jpg",
                    .at = {434, 374},
                    .shownWhen = &Steps::ruinsGatePuzzleLeftSolved});
    addFlagPicture({.picture = "images/objects/obj_island_main_path_puzzle_right_solved.jpg",
                    .at = {561, 372},
                    .shownWhen = &Steps::ruinsGatePuzzleRightSolved});
    addFlagPicture({.picture = "images/objects/obj_island_main_path_door_closed.jpg",
                    .at = {495, 354},
                    .hiddenWhen = &Steps::ruinsGateOpen});

    addBird({.look = 1, .at = {685, 165}, .flyTo = {380, -10}, .flyTime = 2000});
    addBird({.look = 2, .at = {748, 215}, .flyTo = {380, -10}, .flyTime = 2000});
    addBird({.look = 3, .at = {872, 205}, .facesRight = true, .flyTo = {1100, 100}, .flyTime = 1000});

    addLink({.name = "left path",
             .at = {80, 460},
             .size = {160, 310},
             .way = {.to = "scenes.island_main_path_2", .via = Via::SlideRight}});
    // Straight ahead lies the gate, and once it stands open, the path beyond it.
    addHitArea("centre path", {486, 380}, {250, 350}, [this] {
        if (!steps.ruinsGateOpen)
            walk({.to = "scenes.ruins_gate", .via = Via::Zoom, .zoomAt = engine::Vec2{497, 370}, .scale = 4,
                  .footsteps = Footsteps::Gravel});
        else
            walk({.to = "scenes.ruins_path", .via = Via::Zoom, .zoomAt = engine::Vec2{480, 365}, .scale = 4,
                  .footsteps = Footsteps::Gravel});
    });
    addLink({.name = "right path",
             .at = {920, 460},
             .size = {200, 320},
             .way = {.to = "scenes.caravans", .via = Via::SlideLeft}});
}

}  // namespace velmorra::game
