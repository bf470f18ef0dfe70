#include "engine/timers.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace velmorra::engine {

namespace {
// A wait too long to be added to the present waits for ever rather than wrapping round.
Millis later(Millis at, Millis by) {
    constexpr Millis kForever = std::numeric_limits<Millis>::max();
    return by > 0 && at > kForever - by ? kForever : at + by;
}
}  // namespace

TimerId Timers::after(Millis now, Millis delay, Callback fn, TimerOptions options) {
    if (delay < 0) delay = 0;
    TimerId id = next_++;
    Timer t;
    t.due = later(now, delay);
    t.delay = delay;
    t.remaining = options.iterations <= 0 ? 0 : options.iterations;
    t.tag = std::move(options.tag);
    t.owner = options.owner;
    t.fn = std::make_shared<Callback>(std::move(fn));
    timers_.emplace(id, std::move(t));
    return id;
}

bool Timers::cancel(TimerId id) { return timers_.erase(id) > 0; }

std::size_t Timers::cancelTag(const std::string& tag) {
    return std::erase_if(timers_, [&](const auto& kv) { return kv.second.tag == tag; });
}

std::size_t Timers::cancelOwner(OwnerId owner) {
    if (owner == kNoOwner) return 0;
    return std::erase_if(timers_, [&](const auto& kv) { return kv.second.owner == owner; });
}

void Timers::cancelAll() { timers_.clear(); }

bool Timers::pause(TimerId id, Millis now) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.paused) return false;
    it->second.paused = true;
    it->second.leftWhenPaused = std::max<Millis>(0, it->second.due - now);
    return true;
}

bool Timers::resume(TimerId id, Millis now) {
    auto it = timers_.find(id);
    if (it == timers_.end() || !it->second.paused) return false;
    it->second.paused = false;
    it->second.due = later(now, it->second.leftWhenPaused);
    return true;
}

bool Timers::isActive(TimerId id) const { return timers_.contains(id); }

void Timers::update(Millis now) {
    // Fire one timer at a time, always the earliest due, so that timers cancelled by a callback
    // are seen at once. Timers started by a callback wait for the next pass, and a repeating
    // timer with no delay fires once per pass: a callback that keeps starting itself at no delay
    // can never hold the loop.
    std::vector<TimerId> firedRepeating;
    const TimerId firstStartedNow = next_;
    for (;;) {
        TimerId best = 0;
        const Timer* bestTimer = nullptr;
        for (const auto& [id, t] : timers_) {
            if (id >= firstStartedNow) break;  // ids grow: the rest were all started meanwhile
            if (t.paused || t.due > now) continue;
            if (std::find(firedRepeating.begin(), firedRepeating.end(), id) != firedRepeating.end()) continue;
            if (bestTimer == nullptr || t.due < bestTimer->due) {
                best = id;
                bestTimer = &t;
            }
        }
        if (bestTimer == nullptr) return;
        auto fn = bestTimer->fn;
        auto it = timers_.find(best);
        Timer& t = it->second;
        if (t.remaining == 1) {
            timers_.erase(it);
        } else {
            if (t.remaining > 1) --t.remaining;
            t.due = later(t.due, std::max<Millis>(t.delay, 1));
            if (t.delay == 0) firedRepeating.push_back(best);
        }
        (*fn)();
    }
}

std::optional<Millis> Timers::nextDue() const {
    std::optional<Millis> best;
    for (const auto& [id, t] : timers_) {
        if (t.paused) continue;
        if (!best || t.due < *best) best = t.due;
    }
    return best;
}

}  // namespace velmorra::engine
