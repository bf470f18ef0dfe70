/*
 * Runs a two-tap swap as a small state machine: the second tap exchanges the places and sets the
 * busy flag, and `swapEnded` clears it and tests for the win. The caller must report the end of
 * every swap, or further taps and resets stay refused.
 */
#include "game/puzzles/wedge_swap.hpp"

#include <algorithm>

namespace velmorra::game::puzzles {

bool WedgeSwap::isRearrangement(const std::vector<double>& home, const std::vector<double>& places) {
    // Places are compared as exact doubles, and a place listed twice at home must appear twice
    // here too.
    return places.size() == home.size() && std::is_permutation(places.begin(), places.end(), home.begin());
}

WedgeSwap::WedgeSwap(Values values, const std::vector<double>& saved, bool solved)
    : values_{std::move(values)}, solved_{solved} {
    places_ = isRearrangement(values_.home, saved) ? saved : values_.start;
}

WedgeSwap::Tap WedgeSwap::tap(int piece) {
    if (solved_ || busy_ || piece < 1 || piece > pieces()) return Tap::Ignored;
    if (selected_ == 0) {
        selected_ = piece;
        return Tap::Selected;
    }
    if (selected_ == piece) {
        selected_ = 0;
        return Tap::Released;
    }
    auto& first = places_.at(static_cast<std::size_t>(selected_ - 1));
    auto& second = places_.at(static_cast<std::size_t>(piece - 1));
    // `first` and `second` are references into the ring, so the old places have to be copied
    // before the exchange.
    lastSwap_ = Swap{.selected = selected_, .tapped = piece, .selectedFrom = first, .tappedFrom = second};
    std::swap(first, second);
    selected_ = 0;
    busy_ = true;
    return Tap::Swapped;
}

bool WedgeSwap::swapEnded() {
    // Without a running swap the answer is false even on a solved ring, so a win is announced
    // once.
    if (!busy_) return false;
    busy_ = false;
    solved_ = places_ == values_.home;
    return solved_;
}

bool WedgeSwap::reset() {
    if (busy_) return false;
    places_ = values_.start;
    selected_ = 0;
    return true;
}

}  // namespace velmorra::game::puzzles
