#pragma once
// One-shot and repeating timers on game time. Timers due at the same moment fire in the order
// they were started. A timer's callback may start or cancel any timer, itself included; one it
// starts fires in a later update, never in the one that started it.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/types.hpp"

namespace velmorra::engine {

using TimerId = std::uint64_t;
// Who started a timer or tween; ending a visit cancels everything its owner started.
using OwnerId = std::uint64_t;
inline constexpr OwnerId kNoOwner = 0;

struct TimerOptions {
    int iterations = 1;            // 0 or below: repeat for ever
    std::string tag;
    OwnerId owner = kNoOwner;
};

class Timers {
public:
    using Callback = std::function<void()>;

    TimerId after(Millis now, Millis delay, Callback fn, TimerOptions options = {});
    bool cancel(TimerId id);
    std::size_t cancelTag(const std::string& tag);
    std::size_t cancelOwner(OwnerId owner);
    void cancelAll();
    bool pause(TimerId id, Millis now);
    bool resume(TimerId id, Millis now);
    [[nodiscard]] bool isActive(TimerId id) const;

    // Fires everything due by `now`, in order of due time and then of starting.
    void update(Millis now);
    // When the next timer falls due, if any.
    [[nodiscard]] std::optional<Millis> nextDue() const;
    [[nodiscard]] std::size_t size() const { return timers_.size(); }

private:
    struct Timer {
        Millis due = 0;
        Millis delay = 0;
        int remaining = 1;         // 0 for ever
        std::string tag;
        OwnerId owner = kNoOwner;
        bool paused = false;
        Millis leftWhenPaused = 0;
        std::shared_ptr<Callback> fn;
    };
    TimerId next_ = 1;
    std::map<TimerId, Timer> timers_;
};

}  // namespace velmorra::engine
