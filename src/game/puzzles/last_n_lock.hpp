#pragma once
// A lock opened by pressing its targets in one order. Only the last presses count, as many as the
// solution is long, so a wrong press costs nothing but the presses it pushes out of the window,
// and the window is kept between visits: a sequence begun in one visit may end in the next.
// A target's press shows some feedback; while it runs that target takes no press, the others do,
// unless the lock counts every press (a panel of push buttons, where a quick second tap is a press).

#include <cstddef>
#include <vector>

namespace velmorra::game::puzzles {

class LastNLock {
public:
    struct Values {
        int targets = 0;            // numbered 1 to `targets`
        std::vector<int> solution;  // oldest first; its length is the window's
        bool pressDuringFeedback = false;
    };

    enum class Press {
        Ignored,   // no such target, its feedback still runs, or the lock is already open
        Accepted,  // in the window, which is to be saved now
        Solved,    // accepted, and the window now holds the solution
    };

    // `saved` is the window as the settings hold it; entries that are no target are dropped and
    // only the last presses the window can hold are kept, so a damaged file cannot open the lock
    // or leave it unopenable. `open` is the lock's Solved flag: an opened lock stays open whatever
    // its window holds, and takes no press.
    LastNLock(Values values, const std::vector<double>& saved, bool open = false);

    // A press on a target. An accepted press starts its feedback, which `feedbackOver` ends.
    Press press(int target);
    void feedbackOver(int target);
    [[nodiscard]] bool feedbackRunning(int target) const;

    [[nodiscard]] bool isSolved() const { return open_; }
    [[nodiscard]] const std::vector<int>& window() const { return window_; }
    // The window as the settings hold it.
    [[nodiscard]] std::vector<double> saved() const;

private:
    [[nodiscard]] bool holdsSolution() const;
    [[nodiscard]] bool isTarget(int target) const { return target >= 1 && target <= values_.targets; }

    Values values_;
    std::vector<int> window_;
    std::vector<bool> feedback_;  // by target, from 1
    bool open_ = false;
};

}  // namespace velmorra::game::puzzles
