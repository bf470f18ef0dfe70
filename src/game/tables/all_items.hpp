#pragma once
// Every item of the game, sorted by name. The developer tools list them, and a saved satchel may
// hold only these: a name from the file becomes the path of a thumbnail, so it is checked first.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/names.hpp"

namespace velmorra::game {

inline constexpr std::array<std::string_view, 111> kAllItems{
    "bamboo", "brass_handle", "brass_key", "brass_ring_1", "brass_ring_2", "brass_ring_3", "bronze_bow",
    "bronze_key", "broom", "bucket", "bucket_water", "candle_douser", "castle_selector",
    "clue_castle_tower_2_wall_parchment", "clue_cavern_balcony_room_4_door_tablet",
    "clue_cavern_room_2_bells_plank", "clue_cavern_room_5_altar_parchment",
    "clue_desert_canyon_entrance_parchment", "clue_desert_temple_hall_door_pot",
    "clue_desert_temple_hall_door_tablet", "clue_forest_1_tree_tablet", "clue_oasis_parchment",
    "clue_ruins_temple_hall_gate_tablet_both", "clue_ruins_temple_hall_gate_tablet_left",
    "clue_ruins_temple_hall_gate_tablet_right", "clue_ruins_temple_left_wall_tablet",
    "clue_seaside_mission_altar_tablet", "clue_seaside_stable_yard_parchment",
    "clue_sky_2_pagoda_bottom_altar_tablet", "clue_sky_garden_pagoda_outside_lion_2_tablet_1",
    "clue_sky_garden_pagoda_outside_lion_2_tablet_2", "clue_sky_garden_pagoda_outside_lion_2_tablet_both",
    "clue_sky_garden_pagoda_outside_lion_tablet", "clue_sky_garden_statue_tile_both",
    "clue_sky_garden_statue_tile_left", "clue_sky_garden_statue_tile_right", "clue_sky_room_1_wall_tablet",
    "clue_sky_windmill_wall_stone", "copper_key", "crossbow", "crowbar", "crystal", "crystal_shard_1",
    "crystal_shard_2", "crystal_shard_3", "crystal_shard_4", "dial_key", "dragon_figurine", "dynamite",
    "earth_dish", "fire_dish", "firewood", "flute", "glass_piece_1", "glass_piece_2", "glass_piece_3",
    "glass_piece_4", "glass_piece_5", "gold_amulet_1", "gold_amulet_2", "gold_amulet_3", "gold_cube_1",
    "gold_cube_2", "gold_cube_3", "gold_cube_4", "gold_key", "gold_lever", "grappling_arrow",
    "grappling_hook", "grappling_rope", "hatchet", "iron_key", "ladder", "lantern", "lantern_blue",
    "lantern_green", "lantern_orange", "lantern_pink", "lantern_yellow", "long_net", "marble_discus",
    "matches", "oars", "pagoda_selector", "pewter_key", "phoenix_figurine", "pitchfork", "rope", "rusty_key",
    "ship_selector", "shovel", "sledgehammer", "soft_mallet", "sword", "tarot_card_1", "tarot_card_2",
    "tarot_card_3", "tarot_card_4", "tarot_card_5", "tarot_card_6", "tile_piece_1", "tile_piece_2",
    "tile_piece_3", "tile_piece_4", "water_dish", "wind_dish", "wood_gear_1", "wood_gear_2", "wood_handle",
    "wrench", "x_key",
};

static_assert(std::is_sorted(kAllItems.begin(), kAllItems.end()), "kAllItems is searched by halving");

// Usable in constant expressions, so a checked item name can be a compile-time error.
[[nodiscard]] constexpr bool isKnownItem(std::string_view name) {
    return std::binary_search(kAllItems.begin(), kAllItems.end(), name);
}

// An item name written in the code, checked while it compiles.
using ItemName = CheckedName<isKnownItem>;

// The names as owned strings, in order, for lists on screen.
[[nodiscard]] std::vector<std::string> allItemNames();

}  // namespace velmorra::game
