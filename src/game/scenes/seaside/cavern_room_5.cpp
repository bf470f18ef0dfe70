// Cavern room 5, up the balcony's ladder: the altar, entry to its tile puzzle, and a wall carving
// that slides out of its niche once the altar is done, carrying a tile piece with it.

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/reveal.hpp"
#include "game/scenes/seaside/cavern_depths.hpp"

namespace velmorra::game {

namespace {
constexpr double kRow = 384;
constexpr double kCarvingIn = 93, kCarvingOut = 212, kPieceIn = 61, kPieceOut = 180;
constexpr engine::Vec2 kAltar{493, 421};
}  // namespace

CavernRoom5::CavernRoom5(const SceneSetup& s) : Location{s, {.mapKey = "cavernRoom5"}} {
    display.image(view(), "images/scenes/scene_cavern_room_5.jpg", engine::Stage::centerX(), engine::Stage::centerY());
    addFlagPicture(*this, {.picture = "images/objects/obj_cavern_room_5_puzzle_solved.jpg",
                           .at = kAltar,
                           .shownWhen = &Steps::cavernRoom5PuzzleSolved});
    addHitArea(*this, "altar", kAltar, {300, 200}, [this] {
        if (steps.cavernRoom5PuzzleSolved) return;
        enterPuzzle(*this, {.to = "scenes.cavern_room_5_altar_puzzle", .via = Via::Zoom, .zoomAt = kAltar});
    });
    carving_ = display.image(view(), "images/objects/obj_cavern_room_5_carving.png", kCarvingIn, kRow);
    // Off once the altar is done, so that the piece on the carving takes the tap.
    carvingArea_ = addHitArea(*this, "wall carving", {kCarvingIn, kRow}, {180, 260},
                              [this] { message.showKey("cavernRoom5WallCarving"); });
    piece_ = addPickup(*this, {.item = "tile_piece_1",
                               .picture = "images/items/item_tile_piece_1.jpg",
                               .at = {kPieceIn, kRow},
                               .text = "takeTilePiece",
                               .taken = &Steps::itemTilePiece1Taken,
                               .shownWhen = &Steps::cavernRoom5PuzzleSolved});
    // The niche's edge, which the carving and the piece come out from behind.
    display.image(view(), "images/objects/obj_cavern_room_5_carving_mask.png", 60, kRow);
    addLink(*this, {.name = "way back",
                    .at = {512, 630},
                    .size = {760, 110},
                    .way = {.to = "scenes.cavern_balcony", .footsteps = Footsteps::Soft}});
}

void CavernRoom5::willShow(const engine::Params&) {
    carvingArea_->takesTouches = !steps.cavernRoom5PuzzleSolved;
    if (steps.cavernRoom5CarvingMoved) {
        carving_->x = kCarvingOut;
        piece_->x = kPieceOut;
    }
}

void CavernRoom5::didShow(const engine::Params&) {
    playReveal(*this, {.solved = steps.cavernRoom5PuzzleSolved,
                       .revealed = &Steps::cavernRoom5CarvingMoved,
                       .cues = {{0, [this] {
                                     core.playSoundFX("stoneSlide4", 0, 0.5);
                                     tween(carving_, {.x = kCarvingOut}, {.time = 3500});
                                     tween(piece_, {.x = kPieceOut}, {.time = 3500});
                                 }}},
                       .popupsAtStart = true});
}

}  // namespace velmorra::game
