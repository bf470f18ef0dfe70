#pragma once
// A five by five board whose three by three middle, the window, is always full. Each middle row
// and column is a ring of four tiles: its three window cells and one of the two cells at its ends.
// An arrow at one end turns its line one step towards itself: the tile at the window's edge goes
// out into that end cell, and the tile waiting at the far end comes in. A tile that waits at the
// arrow's own end first jumps across to the far end, under the frame.
//
// Cells are numbered 1 to 25 in reading order; 0 is an empty cell, 1 to 15 the tile in it.

#include <array>
#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class TurningLines {
public:
    static constexpr int kSide = 5;
    static constexpr int kCells = kSide * kSide;
    using Board = std::array<int, kCells>;

    // A line and the end it is pushed towards.
    struct Arrow {
        enum class Towards { Up, Down, Left, Right };
        Towards towards;
        int line;  // the row (for left and right) or column (for up and down), 2 to 4
    };
    // A tile leaving a cell for another, as the pictures must show it.
    struct Move {
        int tile;
        int from;
        int to;
    };

    // A saved board that is not a whole, sound board of this puzzle gives way to `fallback`.
    TurningLines(const std::vector<double>& saved, const std::vector<double>& fallback);

    [[nodiscard]] const Board& board() const { return board_; }
    [[nodiscard]] int tileAt(int cell) const { return board_.at(static_cast<std::size_t>(cell - 1)); }
    [[nodiscard]] std::vector<double> saved() const;
    // A board of this puzzle: tiles 1 to 15 once each, the corners empty, the window full and
    // every line with its fourth tile at exactly one end.
    [[nodiscard]] static bool isSound(const std::vector<double>& cells);
    // The cells of a line from the arrow's end, through the window, to the far end.
    [[nodiscard]] static std::array<int, kSide> lineOf(Arrow arrow);
    // The centre of a cell on the board.
    [[nodiscard]] static std::array<double, 2> centreOf(int cell);

    // First step of a press: the tile waiting at the arrow's end jumps to the far end. Nothing
    // when it already waits there.
    std::optional<Move> jumpAcross(Arrow arrow);
    // Second step: every tile of the line one cell towards the arrow (after the first, which it
    // takes itself when it has not been taken).
    std::array<Move, 4> turn(Arrow arrow);

    // The window reads 1 to 9; the waiting tiles do not count.
    [[nodiscard]] bool isSolved() const;
    // The window's cells in reading order.
    static constexpr std::array<int, 9> kWindow{7, 8, 9, 12, 13, 14, 17, 18, 19};

private:
    int& at(int cell) { return board_.at(static_cast<std::size_t>(cell - 1)); }
    Board board_{};
};

}  // namespace velmorra::game::puzzles
