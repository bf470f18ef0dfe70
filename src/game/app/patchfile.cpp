#include "game/app/patchfile.hpp"

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "game/tables/all_items.hpp"
#include "game/tables/names.hpp"

namespace velmorra::game {

namespace {

// Screens that older versions stored under a scene-like name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRenamedScreens{{
    {"scene_related_games", "ui.related_games"},
    {"scene_story_exit", "ui.story_exit"},
    {"scene_story_intro", "ui.story_intro"},
    {"scene_thank_you", "ui.thank_you"},
}};

// Items that older versions kept in the satchel and that are now buttons of their own.
constexpr std::array<std::string_view, 2> kRetiredItems{"camera", "hints"};

// A postcard name is the name of a picture in the documents folder, never a path.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// Drops the names `known` refuses and every repeat; answers whether anything went.
bool tidy(NameList& list, const KnownNames::Check& known, std::string_view what, std::string_view file,
          const SavedState& saved) {
    std::set<std::string, std::less<>> seen;
    auto dropped = list.keepOnly([&](const std::string& name) {
        if (known && !known(name)) {
            saved.log(fmt::format("{}: dropped \"{}\", no {} of the game", file, name, what));
            return false;
        }
        if (!seen.insert(name).second) {
            saved.log(fmt::format("{}: dropped a second \"{}\"", file, name));
            return false;
        }
        return true;
    });
    return !dropped.empty();
}

void renameScene(SavedState& saved, const KnownNames& known) {
    std::string& scene = saved.settings.currentScene;
    for (const auto& [old, now] : kRenamedScreens) {
        if (scene == old) {
            scene = now;
            saved.saveSettings();
        }
    }
    // Older versions named scenes "scene_forest_1"; they are "scenes.forest_1" now.
    if (!scene.empty() && scene.find("scene_") != std::string::npos) {
        scene = "scenes." + scene.substr(6);  // holds "scene_", so it is at least six long
        saved.saveSettings();
    }
    if (!scene.empty() && known.sceneExists && !known.sceneExists(scene)) {
        saved.log(fmt::format("table_settings.json: the saved scene \"{}\" is no scene of the game; the game "
                              "starts afresh from the menu",
                              scene));
        scene.clear();
        saved.saveSettings();
    }
}

// Keys added after the first versions, each with the value a game without them would have had.
void addHintKeys(SavedState& saved) {
    Settings& s = saved.settings;
    auto add = [&](std::string_view key, auto& member, auto value) {
        auto lacked = s.keysFilledOnLoad.find(key);
        if (lacked == s.keysFilledOnLoad.end()) return;
        member = value;
        s.keysFilledOnLoad.erase(lacked);
        saved.saveSettings();
    };
    add("hintsCooldownSecondsLeft", s.hintsCooldownSecondsLeft, 0.0);
    add("hintsCooldownOn", s.hintsCooldownOn, true);
    add("hintsCooldownAlertShown", s.hintsCooldownAlertShown, false);
    add("lastHintShownText", s.lastHintShownText, std::string{});
    add("lastHintShownVideo", s.lastHintShownVideo, std::string{});
}

}  // namespace

KnownNames KnownNames::ofTheGame() {
    return {
        [](const std::string& name) { return isSceneName(name); },
        [](const std::string& name) { return isKnownItem(name); },
        [](const std::string& name) { return isCluePhotoName(name); },
    };
}

void Patchfile::run(SavedState& saved, const KnownNames& known) {
    // 1. The satchel, written only when a retired item was in it: saving it at every start would
    // write the defaults over a satchel that could not be read.
    for (auto retired : kRetiredItems)
        if (saved.items.remove(retired)) saved.saveItems();
    if (tidy(saved.items, known.itemExists, "item", SavedState::fileName(SavedTable::Items), saved))
        saved.saveItems();
    if (tidy(saved.slideshow, known.clueExists, "clue photo", SavedState::fileName(SavedTable::Slideshow), saved))
        saved.saveSlideshow();
    if (tidy(saved.postcards, isPlainFileName, "postcard", SavedState::fileName(SavedTable::Postcards), saved))
        saved.savePostcards();

    // 2 and 3. The saved scene.
    renameScene(saved, known);

    // 4. Keys an older settings file lacks.
    addHintKeys(saved);
}

}  // namespace velmorra::game
