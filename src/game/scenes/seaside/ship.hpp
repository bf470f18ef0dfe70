#pragma once
// The moored ship: its two decks over the rocking sea, the hall below deck 1 and the rooms off it,
// and the two locks, the deck door's buttons and the cargo chest's wheels.

#include <array>
#include <memory>
#include <optional>

#include "game/kit/kinds.hpp"
#include "game/puzzles/combination_wheels.hpp"
#include "game/puzzles/last_n_lock.hpp"

namespace velmorra::game {

// Both decks stand over the same sea and sky, which rock together behind the deck's picture (a PNG
// open where they show), with the waves and the ship's creaking on channels of the deck's own.
class ShipDeck : public Location {
protected:
    ShipDeck(const SceneSetup& setup, std::string mapKey);
    void willShow(const engine::Params&) override;

private:
    std::shared_ptr<engine::Group> sea_;
};

// The deck at the gangway, with the door down to the hall and the way up to deck 2.
class ShipDeck1 final : public ShipDeck {
public:
    explicit ShipDeck1(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Image> door_;
};

// The upper deck: the rope that holds the sail, the brass key it drops and the wood handle.
class ShipDeck2 final : public ShipDeck {
public:
    explicit ShipDeck2(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void cutRope();

    std::shared_ptr<engine::Image> rope_, hatchet_, brassKey_, sail_;
};

// The deck door's lock: four push buttons in a column, pressed in the order of the mission's wall,
// and the handle that opens the door once they have been.
class ShipDeck1DoorPuzzle final : public Puzzle {
public:
    explicit ShipDeck1DoorPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void showSolved() override;
    void press(int button);
    void open();
    void wiggle();
    void touchHandle();

    std::optional<puzzles::LastNLock> lock_;
    std::array<std::shared_ptr<engine::Image>, 4> buttons_{};  // from the top
    std::shared_ptr<engine::Image> handle_;
    bool wiggling_ = false;
    bool turning_ = false;
};

// Below deck 1: the crew room's door on the left, the map room's in the centre, the cargo hold's
// way on the right.
class ShipHall final : public Location {
public:
    explicit ShipHall(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Image> centreDoor_;
};

// The crew room: the beds, the jacket, the lantern and the locked cabinet with the lever inside.
class ShipCrewRoom final : public Location {
public:
    explicit ShipCrewRoom(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void pullLever();

    std::shared_ptr<engine::Group> content_;
    std::shared_ptr<engine::Image> lever_, closedCabinet_;
};

// The jacket up close, its pocket flap over a tarot card.
class ShipCrewRoomJacket final : public CloseUp {
public:
    explicit ShipCrewRoomJacket(const SceneSetup& setup);

private:
    std::shared_ptr<engine::Image> flap_, card_;
};

// The map room behind the hall's centre door, its windows onto the sky.
class ShipMapRoom final : public Location {
public:
    explicit ShipMapRoom(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void willHide() override;

    std::array<std::shared_ptr<engine::Image>, 2> flames_{};
};

// The cargo hold beside the hall: the shovel, the bucket and the chest with its wheel lock.
class ShipCargo final : public Location {
public:
    explicit ShipCargo(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Image> openChest_;
};

// The opened chest up close, the sword in it.
class ShipCargoChest final : public CloseUp {
public:
    explicit ShipCargoChest(const SceneSetup& setup);
};

// The chest's lock: four wheels of ten symbols, each turned by a button above and one below.
class ShipCargoChestPuzzle final : public Puzzle {
public:
    explicit ShipCargoChestPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void turn(int wheel, bool up);
    void open();
    void drawEnds(int wheel);

    std::optional<puzzles::CombinationWheels> wheels_;
    std::array<std::shared_ptr<engine::Image>, 4> strips_{}, ups_{}, downs_{};
};

}  // namespace velmorra::game
