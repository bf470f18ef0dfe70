#pragma once
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The temple's forecourt, its underground entrance blocked by rubble until the dynamite clears it.
class RuinsTempleOutside final : public Location {
public:
    explicit RuinsTempleOutside(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    // While the fuse burns nobody leaves: the way back, the entrance and the display are off.
    void lightFuse();
    void explode();

    std::shared_ptr<engine::Image> rubble_;
    std::shared_ptr<engine::Image> dynamite_;
    std::shared_ptr<engine::Sprite> fuse_;
    std::shared_ptr<engine::Sprite> explosion_;
    std::shared_ptr<engine::Leaf> entrance_;
};

}  // namespace velmorra::game
