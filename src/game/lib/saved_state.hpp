#pragma once
// The six saved tables, their files, and the one rule for writing them: one event, one commit.
// Whoever changes a table asks for it to be saved (`saveSteps()` and the like), which only marks
// it; `commit()`, run when the event has been handled, writes each marked table once, whole and
// atomically. So an event leaves the disk as it found it or with all its changes, never half.
//
// The table file operations (`saveTable`, `loadTable`, ...) take an optional location; without
// one they use the default location, the documents directory unless `changeDefault` moved it.
// A location that is none of the four throws std::invalid_argument: a bug in the caller.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.hpp"
#include "engine/ports.hpp"
#include "engine/types.hpp"
#include "game/tables/lists.hpp"
#include "game/tables/settings.hpp"
#include "game/tables/steps.hpp"

namespace velmorra::game {

// In the order the start-up loads them.
enum class SavedTable { Steps, Items, Slideshow, Map, Postcards, Settings };
inline constexpr std::size_t kSavedTableCount = 6;

class SavedState {
public:
    SavedState(engine::Files& files, LogFn log);

    Settings settings;
    Steps steps;
    NameList items;       // the satchel, in the order of taking
    NameList slideshow;   // the camera's clue photos
    KeySet mapScenes;     // the places visited, for the world map
    NameList postcards;   // postcard file names

    [[nodiscard]] static std::string_view fileName(SavedTable table);

    // Start-up: reads the six files in the order of SavedTable. Each that exists and reads as
    // the right kind of JSON replaces its table; anything else (missing, unreadable, too large,
    // not JSON, the wrong kind) leaves the table as it was and the console says why. A file that
    // is there but does not read is moved aside to "<name>.unreadable" (then "-2" and on), so
    // that no save lands on it; where even that fails, its table is not written during the run.
    void loadAll();
    // One file; false when it left the table as it was.
    bool load(SavedTable table);

    // Ask for a table to reach the disk at the next commit.
    void saveSettings() { markDirty(SavedTable::Settings); }
    void saveSteps() { markDirty(SavedTable::Steps); }
    void saveItems() { markDirty(SavedTable::Items); }
    void saveSlideshow() { markDirty(SavedTable::Slideshow); }
    void saveMap() { markDirty(SavedTable::Map); }
    void savePostcards() { markDirty(SavedTable::Postcards); }
    void markDirty(SavedTable table) { dirty_[index(table)] = true; }
    [[nodiscard]] bool isDirty(SavedTable table) const { return dirty_[index(table)]; }
    [[nodiscard]] bool anyDirty() const;

    // Writes every marked table once, all of them together: on a failure none is written, each
    // is logged and stays marked, so the next commit tries again. True when nothing is left marked.
    bool commit();
    // Suspend and exit: settings are written whatever their state, with everything else marked.
    bool flushNow();
    // Set while a table is being written.
    [[nodiscard]] bool writing() const { return writing_; }

    // The settings scene's reset: the game-state keys of settings go back to their starting
    // values (and are saved); steps, items, slideshow and mapScenes become fresh defaults and
    // their files are deleted, so the next start begins from the defaults too. Postcards stay.
    void resetForNewGame();

    // ---- table file operations ----
    // Writes JSON text to the file, replacing it whole. False, with a console line, when it
    // could not.
    bool saveTable(const std::string& jsonText, const std::string& name,
                   std::optional<engine::BaseDir> location = std::nullopt);
    // The text of the file when it holds a JSON object or array; nothing otherwise.
    [[nodiscard]] std::optional<std::string> loadTable(const std::string& name,
                                                       std::optional<engine::BaseDir> location = std::nullopt);
    // Removes the file; true whether or not there was one.
    bool deleteTable(const std::string& name, std::optional<engine::BaseDir> location = std::nullopt);
    // Writes the text unchanged; false when it could not.
    bool saveHTML(const std::string& text, const std::string& name,
                  std::optional<engine::BaseDir> location = std::nullopt);
    // Makes the location the default; without one the documents directory is the default again.
    bool changeDefault(std::optional<engine::BaseDir> location = std::nullopt);
    [[nodiscard]] engine::BaseDir defaultLocation() const { return default_; }

    void log(const std::string& line) const {
        if (log_) log_(line);
    }

private:
    static constexpr std::size_t index(SavedTable table) { return static_cast<std::size_t>(table); }
    [[nodiscard]] std::string textOf(SavedTable table) const;
    // The file's table replaces the one in memory; false when it does not read as one.
    bool read(SavedTable table, const std::string& name);
    void setAside(SavedTable table);
    // The file's text, or nothing with the reason on the console.
    std::optional<std::string> readFile(const std::string& name, engine::BaseDir where);
    bool writeFile(const std::string& name, const std::string& bytes, engine::BaseDir where);

    engine::Files& files_;
    LogFn log_;
    engine::BaseDir default_ = engine::BaseDir::Documents;
    std::array<bool, kSavedTableCount> dirty_{};
    // Tables whose unreadable file could not be moved aside: never saved over.
    std::array<bool, kSavedTableCount> refused_{};
    bool writing_ = false;
};

// Play time, kept in settings: timestampGameStarted and timestampGameCompleted (wall-clock
// seconds) and gameplayTimerTime (milliseconds). Only while gameplayTimerTime is present is time
// counted. A span runs from launch, from start() or from a resume, to the next suspend, exit or
// end(); each span is added once, when it closes. The figure stops growing once the game is
// completed, until a new game starts.
class GameplayTimer {
public:
    // The first span opens now, at launch.
    GameplayTimer(SavedState& saved, engine::Clock& clock);

    // A new game: stamps its start and opens a fresh span.
    void start();
    // Suspend and exit: closes the running span.
    void suspend();
    // Opens a span again.
    void resume();
    // The game is completed: sets completedGame, stamps the end and closes the span.
    void end();

    [[nodiscard]] bool counting() const { return spanStart_.has_value(); }

private:
    void closeSpan();
    SavedState& saved_;
    engine::Clock& clock_;
    std::optional<engine::Millis> spanStart_;
};

}  // namespace velmorra::game
