#pragma once
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The island's crossroads, where every new game begins.
class IslandMainPath final : public Location {
public:
    explicit IslandMainPath(Game& game);
};

// The island's airship dock and the start of the path to the desert.
class IslandMainPath2 final : public Location {
public:
    explicit IslandMainPath2(Game& game);
};

}  // namespace velmorra::game
