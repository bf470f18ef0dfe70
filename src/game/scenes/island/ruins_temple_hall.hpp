#pragma once
#include <array>

#include "game/kit/kinds.hpp"
#include "game/puzzles/drag_rotate.hpp"

namespace velmorra::game {

// The hall at the back of the temple, its far end barred by a gate with a lock of four dials.
class RuinsTempleHall final : public Location {
public:
    explicit RuinsTempleHall(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
    std::shared_ptr<engine::Image> gate_;
};

// The gate's lock: four dials turned by a finger dragged around them, each to its open window.
class RuinsTempleHallGatePuzzle final : public Puzzle {
public:
    explicit RuinsTempleHallGatePuzzle(const SceneSetup& setup);

private:
    void keep(std::size_t dial);
    void open();
    puzzles::DialLock lock_;
    std::array<std::shared_ptr<engine::Image>, 4> dials_;
};

}  // namespace velmorra::game
