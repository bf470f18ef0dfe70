#pragma once
#include <vector>

#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The altar of the ruins: three amulet slots, and a pedestal sunk below floor doors that rises
// with the X key once all three amulets sit in their slots.
class RuinsAltar final : public Location {
public:
    explicit RuinsAltar(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Image> pedestal_;
    std::shared_ptr<engine::Image> key_;
    std::shared_ptr<engine::Image> doorLeft_;
    std::shared_ptr<engine::Image> doorRight_;
    std::shared_ptr<engine::Leaf> pedestalArea_;
};

// The three amulet slots close up; the third amulet placed sends the player back to the altar.
class RuinsAltarAmulets final : public CloseUp {
public:
    explicit RuinsAltarAmulets(const SceneSetup& setup);

private:
    struct Slot {
        std::shared_ptr<engine::Image> amulet;
        std::shared_ptr<engine::Image> ring;
        StepFlag placed;
    };
    void willShow(const engine::Params&) override;
    void place(std::size_t slot);
    void returnWhenAllPlaced();

    std::vector<Slot> slots_;
};

// The risen pedestal, the X key on it.
class RuinsAltarPedestal final : public CloseUp {
public:
    explicit RuinsAltarPedestal(const SceneSetup& setup);
};

}  // namespace velmorra::game
