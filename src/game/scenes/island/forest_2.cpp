// The forest floor under six piles of leaves, swept aside one by one with the broom.

#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/forest.hpp"

namespace velmorra::game {

namespace {
// All six piles start from this one point, so willShow() can put any unswept pile back there.
constexpr engine::Vec2 kLeaves{574, 525};
constexpr double kSweptWidth = 0.9;

// How one pile moves when swept. The table of these shares its index with leaves_, so entry 0
// belongs to pile 1, and its order is the order of sweeping.
struct Sweep {
    StepFlag moved;
    std::optional<double> x, y;  // where the pile ends; a pile swept straight sideways keeps its y
    engine::Millis time;
    SoundName sound;
};
const std::array<Sweep, 6> kSweeps{{
    {&Steps::forest2Leaves1Moved, 450, std::nullopt, 500, "sweepLeaves1"},
    {&Steps::forest2Leaves2Moved, 650, 515, 300, "sweepLeaves2"},
    {&Steps::forest2Leaves3Moved, 470, 535, 500, "sweepLeaves3"},
    {&Steps::forest2Leaves4Moved, 450, std::nullopt, 500, "sweepLeaves4"},
    {&Steps::forest2Leaves5Moved, 465, 535, 500, "sweepLeaves5"},
    {&Steps::forest2Leaves6Moved, 675, 540, 500, "sweepLeaves6"},
}};
}  // namespace

Forest2::Forest2(const SceneSetup& s) : ForestPlace{s, "forest2"} {
    auto& group = content();
    addStagePicture(*this, "images/scenes/scene_forest_2.jpg", &group);
    addWater("images/objects/obj_forest_2_water_", {225, 340});
    // Laid before the piles, so it is drawn beneath them.
    cover_ = addFlagPicture(*this,
                            {.picture = "images/objects/obj_forest_2_hole_cover.jpg",
                             .at = {580, 510},
                             .hiddenWhen = &Steps::forest2FloorPuzzleSolved},
                            &group);
    // Pile 1 lies on top, so the piles are laid from the sixth up.
    for (std::size_t i = leaves_.size(); i-- > 0;)
        leaves_[i] = display.image(group, "images/objects/obj_forest_2_leaves_" + std::to_string(i + 1) + ".png",
                                   kLeaves.x, kLeaves.y);
    // stopSwamp() cancels these when the scene hides.
    core.showFallingLeaves(group);

    // The broom stays in hand until the last pile is swept; the floor then opens its puzzle.
    addItemTarget(
        *this,
        {.name = "floor",
         .area = engine::Area::box({580, 510}, {300, 160}),
         .cases = {{.when = {&Steps::forest2Leaves6Moved}, .does = [this] { enterFloor(); }},
                   {.items = {"broom"}, .does = [this] { sweepNext(); }, .keepsItem = true, .keepsSelection = true}},
         .text = "forest2leaves"},
        &group);
    // Hung in the content group, so the touch area moves with the picture when ForestPlace raises
    // the group on wide screens.
    addLink(*this,
            {.name = "way back",
             .at = {75, 510},
             .size = {150, 200},
             .way = {.to = "scenes.forest_1", .via = Via::SlideRight}},
            {}, contentPtr());
    addHitArea(
        *this, "water", {225, 340}, {450, 170}, [this] { message.showKey("forest1Water"); }, &group);
}

// Places each pile from its step flag without animation. Pile 1 once swept stands at 450, 525,
// since its entry has no y and the starting one is kept; pile 2 stands at 650, 515.
void Forest2::willShow(const engine::Params&) {
    startSwamp();
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const auto& sweep = kSweeps[i];
        auto& pile = *leaves_[i];
        bool swept = steps.*sweep.moved;
        pile.x = swept && sweep.x ? *sweep.x : kLeaves.x;
        pile.y = swept && sweep.y ? *sweep.y : kLeaves.y;
        pile.xScale = swept ? kSweptWidth : 1;
    }
}

void Forest2::willHide() { stopSwamp(); }

void Forest2::enterFloor() {
    // The zoom point does not move with the content group, so it allows for the wide-screen raise
    // itself: 512 - 50 = 462.
    enterPuzzle(*this, {.to = "scenes.forest_2_floor_puzzle",
                        .via = Via::Zoom,
                        .zoomAt = engine::Vec2{582, game.device.isWide ? 462.0 : 512.0},
                        .scale = 4});
}

// Takes the first pile whose flag is unset, so the piles go strictly from 1 to 6 and the sixth
// flag alone can stand for a bare floor. With all flags set it does nothing.
void Forest2::sweepNext() {
    for (int pile = 0; pile < static_cast<int>(kSweeps.size()); ++pile) {
        if (!(steps.*kSweeps[static_cast<std::size_t>(pile)].moved)) {
            sweep(pile);
            return;
        }
    }
}

void Forest2::sweep(int pile) {
    const auto& sweep = kSweeps[static_cast<std::size_t>(pile)];
    // Index 5 is the last pile, after which the broom has no more work here.
    if (pile + 1 == static_cast<int>(kSweeps.size())) inventory.removeItemFromInventory("broom");
    // Set before the movement ends, so a further tap already goes on to the next pile, and a scene
    // left midway shows this one swept on return.
    steps.*sweep.moved = true;
    tween(leaves_[static_cast<std::size_t>(pile)], {.x = sweep.x, .y = sweep.y, .xScale = kSweptWidth},
          {.time = sweep.time, .easing = engine::Easing::OutSine});
    core.playSoundFX(sweep.sound, 0, 1);
}

}  // namespace velmorra::game
