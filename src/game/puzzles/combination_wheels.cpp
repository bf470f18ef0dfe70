/*
 * Keeps one position per wheel and moves it a step at a time, comparing all positions with the
 * combination after each accepted turn. Once they match, the lock is open and turn refuses
 * everything.
 */
#include "game/puzzles/combination_wheels.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

namespace velmorra::game::puzzles {

CombinationWheels::CombinationWheels(Values values, const std::vector<double>& saved, bool open)
    : values_{std::move(values)}, positions_(values_.combination.size(), values_.lowest) {
    for (std::size_t i = 0; i < positions_.size() && i < saved.size(); ++i) {
        const double p = saved[i];
        if (std::isfinite(p) && p == std::floor(p) && p >= values_.lowest && p <= values_.highest)
            positions_[i] = static_cast<int>(p);
    }
    // Two empty lists compare equal, so without the empty test a lock with no wheels would open by
    // itself.
    open_ = open || (!positions_.empty() && positions_ == values_.combination);
}

int CombinationWheels::position(int wheel) const {
    return wheel >= 0 && wheel < wheels() ? positions_[static_cast<std::size_t>(wheel)] : values_.lowest;
}

std::optional<CombinationWheels::Turn> CombinationWheels::turn(int wheel, int by) {
    if (open_ || wheel < 0 || wheel >= wheels()) return std::nullopt;
    int& p = positions_[static_cast<std::size_t>(wheel)];
    const int next = p + by;
    // With positions 0 to 9, up from 9 gives 10 and is refused before anything changes.
    if (next < values_.lowest || next > values_.highest) return std::nullopt;
    p = next;
    open_ = positions_ == values_.combination;
    return Turn{.position = p, .atEnd = p == values_.lowest || p == values_.highest, .opened = open_};
}

}  // namespace velmorra::game::puzzles
