#pragma once
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The path behind the ruins gate, between the altar and the temple's forecourt.
class RuinsPath final : public Location {
public:
    explicit RuinsPath(const SceneSetup& setup);
};

// The column beside the ruins path, where the pewter key lies.
class RuinsPathColumn final : public CloseUp {
public:
    explicit RuinsPathColumn(const SceneSetup& setup);
};

}  // namespace velmorra::game
