#include "game/scenes/island/island_scenes.hpp"

#include <memory>

#include "game/app/scene_table.hpp"
#include "game/scenes/island/airship.hpp"
#include "game/scenes/island/caravan_1.hpp"
#include "game/scenes/island/caravan_2.hpp"
#include "game/scenes/island/caravans.hpp"
#include "game/scenes/island/island_main_path.hpp"
#include "game/scenes/island/forest.hpp"
#include "game/scenes/island/ruins_altar.hpp"
#include "game/scenes/island/ruins_gate.hpp"
#include "game/scenes/island/ruins_path.hpp"
#include "game/scenes/island/ruins_temple.hpp"
#include "game/scenes/island/ruins_temple_hall.hpp"
#include "game/scenes/island/ruins_temple_hall_room.hpp"
#include "game/scenes/island/ruins_temple_outside.hpp"
#include "game/scenes/island/ruins_temple_right.hpp"

namespace velmorra::game {

void addIslandScenes(Game& game) {
    addScene<IslandMainPath>(game, "scenes.island_main_path");
    addScene<IslandMainPath2>(game, "scenes.island_main_path_2");
    addScene<AirshipCabin>(game, "scenes.airship");
    addScene<Forest1>(game, "scenes.forest_1");
    addScene<Forest2>(game, "scenes.forest_2");
    addScene<Forest1TreePuzzle>(game, "scenes.forest_1_tree_puzzle");
    addScene<Forest2FloorPuzzle>(game, "scenes.forest_2_floor_puzzle");
    addScene<RuinsGate>(game, "scenes.ruins_gate");
    addScene<RuinsGateLeftPuzzle>(game, "scenes.ruins_gate_left_puzzle");
    addScene<RuinsGateRightPuzzle>(game, "scenes.ruins_gate_right_puzzle");
    addScene<RuinsPath>(game, "scenes.ruins_path");
    addScene<RuinsPathColumn>(game, "scenes.ruins_path_column");
    addScene<RuinsAltar>(game, "scenes.ruins_altar");
    addScene<RuinsAltarAmulets>(game, "scenes.ruins_altar_amulets");
    addScene<RuinsAltarPedestal>(game, "scenes.ruins_altar_pedestal");
    addScene<RuinsTempleOutside>(game, "scenes.ruins_temple_outside");
    addScene<RuinsTemple>(game, "scenes.ruins_temple");
    addScene<RuinsTempleTablePuzzle>(game, "scenes.ruins_temple_table_puzzle");
    addScene<RuinsTempleLeft>(game, "scenes.ruins_temple_left");
    addScene<RuinsTempleLeftWallPuzzle>(game, "scenes.ruins_temple_left_wall_puzzle");
    addScene<RuinsTempleLeftWallClue>(game, "scenes.ruins_temple_left_wall_clue");
    addScene<RuinsTempleRight>(game, "scenes.ruins_temple_right");
    addScene<RuinsTempleRightBottom>(game, "scenes.ruins_temple_right_bottom");
    addScene<RuinsTempleRightBottomWallPuzzle>(game, "scenes.ruins_temple_right_bottom_wall_puzzle");
    addScene<RuinsTempleRightBottomWell>(game, "scenes.ruins_temple_right_bottom_well");
    addScene<RuinsTempleHall>(game, "scenes.ruins_temple_hall");
    addScene<RuinsTempleHallGatePuzzle>(game, "scenes.ruins_temple_hall_gate_puzzle");
    addScene<RuinsTempleHallRoom>(game, "scenes.ruins_temple_hall_room");
    addScene<RuinsTempleHallRoomFloorPuzzle>(game, "scenes.ruins_temple_hall_room_floor_puzzle");
    addScene<Caravan2>(game, "scenes.caravan_2");
    addScene<Caravan2Switch>(game, "scenes.caravan_2_switch");
    addScene<Caravan2TablePuzzle>(game, "scenes.caravan_2_table_puzzle");
    addScene<Caravans>(game, "scenes.caravans");
    addScene<CaravansWell>(game, "scenes.caravans_well");
    addScene<Caravan1Front>(game, "scenes.caravan_1_front");
    addScene<Caravan1Back>(game, "scenes.caravan_1_back");
    addScene<Caravan1Wheel>(game, "scenes.caravan_1_wheel");
}

}  // namespace velmorra::game
