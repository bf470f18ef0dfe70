/*
 * Keeps at most two message bars, one for the heads-up display and one for a scene, and sends each
 * message to the one that serves now. show() and showKey() choose the bar through active() and
 * hand it to showOn(), which sets the text, fades the bar in if needed and starts its timer; the
 * timer ends in fadeOut(). Timers and tap listeners hold a bar only weakly, so one that has been
 * replaced or dropped is simply not found.
 */
#include "game/lib/message.hpp"

#include <array>

namespace velmorra::game {

using engine::Millis;

namespace {
constexpr double kBarAlpha = 0.8;
constexpr double kBackgroundOffset = 40;
constexpr double kTextOffset = 41;
constexpr double kTextMargin = 60;
constexpr engine::Color kGold = engine::Color::rgb255(224, 202, 118);
constexpr std::array<std::string_view, 3> kWrongItemKeys{"wrongItemMessage1", "wrongItemMessage2",
                                                         "wrongItemMessage3"};
// text() and key() answer by reference, so with no bar they need an empty string that outlives the
// call.
const std::string kNothing;
}  // namespace

struct Message::Bar {
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::RectShape> background;
    std::shared_ptr<engine::Text> text;
    std::optional<engine::TimerId> hideTimer;
    // Set for a scene's own bar: the view it was built in.
    std::weak_ptr<engine::Node> sceneView;
};

Message::Message(engine::Engine& engine, const Texts& texts, std::string font)
    : engine_{engine}, texts_{texts}, font_{std::move(font)}, owner_{engine.newOwner()} {
    // The display's own bar keeps its place when the window changes; its width stays as built.
    engine_.stage.addEventListener("resize", [this](const engine::AppEvent&) {
        if (home_) place(*home_);
        if (scene_) place(*scene_);
    }, owner_);
}

Message::~Message() {
    engine_.endVisit(owner_);
    remove(scene_);
    remove(home_);
}

// The pending timer is not cancelled here: resetting the pointer lets the bar go, and the timer's
// weak reference then finds nothing.
void Message::remove(std::shared_ptr<Bar>& bar) {
    if (!bar) return;
    engine_.tweens.cancelNode(*bar->group);
    bar->group->removeTouchListeners();
    bar->group->removeSelf();
    bar.reset();
}

std::shared_ptr<Message::Bar> Message::build(engine::Group& parent) {
    auto& display = engine_.display;
    auto bar = std::make_shared<Bar>();
    bar->group = display.group(parent);
    bar->group->alpha = 0;
    double width = engine_.stage.screenWidth();
    bar->background = display.rect(*bar->group, 0, 0, width, kBarHeight);
    bar->background->fill = engine::Paint::solid({0, 0, 0, 1});
    bar->background->alpha = kBarAlpha;
    bar->text = display.text(*bar->group, "", 0, 0,
                             {.font = font_, .size = kFontSize, .width = width - kTextMargin,
                              .align = engine::TextStyle::Align::Centre});
    bar->text->fill = engine::Paint::solid(kGold);
    place(*bar);

    // A tap anywhere on a visible bar puts it away and goes no further; a hidden bar is at
    // alpha 0 and so takes no touch at all.
    std::weak_ptr<Bar> weak = bar;
    bar->group->addTouchListener([this, weak](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchEvent::Phase::Began || weak.expired()) return false;
        hide();
        return true;
    });
    return bar;
}

void Message::place(Bar& bar) const {
    double top = engine_.stage.screenTop();
    bar.background->setPosition(engine::Stage::centerX(), top + kBackgroundOffset);
    bar.text->setPosition(engine::Stage::centerX(), top + kTextOffset);
}

void Message::load(engine::Group& parent) {
    engine::Scene* scene = engine_.scenes.current();
    // Any depth inside the shown scene's view counts. Only the bar of the same kind is replaced;
    // the other one stays.
    bool inScene = scene != nullptr && parent.isDescendantOf(scene->view());
    std::shared_ptr<Bar>& slot = inScene ? scene_ : home_;
    remove(slot);
    slot = build(parent);
    if (inScene) slot->sceneView = scene->viewPtr();
}

// Compares views, not just scenes, so a scene's bar serves only while the very view it was built
// in is shown. It changes nothing, which lets the const queries use it.
const Message::Bar* Message::activeNow() const {
    if (scene_) {
        engine::Scene* scene = engine_.scenes.current();
        auto view = scene_->sceneView.lock();
        if (view && scene != nullptr && view == scene->viewPtr()) return scene_.get();
    }
    return home_.get();
}

// Lets go of the bar without taking its nodes out of the scene's view, unlike remove().
void Message::forgetLeftScene() {
    // The scene that built its own bar has been left: from here on the display's bar speaks.
    if (scene_ && activeNow() != scene_.get()) scene_.reset();
}

std::shared_ptr<Message::Bar> Message::active() {
    forgetLeftScene();
    return scene_ ? scene_ : home_;
}

bool Message::show(std::string text, Millis time) {
    auto bar = active();
    if (bar) showOn(bar, std::move(text), {}, time);
    return true;
}

bool Message::showKey(std::string_view key, Millis time) {
    auto bar = active();
    if (bar) showOn(bar, texts_.getLangText(key), std::string{key}, time);
    return true;
}

void Message::showOn(const std::shared_ptr<Bar>& shown, std::string text, std::string key, Millis time) {
    Bar& bar = *shown;
    // A fade-out still running would otherwise carry the new text away with it.
    engine_.tweens.cancelNode(*bar.group);
    bool empty = text.empty();
    bar.text->setText(std::move(text));
    bar.text->key = std::move(key);
    if (bar.group->alpha > 0) {
        // Shown or fading either way: the new text stands at once, with no second fade-in.
        bar.group->alpha = 1;
    } else if (!empty) {
        engine_.tween(bar.group, {.alpha = 1.0}, {.time = kFadeIn, .owner = owner_});
    } else {
        // An empty text on a hidden bar is stored but starts neither fade nor timer. On a visible
        // bar it replaces the old text and the time starts again.
        return;
    }
    // The display time counts from now, the start of any fade-in.
    cancelHideTimer(bar);
    std::weak_ptr<Bar> alive = shown;
    // With the default times the bar is full at 200 ms, begins to fade at 4000 and is gone at
    // 5000.
    bar.hideTimer = engine_.after(time, [this, alive] {
        auto held = alive.lock();
        if (!held) return;
        // The timer has fired, so its id is forgotten and no later call tries to cancel it.
        held->hideTimer.reset();
        fadeOut(*held, kFadeOutAfterDisplay);
    }, {.owner = owner_});
}

void Message::cancelHideTimer(Bar& bar) {
    if (bar.hideTimer) engine_.timers.cancel(*bar.hideTimer);
    bar.hideTimer.reset();
}

void Message::fadeOut(Bar& bar, Millis time) {
    // Cancelled before the alpha is tested: a fade-in that has only just begun may still be at 0
    // and would otherwise go on to show the bar.
    engine_.tweens.cancelNode(*bar.group);
    if (bar.group->alpha <= 0) return;
    engine_.tween(bar.group, {.alpha = 0.0}, {.time = time, .owner = owner_});
}

void Message::hide() {
    // A scene's own bar still on screen as its scene leaves fades with it.
    for (Bar* bar : {scene_.get(), home_.get()}) {
        if (bar == nullptr) continue;
        cancelHideTimer(*bar);
        fadeOut(*bar, kFadeOutOnHide);
    }
    // Must come after the loop, or the bar of a scene being left would be dropped before it could
    // fade.
    forgetLeftScene();
}

bool Message::wrongItem() {
    int pick = engine_.ports.random.range(1, static_cast<int>(kWrongItemKeys.size()));
    return showKey(kWrongItemKeys[static_cast<std::size_t>(pick - 1)]);
}

bool Message::shown() const {
    const Bar* bar = activeNow();
    return bar != nullptr && bar->group->alpha > 0 && bar->group->effectiveAlpha() > 0;
}

const std::string& Message::text() const {
    const Bar* bar = activeNow();
    return bar != nullptr ? bar->text->text() : kNothing;
}

const std::string& Message::key() const {
    const Bar* bar = activeNow();
    return bar != nullptr ? bar->text->key : kNothing;
}

engine::Group* Message::bar() const {
    const Bar* bar = activeNow();
    return bar != nullptr ? bar->group.get() : nullptr;
}

// The first test matters: with no bar at all both pointers are null and would compare equal.
bool Message::sceneBarInUse() const { return scene_ && activeNow() == scene_.get(); }

}  // namespace velmorra::game
