#include "engine/scenes.hpp"

namespace velmorra::engine {

namespace {
constexpr const char* kTransitionTag = "engine.sceneChange";
constexpr const char* kOverlayTag = "engine.overlayChange";

void settle(Group& view) {
    view.x = view.y = 0;
    view.xScale = view.yScale = 1;
    view.rotation = 0;
    view.alpha = 1;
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
    tweens_.cancelTag(kTransitionTag);
    tweens_.cancelTag(kOverlayTag);
}

void SceneManager::add(const std::string& name, SceneFactory factory) { factories_[name] = std::move(factory); }

std::optional<ParamValue> SceneManager::variable(const std::string& key) const {
    auto it = variables_.find(key);
    if (it == variables_.end()) return std::nullopt;
    return it->second;
}

std::unique_ptr<Scene> SceneManager::make(const std::string& name) {
    auto scene = factories_.at(name)();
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
    if (transition_.active) finishTransition();
    runChange(name, change);
    return true;
}

void SceneManager::runChange(const std::string& name, const Change& change) {
    ++depth_;
    std::unique_ptr<Scene> old = std::move(current_);
    if (old) {
        old->view_->takesTouches = false;
        old->hide(Phase::Will);
        hooks_.endVisit(old->visit_);
    }
    std::unique_ptr<Scene> next = make(name);
    next->view_->takesTouches = false;
    layer_->insert(next->view_);
    next->create(change.params);
    next->show(Phase::Will, change.params);
    --depth_;
    current_ = std::move(next);
    leaving_ = std::move(old);

    Params params = change.params;
    transition_.finish = [this, params] {
        ++depth_;
        if (leaving_) {
            leaving_->hide(Phase::Did);
            leaving_->destroy();
            leaving_->view_->removeSelf();
            hooks_.endVisit(leaving_->visit_);
            retire(std::move(leaving_));
        }
        settle(*current_->view_);
        current_->view_->takesTouches = true;
        current_->show(Phase::Did, params);
        --depth_;
        if (pending_) {
            auto [pendingName, pendingChange] = std::move(*pending_);
            pending_.reset();
            gotoScene(pendingName, pendingChange);
        }
    };
    transition_.active = true;

    Group& in = *current_->view_;
    Group* out = leaving_ ? leaving_->view_.get() : nullptr;
    Millis now = hooks_.now();
    Millis time = std::max<Millis>(0, change.time);
    auto done = [this] { finishTransition(); };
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
        finishTransition();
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
            in.alpha = 0;
            tweens_.to(now, current_->view_, {.alpha = 1.0}, opts(time, Easing::Linear, done));
            if (out) tweens_.to(now, leaving_->view_, {.alpha = 0.0}, opts(time, Easing::Linear));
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
}

void SceneManager::finishTransition() {
    if (!transition_.active) return;
    transition_.active = false;
    tweens_.cancelTag(kTransitionTag);
    auto finish = std::move(transition_.finish);
    transition_.finish = nullptr;
    if (finish) finish();
}

void SceneManager::retire(std::unique_ptr<Scene> scene) {
    // Kept until the loop is between events: its own code may still be running.
    if (scene) retired_.push_back(std::move(scene));
}

void SceneManager::collect() { retired_.clear(); }

bool SceneManager::showOverlay(const std::string& name, Change change, bool modal) {
    if (!factories_.contains(name)) {
        if (hooks_.log) hooks_.log("no overlay named " + name);
        return false;
    }
    // A second overlay takes the place of the first.
    if (overlay_) hideOverlay({});
    ++depth_;
    auto next = make(name);
    next->view_->takesTouches = false;
    overlayLayer_->insert(next->view_);
    blocker_->isVisible = modal;
    blocker_->toFront();
    next->view_->toFront();
    next->create(change.params);
    next->show(Phase::Will, change.params);
    --depth_;
    overlay_ = std::move(next);

    Params params = change.params;
    Scene* shown = overlay_.get();
    auto did = [this, shown, params] {
        if (overlay_.get() != shown) return;
        settle(*shown->view_);
        shown->view_->takesTouches = true;
        shown->show(Phase::Did, params);
    };
    if (change.effect == Effect::None || change.time <= 0) {
        did();
    } else {
        shown->view_->alpha = 0;
        TweenOptions o;
        o.time = change.time;
        o.tag = kOverlayTag;
        o.onComplete = did;
        tweens_.to(hooks_.now(), shown->viewPtr(), {.alpha = 1.0}, o);
    }
    return true;
}

void SceneManager::hideOverlay(Change change) {
    if (!overlay_) return;
    tweens_.cancelTag(kOverlayTag);
    std::unique_ptr<Scene> leaving = std::move(overlay_);
    blocker_->isVisible = false;
    leaving->view_->takesTouches = false;
    leaving->hide(Phase::Will);
    hooks_.endVisit(leaving->visit_);
    auto shared = std::shared_ptr<Scene>(std::move(leaving));
    auto did = [this, shared] {
        shared->hide(Phase::Did);
        shared->destroy();
        shared->view_->removeSelf();
        hooks_.endVisit(shared->visit_);
    };
    if (change.effect == Effect::None || change.time <= 0) {
        did();
    } else {
        TweenOptions o;
        o.time = change.time;
        o.tag = kOverlayTag + std::string{".out"};
        o.onComplete = did;
        tweens_.to(hooks_.now(), shared->viewPtr(), {.alpha = 0.0}, o);
    }
}

}  // namespace velmorra::engine
