#pragma once
// The desert's four moves across its grid of sand cells, as the cell scenes' move areas call them:
// the place changes in the settings first (the next cell reads it when it is built), then the
// scene, with the music of where the move leads.

#include "game/lib/desert_grid.hpp"

namespace velmorra::game {

class Game;

class Desert {
public:
    explicit Desert(Game& game) : game_{game} {}

    bool moveUp() { return go(desert::Direction::Up); }
    bool moveDown() { return go(desert::Direction::Down); }
    bool moveLeft() { return go(desert::Direction::Left); }
    bool moveRight() { return go(desert::Direction::Right); }
    bool go(desert::Direction direction);

private:
    Game& game_;
};

}  // namespace velmorra::game
