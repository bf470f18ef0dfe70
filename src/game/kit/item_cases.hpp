#pragma once
// A thing that takes items answers a tap in cases, tried in order: the first case whose item and
// flags hold plays. Its items are one or several it takes (firewood, then matches, on the same
// fireplace), or none for a case that answers whatever is in hand (a door already open leads in).
// When no case holds, another item in hand is the wrong item, and an empty hand hears the thing's
// describing text.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/scene.hpp"
#include "game/tables/all_items.hpp"
#include "game/tables/names.hpp"

namespace velmorra::game {

struct ItemCase {
    // One of these in hand; none: whatever is in hand, or nothing.
    std::vector<ItemName> items{};
    // Every one of these set, and none of `unless`.
    std::vector<StepFlag> when{};
    std::vector<StepFlag> unless{};
    // Only with nothing in hand (a describing text that changes with the progress).
    bool emptyHanded = false;

    // What happens, in this order: the text, its sound, the effect; then an item the case names
    // leaves the satchel (or stays, its selection cleared or kept); then `sets` is set and the
    // progress saved; last `then`, which follows the saved state (a blast that plays on).
    std::string says{};
    std::optional<SoundName> sound{};
    double soundFactor = 0.5;
    std::function<void()> does{};
    bool keepsItem = false;
    bool keepsSelection = false;
    StepFlag sets = nullptr;
    std::function<void()> then{};
};

// What a tap is answered with.
struct ItemAnswer {
    enum class Kind { Case, WrongItem, Describe };
    Kind kind = Kind::Describe;
    std::size_t index = 0;  // of the case
    friend bool operator==(const ItemAnswer&, const ItemAnswer&) = default;
};

// Whether every flag of `set` is set and none of `unset`.
[[nodiscard]] bool flagsHold(const std::vector<StepFlag>& set, const std::vector<StepFlag>& unset, const Steps& steps);

// The answer to a tap with `held` in hand ("" for nothing).
[[nodiscard]] ItemAnswer answerOf(const std::vector<ItemCase>& cases, std::string_view held, const Steps& steps);

}  // namespace velmorra::game
