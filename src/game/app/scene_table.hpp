#pragma once
// The game's scenes by name: each region lists its own in one table, added here in one place.

namespace velmorra::game {

class Game;

void addSceneTable(Game& game);

}  // namespace velmorra::game
