// The sea and the sky both decks stand over: they rock together behind the deck's picture, the
// water shimmers, and the waves and the ship's creaking loop for as long as the deck is shown.

#include "game/kit/cues.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
constexpr double kSkyY = 160;
constexpr engine::Vec2 kShimmer{851, 519};
constexpr engine::Millis kShimmerStep = 450;
constexpr double kRockedY = 15;
constexpr engine::Millis kRockTime = 3000;
// The waves stay in the distance; the creaking is the deck under the player's feet.
constexpr double kWavesFactor = 0.1;
constexpr double kCreakingFactor = 2;
}  // namespace

ShipDeck::ShipDeck(const SceneSetup& s, std::string mapKey) : Location{s, {.mapKey = std::move(mapKey)}} {
    sea_ = display.group(view());
    addClouds(*sea_, kSkyY);
    display.image(*sea_, "images/objects/obj_ship_deck_1_water.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    FrameCycle shimmer{.step = kShimmerStep};
    for (int frame = 1; frame <= 4; ++frame)
        shimmer.frames.push_back(display.image(
            *sea_, "images/objects/obj_ship_deck_1_water_" + std::to_string(frame) + ".jpg", kShimmer.x, kShimmer.y));
    addFrameCycle(*this, std::move(shimmer));
}

void ShipDeck::willShow(const engine::Params&) {
    int waves = loopSound("ambienceWaves", kWavesFactor);
    loopSound("creakingShip", kCreakingFactor, waves == 0 ? 6 : waves + 1);
    sea_->y = 0;
    backAndForth(*this, {.node = sea_,
                         .there = {.y = kRockedY},
                         .back = engine::TweenTo{.y = 0.0},
                         .time = kRockTime,
                         .easing = engine::Easing::OutSine});
}

}  // namespace velmorra::game
