#pragma once
#include <array>

#include "game/kit/flute_note.hpp"
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// The oasis temple's first room, dark until the lantern hangs on its hook: the door with its dish
// slots, the carved note and the wall carving.
class DesertOasisTemple1 final : public Location {
public:
    explicit DesertOasisTemple1(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void willHide() override;
    void light(bool lit);

    std::shared_ptr<engine::Image> lantern_;
    std::shared_ptr<engine::Image> glow_;
    std::shared_ptr<engine::Image> darkness_;
    std::shared_ptr<engine::Group> door_;
    std::array<std::shared_ptr<engine::Image>, 4> dishes_{};
    std::array<std::shared_ptr<engine::Image>, 4> covers_{};
    std::shared_ptr<engine::Image> slotsMask_;
    std::shared_ptr<engine::Leaf> hook_;
    std::array<std::shared_ptr<engine::Leaf>, 3> litAreas_{};
};

// The door seen closely: four slots, each shaped for one element's dish.
class DesertOasisTemple1Door final : public CloseUp {
public:
    explicit DesertOasisTemple1Door(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void setDish(std::size_t slot);
    void closeSlots();
    void showDish(std::size_t slot);

    std::array<std::shared_ptr<engine::Image>, 4> dishes_{};
    std::array<std::shared_ptr<engine::Image>, 4> sliders_{};
    std::shared_ptr<engine::Sprite> flames_;
};

// The carved note beside the door, which the flute is laid on.
class DesertOasisTemple1MusicalNote final : public FluteNoteView {
public:
    explicit DesertOasisTemple1MusicalNote(const SceneSetup& setup);
};

// The carving on the room's wall, photographed for the castle's rod puzzle.
class DesertOasisTemple1WallClue final : public ClueView {
public:
    explicit DesertOasisTemple1WallClue(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

// The second room: four pipes before a stone iris, and the crossbow against the wall.
class DesertOasisTemple2 final : public Location {
public:
    explicit DesertOasisTemple2(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void fillPipe(std::size_t pipe);
    void openIris();

    std::array<std::shared_ptr<engine::Image>, 8> iris_{};
    std::array<std::shared_ptr<engine::Image>, 4> pipes_{};
    std::array<std::shared_ptr<engine::Image>, 4> shards_{};
};

// The hole behind the iris, where the rusty key and the clay pot lie.
class DesertOasisTemple2WallHole final : public CloseUp {
public:
    explicit DesertOasisTemple2WallHole(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

}  // namespace velmorra::game
