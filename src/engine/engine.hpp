#pragma once
// The engine as one object: the stage, time, animation, scenes and the ports to the outside.
// A game owns one; a test or the driver builds one over fake ports and a manual clock.

#include <functional>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/mailbox.hpp"
#include "engine/ports.hpp"
#include "engine/scenes.hpp"
#include "engine/stage.hpp"
#include "engine/timers.hpp"
#include "engine/tweens.hpp"

namespace velmorra::engine {

struct Ports {
    Clock& clock;
    Random& random;
    TextMeasurer& text;
    ImageSource& images;
    Files& files;
    Network& network;
    System& system;
    Audio& audio;
    // Where other threads hand their answers to the game's thread.
    Mailbox& mailbox;
    Renderer* renderer = nullptr;
};

class Engine {
public:
    explicit Engine(Ports ports);

    Ports ports;
    Stage stage;
    Timers timers;
    Tweens tweens;
    Display display;
    SceneManager scenes;
    Mailbox& mailbox;

    [[nodiscard]] Millis now() const { return ports.clock.now(); }

    TimerId after(Millis delay, std::function<void()> fn, TimerOptions options = {}) {
        return timers.after(now(), delay, std::move(fn), std::move(options));
    }
    TweenId tween(const NodePtr& node, TweenTo to, TweenOptions options = {}) {
        return tweens.to(now(), node, to, std::move(options));
    }
    // Ends what an owner started: its timers, tweens and stage listeners.
    void endVisit(OwnerId owner);
    // A fresh owner id for something that is not a scene (the heads-up display, say).
    OwnerId newOwner() { return nextOwner_++; }

    // Runs what is due: posted jobs, timers, tweens, sprites. Answers whether the picture may
    // have changed since the last call (input counts: see `touched`).
    bool update();
    // Input arrived: the next frame is drawn.
    void touched() { changed_ = true; }
    // The next moment something is due, when nothing moves; nothing: sleep until input.
    [[nodiscard]] std::optional<Millis> nextWake() const;
    // True while something moves: frames then follow the display.
    // A tween waiting for its delay, or held, moves nothing: the loop may sleep until it starts.
    [[nodiscard]] bool animating() const {
        return tweens.moving(now()) || display.anyPlaying() || scenes.changing();
    }

    // Runs a callback, handing what it throws to the error hook. Answers false when it threw.
    bool guarded(const std::function<void()>& fn);
    // Hears an unhandled error's message and where it came from; answers whether it was handled.
    std::function<bool(const std::string& message, const std::string& where)> onError;
    // Extra work of the loop's update (the mixer's fades, say), with its own next wake.
    std::function<void(Millis now)> onUpdate;
    std::function<std::optional<Millis>(Millis now)> nextWakeExtra;

    void log(const std::string& line) { ports.system.log(line); }

private:
    OwnerId nextOwner_ = 1;
    bool changed_ = true;
    bool spritesPlaying_ = false;
};

}  // namespace velmorra::engine
