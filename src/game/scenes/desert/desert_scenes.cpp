#include "game/scenes/desert/desert_scenes.hpp"

#include "game/kit/region.hpp"

namespace velmorra::game {

void addDesertScenes(Game& game) {
    RegionTable desert{game, regions::desert};
    (void)desert;
}

}  // namespace velmorra::game
