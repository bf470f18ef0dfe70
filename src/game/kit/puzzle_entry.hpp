#pragma once
// The area of a place that opens one of its puzzles: a tap walks in with the puzzle's music
// (`enterPuzzle`). Once the puzzle is solved it may open no more: the area then says its solved
// text, or takes the tap and does nothing.

#include <memory>
#include <string>

#include "game/kit/link.hpp"

namespace velmorra::game {

struct PuzzleEntry {
    std::string name;  // the area's short name, as the driver lists it
    engine::Vec2 at{};
    engine::Vec2 size{};
    Way way;  // into the puzzle; `intoPuzzle` is implied
    // Set, the puzzle opens no more; none: it opens solved or not (a reward still inside it).
    StepFlag solved = nullptr;
    // Said on a tap once solved; empty: the tap does nothing.
    std::string solvedText{};
};

// The area in `within`, or else the view; a zoom grows the view.
std::shared_ptr<engine::RectShape> addPuzzleEntry(GameScene& scene, const PuzzleEntry& entry,
                                                  engine::Group* within = nullptr);

}  // namespace velmorra::game
