#include "game/puzzles/memory_pairs.hpp"

#include <algorithm>

namespace velmorra::game::puzzles {

MemoryPairs::MemoryPairs(Values values, const std::vector<double>& found, bool solved)
    : values_{std::move(values)}, solved_{solved} {
    int pairs = 0;
    for (int p : values_.pairOfCell) pairs = std::max(pairs, p);
    found_.assign(static_cast<std::size_t>(pairs), false);
    if (found.size() != found_.size()) return;
    for (std::size_t i = 0; i < found_.size(); ++i) found_[i] = found[i] == 1;
    // The last pair is saved at once but the win comes a moment later: a board left in between
    // has every pair found and no flag, and no cell left to turn. It is won as it is built, so
    // the scene sets the flag instead of leaving a puzzle nobody can finish.
    solved_ = solved_ || allFound();
}

bool MemoryPairs::isFaceUp(int cell) const { return cell == waiting_ || isFound(pairOf(cell)); }

bool MemoryPairs::allFound() const {
    return std::all_of(found_.begin(), found_.end(), [](bool f) { return f; });
}

MemoryPairs::Turn MemoryPairs::turn(int cell) {
    if (solved_ || cell < 1 || cell > cells() || isFaceUp(cell)) return Turn::Ignored;
    if (waiting_ == 0) {
        waiting_ = cell;
        return Turn::First;
    }
    const int first = waiting_;
    waiting_ = 0;
    if (pairOf(first) != pairOf(cell)) return Turn::Mismatched;
    found_.at(static_cast<std::size_t>(pairOf(cell) - 1)) = true;
    solved_ = allFound();
    return solved_ ? Turn::Solved : Turn::Matched;
}

std::vector<double> MemoryPairs::saved() const {
    std::vector<double> out;
    for (bool f : found_) out.push_back(f ? 1 : 0);
    return out;
}

}  // namespace velmorra::game::puzzles
