// The map room behind the hall's centre door: the charts on the table, two candles, and three
// things to take, among them the plank that shows the cavern's chimes.

#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

namespace {
// Both arrays are walked by one index, bounded by flames_.size(), so flames_ must not be longer
// than this list.
constexpr std::array<engine::Vec2, 2> kFlames{{{183, 132}, {841, 132}}};
}  // namespace

ShipMapRoom::ShipMapRoom(const SceneSetup& s) : Location{s, {.mapKey = "shipMapRoom"}} {
    // The clouds go in before the room's picture so that they lie behind it.
    addClouds();
    display.image(view(), "images/scenes/scene_ship_map_room.png", engine::Stage::centerX(), engine::Stage::centerY());
    for (std::size_t i = 0; i < flames_.size(); ++i)
        flames_[i] = display.image(view(), "images/objects_core/obj_candle_flame.png", kFlames[i].x, kFlames[i].y);
    // One answer serves two areas, which together follow the table's shape better than a single
    // rectangle would.
    auto table = [this] { message.showKey("shipMapRoomTable"); };
    addHitArea(*this, "table", {400, 384}, {360, 90}, table);
    addHitArea(*this, "table corner", {165, 510}, {160, 160}, table);
    addPickup(*this, {.item = "pagoda_selector",
                      .picture = "images/items/item_pagoda_selector.jpg",
                      .at = {707, 391},
                      .text = "takePagodaSelector",
                      .taken = &Steps::itemPagodaSelectorTaken});
    addPickup(*this, {.item = "tarot_card_6",
                      .picture = "images/items/item_tarot_card_6.jpg",
                      .at = {592, 401},
                      .text = "takeTarotCard",
                      .taken = &Steps::itemTarotCard6Taken});
    addPickup(*this, {.item = "clue_cavern_room_2_bells_plank",
                      .picture = "images/items/item_cavern_room_2_bells_plank.jpg",
                      .at = {854, 416},
                      .text = "takeWoodPlank",
                      .taken = &Steps::itemCavernRoom2BellsPlankTaken});
    // The areas are centred lower than the flames, at y 160 rather than 132. With a height of 120
    // they reach from 100 to 220, so a tap on the candle below its flame counts too.
    auto flame = [this] { message.showKey("shipMapRoomFlame"); };
    addHitArea(*this, "left flame", {180, 160}, {100, 120}, flame);
    addHitArea(*this, "right flame", {840, 160}, {100, 120}, flame);
    addLink(*this, {.name = "way out", .at = {512, 670}, .size = {1024, 190}, .way = {.to = "scenes.ship_hall"}});
}

void ShipMapRoom::willShow(const engine::Params&) {
    // The glow is started at each show and belongs to the flame images. willHide cancels the
    // tweens on those same images, so that none runs on while the room is hidden or piles up with
    // the next show's.
    for (const auto& flame : flames_) core.glow(flame);
}

void ShipMapRoom::willHide() {
    for (const auto& flame : flames_) game.engine.tweens.cancelNode(*flame);
}

}  // namespace velmorra::game
