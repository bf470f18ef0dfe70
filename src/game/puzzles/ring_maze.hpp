#pragma once
// A ring maze: a ring turned by a finger, a ball inside it that drops one level whenever the ring's
// angle lies in that level's window, and walls that keep the ring from turning on the wrong way
// while the ball is on a level. The ball leaving the last level solves it. The ring itself turns
// with DragRotate; this is what the ball's level allows.
//
// Angles are in degrees, clockwise on the screen, within one turn.

#include <optional>
#include <vector>

#include "game/puzzles/drag_rotate.hpp"

namespace velmorra::game::puzzles {

class RingMaze {
public:
    // A wall on the ring's way: moves are refused while the angle is at or beyond `at`, and the
    // ring is held at `inside`, just short of it.
    struct Stop {
        double at = 0;
        bool blocksClockwise = true;  // beyond means at `at` or more; otherwise `at` or less
        double inside = 0;
    };
    struct Level {
        DialWindow drop;  // the ball falls through while the angle lies strictly inside
        std::optional<Stop> stop{};
    };

    // `level` counts from 1; one past the last level is out, solved.
    RingMaze(std::vector<Level> levels, int level);

    [[nodiscard]] int level() const { return level_; }
    [[nodiscard]] bool isSolved() const { return level_ > static_cast<int>(levels_.size()); }

    // The angle the ring is held at when `angle` meets the wall of the ball's level; none: it turns.
    [[nodiscard]] std::optional<double> held(double angle) const;
    // A move from `from` to `to` (both within one turn) that went round past upright the way the
    // ball's wall blocks has gone through the wall in one stride: the angle it is held at instead.
    [[nodiscard]] std::optional<double> throughWall(double from, double to) const;
    // Whether the ball falls from its level at this angle.
    [[nodiscard]] bool dropsAt(double angle) const;
    // The ball falls one level. Answers the level it lands on.
    int drop();

private:
    std::vector<Level> levels_;
    int level_;
};

// The level the ball is on, from the drops saved so far (to level 2, 3, ... in order): the
// deepest one reached wins.
[[nodiscard]] int levelReached(const std::vector<bool>& droppedTo);

}  // namespace velmorra::game::puzzles
