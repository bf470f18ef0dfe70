#pragma once
// An item lying in the scene, its picture answering touches itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/kit/scene.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

struct Pickup {
    ItemName item;
    // Empty: "images/items/item_" + the item + ".png".
    std::string picture;
    engine::Vec2 at{};
    // The language key said on taking it; empty: "take" + the item in camel case.
    std::string text;
    StepFlag taken = nullptr;
    // Lying where it can be seen only once this is true (a window opened); none: always.
    StepFlag shownWhen = nullptr;
    // Where the player touches to take it, when that is larger than its picture (a heap of wood
    // by a path): an area of the item's name over the scene's pictures, which still takes a
    // touch once the item is taken, doing nothing. None: the picture takes the touch.
    std::optional<engine::Area> area{};
    // While false a tap on it does nothing (a card still fluttering down); none: always in reach.
    std::function<bool()> reachable{};
};

std::shared_ptr<engine::Image> addPickup(GameScene& scene, const Pickup& pickup, engine::Group* within = nullptr);

// "gold_key" -> "GoldKey", "x_key" -> "XKey", "tile_piece_1" -> "TilePiece1".
[[nodiscard]] std::string camelItem(std::string_view item);

}  // namespace velmorra::game
