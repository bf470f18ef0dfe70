/*
 * Holds the latest presses in a sliding window and opens when it equals the solution, order
 * included. The constructor rebuilds the window from saved numbers and press appends to it. After
 * an accepted press, feedbackOver must be called before that target counts again, unless
 * pressDuringFeedback is set.
 */
#include "game/puzzles/last_n_lock.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmorra::game::puzzles {

// One extra slot lets target numbers index feedback_ directly, leaving slot 0 unused.
LastNLock::LastNLock(Values values, const std::vector<double>& saved, bool open)
    : values_{std::move(values)}, feedback_(static_cast<std::size_t>(std::max(values_.targets, 0)) + 1, false) {
    for (double entry : saved) {
        if (!std::isfinite(entry) || entry != std::floor(entry)) continue;
        if (entry < 1 || entry > values_.targets) continue;
        window_.push_back(static_cast<int>(entry));
    }
    std::size_t n = values_.solution.size();
    // With a solution of three, a saved 4, 1, 2, 3 keeps 1, 2, 3.
    if (window_.size() > n) window_.erase(window_.begin(), window_.end() - static_cast<std::ptrdiff_t>(n));
    open_ = open || holdsSolution();
}

LastNLock::Press LastNLock::press(int target) {
    // An empty solution has to stop here, or the erase below would run on an empty window.
    if (values_.solution.empty() || !isTarget(target) || open_) return Press::Ignored;
    if (feedback_[static_cast<std::size_t>(target)] && !values_.pressDuringFeedback) return Press::Ignored;
    feedback_[static_cast<std::size_t>(target)] = true;
    if (window_.size() >= values_.solution.size()) window_.erase(window_.begin());
    window_.push_back(target);
    open_ = holdsSolution();
    return open_ ? Press::Solved : Press::Accepted;
}

void LastNLock::feedbackOver(int target) {
    if (isTarget(target)) feedback_[static_cast<std::size_t>(target)] = false;
}

bool LastNLock::feedbackRunning(int target) const {
    return isTarget(target) && feedback_[static_cast<std::size_t>(target)];
}

bool LastNLock::holdsSolution() const { return !values_.solution.empty() && window_ == values_.solution; }

std::vector<double> LastNLock::saved() const { return {window_.begin(), window_.end()}; }

}  // namespace velmorra::game::puzzles
