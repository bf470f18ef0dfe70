/*
 * Holds the tiles as one flat list in reading order and moves a tile by swapping its text with the
 * empty one beside it, so the values on the board stay the same set from the constructor onward.
 */
#include "game/puzzles/sliding_board.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace velmorra::game::puzzles {

bool SlidingBoard::isRearrangement(const Values& values, const Values& start) {
    // The hole is counted in start alone; being a permutation of it, values then has exactly one
    // too.
    if (values.size() != start.size() || std::count(start.begin(), start.end(), "") != 1) return false;
    return std::is_permutation(values.begin(), values.end(), start.begin());
}

SlidingBoard::SlidingBoard(int columns, int rows, const Values& values, const Values& start)
    : columns_{columns}, rows_{rows}, values_{isRearrangement(values, start) ? values : start} {}

std::optional<int> SlidingBoard::slide(int from) {
    if (from < 0 || from >= columns_ * rows_ || values_[static_cast<std::size_t>(from)].empty()) return std::nullopt;
    int row = from / columns_;
    int column = from % columns_;
    // The flag guards each index. In 3 columns, cell 3 has column 0, so its left neighbour 2, the
    // end of the row above, is ruled out.
    const std::array<std::pair<bool, int>, 4> beside{{
        {row > 0, from - columns_},               // above
        {column < columns_ - 1, from + 1},        // right
        {row < rows_ - 1, from + columns_},       // below
        {column > 0, from - 1},                   // left
    }};
    for (auto [onBoard, to] : beside) {
        // onBoard must be tested first: above cell 0 the index is negative.
        if (!onBoard || !values_[static_cast<std::size_t>(to)].empty()) continue;
        std::swap(values_[static_cast<std::size_t>(from)], values_[static_cast<std::size_t>(to)]);
        return to;
    }
    return std::nullopt;
}

bool SlidingBoard::matches(const std::map<int, std::string>& target) const {
    return std::all_of(target.begin(), target.end(), [this](const auto& cell) {
        return cell.first >= 0 && cell.first < static_cast<int>(values_.size()) &&
               values_[static_cast<std::size_t>(cell.first)] == cell.second;
    });
}

}  // namespace velmorra::game::puzzles
