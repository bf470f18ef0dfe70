/*
 * Builds the chamber, the room beneath it, the ring maze in that room's wall and the close-up of
 * the well. Saved step flags tie the scenes together: placing the ladder opens the way down, and
 * the drop flags give the ball's level both in the lower room and in the maze. Each move of the
 * ring goes through turned(), which corrects the angle and then runs dropTest(); the last drop
 * leads on to open(), which moves the ring off the stone. The ring's angle is kept apart from the
 * flags, in the settings.
 */
#include "game/scenes/island/ruins_temple_right.hpp"

#include <array>

#include "game/kit/cues.hpp"
#include "game/kit/fishing.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/puzzle_entry.hpp"
#include "game/kit/socket.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/kit/turning.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;
using engine::Vec2;

// Wide screens show more floor: the side chamber stands higher.
constexpr double kWideRise = 40;

// The ball's height on each level and out of the last, in the maze and seen from the chamber.
constexpr std::array<double, 5> kBallInMaze{422, 488, 553, 618, 694};
// Both height tables are read at level - 1. Four levels need five entries because a ball that has
// left level 4 counts as level 5: entry 4, 325 here and 694 in the maze.
constexpr std::array<double, 5> kBallInChamber{268, 282, 295, 309, 325};
// The flags of the drops to levels 2, 3 and 4, and out.
constexpr std::array<StepFlag, 4> kDroppedTo{
    &Steps::ruinsTempleRightBottomWallPuzzleBallAt2, &Steps::ruinsTempleRightBottomWallPuzzleBallAt3,
    &Steps::ruinsTempleRightBottomWallPuzzleBallAt4, &Steps::ruinsTempleRightBottomWallPuzzleSolved};

// Reads the drop flags in table order and lets levelReached() turn them into a level. The order
// matters twice over, since dropTest() writes the same table at level - 2. The solved flag is the
// last entry, so it stands for the drop out of level 4.
int ballLevel(const Steps& steps) {
    std::vector<bool> dropped;
    for (auto flag : kDroppedTo) dropped.push_back(steps.*flag);
    return puzzles::levelReached(dropped);
}

// The way through: the window the ball falls through on each level, and the wall that keeps the
// ring from reaching the next window the short way round.
const std::vector<puzzles::RingMaze::Level> kLevels{
    {.drop = {194, 229}},
    {.drop = {64, 82}, .stop = puzzles::RingMaze::Stop{.at = 343.3, .blocksClockwise = true, .inside = 343.29}},
    {.drop = {294, 306}, .stop = puzzles::RingMaze::Stop{.at = 10.4, .blocksClockwise = false, .inside = 10.41}},
    {.drop = {154, 164}, .stop = puzzles::RingMaze::Stop{.at = 352.5, .blocksClockwise = true, .inside = 352.49}},
};

constexpr double kTouchRadius = 275;
constexpr double kTickFactor = 0.3;
constexpr Millis kBallFall = 300;
// Used twice in open(): as the length of the shrinking and as the moment the slide begins, so the
// one follows straight on the other.
constexpr Millis kRingShrink = 1000;
constexpr double kRingShrunk = 0.98;
constexpr Millis kRingSlide = 5000;
// A height above the stage's upper edge, for the ring's centre.
constexpr double kRingSlidOut = -220;
}  // namespace

RuinsTempleRight::RuinsTempleRight(const SceneSetup& s) : Location{s, {.mapKey = "ruinsTempleRight"}} {
    content_ = display.group(view());
    // The pictures, the way back and the hole all go into this group, so the tap areas rise
    // together with what they cover. On a wide screen the hole's centre at 520 stands at 480.
    content_->y = game.device.isWide ? -kWideRise : 0;
    addStagePicture(*this, "images/scenes/scene_ruins_temple_right.jpg", content_.get());
    ladder_ = addFlagPicture(*this,
                             {.picture = "images/objects/obj_ruins_temple_right_ladder.jpg",
                              .at = {832, 473},
                              .shownWhen = &Steps::ruinsTempleRightLadderPlaced},
                             content_.get());
    addLink(*this,
            {.name = "way back",
             .at = {95, 400},
             .size = {180, 480},
             .way = {.to = "scenes.ruins_temple", .via = Via::SlideRight}},
            {}, content_);
    // Once the ladder stands in it, the hole leads down; the tap that puts it there does not.
    auto hole = addSocket(
        *this,
        {.name = "hole",
         .at = {740, 520},
         .size = {320, 190},
         .item = "ladder",
         .done = &Steps::ruinsTempleRightLadderPlaced,
         .text = "ruinsTempleRightHole",
         .use =
             [this] {
                 // Shows the ladder at once on the tap that places it, without waiting for the
                 // scene to be shown again.
                 ladder_->alpha = 1;
                 core.playSoundFX("woodPlace3", 0, 0.5);
             },
         .whenDone =
             [this] {
                 walk(*this,
                      {.to = "scenes.ruins_temple_right_bottom", .via = Via::SlideUp, .footsteps = Footsteps::Soft});
             }},
        content_.get());
    markExit(*hole);
}

RuinsTempleRightBottom::RuinsTempleRightBottom(const SceneSetup& s)
    : Location{s, {.mapKey = "ruinsTempleRightBottom"}} {
    addStagePicture(*this, "images/scenes/scene_ruins_temple_right_bottom.jpg");
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_right_bottom_stone.jpg",
                           .at = {197, 292},
                           .hiddenWhen = &Steps::itemSkyWindmillWallStoneTaken});
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_right_bottom_puzzle.jpg",
                           .at = {196, 262},
                           .hiddenWhen = &Steps::ruinsTempleRightBottomWallPuzzleSolved});
    // The level 1 height is only a start: willShow() moves the ball to its saved level.
    ball_ = display.image(view(), "images/objects/obj_ruins_temple_right_bottom_ball.png", 201, kBallInChamber[0]);

    // Solved, the maze can still be entered, to take the stone or to look.
    auto panel = addPuzzleEntry(
        *this,
        {.name = "panel",
         .at = {197, 262},
         .size = {150, 180},
         .way = {.to = "scenes.ruins_temple_right_bottom_wall_puzzle", .via = Via::Zoom, .zoomAt = Vec2{211, 265}}});
    markExit(*panel);
    addLink(*this, {.name = "way up",
                    .at = {800, 250},
                    .size = {220, 500},
                    .way = {.to = "scenes.ruins_temple_right", .via = Via::SlideDown, .footsteps = Footsteps::Soft}});
    addLink(*this,
            {.name = "well",
             .at = {524, 460},
             .size = {360, 160},
             .way = {.to = "scenes.ruins_temple_right_bottom_well", .via = Via::Zoom, .zoomAt = Vec2{523, 436}}});
}

// The ball's height is worked out again at every showing, so drops made in the maze since the last
// one are seen here. Being shown also counts as having used the ladder; the check keeps later
// showings from saving the game again for nothing.
void RuinsTempleRightBottom::willShow(const engine::Params&) {
    ball_->y = kBallInChamber[ballLevel(steps) - 1];
    if (!steps.ruinsTempleRightLadderUsed) {
        steps.ruinsTempleRightLadderUsed = true;
        game.saveSteps();
    }
}

// The maze takes its level from the step flags and the ring its angle from the settings, so a
// half-finished puzzle goes on where it was left.
RuinsTempleRightBottomWallPuzzle::RuinsTempleRightBottomWallPuzzle(const SceneSetup& s)
    : Puzzle{s, {.parent = "scenes.ruins_temple_right_bottom"}},
      maze_{kLevels, ballLevel(steps)},
      ring_{puzzles::withinOneTurn(settings.puzzleRuinsTempleRightBottomWall)} {}

// The order of creation is the order of drawing: back, stone, ring, ball, mask. The ring therefore
// covers the stone, and the mask lies over the ball. The touch circle comes last, on top of them
// all.
void RuinsTempleRightBottomWallPuzzle::build(const engine::Params&) {
    const double cx = engine::Stage::centerX(), cy = engine::Stage::centerY();
    display.image(view(), "images/scenes/scene_ruins_temple_right_bottom_wall_puzzle.jpg", cx, cy);
    auto layer = addPuzzleLayer();
    display.image(*layer, "images/puzzles/ruins_temple_right_bottom_wall/back.png", cx, cy);
    // Behind the ring, bared when it slides away.
    stone_ = addPickup(*this,
                       {.item = "clue_sky_windmill_wall_stone",
                        .picture = "images/items/item_sky_windmill_wall_stone.jpg",
                        .at = {516, 509},
                        .text = "takeStone",
                        .taken = &Steps::itemSkyWindmillWallStoneTaken,
                        .shownWhen = &Steps::ruinsTempleRightBottomWallPuzzleSolved},
                       layer.get());
    ringPicture_ = display.image(*layer, "images/puzzles/ruins_temple_right_bottom_wall/ring.png", cx, cy);
    ringPicture_->rotation = ring_.rotation();
    // Gives the first move a true starting angle for the wall check in turned().
    lastAngle_ = ring_.rotation();
    ball_ = display.image(*layer, "images/puzzles/ruins_temple_right_bottom_wall/ball.png", 512, kBallInMaze[0]);
    display.image(*layer, "images/puzzles/ruins_temple_right_bottom_wall/mask.png", 512, 192);
    // The finger drags an invisible circle that stays still while the ring turns.
    touches_ = display.circle(*layer, cx, cy, kTouchRadius);
    touches_->alpha = 0;
    // At alpha 0 the circle would otherwise be passed over by touches.
    touches_->isHitTestable = true;
    touches_->name = "ring";
    // The turning works on ring_ and reports back here: each move to turned(), the end of a drag
    // to store(). The maze is asked through heldAt about angles where a wall may hold the ring,
    // and a solved maze locks it.
    addTurning(*this, {.picture = ringPicture_,
                       .touches = touches_,
                       .rule = &ring_,
                       .tickFactor = kTickFactor,
                       .locked = [this] { return maze_.isSolved(); },
                       .turned = [this] { turned(); },
                       .released = [this] { store(); },
                       .heldAt = [this](double angle) { return maze_.held(angle); }});
}

// Needs the pictures from build(). Elsewhere dropping_ is cleared only when the fall's tween
// completes, so clearing it here keeps a fall that was cut short from blocking later drops. A
// solved maze shows no ring and takes no drags, which leaves the stone bare.
void RuinsTempleRightBottomWallPuzzle::willShow(const engine::Params&) {
    dropping_ = false;
    ball_->y = kBallInMaze[maze_.level() - 1];
    touches_->takesTouches = !maze_.isSolved();
    ringPicture_->alpha = maze_.isSolved() ? 0 : 1;
}

void RuinsTempleRightBottomWallPuzzle::turned() {
    // Kept within one turn after every move, and stored whenever it wraps. A quick stride round
    // past upright against the ball's wall would carry the ring through it; it stops there instead.
    double angle = ring_.rotation();
    // An angle of exactly 0 or 360 is left alone. Past that, say at 365, the ring goes to 5,
    // unless throughWall() finds a wall between the last angle and the new one and gives an angle
    // to stop at instead.
    if (angle > 360 || angle < 0) {
        double within = puzzles::withinOneTurn(angle);
        ring_.setRotation(maze_.throughWall(lastAngle_, within).value_or(within));
        store();
    }
    // Recorded after any correction, so the next move is measured from where the ring really
    // stands. The picture and the drop test use the corrected angle too.
    lastAngle_ = ring_.rotation();
    ringPicture_->rotation = lastAngle_;
    dropTest();
}

// Runs when a drag is released and when the angle wraps, not on every move, so during a drag the
// settings may lag behind the ring.
void RuinsTempleRightBottomWallPuzzle::store() {
    settings.puzzleRuinsTempleRightBottomWall = puzzles::withinOneTurn(ring_.rotation());
    game.saveSettings();
}

// Once a drop starts, dropping_ holds off the next one until the ball has finished falling, even
// if the ring already stands in the next level's window.
void RuinsTempleRightBottomWallPuzzle::dropTest() {
    if (dropping_ || !maze_.dropsAt(ring_.rotation())) return;
    dropping_ = true;
    core.playSoundFX("pinIn", 0, 1);
    const int level = maze_.drop();
    tween(ball_, {.y = kBallInMaze[level - 1]}, {.time = kBallFall, .onComplete = [this] { dropping_ = false; }});
    // drop() has already moved the maze on, so level is the new one. Leaving level 1 gives 2: the
    // ball falls to entry 1, 488, and flag 0 is set. Leaving level 4 gives 5: the ball falls to
    // 694 and flag 3, the solved flag, is set. The save does not wait for the fall, so the drop
    // counts even if the scene is left meanwhile.
    steps.*kDroppedTo[level - 2] = true;
    game.saveSteps();
    if (maze_.isSolved()) open();
}

void RuinsTempleRightBottomWallPuzzle::open() {
    // The puzzle stays open: its reward lies inside it, behind the ring.
    touches_->takesTouches = false;
    // Shown while the ring still covers it, so the slide uncovers the stone instead of having it
    // appear afterwards.
    stone_->alpha = 1;
    // The ring first shrinks to 98 percent for one second, then slides up for five.
    solveInPlace({.solved = &Steps::ruinsTempleRightBottomWallPuzzleSolved,
                  .cues = {{0,
                            [this] {
                                core.playSoundFX("unlock1", 0, 1);
                                tween(ringPicture_, {.xScale = kRingShrunk, .yScale = kRingShrunk},
                                      {.time = kRingShrink});
                            }},
                           {kRingShrink, [this] {
                                core.playSoundFX("stoneSlide3", 0, 1);
                                tween(ringPicture_, {.y = kRingSlidOut}, {.time = kRingSlide});
                            }}}});
}

RuinsTempleRightBottomWell::RuinsTempleRightBottomWell(const SceneSetup& s)
    : CloseUp{s, {.parent = "scenes.ruins_temple_right_bottom"}} {}

void RuinsTempleRightBottomWell::build(const engine::Params&) {
    // Goes in before the water, so that the ripples are drawn over it.
    addStagePicture(*this, "images/scenes/scene_ruins_temple_right_bottom_well.jpg");
    addFishingWater(*this, {.cube = 3,
                            .ripples = "images/objects/obj_ruins_temple_right_bottom_well_water_",
                            .ripplesAt = {614, 481},
                            .waterAt = {616, 475},
                            .waterSize = {520, 450},
                            .cubeAt = {460, 422},
                            .glintAt = {476, 416}});
}

}  // namespace velmorra::game
