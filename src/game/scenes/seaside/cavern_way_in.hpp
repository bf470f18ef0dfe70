#pragma once
// The front of the cavern: the boat's way in, the landing and the inner passage, rooms 1 and 3 with
// their close-ups, and the cat wall of room 1.

#include <array>
#include <memory>
#include <vector>

#include "game/kit/kinds.hpp"
#include "game/puzzles/swap_board.hpp"

namespace velmorra::game {

// The boat at anchor sways a degree to each side for as long as the visit lasts.
void rockBoat(GameScene& scene, const std::shared_ptr<engine::Node>& boat);
// The water of the cavern's mouth and landing, four frames shimmering in turn.
void addCavernWater(GameScene& scene, engine::Group& within, const std::string& framePrefix, engine::Vec2 at);

// The boat gliding into the cavern's mouth: no touch, nothing recorded, on to the landing by itself.
class CavernEntrance final : public RegionScene {
public:
    explicit CavernEntrance(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Image> boat_;
};

// The landing: the moored boat back to the seaside, the doors of rooms 1 and 2, the way on.
class CavernPath1 final : public Location {
public:
    explicit CavernPath1(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void openDoor(const std::shared_ptr<engine::Image>& door, bool Steps::*open);
    void rowAway();

    std::shared_ptr<engine::Group> boat_;
    std::shared_ptr<engine::Image> room1Door_, room2Door_;
};

// The inner passage: room 3's door, which rises only in the water machine's run, and the way down.
class CavernPath2 final : public Location {
public:
    explicit CavernPath2(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Image> door_;
};

// The room of the cat wall, the bed and the right half of the brass tablet.
class CavernRoom1 final : public Location {
public:
    explicit CavernRoom1(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Group> room_;
    std::shared_ptr<engine::Image> crystal_, sledgehammer_;
    std::shared_ptr<engine::Image> wallDoor_, wallSolved_;
    std::array<std::shared_ptr<engine::Image>, 4> cats_{};
    std::shared_ptr<engine::Leaf> wallArea_;
};

// The bed of room 1, a tarot card on it.
class CavernRoom1Bed final : public CloseUp {
public:
    explicit CavernRoom1Bed(const SceneSetup& setup);
};

// Four cats over four cylinders, swapped two at a time into the order of the ruins' wall photo.
class CavernRoom1WallPuzzle final : public Puzzle {
public:
    explicit CavernRoom1WallPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void showSolved() override;
    void win();

    puzzles::SwapBoard board_;
    std::vector<std::shared_ptr<engine::Image>> cats_;
    std::array<std::shared_ptr<engine::Image>, 4> cylinders_{};
};

// The store room behind the risen door: barrels, a nailed crate and a ladder.
class CavernRoom3 final : public Location {
public:
    explicit CavernRoom3(const SceneSetup& setup);
};

// Inside the opened crate, a wooden gear.
class CavernRoom3Crate final : public CloseUp {
public:
    explicit CavernRoom3Crate(const SceneSetup& setup);
};

}  // namespace velmorra::game
