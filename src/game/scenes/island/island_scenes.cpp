#include "game/scenes/island/island_scenes.hpp"

#include <memory>

#include "game/app/scene_table.hpp"
#include "game/scenes/island/island_main_path.hpp"

namespace velmorra::game {

void addIslandScenes(Game& game) {
    addScene<IslandMainPath>(game, "scenes.island_main_path");
    addScene<IslandMainPath2>(game, "scenes.island_main_path_2");
}

}  // namespace velmorra::game
