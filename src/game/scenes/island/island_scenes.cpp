/*
 * Enters the island's scenes in the game's scene table, pairing each scene class with the name by
 * which other scenes reach it. The names are what links, walks and close-ups give as their
 * destination or parent, so no scene has to know another's class. Everything goes through one
 * region table, which files the lot under the island.
 */
#include "game/scenes/island/island_scenes.hpp"

#include <memory>

#include "game/app/scene_table.hpp"
#include "game/scenes/island/airship.hpp"
#include "game/scenes/island/caravan_1.hpp"
#include "game/scenes/island/caravan_2.hpp"
#include "game/scenes/island/caravans.hpp"
#include "game/scenes/island/forest.hpp"
#include "game/scenes/island/island_main_path.hpp"
#include "game/scenes/island/ruins_altar.hpp"
#include "game/scenes/island/ruins_gate.hpp"
#include "game/scenes/island/ruins_path.hpp"
#include "game/scenes/island/ruins_temple.hpp"
#include "game/scenes/island/ruins_temple_hall.hpp"
#include "game/scenes/island/ruins_temple_hall_room.hpp"
#include "game/scenes/island/ruins_temple_outside.hpp"
#include "game/scenes/island/ruins_temple_right.hpp"

namespace velmorra::game {

// Adding a scene takes its header above and a line here. Renaming one means changing each
// destination or parent that uses the old name as well.
void addIslandScenes(Game& game) {
    RegionTable island{game, regions::island};
    island.add<IslandMainPath>("scenes.island_main_path");
    island.add<IslandMainPath2>("scenes.island_main_path_2");
    island.add<AirshipCabin>("scenes.airship");
    island.add<Forest1>("scenes.forest_1");
    // This name is the destination of no class directly: Forest2FloorPuzzle, for one, gives it as
    // its parent.
    island.add<Forest2>("scenes.forest_2");
    island.add<Forest1TreePuzzle>("scenes.forest_1_tree_puzzle");
    // Forest2::enterFloor() zooms to this name once the leaves are swept.
    island.add<Forest2FloorPuzzle>("scenes.forest_2_floor_puzzle");
    island.add<RuinsGate>("scenes.ruins_gate");
    island.add<RuinsGateLeftPuzzle>("scenes.ruins_gate_left_puzzle");
    island.add<RuinsGateRightPuzzle>("scenes.ruins_gate_right_puzzle");
    island.add<RuinsPath>("scenes.ruins_path");
    island.add<RuinsPathColumn>("scenes.ruins_path_column");
    // Both altar close-ups below give this name as their parent, and RuinsAltar walks to them by
    // theirs.
    island.add<RuinsAltar>("scenes.ruins_altar");
    island.add<RuinsAltarAmulets>("scenes.ruins_altar_amulets");
    island.add<RuinsAltarPedestal>("scenes.ruins_altar_pedestal");
    island.add<RuinsTempleOutside>("scenes.ruins_temple_outside");
    island.add<RuinsTemple>("scenes.ruins_temple");
    island.add<RuinsTempleTablePuzzle>("scenes.ruins_temple_table_puzzle");
    island.add<RuinsTempleLeft>("scenes.ruins_temple_left");
    island.add<RuinsTempleLeftWallPuzzle>("scenes.ruins_temple_left_wall_puzzle");
    island.add<RuinsTempleLeftWallClue>("scenes.ruins_temple_left_wall_clue");
    island.add<RuinsTempleRight>("scenes.ruins_temple_right");
    island.add<RuinsTempleRightBottom>("scenes.ruins_temple_right_bottom");
    island.add<RuinsTempleRightBottomWallPuzzle>("scenes.ruins_temple_right_bottom_wall_puzzle");
    island.add<RuinsTempleRightBottomWell>("scenes.ruins_temple_right_bottom_well");
    island.add<RuinsTempleHall>("scenes.ruins_temple_hall");
    island.add<RuinsTempleHallGatePuzzle>("scenes.ruins_temple_hall_gate_puzzle");
    island.add<RuinsTempleHallRoom>("scenes.ruins_temple_hall_room");
    island.add<RuinsTempleHallRoomFloorPuzzle>("scenes.ruins_temple_hall_room_floor_puzzle");
    island.add<Caravan2>("scenes.caravan_2");
    island.add<Caravan2Switch>("scenes.caravan_2_switch");
    island.add<Caravan2TablePuzzle>("scenes.caravan_2_table_puzzle");
    island.add<Caravans>("scenes.caravans");
    island.add<CaravansWell>("scenes.caravans_well");
    island.add<Caravan1Front>("scenes.caravan_1_front");
    island.add<Caravan1Back>("scenes.caravan_1_back");
    island.add<Caravan1Wheel>("scenes.caravan_1_wheel");
}

}  // namespace velmorra::game
