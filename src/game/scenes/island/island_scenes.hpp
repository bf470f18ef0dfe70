#pragma once
// The island's scenes, registered by the game's scene table.

namespace velmorra::game {
class Game;
void addIslandScenes(Game& game);
}  // namespace velmorra::game
