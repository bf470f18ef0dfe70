#pragma once
// A one-time hint in a scene: a light box with a black text in it and a white pointer beside it,
// turned towards what the hint is about, transparent until the scene shows it.

#include <memory>
#include <string>
#include <vector>

#include "game/kit/scene.hpp"

namespace velmorra::game {

struct PointerTooltipForm {
    engine::Vec2 at{};  // the box's centre
    std::string key;    // the text's language key
    // The pointer's corners around its own centre, and where that centre stands.
    std::vector<engine::Vec2> pointer;
    engine::Vec2 pointerAt{};
};

struct PointerTooltip {
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::RectShape> box;
    std::shared_ptr<engine::Text> text;
};

// 360 by 100, with a white border, in the scene's view.
PointerTooltip addPointerTooltip(GameScene& scene, const PointerTooltipForm& form);

}  // namespace velmorra::game
