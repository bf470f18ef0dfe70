#pragma once
// Tiles on fixed places, each also turned by quarters: a tap selects a tile, a tap on it again lets
// it go and turns it a quarter clockwise, a tap on another swaps the two at once. A turn takes a
// moment and is recorded as it starts; a tile still turning is let go but not turned again. The
// board is won, after a swap or at the end of a turn, when every tile stands at home upright.

#include <optional>
#include <vector>

#include "game/puzzles/swap_board.hpp"

namespace velmorra::game::puzzles {

class SwapAndTurn {
public:
    struct Tile {
        Centre at;
        int turn = 0;  // degrees clockwise: 0, 90, 180 or 270
        friend bool operator==(const Tile&, const Tile&) = default;
    };
    struct Values {
        std::vector<Centre> home;  // tile 1 first; the places are these
        std::vector<Tile> start;   // where each tile stands at first; what a damaged save gives
    };
    enum class Touch { Ignored, Selected, Released, Turned, Swapped, Solved };
    // As saved: one {x, y, turn} a tile, tile 1 first.
    using Saved = std::vector<std::vector<double>>;

    // A save that is no arrangement of the places, or holds a turn that is no quarter, gives the
    // start. `solved` is the Solved flag: a solved board takes no touch.
    SwapAndTurn(Values values, const Saved& saved, bool solved = false);

    // A touch on a tile, from 1. Turned: its new turn is recorded (to be saved now) and its
    // `turnEnded` comes when the picture stands still. Swapped or Solved: save now.
    Touch touch(int tile);
    // The end of a tile's turn: answers true when the board is won now.
    bool turnEnded(int tile);

    [[nodiscard]] const Tile& tile(int tile) const { return tiles_.at(static_cast<std::size_t>(tile - 1)); }
    [[nodiscard]] int tiles() const { return static_cast<int>(tiles_.size()); }
    [[nodiscard]] int selected() const { return selected_; }  // 0 for none
    [[nodiscard]] bool turning(int tile) const { return turning_.at(static_cast<std::size_t>(tile - 1)); }
    [[nodiscard]] bool isSolved() const { return solved_; }
    [[nodiscard]] Saved saved() const;

private:
    [[nodiscard]] bool allHome() const;

    Values values_;
    std::vector<Tile> tiles_;
    std::vector<bool> turning_;
    int selected_ = 0;
    bool solved_ = false;
};

}  // namespace velmorra::game::puzzles
