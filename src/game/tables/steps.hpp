#pragma once
// The progress flags: one boolean for each thing that has happened in the current game, all
// false at the start (readers only ever ask whether a flag is true, so false is always sound).
// Saved as one JSON object of flag name to boolean. The flags are declared in steps_flags.hpp.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/steps_flags.hpp"

namespace velmorra::game {

using LogFn = std::function<void(const std::string&)>;

struct Steps {
#define VELMORRA_STEPS_MEMBER(name) bool name = false;
    VELMORRA_STEPS_FLAGS(VELMORRA_STEPS_MEMBER)
#undef VELMORRA_STEPS_MEMBER

    // Keys of the file the game does not know, each with its value as JSON text, written back
    // as they came.
    std::map<std::string, std::string, std::less<>> unknownKeys;

    static constexpr std::size_t kFlagCount = 0
#define VELMORRA_STEPS_COUNT(name) +1
        VELMORRA_STEPS_FLAGS(VELMORRA_STEPS_COUNT)
#undef VELMORRA_STEPS_COUNT
        ;

    // Every flag, in the order of the list (for the developer tools).
    [[nodiscard]] static const std::vector<std::string_view>& flagNames();
    [[nodiscard]] static bool isFlag(std::string_view name);

    // By name, for the driver and the developer tools: false for a name that is no flag.
    [[nodiscard]] bool get(std::string_view name) const;
    // False, with nothing changed, for a name that is no flag.
    bool set(std::string_view name, bool value);
    // The flags that are true now, in the order of the list.
    [[nodiscard]] std::vector<std::string_view> flagsSet() const;

    // Nothing, with a console line, unless the text is a JSON object. A flag whose value is not
    // a boolean counts as false and the console says so.
    [[nodiscard]] static std::optional<Steps> fromJsonText(std::string_view text, std::string_view label,
                                                           const LogFn& log);
    // Every flag, true or false, and the unknown keys as they came.
    [[nodiscard]] std::string toJsonText() const;

    friend bool operator==(const Steps&, const Steps&) = default;
};

}  // namespace velmorra::game
