/*
 * Decides how a tap is answered without changing any state: `answerOf` returns the first case that
 * fits the hand and the flags, so a narrow case must stand before a broader one.
 */
#include "game/kit/item_cases.hpp"

#include <algorithm>

namespace velmorra::game {

bool flagsHold(const std::vector<StepFlag>& set, const std::vector<StepFlag>& unset, const Steps& steps) {
    // Empty lists pass, since both tests are true when there is nothing to check.
    return std::all_of(set.begin(), set.end(), [&](StepFlag f) { return steps.*f; }) &&
           std::none_of(unset.begin(), unset.end(), [&](StepFlag f) { return steps.*f; });
}

namespace {

bool holds(const ItemCase& c, std::string_view held, const Steps& steps) {
    if (c.emptyHanded && !held.empty()) return false;
    if (!c.items.empty() &&
        std::none_of(c.items.begin(), c.items.end(), [&](ItemName item) { return item.view() == held; }))
        return false;
    return flagsHold(c.when, c.unless, steps);
}

}  // namespace

ItemAnswer answerOf(const std::vector<ItemCase>& cases, std::string_view held, const Steps& steps) {
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (holds(cases[i], held, steps)) return {ItemAnswer::Kind::Case, i};
    // No case was chosen, so `index` stays 0 and must not be used.
    return {held.empty() ? ItemAnswer::Kind::Describe : ItemAnswer::Kind::WrongItem};
}

}  // namespace velmorra::game
