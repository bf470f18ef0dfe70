// Services of the core that belong to no scene: the loading veil and the press effect.

#include "game/app/game.hpp"
#include "game/lib/core.hpp"

namespace velmorra::game {

namespace {
constexpr double kHoverGrowth = 1.05;
constexpr engine::Millis kHoverTime = 100;
}  // namespace

bool Core::showLoadingIndicator() {
    // A veil still up is taken down first, so repeated calls leave one veil and a single hide
    // clears it.
    hideLoadingIndicator();
    auto& display = engine_.display;
    loadingIndicator_ = display.group(engine_.stage.root());
    auto veil = display.rect(*loadingIndicator_, engine::Stage::centerX(), engine::Stage::centerY(),
                             engine::Stage::kWidth, engine::Stage::kHeight);
    veil->fill = engine::Paint::solid({0, 0, 0, 1});
    veil->alpha = 0.8;
    // Only the start of a touch is claimed, which is enough to keep it from the scene beneath.
    veil->addTouchListener([](const engine::TouchEvent& e) { return e.phase == engine::TouchEvent::Phase::Began; });
    // The same words in every language.
    display.text(*loadingIndicator_, "Loading...", engine::Stage::centerX(), engine::Stage::centerY(),
                 {.font = game_.fonts.georgia, .size = 30, .width = 750, .align = engine::TextStyle::Align::Centre});
    return true;
}

void Core::hideLoadingIndicator() {
    if (!loadingIndicator_) return;
    loadingIndicator_->removeSelf();
    // Emptying the pointer makes a second hide return early.
    loadingIndicator_.reset();
}

// The listener holds the engine by reference, so the engine must outlive it.
engine::TouchListener Core::buttonMouseHover(engine::Engine& engine) {
    // Shared by all calls of one listener: the press stores the scale here and the release reads
    // it.
    auto remembered = std::make_shared<std::pair<double, double>>(1, 1);
    return [&engine, remembered](const engine::TouchEvent& e) {
        auto target = e.target != nullptr ? e.target->shared_from_this() : nullptr;
        if (!target) return false;
        using Phase = engine::TouchEvent::Phase;
        if (e.phase == Phase::Began) {
            *remembered = {target->xScale, target->yScale};
            // A button at scale 0.8 grows to 0.84.
            engine.tween(target, {.xScale = remembered->first * kHoverGrowth, .yScale = remembered->second * kHoverGrowth},
                         {.time = kHoverTime});
        } else if (e.phase == Phase::Ended || e.phase == Phase::Cancelled) {
            // Going back to the stored scale, not dividing by the growth, restores the size even
            // when release interrupts the growth.
            engine.tween(target, {.xScale = remembered->first, .yScale = remembered->second}, {.time = kHoverTime});
        }
        // The touch stays unclaimed.
        return false;
    };
}

}  // namespace velmorra::game
