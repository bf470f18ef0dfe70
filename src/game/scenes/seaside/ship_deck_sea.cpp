// The sea and the sky both decks stand over: they rock together behind the deck's picture, the
// water shimmers, and the waves and the ship's creaking loop for as long as the deck is shown.

#include "game/kit/ambience.hpp"
#include "game/kit/cues.hpp"
#include "game/kit/sea.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
constexpr double kSkyY = 160;
constexpr engine::Vec2 kShimmer{851, 519};
constexpr double kRockedY = 15;
constexpr engine::Millis kRockTime = 3000;
// The creaking is the deck under the player's feet, louder than the waves in the distance.
constexpr double kCreakingFactor = 2;
}  // namespace

ShipDeck::ShipDeck(const SceneSetup& s, std::string mapKey) : Location{s, {.mapKey = std::move(mapKey)}} {
    sea_ = display.group(view());
    addClouds(*sea_, kSkyY);
    display.image(*sea_, "images/objects/obj_ship_deck_1_water.png", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // The waves out at sea, then the creaking on the first free channel above theirs.
    addSea(*this, {.shimmer = "images/objects/obj_ship_deck_1_water_", .at = kShimmer, .gulls = false, .slapping = false},
           sea_.get());
    addAmbience(*this, {{.sound = "creakingShip", .factor = kCreakingFactor}});
}

void ShipDeck::willShow(const engine::Params&) {
    sea_->y = 0;
    backAndForth(*this, {.node = sea_,
                         .there = {.y = kRockedY},
                         .back = engine::TweenTo{.y = 0.0},
                         .time = kRockTime,
                         .easing = engine::Easing::OutSine});
}

}  // namespace velmorra::game
