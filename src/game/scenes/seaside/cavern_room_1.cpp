/*
 * Builds the room whose cat wall hides the crystal and the sledgehammer, and the close-up of its
 * bed. The wall goes through three states held in two saved steps: the cats in their slots, the
 * solved picture in their place, and the wall gone. The wall puzzle is a scene of its own that
 * saves the cats' order in the settings and sets the solved step. On return willShow puts the cats
 * where that order says, and didShow slides the wall down and bares the items.
 */
#include "game/kit/flag_picture.hpp"
#include "game/kit/half.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/reveal.hpp"
#include "game/puzzles/seaside.hpp"
#include "game/scenes/seaside/cavern_way_in.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr double kWideDrop = 20;
constexpr double kWallX = 772;
// The door and the solved picture both drop by 254, from 182 to 436 and from 228 to 482. Changing
// one end of either pair alone would make the two drift apart during the slide.
constexpr double kDoorAt = 182, kDoorDown = 436;
constexpr double kSolvedAt = 228, kSolvedDown = 482;
constexpr Millis kRevealPause = 650;
constexpr Millis kWallSlide = 3000;
// The small cats of the wall, 47 apart from the first slot's.
constexpr double kCatsY = 228, kFirstCatX = 700, kCatStep = 47;
}  // namespace

CavernRoom1::CavernRoom1(const SceneSetup& s) : Location{s, {.mapKey = "cavernRoom1"}} {
    room_ = display.group(view());
    // Pictures, pickups and touch areas are all added to this group, so the drop moves them
    // together. Anything added to view() instead would sit 20 too high on a wide screen.
    if (game.device.isWide) room_->y = kWideDrop;
    engine::Group& room = *room_;
    display.image(room, "images/scenes/scene_cavern_room_1.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    // Behind the wall, bared when it slides down.
    crystal_ = addPickup(*this,
                         {.item = "crystal",
                          .picture = "images/items/item_crystal.jpg",
                          .at = {735, 228},
                          .taken = &Steps::itemCrystalTaken,
                          .shownWhen = &Steps::cavernRoom1WallDoorMoved},
                         &room);
    sledgehammer_ = addPickup(*this,
                              {.item = "sledgehammer",
                               .picture = "images/items/item_sledgehammer.jpg",
                               .at = {810, 228},
                               .taken = &Steps::itemSledgeTaken,
                               .shownWhen = &Steps::cavernRoom1WallDoorMoved},
                              &room);
    wallDoor_ = addFlagPicture(*this,
                               {.picture = "images/objects/obj_cavern_room_1_puzzle_door.png",
                                .at = {kWallX, kDoorAt},
                                .hiddenWhen = &Steps::cavernRoom1WallDoorMoved},
                               &room);
    // Seen only between the two steps: it appears once the puzzle is solved, when the cats are
    // hidden, and goes once the wall has moved.
    wallSolved_ = addFlagPicture(*this,
                                 {.picture = "images/objects/obj_cavern_room_1_puzzle_solved.jpg",
                                  .at = {kWallX, kSolvedAt},
                                  .shownWhen = &Steps::cavernRoom1WallPuzzleSolved,
                                  .hiddenWhen = &Steps::cavernRoom1WallDoorMoved},
                                 &room);
    // Added after the door and the solved picture, so it is drawn over them as they slide down
    // behind it.
    display.image(room, "images/objects/obj_cavern_room_1_puzzle_door_mask.jpg", kWallX, 392);
    // The array counts from 0 and the picture files from 1. The x given here is only a start,
    // since willShow sets it from the saved order.
    for (std::size_t cat = 0; cat < cats_.size(); ++cat) {
        cats_[cat] = addFlagPicture(*this,
                                    {.picture = "images/objects/obj_cavern_room_1_cat_" + std::to_string(cat + 1) + ".png",
                                     .at = {kFirstCatX + kCatStep * static_cast<double>(cat), kCatsY},
                                     .hiddenWhen = &Steps::cavernRoom1WallPuzzleSolved},
                                    &room);
    }
    // The half taken second enters the satchel as the joined tablet.
    addHalf(*this,
            {.item = "clue_ruins_temple_hall_gate_tablet_right",
             .other = "clue_ruins_temple_hall_gate_tablet_left",
             .merged = "clue_ruins_temple_hall_gate_tablet_both",
             .picture = "images/items/item_ruins_temple_hall_gate_tablet_right.jpg",
             .at = {190, 520},
             .text = "takeBrassTablet",
             .taken = &Steps::itemRuinsTempleHallGateTabletRightTaken,
             .otherTaken = &Steps::itemRuinsTempleHallGateTabletLeftTaken},
            &room);

    addHitArea(
        *this, "bed", {960, 430}, {120, 160},
        [this] {
            walk(*this, {.to = "scenes.cavern_room_1_bed", .via = Via::Zoom, .zoomAt = engine::Vec2{870, 410}}, room_);
        },
        &room);
    wallArea_ = addHitArea(
        *this, "cat wall", engine::Area::box({kWallX, 200}, {230, 170}),
        [this] {
            enterPuzzle(
                *this,
                {.to = "scenes.cavern_room_1_wall_puzzle", .via = Via::Zoom, .zoomAt = engine::Vec2{kWallX, 218}},
                room_);
        },
        &room);
    addLink(*this,
            {.name = "way back",
             .at = {512, 650},
             .size = {380, 170},
             .way = {.to = "scenes.cavern_path_1", .footsteps = Footsteps::Soft}},
            {}, room_);
}

void CavernRoom1::willShow(const engine::Params&) {
    // The area lies over the crystal and the sledgehammer, so once the wall is gone it has to stop
    // taking the taps meant for them.
    wallArea_->takesTouches = !steps.cavernRoom1WallDoorMoved;
    // The cats stand as the puzzle left them; a damaged order shows each at home in its own slot.
    const auto& wall = puzzles::seaside::kCatWall;
    auto slots = puzzles::slotNumbersOf(wall, puzzles::swapBoardOf(wall, settings.puzzleCavernRoom1Wall));
    // slots is indexed by cat and holds slot numbers counted from 1, hence the minus one. With
    // slots 2, 1, 3, 4 the first cat stands at 747, the second at 700, and the others at 794 and
    // 841.
    for (std::size_t cat = 0; cat < cats_.size(); ++cat) cats_[cat]->x = kFirstCatX + kCatStep * (slots[cat] - 1);
}

void CavernRoom1::didShow(const engine::Params&) {
    playReveal(*this, {.solved = steps.cavernRoom1WallPuzzleSolved,
                       .revealed = &Steps::cavernRoom1WallDoorMoved,
                       .pause = kRevealPause,
                       .cues = {{0,
                                 [this] {
                                     // Both pickups are tied to cavernRoom1WallDoorMoved and so
                                     // start out hidden. They are made visible by hand before the
                                     // slide begins, so that the sinking wall uncovers them; one
                                     // already taken stays invisible.
                                     crystal_->alpha = steps.itemCrystalTaken ? 0 : 1;
                                     sledgehammer_->alpha = steps.itemSledgeTaken ? 0 : 1;
                                     // willShow left the area on if the wall had not yet moved, so
                                     // it is switched off here as well.
                                     wallArea_->takesTouches = false;
                                     core.playSoundFX("stoneSlide4", 0, 1);
                                     // Both tweens start in the same cue and share one duration,
                                     // which keeps the solved picture 46 below the door all the
                                     // way down.
                                     tween(wallDoor_, {.y = kDoorDown}, {.time = kWallSlide});
                                     tween(wallSolved_, {.y = kSolvedDown}, {.time = kWallSlide});
                                 }}},
                       .popupsAtStart = true});
}

// Reached through the bed area of the room, its parent scene. It draws straight into its own view,
// so the room's drop on wide screens does not apply here.
CavernRoom1Bed::CavernRoom1Bed(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.cavern_room_1"}} {
    display.image(view(), "images/scenes/scene_cavern_room_1_bed.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    addPickup(*this, {.item = "tarot_card_3",
                      .picture = "images/items/item_tarot_card_3.jpg",
                      .at = {560, 420},
                      .text = "takeTarotCard",
                      .taken = &Steps::itemTarotCard3Taken});
}

}  // namespace velmorra::game
