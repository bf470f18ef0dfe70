/*
 * Both overloads make the area in the given group or the scene's view, bind the tap to it and
 * return it so the caller can change it later; one takes a plain box, the other any
 * `engine::Area`.
 */
#include "game/kit/hit_area.hpp"

namespace velmorra::game {

std::shared_ptr<engine::RectShape> addHitArea(GameScene& scene, std::string name, engine::Vec2 at, engine::Vec2 size,
                                              std::function<void()> fn, engine::Group* within) {
    auto area = scene.display.hitArea(within ? *within : scene.view(), at.x, at.y, size.x, size.y, std::move(name));
    scene.onTap(area, std::move(fn));
    return area;
}

std::shared_ptr<engine::Leaf> addHitArea(GameScene& scene, std::string name, const engine::Area& area,
                                         std::function<void()> fn, engine::Group* within) {
    auto leaf = scene.display.hitArea(within ? *within : scene.view(), area, std::move(name));
    scene.onTap(leaf, std::move(fn));
    return leaf;
}

}  // namespace velmorra::game
