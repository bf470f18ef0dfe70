// The six saved files: what loading makes of every kind of file, and the one commit per event
// that writes them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json_safe.hpp"
#include "fakes.hpp"
#include "game/lib/saved_state.hpp"

namespace velmorra::game {
namespace {

using engine::BaseDir;
using namespace std::string_literals;
using testing::ConsoleLog;
using testing::FakeFiles;

// Each test drives a SavedState over a fake disk and a recorded console. Tables are changed in
// memory, a save call or markDirty marks them, and commit is what puts marked tables on disk. A
// second SavedState over the same FakeFiles stands for the next start, so what it loads proves
// what was written. Tests that need a clean disk per case build their own instead of using the
// fixture's. Failure is injected through the fake's switches for reads, writes and moves.
class SavedStateTest : public ::testing::Test {
protected:
    FakeFiles files;
    ConsoleLog console;
    // Members are built in declaration order, so files and console must stay above saved, which
    // takes both in its constructor.
    SavedState saved{files, console.fn()};

    // A state far from the defaults in every table.
    void makeEverythingDifferent() {
        // These are plain changes in memory; the tests that use this helper mark all tables
        // themselves before they commit.
        saved.settings.language = "german";
        saved.settings.currentScene = "scenes.forest_1";
        saved.steps.ruinsGateOpen = true;
        saved.items.add("broom");
        saved.slideshow.add("sky_floor_2_wall");
        saved.mapScenes.add("forest1");
        saved.postcards.add("postcard_2024.png");
    }
};

TEST_F(SavedStateTest, FileNames) {
    EXPECT_EQ(SavedState::fileName(SavedTable::Settings), "table_settings.json");
    EXPECT_EQ(SavedState::fileName(SavedTable::Steps), "table_steps.json");
    EXPECT_EQ(SavedState::fileName(SavedTable::Items), "table_items.json");
    EXPECT_EQ(SavedState::fileName(SavedTable::Slideshow), "table_slideshow.json");
    EXPECT_EQ(SavedState::fileName(SavedTable::Map), "table_map.json");
    EXPECT_EQ(SavedState::fileName(SavedTable::Postcards), "table_postcards.json");
}

TEST_F(SavedStateTest, LoadsTheSixFilesInTheStartUpOrder) {
    makeEverythingDifferent();
    // Walking the enum by cast needs its values to run from 0 to kSavedTableCount - 1 without a
    // gap.
    for (std::size_t i = 0; i < kSavedTableCount; ++i) saved.markDirty(static_cast<SavedTable>(i));
    ASSERT_TRUE(saved.commit());
    SavedState again{files, console.fn()};
    // Cleared after the second state is built, so the list below holds just the reads of loadAll.
    files.reads.clear();
    again.loadAll();
    // The whole list is compared, so a changed order, a second read or an extra file fails.
    // Settings come last, after the five other tables.
    EXPECT_EQ(files.reads, (std::vector<std::string>{"table_steps.json", "table_items.json", "table_slideshow.json",
                                                     "table_map.json", "table_postcards.json",
                                                     "table_settings.json"}));
    EXPECT_EQ(again.settings, saved.settings);
    EXPECT_EQ(again.steps, saved.steps);
    EXPECT_EQ(again.items, saved.items);
    EXPECT_EQ(again.slideshow, saved.slideshow);
    EXPECT_EQ(again.mapScenes, saved.mapScenes);
    EXPECT_EQ(again.postcards, saved.postcards);
    // Loading is not a change: a mark left here would make the next commit write back what was
    // just read.
    EXPECT_FALSE(again.anyDirty());
}

TEST_F(SavedStateTest, ABadFileLeavesTheDefaultAndSaysWhy) {
    // The two flags separate cases that the bytes alone cannot. Empty bytes with missing set mean
    // no file at all ("none saved"), while empty bytes without it mean a file of length zero ("not
    // JSON").
    struct Case {
        SavedTable table;
        std::string bytes;      // what the file holds
        const char* why;        // a word of the console line
        bool unreadable = false;
        bool missing = false;
    };
    // 20U << 20 is 20,971,520 spaces. Blanks between brackets are valid JSON, so the case that
    // uses them can be refused as "too large" but not as "not JSON".
    const std::string big(20U << 20, ' ');
    // Some cases hinge on single bytes. In UTF-8, \xc3 must be followed by a continuation byte and
    // \x28 is a plain bracket, while \xff may not appear at all. The s suffix on the last text
    // keeps what follows the \0; without it the string would end there and be a good table.
    const std::vector<Case> cases{
        {SavedTable::Settings, "", "none saved", false, true},
        {SavedTable::Steps, "", "none saved", false, true},
        {SavedTable::Items, R"(["broom"])", "could not be read", true},
        {SavedTable::Settings, "", "not JSON"},
        {SavedTable::Steps, "nul", "not JSON"},
        {SavedTable::Settings, "[]", "array"},
        {SavedTable::Items, "{}", "object"},
        {SavedTable::Slideshow, R"({"a":"sky_floor_2_wall"})", "object"},
        {SavedTable::Map, R"(["forest1"])", "array"},
        {SavedTable::Postcards, "17", "number"},
        {SavedTable::Settings, R"({"language":"german","musicVol)", "not JSON"},
        {SavedTable::Steps, R"({"ruinsGateOpen":true)", "not JSON"},
        {SavedTable::Items, "[\"bro\xc3\x28m\"]", "not JSON"},
        {SavedTable::Settings, "{\"language\":\"\xff\"}", "not JSON"},
        {SavedTable::Steps, "[" + big + "]", "too large"},
        {SavedTable::Map, "{\"forest1\":true}\0garbage"s, "not JSON"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters, or a failure in the large case would print some twenty million
        // blanks.
        SCOPED_TRACE(std::string{SavedState::fileName(c.table)} + ": " + c.bytes.substr(0, 40));
        // A disk, log and state for each case, so that a line logged or a file left by one case
        // cannot satisfy the next.
        FakeFiles disk;
        ConsoleLog log;
        const std::string name{SavedState::fileName(c.table)};
        if (!c.missing) disk.put(name, c.bytes);
        if (c.unreadable) disk.unreadable.insert(name);
        SavedState state{disk, log.fn()};
        EXPECT_FALSE(state.load(c.table));
        // All six tables are compared, not just the one loaded, so a bad file may not disturb its
        // neighbours either.
        EXPECT_EQ(state.settings, Settings{});
        EXPECT_EQ(state.steps, Steps{});
        EXPECT_TRUE(state.items.empty());
        EXPECT_TRUE(state.slideshow.empty());
        EXPECT_TRUE(state.mapScenes.empty());
        EXPECT_TRUE(state.postcards.empty());
        EXPECT_TRUE(log.has({name, c.why})) << log.all();
        // With nothing marked, a commit after the failed load has no reason to put defaults over
        // the bad file.
        EXPECT_FALSE(state.anyDirty());
    }
}

TEST_F(SavedStateTest, ABadValueInsideAGoodFileKeepsItsDefaultOnly) {
    // Both files are sound JSON with one value of the wrong type: a text where a number belongs,
    // and a text where a flag belongs. The good key beside each must still load.
    files.put("table_settings.json", R"({"musicVolume":"loud","language":"german"})");
    files.put("table_steps.json", R"({"ruinsGateOpen":"yes","itemBroomTaken":true})");
    saved.loadAll();
    // 0.25 is the default volume, kept because "loud" is not a number.
    EXPECT_EQ(saved.settings.musicVolume, 0.25);
    EXPECT_EQ(saved.settings.language, "german");
    EXPECT_FALSE(saved.steps.ruinsGateOpen);
    EXPECT_TRUE(saved.steps.itemBroomTaken);
    EXPECT_TRUE(console.has({"musicVolume"}));
    EXPECT_TRUE(console.has({"ruinsGateOpen"}));
}

TEST_F(SavedStateTest, EmptyTablesReadAsEmpty) {
    files.put("table_items.json", "[]");
    files.put("table_map.json", "{}");
    files.put("table_steps.json", "{}");
    // Filled before loading to show that a load replaces what is in memory. If it merged instead,
    // the broom, the forest and the open gate would outlive the empty files.
    saved.items.add("broom");
    saved.mapScenes.add("forest1");
    saved.steps.ruinsGateOpen = true;
    saved.loadAll();
    EXPECT_TRUE(saved.items.empty());
    EXPECT_TRUE(saved.mapScenes.empty());
    EXPECT_FALSE(saved.steps.ruinsGateOpen);
}

TEST_F(SavedStateTest, SavingOnlyMarksAndCommitWritesEachMarkedTableOnce) {
    saved.steps.ruinsGateOpen = true;
    saved.saveSteps();
    saved.items.add("broom");
    saved.saveItems();
    // Three requests for one table within an event collapse into a single mark, hence the single
    // write counted below.
    saved.saveItems();
    saved.saveItems();
    saved.saveSettings();
    // The save calls have touched no file so far; the writes all come from commit.
    EXPECT_TRUE(files.writeLog.empty());
    EXPECT_TRUE(saved.isDirty(SavedTable::Items));
    EXPECT_FALSE(saved.isDirty(SavedTable::Map));
    ASSERT_TRUE(saved.commit());
    EXPECT_EQ(files.writesOf("table_steps.json"), 1);
    EXPECT_EQ(files.writesOf("table_items.json"), 1);
    EXPECT_EQ(files.writesOf("table_settings.json"), 1);
    EXPECT_EQ(files.writeLog.size(), 3U);
    EXPECT_FALSE(saved.anyDirty());
    EXPECT_EQ(files.text("table_items.json"), R"(["broom"])");
    // Nothing marked: nothing written.
    ASSERT_TRUE(saved.commit());
    // Still 3, the count after the first commit, because that commit took the marks off.
    EXPECT_EQ(files.writeLog.size(), 3U);
}

TEST_F(SavedStateTest, AFailedWriteKeepsTheTableMarkedAndTheNextCommitTriesAgain) {
    files.put("table_items.json", R"(["matches"])");
    saved.items.add("broom");
    saved.saveItems();
    // A second marked table whose own write would succeed, there to show that it is held back with
    // the failing one.
    saved.saveSteps();
    files.failWritesOf.insert("table_items.json");
    EXPECT_FALSE(saved.commit());
    // One event's tables go together: the steps wait for the satchel.
    EXPECT_TRUE(saved.isDirty(SavedTable::Items));
    // The mark and the absent file go together: had the steps been written alone, a restart would
    // find them ahead of the items they belong with.
    EXPECT_TRUE(saved.isDirty(SavedTable::Steps));
    EXPECT_FALSE(files.has("table_steps.json"));
    EXPECT_EQ(files.text("table_items.json"), R"(["matches"])");  // the old file is whole
    EXPECT_TRUE(console.has({"table_items.json", "could not be written"}));
    files.failWritesOf.clear();
    EXPECT_TRUE(saved.commit());
    EXPECT_FALSE(saved.anyDirty());
    EXPECT_EQ(files.text("table_items.json"), R"(["broom"])");
    // The count covers both commits, so the failed one logged no write of the steps.
    EXPECT_EQ(files.writesOf("table_steps.json"), 1);
}

// Two outcomes for a file that exists but cannot be read. If it can be moved, its bytes go to a
// name ending in .unreadable and a new file takes its place. If not, the old file stays as it is
// and the new items are not written over it. The commit reports success in both.
TEST_F(SavedStateTest, AFileThatCannotBeReadIsKeptAsideOrNeverSavedOver) {
    for (bool movable : {true, false}) {
        SCOPED_TRACE(movable ? "moved aside" : "cannot be moved");
        FakeFiles disk;
        disk.put("table_items.json", R"(["x_key"])");
        disk.unreadable.insert("table_items.json");
        disk.failMoves = !movable;
        SavedState state{disk, console.fn()};
        state.loadAll();
        state.items.add("broom");
        state.saveItems();
        state.saveSteps();
        EXPECT_TRUE(state.commit());
        // The old bytes must survive under one name or the other; the broom added since must not
        // replace them.
        EXPECT_EQ(disk.text(movable ? "table_items.json.unreadable" : "table_items.json"), R"(["x_key"])");
        EXPECT_EQ(disk.has("table_items.json.unreadable"), movable);
        if (movable) {
            EXPECT_EQ(disk.text("table_items.json"), R"(["broom"])");
        }
        EXPECT_TRUE(disk.has("table_steps.json")) << "the other tables are saved as ever";
    }
}

TEST_F(SavedStateTest, TheWritingMarkIsUpOnlyWhileAWriteRuns) {
    std::vector<bool> seen;
    // The hook runs inside the write, the one moment at which the mark can be seen from outside.
    files.onWrite = [&](const std::string&) { seen.push_back(saved.writing()); };
    saved.saveSettings();
    saved.saveMap();
    EXPECT_FALSE(saved.writing());
    // One write is made to fail so that the check at the end also covers a commit that went wrong:
    // a mark left up would claim a write is still running.
    files.failNextWrites = 1;
    saved.commit();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(saved.writing());
}

TEST_F(SavedStateTest, FlushNowWritesSettingsAndWhateverIsMarked) {
    // Postcards are marked but settings are not, so the settings write below comes from flushNow
    // itself.
    saved.savePostcards();
    EXPECT_TRUE(saved.flushNow());
    EXPECT_EQ(files.writesOf("table_settings.json"), 1);
    EXPECT_EQ(files.writesOf("table_postcards.json"), 1);
    EXPECT_TRUE(saved.flushNow());
    // The second flush writes settings again without a mark, while the postcards, whose mark the
    // first one cleared, stay at one.
    EXPECT_EQ(files.writesOf("table_settings.json"), 2);
    EXPECT_EQ(files.writesOf("table_postcards.json"), 1);
}

TEST_F(SavedStateTest, ANewGameStartsFromFreshDefaultsAndDeletesFourFiles) {
    makeEverythingDifferent();
    // Different from the default 0.25, so the check after the reset can tell a kept volume from a
    // restored one.
    saved.settings.musicVolume = 0.1;
    for (std::size_t i = 0; i < kSavedTableCount; ++i) saved.markDirty(static_cast<SavedTable>(i));
    ASSERT_TRUE(saved.commit());
    saved.steps.itemBroomTaken = true;
    saved.saveSteps();  // asked for in the same event as the reset: the reset wins

    saved.resetForNewGame();
    EXPECT_EQ(saved.steps, Steps{});
    EXPECT_TRUE(saved.items.empty());
    EXPECT_TRUE(saved.slideshow.empty());
    EXPECT_TRUE(saved.mapScenes.empty());
    // Postcards outlive a new game, as do the volume and language in the settings; of the settings
    // checked here, the current scene alone is emptied.
    EXPECT_EQ(saved.postcards.names, (std::vector<std::string>{"postcard_2024.png"}));
    EXPECT_EQ(saved.settings.currentScene, "");
    EXPECT_EQ(saved.settings.musicVolume, 0.1);
    // Checked before the commit: the reset deletes these files itself.
    for (const char* gone : {"table_steps.json", "table_items.json", "table_slideshow.json", "table_map.json"})
        EXPECT_FALSE(files.has(gone)) << gone;
    EXPECT_TRUE(files.has("table_postcards.json"));
    EXPECT_TRUE(saved.isDirty(SavedTable::Settings));
    // The steps were marked just before the reset. Were that mark kept, the commit below would
    // create the deleted file again.
    EXPECT_FALSE(saved.isDirty(SavedTable::Steps));
    ASSERT_TRUE(saved.commit());
    EXPECT_FALSE(files.has("table_steps.json"));

    // The next start finds the defaults.
    SavedState next{files, console.fn()};
    next.loadAll();
    EXPECT_EQ(next.steps, Steps{});
    EXPECT_TRUE(next.items.empty());
    EXPECT_EQ(next.settings.language, "german");
}

TEST_F(SavedStateTest, TableOperationsUseTheDefaultLocationOrTheOneGiven) {
    EXPECT_TRUE(saved.saveTable(R"({"newGameAvailable":true})", "new_game_notification.json"));
    EXPECT_TRUE(files.has("new_game_notification.json", BaseDir::Documents));
    EXPECT_EQ(saved.loadTable("new_game_notification.json"), R"({"newGameAvailable":true})");
    EXPECT_TRUE(saved.saveTable("[1,2]", "list.json", BaseDir::Caches));
    EXPECT_TRUE(files.has("list.json", BaseDir::Caches));
    // A load without a location looks in the default one alone; it does not search the caches
    // where the list was saved.
    EXPECT_FALSE(saved.loadTable("list.json").has_value());
    EXPECT_EQ(saved.loadTable("list.json", BaseDir::Caches), "[1,2]");
    EXPECT_FALSE(saved.saveTable("{}", "x.json", BaseDir::Resource));  // the game's own files are never written

    EXPECT_TRUE(saved.saveHTML("<p>not json</p>", "page.html", BaseDir::Temporary));
    EXPECT_EQ(files.text("page.html", BaseDir::Temporary), "<p>not json</p>");
    // saveHTML takes any text as it is, but loadTable parses what it reads, so the page gives no
    // value.
    EXPECT_FALSE(saved.loadTable("page.html", BaseDir::Temporary).has_value());
    // Valid JSON is not enough: a bare text at the top level is refused as well.
    files.put("text.json", R"("just a text")");
    EXPECT_FALSE(saved.loadTable("text.json").has_value());
    EXPECT_TRUE(console.has({"text.json", "not a table"}));

    EXPECT_TRUE(saved.deleteTable("new_game_notification.json"));
    EXPECT_FALSE(files.has("new_game_notification.json"));
    // Deleting a file that is not there counts as success, so callers need not look first.
    EXPECT_TRUE(saved.deleteTable("never_there.json"));

    EXPECT_TRUE(saved.changeDefault(BaseDir::Temporary));
    EXPECT_EQ(saved.defaultLocation(), BaseDir::Temporary);
    // The default location also decides where commit puts the six tables, not just the loose ones
    // saved by name.
    saved.saveSettings();
    ASSERT_TRUE(saved.commit());
    EXPECT_TRUE(files.has("table_settings.json", BaseDir::Temporary));
    EXPECT_TRUE(saved.changeDefault());
    EXPECT_EQ(saved.defaultLocation(), BaseDir::Documents);
}

TEST_F(SavedStateTest, AnInvalidLocationIsTheCallersError) {
    const auto bad = static_cast<BaseDir>(42);
    // Turns the outcome of a call into a text to compare. A call that returns gives "no error"; an
    // exception of another type is not caught and fails the test.
    auto message = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { saved.saveTable("{}", "a.json", bad); }),
              "Attempted to save a table to an invalid location");
    EXPECT_EQ(message([&] { (void)saved.loadTable("a.json", bad); }),
              "Attempted to load a table from an invalid location");
    EXPECT_EQ(message([&] { saved.deleteTable("a.json", bad); }),
              "Attempted to delete a table from an invalid location");
    EXPECT_EQ(message([&] { saved.saveHTML("x", "a.html", bad); }),
              "Attempted to save a table to an invalid location");
    EXPECT_EQ(message([&] { saved.changeDefault(bad); }),
              "Attempted to change the default location to an invalid location");
    // A refused change leaves the old default in force, and none of the refused calls reached a
    // write.
    EXPECT_EQ(saved.defaultLocation(), BaseDir::Documents);
    EXPECT_TRUE(files.writeLog.empty());
}

}  // namespace
}  // namespace velmorra::game
