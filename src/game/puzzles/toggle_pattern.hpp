#pragma once
// A row of switches, each on or off, that opens when they stand in one pattern: the holes of a
// flute, a column of pins. Every toggle counts the moment it forms the pattern, whatever came
// before; a wrong pattern costs nothing and sounds no fault.

#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class TogglePattern {
public:
    struct Values {
        std::vector<bool> solution;  // switch 1 first; its length is the number of switches
    };
    struct Toggle {
        bool on = false;      // how the switch stands now
        bool solved = false;  // this toggle formed the pattern
        friend bool operator==(const Toggle&, const Toggle&) = default;
    };

    // `saved` holds 1 for a switch on, switch 1 first; anything else, or a list of the wrong
    // length, leaves every switch off. `open` is the Solved flag: an open row takes no toggle.
    TogglePattern(Values values, const std::vector<double>& saved = {}, bool open = false);

    // A toggle of a switch, from 1; nothing for no such switch or once open.
    std::optional<Toggle> toggle(int which);

    [[nodiscard]] bool isOn(int which) const { return on_.at(static_cast<std::size_t>(which - 1)); }
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] int size() const { return static_cast<int>(on_.size()); }
    // 1 or 0 a switch, as saved.
    [[nodiscard]] std::vector<double> saved() const;

private:
    Values values_;
    std::vector<bool> on_;
    bool open_ = false;
};

}  // namespace velmorra::game::puzzles
