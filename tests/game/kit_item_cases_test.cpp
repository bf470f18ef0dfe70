// Things that take items answer in cases, the first that holds: a fireplace that takes firewood and
// then the matches, and a crossbow stand whose six cases never call an item wrong.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/kit/item_cases.hpp"

namespace velmorra::game {
namespace {

using Kind = ItemAnswer::Kind;

// The order matters: the lit case comes first because it names no item and so holds for any hand.
// Placed last, it would lose to the matches' case, which still holds once the fire is lit. The
// list is static, so the returned reference outlives the call.
const std::vector<ItemCase>& fireplace() {
    static const std::vector<ItemCase> cases{
        {.when = {&Steps::desertTempleRoomRightBackFireLit}, .says = "desertTempleRoomRightBackFireLit"},
        {.items = {"firewood"}, .sets = &Steps::desertTempleRoomRightBackFirewoodPlaced},
        {.items = {"matches"},
         .when = {&Steps::desertTempleRoomRightBackFirewoodPlaced},
         .keepsItem = true,
         .sets = &Steps::desertTempleRoomRightBackFireLit},
    };
    return cases;
}

// Runs from the last stage back to the first, since the flags add up: with all three set, cases 0
// and 1 both hold and the earlier one must win. The last case has no condition, so it catches
// whatever the others let through, and neither a description nor a wrong item can come out. It
// must stay last.
const std::vector<ItemCase>& crossbowStand() {
    static const std::vector<ItemCase> cases{
        {.when = {&Steps::castleTower1BalconyGrapplingPlaced}},
        {.when = {&Steps::castleTower1BalconyCrossbowPlaced, &Steps::castleTower1BalconyGrapplingArrowPlaced}},
        {.items = {"grappling_arrow"}, .when = {&Steps::castleTower1BalconyCrossbowPlaced}},
        {.items = {"crossbow"}, .unless = {&Steps::castleTower1BalconyCrossbowPlaced}},
        {.when = {&Steps::castleTower1BalconyCrossbowPlaced}, .keepsSelection = true},
        {.keepsSelection = true},
    };
    return cases;
}

// One question to a table: the item held, with an empty string for empty hands, the flags that are
// set, and the answer expected. The index is given only where a case answers.
struct Row {
    const char* held;
    std::vector<StepFlag> set;
    ItemAnswer answer;
};

void expectAnswers(const std::vector<ItemCase>& cases, const std::vector<Row>& rows) {
    for (const auto& row : rows) {
        // Fresh for each row, so flags set for one row can't reach the next and the rows may stand
        // in any order.
        Steps steps;
        for (StepFlag f : row.set) steps.*f = true;
        const ItemAnswer got = answerOf(cases, row.held, steps);
        // The message gives the kind and index received, since a failure inside this shared loop
        // would not otherwise tell which row it came from.
        EXPECT_TRUE(got == row.answer) << "with \"" << row.held << "\" and " << row.set.size() << " flags: kind "
                                       << static_cast<int>(got.kind) << ", case " << got.index;
    }
}

// Matches with no flags: case 0 wants the fire lit, case 1 wants firewood, and case 2 names the
// matches but wants the wood placed, so the item is wrong. With the wood placed, case 2 holds.
// Empty hands match no case that names items and get the description until the fire is lit.
TEST(ItemCases, TheFireplaceTakesFirewoodThenTheMatches) {
    const StepFlag wood = &Steps::desertTempleRoomRightBackFirewoodPlaced;
    const StepFlag lit = &Steps::desertTempleRoomRightBackFireLit;
    expectAnswers(fireplace(), {
                                   {"", {}, {Kind::Describe}},
                                   {"firewood", {}, {Kind::Case, 1}},
                                   // The matches before the wood are just a wrong item.
                                   {"matches", {}, {Kind::WrongItem}},
                                   {"broom", {}, {Kind::WrongItem}},
                                   {"", {wood}, {Kind::Describe}},
                                   {"matches", {wood}, {Kind::Case, 2}},
                                   {"broom", {wood}, {Kind::WrongItem}},
                                   // Once lit, whatever is in hand hears that it burns.
                                   {"", {wood, lit}, {Kind::Case, 0}},
                                   {"matches", {wood, lit}, {Kind::Case, 0}},
                                   {"broom", {wood, lit}, {Kind::Case, 0}},
                               });
}

// The crossbow with only the first flag set: cases 0 and 1 lack a flag, case 2 wants the arrow,
// case 3 is barred by its unless, so case 4 answers.
TEST(ItemCases, TheCrossbowStandAnswersSixCasesAndNoItemIsWrong) {
    const StepFlag placed = &Steps::castleTower1BalconyCrossbowPlaced;
    const StepFlag loaded = &Steps::castleTower1BalconyGrapplingArrowPlaced;
    const StepFlag fired = &Steps::castleTower1BalconyGrapplingPlaced;
    expectAnswers(crossbowStand(), {
                                       {"", {placed, loaded, fired}, {Kind::Case, 0}},
                                       {"crossbow", {placed, loaded, fired}, {Kind::Case, 0}},
                                       {"", {placed, loaded}, {Kind::Case, 1}},
                                       {"rope", {placed, loaded}, {Kind::Case, 1}},
                                       {"grappling_arrow", {placed}, {Kind::Case, 2}},
                                       {"crossbow", {}, {Kind::Case, 3}},
                                       {"", {placed}, {Kind::Case, 4}},
                                       {"crossbow", {placed}, {Kind::Case, 4}},
                                       {"rope", {placed}, {Kind::Case, 4}},
                                       // The arrow before the crossbow stands is no wrong item either.
                                       {"grappling_arrow", {}, {Kind::Case, 5}},
                                       {"rope", {}, {Kind::Case, 5}},
                                       {"", {}, {Kind::Case, 5}},
                                   });
}

// The rope after the dynamite is placed falls between the two cases: the first is barred by its
// unless, and the second wants empty hands, so the rope is wrong. Without emptyHanded the second
// case would take it, as the lit fireplace does with a broom.
TEST(ItemCases, AnEmptyHandedCaseAndACaseOfSeveralItems) {
    const std::vector<ItemCase> cases{
        {.items = {"rope", "grappling_rope"}, .unless = {&Steps::dynamitePlaced}},
        {.when = {&Steps::dynamitePlaced}, .emptyHanded = true, .says = "dynamitePlaced"},
    };
    expectAnswers(cases, {
                             {"rope", {}, {Kind::Case, 0}},
                             {"grappling_rope", {}, {Kind::Case, 0}},
                             {"rope", {&Steps::dynamitePlaced}, {Kind::WrongItem}},
                             {"", {&Steps::dynamitePlaced}, {Kind::Case, 1}},
                             {"", {}, {Kind::Describe}},
                             {"broom", {}, {Kind::WrongItem}},
                         });
}

}  // namespace
}  // namespace velmorra::game
