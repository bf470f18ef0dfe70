/*
 * Builds two rooms of a caravan and a close-up of its wheel from layered pictures whose visibility
 * follows saved step flags. Progress in the back room sets flags that the front room's overlays
 * read too, so the view through the curtains matches what was done behind them. Handlers set and
 * save their flag as an animation starts, not when it ends, and the back room's willShow puts the
 * finished state in place on a later visit. Pictures are added back to front, so the order of
 * calls in a constructor decides what covers what.
 */
#include "game/scenes/island/caravan_1.hpp"

#include <algorithm>

#include "game/kit/candle.hpp"
#include "game/kit/cues.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

using engine::Millis;
using engine::Vec2;

namespace {

constexpr Millis kCurtainsOpen = 500;
constexpr Millis kWindowParts = 1000;
constexpr Millis kSconceTurns = 600;
// kPanelsLoosen and kPanelsPart are moments counted from the tap on the sconce; the shrink and the
// slide are durations. The shrink runs from 500 to 900 and the slide from 1000 to 1900, so the two
// never overlap on a panel.
constexpr Millis kPanelsLoosen = 500;
constexpr Millis kPanelsShrink = 400;
constexpr Millis kPanelsPart = 1000;
constexpr Millis kPanelsSlide = 900;
// Shared by the tween in turnSconce and by willShow, so a later visit finds the sconce at the
// angle where the tween left it.
constexpr double kSconceTurned = 30;
// The window's halves once it opens: pieces 1 to 3 to the right, 4 and 5 to the left.
constexpr double kRightHalfX = 561;
// The pieces start at x 511, so each half moves 50 aside: 511 + 50 = 561 and 511 - 50 = 461.
constexpr double kLeftHalfX = 461;

// The index is the piece's number less one, and the same index picks the item, the flag and the
// picture. Reordering one of these tables alone would pair a piece with another's place.
constexpr std::array<StepFlag, 5> kGlassPlaced = {&Steps::caravan1BackGlass1Placed, &Steps::caravan1BackGlass2Placed,
                                                  &Steps::caravan1BackGlass3Placed, &Steps::caravan1BackGlass4Placed,
                                                  &Steps::caravan1BackGlass5Placed};
constexpr std::array<ItemName, 5> kGlassPiece = {"glass_piece_1", "glass_piece_2", "glass_piece_3", "glass_piece_4",
                                                 "glass_piece_5"};

}  // namespace

// --- The front room

Caravan1Front::Caravan1Front(const SceneSetup& s) : Location{s, {.mapKey = "caravan1Front"}} {
    addStagePicture(*this, "images/scenes/scene_caravan_1_front.jpg");
    // Lies over the closed curtains of the stage picture; tapCurtains fades it in on the first
    // tap.
    curtains_ = addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_curtains_open.jpg",
                                       .at = {512, 361},
                                       .shownWhen = &Steps::caravan1CurtainsOpen});
    // The back room as it is seen through the open curtains.
    for (int i = 0; i < 5; ++i) {
        // Index 0 gives the picture ending in glass_piece_1, shown by the flag the back room sets
        // when that piece is laid.
        addFlagPicture(*this,
                       {.picture = "images/objects/obj_caravan_1_front_glass_piece_" + std::to_string(i + 1) + ".png",
                        .at = {512, 330},
                        .shownWhen = kGlassPlaced[i]});
    }
    // The five placed flags stay set once the window is solved, so this picture has to come after
    // the single pieces to cover them.
    addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_front_glass_pieces_moved.jpg",
                           .at = {512, 330},
                           .shownWhen = &Steps::caravan1BackGlassPuzzleSolved});
    addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_front_blue_lantern.jpg",
                           .at = {512, 330},
                           .shownWhen = &Steps::caravan1BackGlassPuzzleSolved,
                           .hiddenWhen = &Steps::itemLanternBlueTaken});
    addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_front_drawer_open.jpg",
                           .at = {512, 436},
                           .shownWhen = &Steps::caravan1BackDrawerOpen});
    // Needs both flags: the open drawer alone shows the compartment, and this lies over it until
    // the dynamite is taken.
    addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_dynamite.jpg",
                           .at = {512, 436},
                           .shownWhen = &Steps::caravan1BackDrawerOpen,
                           .hiddenWhen = &Steps::itemDynamiteTaken});

    addLink(*this, {.name = "way out",
                    .at = {460, 680},
                    .size = {370, 190},
                    .way = {.to = "scenes.caravans", .footsteps = Footsteps::Soft}});
    addHitArea(*this, "curtains", {512, 370}, {240, 320}, [this] { tapCurtains(); });
    addPickup(*this, {.item = "matches",
                      .picture = "images/items/item_matches.jpg",
                      .at = {719, 501},
                      .text = "takeMatches",
                      .taken = &Steps::itemMatchesTaken});
}

// The first tap only draws the curtains aside; after that they lead into the back room.
void Caravan1Front::tapCurtains() {
    if (steps.caravan1CurtainsOpen) {
        walk(*this, {.to = "scenes.caravan_1_back", .via = Via::Zoom, .zoomAt = Vec2{515, 390}});
        return;
    }
    // The flag is set without waiting for the fade, so a second tap within these 500 ms already
    // walks into the back room.
    tween(curtains_, {.alpha = 1.0}, {.time = kCurtainsOpen});
    core.playSoundFX("clothShort", 0, 0.5);
    steps.caravan1CurtainsOpen = true;
    game.saveSteps();
}

// --- The back room

Caravan1Back::Caravan1Back(const SceneSetup& s) : Location{s, {.mapKey = "caravan1Back"}} {
    // The compartment and the panels before it lie behind the background, which is open there.
    display.image(view(), "images/objects/obj_caravan_1_back_behind_panel.jpg", 510, 519);
    // Added before the panels and the background, so it stays covered by the panels even at full
    // alpha. turnSconce relies on that.
    dynamite_ = addPickup(*this, {.item = "dynamite",
                                  .picture = "images/items/item_dynamite.jpg",
                                  .at = {507, 519},
                                  .text = "takeDynamite",
                                  .taken = &Steps::itemDynamiteTaken,
                                  .shownWhen = &Steps::caravan1BackDrawerOpen});
    // The flag hides the panels on later visits; in the visit where the sconce is turned, they are
    // seen sliding away instead.
    leftPanel_ = addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_back_panel_left.jpg",
                                        .at = {460, 519},
                                        .hiddenWhen = &Steps::caravan1BackDrawerOpen});
    rightPanel_ = addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_back_panel_right.jpg",
                                         .at = {560, 519},
                                         .hiddenWhen = &Steps::caravan1BackDrawerOpen});
    addStagePicture(*this, "images/scenes/scene_caravan_1_back.png");

    // Open window, lantern, then glass: in this order the pieces lie over the lantern, and parting
    // them uncovers it.
    openWindow_ = addFlagPicture(*this, {.picture = "images/objects/obj_caravan_1_back_glass_puzzle_solved.jpg",
                                         .at = {512, 255},
                                         .shownWhen = &Steps::caravan1BackGlassPuzzleSolved});
    lantern_ = addPickup(*this, {.item = "lantern_blue",
                                 .picture = "images/items/item_lantern_blue.jpg",
                                 .at = {516, 277},
                                 .text = "takeBlueLantern",
                                 .taken = &Steps::itemLanternBlueTaken,
                                 .shownWhen = &Steps::caravan1BackGlassPuzzleSolved});
    for (int i = 0; i < 5; ++i) {
        glass_[i] = addFlagPicture(
            *this, {.picture = "images/objects/obj_caravan_1_back_glass_" + std::to_string(i + 1) + ".png",
                    .at = {511, 254},
                    .shownWhen = kGlassPlaced[i]});
    }

    addCandleFlame(*this, {.at = {326, 240}});
    // The picture and its flame share a group so that one rotation turns both. Their positions are
    // offsets from the group's: the picture lands at 682 + 19 = 701, 309 - 24 = 285.
    sconce_ = display.group(view());
    sconce_->setPosition(682, 309);
    display.image(*sconce_, "images/objects/obj_caravan_1_back_sconce.png", 19, -24);
    addCandleFlame(*this, {.at = {19, -71}}, sconce_.get());

    addLink(*this, {.name = "way out", .at = {510, 675}, .size = {460, 200}, .way = {.to = "scenes.caravan_1_front"}});
    // Each piece has its place in the frame, and one laid again is no mistake; the fifth makes it whole.
    std::vector<ItemCase> window;
    for (std::size_t i = 0; i < kGlassPiece.size(); ++i)
        window.push_back(
            {.items = {kGlassPiece[i]},
             .sound = SoundName{"placeObject3"},
             .soundFactor = 1,
             .does = [this, i] { glass_[i]->alpha = 1; },
             .sets = kGlassPlaced[i],
             .then =
                 [this] {
                     // Tests the flags rather than counting, so the pieces may be laid in any
                     // order. The flag of the piece just laid has to be set by now, or the fifth
                     // would not open the window.
                     if (std::all_of(kGlassPlaced.begin(), kGlassPlaced.end(), [this](StepFlag f) { return steps.*f; }))
                         openWindow();
                 }});
    // One case for each flag, so a single piece in the frame, whichever it is, is enough for an
    // empty-handed tap to say that others are missing.
    for (StepFlag placed : kGlassPlaced)
        window.push_back({.when = {placed}, .emptyHanded = true, .says = "caravan1BackWallPiecesMissing"});
    windowArea_ = addItemTarget(*this, {.name = "window frame",
                                        .area = engine::Area::box({512, 250}, {190, 190}),
                                        .cases = std::move(window),
                                        .text = "caravan1BackWallFrame",
                                        .textSound = SoundName{"woodPlace2"}});
    sconceArea_ = addHitArea(*this, "sconce", {696, 288}, {88, 120}, [this] { turnSconce(); });
}

void Caravan1Back::willShow(const engine::Params&) {
    const bool opened = steps.caravan1BackDrawerOpen;
    // With the compartment open the sconce has no more work, so its area stops taking taps.
    sconceArea_->isHitTestable = !opened;
    sconce_->rotation = opened ? kSconceTurned : 0;
    const bool solved = steps.caravan1BackGlassPuzzleSolved;
    windowArea_->isHitTestable = !solved;
    if (solved) {
        // No tween here: the halves are put straight where openWindow left them. Indexes 0 to 2 go
        // right to 561, 3 and 4 go left to 461.
        for (int i = 0; i < 5; ++i) glass_[i]->x = i < 3 ? kRightHalfX : kLeftHalfX;
    }
}

// The fifth piece makes the window whole, and it opens in two halves onto the lantern.
void Caravan1Back::openWindow() {
    // Saved before the halves move, so leaving in the middle loses nothing: willShow then sets the
    // window open.
    steps.caravan1BackGlassPuzzleSolved = true;
    game.saveSteps();
    // This area was added after the lantern and spans its place, so it has to give way for taps to
    // reach the lantern.
    windowArea_->isHitTestable = false;
    // Both appear at full alpha at once, still behind the glass; the parting halves do the
    // revealing.
    openWindow_->alpha = 1;
    lantern_->alpha = 1;
    core.playSoundFX("openDrawer", 0, 1);
    for (int i = 0; i < 5; ++i) tween(glass_[i], {.x = i < 3 ? kRightHalfX : kLeftHalfX}, {.time = kWindowParts});
}

// Turning the sconce opens the compartment under the window; it takes no item and turns once.
void Caravan1Back::turnSconce() {
    // Switched off first, so a second tap cannot start the sequence again while the panels are
    // moving.
    sconceArea_->isHitTestable = false;
    // The dynamite was hidden when the room was shown. It has to be visible before the panels
    // part, or they would open on an empty compartment.
    dynamite_->alpha = 1;
    steps.caravan1BackDrawerOpen = true;
    game.saveSteps();
    tween(sconce_, {.rotation = kSconceTurned}, {.time = kSconceTurns});
    core.playSoundFX("metalHandle2", 0, 0.5);
    playCues(*this, {{kPanelsLoosen,
                      [this] {
                          // Shrunk to 95 percent about their centres, the panels come loose from
                          // their opening before they slide.
                          for (const auto& panel : {leftPanel_, rightPanel_})
                              tween(panel, {.xScale = 0.95, .yScale = 0.95}, {.time = kPanelsShrink});
                          core.playSoundFX("openDrawer", 0, 1);
                      }},
                     {kPanelsPart, [this] {
                          // Each panel travels 100 outwards, from 460 to 360 and from 560 to 660,
                          // and passes behind the background, which was added after it.
                          tween(leftPanel_, {.x = 360.0}, {.time = kPanelsSlide});
                          tween(rightPanel_, {.x = 660.0}, {.time = kPanelsSlide});
                      }}});
}

// --- The wheel

Caravan1Wheel::Caravan1Wheel(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.caravans"}} {}

void Caravan1Wheel::build(const engine::Params&) {
    addStagePicture(*this, "images/scenes/scene_caravan_1_wheel.jpg");
    // The gold_key picked up here is the item that the keyhole in the airship's cabin takes.
    addPickup(*this, {.item = "gold_key",
                      .picture = "images/items/item_gold_key.jpg",
                      .at = {228, 413},
                      .text = "takeGoldKey",
                      .taken = &Steps::itemGoldKeyTaken});
}

}  // namespace velmorra::game
