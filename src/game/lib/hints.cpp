#include "game/lib/hints.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace velmorra::game {

namespace {

constexpr std::string_view kNoHintFound = "No hint found";

struct MaskStep {
    int fromSeconds;
    double offset;
};
// From the most time left down: the first step the time left reaches gives the offset.
constexpr std::array<MaskStep, 11> kMaskSteps{{
    {540, -10}, {480, -16}, {420, -22}, {360, -28}, {300, -34}, {240, -40},
    {180, -46}, {120, -52}, {60, -58}, {30, -64}, {0, -68},
}};

}  // namespace

Hints::Hints(engine::Engine& engine, SavedState& state, const Texts& texts, const BuildConfig& config)
    : engine_{engine}, state_{state}, texts_{texts}, videoHost_{config.videoHost}, owner_{engine.newOwner()} {}

Hints::~Hints() { engine_.endVisit(owner_); }

// ---- the walkthrough ----

std::string Hints::typeText(HintType type) const {
    auto text = texts_.hintText(hintTypeKey(type));
    return text ? std::move(*text) : std::string{kNoHintFound};
}

NextHint Hints::findNext() const {
    const HintRow* row = firstFailingHintRow(state_.steps, state_.settings);
    if (row == nullptr) return {.text = typeText(HintType::GameCompleted)};
    return {.text = typeText(row->type) + std::string{row->place},
            .video = std::string{row->video},
            .type = row->type,
            .place = std::string{row->place},
            .row = row->number};
}

// ---- the cooldown ----

int Hints::cooldownSecondsLeft() const {
    const double left = settings().hintsCooldownSecondsLeft;
    // Only whole seconds are ever written; anything else came from a damaged file, and no
    // cooldown is longer than a whole one.
    if (!(left > 0)) return 0;
    return static_cast<int>(std::min(std::ceil(left), static_cast<double>(kCooldownSeconds)));
}

bool Hints::ticking() const { return tick_ && engine_.timers.isActive(*tick_); }

void Hints::startCooldownTimer() {
    stopTick();
    settings().hintsCooldownSecondsLeft = kCooldownSeconds;
    state_.saveSettings();
    display_.text = formatCooldown(kCooldownSeconds);
    showCooldownTimer();
    runCooldownTimer();
}

void Hints::runCooldownTimer() {
    stopTick();
    if (!settings().hintsCooldownOn) {
        cancelCooldownTimer();
        return;
    }
    const int left = cooldownSecondsLeft();
    // One firing for each second left: the timer ends by itself with the cooldown.
    if (left > 0) tick_ = engine_.after(kTick, [this] { tick(); }, {.iterations = left, .owner = owner_});
}

void Hints::tick() {
    int left = cooldownSecondsLeft();
    if (left == 0) {
        // Cleared while counting (a cancel, a new game): the countdown ends quietly.
        stopTick();
        hideCooldownTimer();
        return;
    }
    --left;
    settings().hintsCooldownSecondsLeft = left;
    display_.text = formatCooldown(left);
    display_.maskOffset = maskOffsetFor(left);
    if (left == 0) {
        hideCooldownTimer();
        return;
    }
    changed();
}

void Hints::showCooldownTimer() {
    if (!settings().hintsCooldownOn) {
        cancelCooldownTimer();
        return;
    }
    display_.maskOffset = maskOffsetFor(cooldownSecondsLeft());
    display_.translucentAlpha = 0.5;
    display_.textAlpha = 1;
    changed();
}

void Hints::hideCooldownTimer() {
    display_.translucentAlpha = 0;
    display_.maskOffset = kMaskHidden;
    display_.textAlpha = 0;
    changed();
}

void Hints::cancelCooldownTimer() {
    settings().hintsCooldownSecondsLeft = 0;
    state_.saveSettings();
    hideCooldownTimer();
}

void Hints::stopCooldownTimer() { stopTick(); }

void Hints::stopTick() {
    if (tick_) engine_.timers.cancel(*tick_);
    tick_.reset();
}

void Hints::changed() {
    // By index: a listener may add another while it is told.
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i]) listeners_[i](display_);
}

std::string Hints::formatCooldown(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:01d}:{:02d}", seconds / 60, seconds % 60);
}

double Hints::maskOffsetFor(int secondsLeft) {
    for (const auto& step : kMaskSteps)
        if (secondsLeft >= step.fromSeconds) return step.offset;
    return kMaskSteps.back().offset;
}

// ---- the walkthrough videos ----

std::string Hints::videoUrl(std::string_view video) const {
    return videoHost_ + "/embed/" + std::string{video} + std::string{kVideoQuery};
}

bool Hints::openVideo(std::string_view video) { return engine_.ports.system.openUrl(videoUrl(video)); }

bool Hints::openLastHintVideo() { return openVideo(settings().lastHintShownVideo); }

}  // namespace velmorra::game
