#pragma once
// A picture turned by a finger dragged around it: the dials and rings of the drag-rotate puzzles.
// The picture keeps the touch wherever the finger goes, angles are taken about its centre where
// it is shown (a puzzle layer scaled and moved on a wide screen included), and every touch on it
// is swallowed, whatever its phase.

#include <functional>
#include <memory>
#include <optional>

#include "engine/engine.hpp"
#include "game/kit/scene.hpp"
#include "game/puzzles/drag_rotate.hpp"

namespace velmorra::game {

struct Turning {
    std::shared_ptr<engine::Node> picture;
    // What takes the touches: a shape on the picture's centre; none: the picture itself.
    std::shared_ptr<engine::Node> touches{};
    // The rule the finger moves; the scene keeps it for as long as its view.
    puzzles::DragRotate* rule = nullptr;
    // The ticks while it turns, one at a time, at the sound volume times this.
    double tickFactor = 0.1;
    // While true nothing turns (a lock already open); the touches are still swallowed.
    std::function<bool()> locked{};
    // After each move of the finger, and once it has lifted and the rule's drag has ended.
    std::function<void()> turned{};
    std::function<void()> released{};
    // Asked before each move of the finger with the rotation it starts from: a value means the
    // picture stands against a wall and is held there; the move is dropped and does not tick,
    // though the finger is still followed. None: it turns.
    std::function<std::optional<double>(double)> heldAt{};
};

// Add it while the scene is built.
void addTurning(GameScene& scene, const Turning& turning);

}  // namespace velmorra::game
