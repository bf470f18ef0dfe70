#pragma once
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The oasis, a cell of the desert grid that is a place of its own: its water, its crates and the
// door of its temple, with the sand on three sides.
class DesertOasis final : public Location {
public:
    explicit DesertOasis(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::RectShape> flash_;
};

// The crates beside the water, where the pitchfork leans; walked out of at its edges.
class DesertOasisCrates final : public Location {
public:
    explicit DesertOasisCrates(const SceneSetup& setup);

private:
    std::shared_ptr<engine::Image> openCrate_;
};

// Inside the opened crate: the left half of the brass tablet.
class DesertOasisCratesCrate final : public CloseUp {
public:
    explicit DesertOasisCratesCrate(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

// The oasis water, where the bucket is filled and the second gold cube lies.
class DesertOasisWater final : public CloseUp {
public:
    explicit DesertOasisWater(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

}  // namespace velmorra::game
