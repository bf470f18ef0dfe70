#pragma once
// The desert's endless grid of sand cells, without its display: where a move leads, and which of
// the eleven sand pictures a cell shows. The player's cell and every cell's picture live in the
// settings, which the game writes whole on every move; so the list of pictured cells is bounded:
// past `kCellsKept` a new cell pushes out the one farthest from the start, and each move's work
// and the settings file stay the same size however long the walk. The cells near the start, the
// oasis and the canyon gate keep their pictures for the whole game.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ports.hpp"
#include "game/tables/settings.hpp"

namespace velmorra::game::desert {

struct Cell {
    int row = 1;
    int column = 4;
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr Cell kStartCell{1, 4};
inline constexpr Cell kOasisCell{7, 2};
inline constexpr Cell kCanyonGateCell{10, 7};
inline constexpr int kCellPictures = 11;
inline constexpr std::size_t kCellsKept = 512;
// Farther than any walk goes: a saved cell beyond it is no cell the game wrote.
inline constexpr int kFarthest = 1'000'000;

inline constexpr std::string_view kCellScene1 = "scenes.desert_1";
inline constexpr std::string_view kCellScene2 = "scenes.desert_2";

enum class Direction { Up, Down, Left, Right };
enum class Transition { Fade, SlideRight, SlideLeft };

// What a move asks of the game, in this order: save the settings (the next cell reads its place
// when it is built), switch the music back to the main one (leaving the grid or entering a
// special cell), hide the desert buttons, play the flash, then go to `scene`.
struct Move {
    std::string scene;
    Transition transition = Transition::Fade;
    bool save = false;
    bool musicToMain = false;
    bool hideDesertButtons = false;
    bool flash = false;
};

// A move from the cell the settings hold; changes `desertLocation` unless it leaves the grid.
[[nodiscard]] Move move(Settings& settings, Direction direction);

// The player's cell, as the settings hold it (after `mend`).
[[nodiscard]] Cell location(const Settings& settings);
// The scene standing for a cell: the oasis, the canyon gate, or none for a plain cell.
[[nodiscard]] std::string_view specialScene(Cell cell);
// The picture of a cell that has one, from 1; 0 for none.
[[nodiscard]] int pictureOf(const Settings& settings, Cell cell);

// The picture of the player's cell, as a cell scene shows it when built: its own if it has one,
// else a new one that no orthogonal neighbour has, recorded. `recorded` says the settings are to
// be saved.
struct Picture {
    int number = 1;
    bool recorded = false;
};
[[nodiscard]] Picture pictureHere(Settings& settings, engine::Random& random);

// Puts right what the game never writes: a cell that is no pair of whole numbers, below row 1 or
// beyond `kFarthest` opens the desert at the start cell; records that are no cell of the grid with
// a picture are dropped, a list longer than the bound is cut to it, and a list that lost the start
// cell's record gets it back. Answers whether anything
// changed (then the settings are to be saved). Nothing but the desert's two keys is touched.
bool mend(Settings& settings);

}  // namespace velmorra::game::desert
