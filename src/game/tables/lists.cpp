/*
 * Turns the saved name lists and key sets into JSON text and back, and edits them in memory. Both
 * loaders work in two stages: text that does not parse, or whose top level has the wrong shape,
 * yields nothing, while one bad entry inside a good container is reported and skipped so the
 * others still load. The writers build a JSON value first and then dump it.
 */
#include "game/tables/lists.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/json_safe.hpp"
#include "game/tables/console.hpp"

namespace velmorra::game {

using tables_console::sample;
using tables_console::say;

bool NameList::contains(std::string_view name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool NameList::add(std::string name) {
    if (contains(name)) return false;
    names.push_back(std::move(name));
    return true;
}

bool NameList::remove(std::string_view name) {
    // The comparison takes the view as it is, without building a string, and the number of erased
    // entries decides the answer.
    return std::erase_if(names, [&](const std::string& held) { return held == name; }) > 0;
}

std::vector<std::string> NameList::keepOnly(const std::function<bool(const std::string&)>& keep) {
    std::vector<std::string> dropped;
    // The predicate answers true to erase, the reverse of `keep`. A refused name is copied out
    // before the erase discards it: from a, b, c with a `keep` that refuses b, the list ends as a,
    // c and b is returned.
    std::erase_if(names, [&](const std::string& name) {
        if (keep(name)) return false;
        dropped.push_back(name);
        return true;
    });
    return dropped;
}

std::optional<NameList> NameList::fromJsonText(std::string_view text, std::string_view label, const LogFn& log) {
    auto value = engine::parseJson(text);
    if (!value) {
        say(log, fmt::format("{}: not JSON", label));
        return std::nullopt;
    }
    if (!value->is_array()) {
        say(log, fmt::format("{}: holds {} where a list belongs", label, value->type_name()));
        return std::nullopt;
    }
    NameList list;
    list.names.reserve(value->size());
    std::size_t position = 0;
    for (const auto& entry : *value) {
        // Counted before the type check, so positions start at 1 and include bad entries: in ["a",
        // 5, "b"] the 5 is reported as entry 2.
        ++position;
        if (entry.is_string()) {
            list.names.push_back(entry.get<std::string>());
        } else {
            say(log, fmt::format("{}: dropped entry {} ({}), not a name", label, position, sample(entry)));
        }
    }
    return list;
}

std::string NameList::toJsonText() const {
    // An explicit array makes an empty list save as [], not null, which fromJsonText would refuse.
    nlohmann::json array = nlohmann::json::array();
    for (const auto& name : names) array.push_back(name);
    return engine::dumpJson(array);
}

bool KeySet::remove(std::string_view key) {
    auto it = keys.find(key);
    if (it == keys.end()) return false;
    keys.erase(it);
    return true;
}

std::optional<KeySet> KeySet::fromJsonText(std::string_view text, std::string_view label, const LogFn& log) {
    auto value = engine::parseJson(text);
    if (!value) {
        say(log, fmt::format("{}: not JSON", label));
        return std::nullopt;
    }
    if (!value->is_object()) {
        say(log, fmt::format("{}: holds {} where a table of places belongs", label, value->type_name()));
        return std::nullopt;
    }
    KeySet set;
    for (auto it = value->begin(); it != value->end(); ++it) {
        // The type is tested first because get<bool> throws on anything but a boolean. {"a": true,
        // "b": false, "c": 1} loads as a alone.
        if (it->is_boolean() && it->get<bool>()) {
            set.keys.insert(it.key());
        } else {
            say(log, fmt::format("{}: dropped \"{}\" ({}), not true", label, it.key(), sample(*it)));
        }
    }
    return set;
}

std::string KeySet::toJsonText() const {
    // Starts as an object for the same reason: an empty set must save as {}, not null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& key : keys) object[key] = true;
    return engine::dumpJson(object);
}

}  // namespace velmorra::game
