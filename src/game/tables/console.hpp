#pragma once
// What the tables tell the console about values they could not take from a saved file.

#include <string>

#include "engine/json_safe.hpp"
#include "game/tables/settings.hpp"

namespace velmorra::game::tables_console {

inline void say(const LogFn& log, const std::string& line) {
    if (log) log(line);
}

// A short sample of a value for the console: enough to recognise it, never a whole file.
inline std::string sample(const nlohmann::json& value) {
    std::string text = engine::dumpJson(value);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace velmorra::game::tables_console
