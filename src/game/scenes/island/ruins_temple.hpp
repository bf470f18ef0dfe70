#pragma once
#include <array>
#include <memory>

#include "game/kit/kinds.hpp"
#include "game/puzzles/last_n_lock.hpp"
#include "game/puzzles/swap_board.hpp"

namespace velmorra::game {

// The temple's hall of pillars: its two chambers, the hall behind its gate and the tiled table.
class RuinsTemple final : public Location {
public:
    explicit RuinsTemple(const SceneSetup& setup);

private:
    void didShow(const engine::Params&) override;
};

// The table's lid of sixteen picture tiles swapped in pairs; home, it slides off and bares the broom.
class RuinsTempleTablePuzzle final : public Puzzle {
public:
    explicit RuinsTempleTablePuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void slideLidAway();

    puzzles::SwapBoard board_;
    std::shared_ptr<engine::Group> lid_;
    std::shared_ptr<engine::Image> broom_;
};

// The left chamber: a drain that takes water, the wall it lowers, the pump panel behind it and,
// behind that, the carved wall and the grappling hook.
class RuinsTempleLeft final : public Location {
public:
    explicit RuinsTempleLeft(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void drain();

    std::shared_ptr<engine::Image> panel_, wall_, shadow_, water_, hook_;
    std::shared_ptr<engine::RectShape> clueSpot_;
};

// Three pumps worked in the order the bronze tablet shows; only the last seven presses count.
class RuinsTempleLeftWallPuzzle final : public Puzzle {
public:
    explicit RuinsTempleLeftWallPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void press(int pump);
    void open();

    puzzles::LastNLock lock_;
    std::array<std::shared_ptr<engine::Image>, 3> knobs_;
    std::array<std::array<std::shared_ptr<engine::Image>, 5>, 3> water_;
};

// The carved wall the panel hid, photographed for the seaside caves.
class RuinsTempleLeftWallClue final : public ClueView {
public:
    explicit RuinsTempleLeftWallClue(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
};

}  // namespace velmorra::game
