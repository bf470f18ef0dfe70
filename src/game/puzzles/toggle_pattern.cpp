/*
 * Flips one switch at a time and compares the whole row with the solution after each flip, with
 * the open state kept apart from the switches.
 */
#include "game/puzzles/toggle_pattern.hpp"

namespace velmorra::game::puzzles {

TogglePattern::TogglePattern(Values values, const std::vector<double>& saved, bool open)
    : values_{std::move(values)}, on_(values_.solution.size(), false), open_{open} {
    // The open flag is already set here and is not worked out from the switches, even when the
    // saved list is refused.
    if (saved.size() != on_.size()) return;
    for (std::size_t i = 0; i < on_.size(); ++i) on_[i] = saved[i] == 1;
}

std::optional<TogglePattern::Toggle> TogglePattern::toggle(int which) {
    if (open_ || which < 1 || which > size()) return std::nullopt;
    const auto at = static_cast<std::size_t>(which - 1);
    on_[at] = !on_[at];
    // Both lists have the solution's length from the constructor on, so this compares switch by
    // switch.
    open_ = on_ == values_.solution;
    return Toggle{.on = isOn(which), .solved = open_};
}

std::vector<double> TogglePattern::saved() const {
    std::vector<double> out;
    out.reserve(on_.size());
    for (bool on : on_) out.push_back(on ? 1 : 0);
    return out;
}

}  // namespace velmorra::game::puzzles
