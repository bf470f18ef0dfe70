#pragma once
// A candle's flame, flickering for as long as the scene is shown: its glow starts on every show and
// stops when the player leaves, since the flicker is the effects', not the visit's.

#include <memory>

#include "game/kit/scene.hpp"

namespace velmorra::game {

struct CandleFlame {
    engine::Vec2 at{};
    double scale = 0.6;
};

// In `within`, or else the scene's view.
std::shared_ptr<engine::Image> addCandleFlame(GameScene& scene, const CandleFlame& flame,
                                              engine::Group* within = nullptr);

}  // namespace velmorra::game
