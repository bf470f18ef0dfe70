#include "game/scenes/desert/desert_scenes.hpp"

#include "game/kit/region.hpp"
#include "game/scenes/desert/desert.hpp"
#include "game/scenes/desert/desert_oasis.hpp"
#include "game/scenes/desert/desert_oasis_temple.hpp"

namespace velmorra::game {

void addDesertScenes(Game& game) {
    // The sand, the entrance and the canyon.
    RegionTable desert{game, regions::desert};
    RegionTable grid{game, regions::desertGrid};
    // One cell under two names that take turns, since a scene does not change to itself.
    grid.add<DesertCell>("scenes.desert_1", 1);
    grid.add<DesertCell>("scenes.desert_2", 2);
    desert.add<DesertEntrance>("scenes.desert_entrance");
    desert.add<DesertEntranceStumpClue>("scenes.desert_entrance_stump_clue");
    desert.add<DesertCanyonGate>("scenes.desert_canyon_gate");
    desert.add<DesertCanyon>("scenes.desert_canyon");
    desert.add<DesertCanyonMusicalNote>("scenes.desert_canyon_musical_note");

    // The oasis, its crates and water, and its temple's two rooms.
    desert.add<DesertOasis>("scenes.desert_oasis");
    desert.add<DesertOasisCrates>("scenes.desert_oasis_crates");
    desert.add<DesertOasisCratesCrate>("scenes.desert_oasis_crates_crate");
    desert.add<DesertOasisWater>("scenes.desert_oasis_water");
    desert.add<DesertOasisTemple1>("scenes.desert_oasis_temple_1");
    desert.add<DesertOasisTemple1Door>("scenes.desert_oasis_temple_1_door");
    desert.add<DesertOasisTemple1MusicalNote>("scenes.desert_oasis_temple_1_musical_note");
    desert.add<DesertOasisTemple1WallClue>("scenes.desert_oasis_temple_1_wall_clue");
    desert.add<DesertOasisTemple2>("scenes.desert_oasis_temple_2");
    desert.add<DesertOasisTemple2WallHole>("scenes.desert_oasis_temple_2_wall_hole");
}

}  // namespace velmorra::game
