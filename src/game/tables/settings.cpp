/*
 * Moves the settings table between typed members and JSON text, and reads, sets or resets keys.
 * Overloads of decode, encode and kindOf each deal with one type of value, and forEachKey expands
 * the key list so that a generic lambda meets each member with its real type. Loading starts from
 * a default-built table, reports values it cannot use and sets unknown keys aside; saving writes
 * those back beside the known ones.
 */
#include "game/tables/settings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/json_safe.hpp"
#include "game/tables/console.hpp"

namespace velmorra::game {

namespace {

using tables_console::sample;
using tables_console::say;

using json = nlohmann::json;
using namespace settings_types;

// Lets the templates below choose the Maybe branch at compile time, so code that only fits an
// optional is not instantiated for plain types.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// ---- reading one value; false leaves `out` as it was ----

bool decode(const json& v, Text& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool decode(const json& v, Flag& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool decode(const json& v, Number& out) {
    // Integers and fractions both pass, so 1 in the file is read as 1.0; a boolean does not count
    // as a number.
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}
bool decode(const json& v, NumberOrEmpty& out) {
    // Only the empty text means none. Any other text falls through to the number test and is
    // refused there.
    if (v.is_string() && v.get_ref<const std::string&>().empty()) {
        out.value.reset();
        return true;
    }
    double number = 0;
    if (!decode(v, number)) return false;
    out.value = number;
    return true;
}
template <class T>
bool decode(const json& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    // Built aside and moved over only once every entry has decoded, so one bad entry refuses the
    // whole list: [1, "x", 3] leaves `out` untouched. For NumberRows each row passes through this
    // same template.
    std::vector<T> list;
    list.reserve(v.size());
    for (const auto& entry : v) {
        T one{};
        if (!decode(entry, one)) return false;
        list.push_back(std::move(one));
    }
    out = std::move(list);
    return true;
}
template <class T>
bool decode(const json& v, std::optional<T>& out) {
    // JSON null is refused here like any other wrong type, so decoding can never make a Maybe
    // member absent.
    T one{};
    if (!decode(v, one)) return false;
    out = std::move(one);
    return true;
}

// What the console calls each type.
constexpr std::string_view kindOf(const Text*) { return "a text"; }
constexpr std::string_view kindOf(const Flag*) { return "true or false"; }
constexpr std::string_view kindOf(const Number*) { return "a number"; }
constexpr std::string_view kindOf(const NumberOrEmpty*) { return "a number or \"\""; }
constexpr std::string_view kindOf(const Texts*) { return "a list of texts"; }
constexpr std::string_view kindOf(const Numbers*) { return "a list of numbers"; }
constexpr std::string_view kindOf(const NumberRows*) { return "a list of lists of numbers"; }
// The pointer only carries a type for overload choice and is never read, so null will do. A Maybe
// key is described by the type it wraps.
template <class T>
constexpr std::string_view kindOf(const std::optional<T>*) {
    return kindOf(static_cast<const T*>(nullptr));
}

// ---- writing one value ----

// Whole numbers are written whole ("0", not "0.0"), as the saved files have always had them.
json encodeNumber(double v) {
    constexpr double kExact = 9007199254740992.0;  // 2^53: every whole double below is exact
    // The range is tested before the cast because converting a double that does not fit the
    // integer is undefined. 2.0 is written as 2, while 0.75 stays a fraction.
    if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) <= kExact) return json(static_cast<std::int64_t>(v));
    return json(v);
}
json encode(const Text& v) { return json(v); }
json encode(Flag v) { return json(v); }
json encode(Number v) { return encodeNumber(v); }
// Mirrors its decode: none goes out as "" and comes back as none.
json encode(const NumberOrEmpty& v) { return v.value ? encodeNumber(*v.value) : json(""); }
template <class T>
json encode(const std::vector<T>& list) {
    json array = json::array();
    for (const auto& entry : list) array.push_back(encode(entry));
    return array;
}

// Plain members are always in the table; only the optional overload below can answer false.
template <class T>
bool present(const T&) {
    return true;
}
template <class T>
bool present(const std::optional<T>& v) {
    return v.has_value();
}
// Callers must check present() first, since dereferencing an empty optional is undefined.
template <class T>
json encodePresent(const T& v) {
    if constexpr (IsOptional<T>::value)
        return encode(*v);
    else
        return encode(v);
}

template <class T>
void resetKey(SettingsReset rule, T& value, const T& fresh) {
    switch (rule) {
        case SettingsReset::Keep: break;
        case SettingsReset::Default: value = fresh; break;
        case SettingsReset::Empty:
            // T{} for an optional would mean absent, so the wrapped type's empty value is assigned
            // instead: previousScene becomes "", not nothing. The plain currentSceneMusicType also
            // becomes "", although its default is "story".
            if constexpr (IsOptional<T>::value)
                value = typename T::value_type{};
            else
                value = T{};
            break;
    }
}

// Calls `visit(name, member)` for every key, in the order of the list; stops when it answers true.
template <class S, class F>
bool forEachKey(S& settings, F&& visit) {
// Each key expands to its own call, so `visit` must accept every member type. S may be deduced as
// const, and the members are then const as well.
#define VELMORRA_SETTINGS_VISIT(type, name, value, reset) \
    if (visit(std::string_view{#name}, settings.name)) return true;
    VELMORRA_SETTINGS_KEYS(VELMORRA_SETTINGS_VISIT)
#undef VELMORRA_SETTINGS_VISIT
    return false;
}

}  // namespace

const std::vector<std::string_view>& Settings::keyNames() {
    // Built once, on the first call. The views point at string literals, so they stay valid for
    // the whole run.
    static const std::vector<std::string_view> names{
#define VELMORRA_SETTINGS_NAME(type, name, value, reset) #name,
        VELMORRA_SETTINGS_KEYS(VELMORRA_SETTINGS_NAME)
#undef VELMORRA_SETTINGS_NAME
    };
    return names;
}

bool Settings::isKey(std::string_view key) {
    const auto& names = keyNames();
    return std::find(names.begin(), names.end(), key) != names.end();
}

std::optional<Settings> Settings::fromJsonText(std::string_view text, std::string_view label, const LogFn& log) {
    auto parsed = engine::parseJson(text);
    if (!parsed) {
        say(log, fmt::format("{}: not JSON", label));
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        say(log, fmt::format("{}: holds {} where a table of settings belongs", label, parsed->type_name()));
        return std::nullopt;
    }
    const json& object = *parsed;
    // Every member holds its default from here on, so leaving one alone is enough to keep that
    // default.
    Settings settings;
    forEachKey(settings, [&](std::string_view name, auto& member) {
        using T = std::remove_cvref_t<decltype(member)>;
        auto it = object.find(name);
        if (it == object.end()) {
            // Maybe members are cleared outright because some have a default: checkDeviceLanguage
            // starts as true but must end up absent when the file lacks it.
            if constexpr (IsOptional<T>::value)
                member.reset();
            else
                settings.keysFilledOnLoad.emplace(name);
            return false;
        }
        // A failed decode leaves the member as constructed, and that holds for Maybe keys too: a
        // checkDeviceLanguage of 5 is reported and stays true. Such a key is not added to
        // keysFilledOnLoad, since the file did have it.
        if (!decode(*it, member)) {
            say(log, fmt::format("{}: \"{}\" holds {} where {} belongs; keeping its default", label, name,
                                 sample(*it), kindOf(static_cast<const T*>(nullptr))));
        }
        return false;
    });
    // A second pass goes over the file itself, because the walk over the key list cannot meet
    // names the list lacks.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!isKey(it.key())) settings.unknownKeys.emplace(it.key(), engine::dumpJson(*it));
    }
    return settings;
}

std::string Settings::toJsonText() const {
    json object = json::object();
    forEachKey(*this, [&](std::string_view name, const auto& member) {
        // Leaving absent Maybe keys out, instead of writing null, lets them load as absent again.
        if (present(member)) object[std::string{name}] = encodePresent(member);
        return false;
    });
    // Loading puts only names that isKey refuses in this map, so these entries do not overwrite
    // the known keys written above.
    for (const auto& [key, raw] : unknownKeys) {
        // Always valid: it was made by dumping a parsed value.
        if (auto value = engine::parseJson(raw)) object[key] = std::move(*value);
    }
    return engine::dumpJson(object);
}

bool Settings::has(std::string_view key) const {
    bool found = false;
    forEachKey(*this, [&](std::string_view name, const auto& member) {
        // False moves the walk on to the next key; true ends it at the match.
        if (name != key) return false;
        found = present(member);
        return true;
    });
    return found;
}

std::optional<std::string> Settings::valueJson(std::string_view key) const {
    std::optional<std::string> text;
    forEachKey(*this, [&](std::string_view name, const auto& member) {
        if (name != key) return false;
        // A known but absent Maybe key also ends the walk, with `text` still empty, so the caller
        // gets the same answer as for an unknown name.
        if (present(member)) text = engine::dumpJson(encodePresent(member));
        return true;
    });
    return text;
}

bool Settings::setValueJson(std::string_view key, std::string_view jsonText, const LogFn& log) {
    auto value = engine::parseJson(jsonText);
    if (!value) {
        say(log, fmt::format("settings: the value for \"{}\" is not JSON", key));
        return false;
    }
    // Two flags keep the failures apart: `known` stays false when no name matched, while a match
    // with a refused value leaves only `set` false. Each case thus gets one console line of its
    // own.
    bool known = false;
    bool set = false;
    forEachKey(*this, [&](std::string_view name, auto& member) {
        if (name != key) return false;
        known = true;
        using T = std::remove_cvref_t<decltype(member)>;
        set = decode(*value, member);
        if (!set) {
            say(log, fmt::format("settings: \"{}\" takes {}, not {}", key, kindOf(static_cast<const T*>(nullptr)),
                                 sample(*value)));
        }
        return true;
    });
    if (!known) say(log, fmt::format("settings: there is no key \"{}\"", key));
    return set;
}

void Settings::resetForNewGame() {
    // Supplies the starting values for keys marked Default.
    const Settings fresh;
// The list's last column is pasted in as the enumerator. A hintsCooldownSecondsLeft of 42 returns
// to 0, while a soundVolume of 0.4 is kept. unknownKeys and keysFilledOnLoad are not in the list,
// so a reset does not touch them.
#define VELMORRA_SETTINGS_RESET(type, name, value, reset) resetKey(SettingsReset::reset, name, fresh.name);
    VELMORRA_SETTINGS_KEYS(VELMORRA_SETTINGS_RESET)
#undef VELMORRA_SETTINGS_RESET
}

}  // namespace velmorra::game
