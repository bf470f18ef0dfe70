#pragma once
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The caravan camp between the crossroads and the forest, with its two caravans and the well.
class Caravans final : public Location {
public:
    explicit Caravans(const SceneSetup& setup);

private:
    std::shared_ptr<engine::Group> content_;
    std::shared_ptr<engine::Image> openDoor_;
};

// The camp's well, where the first gold cube lies under the water.
class CaravansWell final : public CloseUp {
public:
    explicit CaravansWell(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

}  // namespace velmorra::game
