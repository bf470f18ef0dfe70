#pragma once
// Select-and-swap tiles: a board of N fixed cells and N tiles, tile i at home in cell i. A touch
// selects a tile, a touch on the same tile lets it go, and a touch on another swaps the two. The
// board is won when every tile stands at home. Each puzzle of the kind supplies its own cells and
// its starting arrangement; its scene binds the tiles to pictures and sounds.

#include <cstddef>
#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

// A cell's centre in stage units.
struct Centre {
    double x = 0;
    double y = 0;
    friend bool operator==(const Centre&, const Centre&) = default;
};

// Cells in reading order on an even grid: `first` is the centre of the top left cell.
[[nodiscard]] std::vector<Centre> gridCells(int columns, int rows, Centre first, double step);

class SwapBoard {
public:
    // As saved: one pair {x, y} per tile, in tile order.
    using Saved = std::vector<std::vector<double>>;

    // `placed` holds where each tile stands; a list that is not an arrangement of the cells (of
    // the wrong length, a tile off every cell, two tiles on one) is refused for `start`, so a
    // damaged save never leaves tiles stacked or lost.
    SwapBoard(std::vector<Centre> cells, const Saved& placed, const Saved& start);

    enum class Touch { Selected, Released, Swapped };
    // A touch on a tile (0-based). Out of range: nothing happens and nothing is answered.
    std::optional<Touch> touch(std::size_t tile);

    [[nodiscard]] std::size_t size() const { return cells_.size(); }
    [[nodiscard]] Centre at(std::size_t tile) const { return placed_[tile]; }
    [[nodiscard]] std::optional<std::size_t> selected() const { return selected_; }
    // The two tiles of the last swap, the one that was selected first.
    [[nodiscard]] std::pair<std::size_t, std::size_t> lastSwap() const { return lastSwap_; }
    [[nodiscard]] std::size_t tilesHome() const;
    [[nodiscard]] bool isSolved() const { return tilesHome() == cells_.size(); }
    [[nodiscard]] Saved saved() const;

    // Whether the list places every tile on its own cell.
    [[nodiscard]] static bool isArrangement(const std::vector<Centre>& cells, const Saved& placed);

private:
    std::vector<Centre> cells_;
    std::vector<Centre> placed_;
    std::optional<std::size_t> selected_;
    std::pair<std::size_t, std::size_t> lastSwap_{};
};

// A board whose tiles are saved by the number of the slot each stands in (from 1) rather than by its
// centre: a row of numbered slots, and each tile's home among them.
struct NumberedSlots {
    std::vector<Centre> slots;  // slot 1 first
    std::vector<int> home;      // the slot each tile is at home in, tile 1 first
    std::vector<int> start;     // where each tile stands at first; what a damaged save gives
};
// The board as the slot numbers place it; a list that is no arrangement of the slots gives the start.
[[nodiscard]] SwapBoard swapBoardOf(const NumberedSlots& board, const std::vector<double>& saved);
// The slot number each tile stands in, as saved.
[[nodiscard]] std::vector<double> slotNumbersOf(const NumberedSlots& board, const SwapBoard& swaps);

}  // namespace velmorra::game::puzzles
