// The satchel, slideshow, postcard and map tables, and the list of every item.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes.hpp"
#include "game/tables/all_items.hpp"
#include "game/tables/lists.hpp"

namespace velmorra::game {
namespace {

using testing::ConsoleLog;

// The set is as large as the list, so no name occurs twice. Order is checked at the two ends only.
// A new item changes both counts, and one that sorts before bamboo or after x_key changes those
// lines too.
TEST(AllItems, HundredAndElevenSortedAndKnown) {
    EXPECT_EQ(kAllItems.size(), 111U);
    EXPECT_EQ(std::set<std::string_view>(kAllItems.begin(), kAllItems.end()).size(), 111U);
    EXPECT_EQ(allItemNames().front(), "bamboo");
    EXPECT_EQ(allItemNames().back(), "x_key");
    // These checks run while compiling, so isKnownItem must stay constexpr, and a list that loses
    // one of these names stops the build.
    static_assert(isKnownItem("pewter_key"));
    static_assert(isKnownItem("clue_oasis_parchment"));
    static_assert(!isKnownItem("camera"));
    static_assert(!isKnownItem("hints"));
    constexpr ItemName checked{"gold_cube_4"};
    EXPECT_EQ(checked.view(), "gold_cube_4");
}

TEST(CluePhotos, TheNineNames) {
    EXPECT_EQ(std::set<std::string_view>(kCluePhotoNames.begin(), kCluePhotoNames.end()).size(), 9U);
    static_assert(isCluePhotoName("sky_floor_2_wall"));
    static_assert(!isCluePhotoName("sky_floor_2"));
}

TEST(NameList, AddsOnceAndRemovesEveryCopy) {
    NameList list;
    EXPECT_TRUE(list.add("broom"));
    EXPECT_TRUE(list.add("matches"));
    EXPECT_FALSE(list.add("broom"));
    EXPECT_EQ(list.names, (std::vector<std::string>{"broom", "matches"}));
    // Writing to names directly gets past the check in add, which would refuse a second broom. One
    // call to remove must clear both copies, which is why the later call returns false.
    list.names.push_back("broom");
    EXPECT_TRUE(list.remove("broom"));
    EXPECT_EQ(list.names, (std::vector<std::string>{"matches"}));
    EXPECT_FALSE(list.remove("broom"));
    // keepOnly returns the names it dropped, not those it kept. This predicate rejects everything,
    // so matches comes back and the list ends empty.
    EXPECT_EQ(list.keepOnly([](const std::string&) { return false; }), (std::vector<std::string>{"matches"}));
    EXPECT_TRUE(list.empty());
}

TEST(NameList, ReadsAnArrayOfNamesDroppingTheRest) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::string>> names;
        int consoleLines;
    };
    // A bad element costs only itself and one console line: in the third case 7, null, the inner
    // list and the object are dropped, which makes four lines. Text that is cut short or is no
    // array yields no list and a single line.
    const Case cases[] = {
        {R"(["broom","matches"])", std::vector<std::string>{"broom", "matches"}, 0},
        {"[]", std::vector<std::string>{}, 0},
        {R"(["broom",7,null,["x"],"matches",{"a":1}])", std::vector<std::string>{"broom", "matches"}, 4},
        {"{}", std::nullopt, 1},
        {R"({"1":"broom"})", std::nullopt, 1},
        {"", std::nullopt, 1},
        {"nul", std::nullopt, 1},
        {R"(["broom","matc)", std::nullopt, 1},
        {"\"broom\"", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConsoleLog console;
        auto list = NameList::fromJsonText(c.text, "table_items.json", console.fn());
        ASSERT_EQ(list.has_value(), c.names.has_value());
        if (list) {
            EXPECT_EQ(list->names, *c.names);
        }
        EXPECT_EQ(static_cast<int>(console.lines.size()), c.consoleLines) << console.all();
        if (c.consoleLines > 0) {
            EXPECT_TRUE(console.has({"table_items.json"}));
        }
    }
}

TEST(NameList, WritesAnArrayInOrder) {
    NameList list{{"x_key", "bamboo", "caf\xc3\xa9"}};
    EXPECT_EQ(list.toJsonText(), "[\"x_key\",\"bamboo\",\"caf\xc3\xa9\"]");
    EXPECT_EQ(NameList{}.toJsonText(), "[]");
}

TEST(KeySet, ReadsKeysThatAreTrue) {
    ConsoleLog console;
    auto set = KeySet::fromJsonText(R"({"islandMainPath":true,"ruinsGate":false,"forest1":"yes","caravans":true})",
                                    "table_map.json", console.fn());
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->keys, (std::set<std::string, std::less<>>{"caravans", "islandMainPath"}));
    // One line is for ruinsGate, which is false, and one for forest1, whose text value does not
    // count as true. The count is taken before the loads below write to the same console.
    EXPECT_EQ(console.lines.size(), 2U);
    EXPECT_TRUE(console.has({"table_map.json", "ruinsGate"}));
    EXPECT_EQ(set->toJsonText(), R"({"caravans":true,"islandMainPath":true})");
    EXPECT_FALSE(KeySet::fromJsonText("[]", "table_map.json", console.fn()).has_value());
    EXPECT_TRUE(KeySet::fromJsonText("{}", "table_map.json", console.fn()).has_value());
    KeySet visited;
    EXPECT_TRUE(visited.add("desert"));
    EXPECT_FALSE(visited.add("desert"));
    EXPECT_TRUE(visited.contains("desert"));
    EXPECT_TRUE(visited.remove("desert"));
    EXPECT_FALSE(visited.remove("desert"));
}

}  // namespace
}  // namespace velmorra::game
