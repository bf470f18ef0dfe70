#pragma once
// Brings a saved state from any earlier version up to date. It runs at every start, right after
// the saved files are loaded, and is harmless on a state that is already current (it then only
// asks for the satchel to be written again).
//
// Besides the renames of older versions it refuses what no version of the game could have
// written: a saved scene that is no scene of the game, items and clue photos the game does not
// have (their names would become picture paths), postcard names that are not plain file names,
// and the same name twice in one list. Each is dropped with a console line.

#include <functional>
#include <string>

#include "game/lib/saved_state.hpp"

namespace velmorra::game {

struct KnownNames {
    using Check = std::function<bool(const std::string&)>;
    // Empty checks accept every name.
    Check sceneExists;
    Check itemExists;
    Check clueExists;

    // The game's own lists: its scenes, its 111 items and its nine clue photos.
    [[nodiscard]] static KnownNames ofTheGame();
};

class Patchfile {
public:
    static void run(SavedState& saved, const KnownNames& known);
};

}  // namespace velmorra::game
