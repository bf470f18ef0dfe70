#pragma once
// A clock that moves only when told to: the driver and the tests run the game on it so that the
// same input always gives the same run.

#include "engine/ports.hpp"

namespace velmorra::engine {

class ManualClock final : public Clock {
public:
    explicit ManualClock(Millis start = 0, double wallStart = 1.7e9) : now_{start}, wall_{wallStart} {}

    [[nodiscard]] Millis now() const override { return now_; }
    [[nodiscard]] double wallSeconds() const override { return wall_ + static_cast<double>(now_) / 1000.0; }

    void advance(Millis by) {
        if (by > 0) now_ += by;
    }
    // Moves to a later time; an earlier one is ignored, since game time never goes back.
    void set(Millis to) {
        if (to > now_) now_ = to;
    }
    void advanceTo(Millis to) { set(to); }

private:
    Millis now_;
    double wall_;
};

}  // namespace velmorra::engine
