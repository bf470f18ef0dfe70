/*
 * Stores the board as a flat array and does all movement along lists of five cells that `lineOf`
 * orders from the arrow's end to the far end. Thanks to that order, `jumpAcross` and `turn` need
 * no case for each direction. Both change the board at once and return the moves for the caller to
 * show.
 */
#include "game/puzzles/turning_lines.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace velmorra::game::puzzles {

namespace {
constexpr int cellAt(int row, int column) { return TurningLines::kSide * (row - 1) + column; }
}  // namespace

TurningLines::TurningLines(const std::vector<double>& saved, const std::vector<double>& fallback) {
    // Only `saved` is tested, so `fallback` must itself be a sound board.
    const auto& cells = isSound(saved) ? saved : fallback;
    for (std::size_t i = 0; i < board_.size() && i < cells.size(); ++i) board_[i] = static_cast<int>(cells[i]);
}

std::vector<double> TurningLines::saved() const { return {board_.begin(), board_.end()}; }

bool TurningLines::isSound(const std::vector<double>& cells) {
    if (cells.size() != kCells) return false;
    std::set<int> tiles;
    for (double c : cells) {
        if (c != std::floor(c) || c < 0 || c > 15) return false;
        // Empty cells may repeat, but a tile met twice fails to insert and refuses the board.
        if (c > 0 && !tiles.insert(static_cast<int>(c)).second) return false;
    }
    if (tiles.size() != 15) return false;
    auto tile = [&](int cell) { return static_cast<int>(cells[static_cast<std::size_t>(cell - 1)]); };
    for (int corner : {1, 5, 21, 25})
        if (tile(corner) != 0) return false;
    for (int cell : kWindow)
        if (tile(cell) == 0) return false;
    // Left and Up are enough, since Right and Down give the same cells in reverse. The comparison
    // refuses a line whose ends are both empty or both filled.
    for (int line = 2; line <= 4; ++line) {
        for (auto towards : {Arrow::Towards::Left, Arrow::Towards::Up}) {
            auto cellsOfLine = lineOf({towards, line});
            if ((tile(cellsOfLine.front()) == 0) == (tile(cellsOfLine.back()) == 0)) return false;
        }
    }
    return true;
}

std::array<int, TurningLines::kSide> TurningLines::lineOf(Arrow arrow) {
    std::array<int, kSide> cells{};
    for (int i = 0; i < kSide; ++i) {
        int step = i + 1;
        switch (arrow.towards) {
            case Arrow::Towards::Left: cells[i] = cellAt(arrow.line, step); break;
            case Arrow::Towards::Right: cells[i] = cellAt(arrow.line, kSide + 1 - step); break;
            case Arrow::Towards::Up: cells[i] = cellAt(step, arrow.line); break;
            case Arrow::Towards::Down: cells[i] = cellAt(kSide + 1 - step, arrow.line); break;
        }
    }
    return cells;
}

std::array<double, 2> TurningLines::centreOf(int cell) {
    int row = (cell - 1) / kSide;
    int column = (cell - 1) % kSide;
    // Cell 13 has row 2 and column 2 counted from 0, so its centre is (511, 384).
    return {231.0 + 140 * column, 104.0 + 140 * row};
}

std::optional<TurningLines::Move> TurningLines::jumpAcross(Arrow arrow) {
    auto line = lineOf(arrow);
    int near = line.front();
    int far = line.back();
    if (tileAt(far) != 0) return std::nullopt;
    Move jump{tileAt(near), near, far};
    at(far) = jump.tile;
    at(near) = 0;
    return jump;
}

std::array<TurningLines::Move, 4> TurningLines::turn(Arrow arrow) {
    // The jump must come before the shift, which would otherwise overwrite the tile at the arrow's
    // end. If the caller has already made the jump, the far end is filled and this does nothing.
    jumpAcross(arrow);
    auto line = lineOf(arrow);
    std::array<Move, 4> moves{};
    for (int i = 1; i < kSide; ++i) {
        moves[static_cast<std::size_t>(i - 1)] = {tileAt(line[i]), line[i], line[i - 1]};
        at(line[i - 1]) = tileAt(line[i]);
    }
    at(line.back()) = 0;
    return moves;
}

bool TurningLines::isSolved() const {
    for (std::size_t i = 0; i < kWindow.size(); ++i)
        if (tileAt(kWindow[i]) != static_cast<int>(i) + 1) return false;
    return true;
}

}  // namespace velmorra::game::puzzles
