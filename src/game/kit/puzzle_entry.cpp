/*
 * Adds a hit area whose handler checks the `solved` flag at each tap, then either answers with
 * text or calls `enterPuzzle`.
 */
#include "game/kit/puzzle_entry.hpp"

#include "game/kit/hit_area.hpp"

namespace velmorra::game {

std::shared_ptr<engine::RectShape> addPuzzleEntry(GameScene& scene, const PuzzleEntry& entry, engine::Group* within) {
    GameScene* s = &scene;
    // Copies the fields it needs, so `entry` may be a temporary.
    auto opens = [s, way = entry.way, solved = entry.solved, text = entry.solvedText] {
        if (solved && s->steps.*solved) {
            if (!text.empty()) s->message.showKey(text);
            return;
        }
        enterPuzzle(*s, way);
    };
    return addHitArea(scene, entry.name, entry.at, entry.size, std::move(opens), within);
}

}  // namespace velmorra::game
