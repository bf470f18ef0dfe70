/*
 * Keeps two places for a tile: where it lies and, while a finger holds it, where it is drawn.
 * pickUp starts the drag, drag moves the drawn place alone, and letGo ends it and settles where
 * the tile lies. Thus saved and the win test do not see a drag under way.
 */
#include "game/puzzles/snap_board.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmorra::game::puzzles {

namespace {
std::size_t at(int tile) { return static_cast<std::size_t>(tile - 1); }
}  // namespace

SnapBoard::SnapBoard(Values values, const Saved& saved, bool won)
    : values_{std::move(values)}, lying_{values_.start}, dragged_(values_.start.size()), won_{won} {
    // Each tile is judged alone: a bad or absent entry leaves that tile at its start, and extra
    // entries are ignored.
    for (std::size_t i = 0; i < lying_.size() && i < saved.size(); ++i) {
        if (saved[i].size() != 2) continue;
        const Centre c{saved[i][0], saved[i][1]};
        if (std::find(values_.points.begin(), values_.points.end(), c) != values_.points.end()) lying_[i] = c;
    }
}

bool SnapBoard::held(int tile) const { return isTile(tile) && dragged_[at(tile)].has_value(); }

bool SnapBoard::pickUp(int tile) {
    if (won_ || !isTile(tile)) return false;
    dragged_[at(tile)] = lying(tile);
    return true;
}

std::optional<Centre> SnapBoard::drag(int tile, Centre travel) {
    if (!held(tile)) return std::nullopt;
    // Travel counts from where the tile lies, not from the last drag: travels of 10 and then 15
    // draw it 15 away, not 25.
    const Centre from = lying(tile);
    dragged_[at(tile)] = Centre{from.x + travel.x, from.y + travel.y};
    return dragged_[at(tile)];
}

std::optional<Centre> SnapBoard::pointNear(Centre c) const {
    for (const auto& p : values_.points)
        if (std::fabs(c.x - p.x) < values_.reach && std::fabs(c.y - p.y) < values_.reach) return p;
    return std::nullopt;
}

std::optional<SnapBoard::Drop> SnapBoard::letGo(int tile) {
    if (!held(tile)) return std::nullopt;
    // The held state is cleared before any return below, so a refused drop also ends the drag.
    const Centre dropped = *std::exchange(dragged_[at(tile)], std::nullopt);
    // A board won while this tile was held (by another finger) keeps the tile where it lay.
    Drop drop{.at = lying(tile)};
    if (won_) return drop;
    auto point = pointNear(dropped);
    if (!point) return drop;
    const Centre old = lying(tile);
    // A tile dropped back on its own point must not report another stacked there as moved aside.
    if (values_.swapWhenTaken && *point != old) {
        for (int other = 1; other <= tiles(); ++other) {
            if (other == tile || lying(other) != *point) continue;
            lying_[at(other)] = old;
            drop.movedAside = other;
            break;
        }
    }
    lying_[at(tile)] = *point;
    drop.snapped = true;
    drop.at = *point;
    if (holdsSolution()) won_ = drop.won = true;
    return drop;
}

bool SnapBoard::reset() {
    if (won_) return false;
    lying_ = values_.start;
    return true;
}

SnapBoard::Saved SnapBoard::saved() const {
    Saved out;
    for (const auto& c : lying_) out.push_back({c.x, c.y});
    return out;
}

}  // namespace velmorra::game::puzzles
