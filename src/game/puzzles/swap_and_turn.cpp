/*
 * Tracks each tile's place and turn, the selected tile and which tiles are still turning. touch
 * changes the recorded state at once, and turnEnded clears the turning mark and tests for a win
 * that a turn may have brought.
 */
#include "game/puzzles/swap_and_turn.hpp"

namespace velmorra::game::puzzles {
namespace {

bool isQuarter(double turn) { return turn == 0 || turn == 90 || turn == 180 || turn == 270; }

}  // namespace

SwapAndTurn::SwapAndTurn(Values values, const Saved& saved, bool solved)
    : values_{std::move(values)}, tiles_{values_.start}, turning_(values_.home.size(), false), solved_{solved} {
    if (saved.size() != values_.home.size()) return;
    SwapBoard::Saved places;
    // Rows are gathered aside and replace the start after all have passed, so a bad row cannot
    // leave a half-read board.
    std::vector<Tile> read;
    for (const auto& row : saved) {
        if (row.size() != 3 || !isQuarter(row[2])) return;
        places.push_back({row[0], row[1]});
        read.push_back({{row[0], row[1]}, static_cast<int>(row[2])});
    }
    if (!SwapBoard::isArrangement(values_.home, places)) return;
    tiles_ = std::move(read);
}

bool SwapAndTurn::allHome() const {
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i].at != values_.home[i] || tiles_[i].turn != 0) return false;
    return true;
}

SwapAndTurn::Touch SwapAndTurn::touch(int which) {
    if (solved_ || which < 1 || which > tiles()) return Touch::Ignored;
    if (selected_ == 0) {
        selected_ = which;
        return Touch::Selected;
    }
    auto& touched = tiles_.at(static_cast<std::size_t>(which - 1));
    if (selected_ == which) {
        selected_ = 0;
        if (turning(which)) return Touch::Released;
        // The remainder brings 270 + 90 = 360 back to 0, the upright value allHome looks for.
        touched.turn = (touched.turn + 90) % 360;
        turning_.at(static_cast<std::size_t>(which - 1)) = true;
        return Touch::Turned;
    }
    // Places alone are exchanged; each tile keeps its own turn.
    std::swap(tiles_.at(static_cast<std::size_t>(selected_ - 1)).at, touched.at);
    selected_ = 0;
    solved_ = allHome();
    return solved_ ? Touch::Solved : Touch::Swapped;
}

bool SwapAndTurn::turnEnded(int which) {
    if (which < 1 || which > tiles() || !turning(which)) return false;
    turning_.at(static_cast<std::size_t>(which - 1)) = false;
    // A swap made while this tile was turning may have won already, as its turn counts from the
    // start; that win was answered by touch and is not answered again.
    if (solved_) return false;
    solved_ = allHome();
    return solved_;
}

SwapAndTurn::Saved SwapAndTurn::saved() const {
    Saved out;
    for (const auto& t : tiles_) out.push_back({t.at.x, t.at.y, static_cast<double>(t.turn)});
    return out;
}

}  // namespace velmorra::game::puzzles
