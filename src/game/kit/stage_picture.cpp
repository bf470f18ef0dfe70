/*
 * Draws a picture at the stage's centre coordinates, in the scene's view when `within` is null.
 */
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

std::shared_ptr<engine::Image> addStagePicture(GameScene& scene, const std::string& picture, engine::Group* within) {
    return scene.display.image(within ? *within : scene.view(), picture, engine::Stage::centerX(),
                               engine::Stage::centerY());
}

}  // namespace velmorra::game
