/*
 * Holds for each tile a settled angle and, while it turns, the angle it is heading for. `tap` sets
 * the second, and `turnEnded` moves it into the first and tests the board, so each accepted tap
 * must be followed by a `turnEnded` for that tile before it can be tapped again.
 */
#include "game/puzzles/tap_turn.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace velmorra::game::puzzles {

namespace {
std::size_t at(int tile) { return static_cast<std::size_t>(tile - 1); }
}  // namespace

bool TapTurn::isAngle(double angle) const {
    // These tests guard the next line: a step of 0 would divide by zero, and the cast needs a
    // finite number.
    if (values_.step <= 0 || !std::isfinite(angle) || angle != std::floor(angle)) return false;
    return angle >= 0 && angle < 360 && static_cast<int>(angle) % values_.step == 0;
}

TapTurn::TapTurn(Values values, const std::vector<double>& saved, bool won)
    : values_{std::move(values)}, turningTo_(values_.start.size()), won_{won} {
    for (std::size_t i = 0; i < values_.start.size(); ++i) {
        // The start angle is checked as well, and one that is no valid angle becomes 0.
        const double a = i < saved.size() && isAngle(saved[i]) ? saved[i] : values_.start[i];
        angles_.push_back(isAngle(a) ? static_cast<int>(a) : 0);
    }
}

bool TapTurn::turning(int tile) const { return isTile(tile) && turningTo_[at(tile)].has_value(); }

std::optional<int> TapTurn::tap(int tile) {
    if (won_ || !isTile(tile) || turning(tile)) return std::nullopt;
    // The remainder closes the circle: 270 with a step of 90 gives 0, not 360.
    const int to = (angle(tile) + values_.step) % 360;
    turningTo_[at(tile)] = to;
    return to;
}

bool TapTurn::turnEnded(int tile) {
    if (!turning(tile)) return false;
    // Emptying the slot makes a repeated call for the same turn answer false.
    angles_[at(tile)] = *std::exchange(turningTo_[at(tile)], std::nullopt);
    if (won_ || !holdsSolution()) return false;
    won_ = true;
    return true;
}

bool TapTurn::holdsSolution() const {
    for (int t = 1; t <= tiles(); ++t) {
        // A tile beyond the end of the solution list is free, like one with an empty list.
        if (at(t) >= values_.solution.size()) continue;
        const auto& wanted = values_.solution[at(t)];
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), angle(t)) == wanted.end()) return false;
    }
    return true;
}

}  // namespace velmorra::game::puzzles
