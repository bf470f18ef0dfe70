// The pipe panel behind room 2's carving: 23 tiles in a five by five grid, each turned a quarter by
// a tap. Joined, the pipes drain the right vessel into the left one, and the water machine's chain
// starts back in the room.

#include "game/kit/hit_area.hpp"
#include "game/scenes/seaside/cavern_depths.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr const char* kDir = "images/puzzles/cavern_room_2_wall/";
// Row by row from the top; the top left and bottom right cells are empty.
constexpr std::array<const char*, 23> kKinds{
    "straight", "3_way", "elbow", "elbow", "3_way", "straight", "elbow", "3_way",    "elbow", "elbow", "3_way", "3_way",
    "3_way",    "straight", "elbow", "3_way", "elbow", "elbow",  "elbow", "3_way", "elbow", "straight", "straight"};
constexpr double kLeftX = 186, kRightX = 838, kFull = 382, kEmpty = 846;
constexpr double kBaseBottom = 771;  // of the masks under the glasses
constexpr Millis kTurn = 300, kDrain = 4000;

engine::Vec2 cell(int tile) {
    // Cells counted from 0 row by row: the empty top left one is cell 0, and the empty bottom right
    // one comes after the last tile.
    int index = tile;
    int row = index / 5, column = index % 5;
    return {312.0 + 100 * column, 183.0 + 100 * row};
}
}  // namespace

CavernRoom2WallPuzzle::CavernRoom2WallPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.cavern_room_2", .solvedWhen = &Steps::cavernRoom2WallPuzzleSolved}},
      board_{puzzles::seaside::kPipeWall, settings.puzzleCavernRoom2Wall, steps.cavernRoom2WallPuzzleSolved} {
    display.image(view(), "images/scenes/scene_cavern_room_2_wall_puzzle.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    std::string dir = kDir;
    // An empty vessel's water stands below its base, where a tall screen would still show it.
    auto water = [this, &dir](double x, double y) {
        auto within = display.group(view());
        within->clip = engine::Box{x - 100, -1000, 200, 1000 + kBaseBottom};
        return display.image(*within, dir + "water.png", x, y);
    };
    leftWater_ = water(kLeftX, kEmpty);
    display.image(view(), dir + "water_left_mask.jpg", kLeftX, 691);
    display.image(view(), dir + "glass.png", kLeftX, kFull);
    rightWater_ = water(kRightX, kFull);
    display.image(view(), dir + "water_right_mask.jpg", kRightX, 691);
    display.image(view(), dir + "glass.png", kRightX, kFull);
    addHitArea(*this, "right vessel", {kRightX, 390}, {130, 490},
               [this] { message.showKey("cavernRoom2WallPuzzleWater"); });
    for (int tile = 1; tile <= board_.tiles(); ++tile) {
        auto at = cell(tile);
        auto& picture = tiles_[static_cast<std::size_t>(tile - 1)] =
            display.image(view(), dir + "tile_" + kKinds[static_cast<std::size_t>(tile - 1)] + ".png", at.x, at.y);
        picture->name = "tile " + std::to_string(tile);
        picture->rotation = board_.angle(tile);
        onTap(picture, [this, tile] { turn(tile); });
    }
}

void CavernRoom2WallPuzzle::turn(int tile) {
    auto to = board_.tap(tile);
    if (!to) return;
    auto& picture = tiles_[static_cast<std::size_t>(tile - 1)];
    if (picture->rotation >= 360) picture->rotation = 0;
    core.playSoundFXNamed("metalHandle" + std::to_string(game.engine.ports.random.range(1, 2)), 0, 0.5);
    // From 270 the tile turns on to 360, which stands for 0 once the turn is over.
    double target = *to == 0 ? 360.0 : static_cast<double>(*to);
    tween(picture, {.rotation = target}, {.time = kTurn, .onComplete = [this, tile] { turned(tile); }});
}

void CavernRoom2WallPuzzle::turned(int tile) {
    auto& picture = tiles_[static_cast<std::size_t>(tile - 1)];
    if (picture->rotation >= 360) picture->rotation = 0;
    bool won = board_.turnEnded(tile);
    settings.puzzleCavernRoom2Wall = board_.saved();
    game.saveSettings();
    if (won) drain();
}

void CavernRoom2WallPuzzle::drain() {
    solve({.solved = &Steps::cavernRoom2WallPuzzleSolved,
           .cues = {{0,
                     [this] {
                         core.playSoundFX("waterDrain1", 0, 1);
                         tween(rightWater_, {.y = kEmpty}, {.time = kDrain});
                     }},
                    {1000, [this] { tween(leftWater_, {.y = kFull}, {.time = kDrain}); }}},
           .returnAfter = kDrain});
}

}  // namespace velmorra::game
