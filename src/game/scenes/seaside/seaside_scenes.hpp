#pragma once
// The seaside's scenes, registered by the game's scene table: the shore and the stable, the mission,
// the moored ship and the cavern, each group listed beside its places.

namespace velmorra::game {
class Game;
class RegionTable;
void addSeasideScenes(Game& game);
void addSeasideShoreScenes(RegionTable& seaside);
void addSeasideMissionScenes(RegionTable& seaside);
void addSeasideShipScenes(RegionTable& seaside);
void addSeasideCavernScenes(RegionTable& seaside);
}  // namespace velmorra::game
