// The forest by the swamp: the carved tree, and the bolt that raises the granite tablet's first
// half out of the water.

#include "game/kit/flag_picture.hpp"
#include "game/kit/half.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/puzzle_entry.hpp"
#include "game/kit/reveal.hpp"
#include "game/kit/socket.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/forest.hpp"

namespace velmorra::game {

namespace {
// Shared by the nut, the wrench and the touch area, which have to stay on one spot.
constexpr engine::Vec2 kBolt{320, 440};
// The pedestal and the tablet are given here as they stand before the rise. Lifting takes kRise
// off y, so the pedestal goes from 384 to 334 and the tablet from 362 to 312.
constexpr engine::Vec2 kPedestal{743, 384};
constexpr engine::Vec2 kTablet{743, 362};
constexpr double kRise = 50;
constexpr engine::Vec2 kHook{137, 132};
constexpr engine::Vec2 kNet{140, 284};
// The card can be taken only while its y equals this value, so the last flutter has to end exactly
// here. On the way down it aims for 150, 250, 350 and 450 before 500. On later visits it is built
// in this place and can be taken at once.
constexpr engine::Vec2 kCard{98, 500};
}  // namespace

Forest1::Forest1(const SceneSetup& s) : ForestPlace{s, "forest1"} {
    auto& group = content();
    addStagePicture(*this, "images/scenes/scene_forest_1.jpg", &group);
    addWater("images/objects/obj_forest_1_water_", {780, 330});
    solvedTree_ = addFlagPicture(*this,
                                 {.picture = "images/objects/obj_forest_1_tree_puzzle_solved.jpg",
                                  .at = {374, 312},
                                  .shownWhen = &Steps::forest1TreePuzzleSolved},
                                 &group);

    // The reward hangs and lies where the drop leaves it; the card is taken only once it rests.
    card_ = addPickup(*this,
                      {.item = "tarot_card_5",
                       .at = kCard,
                       .text = "takeTarotCard",
                       .taken = &Steps::itemTarotCard5Taken,
                       .shownWhen = &Steps::forest1ItemsShown,
                       .reachable = [this] { return card_->y == kCard.y; }},
                      &group);
    // A plain picture under the same flag as the net, so the hook stays hanging after the net is
    // taken.
    hook_ = addFlagPicture(
        *this, {.picture = "images/objects/obj_forest_1_hook.png", .at = kHook, .shownWhen = &Steps::forest1ItemsShown},
        &group);
    hook_->name = "hook";
    net_ = addPickup(*this,
                     {.item = "long_net",
                      .at = kNet,
                      .text = "takeLongNet",
                      .taken = &Steps::itemLongNetTaken,
                      .shownWhen = &Steps::forest1ItemsShown},
                     &group);

    nut_ = display.image(group, "images/objects/obj_forest_1_nut.png", kBolt.x, kBolt.y);
    wrench_ = display.image(group, "images/objects/obj_forest_1_wrench.png", kBolt.x, kBolt.y);
    // Its jaw grips the nut, and it turns about it.
    wrench_->anchorX = 0.19;
    // Anchors are fractions of the picture's size: the point 19% across and on the bottom edge is
    // what lies on kBolt, and rotation keeps that point still.
    wrench_->anchorY = 1;

    // The group is raised on wide screens, so the zoom aims 50 higher there to meet the tree.
    addPuzzleEntry(*this,
                   {.name = "tree",
                    .at = {374, 312},
                    .size = {130, 96},
                    .way = {.to = "scenes.forest_1_tree_puzzle",
                            .via = Via::Zoom,
                            .zoomAt = engine::Vec2{380, game.device.isWide ? 260.0 : 310.0},
                            .scale = 5},
                    .solved = &Steps::forest1TreePuzzleSolved},
                   &group);
    // turnBolt() only plays the scene; the flag named in .done is what records the lift. The
    // pedestal, the tablet and willShow() read that same flag.
    addSocket(*this,
              {.name = "bolt",
               .at = kBolt,
               .size = {110, 110},
               .item = "wrench",
               .done = &Steps::forest1PedestalLifted,
               .text = "forest1Bolt",
               .use = [this] { turnBolt(); },
               .doneText = "forest1BoltTurned"},
              &group);
    addLink(*this,
            {.name = "way on",
             .at = {945, 420},
             .size = {150, 270},
             .way = {.to = "scenes.forest_2", .via = Via::SlideLeft}},
            {}, contentPtr());
    addLink(*this,
            {.name = "way back",
             .at = {510, 670},
             .size = {670, 190},
             .way = {.to = "scenes.caravans", .footsteps = Footsteps::Gravel}},
            {}, contentPtr());
    // Covers x 545 to 1015 and y 235 to 425, where the tablet comes to rest at (743, 312). It is
    // added before the tablet so that the tablet lies in front of it.
    addHitArea(
        *this, "water", {780, 330}, {470, 190}, [this] { message.showKey("forest1Water"); }, &group);

    pedestal_ = addFlagPicture(*this,
                               {.picture = "images/objects/obj_forest_1_pedestal.png",
                                .at = kPedestal,
                                .shownWhen = &Steps::forest1PedestalLifted},
                               &group);
    pedestal_->name = "pedestal";
    tablet_ = addHalf(*this,
                      {.item = "clue_sky_garden_pagoda_outside_lion_2_tablet_1",
                       .other = "clue_sky_garden_pagoda_outside_lion_2_tablet_2",
                       .merged = "clue_sky_garden_pagoda_outside_lion_2_tablet_both",
                       .picture = "images/items/item_sky_garden_pagoda_outside_lion_2_tablet_1.png",
                       .at = kTablet,
                       .text = "takeGraniteTablet",
                       .taken = &Steps::itemSkyGardenPagodaOutsideLion2Tablet1Taken,
                       .otherTaken = &Steps::itemSkyGardenPagodaOutsideLion2Tablet2Taken,
                       .shownWhen = &Steps::forest1PedestalLifted},
                      &group);
    core.showFallingLeaves(group);
}

// Sets the bolt and the pedestal from the saved flag before the place is seen, so a visit after
// the lift shows its end without playing it. The wrench is hidden here because it is a plain
// picture with no flag to hide it.
void Forest1::willShow(const engine::Params&) {
    startSwamp();
    wrench_->alpha = 0;
    bool lifted = steps.forest1PedestalLifted;
    pedestal_->y = kPedestal.y - (lifted ? kRise : 0);
    tablet_->y = kTablet.y - (lifted ? kRise : 0);
    // The bolt stays as the wrench left it.
    nut_->rotation = lifted ? 45 : 0;
}

// The reveal plays when the tree is solved and the reward has not been shown yet. dropReward() is
// called on each arrival all the same, so it may only build the list; whatever moves or changes a
// picture belongs inside a cue.
void Forest1::didShow(const engine::Params&) {
    core.showFastTravelTooltip(&Steps::forest1FastTravelClosed);
    playReveal(*this,
               {.solved = steps.forest1TreePuzzleSolved, .revealed = &Steps::forest1ItemsShown, .cues = dropReward()});
}

// Pairs with startSwamp() in willShow(), so the swamp doesn't run on after the player leaves.
void Forest1::willHide() { stopSwamp(); }

// The wrench turns the bolt, the ground shakes and the pedestal rises with the tablet on it.
void Forest1::turnBolt() {
    wrench_->alpha = 1;
    core.playSoundFX("placeObject7", 0, 0.5);
    // Times count from the use of the wrench. The turn runs from 300 to 1300, the shaking starts
    // at 1000 while the bolt still turns, and the rise runs from 1600 to 5100.
    playCues(*this, {{300,
                      [this] {
                          core.playSoundFX("metalHandle2", 0, 0.5);
                          // Wrench and nut share angle and time, so the jaw stays on the nut. The
                          // 45 matches the angle willShow() gives the nut on later visits.
                          tween(wrench_, {.rotation = 45.0}, {.time = 1000});
                          tween(nut_, {.rotation = 45.0}, {.time = 1000});
                      }},
                     {1000,
                      [this] {
                          core.shakeScreen(viewPtr(), 120, 1);
                          core.playSoundFX("rumble2", 0, 0.5);
                      }},
                     {1600, [this] {
                          core.playSoundFX("waterSplash1", 0, 1);
                          core.playSoundFX("stoneSlide4", 0, 0.5);
                          core.playSoundFX("harp1", 0, 1);
                          tween(wrench_, {.alpha = 0.0}, {.time = 300});
                          // The fade has to start from nothing, whatever the pedestal's flag has
                          // made of its alpha by now.
                          pedestal_->alpha = 0;
                          tween(pedestal_, {.y = kPedestal.y - kRise, .alpha = 1.0}, {.time = 3500});
                          tablet_->alpha = 0;
                          // A tablet already taken stays hidden: its alpha has just been set to 0
                          // and no tween brings it back.
                          if (!steps.itemSkyGardenPagodaOutsideLion2Tablet1Taken)
                              tween(tablet_, {.y = kTablet.y - kRise, .alpha = 1.0}, {.time = 3500});
                      }}});
}

// The solved tree lets down the long net on its hook, and a tarot card flutters to its foot.
std::vector<Cue> Forest1::dropReward() {
    std::vector<Cue> cues{{0, [this] {
                               core.playSoundFX("harp1", 0, 1);
                               core.playSoundFX("ropeUp1", 0, 0.5);
                               // Hook and net both start 436 above their places (132 + 304 and 284
                               // + 152) and come down in the same time. The net therefore hangs
                               // 152 below the hook all the way.
                               hook_->y = -304;
                               net_->y = -152;
                               card_->y = -20;
                               card_->x = kCard.x;
                               hook_->alpha = net_->alpha = card_->alpha = 1;
                               tween(hook_, {.y = kHook.y}, {.time = 2000});
                               tween(net_, {.y = kNet.y}, {.time = 2000});
                           }}};

    // One swing of the falling card: where it ends, how far the card is tilted there and how long
    // it takes.
    struct Flutter {
        engine::Vec2 to;
        double rotation;
        engine::Millis time;
    };
    // The card swings 70 to either side of its resting x of 98, between 168 and 28. The first and
    // last swings cover half the width in half the time, which keeps the sideways pace even.
    static constexpr std::array<Flutter, 5> kFlutter{
        {{{168, 150}, -10, 400}, {{28, 250}, 10, 800}, {{168, 350}, -10, 800}, {{28, 450}, 10, 800}, {kCard, 0, 400}}};
    // The overlays come back as the last flutter begins.
    engine::Millis start = 0;
    for (const auto& move : kFlutter) {
        // The swing is captured by copy because the cue runs after this loop and the method are
        // over.
        cues.push_back({start, [this, move] {
                            tween(card_, {.x = move.to.x, .y = move.to.y, .rotation = move.rotation},
                                  {.time = move.time});
                        }});
        // Each swing starts as the one before ends: at 0, 400, 1200, 2000 and 2800. The card lands
        // at 3200, 400 after the last cue has fired, and until then its own height check keeps it
        // from being taken.
        start += move.time;
    }
    return cues;
}

}  // namespace velmorra::game
