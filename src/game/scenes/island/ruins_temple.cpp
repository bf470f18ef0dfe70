#include "game/scenes/island/ruins_temple.hpp"

#include "game/kit/flag_picture.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/kit/swap_tiles.hpp"

namespace velmorra::game {

namespace {
constexpr engine::Millis kLidSlide = 4000;

// Four by four in reading order; the columns are not quite evenly spaced.
std::vector<puzzles::Centre> tableCells() {
    std::vector<puzzles::Centre> cells;
    for (double y : {220, 330, 440, 550})
        for (double x : {346, 457, 567, 677}) cells.push_back({x, y});
    return cells;
}
}  // namespace

RuinsTemple::RuinsTemple(const SceneSetup& s) : Location{s, {.mapKey = "ruinsTemple"}} {
    addStagePicture(*this, "images/scenes/scene_ruins_temple.jpg");
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_gate_closed.jpg",
                           .at = {615, 334},
                           .hiddenWhen = &Steps::ruinsTempleHallGateLifted});
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_table_puzzle.jpg",
                           .at = {560, 561},
                           .hiddenWhen = &Steps::ruinsTempleTablePuzzleSolved});

    addLink(*this, {.name = "left chamber",
                    .at = {280, 350},
                    .size = {180, 400},
                    .way = {.to = "scenes.ruins_temple_left", .via = Via::SlideRight}});
    // The hall is always open: it decides itself where its gate leads.
    addLink(*this, {.name = "hall",
                    .at = {612, 320},
                    .size = {240, 320},
                    .way = {.to = "scenes.ruins_temple_hall", .via = Via::Zoom, .zoomAt = engine::Vec2{610, 374}}});
    addLink(*this, {.name = "right chamber",
                    .at = {940, 370},
                    .size = {160, 600},
                    .way = {.to = "scenes.ruins_temple_right", .via = Via::SlideLeft}});
    addLink(*this, {.name = "way out",
                    .at = {80, 360},
                    .size = {160, 570},
                    .way = {.to = "scenes.ruins_temple_outside", .footsteps = Footsteps::HardLoud}});
    // Solved or not, the table opens its puzzle: the open table shows there.
    addLink(*this, {.name = "table",
                    .at = {560, 570},
                    .size = {280, 120},
                    .way = {.to = "scenes.ruins_temple_table_puzzle",
                            .via = Via::Zoom,
                            .zoomAt = engine::Vec2{563, 553},
                            .intoPuzzle = true}});
}

void RuinsTemple::didShow(const engine::Params&) { core.showFastTravelTooltip(&Steps::ruinsTempleFastTravelClosed); }

RuinsTempleTablePuzzle::RuinsTempleTablePuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ruins_temple"}},
      board_{tableCells(), s.game.settings().puzzleRuinsTempleTable, Settings{}.puzzleRuinsTempleTable} {}

void RuinsTempleTablePuzzle::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_ruins_temple_table_puzzle.jpg");
    // Under the lid, and only to be seen (and taken) once the lid has gone.
    broom_ = addPickup(*this, {.item = "broom",
                               .picture = "images/items/item_broom.jpg",
                               .at = {524, 358},
                               .taken = &Steps::itemBroomTaken,
                               .shownWhen = &Steps::ruinsTempleTablePuzzleSolved});
    lid_ = display.group(view());
    addStagePicture(*this, "images/puzzles/ruins_temple_table/door.png", lid_.get());
    addSwapTiles(*this, board_,
                 {.folder = "images/puzzles/ruins_temple_table/",
                  .glow = "images/puzzles/ruins_temple_table/tile_glow.png",
                  .glowAt = {362, 227},
                  .swapSound = "placeObject3",
                  .saved = &Settings::puzzleRuinsTempleTable,
                  .solved = [this] { slideLidAway(); },
                  // Once solved the tiles let every touch through to the broom, even while the lid moves.
                  .answers = [this] { return !steps.ruinsTempleTablePuzzleSolved; }},
                 lid_.get());
    addStagePicture(*this, "images/puzzles/ruins_temple_table/front.png");
}

void RuinsTempleTablePuzzle::willShow(const engine::Params&) {
    // Solved before: the lid has gone already.
    lid_->isVisible = !steps.ruinsTempleTablePuzzleSolved;
}

void RuinsTempleTablePuzzle::slideLidAway() {
    // The player stays: no return, the way back and the display stay as they are.
    broom_->alpha = 1;
    solveInPlace({.solved = &Steps::ruinsTempleTablePuzzleSolved,
                  .cues = {{0, [this] {
                                tween(lid_, {.y = lid_->y - engine::Stage::kHeight},
                                      {.time = kLidSlide, .easing = engine::Easing::Linear});
                                core.playSoundFX("stoneSlide4", 0, 0.5);
                            }}}});
}

}  // namespace velmorra::game
