/*
 * Holds the world map's fixed tables and searches them from the front. One table ties a map key to
 * the tiles it uncovers, another a scene to the tile under the glow, and two more list the
 * location tiles and the flight destinations. They describe the same places separately, so a place
 * that moves must be changed in each: tile 146 stands in kLocationTiles, under forest1, under
 * scenes.forest_1 and in kTravelPoints. Nothing here changes at run time, so the calls need no
 * order and the spans handed out stay valid.
 */
#include "game/tables/world_map.hpp"

#include <algorithm>

namespace velmorra::game::world_map {

// The header's extern declaration has to come first, as a const at namespace scope would otherwise
// be visible in this file only. Tiles count from 1 in rows of 21: tile 14 is column 13 of row 0,
// with its centre at x 144 + 288 * 13 = 3888 and y 119, and tile 355 is column 18 of row 16,
// centre 5328, 3927. Each number is also the first tile of exactly one entry in kKeyTiles, so a
// new place needs a number here and an entry there, with the sizes raised in this file and the
// header.
const std::array<int, 89> kLocationTiles{
    14,  15,  34,  35,  36,  56,  72,  77,  92,  93,  95,  96,  97,  98,  100, 114, 120, 121, 134, 138, 139, 140, 141,
    142, 143, 146, 147, 152, 153, 154, 155, 156, 159, 164, 165, 166, 168, 172, 173, 180, 182, 188, 193, 202, 217, 219,
    220, 223, 233, 236, 237, 238, 241, 244, 245, 250, 254, 255, 256, 257, 258, 263, 266, 269, 271, 272, 273, 274, 275,
    276, 280, 284, 288, 289, 291, 292, 296, 299, 300, 304, 310, 311, 312, 322, 331, 332, 353, 354, 355,
};

// Tells a place's tile from a path's tile, not a covered one from an uncovered one: 92 gives true,
// but 113, which castleTower1 uncovers along with it, gives false. A number outside 1 to 357 is
// simply not found, so the caller need not check the range. The search does not rely on the
// numbers being in ascending order.
bool isLocationTile(int n) { return std::find(kLocationTiles.begin(), kLocationTiles.end(), n) != kLocationTiles.end(); }

namespace {

// clang-format off
constexpr std::array<KeyTiles, 89> kKeyTiles{{
    // Places that uncover their own tile only.
    {"desertTempleFloor2", {14}}, {"desertTempleRoomRightBack", {15}}, {"desertTempleRoomLeft", {34}},
    {"desertTempleHall", {35}}, {"desertTempleRoomRight", {36}}, {"desertTempleOutside", {56}},
    {"castleTower2", {72}}, {"desertCanyon", {77}}, {"castleTower1Balcony", {93}},
    {"desertOasisTemple1", {96}}, {"desertOasisTemple2", {97}}, {"ruinsTempleHallRoom", {100}},
    {"castleFloor2", {114}}, {"ruinsTempleLeft", {120}}, {"ruinsTempleHall", {121}},
    {"castleMainHall1Stairs", {134}}, {"desert", {138}}, {"ruinsAltar", {139}},
    {"ruinsTempleOutside", {141}}, {"ruinsTemple", {142}}, {"ruinsTempleRight", {143}},
    {"forest2", {147}}, {"castleCourtyard1", {152}}, {"castleCourtyard2", {153}},
    {"castleCourtyard3", {154}}, {"castleMainHall1", {155}}, {"castleMainHall2", {156}},
    {"desertEntrance", {159}}, {"ruinsTempleRightBottom", {164}}, {"caravan1Back", {165}},
    {"caravan1Front", {166}}, {"caravan2", {168}}, {"castleGate", {172}},
    {"castleGateWall", {173}}, {"islandMainPath", {182}}, {"sky2PagodaTop", {202}},
    {"shipCrewRoom", {219}}, {"shipMapRoom", {220}}, {"sky2PagodaBottom", {223}},
    {"cavernRoom5", {233}}, {"seasideStableStall", {236}}, {"seasideBoathouse", {237}},
    {"seasideBoathouseOutside", {238}}, {"sky2PagodaPath", {244}}, {"sky2Altar", {245}},
    {"skyFloor3", {250}}, {"cavernRoom4", {254}}, {"cavernBalcony", {255}},
    {"cavernRoom3", {256}}, {"seasideStableYard", {258}}, {"shipCargo", {263}},
    {"sky2Path", {266}}, {"skyRoom2", {269}}, {"skyFloor2", {271}},
    {"skyFloor2Balcony", {272}}, {"skyFloor2BalconyCave", {273}}, {"cavernRoom1", {274}},
    {"cavernRoom2", {275}}, {"cavernPath2", {276}}, {"shipDeck2", {284}},
    {"skyWindmill", {289}}, {"skyRoom1", {291}}, {"skyGardenPagoda", {292}},
    {"seasideMissionRoom2", {299}}, {"seasideMissionRoom1", {300}}, {"skyGate", {310}},
    {"skyGarden", {311}}, {"skyGardenPagodaOutside", {312}}, {"skyWaterfall", {332}},
    {"skyWaterfallLedge", {353}}, {"skyWaterfallCave1", {354}}, {"skyWaterfallCave2", {355}},
    // Places with the paths that lead to them; the bridge also uncovers the gate beyond it.
    {"castleTower1", {92, 113}},
    {"desertOasis", {95, 116, 117}},
    {"desertCanyonGate", {98, 117, 118, 119}},
    {"ruinsPath", {140, 161}},
    {"forest1", {146, 167}},
    {"islandMainPath2", {180, 181}},
    {"caravans", {188, 183, 184, 185, 186, 187}},
    {"castleAirshipDock", {193, 175, 176, 177, 178, 179, 194, 195, 196}},
    {"seasideAirshipDock", {217, 175, 176, 177, 178, 179, 196}},
    {"shipHall", {241, 262, 283}},
    {"seasideStable", {257, 278, 279}},
    {"seasideStableOutside", {280, 259}},
    {"skyBridge", {288, 310}},
    {"cavernPath1", {296, 281, 302, 317, 323, 338, 339, 340, 341, 342, 343, 344}},
    {"shipDeck1", {304, 239, 240, 261, 282, 303, 324, 325}},
    {"seasideMissionOutside", {322, 301}},
    {"skyAirshipDock", {331, 175, 176, 177, 178, 179, 196, 197, 198, 199, 200, 201, 222, 243, 264, 285, 306, 327, 328,
                        329, 330}},
}};

// The glow's tile for each scene that records itself: a close-up, clue view or puzzle glows on
// its location's tile, the final cave on its balcony's.
constexpr std::array<SceneTile, 169> kGlowTiles{{
    {"scenes.desert_temple_floor_2", 14}, {"scenes.desert_temple_floor_2_floor_clue", 14},
    {"scenes.desert_temple_floor_2_statue_puzzle", 14},
    {"scenes.desert_temple_room_right_back", 15}, {"scenes.desert_temple_room_right_back_hood_puzzle", 15},
    {"scenes.desert_temple_room_left", 34},
    {"scenes.desert_temple_hall", 35}, {"scenes.desert_temple_hall_door_puzzle", 35},
    {"scenes.desert_temple_room_right", 36},
    {"scenes.desert_temple_outside", 56}, {"scenes.desert_temple_outside_left_puzzle", 56},
    {"scenes.desert_temple_outside_right_puzzle", 56},
    {"scenes.castle_tower_2", 72}, {"scenes.castle_tower_2_wall_clue", 72}, {"scenes.castle_tower_2_wall_puzzle", 72},
    {"scenes.desert_canyon", 77}, {"scenes.desert_canyon_musical_note", 77},
    {"scenes.castle_tower_1", 92}, {"scenes.castle_tower_1_chest", 92}, {"scenes.castle_tower_1_chest_puzzle", 92},
    {"scenes.castle_tower_1_balcony", 93},
    {"scenes.desert_oasis", 95}, {"scenes.desert_oasis_crates", 95}, {"scenes.desert_oasis_crates_crate", 95},
    {"scenes.desert_oasis_water", 95},
    {"scenes.desert_oasis_temple_1", 96}, {"scenes.desert_oasis_temple_1_door", 96},
    {"scenes.desert_oasis_temple_1_musical_note", 96}, {"scenes.desert_oasis_temple_1_wall_clue", 96},
    {"scenes.desert_oasis_temple_2", 97}, {"scenes.desert_oasis_temple_2_wall_hole", 97},
    {"scenes.desert_canyon_gate", 98},
    {"scenes.ruins_temple_hall_room", 100}, {"scenes.ruins_temple_hall_room_floor_puzzle", 100},
    {"scenes.castle_floor_2", 114}, {"scenes.castle_floor_2_box", 114},
    {"scenes.ruins_temple_left", 120}, {"scenes.ruins_temple_left_wall_clue", 120},
    {"scenes.ruins_temple_left_wall_puzzle", 120},
    {"scenes.ruins_temple_hall", 121}, {"scenes.ruins_temple_hall_gate_puzzle", 121},
    {"scenes.castle_main_hall_1_stairs", 134}, {"scenes.castle_main_hall_1_stairs_wall_puzzle", 134},
    {"scenes.desert_1", 138}, {"scenes.desert_2", 138},
    {"scenes.ruins_altar", 139}, {"scenes.ruins_altar_amulets", 139}, {"scenes.ruins_altar_pedestal", 139},
    {"scenes.ruins_path", 140}, {"scenes.ruins_path_column", 140},
    {"scenes.ruins_temple_outside", 141},
    {"scenes.ruins_temple", 142}, {"scenes.ruins_temple_table_puzzle", 142},
    {"scenes.ruins_temple_right", 143},
    {"scenes.forest_1", 146}, {"scenes.forest_1_tree_puzzle", 146},
    {"scenes.forest_2", 147}, {"scenes.forest_2_floor_puzzle", 147},
    {"scenes.castle_courtyard_1", 152},
    {"scenes.castle_courtyard_2", 153},
    {"scenes.castle_courtyard_3", 154}, {"scenes.castle_courtyard_3_door_puzzle", 154},
    {"scenes.castle_courtyard_3_hedge_puzzle", 154},
    {"scenes.castle_main_hall_1", 155}, {"scenes.castle_main_hall_1_wall", 155},
    {"scenes.castle_main_hall_2", 156}, {"scenes.castle_main_hall_2_knights_puzzle", 156},
    {"scenes.desert_entrance", 159}, {"scenes.desert_entrance_stump_clue", 159},
    {"scenes.ruins_temple_right_bottom", 164}, {"scenes.ruins_temple_right_bottom_well", 164},
    {"scenes.ruins_temple_right_bottom_wall_puzzle", 164},
    {"scenes.caravan_1_back", 165},
    {"scenes.caravan_1_front", 166},
    {"scenes.caravan_2", 168}, {"scenes.caravan_2_table_puzzle", 168},
    {"scenes.castle_gate", 172},
    {"scenes.castle_gate_wall", 173}, {"scenes.castle_gate_wall_puzzle", 173},
    {"scenes.island_main_path_2", 180},
    {"scenes.island_main_path", 182}, {"scenes.ruins_gate", 182}, {"scenes.ruins_gate_left_puzzle", 182},
    {"scenes.ruins_gate_right_puzzle", 182},
    {"scenes.caravan_1_wheel", 188}, {"scenes.caravan_2_switch", 188}, {"scenes.caravans", 188},
    {"scenes.caravans_well", 188},
    {"scenes.castle_airship_dock", 193},
    {"scenes.sky_2_pagoda_top", 202}, {"scenes.sky_2_pagoda_top_cabinet_puzzle", 202},
    {"scenes.seaside_airship_dock", 217},
    {"scenes.ship_crew_room", 219}, {"scenes.ship_crew_room_jacket", 219},
    {"scenes.ship_map_room", 220},
    {"scenes.sky_2_pagoda_bottom", 223}, {"scenes.sky_2_pagoda_bottom_pedestal_puzzle", 223},
    {"scenes.cavern_room_5", 233}, {"scenes.cavern_room_5_altar_puzzle", 233},
    {"scenes.seaside_stable_stall", 236},
    {"scenes.seaside_boathouse", 237}, {"scenes.seaside_boathouse_bench", 237},
    {"scenes.seaside_boathouse_outside", 238},
    {"scenes.ship_hall", 241},
    {"scenes.sky_2_pagoda_path", 244}, {"scenes.sky_2_pagoda_path_post_puzzle", 244},
    {"scenes.sky_2_altar", 245}, {"scenes.sky_2_altar_pedestal", 245}, {"scenes.sky_2_altar_spinner_1_puzzle", 245},
    {"scenes.sky_2_altar_spinner_2_puzzle", 245}, {"scenes.sky_2_altar_spinner_3_puzzle", 245},
    {"scenes.sky_2_altar_spinner_4_puzzle", 245},
    {"scenes.sky_floor_3", 250}, {"scenes.sky_floor_3_box_puzzle", 250},
    {"scenes.cavern_room_4", 254},
    {"scenes.cavern_balcony", 255}, {"scenes.cavern_balcony_room_4_door_puzzle", 255},
    {"scenes.cavern_room_3", 256}, {"scenes.cavern_room_3_crate", 256},
    {"scenes.seaside_stable", 257},
    {"scenes.seaside_stable_yard", 258},
    {"scenes.ship_cargo", 263}, {"scenes.ship_cargo_chest", 263}, {"scenes.ship_cargo_chest_puzzle", 263},
    {"scenes.sky_2_path", 266},
    {"scenes.sky_room_2", 269},
    {"scenes.sky_floor_2", 271}, {"scenes.sky_floor_2_wall_clue", 271},
    {"scenes.sky_floor_2_balcony", 272}, {"scenes.sky_floor_2_balcony_cave", 272},
    {"scenes.sky_floor_2_balcony_musical_note", 272},
    {"scenes.cavern_room_1", 274}, {"scenes.cavern_room_1_bed", 274}, {"scenes.cavern_room_1_wall_puzzle", 274},
    {"scenes.cavern_room_2", 275}, {"scenes.cavern_room_2_wall_puzzle", 275},
    {"scenes.cavern_path_2", 276},
    {"scenes.seaside_stable_outside", 280},
    {"scenes.ship_deck_2", 284},
    {"scenes.sky_bridge", 288},
    {"scenes.sky_windmill", 289}, {"scenes.sky_windmill_wall_puzzle", 289},
    {"scenes.sky_room_1", 291}, {"scenes.sky_room_1_wall_clue", 291}, {"scenes.sky_room_1_wall_left_puzzle", 291},
    {"scenes.sky_room_1_wall_right_puzzle", 291},
    {"scenes.sky_garden_pagoda", 292}, {"scenes.sky_garden_pagoda_wall_puzzle", 292},
    {"scenes.cavern_path_1", 296},
    {"scenes.seaside_mission_room_2", 299}, {"scenes.seaside_mission_room_2_drawer", 299},
    {"scenes.seaside_mission_room_2_wall_clue", 299},
    {"scenes.seaside_mission_room_1", 300}, {"scenes.seaside_mission_altar_puzzle", 300},
    {"scenes.ship_deck_1", 304}, {"scenes.ship_deck_1_door_puzzle", 304},
    {"scenes.sky_gate", 310},
    {"scenes.sky_garden", 311}, {"scenes.sky_garden_door", 311}, {"scenes.sky_garden_statue_puzzle", 311},
    {"scenes.sky_garden_pagoda_outside", 312}, {"scenes.sky_garden_pagoda_outside_lion_puzzle", 312},
    {"scenes.seaside_mission_outside", 322},
    {"scenes.sky_airship_dock", 331},
    {"scenes.sky_waterfall", 332},
    {"scenes.sky_waterfall_ledge", 353},
    {"scenes.sky_waterfall_cave_1", 354}, {"scenes.sky_waterfall_cave_1_wall_clue", 354},
    {"scenes.sky_waterfall_cave_2", 355},
}};
// clang-format on

}  // namespace

// Each row repeats facts held elsewhere and must agree with them: the tile is the first one of its
// key in kKeyTiles and the glow tile of its scene, and the music is what
// DeveloperTools::musicTypeOf works out from the scene's name. A tap region is 220 by 168 units
// inside a tile of 288 by 238, so as long as the tiles differ no tap can hit two rows. For
// islandMainPath2, tile 180 is column 11 of row 8, centre 3312, 2023, and its region runs from
// 3202 to 3422 across and from 1939 to 2107 down.
const std::array<TravelPoint, 14> kTravelPoints{{
    {"islandMainPath2", 180, "scenes.island_main_path_2", "main"},
    {"ruinsTemple", 142, "scenes.ruins_temple", "main"},
    {"forest1", 146, "scenes.forest_1", "main"},
    {"seasideAirshipDock", 217, "scenes.seaside_airship_dock", "seaside"},
    {"shipHall", 241, "scenes.ship_hall", "seaside"},
    {"castleAirshipDock", 193, "scenes.castle_airship_dock", "castle"},
    {"castleMainHall1", 155, "scenes.castle_main_hall_1", "castle"},
    {"skyAirshipDock", 331, "scenes.sky_airship_dock", "sky"},
    {"skyRoom1", 291, "scenes.sky_room_1", "sky"},
    {"sky2Path", 266, "scenes.sky_2_path", "sky"},
    // The cavern is reached from the seaside: its music is the seaside's.
    {"cavernPath1", 296, "scenes.cavern_path_1", "seaside"},
    // The desert has the island's main theme.
    {"desertOasis", 95, "scenes.desert_oasis", "main"},
    {"desertCanyonGate", 98, "scenes.desert_canyon_gate", "main"},
    {"desertTempleHall", 35, "scenes.desert_temple_hall", "main"},
}};

// Entries come in the order of the table, places with a single tile first, and a tile may stand
// under several keys. The castle dock has 9 tiles and the seaside dock 7, but 6 are shared, so
// visiting both uncovers 10 tiles and not 16. Code that counts uncovered tiles has to allow for
// that.
std::span<const KeyTiles> keyTiles() { return kKeyTiles; }

// The key must match in full, capitals included: "forest1" gives 146 and 167, "Forest1" gives
// nothing. The first number is the place's own tile and the paths follow, so a caller may take the
// front of a result that is not empty as the place itself.
std::span<const int> tilesOf(std::string_view key) {
    // The reference matters: the span returned below points into the entry's own array, and with a
    // copy for k it would point at an object that ends with the loop step.
    for (const auto& k : kKeyTiles) {
        // Unused slots of the array are 0 and tiles() stops at the first of them. The entry for
        // skyAirshipDock fills all 21 slots and has no 0 at its end, so there the length of the
        // array ends the span. A longer entry needs a larger kMostTilesOfAKey.
        if (k.key.view() == key) return k.tiles();
    }
    // An empty span lets callers loop over the result without a test, but reading its first
    // element is not allowed.
    return {};
}

// Takes the scene's full name, prefix included: "scenes.ruins_gate" gives 182, while "ruins_gate"
// gives nothing. Several scenes can share a tile, as the four caravan scenes on 188 do, so a tile
// does not lead back to a single scene.
std::optional<int> glowTileOf(std::string_view scene) {
    for (const auto& g : kGlowTiles) {
        // The tile is copied into the result, unlike the spans above, which point into the tables.
        if (g.scene.view() == scene) return g.tile;
    }
    // Having no tile is an ordinary answer, not a failure, so callers must test the result before
    // they use it. No tile number has to be set aside to mean "none".
    return std::nullopt;
}

// In table order, which groups the scenes by rising tile number. Not every location tile occurs:
// 273 is missing, because the balcony's cave glows on 272 although its key uncovers 273.
std::span<const SceneTile> glowTiles() { return kGlowTiles; }

}  // namespace velmorra::game::world_map
