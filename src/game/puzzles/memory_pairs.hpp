#pragma once
// Face-down tiles in pairs: two are turned at a time, a pair stays face up for good, two different
// tiles are turned back after a look. Only the found pairs are kept; a tile waiting for its
// partner is forgotten when the board is built again.

#include <vector>

namespace velmorra::game::puzzles {

class MemoryPairs {
public:
    struct Values {
        std::vector<int> pairOfCell;  // cell 1 first; pairs numbered 1 to N, each on two cells
    };
    enum class Turn {
        Ignored,     // a found pair, the waiting tile itself, no such cell, or solved
        First,       // the first tile of a try: it waits for its partner
        Matched,     // the second tile is its partner: the pair is found and to be saved now
        Solved,      // matched, and it was the last pair
        Mismatched,  // the second tile is another pair's: both are to be turned back
    };

    // `found` holds 1 for a found pair, pair 1 first; a list of the wrong length finds none.
    // `solved` is the Solved flag: a solved board takes no turn. A board built with every pair
    // found is solved whatever the flag says; its scene then runs the win.
    MemoryPairs(Values values, const std::vector<double>& found = {}, bool solved = false);

    Turn turn(int cell);

    [[nodiscard]] int pairOf(int cell) const { return values_.pairOfCell.at(static_cast<std::size_t>(cell - 1)); }
    [[nodiscard]] bool isFaceUp(int cell) const;  // found, or the waiting tile
    [[nodiscard]] bool isFound(int pair) const { return found_.at(static_cast<std::size_t>(pair - 1)); }
    [[nodiscard]] int waiting() const { return waiting_; }  // the waiting tile's cell, 0 for none
    [[nodiscard]] bool isSolved() const { return solved_; }
    [[nodiscard]] int cells() const { return static_cast<int>(values_.pairOfCell.size()); }
    // 1 or 0 a pair, as saved.
    [[nodiscard]] std::vector<double> saved() const;

private:
    [[nodiscard]] bool allFound() const;

    Values values_;
    std::vector<bool> found_;
    int waiting_ = 0;
    bool solved_ = false;
};

}  // namespace velmorra::game::puzzles
