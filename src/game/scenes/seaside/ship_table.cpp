#include "game/kit/region.hpp"
#include "game/scenes/seaside/seaside_scenes.hpp"

namespace velmorra::game {

void addSeasideShipScenes(RegionTable& seaside) {
    (void)seaside;
}

}  // namespace velmorra::game
