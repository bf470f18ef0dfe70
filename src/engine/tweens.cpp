/*
 * Moves object fields towards target values over game time. Starting a tween puts it in a shared
 * list; each update pass writes interpolated values for those past their start time and drops the
 * ones that ended or whose object is gone. Completions run only after that pass, and cancelling
 * reaches both the list and the tweens whose completions are still to be called. Tweens on the
 * same field do not replace one another: the one started later writes last.
 */
#include "engine/tweens.hpp"

#include <algorithm>

namespace velmorra::engine {

namespace {
// Looked up afresh on each use, so a mask removed while its tween runs gives null and that channel
// is skipped.
double* maskField(Node& node, int axis) {
    if (!node.mask) return nullptr;
    return axis == 0 ? &node.mask->x : &node.mask->y;
}
}  // namespace

// Returns 0 for a null node, which no tween has as its id.
TweenId Tweens::to(Millis now, const NodePtr& node, TweenTo target, TweenOptions options) {
    if (!node) return 0;
    auto t = std::make_shared<Tween>();
    t->id = next_++;
    t->node = node;
    // Only compared with other addresses, never dereferenced; the weak pointer is what reaches the
    // object.
    t->key = node.get();
    t->target = target;
    t->options = std::move(options);
    t->startAt = now + std::max<Millis>(0, t->options.delay);
    tweens_.push_back(t);
    // Without a delay the starting values are taken now, so later changes to the node before the
    // next update do not shift them. A delayed tween takes them when its wait ends.
    if (t->options.delay <= 0) begin(*t, *node);
    return t->id;
}

// Puts the node at the start values at once, even when there is a delay, and tweens back to where
// it stood. With x at 300 and a start of 100, x becomes 100 and the target 300.
TweenId Tweens::from(Millis now, const NodePtr& node, TweenTo start, TweenOptions options) {
    if (!node) return 0;
    TweenTo target;
    auto swap = [](std::optional<double>& from, std::optional<double>& to, double& field) {
        if (from) {
            to = field;
            field = *from;
        }
    };
    swap(start.x, target.x, node->x);
    swap(start.y, target.y, node->y);
    swap(start.xScale, target.xScale, node->xScale);
    swap(start.yScale, target.yScale, node->yScale);
    swap(start.rotation, target.rotation, node->rotation);
    swap(start.alpha, target.alpha, node->alpha);
    if (node->mask) {
        swap(start.maskX, target.maskX, node->mask->x);
        swap(start.maskY, target.maskY, node->mask->y);
    }
    return to(now, node, target, std::move(options));
}

void Tweens::begin(Tween& tween, Node& node) {
    tween.started = true;
    tween.channels.clear();
    auto add = [&](const std::optional<double>& to, double Node::*field) {
        if (to) tween.channels.push_back({field, -1, node.*field, *to});
    };
    add(tween.target.x, &Node::x);
    add(tween.target.y, &Node::y);
    add(tween.target.xScale, &Node::xScale);
    add(tween.target.yScale, &Node::yScale);
    add(tween.target.rotation, &Node::rotation);
    add(tween.target.alpha, &Node::alpha);
    // Mask channels have a null field and an axis instead, which is how apply tells them apart.
    for (int axis = 0; axis < 2; ++axis) {
        const auto& to = axis == 0 ? tween.target.maskX : tween.target.maskY;
        if (double* f = maskField(node, axis); to && f) tween.channels.push_back({nullptr, axis, *f, *to});
    }
}

void Tweens::apply(Tween& tween, Node& node, double fraction) {
    double k = fraction >= 1 ? 1 : ease(tween.options.easing, fraction);
    for (const auto& c : tween.channels) {
        // At the end, the target itself: no rounding error is left behind.
        double v = fraction >= 1 ? c.to : c.from + (c.to - c.from) * k;
        if (c.field != nullptr) {
            node.*(c.field) = v;
        } else if (double* f = maskField(node, c.maskAxis)) {
            *f = v;
        }
    }
}

void Tweens::update(Millis now) {
    // Completions run after this pass, so they may start or cancel tweens freely.
    std::vector<std::shared_ptr<Tween>> finished;
    // A copy is walked because tweens are erased from the list during the pass.
    auto current = tweens_;
    for (auto& t : current) {
        if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) continue;  // cancelled meanwhile
        auto node = t->node.lock();
        if (!node) {
            std::erase(tweens_, t);
            continue;
        }
        if (t->paused || now < t->startAt) continue;
        if (!t->started) begin(*t, *node);
        Millis time = std::max<Millis>(0, t->options.time);
        // A start at 1000 with a time of 500 gives 0.5 at 1250. At 1700 it gives 1.4, which is
        // capped to 1 for apply. No time at all counts as finished, avoiding a division by zero.
        double fraction = time == 0 ? 1.0 : static_cast<double>(now - t->startAt) / static_cast<double>(time);
        apply(*t, *node, std::min(1.0, fraction));
        if (fraction >= 1) {
            std::erase(tweens_, t);
            finished.push_back(t);
        }
    }
    // A completion may cancel tweens that ended in this same update (a scene change ends the
    // visit's tweens): those do not call theirs.
    struct Finishing {
        // Puts the previous list back even if a completion throws, so finishing_ never points at a
        // dead local; an update called from within a completion nests the same way.
        Tweens& tweens;
        std::vector<std::shared_ptr<Tween>>* outer;
        ~Finishing() { tweens.finishing_ = outer; }
    } scope{*this, finishing_};
    finishing_ = &finished;
    for (const auto& t : finished) {
        if (!t->cancelled && t->options.onComplete) t->options.onComplete();
    }
}

template <typename Match>
std::size_t Tweens::cancelWhere(Match match) {
    // Tweens here have already left the main list, so they are silenced but not counted:
    // cancelling one by id returns false.
    if (finishing_ != nullptr) {
        for (auto& t : *finishing_)
            if (match(*t)) t->cancelled = true;
    }
    return std::erase_if(tweens_, [&](const auto& t) {
        if (!match(*t)) return false;
        t->cancelled = true;
        return true;
    });
}

bool Tweens::cancel(TweenId id) {
    return cancelWhere([id](const Tween& t) { return t.id == id; }) > 0;
}

std::size_t Tweens::cancelNode(const Node& node) {
    return cancelWhere([&](const Tween& t) { return t.key == &node; });
}

std::size_t Tweens::cancelTag(const std::string& tag) {
    return cancelWhere([&](const Tween& t) { return t.options.tag == tag; });
}

std::size_t Tweens::cancelOwner(OwnerId owner) {
    // Otherwise this would cancel every tween started without an owner.
    if (owner == kNoOwner) return 0;
    return cancelWhere([&](const Tween& t) { return t.options.owner == owner; });
}

void Tweens::cancelAll() {
    cancelWhere([](const Tween&) { return true; });
}

bool Tweens::hasTag(const std::string& tag) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->options.tag == tag; });
}

void Tweens::pauseNode(const Node& node, Millis now) {
    for (auto& t : tweens_) {
        // A second pause is ignored, so the time of the first one stands.
        if (t->key == &node && !t->paused) {
            t->paused = true;
            t->pausedAt = now;
        }
    }
}

void Tweens::resumeNode(const Node& node, Millis now) {
    for (auto& t : tweens_) {
        if (t->key == &node && t->paused) {
            t->paused = false;
            // Shifting the start by the time held keeps progress, or the rest of a delay,
            // unchanged. Started at 1000, paused at 1200 and resumed at 1700, the start becomes
            // 1500: still 200 ms in.
            t->startAt += now - t->pausedAt;
        }
    }
}

bool Tweens::moving(Millis now) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [now](const auto& t) { return !t->paused && t->startAt <= now; });
}

// The result may lie in the past, since tweens already running count too; held ones do not.
std::optional<Millis> Tweens::nextStart() const {
    std::optional<Millis> best;
    for (const auto& t : tweens_) {
        if (t->paused) continue;
        if (!best || t->startAt < *best) best = t->startAt;
    }
    return best;
}

}  // namespace velmorra::engine
