// The developer tools: the three lists and the way between them, the item switches (saved at
// once, their marks read afresh on every visit), the step switches, and the scene switches that
// choose where Continue resumes and with which music.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tables/all_items.hpp"
#include "game/ui/developer_tools.hpp"
#include "settings_fixture.hpp"

namespace velmorra::game {
namespace {

using testing::settings_cases::ByName;
using testing::settings_cases::PrintTo;
using testing::SettingsTest;

constexpr const char* kTools = "ui.settings_developer_tools";

class DeveloperToolsTest : public SettingsTest {
public:
    DeveloperToolsTest() {
        // One place for each region and kind of music the scene tests choose from.
        for (const char* place : {"scenes.castle_gate_wall_puzzle", "scenes.cavern_path_1", "scenes.desert_1",
                                  "scenes.seaside_stable", "scenes.ship_deck_1", "scenes.sky_2_altar_spinner_1_puzzle"})
            h.addPlace(place);
        h.addScreen("ui.settings_more_settings");
        // Last, so that the registry the scene rows come from already holds the places above.
        visit(kTools);
    }

    // Asked for at each use and not kept, since a visit may put another screen in place of the one
    // a test saw before.
    DeveloperTools& tools() { return *screen<DeveloperTools>(); }
    // Opens a list from the main one and lets it slide in.
    void open(const std::string& row) {
        tapText(row);
        // The slide takes 600; the rest is margin, so that later taps meet rows that stand still.
        h.step(700);
    }
    // Whether the switch of that touch-area name shows on: its knob stands right of the middle.
    std::optional<bool> switchOn(const std::string& name) {
        // No value means the row or its knob was not found. A check against false therefore fails
        // for a missing row and does not pass it as switched off.
        engine::Node* hit = area(name);
        if (hit == nullptr || hit->parent() == nullptr) return std::nullopt;
        std::optional<bool> on;
        // The knob is the circle under the same parent as the touch area, and its x is measured
        // from that group's middle: positive is on.
        testing::forEachNode(*hit->parent(), [&](engine::Node& n) {
            if (n.kind() == engine::NodeKind::Circle) on = n.x > 0;
        });
        return on;
    }
    void flip(const std::string& name) {
        tapArea(name);
        // Lets the knob reach its new side before switchOn() reads where it stands.
        h.step(200);
    }
    // Brings a scene's row into view on the open list as a player would, dragging the list: it holds
    // every place the build has, more than one screen of them. From the top, a page at a time.
    void showSceneRow(const std::string& row) {
        const std::string name = "scene " + row;
        // One drag from y 400 in ten even moves. For -150 they go through 385, 370 and so on to
        // 250, which carries the rows up by the same distance.
        auto dragBy = [this](double dy) {
            using Phase = engine::TouchEvent::Phase;
            h.touch(Phase::Began, 512, 400);
            for (int i = 1; i <= 10; ++i) {
                h.step(16);
                h.touch(Phase::Moved, 512, 400 + dy * i / 10);
            }
            // The finger rests before it lifts, so that the drag ends still and not as a flick
            // that carries the list on.
            h.step(300);
            h.touch(Phase::Ended, 512, 400 + dy);
            h.step(300);
        };
        // The list may stand anywhere after an earlier call. Fifteen drags of 300 move it back by
        // up to 4500, and the search below only goes downwards.
        for (int i = 0; i < 15; ++i) dragBy(300);
        // Until the whole row stands inside the list, not cut by its lower edge.
        auto inView = [&] {
            // A row that is not found counts as out of view. Testing the lower edge is enough,
            // because the search starts at the top and rows come in from below.
            engine::Node* found = area(name);
            if (found == nullptr) return false;
            auto box = found->stageBounds();
            return box.centre().y + box.height / 2 <= engine::Stage::kHeight;
        };
        // Looks before each drag, so a row already in view is not moved. The limit of 40 ends the
        // search for a row that isn't in the list.
        for (int i = 0; i < 40 && !inView(); ++i) dragBy(-150);
        // ASSERT_TRUE needs a function returning void, so a row not found is reported as a failure
        // and not through a result.
        ASSERT_TRUE(inView()) << name;
    }
    // Reads the file and not the game's state, so a change that was made but not saved shows up.
    nlohmann::json savedItems() { return saved("table_items.json"); }
};

// ---------------------------------------------------------------- the lists

TEST(DeveloperToolsLists, StepsAreEveryFlagInTextOrder) {
    auto rows = DeveloperTools::stepRows();
    EXPECT_EQ(rows.size(), Steps::kFlagCount);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    // Equal names stand side by side in a sorted list, so looking at neighbours finds every
    // duplicate. With the size checked too, no flag can hide behind another's double.
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end());
}

TEST_F(DeveloperToolsTest, ScenesAreThePlacesTheBuildCanShowWithoutTheirPrefix) {
    const auto rows = DeveloperTools::sceneRows(h.engine().scenes);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    for (const char* place : {"castle_gate_wall_puzzle", "cavern_path_1", "desert_1", "ruins_gate", "seaside_stable",
                              "ship_deck_1", "sky_2_altar_spinner_1_puzzle", "sky_gate"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), place), rows.end()) << place;
    // Checks the prefix both ways: it is gone from the row, and putting it back gives a name the
    // registry knows. Choosing a scene depends on that, since it saves the prefix and the row
    // together.
    for (const auto& row : rows) {
        EXPECT_FALSE(row.starts_with("scenes.")) << row;
        EXPECT_TRUE(h.engine().scenes.has("scenes." + row)) << row << " is a scene the build can show";
    }
    // Screens are no places to resume in.
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "settings"), rows.end());
}

TEST_F(DeveloperToolsTest, TheMainListLeadsToEachListAndBack) {
    EXPECT_TRUE(shows("Developer Tools"));
    for (const char* list : {"Items", "Steps", "Scenes"}) {
        (void)clicks();
        open(list);
        // clicks() starts again from zero each time it is asked, so opening the list and going
        // back each count 1, not 1 and then 2.
        EXPECT_EQ(clicks(), 1) << list;
        EXPECT_TRUE(shows(list)) << "the title names the list";
        EXPECT_FALSE(shows("Developer Tools"));
        EXPECT_NE(tools().currentList(), DeveloperTools::List::Main);
        tapArea("back");
        EXPECT_EQ(clicks(), 1) << "« Back clicks";
        h.step(700);
        EXPECT_EQ(tools().currentList(), DeveloperTools::List::Main);
        EXPECT_TRUE(shows("Developer Tools"));
        EXPECT_EQ(h.scene(), kTools);
    }
}

TEST_F(DeveloperToolsTest, TheListsSlideOverSixHundredMilliseconds) {
    // Follows the sliding table by the text of its first row. A missing text gives -9999, which
    // fails the checks below without reading through a null pointer.
    auto tableX = [&](const std::string& firstRow) {
        engine::Text* t = text(firstRow);
        return t == nullptr ? -9999.0 : t->localToStage({0, 0}).x;
    };
    tapText("Items");
    h.step(300);
    // Half of the 600 has passed: the table must be on its way, neither still at the right edge of
    // the screen nor already in place.
    const double halfway = tableX("bamboo");
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 1024);
    h.step(300);
    EXPECT_DOUBLE_EQ(tableX("bamboo"), 100) << "the name stands 100 in from the row's left edge";
}

// Keys and the Back button differ. Inside a list the key is silent while the button clicks; from
// the main list the key goes to the settings, the button to More Settings.
TEST_F(DeveloperToolsTest, TheKeysGoBackAListAndFromTheMainListToTheSettings) {
    open("Steps");
    (void)clicks();
    key("escape");
    EXPECT_EQ(clicks(), 0) << "back to the main list without a sound";
    h.step(700);
    EXPECT_EQ(tools().currentList(), DeveloperTools::List::Main);
    EXPECT_EQ(h.scene(), kTools);
    key("back");
    EXPECT_EQ(clicks(), 1);
    settleFade();
    EXPECT_EQ(h.scene(), "ui.settings");
}

TEST_F(DeveloperToolsTest, BackFromTheMainListGoesToMoreSettings) {
    tapArea("back");
    EXPECT_EQ(clicks(), 1);
    settleFade();
    EXPECT_EQ(h.scene(), "ui.settings_more_settings");
}

// ---------------------------------------------------------------- items

TEST_F(DeveloperToolsTest, AnItemTurnedOnIsInTheSatchelAndSavedAtOnce) {
    open("Items");
    EXPECT_EQ(switchOn("item bamboo"), false);
    (void)clicks();
    flip("item bamboo");
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(h.game().state.items.contains("bamboo"));
    // The whole file is compared, so the switch must have saved this item and nothing besides.
    EXPECT_EQ(savedItems(), nlohmann::json::array({"bamboo"}));
    // The satchel's bar shows the item at once, without a new visit.
    ASSERT_EQ(h.game().inventory.thumbnails().size(), 1u);
    EXPECT_EQ(h.game().inventory.thumbnails()[0].item, "bamboo");
    // It is there after the next start, with nothing else having saved the satchel.
    h.restart();
    EXPECT_TRUE(h.game().state.items.contains("bamboo"));
}

TEST_F(DeveloperToolsTest, AnItemTurnedOffLeavesTheSatchelAndTheFile) {
    h.game().giveItem("broom");
    h.game().giveItem("bucket");
    h.settle();
    // Leaving and coming back makes the lists anew; without it the switch would still show the
    // satchel as it was before the two gifts.
    visit("ui.settings");
    visit(kTools);
    open("Items");
    EXPECT_EQ(switchOn("item broom"), true);
    flip("item broom");
    EXPECT_FALSE(h.game().state.items.contains("broom"));
    EXPECT_EQ(savedItems(), nlohmann::json::array({"bucket"}));
    EXPECT_EQ(switchOn("item broom"), false);
}

TEST_F(DeveloperToolsTest, TheMarksAreReadFromTheSatchelOnEveryVisit) {
    open("Items");
    EXPECT_EQ(switchOn("item broom"), false);
    // Taken in play after this visit's lists were made.
    h.game().giveItem("broom");
    h.settle();
    visit("ui.settings");
    visit(kTools);
    open("Items");
    EXPECT_EQ(switchOn("item broom"), true);
}

TEST_F(DeveloperToolsTest, AnItemAlreadyInTheSatchelIsLeftAlone) {
    open("Items");
    h.game().giveItem("bucket");   // behind the screen's back: its switch still shows off
    h.game().giveItem("bamboo");
    h.settle();
    flip("item bamboo");
    // The exact order matters: adding bamboo a second time, or taking it out and putting it back,
    // must not pass unnoticed in a longer or changed list.
    EXPECT_EQ(h.game().state.items.names, (std::vector<std::string>{"bucket", "bamboo"}));
}

// ---------------------------------------------------------------- steps

TEST_F(DeveloperToolsTest, AStepTurnedOnAndOffIsSavedAndStaysInTheTable) {
    // The first row is in view as soon as the list opens, so no scrolling is needed.
    const std::string first = DeveloperTools::stepRows().front();
    open("Steps");
    (void)clicks();
    flip("step " + first);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(h.game().steps().get(first));
    EXPECT_EQ(saved("table_steps.json")[first], true);
    flip("step " + first);
    EXPECT_FALSE(h.game().steps().get(first));
    auto file = saved("table_steps.json");
    ASSERT_TRUE(file.contains(first)) << "the key stays, as false";
    EXPECT_EQ(file[first], false);
}

TEST_F(DeveloperToolsTest, AStepRowShowsTheFlagAsItIsWhenDrawn) {
    const std::string first = DeveloperTools::stepRows().front();
    // Set after the screen was made but before its list is opened, which tells a row that reads
    // the flag when drawn from one that read it earlier.
    h.game().steps().set(first, true);
    open("Steps");
    EXPECT_EQ(switchOn("step " + first), true);
}

// ---------------------------------------------------------------- scenes

struct SceneCase {
    std::string name;
    std::string row;
    std::string musicType;
};

class SceneChoiceTest : public DeveloperToolsTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneChoiceTest, ChoosingASceneRecordsItWithItsMusicForContinue) {
    const auto& c = GetParam();
    // None of the cases expects "story", so a music type left unwritten cannot pass for the right
    // one.
    h.settings().currentSceneMusicType = "story";
    open("Scenes");
    showSceneRow(c.row);
    (void)clicks();
    flip("scene " + c.row);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(h.settings().currentScene, "scenes." + c.row);
    EXPECT_EQ(h.settings().currentSceneMusicType, c.musicType);
    auto file = savedSettings();
    EXPECT_EQ(file["currentScene"], "scenes." + c.row);
    EXPECT_EQ(file["currentSceneMusicType"], c.musicType);
    EXPECT_EQ(h.scene(), kTools) << "the game does not go there";
}

// Ship and cavern share the seaside's music. A puzzle has its own music whatever its region,
// except the altar spinners, which keep the sky's.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneChoiceTest,
                         ::testing::Values(SceneCase{"island", "ruins_gate", "main"},
                                           SceneCase{"desert", "desert_1", "main"},
                                           SceneCase{"seaside", "seaside_stable", "seaside"},
                                           SceneCase{"ship", "ship_deck_1", "seaside"},
                                           SceneCase{"cavern", "cavern_path_1", "seaside"},
                                           SceneCase{"sky", "sky_gate", "sky"},
                                           SceneCase{"aPuzzle", "castle_gate_wall_puzzle", "puzzle"},
                                           SceneCase{"theAltarSpinners", "sky_2_altar_spinner_1_puzzle", "sky"}),
                         ByName{});

TEST(DeveloperToolsMusic, EveryKindOfSceneHasItsMusic) {
    struct Case {
        const char* scene;
        const char* music;
    };
    // Takes full names, prefix included, unlike the rows of the list. The two sky_2 puzzles mark
    // the exception: the spinner gives "sky", the pagoda's cabinet "puzzle". Names outside the
    // castle, seaside and sky, such as the airship or the forest, give "main".
    for (auto [scene, music] : {Case{"scenes.castle_courtyard_1", "castle"}, Case{"scenes.castle_floor_2_box", "castle"},
                                Case{"scenes.sky_waterfall_cave_1_wall_clue", "sky"},
                                Case{"scenes.sky_2_altar_spinner_4_puzzle", "sky"},
                                Case{"scenes.sky_2_pagoda_top_cabinet_puzzle", "puzzle"},
                                Case{"scenes.ruins_temple_table_puzzle", "puzzle"}, Case{"scenes.airship", "main"},
                                Case{"scenes.caravans", "main"}, Case{"scenes.forest_1", "main"},
                                Case{"ui.story_intro", "story"}})
        EXPECT_EQ(DeveloperTools::musicTypeOf(scene), music) << scene;
}

TEST_F(DeveloperToolsTest, OneSceneAtATimeAndTheChosenOneStaysChosen) {
    open("Scenes");
    showSceneRow("sky_gate");
    flip("scene sky_gate");
    EXPECT_EQ(switchOn("scene sky_gate"), true);
    showSceneRow("ruins_gate");
    flip("scene ruins_gate");
    EXPECT_EQ(switchOn("scene ruins_gate"), true);
    // Back to the first choice: its row must now show off, though only the other switch was
    // touched.
    showSceneRow("sky_gate");
    EXPECT_EQ(switchOn("scene sky_gate"), false);
    // Brings the chosen row into view again for the second tap on it below.
    showSceneRow("ruins_gate");
    EXPECT_EQ(h.settings().currentScene, "scenes.ruins_gate");
    // A tap on the one already on leaves it on and records it again.
    const int writes = h.settingsWrites();
    flip("scene ruins_gate");
    EXPECT_EQ(switchOn("scene ruins_gate"), true);
    EXPECT_EQ(h.settings().currentScene, "scenes.ruins_gate");
    // Exactly one more write, although the value is the same as before.
    EXPECT_EQ(h.settingsWrites(), writes + 1);
}

TEST_F(DeveloperToolsTest, TheSceneToResumeShowsOnWhenItsRowIsDrawn) {
    // Changed behind the open screen, before the list is drawn: the mark has to come from the
    // settings as they are then.
    h.settings().currentScene = "scenes.desert_1";
    open("Scenes");
    showSceneRow("desert_1");
    EXPECT_EQ(switchOn("scene desert_1"), true);
    showSceneRow("sky_gate");
    EXPECT_EQ(switchOn("scene sky_gate"), false);
}

}  // namespace
}  // namespace velmorra::game
