/*
 * Runs one pass of the game loop and works out how long it may sleep afterwards. update reads the
 * time once, then takes posted jobs, due timers, tweens, sprites, the extra hook and the scene
 * change in that order; the steps that call back go through guarded, so a throw in one does not
 * cost the later ones. nextWake asks the same timers and tweens for the next due moment.
 */
#include "engine/engine.hpp"

#include <exception>

namespace velmorra::engine {

// The hooks capture this, so the engine has to stay at its address while scenes can call them.
Engine::Engine(Ports p)
    : ports{p},
      display{p.text, p.images, p.clock},
      scenes{stage, tweens,
             SceneManager::Hooks{[this] { return now(); }, [this](OwnerId o) { endVisit(o); },
                                 [this](const std::string& line) { log(line); }}},
      mailbox{p.mailbox} {}

void Engine::endVisit(OwnerId owner) {
    timers.cancelOwner(owner);
    tweens.cancelOwner(owner);
    stage.removeOwner(owner);
}

bool Engine::update() {
    bool changed = changed_;
    // Cleared before anything runs, so a touched() from a callback below counts for the next call.
    changed_ = false;
    Millis t = now();
    if (!mailbox.empty()) {
        mailbox.runPending([this](const Mailbox::Job& job) { guarded(job); });
        changed = true;
    }
    auto due = timers.nextDue();
    if (due && *due <= t) {
        guarded([&] { timers.update(t); });
        changed = true;
    }
    if (tweens.busy()) {
        // Tweens still waiting for their delay change nothing on the screen.
        if (tweens.moving(t)) changed = true;
        guarded([&] { tweens.update(t); });
    }
    // The pass on which the last sprite stops still counts as a change.
    bool wasPlaying = spritesPlaying_;
    spritesPlaying_ = display.advanceSprites();
    if (spritesPlaying_ || wasPlaying) changed = true;
    if (onUpdate) guarded([&] { onUpdate(t); });
    // May end a scene change whose tweens were cancelled, which runs scene code.
    bool wasChanging = scenes.changing();
    guarded([&] { scenes.collect(); });
    if (wasChanging && !scenes.changing()) changed = true;
    return changed;
}

// Timers due at 500 and a tween starting at 300 give 300. Posted jobs are not counted:
// Mailbox::post has its own wake.
std::optional<Millis> Engine::nextWake() const {
    std::optional<Millis> wake = timers.nextDue();
    auto earliest = [&](std::optional<Millis> t) {
        if (t && (!wake || *t < *wake)) wake = t;
    };
    earliest(tweens.nextStart());
    if (nextWakeExtra) earliest(nextWakeExtra(now()));
    return wake;
}

bool Engine::guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        std::string scene = scenes.currentName();
        if (!onError || !onError(e.what(), scene)) log("unhandled error in " + scene + ": " + e.what());
    } catch (...) {
        std::string scene = scenes.currentName();
        if (!onError || !onError("unknown error", scene)) log("unhandled error in " + scene);
    }
    return false;
}

}  // namespace velmorra::engine
