#pragma once
#include "game/kit/airship.hpp"
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The island's crossroads, where every new game begins.
class IslandMainPath final : public Location {
public:
    explicit IslandMainPath(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
    void hideTooltip();
    // The callout that teaches a new player to touch a path, once for as long as settings last.
    std::shared_ptr<engine::Group> tooltip_;
};

// The island's airship dock and the start of the path to the desert.
class IslandMainPath2 final : public AirshipDock {
public:
    explicit IslandMainPath2(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
};

}  // namespace velmorra::game
