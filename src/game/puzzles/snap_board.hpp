#pragma once
// Tiles dragged by a finger and let go on a board of points: a tile let go near a point snaps onto
// it, and one let go away from every point slides back to where it lay before the drag. "Near" is
// less than the reach away on both axes; the points are tried in their order and lie far enough
// apart that no drop is near two. A point that holds a tile already either takes the dropped one
// too (the tiles then lie stacked) or sends its tile to the dropped tile's old place (the two change
// places), as the board says. The board is won when every tile lies on its own target; from then on
// it takes no drag, so a win is never played twice.

#include <cstddef>
#include <optional>
#include <vector>

#include "game/puzzles/swap_board.hpp"

namespace velmorra::game::puzzles {

class SnapBoard {
public:
    struct Values {
        std::vector<Centre> points;   // every place a tile can lie, starting places included
        std::vector<Centre> start;    // where each tile lies at first, tile 1 first
        std::vector<Centre> targets;  // where each tile lies when the board is won
        double reach = 35;
        bool swapWhenTaken = false;  // a taken point sends its tile to the dropped tile's old place
    };
    // As saved: a pair {x, y} a tile, tile 1 first.
    using Saved = SwapBoard::Saved;

    struct Drop {
        bool snapped = false;           // onto a point; else the tile slides back
        Centre at;                      // where the tile lies now
        std::optional<int> movedAside;  // a tile sent to the dropped tile's old place, from 1
        bool won = false;               // the board is won with this drop
    };

    // A tile saved off every point lies at its start. `won` is the board's Solved flag.
    SnapBoard(Values values, const Saved& saved, bool won = false);

    // A finger comes down on a tile, from 1: false when it cannot be dragged (a won board, no such tile).
    bool pickUp(int tile);
    // The finger has travelled this far since it came down: where the dragged tile is drawn.
    std::optional<Centre> drag(int tile, Centre travel);
    // The finger lifts (or the touch is taken away) with the tile where the last drag left it.
    std::optional<Drop> letGo(int tile);
    // Every tile back at its start, at once. Refused once won.
    bool reset();

    [[nodiscard]] int tiles() const { return static_cast<int>(lying_.size()); }
    [[nodiscard]] Centre lying(int tile) const { return lying_.at(static_cast<std::size_t>(tile - 1)); }
    [[nodiscard]] bool held(int tile) const;
    [[nodiscard]] bool isWon() const { return won_; }
    [[nodiscard]] bool holdsSolution() const { return lying_ == values_.targets; }
    [[nodiscard]] Saved saved() const;

private:
    [[nodiscard]] bool isTile(int tile) const { return tile >= 1 && tile <= tiles(); }
    [[nodiscard]] std::optional<Centre> pointNear(Centre at) const;

    Values values_;
    std::vector<Centre> lying_;
    std::vector<std::optional<Centre>> dragged_;  // where a held tile is drawn
    bool won_ = false;
};

}  // namespace velmorra::game::puzzles
