#pragma once
#include <vector>

#include "game/kit/kinds.hpp"
#include "game/kit/link.hpp"
#include "game/puzzles/sliding_board.hpp"
#include "game/puzzles/swap_board.hpp"

namespace velmorra::game {

// The closed double door into the ruins, a puzzle panel on each side of it.
class RuinsGate final : public Location {
public:
    explicit RuinsGate(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;
    void rattle();
    void swingOpen();

    std::shared_ptr<engine::Image> clouds_;
    std::shared_ptr<engine::Image> leftDoor_, rightDoor_;
    std::shared_ptr<engine::Image> leftSwing_, rightSwing_;
};

// The left panel: twelve numbered tiles to slide onto the board's rim.
class RuinsGateLeftPuzzle final : public Puzzle {
public:
    explicit RuinsGateLeftPuzzle(const SceneSetup& setup);

private:
    struct Tile {
        std::shared_ptr<engine::Image> picture;
        int cell = 0;
    };
    void build(const engine::Params&) override;
    void showSolved() override;
    void placeTiles();
    void slide(const engine::Image& picture);
    void testWin();
    void solve();
    void reset();

    puzzles::SlidingBoard board_;
    std::shared_ptr<engine::Group> tileLayer_;
    std::vector<Tile> tiles_;
    std::shared_ptr<engine::Image> solvedMark_;
};

// The right panel: sixteen picture tiles swapped in pairs until each is home.
class RuinsGateRightPuzzle final : public Puzzle {
public:
    explicit RuinsGateRightPuzzle(const SceneSetup& setup);

private:
    void build(const engine::Params&) override;
    void showSolved() override;
    void win();

    puzzles::SwapBoard board_;
    std::shared_ptr<engine::Image> solvedMark_;
    bool returning_ = false;
};

}  // namespace velmorra::game
