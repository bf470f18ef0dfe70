#include "game/lib/game_reset.hpp"

#include <array>
#include <string>

#include <fmt/format.h>

#include "game/app/game.hpp"

namespace velmorra::game {

namespace {
// The tables a new game begins without; their files go, so the next start begins from the
// defaults too.
constexpr std::array<SavedTable, 4> kGoneTables{SavedTable::Steps, SavedTable::Items, SavedTable::Slideshow,
                                                SavedTable::Map};
const std::string kMarker{GameReset::kMarkerFile};
}  // namespace

void GameReset::resetTables(SavedState& state) {
    // The settings keys of the game in progress (scene, airship, desert, puzzles, hints) go back
    // to fresh copies of their defaults and are marked for saving; the four tables become fresh
    // defaults and their files are deleted.
    state.resetForNewGame();
    // The camera's slide number would point into photos that are gone: "none" is the one value
    // that is in range for an empty slideshow.
    state.settings.cameraSlideNumber = {};
}

bool GameReset::interrupted(SavedState& state, engine::Files& files) {
    // Only a file is a marker: a folder or anything else of that name would wipe the progress at
    // every start, since the reset could never remove it.
    const engine::FileKind kind = files.kindOf(kMarker, state.defaultLocation());
    if (kind != engine::FileKind::None && kind != engine::FileKind::Regular)
        state.log(fmt::format("{} is not a file; it is no reset's marker and is left alone", kMarker));
    return kind == engine::FileKind::Regular;
}

void GameReset::run(Game& game) {
    SavedState& state = game.state;
    engine::Files& files = game.engine.ports.files;
    // First of all, before any file changes: from here on a start finishes what this begins.
    if (!state.saveTable("{\"resetInProgress\":true}", kMarker))
        game.engine.log("the reset's marker could not be written; the reset goes on without it");
    resetTables(state);
    game.inventory.startItemNumber = 1;
    game.inventory.loadItems();
    // Every screen begins again from its first-visit values.
    game.keeps = {};
    settle(state, files);
}

bool GameReset::finishInterrupted(SavedState& state, engine::Files& files) {
    if (!interrupted(state, files)) return false;
    state.log("a reset was cut short: it is finished now");
    resetTables(state);
    settle(state, files);
    return true;
}

bool GameReset::settle(SavedState& state, engine::Files& files) {
    const engine::BaseDir where = state.defaultLocation();
    // The settings of the new game reach the disk first: the marker must not go before them.
    if (state.isDirty(SavedTable::Settings)) state.commit();
    if (state.isDirty(SavedTable::Settings)) return false;
    for (SavedTable table : kGoneTables) {
        const std::string name{SavedState::fileName(table)};
        state.deleteTable(name);
        if (files.exists(name, where)) return false;
    }
    if (files.kindOf(kMarker, where) == engine::FileKind::Regular) files.remove(kMarker, where);
    return files.kindOf(kMarker, where) != engine::FileKind::Regular;
}

}  // namespace velmorra::game
