#pragma once
// Tiles that a tap turns one step clockwise about their centres (a quarter turn, or an eighth):
// each turns on its own, several may turn at once, and a tile still turning takes no tap. A turn
// counts when it ends: only then is the tile's new angle kept and the board tested, so a tile
// under way still counts with the angle it had. The board is won when every tile the solution
// names stands at one of its angles; the tiles it leaves free may stand at any.
//
// Angles are whole degrees clockwise, from 0 up to, not including, 360.

#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class TapTurn {
public:
    struct Values {
        int step = 90;
        std::vector<double> start;               // an angle a tile, tile 1 first: what a damaged entry takes
        std::vector<std::vector<int>> solution;  // the angles that count, a list a tile; empty is free
    };

    // `saved` holds an angle a tile; an entry missing or not a whole number of steps within one turn
    // takes its tile's start. `won` is the board's Solved flag: a won board takes no tap.
    TapTurn(Values values, const std::vector<double>& saved, bool won = false);

    // A tap on a tile, from 1: the angle it turns to. Nothing for a tile turning already, no such
    // tile, or a won board.
    std::optional<int> tap(int tile);
    // The tile's turn is over: its angle is kept. Answers true when the board is won now.
    bool turnEnded(int tile);

    [[nodiscard]] int tiles() const { return static_cast<int>(angles_.size()); }
    [[nodiscard]] int angle(int tile) const { return angles_.at(static_cast<std::size_t>(tile - 1)); }
    [[nodiscard]] bool turning(int tile) const;
    [[nodiscard]] bool isWon() const { return won_; }
    [[nodiscard]] bool holdsSolution() const;
    [[nodiscard]] std::vector<double> saved() const { return {angles_.begin(), angles_.end()}; }

private:
    [[nodiscard]] bool isTile(int tile) const { return tile >= 1 && tile <= tiles(); }
    [[nodiscard]] bool isAngle(double angle) const;

    Values values_;
    std::vector<int> angles_;
    std::vector<std::optional<int>> turningTo_;
    bool won_ = false;
};

}  // namespace velmorra::game::puzzles
