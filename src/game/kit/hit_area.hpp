#pragma once
// An invisible area that answers a tap, named for the driver.

#include <functional>
#include <memory>
#include <string>

#include "game/kit/scene.hpp"

namespace velmorra::game {

// In `within`, or else the scene's view.
std::shared_ptr<engine::RectShape> addHitArea(GameScene& scene, std::string name, engine::Vec2 at, engine::Vec2 size,
                                              std::function<void()> fn, engine::Group* within = nullptr);
// The same with an area of any shape: a turned box, a circle or a polygon, touched exactly to its edge.
std::shared_ptr<engine::Leaf> addHitArea(GameScene& scene, std::string name, const engine::Area& area,
                                         std::function<void()> fn, engine::Group* within = nullptr);

}  // namespace velmorra::game
