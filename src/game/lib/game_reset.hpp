#pragma once
// Starting the adventure over: the game-state keys of the settings go back to their starting
// values, the progress flags, the satchel, the camera's photos and the visited places are deleted
// from storage and begun afresh, and the player's options and postcards stay.
//
// A reset touches five files, and a player who loses power half-way must not come back to a game
// that is neither the old one nor a new one (the old scene with no progress, or a new game with the
// old satchel). So a marker file is written before anything else and removed only once every file
// says "new game"; a start that finds the marker finishes the reset before anything reads the
// tables. An interrupted reset therefore either never began or is completed at the next start.

#include <optional>
#include <string_view>

#include "engine/ports.hpp"
#include "game/lib/saved_state.hpp"

namespace velmorra::game {

class Game;

// What the interface screens keep beside their views from one visit to the next, for as long as
// the application runs. A game reset replaces it whole, so each screen starts again from its
// first-visit values.
struct ScreenKeeps {
    // The settings screen's working volumes, taken from the settings on its first visit.
    std::optional<double> musicVolume;
    std::optional<double> soundVolume;
    // Taps on the more-settings screen's version text; five show the developer tools' button.
    int versionTaps = 0;
    // The desert entrance's offer to travel to the places found, put away by its Cancel until the
    // game starts again.
    bool desertEntranceDialogDismissed = false;
};

class GameReset {
public:
    static constexpr std::string_view kMarkerFile = "reset_in_progress.json";

    // The confirmed reset, all at once: the marker, the settings keys, the four tables and their
    // files, the satchel's first page redrawn empty. The marker goes once the disk agrees.
    static void run(Game& game);

    // At start, right after the saved tables are read: a marker left by a reset that was cut
    // short finishes that reset on the loaded tables. Answers whether there was one.
    static bool finishInterrupted(SavedState& state, engine::Files& files);

    // Removes the marker when the settings of the new game are on the disk and the four tables
    // are gone from it; answers whether the reset is complete there. A reset whose disk refused
    // at first tries again here (the settings screen calls it before it leaves).
    static bool settle(SavedState& state, engine::Files& files);

    [[nodiscard]] static bool interrupted(SavedState& state, engine::Files& files);

private:
    // What the reset does to the tables in memory; the same at the confirmation and at a start.
    static void resetTables(SavedState& state);
};

}  // namespace velmorra::game
