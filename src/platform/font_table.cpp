/*
 * Reduces a font name to a lower-case key without its extension, then looks for that exact key in
 * a small fixed table, with a plain sans face as the answer when nothing matches.
 */
#include "platform/font_table.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace velmorra::platform {

namespace {

// Keys are lower case, without the file extension.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kFaces{{
    {"phosphate", "DejaVu Sans Condensed Bold"},
    {"georgiabold", "DejaVu Serif Bold"},
    {"georgia-bold", "DejaVu Serif Bold"},
    {"georgia bold", "DejaVu Serif Bold"},
    {"georgia", "DejaVu Serif"},
    {"", "DejaVu Sans"},
    {"system", "DejaVu Sans"},
    {"systembold", "DejaVu Sans Bold"},
    {"system bold", "DejaVu Sans Bold"},
}};

std::string normalised(std::string_view name) {
    std::string key{name};
    // Each extension is tried once, in this order: "a.otf.ttf" ends as "a", but "a.ttf.otf" keeps
    // its ".ttf".
    for (auto ext : {".ttf", ".ttc", ".otf"}) {
        std::string_view e{ext};
        // Without this check a shorter name would wrap the subtraction and make substr throw.
        if (key.size() >= e.size()) {
            std::string tail = key.substr(key.size() - e.size());
            std::transform(tail.begin(), tail.end(), tail.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (tail == e) key.resize(key.size() - e.size());
        }
    }
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace

std::string fontDescriptionFor(std::string_view gameFont) {
    std::string key = normalised(gameFont);
    // Spaces and hyphens survive normalising, so each spelling needs its own row;
    // "GeorgiaBold.TTF" becomes "georgiabold" and gives "DejaVu Serif Bold".
    for (const auto& [name, face] : kFaces) {
        if (name == key) return std::string{face};
    }
    return "DejaVu Sans";
}

}  // namespace velmorra::platform
