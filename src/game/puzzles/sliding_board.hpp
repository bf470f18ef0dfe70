#pragma once
// A board of sliding tiles with one hole: a touched tile slides into the hole when it lies beside
// it, looking up, right, down and left in that order, never across the edge of a row. Values are
// texts ("1", "blank"); the hole is the empty text. Which values must end in which cells is the
// puzzle's own; the rest of the board may hold anything.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmorra::game::puzzles {

class SlidingBoard {
public:
    using Values = std::vector<std::string>;

    // `values` in reading order; a list that is not a rearrangement of `start` (the same values
    // the same number of times, one hole) is refused for `start`, so a damaged save cannot leave
    // the board without its hole or a tile.
    SlidingBoard(int columns, int rows, const Values& values, const Values& start);

    // A touch on the tile in cell `from` (0-based): the cell it slid into, if it moved.
    std::optional<int> slide(int from);

    // Whether every cell named in `target` (0-based cell, value) holds its value.
    [[nodiscard]] bool matches(const std::map<int, std::string>& target) const;
    [[nodiscard]] const Values& values() const { return values_; }
    [[nodiscard]] int columns() const { return columns_; }

    [[nodiscard]] static bool isRearrangement(const Values& values, const Values& start);

private:
    int columns_;
    int rows_;
    Values values_;
};

}  // namespace velmorra::game::puzzles
