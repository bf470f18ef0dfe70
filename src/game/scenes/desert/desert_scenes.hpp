#pragma once
// The desert's scenes, registered by the game's scene table.

namespace velmorra::game {
class Game;
void addDesertScenes(Game& game);
}  // namespace velmorra::game
