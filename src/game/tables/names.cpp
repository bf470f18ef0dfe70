/*
 * Gives the path of a sound's audio file, from a short table of exceptions first and otherwise by
 * respelling the camel-case name in snake case.
 */
#include "game/tables/names.hpp"

#include <cctype>
#include <utility>

namespace velmorra::game {

std::string soundFile(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kOwnFiles{{
        {"cameraSwipeOn", "audio/sfx/mechanical_toward_1.mp3"},
        {"cameraSwipeOff", "audio/sfx/mechanical_away_1.mp3"},
        {"introLetter", "audio/sfx/paper_open_1.mp3"},
        {"mapOpen", "audio/sfx/paper_open_2.mp3"},
        {"inventoryOpen", "audio/sfx/satchel_open.mp3"},
        {"inventoryClose", "audio/sfx/satchel_close.mp3"},
        {"selectItem", "audio/sfx/menu_select_item.mp3"},
        {"takeItem", "audio/sfx/menu_take_item.mp3"},
        {"menuButtonClick", "audio/sfx/button_light_switch_02_stereo.wav"},
    }};
    // The table has to win over the rule below, which ends every path in .mp3 and so could not
    // reach the .wav entry.
    for (const auto& [n, file] : kOwnFiles) {
        if (n == name) return std::string{file};
    }
    std::string out = "audio/sfx/";
    bool lastDigit = false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The ctype functions are undefined for most negative values, which a plain char can hold.
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool digit = std::isdigit(c) != 0;
        // An underscore goes before a capital or the first digit of a run, but not at the start:
        // "doorOpen12" gives "audio/sfx/door_open_12.mp3".
        if (i > 0 && (std::isupper(c) != 0 || (digit && !lastDigit))) out += '_';
        out += static_cast<char>(std::tolower(c));
        lastDigit = digit;
    }
    return out + ".mp3";
}

}  // namespace velmorra::game
