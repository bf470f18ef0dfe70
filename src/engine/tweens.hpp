#pragma once
// Tweens of an object's position, scale, rotation and alpha (and a mask's offset). Several may
// run on one object; each ends exactly on its target and then calls its completion. A cancelled
// tween never calls it, even one that ended in the same update as the completion cancelling it;
// nor does one whose object was freed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/easing.hpp"
#include "engine/node.hpp"
#include "engine/timers.hpp"

namespace velmorra::engine {

using TweenId = std::uint64_t;

struct TweenTo {
    std::optional<double> x, y, xScale, yScale, rotation, alpha, maskX, maskY;
};

struct TweenOptions {
    Millis time = 500;
    Millis delay = 0;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
    std::string tag;
    OwnerId owner = kNoOwner;
};

class Tweens {
public:
    TweenId to(Millis now, const NodePtr& node, TweenTo target, TweenOptions options = {});
    // Moves from the given values to where the object stands now.
    TweenId from(Millis now, const NodePtr& node, TweenTo start, TweenOptions options = {});

    bool cancel(TweenId id);
    std::size_t cancelNode(const Node& node);
    std::size_t cancelTag(const std::string& tag);
    std::size_t cancelOwner(OwnerId owner);
    void cancelAll();
    // Holds or lets go on all tweens of an object.
    void pauseNode(const Node& node, Millis now);
    void resumeNode(const Node& node, Millis now);

    void update(Millis now);
    // True while some tween is running or waiting for its delay.
    [[nodiscard]] bool busy() const { return !tweens_.empty(); }
    // True while some tween moves something at `now`: started, not waiting, not held.
    [[nodiscard]] bool moving(Millis now) const;
    [[nodiscard]] std::optional<Millis> nextStart() const;
    [[nodiscard]] std::size_t size() const { return tweens_.size(); }
    // Whether some tween with this tag is still to run or to end.
    [[nodiscard]] bool hasTag(const std::string& tag) const;

private:
    struct Channel {
        double Node::*field = nullptr;  // or the mask's offset
        int maskAxis = -1;              // 0 x, 1 y
        double from = 0;
        double to = 0;
    };
    struct Tween {
        TweenId id = 0;
        std::weak_ptr<Node> node;
        const Node* key = nullptr;
        TweenTo target;
        TweenOptions options;
        Millis startAt = 0;
        bool started = false;
        bool paused = false;
        bool cancelled = false;   // its completion is not called
        Millis pausedAt = 0;
        std::vector<Channel> channels;
    };
    static void begin(Tween& tween, Node& node);
    static void apply(Tween& tween, Node& node, double fraction);
    // Removes the tweens that match, and keeps those that just ended from calling their
    // completion; answers how many were removed.
    template <typename Match>
    std::size_t cancelWhere(Match match);

    TweenId next_ = 1;
    std::vector<std::shared_ptr<Tween>> tweens_;
    // Tweens that ended in this update and whose completions are being called.
    std::vector<std::shared_ptr<Tween>>* finishing_ = nullptr;
};

}  // namespace velmorra::engine
