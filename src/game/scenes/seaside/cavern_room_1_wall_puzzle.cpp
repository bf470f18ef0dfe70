#include "game/kit/swap_tiles.hpp"
#include "game/puzzles/seaside.hpp"
#include "game/scenes/seaside/cavern_way_in.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr std::array<double, 4> kCylinderX{215, 413, 611, 809};
constexpr double kCylinderY = 640, kCylinderSunk = 840;
constexpr double kCatSunk = 545;
// Each cat sinks with the cylinder beneath its slot, one after another from cat 1.
constexpr std::array<Millis, 4> kSinkAt{300, 550, 800, 1050};
constexpr Millis kSink = 750;
constexpr Millis kReturn = 1800;  // as the last cat comes to rest
}  // namespace

CavernRoom1WallPuzzle::CavernRoom1WallPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.cavern_room_1", .solvedWhen = &Steps::cavernRoom1WallPuzzleSolved}},
      board_{puzzles::swapBoardOf(puzzles::seaside::kCatWall, s.game.settings().puzzleCavernRoom1Wall)} {}

void CavernRoom1WallPuzzle::build(const engine::Params&) {
    display.image(view(), "images/scenes/scene_cavern_room_1_wall_puzzle.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    for (std::size_t slot = 0; slot < cylinders_.size(); ++slot)
        cylinders_[slot] =
            display.image(view(), "images/puzzles/cavern_room_1_wall/cylinder.png", kCylinderX[slot], kCylinderY);
    cats_ = addSwapTiles(*this, board_,
                         {.folder = "images/puzzles/cavern_room_1_wall/cat_",
                          .selectSound = "woodPlace1",
                          .swapSound = "placeObject9",
                          .releaseFactor = 0.5,
                          .highlight = "_active",
                          .tileName = "cat",
                          .slots = &puzzles::seaside::kCatWall,
                          .savedSlots = &Settings::puzzleCavernRoom1Wall,
                          .solved = [this] { win(); },
                          .answers = [this] { return !steps.cavernRoom1WallPuzzleSolved; }});
    cats_.resize(board_.size());
}

// A wall left in the winning order before its flag was saved opens now, once.
void CavernRoom1WallPuzzle::didShow(const engine::Params&) {
    if (steps.cavernRoom1WallPuzzleSolved || !board_.isSolved()) return;
    keepHudHidden();
    win();
}

// Opened again once solved: the cats and cylinders sunk, and no cat to swap.
void CavernRoom1WallPuzzle::showSolved() {
    for (auto& cat : cats_) cat->y = kCatSunk;
    for (auto& cylinder : cylinders_) cylinder->y = kCylinderSunk;
}

void CavernRoom1WallPuzzle::win() {
    std::vector<Cue> cues;
    for (std::size_t cat = 0; cat < cats_.size(); ++cat) {
        cues.push_back({kSinkAt[cat], [this, cat] {
                            core.playSoundFX("crankAndSlide", 0, 0.5);
                            tween(cats_[cat], {.y = kCatSunk}, {.time = kSink});
                            // Won, every cat stands at home.
                            auto slot = static_cast<std::size_t>(puzzles::seaside::kCatWall.home[cat] - 1);
                            tween(cylinders_[slot], {.y = kCylinderSunk}, {.time = kSink});
                        }});
    }
    cues.push_back({kReturn, [this] { core.playSoundFX("unlock1", 0, 1); }});
    // Back and escape wait for the return: leaving half-way would change scene twice.
    solve({.solved = &Steps::cavernRoom1WallPuzzleSolved,
           .takesPhoto = CluePhotoName{"ruins_temple_left_wall"},
           .cues = std::move(cues),
           .returnAfter = kReturn});
}

}  // namespace velmorra::game
