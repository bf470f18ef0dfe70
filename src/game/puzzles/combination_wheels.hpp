#pragma once
// A combination lock of wheels side by side, each turned one position at a time by a button above
// (up) and one below (down) between its lowest and highest position; a wheel at its end does not
// wrap round, and a turn past it is refused without a sound. The lock opens when every wheel stands
// at its position of the combination, whatever order they were turned in.

#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class CombinationWheels {
public:
    struct Values {
        int lowest = 0;
        int highest = 9;
        std::vector<int> combination;  // one position a wheel, from the left; its length is the wheels'
    };
    // What a turn did, for the pictures and sounds: the wheel's new position, whether it now stands
    // at one of its ends, and whether the lock opened with it.
    struct Turn {
        int position = 0;
        bool atEnd = false;
        bool opened = false;
    };

    // `saved` holds a position a wheel; an entry missing, not whole or out of range stands at the
    // lowest position. `open` is the lock's Solved flag: an open lock takes no turn.
    CombinationWheels(Values values, const std::vector<double>& saved, bool open = false);

    // Nothing when the wheel does not exist, stands at that end already, or the lock is open.
    std::optional<Turn> up(int wheel) { return turn(wheel, +1); }
    std::optional<Turn> down(int wheel) { return turn(wheel, -1); }

    [[nodiscard]] int wheels() const { return static_cast<int>(positions_.size()); }
    [[nodiscard]] int position(int wheel) const;  // wheels from 0, from the left
    [[nodiscard]] bool atLowest(int wheel) const { return position(wheel) == values_.lowest; }
    [[nodiscard]] bool atHighest(int wheel) const { return position(wheel) == values_.highest; }
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] std::vector<double> saved() const { return {positions_.begin(), positions_.end()}; }

private:
    std::optional<Turn> turn(int wheel, int by);

    Values values_;
    std::vector<int> positions_;
    bool open_ = false;
};

}  // namespace velmorra::game::puzzles
