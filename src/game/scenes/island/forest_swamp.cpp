/*
 * Gives the forest scenes a common base: a content group raised on wide screens, water cycling
 * through four pictures, and swamp sounds to start on showing and stop on hiding.
 */
#include "game/scenes/island/forest.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kWaterStep = 950;
constexpr double kWideRaise = -50;
}  // namespace

ForestPlace::ForestPlace(const SceneSetup& s, std::string mapKey) : Location{s, {.mapKey = std::move(mapKey)}} {
    content_ = display.group(view());
    if (game.device.isWide) content_->y = kWideRaise;
}

void ForestPlace::addWater(const std::string& framePrefix, engine::Vec2 at) {
    FrameCycle water{.step = kWaterStep};
    for (int i = 1; i <= 4; ++i)
        water.frames.push_back(display.image(*content_, framePrefix + std::to_string(i) + ".jpg", at.x, at.y));
    addFrameCycle(*this, std::move(water));
}

void ForestPlace::startSwamp() {
    loopSound("ambienceBubblingSwampWater", 1);
    // Held here for the delayed bird call and for stopSwamp(), which fades it out.
    birdChannel_ = core.holdEffectChannel();
    after(game.engine.ports.random.range(1000, 3000),
          [this] { core.playSoundFXWhenIdle(birdChannel_, "swampBird", 1); });
}

// Also ends falling leaves, which a scene starts for itself.
void ForestPlace::stopSwamp() {
    core.cancelFallingLeaves();
    core.fadeOutAudioChannel(birdChannel_);
    birdChannel_ = 0;
}

}  // namespace velmorra::game
