/*
 * Keeps six tables in memory, reads them from JSON files at start-up and writes the changed ones
 * back as a group. Loading parses a file into a fresh value and swaps it in on success; a file
 * that fails to parse is renamed out of the way, or its table is barred from writing. Changes
 * travel the other way through per-table marks, which a commit turns into text and hands to the
 * file layer in a single call. The play timer builds on this: it adds spans of clock time to the
 * settings and marks them, leaving the disk write to the next commit.
 */
#include "game/lib/saved_state.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/json_safe.hpp"

namespace velmorra::game {

namespace {

using engine::BaseDir;

// Indexed by the enum's numeric value, so the order here must match SavedTable. Swapping two
// entries would make each of those tables load from, and save over, the other's file.
constexpr std::array<std::string_view, kSavedTableCount> kFileNames{
    "table_steps.json", "table_items.json",     "table_slideshow.json",
    "table_map.json",   "table_postcards.json", "table_settings.json",
};

// An enum class can still carry any value a cast gives it; the table operations are the door
// where such a value would turn into a path.
bool isLocation(BaseDir where) {
    switch (where) {
        case BaseDir::Documents:
        case BaseDir::Caches:
        case BaseDir::Temporary:
        case BaseDir::Resource: return true;
    }
    return false;
}

// An absent location yields the fallback unchecked; a present one must pass isLocation or the
// given message is thrown. The callers do this before touching a file or the default, so a bad
// location changes nothing.
BaseDir checked(std::optional<BaseDir> location, BaseDir fallback, const char* error) {
    if (!location) return fallback;
    if (!isLocation(*location)) throw std::invalid_argument(error);
    return *location;
}

constexpr const char* kSaveError = "Attempted to save a table to an invalid location";
constexpr const char* kLoadError = "Attempted to load a table from an invalid location";
constexpr const char* kDeleteError = "Attempted to delete a table from an invalid location";
constexpr const char* kDefaultError = "Attempted to change the default location to an invalid location";

// Raises the write-in-progress mark for as long as it lives, however the write ends.
class WritingMark {
public:
    // Remembers the earlier value instead of assuming false, so a mark raised inside another one
    // does not lower the outer mark when it ends.
    explicit WritingMark(bool& mark) : mark_{mark}, was_{mark} { mark_ = true; }
    ~WritingMark() { mark_ = was_; }
    WritingMark(const WritingMark&) = delete;
    WritingMark& operator=(const WritingMark&) = delete;

private:
    bool& mark_;
    bool was_;
};

}  // namespace

SavedState::SavedState(engine::Files& files, LogFn log) : files_{files}, log_{std::move(log)} {}

std::string_view SavedState::fileName(SavedTable table) { return kFileNames[index(table)]; }

bool SavedState::anyDirty() const {
    for (bool d : dirty_)
        if (d) return true;
    return false;
}

std::optional<std::string> SavedState::readFile(const std::string& name, BaseDir where) {
    if (!files_.exists(name, where)) {
        log(fmt::format("{}: none saved", name));
        return std::nullopt;
    }
    auto bytes = files_.read(name, where);
    if (!bytes) {
        log(fmt::format("{}: could not be read", name));
        return std::nullopt;
    }
    // Checked before any parsing, so an oversized file counts as unreadable, and load() then moves
    // it aside like a malformed one.
    if (bytes->size() > engine::kJsonSizeLimit) {
        log(fmt::format("{}: too large to be ours ({} bytes)", name, bytes->size()));
        return std::nullopt;
    }
    return bytes;
}

bool SavedState::writeFile(const std::string& name, const std::string& bytes, BaseDir where) {
    WritingMark mark{writing_};
    if (files_.write(name, bytes, where)) return true;
    log(fmt::format("{}: could not be written", name));
    return false;
}

bool SavedState::load(SavedTable table) {
    const std::string name{fileName(table)};
    // A missing file is the normal first run and must not reach setAside, which would find nothing
    // to move and end up barring the table from being written.
    if (files_.kindOf(name, default_) == engine::FileKind::None) {
        log(fmt::format("{}: none saved", name));
        return false;
    }
    if (read(table, name)) return true;
    setAside(table);
    return false;
}

void SavedState::setAside(SavedTable table) {
    // A file that is there but does not read may still hold the player's progress, and saving
    // the defaults over it would lose that for good: it keeps its bytes under a name of its own.
    const std::string name{fileName(table)};
    // Takes the first free name, so copies kept from earlier runs survive: with
    // "table_steps.json.unreadable" already there, n = 2 gives "table_steps.json.unreadable-2". A
    // failed move ends the search at once.
    for (int n = 1; n <= 99; ++n) {
        const std::string aside = n == 1 ? name + ".unreadable" : fmt::format("{}.unreadable-{}", name, n);
        if (files_.kindOf(aside, default_) != engine::FileKind::None) continue;
        if (!files_.moveAside(name, aside, default_)) break;
        log(fmt::format("{}: kept as {} for whoever can mend it; the game goes on from the defaults", name, aside));
        return;
    }
    // Reached when a move failed or all 99 names were taken. From here on commit() drops this
    // table's marks, which keeps the unreadable bytes in place.
    refused_[index(table)] = true;
    log(fmt::format("{}: could not be moved aside; it is not saved over during this run", name));
}

// Each case parses into a temporary optional and moves it into the member on success, so a failed
// parse cannot leave a table half filled. A false return makes load() set the file aside.
bool SavedState::read(SavedTable table, const std::string& name) {
    auto text = readFile(name, default_);
    if (!text) return false;
    switch (table) {
        case SavedTable::Steps:
            if (auto read = Steps::fromJsonText(*text, name, log_)) {
                steps = std::move(*read);
                return true;
            }
            return false;
        case SavedTable::Items:
            if (auto read = NameList::fromJsonText(*text, name, log_)) {
                items = std::move(*read);
                return true;
            }
            return false;
        case SavedTable::Slideshow:
            if (auto read = NameList::fromJsonText(*text, name, log_)) {
                slideshow = std::move(*read);
                return true;
            }
            return false;
        case SavedTable::Map:
            if (auto read = KeySet::fromJsonText(*text, name, log_)) {
                mapScenes = std::move(*read);
                return true;
            }
            return false;
        case SavedTable::Postcards:
            if (auto read = NameList::fromJsonText(*text, name, log_)) {
                postcards = std::move(*read);
                return true;
            }
            return false;
        case SavedTable::Settings:
            if (auto read = Settings::fromJsonText(*text, name, log_)) {
                settings = std::move(*read);
                if (!settings.keysFilledOnLoad.empty())
                    log(fmt::format("{}: {} keys it lacked took their defaults", name,
                                    settings.keysFilledOnLoad.size()));
                return true;
            }
            return false;
    }
    return false;
}

void SavedState::loadAll() {
    // The cast relies on the enumerators running from 0 without gaps. Results are ignored because
    // one table's failure must not stop the others from loading.
    for (std::size_t i = 0; i < kSavedTableCount; ++i) load(static_cast<SavedTable>(i));
}

std::string SavedState::textOf(SavedTable table) const {
    switch (table) {
        case SavedTable::Steps: return steps.toJsonText();
        case SavedTable::Items: return items.toJsonText();
        case SavedTable::Slideshow: return slideshow.toJsonText();
        case SavedTable::Map: return mapScenes.toJsonText();
        case SavedTable::Postcards: return postcards.toJsonText();
        case SavedTable::Settings: return settings.toJsonText();
    }
    return {};
}

bool SavedState::commit() {
    // The tables of one event reach the disk together or not at all: a pickup that wrote its
    // flag but not the satchel would lose the item for good.
    std::vector<engine::Files::Named> named;
    // Remembers which marks belong to this batch. With Steps and Items marked it holds 0 and 1,
    // and those two marks are cleared once the joint write succeeds.
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < kSavedTableCount; ++i) {
        if (!dirty_[i]) continue;
        if (refused_[i]) {
            // The mark is dropped although nothing is written; otherwise anyDirty() would stay
            // true for the whole run over a table that cannot be saved.
            dirty_[i] = false;
            continue;
        }
        auto table = static_cast<SavedTable>(i);
        named.emplace_back(std::string{fileName(table)}, textOf(table));
        written.push_back(i);
    }
    if (named.empty()) return true;
    WritingMark mark{writing_};
    if (files_.writeTogether(named, default_)) {
        for (std::size_t i : written) dirty_[i] = false;
        return true;
    }
    for (const auto& [name, bytes] : named)
        log(fmt::format("{}: could not be written; kept in memory; the next save tries again", name));
    return false;
}

bool SavedState::flushNow() {
    // Marking settings first puts them in the batch even if nothing changed, unless their file was
    // refused at load.
    saveSettings();
    return commit();
}

void SavedState::resetForNewGame() {
    settings.resetForNewGame();
    saveSettings();
    steps = Steps{};
    items = NameList{};
    slideshow = NameList{};
    mapScenes = KeySet{};
    // Settings and Postcards are absent on purpose: the settings were reset key by key above and
    // wait for the next commit, and the postcard list outlives a new game.
    for (auto table : {SavedTable::Steps, SavedTable::Items, SavedTable::Slideshow, SavedTable::Map}) {
        // Gone from the disk, they start from the defaults next time too; nothing is left to write.
        deleteTable(std::string{fileName(table)});
        dirty_[index(table)] = false;
    }
}

bool SavedState::saveTable(const std::string& jsonText, const std::string& name, std::optional<BaseDir> location) {
    const BaseDir where = checked(location, default_, kSaveError);
    return writeFile(name, jsonText, where);
}

std::optional<std::string> SavedState::loadTable(const std::string& name, std::optional<BaseDir> location) {
    const BaseDir where = checked(location, default_, kLoadError);
    auto text = readFile(name, where);
    if (!text) return std::nullopt;
    auto value = engine::parseJson(*text);
    if (!value) {
        log(fmt::format("{}: not JSON", name));
        return std::nullopt;
    }
    // Valid JSON can still be a bare value: the text 5 parses but is turned away here. On success
    // the caller gets the original text, not the parsed value.
    if (!value->is_object() && !value->is_array()) {
        log(fmt::format("{}: holds {}, not a table", name, value->type_name()));
        return std::nullopt;
    }
    return text;
}

bool SavedState::deleteTable(const std::string& name, std::optional<BaseDir> location) {
    const BaseDir where = checked(location, default_, kDeleteError);
    // Asking first lets a file that is already gone pass without a console line.
    if (files_.exists(name, where) && !files_.remove(name, where)) log(fmt::format("{}: could not be deleted", name));
    return true;
}

bool SavedState::saveHTML(const std::string& text, const std::string& name, std::optional<BaseDir> location) {
    const BaseDir where = checked(location, default_, kSaveError);
    return writeFile(name, text, where);
}

bool SavedState::changeDefault(std::optional<BaseDir> location) {
    // The fallback is Documents rather than the current default, which is how a call without a
    // location undoes an earlier change. The six tables follow the new default too, since load,
    // commit and reset all use it.
    default_ = checked(location, BaseDir::Documents, kDefaultError);
    return true;
}

// ---- play time ----

GameplayTimer::GameplayTimer(SavedState& saved, engine::Clock& clock)
    : saved_{saved}, clock_{clock}, spanStart_{clock.now()} {}

void GameplayTimer::start() {
    saved_.settings.timestampGameStarted = std::floor(clock_.wallSeconds());
    saved_.saveSettings();
    // Replaces any open span without adding it, so time spent before the new game is not counted.
    spanStart_ = clock_.now();
}

// Adds the open span to the total once. A span opened at 1000 and closed at 61000 adds 60000
// milliseconds; a second call finds no span and returns.
void GameplayTimer::closeSpan() {
    if (!spanStart_) return;
    const engine::Millis span = clock_.now() - *spanStart_;
    // Cleared before the total is looked at, so the span ends even when no time is being counted.
    spanStart_.reset();
    auto& total = saved_.settings.gameplayTimerTime;
    if (!total) return;
    *total += static_cast<double>(span);
    saved_.saveSettings();
}

void GameplayTimer::suspend() {
    // Time after the end does not count: the figure is the time it took to finish.
    if (saved_.steps.completedGame) spanStart_.reset();
    closeSpan();
}

void GameplayTimer::resume() {
    // A resume while a span is open keeps its start; restarting it would lose the time already
    // run.
    if (!spanStart_) spanStart_ = clock_.now();
}

void GameplayTimer::end() {
    // Without a counted total nothing happens here, so completedGame and the end stamp stay as
    // they were.
    if (!saved_.settings.gameplayTimerTime) return;
    saved_.steps.completedGame = true;
    saved_.saveSteps();
    saved_.settings.timestampGameCompleted = std::floor(clock_.wallSeconds());
    saved_.saveSettings();
    // Calls closeSpan() directly because suspend() would see completedGame, set just above, and
    // throw away the final stretch of play.
    closeSpan();
}

}  // namespace velmorra::game
