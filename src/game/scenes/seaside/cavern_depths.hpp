#pragma once
// The cavern's inner rooms: the chimes and the water machine of room 2 with the pipe panel behind
// its carving, the balcony below path 2 with its two doors and the ladder, and rooms 4 and 5.

#include <array>
#include <optional>

#include "game/kit/kinds.hpp"
#include "game/puzzles/seaside.hpp"

namespace velmorra::game {

// Four chimes struck with the soft mallet, the carving over the pipe panel, the water machine.
class CavernRoom2 final : public Location {
public:
    explicit CavernRoom2(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void tapChime(int chime);
    void strike(int chime);
    void bareThePanel();
    void lowerTheMachine();

    std::optional<puzzles::LastNLock> chimes_;
    std::shared_ptr<engine::Group> room_;
    std::array<std::shared_ptr<engine::Image>, 4> chime_{};  // chime 1 first, from the left
    std::shared_ptr<engine::Image> machine_, carving_, panel_;
};

// The pipe panel: 23 tiles turned a quarter a tap until the water runs across.
class CavernRoom2WallPuzzle final : public Puzzle {
public:
    explicit CavernRoom2WallPuzzle(const SceneSetup& setup);

private:
    void turn(int tile);
    void turned(int tile);
    void drain();

    puzzles::TapTurn board_;
    std::array<std::shared_ptr<engine::Image>, 23> tiles_{};  // tile 1 first
    std::shared_ptr<engine::Image> leftWater_, rightWater_;
};

// The balcony below path 2: the room 4 door behind its dial, the room 5 door high up, the ladder.
class CavernBalcony final : public Location {
public:
    explicit CavernBalcony(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void tapRoom5Door();
    void raiseTheLadder();

    std::shared_ptr<engine::Image> hatch_, ladder_, room4Door_, room4DoorRising_, room5Door_;
};

// The room 4 door's dial: eight pins turned by the knob, four pushed out in the odd slots.
class CavernBalconyRoom4DoorPuzzle final : public Puzzle {
public:
    explicit CavernBalconyRoom4DoorPuzzle(const SceneSetup& setup);

private:
    void turnKnob();
    void tapSlot(int slot);
    void moveEnded();
    void keep();
    void place(int pin);

    puzzles::PinDial dial_;
    std::shared_ptr<engine::Group> loose_, pushed_;
    std::array<std::shared_ptr<engine::Image>, 8> pins_{};  // pin 1 first
    std::shared_ptr<engine::Image> face_, knob_;
};

// The cabinet with the castle selector, and the earth dish.
class CavernRoom4 final : public Location {
public:
    explicit CavernRoom4(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void openCabinet();

    std::shared_ptr<engine::Image> cabinet_, selector_;
    std::shared_ptr<engine::Leaf> cabinetArea_;
};

// The altar and the wall carving that slides aside with a tile piece once the altar is done.
class CavernRoom5 final : public Location {
public:
    explicit CavernRoom5(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;

    std::shared_ptr<engine::Image> carving_, piece_;
    std::shared_ptr<engine::Leaf> carvingArea_;
};

// The altar's four tiles, dragged onto the tilted grid.
class CavernRoom5AltarPuzzle final : public Puzzle {
public:
    explicit CavernRoom5AltarPuzzle(const SceneSetup& setup);

private:
    void showSolved() override;
    bool touch(int tile, const engine::TouchEvent& event);
    void put(int tile, puzzles::Centre at);
    void reset();
    void sink();

    puzzles::SnapBoard board_;
    std::shared_ptr<engine::Group> layer_, tileLayer_;
    std::array<std::shared_ptr<engine::Image>, 4> tiles_{};  // tile 1 first
    std::array<std::shared_ptr<engine::Leaf>, 4> squares_{};
    std::shared_ptr<engine::Image> shadow_;
    double scale_ = 1;  // of the board: stage units a board unit
};

}  // namespace velmorra::game
