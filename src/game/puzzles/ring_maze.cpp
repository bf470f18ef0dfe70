/*
 * Answers what the ring may do at the ball's current level; once solved there is no level to look
 * up, so each query tests that before indexing.
 */
#include "game/puzzles/ring_maze.hpp"

#include <algorithm>
#include <cmath>

namespace velmorra::game::puzzles {

RingMaze::RingMaze(std::vector<Level> levels, int level) : levels_{std::move(levels)} {
    level_ = std::clamp(level, 1, static_cast<int>(levels_.size()) + 1);
}

std::optional<double> RingMaze::held(double angle) const {
    if (isSolved()) return std::nullopt;
    const auto& stop = levels_[level_ - 1].stop;
    if (!stop) return std::nullopt;
    bool beyond = stop->blocksClockwise ? angle >= stop->at : angle <= stop->at;
    if (!beyond) return std::nullopt;
    return stop->inside;
}

std::optional<double> RingMaze::throughWall(double from, double to) const {
    if (isSolved()) return std::nullopt;
    const auto& stop = levels_[level_ - 1].stop;
    if (!stop) return std::nullopt;
    // The short way round is the way the finger went: no move turns half a turn.
    double step = std::remainder(to - from, 360.0);
    // With a clockwise wall, 350 to 10 is a step of 20 and reaches 370, past 360: held. With the
    // other kind, 10 to 350 reaches -10: held.
    double reached = from + step;
    bool wrapped = stop->blocksClockwise ? reached >= 360 : reached < 0;
    if (!wrapped) return std::nullopt;
    return stop->inside;
}

bool RingMaze::dropsAt(double angle) const { return !isSolved() && levels_[level_ - 1].drop.holds(angle); }

int RingMaze::drop() {
    if (!isSolved()) ++level_;
    return level_;
}

// Searches from the deepest drop, so a gap does not matter: {true, false, true} gives 4, and no
// drop gives 1.
int levelReached(const std::vector<bool>& droppedTo) {
    for (auto i = static_cast<int>(droppedTo.size()); i > 0; --i)
        if (droppedTo[i - 1]) return i + 1;
    return 1;
}

}  // namespace velmorra::game::puzzles
