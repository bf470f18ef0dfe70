#include "game/kit/region.hpp"
#include "game/scenes/seaside/seaside_scenes.hpp"

namespace velmorra::game {

// The cavern's arrival, paths and first rooms come first; its chimes, balcony and last rooms after.
void addSeasideCavernScenes(RegionTable& seaside) {
    (void)seaside;

}

}  // namespace velmorra::game
