// The migration that every start runs over the loaded state: the renames of older versions, the
// keys they lacked, and names no version could have written.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes.hpp"
#include "game/app/patchfile.hpp"

namespace velmorra::game {
namespace {

using testing::ConsoleLog;
using testing::FakeFiles;

// Runs the migration over hand-made saved states and checks both the resulting values and which
// tables are marked dirty. A state is filled either by setting its tables directly or by putting
// JSON into the fake disk and calling loadAll, and then Patchfile::run changes it in place. The
// dirty marks matter as much as the values, because commit writes to the disk afterwards. Tests
// that need a second, untouched state build their own disk beside the fixture's.
class PatchfileTest : public ::testing::Test {
protected:
    FakeFiles files;
    ConsoleLog console;
    // Must stay declared after files and console, since members are initialised in declaration
    // order and this one is built from both.
    SavedState saved{files, console.fn()};

    void migrate() { Patchfile::run(saved, KnownNames::ofTheGame()); }
};

TEST_F(PatchfileTest, TheSavedSceneIsRenamed) {
    struct Case {
        const char* saved;
        const char* after;
        // Whether the run marks the settings table dirty; nothing is committed in this test.
        bool settingsSaved;
    };
    const Case cases[] = {
        {"scene_related_games", "ui.related_games", true},
        {"scene_story_exit", "ui.story_exit", true},
        {"scene_story_intro", "ui.story_intro", true},
        {"scene_thank_you", "ui.thank_you", true},
        {"scene_caravan_2", "scenes.caravan_2", true},
        {"scene_forest_1", "scenes.forest_1", true},
        {"scenes.caravan_2", "scenes.caravan_2", false},
        {"ui.related_games", "ui.related_games", false},
        {"", "", false},
        // Names that no version wrote are no scene: the game starts from the menu.
        {"scene_no_such_place", "", true},
        {"scenes.no_such_place", "", true},
        {"../../etc/passwd", "", true},
        {"scene_", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // A new disk and state for each row, so a dirty mark left by one rename cannot make the
        // next row pass or fail.
        FakeFiles disk;
        SavedState state{disk, console.fn()};
        state.settings.currentScene = c.saved;
        Patchfile::run(state, KnownNames::ofTheGame());
        EXPECT_EQ(state.settings.currentScene, c.after);
        EXPECT_EQ(state.isDirty(SavedTable::Settings), c.settingsSaved);
    }
}

TEST_F(PatchfileTest, TheSceneRuleStripsSixCharactersWhereverTheMarkStands) {
    KnownNames anyScene = KnownNames::ofTheGame();
    // With the existence check emptied, the odd result below is kept; otherwise an unknown scene
    // name would be cleared to an empty string.
    anyScene.sceneExists = {};
    saved.settings.currentScene = "ui.scene_x";
    Patchfile::run(saved, anyScene);
    EXPECT_EQ(saved.settings.currentScene, "scenes.ne_x");  // "ui.sce" goes
}

TEST_F(PatchfileTest, RetiredAndUnknownItemsLeaveTheSatchelInOrder) {
    // The second broom goes too: a repeated item keeps only its first position, so seven names
    // become three.
    saved.items.names = {"broom", "camera", "matches", "hints", "magic_wand", "broom", "x_key"};
    migrate();
    EXPECT_EQ(saved.items.names, (std::vector<std::string>{"broom", "matches", "x_key"}));
    EXPECT_TRUE(saved.isDirty(SavedTable::Items));
    EXPECT_TRUE(console.has({"table_items.json", "magic_wand"}));
}

TEST_F(PatchfileTest, UnknownCluePhotosAndOddPostcardNamesAreDropped) {
    saved.slideshow.names = {"sky_floor_2_wall", "../../secret", "ruins_temple_left_wall", "sky_floor_2_wall"};
    // postcard_2.png stays, so a postcard name need not carry a full date, while the empty name
    // and the one with a path are dropped.
    saved.postcards.names = {"postcard_2024_01_01.png", "../outside.png", "", "postcard_2.png"};
    migrate();
    EXPECT_EQ(saved.slideshow.names, (std::vector<std::string>{"sky_floor_2_wall", "ruins_temple_left_wall"}));
    EXPECT_EQ(saved.postcards.names, (std::vector<std::string>{"postcard_2024_01_01.png", "postcard_2.png"}));
    EXPECT_TRUE(saved.isDirty(SavedTable::Slideshow));
    EXPECT_TRUE(saved.isDirty(SavedTable::Postcards));
}

TEST_F(PatchfileTest, ACurrentStateRewritesNothing) {
    files.put("table_items.json", R"(["broom"])");
    // A full set of default settings on disk leaves no hint key for the load to fill in, so the
    // migration has nothing to add.
    files.put("table_settings.json", Settings{}.toJsonText());
    saved.loadAll();
    const Settings before = saved.settings;
    migrate();
    EXPECT_EQ(saved.settings, before);
    EXPECT_EQ(saved.items.names, (std::vector<std::string>{"broom"}));
    for (std::size_t i = 0; i < kSavedTableCount; ++i) EXPECT_FALSE(saved.isDirty(static_cast<SavedTable>(i)));
}

TEST_F(PatchfileTest, AFirstStartWritesNothingAndARetiredItemRewritesTheSatchel) {
    saved.loadAll();
    migrate();
    ASSERT_TRUE(saved.commit());
    // With no settings file the hint keys are absent as well, yet this does not count as an old
    // save: nothing is dirty and commit succeeds without writing.
    EXPECT_TRUE(files.writeLog.empty());
    saved.items.names = {"broom", "camera"};
    migrate();
    ASSERT_TRUE(saved.commit());
    EXPECT_EQ(files.text("table_items.json"), R"(["broom"])");
}

TEST_F(PatchfileTest, TheHintKeysAreAddedWhenMissingAndKeptWhenPresent) {
    // The file exists but holds only two keys, so the load fills in the five hint keys and records
    // them in keysFilledOnLoad.
    files.put("table_settings.json", R"({"language":"german","currentScene":"scenes.forest_1"})");
    saved.loadAll();
    saved.settings.hintsCooldownOn = false;  // as if the loaded default had been changed meanwhile
    migrate();
    EXPECT_EQ(saved.settings.hintsCooldownSecondsLeft, 0);
    EXPECT_TRUE(saved.settings.hintsCooldownOn);
    EXPECT_FALSE(saved.settings.hintsCooldownAlertShown);
    EXPECT_EQ(saved.settings.lastHintShownText, "");
    EXPECT_EQ(saved.settings.lastHintShownVideo, "");
    EXPECT_TRUE(saved.isDirty(SavedTable::Settings));
    // Settled keys leave the record of filled keys, which is what told the migration to put their
    // defaults back.
    for (const char* key : {"hintsCooldownSecondsLeft", "hintsCooldownOn", "hintsCooldownAlertShown",
                            "lastHintShownText", "lastHintShownVideo"})
        EXPECT_FALSE(saved.settings.keysFilledOnLoad.contains(key)) << key;

    FakeFiles disk;
    // Each value differs from the default checked above, so a migration that overwrote present
    // keys would be noticed here.
    disk.put("table_settings.json",
             R"({"hintsCooldownSecondsLeft":95,"hintsCooldownOn":false,"hintsCooldownAlertShown":true,)"
             R"("lastHintShownText":"Try the well","lastHintShownVideo":"v1"})");
    SavedState current{disk, console.fn()};
    current.loadAll();
    Patchfile::run(current, KnownNames::ofTheGame());
    EXPECT_EQ(current.settings.hintsCooldownSecondsLeft, 95);
    EXPECT_FALSE(current.settings.hintsCooldownOn);
    EXPECT_TRUE(current.settings.hintsCooldownAlertShown);
    EXPECT_EQ(current.settings.lastHintShownText, "Try the well");
    EXPECT_EQ(current.settings.lastHintShownVideo, "v1");
    EXPECT_FALSE(current.isDirty(SavedTable::Settings));
}

TEST_F(PatchfileTest, EmptyChecksAcceptEveryName) {
    saved.items.names = {"magic_wand"};
    saved.settings.currentScene = "scenes.anything";
    // A default-built KnownNames has no checks, which means accept everything, not reject
    // everything: magic_wand stays here though the game's own names drop it.
    Patchfile::run(saved, KnownNames{});
    EXPECT_EQ(saved.items.names, (std::vector<std::string>{"magic_wand"}));
    EXPECT_EQ(saved.settings.currentScene, "scenes.anything");
}

}  // namespace
}  // namespace velmorra::game
