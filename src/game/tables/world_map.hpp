#pragma once
// The world map's geometry: the painted picture in map units, the grid of cover tiles over it,
// which tiles each visited place uncovers, the tile on which the you-are-here glow stands for
// each scene, and the fourteen places the map can fly to.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/tables/map_keys.hpp"
#include "game/tables/names.hpp"

namespace velmorra::game::world_map {

// The whole picture, in map units.
inline constexpr double kWidth = 6048;
inline constexpr double kHeight = 4046;

// The picture comes in nine pieces, three to a row, the bottom row lower than the two above.
inline constexpr int kPieces = 9;
inline constexpr std::array<double, 3> kPieceColumnsX{1008, 3024, 5040};
inline constexpr std::array<double, 3> kPieceRowsY{714, 2142, 3451};

// Cover tiles, numbered from 1 row by row from the top left.
inline constexpr int kColumns = 21;
inline constexpr int kRows = 17;
inline constexpr int kTiles = kColumns * kRows;
inline constexpr double kTileWidth = 288;
inline constexpr double kTileHeight = 238;

struct Point {
    double x = 0;
    double y = 0;
};

// The centre of tile n (1 to kTiles), in map units.
constexpr Point tileCentre(int n) {
    return {kTileWidth / 2 + kTileWidth * ((n - 1) % kColumns), kTileHeight / 2 + kTileHeight * ((n - 1) / kColumns)};
}

// The 89 tiles that stand for places: drawn as the mask picture while covered, where every other
// tile is a darkening rectangle.
extern const std::array<int, 89> kLocationTiles;
[[nodiscard]] bool isLocationTile(int n);

// What a visited place uncovers: its own location tile first, then the paths that lead to it.
inline constexpr std::size_t kMostTilesOfAKey = 21;
struct KeyTiles {
    MapKey key;
    std::array<int, kMostTilesOfAKey> list{};  // 0 after the last
    [[nodiscard]] constexpr std::span<const int> tiles() const {
        std::size_t n = 0;
        while (n < list.size() && list[n] != 0) ++n;
        return {list.data(), n};
    }
};
// The 89 keys that uncover tiles; "ruinsGate" and "tower" uncover nothing.
[[nodiscard]] std::span<const KeyTiles> keyTiles();
// The tiles a map key uncovers; empty for a key that uncovers nothing or is no map key.
[[nodiscard]] std::span<const int> tilesOf(std::string_view key);

// The tile on which the glow stands while the player is in that scene; nothing for a scene that
// has none (a screen, the airship's cabin, a name the developer tools set).
[[nodiscard]] std::optional<int> glowTileOf(std::string_view scene);
// Every scene that has a glow tile, with its tile.
struct SceneTile {
    SceneName scene;
    int tile;
};
[[nodiscard]] std::span<const SceneTile> glowTiles();

// A place the map flies to, once its key is visited, with the soundtrack of its region by
// music type.
struct TravelPoint {
    MapKey key;
    int tile;
    SceneName scene;
    std::string_view music;
};
// In the order in which a tap is tested.
extern const std::array<TravelPoint, 14> kTravelPoints;

// A travel point's tap region, in map units either side of its tile's centre.
inline constexpr double kTapHalfWidth = 110;
inline constexpr double kTapHalfHeight = 84;

}  // namespace velmorra::game::world_map
