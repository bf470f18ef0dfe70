#pragma once
// A picture the size of the stage, centred on it: a scene's painting, or a frame laid over the
// whole of a close-up.

#include <memory>
#include <string>

#include "game/kit/scene.hpp"

namespace velmorra::game {

// In `within`, or else the scene's view.
std::shared_ptr<engine::Image> addStagePicture(GameScene& scene, const std::string& picture,
                                               engine::Group* within = nullptr);

}  // namespace velmorra::game
