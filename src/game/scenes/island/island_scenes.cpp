#include "game/scenes/island/island_scenes.hpp"

#include <memory>

#include "game/app/game.hpp"
#include "game/scenes/island/island_main_path.hpp"

namespace velmorra::game {

namespace {
template <typename S>
void add(Game& game, SceneName name) {
    game.engine.scenes.add(name.str(), [&game] { return std::make_unique<S>(game); });
}
}  // namespace

void addIslandScenes(Game& game) {
    add<IslandMainPath>(game, "scenes.island_main_path");
    add<IslandMainPath2>(game, "scenes.island_main_path_2");
}

}  // namespace velmorra::game
