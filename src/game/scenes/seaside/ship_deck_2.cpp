// Deck 2, above deck 1: the rope that holds the sail up, which the hatchet cuts so that the sail
// drops and the brass key caught in it falls to the deck, and the wood handle lying by the rail.

#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/socket.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
constexpr double kHatchetTilt = 45;
constexpr double kKeyUpY = 160;
constexpr double kKeyDownY = 520;
constexpr double kSailUpY = -110;
constexpr double kSailDownY = 110;
}  // namespace

ShipDeck2::ShipDeck2(const SceneSetup& s) : ShipDeck{s, "shipDeck2"} {
    display.image(view(), "images/scenes/scene_ship_deck_2.png", engine::Stage::centerX(), engine::Stage::centerY());
    rope_ = display.image(view(), "images/objects/obj_ship_deck_2_rope.png", 334, 176);
    hatchet_ = display.image(view(), "images/objects/obj_ship_deck_2_hatchet.png", 423, 332);
    // It chops from its handle's end, on the right.
    hatchet_->anchorX = 1;
    hatchet_->anchorY = 0.5;
    hatchet_->rotation = kHatchetTilt;
    hatchet_->alpha = 0;
    brassKey_ = addPickup(*this, {.item = "brass_key",
                                  .picture = "images/items/item_brass_key.png",
                                  .at = {476, kKeyUpY},
                                  .text = "takeBrassKey",
                                  .taken = &Steps::itemBrassKeyTaken,
                                  .shownWhen = &Steps::shipDeck2RopeCut});
    sail_ = addFlagPicture(*this, {.picture = "images/objects/obj_ship_deck_2_sail.png",
                                   .at = {361, kSailUpY},
                                   .shownWhen = &Steps::shipDeck2RopeCut});
    display.image(view(), "images/objects/obj_ship_deck_2_rope_left.png", 10, 90);
    addPickup(*this, {.item = "wood_handle",
                      .picture = "images/items/item_wood_handle.jpg",
                      .at = {127, 502},
                      .text = "takeWoodHandle",
                      .taken = &Steps::itemWoodHandleTaken});

    // Not "rope": the satchel's rope from the boathouse takes that name while the satchel is open.
    addSocket(*this, {.name = "rigging",
                      .at = {298, 328},
                      .size = {70, 190},
                      .item = "hatchet",
                      .done = &Steps::shipDeck2RopeCut,
                      .text = "shipDeck2Rope",
                      .use = [this] { cutRope(); }});
    addLink(*this, {.name = "way back",
                    .at = {560, 665},
                    .size = {660, 190},
                    .way = {.to = "scenes.ship_deck_1", .footsteps = Footsteps::Soft}});
}

void ShipDeck2::willShow(const engine::Params& params) {
    ShipDeck::willShow(params);
    if (steps.shipDeck2RopeCut) {
        brassKey_->y = kKeyDownY;
        sail_->y = kSailDownY;
        rope_->alpha = 0;
    }
}

// The chop, then the rope flies up, the sail drops and the key falls out of it.
void ShipDeck2::cutRope() {
    tween(hatchet_, {.alpha = 1.0}, {.time = 200});
    playCues(*this, {{200, [this] { tween(hatchet_, {.rotation = 0.0}, {.time = 400}); }},
                     {600,
                      [this] {
                          hatchet_->alpha = 0;
                          core.playSoundFX("woodPlace1", 0, 1);
                          core.playSoundFX("ropeDown2", 0, 1);
                          tween(rope_, {.x = 354.0, .y = -176.0}, {.time = 1000});
                      }},
                     {1600,
                      [this] {
                          sail_->alpha = 1;
                          tween(sail_, {.y = kSailDownY}, {.time = 1000});
                      }},
                     {2600,
                      [this] {
                          brassKey_->alpha = 1;
                          brassKey_->rotation = 90;
                          tween(brassKey_, {.y = kKeyDownY, .rotation = 0.0}, {.time = 500});
                      }},
                     {3100, [this] { core.playSoundFX("placeObject3", 0, 0.5); }}});
}

}  // namespace velmorra::game
