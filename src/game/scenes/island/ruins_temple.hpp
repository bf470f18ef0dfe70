#pragma once
#include <memory>

#include "game/kit/kinds.hpp"
#include "game/puzzles/swap_board.hpp"

namespace velmorra::game {

// The temple's hall of pillars: its two chambers, the hall behind its gate and the tiled table.
class RuinsTemple final : public Location {
public:
    explicit RuinsTemple(Game& game);

private:
    void didShow(const engine::Params&) override;
};

// The table's lid of sixteen picture tiles swapped in pairs; home, it slides off and bares the broom.
class RuinsTempleTablePuzzle final : public Puzzle {
public:
    explicit RuinsTempleTablePuzzle(Game& game);

private:
    void build(const engine::Params&) override;
    void willShow(const engine::Params&) override;
    void slideLidAway();

    puzzles::SwapBoard board_;
    std::shared_ptr<engine::Group> lid_;
    std::shared_ptr<engine::Image> broom_;
};

}  // namespace velmorra::game
