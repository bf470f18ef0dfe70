#include "game/scenes/island/forest.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kWaterStep = 950;
constexpr int kWaterSteps = 5;  // four frames in, then the last out
constexpr double kWideRaise = -50;
}  // namespace

ForestPlace::ForestPlace(const SceneSetup& s, std::string mapKey) : Location{s, {.mapKey = std::move(mapKey)}} {
    content_ = display.group(view());
    if (game.device.isWide) content_->y = kWideRaise;
}

void ForestPlace::addWater(const std::string& framePrefix, engine::Vec2 at) {
    for (std::size_t i = 0; i < water_.size(); ++i) {
        water_[i] = display.image(*content_, framePrefix + std::to_string(i + 1) + ".jpg", at.x, at.y);
        water_[i]->alpha = 0;
    }
}

void ForestPlace::startSwamp() {
    loopSound("ambienceBubblingSwampWater", 1);
    birdChannel_ = core.holdEffectChannel();
    after(game.engine.ports.random.range(1000, 3000),
          [this] { core.playSoundFXWhenIdle(birdChannel_, "swampBird", 1); });
    if (!water_[0]) return;
    for (auto& frame : water_) frame->alpha = 0;
    waterStep_ = 0;
    waterStep();
    every(kWaterStep, [this] { waterStep(); });
}

void ForestPlace::waterStep() {
    int step = waterStep_;
    waterStep_ = (waterStep_ + 1) % kWaterSteps;
    if (step < 4) {
        // Each frame fades in over the one before.
        tween(water_[static_cast<std::size_t>(step)], {.alpha = 1.0}, {.time = kWaterStep});
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) water_[i]->alpha = 0;
    tween(water_[3], {.alpha = 0.0}, {.time = kWaterStep});
}

void ForestPlace::stopSwamp() {
    core.cancelFallingLeaves();
    core.fadeOutAudioChannel(birdChannel_);
    birdChannel_ = 0;
}

}  // namespace velmorra::game
