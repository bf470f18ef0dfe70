#pragma once
// A region of the game, declared once: its scenes are registered with it, and it gives them their
// music type and soundtrack, so that no scene states the music of its region and none can save
// another region's by forgetting a field.

#include <memory>
#include <string_view>

#include "game/app/game.hpp"
#include "game/lib/core.hpp"
#include "game/tables/names.hpp"

namespace velmorra::game {

struct Region {
    std::string_view name;
    // Stored in `settings.currentSceneMusicType` by its locations, close-ups and clue views.
    std::string_view musicType;
    // Faded out on the way into a puzzle and started again on the way back.
    Music soundtrack;
};

namespace regions {
inline constexpr Region island{.name = "island", .musicType = "main", .soundtrack = Music::Main};
inline constexpr Region seaside{.name = "seaside", .musicType = "seaside", .soundtrack = Music::Seaside};
inline constexpr Region desert{.name = "desert", .musicType = "main", .soundtrack = Music::Main};
// The desert's grid of sand cells plays the puzzle music, and Continue resumes it so.
inline constexpr Region desertGrid{.name = "desert", .musicType = "puzzle", .soundtrack = Music::Puzzle};
inline constexpr Region castle{.name = "castle", .musicType = "castle", .soundtrack = Music::Castle};
inline constexpr Region sky{.name = "sky", .musicType = "sky", .soundtrack = Music::Sky};
}  // namespace regions

// What a scene of a region is built from: the game, its region and, for a twin, which one it is.
struct SceneSetup {
    Game& game;
    const Region& region;
    // The parameter a scene registered under several names was given for this name; 0 otherwise.
    int twin = 0;
};

// A region's table of scenes: each is added under its checked name, and each visit builds a fresh
// one. A twin scene (one class under several names) is added once per name with its parameter.
class RegionTable {
public:
    RegionTable(Game& game, const Region& region) : game_{game}, region_{region} {}

    template <typename S>
    void add(SceneName name, int twin = 0) {
        game_.engine.scenes.add(name.str(), [g = &game_, r = &region_, twin] {
            return std::make_unique<S>(SceneSetup{.game = *g, .region = *r, .twin = twin});
        });
    }

private:
    Game& game_;
    const Region& region_;
};

}  // namespace velmorra::game
