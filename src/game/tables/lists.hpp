#pragma once
// The four saved lists: the satchel, the camera's photos and the postcards are ordered names,
// saved as JSON arrays of strings; the places visited on the world map are a set of keys, saved
// as a JSON object of key to true.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorra::game {

using LogFn = std::function<void(const std::string&)>;

// The nine photos a clue view can take; a saved slideshow may hold only these, since each name
// becomes the path of a viewfinder picture.
inline constexpr std::array<std::string_view, 9> kCluePhotoNames{
    "ruins_temple_left_wall",      "desert_entrance_stump",       "desert_oasis_temple_1_wall",
    "desert_temple_floor_2_floor", "castle_tower_2_wall",         "seaside_mission_room_2_wall",
    "sky_room_1_wall",             "sky_waterfall_cave_1_wall",   "sky_floor_2_wall",
};

[[nodiscard]] constexpr bool isCluePhotoName(std::string_view name) {
    for (auto known : kCluePhotoNames)
        if (known == name) return true;
    return false;
}

// An ordered list of names in the order they came, each held once.
struct NameList {
    std::vector<std::string> names;

    [[nodiscard]] bool contains(std::string_view name) const;
    // Appends the name unless it is held already; answers whether it was appended.
    bool add(std::string name);
    // Takes out every entry equal to the name; answers whether there was one.
    bool remove(std::string_view name);
    // Keeps, in order, the names `keep` accepts; answers those it dropped.
    std::vector<std::string> keepOnly(const std::function<bool(const std::string&)>& keep);
    [[nodiscard]] std::size_t size() const { return names.size(); }
    [[nodiscard]] bool empty() const { return names.empty(); }

    // Nothing, with a console line, unless the text is a JSON array; entries that are not
    // strings are dropped, each with a console line. `label` names the file in those lines.
    [[nodiscard]] static std::optional<NameList> fromJsonText(std::string_view text, std::string_view label,
                                                              const LogFn& log);
    [[nodiscard]] std::string toJsonText() const;

    friend bool operator==(const NameList&, const NameList&) = default;
};

// A set of keys, each standing for true.
struct KeySet {
    std::set<std::string, std::less<>> keys;

    [[nodiscard]] bool contains(std::string_view key) const { return keys.find(key) != keys.end(); }
    // Answers whether the key is new.
    bool add(std::string key) { return keys.insert(std::move(key)).second; }
    bool remove(std::string_view key);
    [[nodiscard]] std::size_t size() const { return keys.size(); }
    [[nodiscard]] bool empty() const { return keys.empty(); }

    // Nothing, with a console line, unless the text is a JSON object; a key whose value is not
    // true is dropped with a console line (a place not visited needs no entry).
    [[nodiscard]] static std::optional<KeySet> fromJsonText(std::string_view text, std::string_view label,
                                                            const LogFn& log);
    [[nodiscard]] std::string toJsonText() const;

    friend bool operator==(const KeySet&, const KeySet&) = default;
};

}  // namespace velmorra::game
