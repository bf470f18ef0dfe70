#pragma once
// The places of the world map. A place marks itself visited under its map key: its scene's short
// name in camel case ("caravan_1_back" gives "caravan1Back"). Both desert grid scenes mark
// "desert"; "tower" is kept as a key of saved maps, though no puzzle marks a place. The fourteen places the map can fly to each show the fast-travel tooltip once, on
// the first visit, under a progress flag of their own.

#include <algorithm>
#include <array>
#include <string_view>

#include "game/tables/names.hpp"
#include "game/tables/steps.hpp"

namespace velmorra::game {

inline constexpr std::array<std::string_view, 91> kMapKeys{{
    // Island.
    "caravan1Back", "caravan1Front", "caravan2", "caravans", "forest1", "forest2", "islandMainPath",
    "islandMainPath2", "ruinsAltar", "ruinsGate", "ruinsPath", "ruinsTemple", "ruinsTempleHall",
    "ruinsTempleHallRoom", "ruinsTempleLeft", "ruinsTempleOutside", "ruinsTempleRight", "ruinsTempleRightBottom",
    // Seaside, the ship and the cavern.
    "seasideAirshipDock", "seasideBoathouse", "seasideBoathouseOutside", "seasideMissionOutside",
    "seasideMissionRoom1", "seasideMissionRoom2", "seasideStable", "seasideStableOutside", "seasideStableStall",
    "seasideStableYard", "shipCargo", "shipCrewRoom", "shipDeck1", "shipDeck2", "shipHall", "shipMapRoom",
    "cavernBalcony", "cavernPath1", "cavernPath2", "cavernRoom1", "cavernRoom2", "cavernRoom3", "cavernRoom4",
    "cavernRoom5", "tower",
    // Desert.
    "desert", "desertCanyon", "desertCanyonGate", "desertEntrance", "desertOasis", "desertOasisTemple1",
    "desertOasisTemple2", "desertTempleFloor2", "desertTempleHall", "desertTempleOutside", "desertTempleRoomLeft",
    "desertTempleRoomRight", "desertTempleRoomRightBack",
    // Castle.
    "castleAirshipDock", "castleCourtyard1", "castleCourtyard2", "castleCourtyard3", "castleFloor2", "castleGate",
    "castleGateWall", "castleMainHall1", "castleMainHall1Stairs", "castleMainHall2", "castleTower1",
    "castleTower1Balcony", "castleTower2",
    // Sky.
    "sky2Altar", "sky2PagodaBottom", "sky2PagodaPath", "sky2PagodaTop", "sky2Path", "skyAirshipDock", "skyBridge",
    "skyFloor2", "skyFloor2Balcony", "skyFloor2BalconyCave", "skyFloor3", "skyGarden", "skyGardenPagoda",
    "skyGardenPagodaOutside", "skyGate", "skyRoom1", "skyRoom2", "skyWaterfall", "skyWaterfallCave1",
    "skyWaterfallCave2", "skyWaterfallLedge", "skyWindmill",
}};

constexpr bool isMapKey(std::string_view key) {
    return std::find(kMapKeys.begin(), kMapKeys.end(), key) != kMapKeys.end();
}

using MapKey = CheckedName<isMapKey>;

// A place the world map can fly to, and the flag that says its tooltip has been shown.
struct FastTravelPlace {
    SceneName scene;
    bool Steps::*tooltipShown;
};

inline constexpr std::array<FastTravelPlace, 14> kFastTravelPlaces{{
    {"scenes.island_main_path_2", &Steps::islandMainPath2FastTravelClosed},
    {"scenes.forest_1", &Steps::forest1FastTravelClosed},
    {"scenes.ruins_temple", &Steps::ruinsTempleFastTravelClosed},
    {"scenes.seaside_airship_dock", &Steps::seasideAirshipDockFastTravelClosed},
    {"scenes.ship_hall", &Steps::shipHallFastTravelClosed},
    {"scenes.cavern_path_1", &Steps::cavernPath1FastTravelClosed},
    {"scenes.desert_oasis", &Steps::desertOasisFastTravelClosed},
    {"scenes.desert_canyon_gate", &Steps::desertCanyonGateFastTravelClosed},
    {"scenes.desert_temple_hall", &Steps::desertTempleHallFastTravelClosed},
    {"scenes.castle_airship_dock", &Steps::castleAirshipDockFastTravelClosed},
    {"scenes.castle_main_hall_1", &Steps::castleMainHall1FastTravelClosed},
    {"scenes.sky_airship_dock", &Steps::skyAirshipDockFastTravelClosed},
    {"scenes.sky_room_1", &Steps::skyRoom1FastTravelClosed},
    {"scenes.sky_2_path", &Steps::sky2PathFastTravelClosed},
}};

// True for the fourteen tooltip flags.
constexpr bool isFastTravelFlag(bool Steps::*flag) {
    return std::any_of(kFastTravelPlaces.begin(), kFastTravelPlaces.end(),
                       [flag](const FastTravelPlace& p) { return p.tooltipShown == flag; });
}

}  // namespace velmorra::game
