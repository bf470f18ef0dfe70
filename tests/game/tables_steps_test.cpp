// The progress flags: the catalogue, lookups by name, and loading and saving of the flag file.

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json_safe.hpp"
#include "fakes.hpp"
#include "game/tables/steps.hpp"

namespace velmorra::game {
namespace {

using nlohmann::json;
using testing::ConsoleLog;

TEST(StepsCatalogue, EveryFlagOnceAndAllFalseAtStart) {
    const auto& names = Steps::flagNames();
    EXPECT_EQ(Steps::kFlagCount, 381U);
    // A wrong size stops the test here, before the names are used.
    ASSERT_EQ(names.size(), Steps::kFlagCount);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    const Steps fresh;
    EXPECT_TRUE(fresh.flagsSet().empty());
    for (auto name : names) EXPECT_FALSE(fresh.get(name)) << name;
}

TEST(StepsCatalogue, HoldsTheFlagsTheCodeAddsAndTheDefaultOnes) {
    for (const char* name : {
             // set by the code only
             "completedGame", "islandMainPath2FastTravelClosed", "forest1FastTravelClosed",
             "ruinsTempleFastTravelClosed", "seasideAirshipDockFastTravelClosed", "shipHallFastTravelClosed",
             "cavernPath1FastTravelClosed", "desertOasisFastTravelClosed", "desertCanyonGateFastTravelClosed",
             "desertTempleHallFastTravelClosed", "castleAirshipDockFastTravelClosed",
             "castleMainHall1FastTravelClosed", "skyAirshipDockFastTravelClosed", "skyRoom1FastTravelClosed",
             "sky2PathFastTravelClosed",
             // a few of every region
             "islandMainPathBirdsShown", "ruinsGateOpen", "itemPewterKeyTaken", "tarotCard3Placed",
             "caravan1BackGlassPuzzleSolved", "showCavernRoom3OpenDoorAnimation", "seasideStableYardHole3",
             "desertTooltipShown", "itemWrenchTaken", "castleGateWallGrapplingUsed", "itemWoodGear2Taken",
             "skyWindmillWallSwitchesPuzzlesSolved", "hasTravelledToSky"}) {
        // The list is written out by hand, so renaming or dropping one of these flags fails here.
        // Saved files use the names as keys, and a renamed flag would load from an older file as
        // an unknown key.
        EXPECT_TRUE(Steps::isFlag(name)) << name;
    }
    EXPECT_FALSE(Steps::isFlag("ruinsGateClosed"));
    EXPECT_FALSE(Steps::isFlag(""));
}

TEST(StepsByName, GetAndSetAnswerFalseForUnknownNames) {
    Steps s;
    EXPECT_TRUE(s.set("ruinsGateOpen", true));
    EXPECT_TRUE(s.ruinsGateOpen);
    EXPECT_TRUE(s.get("ruinsGateOpen"));
    // The test goes both ways, from name to member above and from member to name here, to show
    // that both reach the same flag.
    s.itemXKeyTaken = true;
    EXPECT_TRUE(s.get("itemXKeyTaken"));
    EXPECT_FALSE(s.set("ruinsGateOpened", true));
    // False from get can mean an unset flag or an unknown name; isFlag tells them apart.
    EXPECT_FALSE(s.get("ruinsGateOpened"));
    // The result does not follow the order of setting: ruinsGateOpen was set first but comes
    // second.
    EXPECT_EQ(s.flagsSet(), (std::vector<std::string_view>{"itemXKeyTaken", "ruinsGateOpen"}));
    // The result of set says whether the name is known, not what the flag now holds, so clearing a
    // flag also returns true.
    EXPECT_TRUE(s.set("ruinsGateOpen", false));
    EXPECT_FALSE(s.ruinsGateOpen);
}

TEST(StepsFile, EveryFlagIsWrittenAndReadBack) {
    Steps s;
    // Every third flag is set, 127 of the 381. With true and false mixed, a loader that gave all
    // flags the same value would be caught.
    for (std::size_t i = 0; i < Steps::flagNames().size(); i += 3) s.set(Steps::flagNames()[i], true);
    const std::string text = s.toJsonText();
    auto file = engine::parseJsonObject(text);
    ASSERT_TRUE(file.has_value());
    // Flags that are false are written as well, so the file holds the full catalogue and not just
    // the flags that are set.
    EXPECT_EQ(file->size(), Steps::kFlagCount);
    for (const auto& [key, value] : file->items()) EXPECT_TRUE(value.is_boolean()) << key;
    ConsoleLog console;
    auto back = Steps::fromJsonText(text, "table_steps.json", console.fn());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);
    EXPECT_TRUE(console.lines.empty());
}

TEST(StepsFile, AValueThatIsNotABooleanCountsAsFalse) {
    // Only a JSON true sets a flag. Values that many languages treat as true, such as 1 or a text
    // with content, do not.
    for (const char* raw : {R"("yes")", "1", "null", "[true]", R"({"a":true})"}) {
        SCOPED_TRACE(raw);
        ConsoleLog console;
        auto s = Steps::fromJsonText(std::string{R"({"ruinsGateOpen":)"} + raw + R"(,"itemBroomTaken":true})",
                                     "table_steps.json", console.fn());
        ASSERT_TRUE(s.has_value());
        EXPECT_FALSE(s->ruinsGateOpen);
        // The flag after the bad value still loads, so one bad entry does not cost the rest of the
        // file.
        EXPECT_TRUE(s->itemBroomTaken);
        EXPECT_TRUE(console.has({"table_steps.json", "ruinsGateOpen"})) << console.all();
        // A known flag with a bad value is not kept as an unknown key, which would otherwise put
        // the bad value back into the next save.
        EXPECT_TRUE(s->unknownKeys.empty());
    }
}

TEST(StepsFile, UnknownKeysSurviveAsTheyCame) {
    ConsoleLog console;
    auto s = Steps::fromJsonText(R"({"futureFlag":true,"futureOdd":[1,{"x":null}],"ruinsGateOpen":true})",
                                 "table_steps.json", console.fn());
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->get("futureFlag"));  // unknown to this game, so never true to it
    auto saved = engine::parseJsonObject(s->toJsonText());
    ASSERT_TRUE(saved.has_value());
    // The value is kept although get answers false for it, so saving here does not erase a flag
    // that this catalogue lacks.
    EXPECT_EQ(engine::dumpJson((*saved)["futureFlag"]), "true");
    EXPECT_EQ(engine::dumpJson((*saved)["futureOdd"]), R"([1,{"x":null}])");
    EXPECT_EQ((*saved)["ruinsGateOpen"], true);
    EXPECT_TRUE(console.lines.empty()) << console.all();
}

TEST(StepsFile, OnlyAnObjectIsAFlagTable) {
    // The last text breaks off inside a value. Unlike a value of the wrong type, which costs one
    // flag, broken JSON means that no table is returned.
    for (const char* text : {"", "nul", "[]", "true", R"({"ruinsGateOpen":tru)"}) {
        SCOPED_TRACE(text);
        ConsoleLog console;
        EXPECT_FALSE(Steps::fromJsonText(text, "table_steps.json", console.fn()).has_value());
        EXPECT_TRUE(console.has({"table_steps.json"}));
    }
}

}  // namespace
}  // namespace velmorra::game
