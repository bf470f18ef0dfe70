#include "engine/scenes.hpp"

#include <exception>
#include <utility>

namespace velmorra::engine {

namespace {
constexpr const char* kTransitionTag = "engine.sceneChange";
constexpr const char* kOverlayTag = "engine.overlayChange";
constexpr const char* kOverlayOutTag = "engine.overlayChange.out";

void settle(Group& view) {
    view.x = view.y = 0;
    view.xScale = view.yScale = 1;
    view.rotation = 0;
    view.alpha = 1;
}

// Counts how deep the manager is inside scene code, whatever that code throws.
struct Inside {
    explicit Inside(int& depth) : depth_{depth} { ++depth_; }
    ~Inside() { --depth_; }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;
    int& depth_;
};

// Runs scene code, keeping the first thing it throws so that a change is brought to a steady
// state before the error goes on to the loop.
template <typename Fn>
void shielded(std::exception_ptr& first, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        if (!first) first = std::current_exception();
    }
}

void rethrowIf(const std::exception_ptr& error) {
    if (error) std::rethrow_exception(error);
}
}  // namespace

SceneManager::SceneManager(Stage& stage, Tweens& tweens, Hooks hooks)
    : stage_{stage},
      tweens_{tweens},
      hooks_{std::move(hooks)},
      layer_{std::make_shared<Group>()},
      overlayLayer_{std::make_shared<Group>()},
      blocker_{std::make_shared<RectShape>()} {
    stage_.root().insert(layer_);
    stage_.root().insert(overlayLayer_);
    // Under a modal overlay nothing else may be touched: the blocker covers any window shape.
    blocker_->width = Stage::kWidth * 3;
    blocker_->height = Stage::kHeight * 3;
    blocker_->x = Stage::centerX();
    blocker_->y = Stage::centerY();
    blocker_->alpha = 0;
    blocker_->isHitTestable = true;
    blocker_->isVisible = false;
    blocker_->addTouchListener([](const TouchEvent&) { return true; });
    overlayLayer_->insert(blocker_);
}

SceneManager::~SceneManager() {
    // Their completions would reach a manager that is gone.
    tweens_.cancelTag(kTransitionTag);
    tweens_.cancelTag(kOverlayTag);
    tweens_.cancelTag(kOverlayOutTag);
}

void SceneManager::add(const std::string& name, SceneFactory factory) { factories_[name] = std::move(factory); }

std::optional<ParamValue> SceneManager::variable(const std::string& key) const {
    auto it = variables_.find(key);
    if (it == variables_.end()) return std::nullopt;
    return it->second;
}

std::unique_ptr<Scene> SceneManager::make(const std::string& name) {
    auto it = factories_.find(name);
    std::unique_ptr<Scene> scene = it != factories_.end() && it->second ? it->second() : nullptr;
    if (!scene) {
        if (hooks_.log) hooks_.log("scene " + name + " could not be made");
        return nullptr;
    }
    scene->name_ = name;
    scene->visit_ = newVisit();
    return scene;
}

bool SceneManager::gotoScene(const std::string& name, Change change) {
    if (!factories_.contains(name)) {
        if (hooks_.log) hooks_.log("no scene named " + name);
        return false;
    }
    if (depth_ > 0) {
        // Asked for from inside a scene's own create, show or hide: it follows once that is done.
        pending_ = {name, std::move(change)};
        return true;
    }
    // The last request wins: the change under way ends at once, and what its scenes asked for
    // meanwhile gives way to this.
    std::exception_ptr error;
    if (transition_.active) shielded(error, [this] { finishTransition(); });
    pending_.reset();
    auto next = make(name);
    if (!next) {
        rethrowIf(error);
        return false;
    }
    shielded(error, [&] { runChange(std::move(next), change); });
    rethrowIf(error);
    return true;
}

void SceneManager::runChange(std::unique_ptr<Scene> next, const Change& change) {
    next->view_->takesTouches = false;
    layer_->insert(next->view_);
    {
        Inside inside{depth_};
        try {
            next->create(change.params);
            next->show(Phase::Will, change.params);
        } catch (...) {
            // A scene that cannot be built is not entered; the one shown stays as it was.
            hooks_.endVisit(next->visit_);
            next->view_->removeSelf();
            retire(std::move(next));
            pending_.reset();
            throw;
        }
    }

    std::exception_ptr error;
    std::unique_ptr<Scene> old = std::move(current_);
    current_ = std::move(next);
    if (old) {
        old->view_->takesTouches = false;
        // Its visit ends before its own handler runs, so that what the handler starts as it
        // hides (its clouds fading out) plays on until hide "did".
        hooks_.endVisit(old->visit_);
        Inside inside{depth_};
        shielded(error, [&] { old->hide(Phase::Will); });
    }
    leaving_ = std::move(old);

    Params params = change.params;
    transition_.finish = [this, params] {
        std::exception_ptr failed;
        {
            Inside inside{depth_};
            if (leaving_) {
                std::unique_ptr<Scene> left = std::move(leaving_);
                shielded(failed, [&] { left->hide(Phase::Did); });
                shielded(failed, [&] { left->destroy(); });
                left->view_->removeSelf();
                hooks_.endVisit(left->visit_);
                retire(std::move(left));
            }
            settle(*current_->view_);
            current_->view_->takesTouches = true;
            shielded(failed, [&] { current_->show(Phase::Did, params); });
        }
        rethrowIf(failed);
    };
    transition_.active = true;

    Group& in = *current_->view_;
    Group* out = leaving_ ? leaving_->view_.get() : nullptr;
    Millis now = hooks_.now();
    Millis time = std::max<Millis>(0, change.time);
    auto done = [this] {
        finishTransition();
        runPending();
    };
    auto opts = [&](Millis t, Easing e, std::function<void()> complete = {}) {
        TweenOptions o;
        o.time = t;
        o.easing = e;
        o.tag = kTransitionTag;
        o.onComplete = std::move(complete);
        return o;
    };
    const double w = Stage::kWidth, h = Stage::kHeight;
    auto slide = [&](double dx, double dy) {
        in.x = dx;
        in.y = dy;
        tweens_.to(now, current_->view_, {.x = 0.0, .y = 0.0}, opts(time, Easing::OutQuad, done));
        if (out) tweens_.to(now, leaving_->view_, {.x = -dx, .y = -dy}, opts(time, Easing::OutQuad));
    };

    if (time == 0 || change.effect == Effect::None) {
        shielded(error, done);
        rethrowIf(error);
        return;
    }
    switch (change.effect) {
        case Effect::Fade: {
            // Out, then in: the two scenes are never seen together.
            in.alpha = 0;
            auto fadeIn = [this, now, time, opts, done] {
                if (!current_) return;
                tweens_.to(now + time / 2, current_->view_, {.alpha = 1.0}, opts(time - time / 2, Easing::Linear, done));
            };
            if (out) {
                tweens_.to(now, leaving_->view_, {.alpha = 0.0}, opts(time / 2, Easing::Linear, [this, fadeIn] {
                    if (transition_.active) fadeIn();
                }));
            } else {
                fadeIn();
            }
            break;
        }
        case Effect::CrossFade:
            // Only the new scene fades, in over the old one, which stays wholly opaque under it
            // until it goes: fading both would let the backdrop show through at the midpoint (a
            // quarter darker over black) and blend twice the pixels each frame.
            in.alpha = 0;
            tweens_.to(now, current_->view_, {.alpha = 1.0}, opts(time, Easing::Linear, done));
            break;
        case Effect::SlideLeft: slide(w, 0); break;
        case Effect::SlideRight: slide(-w, 0); break;
        case Effect::SlideUp: slide(0, h); break;
        case Effect::SlideDown: slide(0, -h); break;
        case Effect::Zoom: {
            // The new scene grows out of the middle of the screen over the old one.
            in.alpha = 0;
            in.xScale = in.yScale = 0.01;
            in.x = Stage::centerX() * (1 - in.xScale);
            in.y = Stage::centerY() * (1 - in.yScale);
            tweens_.to(now, current_->view_, {.x = 0.0, .y = 0.0, .xScale = 1.0, .yScale = 1.0, .alpha = 1.0},
                       opts(time, Easing::OutQuad, done));
            if (out) tweens_.to(now, leaving_->view_, {.alpha = 0.0}, opts(time, Easing::Linear));
            break;
        }
        case Effect::None: break;
    }
    rethrowIf(error);
}

void SceneManager::finishTransition() {
    if (!transition_.active) return;
    transition_.active = false;
    tweens_.cancelTag(kTransitionTag);
    auto finish = std::move(transition_.finish);
    transition_.finish = nullptr;
    if (finish) finish();
}

void SceneManager::runPending() {
    if (!pending_ || depth_ > 0 || transition_.active) return;
    auto [name, change] = std::move(*pending_);
    pending_.reset();
    gotoScene(name, change);
}

void SceneManager::retire(std::unique_ptr<Scene> scene) {
    // Kept until the loop is between events: its own code may still be running.
    if (scene) retired_.push_back(std::move(scene));
}

void SceneManager::collect() {
    // A change, or an overlay's fade, whose tweens were cancelled from outside (the game's zoom
    // cancels every tween on the view it zooms) would otherwise never end.
    if (depth_ == 0) {
        std::exception_ptr error;
        if (transition_.active && !tweens_.hasTag(kTransitionTag)) {
            shielded(error, [this] {
                finishTransition();
                runPending();
            });
        }
        if (overlayDid_ && !tweens_.hasTag(kOverlayTag)) shielded(error, [this] { finishOverlayEntering(); });
        if (overlayLeaving_ && !tweens_.hasTag(kOverlayOutTag)) shielded(error, [this] { finishOverlayLeaving(); });
        retired_.clear();
        rethrowIf(error);
        return;
    }
    retired_.clear();
}

bool SceneManager::showOverlay(const std::string& name, Change change, bool modal) {
    if (!factories_.contains(name)) {
        if (hooks_.log) hooks_.log("no overlay named " + name);
        return false;
    }
    auto next = make(name);
    if (!next) return false;
    // A second overlay takes the place of the first.
    std::exception_ptr error;
    if (overlay_) shielded(error, [this] { hideOverlay({}); });
    next->view_->takesTouches = false;
    overlayLayer_->insert(next->view_);
    blocker_->isVisible = modal;
    blocker_->toFront();
    next->view_->toFront();
    {
        Inside inside{depth_};
        try {
            next->create(change.params);
            next->show(Phase::Will, change.params);
        } catch (...) {
            hooks_.endVisit(next->visit_);
            next->view_->removeSelf();
            blocker_->isVisible = false;
            retire(std::move(next));
            throw;
        }
    }
    overlay_ = std::move(next);

    Params params = change.params;
    Scene* shown = overlay_.get();
    overlayDid_ = [this, shown, params] {
        if (overlay_.get() != shown) return;
        settle(*shown->view_);
        shown->view_->takesTouches = true;
        shown->show(Phase::Did, params);
    };
    if (change.effect == Effect::None || change.time <= 0) {
        shielded(error, [this] { finishOverlayEntering(); });
    } else {
        shown->view_->alpha = 0;
        TweenOptions o;
        o.time = change.time;
        o.tag = kOverlayTag;
        o.onComplete = [this] { finishOverlayEntering(); };
        tweens_.to(hooks_.now(), shown->viewPtr(), {.alpha = 1.0}, o);
    }
    shielded(error, [this] { runPending(); });
    rethrowIf(error);
    return true;
}

void SceneManager::finishOverlayEntering() {
    tweens_.cancelTag(kOverlayTag);
    auto did = std::move(overlayDid_);
    overlayDid_ = nullptr;
    if (did) did();
}

void SceneManager::hideOverlay(Change change) {
    if (!overlay_) return;
    tweens_.cancelTag(kOverlayTag);
    overlayDid_ = nullptr;
    std::exception_ptr error;
    // One still fading out from before goes at once.
    shielded(error, [this] { finishOverlayLeaving(); });
    std::unique_ptr<Scene> leaving = std::move(overlay_);
    blocker_->isVisible = false;
    leaving->view_->takesTouches = false;
    hooks_.endVisit(leaving->visit_);
    Scene* left = leaving.get();
    overlayLeaving_ = std::move(leaving);
    shielded(error, [left] { left->hide(Phase::Will); });
    // Its hide "will" may itself have shown or hidden an overlay.
    if (overlayLeaving_.get() == left) {
        if (change.effect == Effect::None || change.time <= 0) {
            shielded(error, [this] { finishOverlayLeaving(); });
        } else {
            TweenOptions o;
            o.time = change.time;
            o.tag = kOverlayOutTag;
            o.onComplete = [this] { finishOverlayLeaving(); };
            tweens_.to(hooks_.now(), left->viewPtr(), {.alpha = 0.0}, o);
        }
    }
    rethrowIf(error);
}

void SceneManager::finishOverlayLeaving() {
    if (!overlayLeaving_) return;
    tweens_.cancelTag(kOverlayOutTag);
    std::unique_ptr<Scene> left = std::move(overlayLeaving_);
    std::exception_ptr error;
    shielded(error, [&] { left->hide(Phase::Did); });
    shielded(error, [&] { left->destroy(); });
    left->view_->removeSelf();
    hooks_.endVisit(left->visit_);
    // Kept until the loop is between events: this may run from the overlay's own button.
    retire(std::move(left));
    rethrowIf(error);
}

}  // namespace velmorra::engine
