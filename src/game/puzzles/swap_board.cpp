/*
 * Keeps each tile's centre and swaps two of them on a second touch. The cell at a tile's index is
 * its home, so counting the tiles at home is an index by index comparison. Boards with numbered
 * slots use the same class: slot numbers become centres on the way in and numbers again on the way
 * out.
 */
#include "game/puzzles/swap_board.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmorra::game::puzzles {

// Cells run row by row: with 3 columns, index 4 is row 1, column 1.
std::vector<Centre> gridCells(int columns, int rows, Centre first, double step) {
    std::vector<Centre> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) cells.push_back({first.x + step * c, first.y + step * r});
    return cells;
}

// With equal sizes and no cell taken twice, every cell is filled. Centres are compared exactly, so
// a saved coordinate that is slightly off refuses the whole list.
bool SwapBoard::isArrangement(const std::vector<Centre>& cells, const Saved& placed) {
    if (placed.size() != cells.size()) return false;
    std::vector<bool> taken(cells.size(), false);
    for (const auto& pair : placed) {
        if (pair.size() != 2) return false;
        auto cell = std::find(cells.begin(), cells.end(), Centre{pair[0], pair[1]});
        if (cell == cells.end()) return false;
        auto index = static_cast<std::size_t>(cell - cells.begin());
        if (taken[index]) return false;
        taken[index] = true;
    }
    return true;
}

SwapBoard::SwapBoard(std::vector<Centre> cells, const Saved& placed, const Saved& start) : cells_{std::move(cells)} {
    const Saved& from = isArrangement(cells_, placed) ? placed : start;
    // The start does not go through isArrangement; at() throws if one of its pairs is short.
    for (const auto& pair : from) placed_.push_back({pair.at(0), pair.at(1)});
}

std::optional<SwapBoard::Touch> SwapBoard::touch(std::size_t tile) {
    if (tile >= placed_.size()) return std::nullopt;
    if (!selected_) {
        selected_ = tile;
        return Touch::Selected;
    }
    // The selection is cleared before the comparison, so release and swap both leave nothing
    // selected.
    std::size_t first = *std::exchange(selected_, std::nullopt);
    if (first == tile) return Touch::Released;
    std::swap(placed_[first], placed_[tile]);
    lastSwap_ = {first, tile};
    return Touch::Swapped;
}

std::size_t SwapBoard::tilesHome() const {
    std::size_t home = 0;
    for (std::size_t i = 0; i < placed_.size(); ++i)
        if (placed_[i] == cells_[i]) ++home;
    return home;
}

SwapBoard::Saved SwapBoard::saved() const {
    Saved out;
    for (const auto& c : placed_) out.push_back({c.x, c.y});
    return out;
}

namespace {
// The centre of a slot by its number; a number that is no slot gives no pair, which no arrangement holds.
std::vector<double> centreOfSlot(const NumberedSlots& board, double number) {
    if (!std::isfinite(number) || number != std::floor(number) || number < 1 ||
        number > static_cast<double>(board.slots.size()))
        return {};
    const Centre c = board.slots[static_cast<std::size_t>(number) - 1];
    return {c.x, c.y};
}
SwapBoard::Saved centresOfSlots(const NumberedSlots& board, const std::vector<double>& numbers) {
    SwapBoard::Saved out;
    for (double n : numbers) out.push_back(centreOfSlot(board, n));
    return out;
}
}  // namespace

// Cells are listed by tile, not by slot: with home {2, 4, 1, 3}, tile 1's cell is the centre of
// slot 2. A bad saved number becomes an empty pair, which makes the board take the start instead.
SwapBoard swapBoardOf(const NumberedSlots& board, const std::vector<double>& saved) {
    std::vector<double> home{board.home.begin(), board.home.end()};
    std::vector<Centre> cells;
    for (const auto& pair : centresOfSlots(board, home)) cells.push_back({pair.at(0), pair.at(1)});
    return SwapBoard{cells, centresOfSlots(board, saved),
                     centresOfSlots(board, std::vector<double>{board.start.begin(), board.start.end()})};
}

std::vector<double> slotNumbersOf(const NumberedSlots& board, const SwapBoard& swaps) {
    std::vector<double> out;
    for (std::size_t tile = 0; tile < swaps.size(); ++tile) {
        auto slot = std::find(board.slots.begin(), board.slots.end(), swaps.at(tile));
        // Slots count from 1, so a tile at the third slot's centre, index 2, gives 3, the form
        // swapBoardOf reads.
        out.push_back(static_cast<double>(slot - board.slots.begin()) + 1);
    }
    return out;
}

}  // namespace velmorra::game::puzzles
