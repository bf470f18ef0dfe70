/*
 * Keeps the slot and pushed state of the pins and runs one timed move at a time. A turn, push or
 * pull changes the pins at once and sets the busy flag; moveEnded clears that flag and tests the
 * solution, so a caller that does not report the end of a move leaves the dial refusing the next.
 */
#include "game/puzzles/pin_dial.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace velmorra::game::puzzles {

namespace {
bool whole(double v, double lowest, double highest) {
    return std::isfinite(v) && v == std::floor(v) && v >= lowest && v <= highest;
}
}  // namespace

bool PinDial::isSound(const Values& values, const Saved& saved) {
    if (saved.size() != values.start.size()) return false;
    // Indexed by slot number from 1, hence the one entry more than there are slots.
    std::vector<bool> pushedIn(static_cast<std::size_t>(std::max(values.slots, 0)) + 1, false);
    for (const auto& pair : saved) {
        if (pair.size() != 2 || !whole(pair[0], 1, values.slots) || !whole(pair[1], 0, 1)) return false;
        const int slot = static_cast<int>(pair[0]);
        // Pins that are not pushed may share a slot, so they skip both tests below.
        if (pair[1] == 0) continue;
        const bool pushable = std::find(values.pushable.begin(), values.pushable.end(), slot) != values.pushable.end();
        if (!pushable || pushedIn[static_cast<std::size_t>(slot)]) return false;
        pushedIn[static_cast<std::size_t>(slot)] = true;
    }
    return true;
}

PinDial::PinDial(Values values, const Saved& saved, bool open) : values_{std::move(values)} {
    if (isSound(values_, saved)) {
        for (const auto& pair : saved) pins_.push_back({static_cast<int>(pair[0]), pair[1] == 1});
    } else {
        pins_ = values_.start;
    }
    open_ = open;
}

bool PinDial::isPushable(int slot) const {
    return std::find(values_.pushable.begin(), values_.pushable.end(), slot) != values_.pushable.end();
}

std::optional<std::vector<int>> PinDial::turn() {
    if (busy_ || open_) return std::nullopt;
    busy_ = true;
    std::vector<int> moved;
    for (std::size_t i = 0; i < pins_.size(); ++i) {
        Pin& p = pins_[i];
        if (p.pushed) continue;
        // With 8 slots, 7 goes to 7 % 8 + 1 = 8, and 8 goes to 8 % 8 + 1 = 1.
        p.slot = p.slot % values_.slots + 1;
        moved.push_back(static_cast<int>(i) + 1);
    }
    return moved;
}

PinDial::SlotTap PinDial::tap(int slot) {
    if (busy_ || open_ || slot < 1 || slot > values_.slots) return {};
    int highest = 0;
    int count = 0;
    for (std::size_t i = 0; i < pins_.size(); ++i) {
        if (pins_[i].slot != slot) continue;
        ++count;
        // The loop runs upward, so the last match is the highest pin; when it is the sole match it
        // is also the one pushed or pulled.
        highest = static_cast<int>(i) + 1;
    }
    if (count == 0) return {};
    if (count > 1 || !isPushable(slot)) return {Tap::Jiggle, highest};
    Pin& p = pins_[static_cast<std::size_t>(highest - 1)];
    p.pushed = !p.pushed;
    busy_ = true;
    return {p.pushed ? Tap::Push : Tap::Pull, highest};
}

bool PinDial::moveEnded() {
    busy_ = false;
    // Testing open_ first means the opening is answered once, however many moves end afterwards.
    if (open_ || !holdsSolution()) return false;
    open_ = true;
    return true;
}

bool PinDial::holdsSolution() const {
    // all_of is true for an empty list, which would open the lock at the first move's end.
    if (values_.solution.empty()) return false;
    return std::all_of(values_.solution.begin(), values_.solution.end(),
                       [&](const Wanted& w) { return w.pin >= 1 && w.pin <= pins() && pin(w.pin) == w.at; });
}

PinDial::Saved PinDial::saved() const {
    Saved out;
    for (const auto& p : pins_) out.push_back({static_cast<double>(p.slot), p.pushed ? 1.0 : 0.0});
    return out;
}

}  // namespace velmorra::game::puzzles
