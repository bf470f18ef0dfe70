#pragma once
#include <array>

#include "game/kit/kinds.hpp"
#include "game/puzzles/turning_lines.hpp"

namespace velmorra::game {

// The innermost room of the temple: a statue with an empty hand, and the floor that rises when
// the hand is filled.
class RuinsTempleHallRoom final : public Location {
public:
    explicit RuinsTempleHallRoom(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void placeDiscus();
    std::shared_ptr<engine::Group> statue_;
    std::shared_ptr<engine::Image> discus_;
    std::shared_ptr<engine::Image> risenFloor_;
    std::shared_ptr<engine::Leaf> statueArea_;
    std::shared_ptr<engine::RectShape> floorArea_;
};

// The floor close up: its rows and columns turned by the arrows until the window reads 1 to 9.
class RuinsTempleHallRoomFloorPuzzle final : public Puzzle {
public:
    explicit RuinsTempleHallRoomFloorPuzzle(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void showSolved() override;
    void press(puzzles::TurningLines::Arrow arrow);
    void save();
    void placeTiles();
    void stopTiles();
    void open(bool skipped);
    puzzles::TurningLines board_;
    // Taken by a press and freed when its tiles have slid.
    bool moving_ = false;
    std::shared_ptr<engine::Group> tiles_;
    std::array<std::shared_ptr<engine::Image>, 15> tile_;
    std::vector<std::shared_ptr<engine::Image>> items_;
    std::vector<std::shared_ptr<engine::RectShape>> arrows_;
};

}  // namespace velmorra::game
