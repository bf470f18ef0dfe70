#include "game/scenes/desert/desert_scenes.hpp"

#include "game/kit/region.hpp"
#include "game/scenes/desert/desert.hpp"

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
}

}  // namespace velmorra::game
