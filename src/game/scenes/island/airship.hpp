#pragma once
#include <array>

#include "game/kit/airship.hpp"

namespace velmorra::game {

// The airship's cabin and its travel machine. Once the gold lever and key are in, the key turned
// and the lever pulled, the selectors placed in the panel choose where the handle flies to.
class AirshipCabin final : public RegionScene {
public:
    explicit AirshipCabin(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    // The key turns once the lever is in too; the lever pulls once the key has turned.
    void turnKey();
    void pullLever();
    void tapSlot(std::size_t slot);
    void choose(std::size_t slot);
    void tapHandle();
    void takeOff();
    void depart();
    void leave();
    [[nodiscard]] bool active() const { return steps.airshipLeverPulled; }
    [[nodiscard]] bool selectorPlaced(std::size_t slot) const;
    [[nodiscard]] std::size_t current() const;

    // Per visit: the dock chosen to fly to (at first where the airship is) and whether the
    // take-off has begun.
    std::size_t chosen_ = 0;
    bool takingOff_ = false;

    // By the docks' order: island, ship, castle, pagoda.
    std::array<std::shared_ptr<engine::Image>, 4> selectors_;
    std::shared_ptr<engine::Image> handleTurning_;
    std::shared_ptr<engine::Image> handleDown_;
    std::shared_ptr<engine::Image> lever_;
    std::array<std::shared_ptr<engine::Image>, 5> lamps_;
    std::shared_ptr<engine::Image> key_;
    std::shared_ptr<engine::RectShape> leftExit_;
    std::shared_ptr<engine::RectShape> rightExit_;
};

}  // namespace velmorra::game
