#pragma once
// The stage: the root of everything drawn, its fit to the window, and the routing of touches,
// keys, the mouse wheel and application events to whoever listens.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/timers.hpp"

namespace velmorra::engine {

struct KeyEvent {
    enum class Phase { Down, Up };
    std::string name;          // "back", "escape", "enter" (the keypad's enter too)
    Phase phase = Phase::Down;
};

struct WheelEvent {
    double dx = 0;
    double dy = 0;             // positive away from the player
    Vec2 at{};
};

// An application-wide named event: "resize", "suspend", "resume", "exit", or one of the game's.
struct AppEvent {
    std::string name;
    std::string detail;
};

class Stage {
public:
    static constexpr double kWidth = 1024;
    static constexpr double kHeight = 768;

    Stage();

    [[nodiscard]] Group& root() { return *root_; }
    [[nodiscard]] const std::shared_ptr<Group>& rootPtr() const { return root_; }

    // Fits the stage to a window of this many pixels, its width to the window's width: a wider
    // window cuts off the stage's top and bottom, a narrower one shows bands beyond them. The
    // visible edges are the window's, so in a narrow window screenTop is above the stage's top.
    void fitWindow(double pixelWidth, double pixelHeight);
    [[nodiscard]] double screenLeft() const { return left_; }
    [[nodiscard]] double screenTop() const { return top_; }
    [[nodiscard]] double screenRight() const { return kWidth - left_; }
    [[nodiscard]] double screenBottom() const { return kHeight - top_; }
    [[nodiscard]] double screenWidth() const { return kWidth - 2 * left_; }
    [[nodiscard]] double screenHeight() const { return kHeight - 2 * top_; }
    [[nodiscard]] static constexpr double centerX() { return kWidth / 2; }
    [[nodiscard]] static constexpr double centerY() { return kHeight / 2; }
    [[nodiscard]] Size windowPixels() const { return window_; }
    // Stage units to window pixels, and back.
    [[nodiscard]] Affine stageToWindow() const;
    [[nodiscard]] Vec2 windowToStage(Vec2 pixel) const;
    [[nodiscard]] bool isOnScreen(const Box& box) const;

    // Touches, in stage units. Answers whether some listener handled it.
    bool touch(TouchEvent::Phase phase, int id, Vec2 at, Millis now);
    // Sends the rest of a touch to one object, wherever it moves; nullptr lets go.
    void setFocus(Node* node, int touchId = 0);
    [[nodiscard]] Node* focus(int touchId = 0) const;
    // Every object that would take a touch at this point, front-most first.
    [[nodiscard]] std::vector<NodePtr> objectsAt(Vec2 at) const;

    ListenerId addKeyListener(std::function<bool(const KeyEvent&)> listener, OwnerId owner = kNoOwner);
    ListenerId addWheelListener(std::function<bool(const WheelEvent&)> listener, OwnerId owner = kNoOwner);
    ListenerId addEventListener(const std::string& name, std::function<void(const AppEvent&)> listener,
                                OwnerId owner = kNoOwner);
    void removeListener(ListenerId id);
    // Removes what an owner (a visit) added.
    void removeOwner(OwnerId owner);

    // Newest listener first, until one answers true; answers whether one did.
    bool key(const KeyEvent& event);
    bool wheel(const WheelEvent& event);
    // Every listener of that name hears it, oldest first.
    void dispatch(const AppEvent& event);

private:
    template <typename Fn>
    struct Listener {
        ListenerId id;
        OwnerId owner;
        std::string name;
        std::shared_ptr<Fn> fn;
    };
    template <typename Fn>
    static bool stillListed(const std::vector<Listener<Fn>>& list, ListenerId id);

    struct Focus {
        std::weak_ptr<Node> node;
        Vec2 start{};
    };

    std::shared_ptr<Group> root_;
    Size window_{kWidth, kHeight};
    double scale_ = 1;
    double left_ = 0;
    double top_ = 0;
    std::map<int, Focus> focus_;
    std::map<int, Vec2> starts_;
    ListenerId nextListener_ = 1;
    std::vector<Listener<std::function<bool(const KeyEvent&)>>> keys_;
    std::vector<Listener<std::function<bool(const WheelEvent&)>>> wheels_;
    std::vector<Listener<std::function<void(const AppEvent&)>>> events_;
};

}  // namespace velmorra::engine
