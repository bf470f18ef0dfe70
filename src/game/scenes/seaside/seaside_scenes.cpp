/*
 * Hands one region table, built for the seaside, to four functions in turn, each adding its own
 * scenes.
 */
#include "game/scenes/seaside/seaside_scenes.hpp"

#include "game/kit/region.hpp"

namespace velmorra::game {

void addSeasideScenes(Game& game) {
    RegionTable seaside{game, regions::seaside};
    addSeasideShoreScenes(seaside);
    addSeasideMissionScenes(seaside);
    addSeasideShipScenes(seaside);
    addSeasideCavernScenes(seaside);
}

}  // namespace velmorra::game
