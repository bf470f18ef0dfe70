/*
 * Runs the statue room and the sliding-tile puzzle in its floor, tied together by saved step
 * flags. Placing the discus starts timed cues that sink the statue, raise the floor and open the
 * way to the puzzle. There board_ decides which tile is in which cell and the pictures follow: a
 * press changes and saves the board first, then slides the tiles. When a slide ends on a solved
 * board, or the player skips, open() uncovers the hidden items and lets the tiles sink. On a later
 * visit the flags restore the finished look without replaying it.
 */
#include "game/scenes/island/ruins_temple_hall_room.hpp"
#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/puzzle_entry.hpp"
#include "game/kit/socket.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
// Cue times count from the moment the discus is placed: the statue starts down at 500 ms and is
// gone at 500 + 5000 = 5500 ms, when the floor starts up, to rest at 7500 ms.
constexpr Millis kSinkPause = 500;
constexpr Millis kSinkTime = 5000;
constexpr Millis kRiseTime = 2000;
// An offset of the statue's group, which starts at 0, so the statue picture at 346 ends at 846.
// The two floor heights below are the picture's own positions instead.
constexpr double kSunkY = 500;
constexpr double kFloorBelowY = 641;
constexpr double kFloorRisenY = 531;
}  // namespace

RuinsTempleHallRoom::RuinsTempleHallRoom(const SceneSetup& s) : Location{s, {.mapKey = "ruinsTempleHallRoom"}} {
    auto room = display.group(view());
    if (game.device.isWide) room->y = 40;
    addStagePicture(*this, "images/scenes/scene_ruins_temple_hall_room.jpg", room.get());
    // Statue and discus share a group so that one tween sinks both.
    statue_ = display.group(*room);
    display.image(*statue_, "images/objects/obj_ruins_temple_hall_room_statue.png", 514, 346);
    discus_ = display.image(*statue_, "images/objects/obj_ruins_temple_hall_room_discus.png", 415, 133);
    discus_->alpha = 0;
    // Built at the lower height in every case; willShow() lifts it when the discus was placed on
    // an earlier visit. It is added before the mask, which therefore covers its lower part.
    risenFloor_ = addFlagPicture(*this,
                                 {.picture = "images/objects/obj_ruins_temple_hall_room_puzzle.png",
                                  .at = {514, kFloorBelowY},
                                  .shownWhen = &Steps::ruinsTempleHallRoomDiscusPlaced},
                                 room.get());
    addFlagPicture(*this,
                   {.picture = "images/objects/obj_ruins_temple_hall_room_puzzle_solved.jpg",
                    .at = {515, 525},
                    .shownWhen = &Steps::ruinsTempleHallRoomFloorPuzzleSolved},
                   room.get());
    // The floor in front of the statue's base: the statue sinks and the puzzle rises behind it.
    display.image(*room, "images/objects/obj_ruins_temple_hall_room_mask.png", 513, 649);
    addPickup(*this,
              {.item = "clue_seaside_stable_yard_parchment",
               .picture = "images/items/item_seaside_stable_yard_parchment.jpg",
               .at = {264, 438},
               .text = "takeParchment",
               .taken = &Steps::itemSeasideStableYardParchmentTaken},
              room.get());
    addPickup(*this,
              {.item = "iron_key",
               .picture = "images/items/item_iron_key.jpg",
               .at = {123, 473},
               .taken = &Steps::itemIronKeyTaken},
              room.get());

    addLink(*this,
            {.name = "way back", .at = {512, 645}, .size = {1024, 240}, .way = {.to = "scenes.ruins_temple_hall"}}, {},
            room);
    // Once the item is used, placeDiscus() plays the change; the same flag is what willShow()
    // reads on later visits.
    statueArea_ = addSocket(*this,
                            {.name = "statue",
                             .at = {520, 330},
                             .size = {400, 500},
                             .item = "marble_discus",
                             .done = &Steps::ruinsTempleHallRoomDiscusPlaced,
                             .text = "ruinsTempleHallRoomStatue",
                             .use = [this] { placeDiscus(); }},
                            room.get());
    // The zoom's point is the view's, where the floor shows 40 lower on wide screens too.
    floorArea_ = addPuzzleEntry(*this,
                                {.name = "floor puzzle",
                                 .at = {520, 530},
                                 .size = {400, 120},
                                 .way = {.to = "scenes.ruins_temple_hall_room_floor_puzzle",
                                         .via = Via::Zoom,
                                         .zoomAt = engine::Vec2{515, 507}}},
                                room.get());
}

void RuinsTempleHallRoom::willShow(const engine::Params&) {
    bool placed = steps.ruinsTempleHallRoomDiscusPlaced;
    // The two areas overlap: the statue's spans y 80 to 580 and the floor's 470 to 590, over the
    // same x 320 to 720. So one of them is on at a time, chosen by the flag.
    statueArea_->isHitTestable = !placed;
    floorArea_->isHitTestable = placed;
    statue_->isVisible = !placed;
    // With the discus already placed no cue will raise the floor, so it is put at its final height
    // here.
    if (placed) risenFloor_->y = kFloorRisenY;
}

void RuinsTempleHallRoom::placeDiscus() {
    // Off at once, so that a tap during the cues can't use the socket again. The floor's area is
    // still off too, and neither answers until the floor starts to rise.
    statueArea_->isHitTestable = false;
    core.playSoundFX("placeObject7", 0, 0.5);
    discus_->alpha = 1;
    playCues(*this, {{kSinkPause,
                      [this] {
                          core.playSoundFX("stoneSlide5", 0, 0.5);
                          tween(statue_, {.y = kSunkY}, {.time = kSinkTime});
                      }},
                     {kSinkPause + kSinkTime, [this] {
                          core.playSoundFX("stoneSlide2", 0, 0.5);
                          core.playSoundFX("harp1", 0, 1);
                          floorArea_->isHitTestable = true;
                          // The picture was built while the flag was still unset, so it has to be
                          // made visible by hand before it rises.
                          risenFloor_->alpha = 1;
                          tween(risenFloor_, {.y = kFloorRisenY}, {.time = kRiseTime});
                      }}});
}

// --- The floor puzzle

namespace {
using Towards = puzzles::TurningLines::Arrow::Towards;
constexpr Millis kSlideTime = 300;
// Counted from the solving: the tiles settle from 500 to 1500 ms, then sink until 3500 ms.
constexpr Millis kSinkTilesPause = 500;
constexpr Millis kTilesSettle = 1000;
constexpr Millis kTilesSink = 2000;

struct ArrowArea {
    const char* name;
    engine::Vec2 at;
    puzzles::TurningLines::Arrow arrow;
};
// Three columns and three rows turn, numbered 2 to 4, with an arrow at both ends of each: 6 lines,
// 12 arrows. The two arrows of a line share a coordinate, as x 370 for column 2 or y 244 for row
// 2.
constexpr std::array<ArrowArea, 12> kArrows{{
    {"column 2 up", {370, 144}, {Towards::Up, 2}},
    {"column 3 up", {510, 144}, {Towards::Up, 3}},
    {"column 4 up", {653, 144}, {Towards::Up, 4}},
    {"row 2 right", {751, 244}, {Towards::Right, 2}},
    {"row 3 right", {751, 387}, {Towards::Right, 3}},
    {"row 4 right", {751, 530}, {Towards::Right, 4}},
    {"column 2 down", {370, 625}, {Towards::Down, 2}},
    {"column 3 down", {510, 625}, {Towards::Down, 3}},
    {"column 4 down", {653, 625}, {Towards::Down, 4}},
    {"row 2 left", {269, 244}, {Towards::Left, 2}},
    {"row 3 left", {269, 387}, {Towards::Left, 3}},
    {"row 4 left", {269, 530}, {Towards::Left, 4}},
}};

struct Hidden {
    ItemName item;
    const char* picture;
    engine::Vec2 at;
    const char* text;
    StepFlag taken;
};
// The order matters: items_ is filled from this list, and open() pairs items_[i] with kHidden[i].
const std::array<Hidden, 3> kHidden{{
    {"brass_handle", "images/items/item_brass_handle.jpg", {602, 329}, "takeBrassHandle", &Steps::itemBrassHandleTaken},
    {"grappling_arrow",
     "images/items/item_grappling_arrow.jpg",
     {546, 502},
     "takeGrapplingArrow",
     &Steps::itemGrapplingArrowTaken},
    {"crystal_shard_2",
     "images/items/item_crystal_shard_2.jpg",
     {435, 375},
     "takeCrystalShard",
     &Steps::itemCrystalShard2Taken},
}};

// The board a new game starts with, which reset brings back.
std::vector<double> startBoard() { return Settings{}.puzzleRuinsTempleHallRoomFloor; }

std::string tilePicture(int tile) {
    return "images/puzzles/ruins_temple_hall_room_floor/" + std::to_string(tile) + ".jpg";
}
}  // namespace

RuinsTempleHallRoomFloorPuzzle::RuinsTempleHallRoomFloorPuzzle(const SceneSetup& s)
    : Puzzle{s,
             {.parent = "scenes.ruins_temple_hall_room",
              .solvedInPlaceWhen = &Steps::ruinsTempleHallRoomFloorPuzzleSolved}},
      board_{settings.puzzleRuinsTempleHallRoomFloor, startBoard()} {
    addStagePicture(*this, "images/scenes/scene_ruins_temple_hall_room_floor_puzzle.jpg");
    addStagePicture(*this, "images/puzzles/ruins_temple_hall_room_floor/front.png");
    // Added before the tiles, so that the tiles are drawn over them.
    for (const auto& hidden : kHidden)
        items_.push_back(addPickup(*this, {.item = hidden.item,
                                           .picture = hidden.picture,
                                           .at = hidden.at,
                                           .text = hidden.text,
                                           .taken = hidden.taken}));

    auto board = addPuzzleLayer();
    // The tiles get a group of their own inside the puzzle layer, so that at the end they can
    // settle and sink as one while the frame and arrows stay put.
    tiles_ = display.group(*board);
    // Tiles are numbered from 1, as the board and the picture files have them, so tile n is kept
    // at tile_[n - 1].
    for (int tile = 1; tile <= 15; ++tile) tile_[tile - 1] = display.image(*tiles_, tilePicture(tile));
    placeTiles();
    // The frame over the tiles hides those waiting at the ends, and those sinking at the end.
    addStagePicture(*this, "images/puzzles/ruins_temple_hall_room_floor/front2.png", board.get());
    for (const auto& a : kArrows)
        arrows_.push_back(addHitArea(
            *this, a.name, a.at, {70, 70}, [this, arrow = a.arrow] { press(arrow); }, board.get()));

    addResetButton([this] {
        // Slides have to stop first, or they would go on moving tiles after placeTiles() has set
        // them down.
        stopTiles();
        board_ = puzzles::TurningLines{startBoard(), startBoard()};
        save();
        placeTiles();
    });
    addSkipButton([this] { open(true); });
}

// Opened again once solved: the tiles are gone and the items left lie bare.
void RuinsTempleHallRoomFloorPuzzle::showSolved() {
    tiles_->isVisible = false;
    // press() refuses once the puzzle is solved anyway; switching the areas off also keeps them
    // from catching taps.
    for (const auto& arrow : arrows_) arrow->isHitTestable = false;
}

void RuinsTempleHallRoomFloorPuzzle::willShow(const engine::Params&) {
    // Under the tiles until the floor opens; a taken item is already hidden.
    if (!steps.ruinsTempleHallRoomFloorPuzzleSolved)
        for (const auto& item : items_) item->alpha = 0;
}

// Puts the pictures where board_ says, without animation. Cells count from 1, and a tile number of
// 0 marks an empty cell, which has no picture to move.
void RuinsTempleHallRoomFloorPuzzle::placeTiles() {
    for (int cell = 1; cell <= puzzles::TurningLines::kCells; ++cell) {
        int tile = board_.tileAt(cell);
        if (tile == 0) continue;
        auto [x, y] = puzzles::TurningLines::centreOf(cell);
        tile_[tile - 1]->setPosition(x, y);
    }
}

// Called as soon as the board changes, ahead of the slide on screen, so a game closed in mid-slide
// comes back with the turn completed.
void RuinsTempleHallRoomFloorPuzzle::save() {
    settings.puzzleRuinsTempleHallRoomFloor = board_.saved();
    game.saveSettings();
}

// Leaves the tiles wherever they had got to; the caller places those that matter. The lock is
// released here because a cancelled slide can't be relied on to do it.
void RuinsTempleHallRoomFloorPuzzle::stopTiles() {
    for (const auto& tile : tile_) game.engine.tweens.cancelNode(*tile);
    moving_ = false;
}

// One turn at a time: presses made while tiles slide are dropped, not queued.
void RuinsTempleHallRoomFloorPuzzle::press(puzzles::TurningLines::Arrow arrow) {
    if (steps.ruinsTempleHallRoomFloorPuzzleSolved || moving_) return;
    moving_ = true;
    core.playSoundFX("toolInSlot", 0, 0.6);
    // A tile waiting at this end crosses under the frame to the far one first.
    if (auto jump = board_.jumpAcross(arrow)) {
        auto [x, y] = puzzles::TurningLines::centreOf(jump->to);
        // Set without a tween, since both ends lie under the frame and the jump can't be seen.
        tile_[jump->tile - 1]->setPosition(x, y);
        save();
    }
    // The board is already in its new state after this call; the moves returned tell which picture
    // goes to which cell.
    auto moves = board_.turn(arrow);
    save();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        auto [x, y] = puzzles::TurningLines::centreOf(moves[i].to);
        engine::TweenOptions slide{.time = kSlideTime};
        // All slides last the same 300 ms, so the end of the first stands for the whole set and
        // the check for a solved board runs once per press.
        if (i == 0)
            slide.onComplete = [this] {
                moving_ = false;
                if (board_.isSolved()) open(false);
            };
        tween(tile_[moves[i].tile - 1], {.x = x, .y = y}, slide);
    }
}

void RuinsTempleHallRoomFloorPuzzle::open(bool skipped) {
    if (steps.ruinsTempleHallRoomFloorPuzzleSolved) return;
    // A skip can come while tiles are sliding, and those slides would pull tiles away from the
    // places set below.
    stopTiles();
    for (const auto& arrow : arrows_) arrow->isHitTestable = false;
    // The items are made visible while still covered, and come into sight as the tiles sink. One
    // already taken stays hidden.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->alpha = steps.*kHidden[i].taken ? 0 : 1;
    // Skipped, the picture is made whole; the saved board stays as the player left it.
    if (skipped)
        for (std::size_t i = 0; i < puzzles::TurningLines::kWindow.size(); ++i) {
            // The window's cells are listed in reading order of the finished picture: kWindow[0]
            // receives tile 1, kWindow[8] tile 9.
            auto [x, y] = puzzles::TurningLines::centreOf(puzzles::TurningLines::kWindow[i]);
            tile_[i]->setPosition(x, y);
        }
    // The six tiles that aren't part of the picture go. After a skip they may still be in the
    // window, and one waiting above it would be carried across it as the group moves down.
    for (int tile = 10; tile <= 15; ++tile) tile_[tile - 1]->isVisible = false;
    // The tiles settle a little into the floor, then sink under the frame.
    solveInPlace({.solved = &Steps::ruinsTempleHallRoomFloorPuzzleSolved,
                  .cues = {{0, [this] { core.playSoundFX("unlock1", 0, 1); }},
                           {kSinkTilesPause,
                            [this] {
                                core.playSoundFX("slideObject1", 0, 1);
                                // Scaling pulls the tiles towards the group's origin, and the
                                // offset makes up for it: x becomes 0.95x + 25 and y 0.95y + 20,
                                // so the point 500, 400 stays still and the board shrinks about
                                // its middle.
                                tween(tiles_, {.x = 25.0, .y = 20.0, .xScale = 0.95, .yScale = 0.95},
                                      {.time = kTilesSettle});
                            }},
                           {kSinkTilesPause + kTilesSettle, [this] {
                                core.playSoundFX("slideObject6", 0, 1);
                                // From 20 to 440, a drop of 420, with the smaller scale and the x
                                // offset kept.
                                tween(tiles_, {.y = 440.0}, {.time = kTilesSink});
                            }}}});
}

}  // namespace velmorra::game
