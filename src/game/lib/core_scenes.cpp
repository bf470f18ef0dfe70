// Changes of scene: the black and white fades, the zoom, the slides, and the two overlays that
// the black fade opens at fixed counts.

#include <exception>

#include "game/app/game.hpp"
#include "game/lib/core.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
constexpr int kPostcardThreshold = 20;
constexpr int kRateThreshold = 150;
constexpr Millis kOverlayDelayAfterFade = 100;
constexpr Millis kOverlayFade = 500;

std::shared_ptr<engine::RectShape> fullStageRect(engine::Group& root, engine::Color colour) {
    auto rect = std::make_shared<engine::RectShape>();
    // Wider and taller than the stage, so that no window shape shows an edge.
    rect->width = engine::Stage::kWidth * 3;
    rect->height = engine::Stage::kHeight * 3;
    rect->x = engine::Stage::centerX();
    rect->y = engine::Stage::centerY();
    rect->fill = engine::Paint::solid(colour);
    rect->alpha = 0;
    // While it is partly opaque it stops every touch from starting anything beneath it.
    rect->addTouchListener(
        [](const engine::TouchEvent& e) { return e.phase == engine::TouchEvent::Phase::Began; });
    root.insert(rect);
    return rect;
}
}  // namespace

Core::Core(Game& game)
    : game_{game},
      engine_{game.engine},
      owner_{game.engine.newOwner()},
      fadeRect_{fullStageRect(game.engine.stage.root(), {0, 0, 0, 1})},
      fadeWhiteRect_{fullStageRect(game.engine.stage.root(), {1, 1, 1, 1})} {}

Core::~Core() {
    engine_.endVisit(owner_);
    fadeRect_->removeSelf();
    fadeWhiteRect_->removeSelf();
}

std::optional<SceneName> Core::sceneNamed(std::string_view name) {
    if (!isSceneName(name)) return std::nullopt;
    // The list's own copy of the text lives for the whole run.
    for (auto known : kSceneNames) {
        if (known == name) return SceneName::unchecked(known);
    }
    return std::nullopt;
}

bool Core::canEnter(SceneName scene) const {
    if (engine_.scenes.has(scene.str())) return true;
    engine_.log("no scene " + scene.str() + " in this build: the change is refused, the player stays in " +
                engine_.scenes.currentName());
    return false;
}

bool Core::beginChange() {
    if (changeInFlight_) {
        engine_.log("a change of scene is already under way; this one is ignored");
        return false;
    }
    changeInFlight_ = true;
    return true;
}

void Core::endChange() { changeInFlight_ = false; }

void Core::prepareChange(bool clearBlack) {
    game_.saveSettingsIfHintCooldownTimer();
    engine_.tweens.cancelNode(*fadeWhiteRect_);
    fadeWhiteRect_->alpha = 0;
    if (clearBlack) {
        engine_.tweens.cancelNode(*fadeRect_);
        fadeRect_->alpha = 0;
    }
    game_.inventory.hideItemsHolder();
}

void Core::fadeThrough(engine::RectShape& rect, SceneName scene, Millis time, engine::Params params,
                       bool countForOverlays) {
    auto rectPtr = std::static_pointer_cast<engine::RectShape>(rect.shared_from_this());
    engine_.tween(rectPtr, {.alpha = 1.0},
                  {.time = time, .onComplete = [this, rectPtr, scene, time, params, countForOverlays] {
                       // The new scene may ask for the next change as soon as it is shown.
                       endChange();
                       // A scene that fails to build or to show must not leave the screen covered
                       // (and every touch swallowed): the fade back runs whatever happened.
                       std::exception_ptr failed;
                       try {
                           engine_.scenes.gotoScene(scene.str(), {.params = params});
                       } catch (...) {
                           failed = std::current_exception();
                       }
                       if (!changeInFlight_) engine_.tween(rectPtr, {.alpha = 0.0}, {.time = time, .owner = owner_});
                       if (failed) std::rethrow_exception(failed);
                       if (countForOverlays) countFade(time);
                   },
                   .owner = owner_});
}

bool Core::fadeToScene(SceneName scene, Millis time, engine::Params params) {
    if (!canEnter(scene) || !beginChange()) return false;
    prepareChange(true);
    fadeThrough(*fadeRect_, scene, time, std::move(params), true);
    return true;
}

bool Core::fadeWhiteToScene(SceneName scene, Millis time, engine::Params params) {
    if (!canEnter(scene) || !beginChange()) return false;
    // A black fade under way goes on; only a white one is abandoned.
    prepareChange(false);
    fadeThrough(*fadeWhiteRect_, scene, time, std::move(params), false);
    return true;
}

bool Core::zoomFadeToScene(SceneName scene, double x, double y, const engine::NodePtr& target, double scale,
                           Millis zoomTime, Millis fadeTime, engine::Params params) {
    if (!canEnter(scene) || !beginChange()) return false;
    prepareChange(true);
    if (target) {
        engine_.tweens.cancelNode(*target);
        engine_.tween(target,
                      {.x = engine::Stage::centerX() - x * scale, .y = engine::Stage::centerY() - y * scale,
                       .xScale = scale, .yScale = scale},
                      {.time = zoomTime, .owner = owner_});
    }
    fadeThrough(*fadeRect_, scene, fadeTime, std::move(params), false);
    return true;
}

void Core::slide(engine::Effect effect, SceneName scene, Millis time, engine::Params params) {
    if (!canEnter(scene) || !beginChange()) return;
    game_.saveSettingsIfHintCooldownTimer();
    game_.inventory.hideItemsHolder();
    changeWithEffect(scene, {.effect = effect, .time = time, .params = std::move(params)});
}

void Core::changeWithEffect(SceneName scene, engine::Change change) {
    Millis time = change.time;
    bool started = false;
    try {
        started = engine_.scenes.gotoScene(scene.str(), std::move(change));
    } catch (...) {
        // Not entered: the next change must not wait for a slide that never ran.
        endChange();
        throw;
    }
    if (!started) {
        endChange();
        return;
    }
    // The new scene is shown when the effect ends.
    engine_.after(time, [this] { endChange(); }, {.owner = owner_});
}

void Core::slideLeftToScene(SceneName s, Millis t, engine::Params p) { slide(engine::Effect::SlideLeft, s, t, p); }
void Core::slideRightToScene(SceneName s, Millis t, engine::Params p) { slide(engine::Effect::SlideRight, s, t, p); }
void Core::slideUpToScene(SceneName s, Millis t, engine::Params p) { slide(engine::Effect::SlideUp, s, t, p); }
void Core::slideDownToScene(SceneName s, Millis t, engine::Params p) { slide(engine::Effect::SlideDown, s, t, p); }

bool Core::crossFadeToScene(SceneName scene, Millis time, engine::Params params) {
    if (!canEnter(scene) || !beginChange()) return false;
    game_.saveSettingsIfHintCooldownTimer();
    changeWithEffect(scene, {.effect = engine::Effect::CrossFade, .time = time, .params = std::move(params)});
    return true;
}

void Core::countFade(Millis time) {
    auto& settings = game_.settings();
    bool gameBegun = !settings.currentScene.empty();
    std::deque<PendingOverlay> due;
    auto count = [&](double& counter, int threshold, bool closed, SceneName overlay, bool rate) {
        if (counter < threshold) {
            // The fade that reaches the threshold opens nothing itself.
            if (gameBegun) {
                counter += 1;
                game_.saveSettings();
            }
            return;
        }
        PendingOverlay overlayDue{overlay, rate};
        if (!closed && overlayStillDue(overlayDue)) due.push_back(overlayDue);
    };
    count(settings.overlayPostcardSceneCount, kPostcardThreshold, settings.overlayPostcardsFeatureClosed,
          "overlays.postcards_introduction", false);
    count(settings.overlayRateAppSceneCount, kRateThreshold, settings.overlayRateAppClosed, "overlays.rate_app",
          true);
    if (due.empty()) return;
    // Each fade opens only what it found due itself: a second fade inside the wait finds the same
    // overlays due, and they must not queue up to open again after the player has closed them.
    engine_.after(time + kOverlayDelayAfterFade, [this, due] {
        // An overlay already open (perhaps this same one, from an earlier fade) or a change under
        // way: this fade's overlays wait for the next qualifying fade.
        if (!engine_.scenes.overlayName().empty() || changeInFlight_) return;
        dueOverlays_ = due;
        openDueOverlay();
    }, {.owner = owner_});
}

bool Core::overlayStillDue(const PendingOverlay& due) const {
    const auto& settings = game_.settings();
    bool closed = due.rate ? settings.overlayRateAppClosed : settings.overlayPostcardsFeatureClosed;
    // The rate prompt's "remind me later" starts its count again: it is then no longer due.
    double count = due.rate ? settings.overlayRateAppSceneCount : settings.overlayPostcardSceneCount;
    if (count < (due.rate ? kRateThreshold : kPostcardThreshold)) return false;
    std::string scene = engine_.scenes.currentName();
    if (closed || game_.globals.preventPopups || scene.find("ui.") != std::string::npos) return false;
    if (due.rate && scene == "scenes.cavern_entrance") return false;
    return engine_.scenes.has(due.overlay.str());
}

void Core::openDueOverlay() {
    // Looked at again when the moment comes: the player may have moved on to a menu or a reveal.
    while (!dueOverlays_.empty() && engine_.scenes.overlayName().empty() && !changeInFlight_) {
        PendingOverlay due = dueOverlays_.front();
        dueOverlays_.pop_front();
        if (!overlayStillDue(due)) continue;
        game_.settings().overlayWasHUDOpen = game_.hud.visible();
        game_.saveSettings();
        game_.hud.hide();
        showOverlay(due.overlay, kOverlayFade);
        return;
    }
    // What could not open now waits for the next qualifying fade.
    dueOverlays_.clear();
}

void Core::showOverlay(SceneName overlay, Millis fadeTime) {
    engine_.scenes.showOverlay(overlay.str(), {.effect = engine::Effect::Fade, .time = fadeTime});
}

void Core::hideOverlay(Millis fadeTime) {
    engine_.scenes.hideOverlay({.effect = engine::Effect::Fade, .time = fadeTime});
    // A second overlay due on the same fade opens once this one is gone.
    if (!dueOverlays_.empty()) engine_.after(fadeTime, [this] { openDueOverlay(); }, {.owner = owner_});
}

}  // namespace velmorra::game
