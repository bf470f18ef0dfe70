#pragma once
// The game's scenes by name: each region lists its own in one table, added here in one place.

#include <memory>

#include "game/app/game.hpp"

namespace velmorra::game {

void addSceneTable(Game& game);

// Registers a scene under its checked name; each visit builds a fresh one.
template <typename S>
void addScene(Game& game, SceneName name) {
    game.engine.scenes.add(name.str(), [&game] { return std::make_unique<S>(game); });
}

}  // namespace velmorra::game
