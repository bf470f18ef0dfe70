/*
 * Ties each flag name to its boolean in Steps, so that flags can be read, set, listed and saved by
 * name. One macro list expands into a table in declared order, and a sorted copy of it serves the
 * lookups. Get, set, isFlag and the JSON reader all go through find, while listing and writing
 * walk the declared order.
 */
#include "game/tables/steps.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/json_safe.hpp"
#include "game/tables/console.hpp"

namespace velmorra::game {

namespace {

using tables_console::sample;
using tables_console::say;

using json = nlohmann::json;

struct FlagEntry {
    std::string_view name;
    // A pointer to member belongs to no object: it is applied to a particular Steps with .* or
    // ->*, so one constant table serves them all.
    bool Steps::*member;
};

constexpr std::array<FlagEntry, Steps::kFlagCount> kInOrder{{
#define VELMORRA_STEPS_ENTRY(name) {#name, &Steps::name},
    VELMORRA_STEPS_FLAGS(VELMORRA_STEPS_ENTRY)
#undef VELMORRA_STEPS_ENTRY
}};

// The same, sorted by name, so a lookup by name halves its way to the flag.
constexpr auto kByName = [] {
    // Sorts a copy, since flagNames and flagsSet still need the declared order.
    auto sorted = kInOrder;
    std::sort(sorted.begin(), sorted.end(), [](const FlagEntry& a, const FlagEntry& b) { return a.name < b.name; });
    return sorted;
}();

constexpr bool namesAreUnique() {
    // Equal names end up side by side once sorted, so comparing neighbours is enough.
    for (std::size_t i = 1; i < kByName.size(); ++i)
        if (kByName[i - 1].name == kByName[i].name) return false;
    return true;
}
static_assert(namesAreUnique(), "a flag is declared twice");

const FlagEntry* find(std::string_view name) {
    auto it = std::lower_bound(kByName.begin(), kByName.end(), name,
                               [](const FlagEntry& entry, std::string_view n) { return entry.name < n; });
    // The search gives the first name not below the wanted one, which may be another flag or the
    // end, so both are tested, the end first.
    if (it == kByName.end() || it->name != name) return nullptr;
    return &*it;
}

}  // namespace

const std::vector<std::string_view>& Steps::flagNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        out.reserve(kInOrder.size());
        for (const auto& entry : kInOrder) out.push_back(entry.name);
        return out;
    }();
    return names;
}

bool Steps::isFlag(std::string_view name) { return find(name) != nullptr; }

bool Steps::get(std::string_view name) const {
    const FlagEntry* entry = find(name);
    return entry != nullptr && this->*(entry->member);
}

bool Steps::set(std::string_view name, bool value) {
    const FlagEntry* entry = find(name);
    if (entry == nullptr) return false;
    this->*(entry->member) = value;
    return true;
}

std::vector<std::string_view> Steps::flagsSet() const {
    std::vector<std::string_view> out;
    for (const auto& entry : kInOrder)
        if (this->*(entry.member)) out.push_back(entry.name);
    return out;
}

std::optional<Steps> Steps::fromJsonText(std::string_view text, std::string_view label, const LogFn& log) {
    auto parsed = engine::parseJson(text);
    if (!parsed) {
        say(log, fmt::format("{}: not JSON", label));
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        say(log, fmt::format("{}: holds {} where a table of flags belongs", label, parsed->type_name()));
        return std::nullopt;
    }
    // Starts with each flag false, so a flag the text leaves out stays false.
    Steps steps;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        const FlagEntry* entry = find(it.key());
        if (entry == nullptr) {
            steps.unknownKeys.emplace(it.key(), engine::dumpJson(*it));
        } else if (it->is_boolean()) {
            steps.*(entry->member) = it->get<bool>();
        } else {
            // Nothing is stored here: a flag given as 1 stays false, and the next toJsonText
            // writes false in its place.
            say(log, fmt::format("{}: \"{}\" holds {}, not true or false; it counts as false", label, it.key(),
                                 sample(*it)));
        }
    }
    return steps;
}

std::string Steps::toJsonText() const {
    json object = json::object();
    for (const auto& entry : kInOrder) object[std::string{entry.name}] = this->*(entry.member);
    // These are written after the flags and would replace a flag of the same name; fromJsonText
    // files a key here only when find does not know it.
    for (const auto& [key, raw] : unknownKeys) {
        // Always valid: it was made by dumping a parsed value.
        if (auto value = engine::parseJson(raw)) object[key] = std::move(*value);
    }
    return engine::dumpJson(object);
}

}  // namespace velmorra::game
