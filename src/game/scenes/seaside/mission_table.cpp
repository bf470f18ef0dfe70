/*
 * Registers the mission's scenes in the seaside region's table, pairing each scene class with the
 * name that navigation elsewhere uses as its target, so a name changed here must change in those
 * places too.
 */
#include "game/kit/region.hpp"
#include "game/scenes/seaside/mission.hpp"
#include "game/scenes/seaside/seaside_scenes.hpp"

namespace velmorra::game {

void addSeasideMissionScenes(RegionTable& seaside) {
    seaside.add<SeasideMissionOutside>("scenes.seaside_mission_outside");
    seaside.add<SeasideMissionRoom1>("scenes.seaside_mission_room_1");
    seaside.add<SeasideMissionAltarPuzzle>("scenes.seaside_mission_altar_puzzle");
    seaside.add<SeasideMissionRoom2>("scenes.seaside_mission_room_2");
    seaside.add<SeasideMissionRoom2Drawer>("scenes.seaside_mission_room_2_drawer");
    seaside.add<SeasideMissionRoom2WallClue>("scenes.seaside_mission_room_2_wall_clue");
}

}  // namespace velmorra::game
