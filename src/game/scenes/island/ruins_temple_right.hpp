#pragma once
#include <memory>

#include "game/kit/kinds.hpp"
#include "game/puzzles/drag_rotate.hpp"
#include "game/puzzles/ring_maze.hpp"

namespace velmorra::game {

// The temple's right side chamber, with a hole in its floor that a ladder leads down.
class RuinsTempleRight final : public Location {
public:
    explicit RuinsTempleRight(const SceneSetup& setup);

private:
    std::shared_ptr<engine::Group> content_;
    std::shared_ptr<engine::Image> ladder_;
};

// The chamber below: the ring maze in its wall panel and the well.
class RuinsTempleRightBottom final : public Location {
public:
    explicit RuinsTempleRightBottom(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    std::shared_ptr<engine::Image> ball_;
};

// The ring maze: the ring is dragged round and the ball inside falls a level whenever the ring
// stands in that level's window; out of the last level the ring slides away and bares a stone.
class RuinsTempleRightBottomWallPuzzle final : public Puzzle {
public:
    explicit RuinsTempleRightBottomWallPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void turned();
    void store();
    void dropTest();
    void open();

    puzzles::RingMaze maze_;
    puzzles::DragRotate ring_;
    double lastAngle_ = 0;  // where the last move left the ring
    bool dropping_ = false;
    std::shared_ptr<engine::Image> ringPicture_, ball_, stone_;
    std::shared_ptr<engine::CircleShape> touches_;
};

// The well down there, with the third gold cube at its bottom.
class RuinsTempleRightBottomWell final : public CloseUp {
public:
    explicit RuinsTempleRightBottomWell(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

}  // namespace velmorra::game
