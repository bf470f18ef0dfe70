/*
 * Blows the rubble off the temple's entrance in two steps: the player places dynamite, then lights
 * it with matches. A single item target handles both and later serves as the way in, choosing its
 * case by the step flags. The flags settle what is seen on entry, while lightFuse() and explode()
 * play the change on screen. The cleared flag is set before the fuse burns, so the animation
 * carries no progress of its own.
 */
#include "game/scenes/island/ruins_temple_outside.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/held_cues.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

namespace {
// Counted from the striking of the match: the fuse burns from 100 to 4500 ms, the blast comes at
// 4600 and is hidden again at 6100.
constexpr engine::Millis kFuseAfter = 100;
constexpr engine::Millis kFuseBurns = 4400;
constexpr engine::Millis kBlastAfter = 4600;
constexpr engine::Millis kBlastLasts = 1500;
constexpr engine::Millis kRubbleFade = 500;
constexpr double kBlastAlpha = 0.6;
}  // namespace

RuinsTempleOutside::RuinsTempleOutside(const SceneSetup& s) : Location{s, {.mapKey = "ruinsTempleOutside"}} {
    // Added before the scene picture, so that the clouds are drawn behind it.
    addClouds();
    addStagePicture(*this, "images/scenes/scene_ruins_temple_outside.png");

    rubble_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_outside_stones.jpg",
                                     .at = {459, 432},
                                     .hiddenWhen = &Steps::ruinsTempleOutsideStonesCleared});
    dynamite_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_temple_outside_dynamite.jpg",
                                       .at = {460, 488},
                                       .shownWhen = &Steps::dynamitePlaced,
                                       .hiddenWhen = &Steps::ruinsTempleOutsideStonesCleared});
    // The frames play once, spread over the burning time, about 275 ms each. Sprites have no step
    // flags here, so willShow() decides whether the fuse is seen.
    fuse_ = display.sprite(view(), "images/animations/fuse_2.png", {38, 44}, 16,
                           {{.name = "burn", .count = 16, .time = kFuseBurns, .loopCount = 1}});
    fuse_->setPosition(420, 503);
    explosion_ = display.sprite(view(), "images/animations/explosion_1.png", {500, 500}, 16,
                                {{.name = "blast", .count = 16, .time = kBlastLasts, .loopCount = 1}});
    explosion_->setPosition(446, 484);
    // Enlarges the 500 by 500 frames to 750 by 750.
    explosion_->setScale(1.5);
    explosion_->alpha = 0;

    addLink(*this, {.name = "way back",
                    .at = {95, 500},
                    .size = {180, 280},
                    .way = {.to = "scenes.ruins_path", .via = Via::SlideRight}});
    // Recorded as the match is struck: a game closed during the blast finds the way clear.
    entrance_ = addItemTarget(
        *this, {.name = "entrance",
                .area = engine::Area::box({450, 440}, {280, 250}),
                .cases = {{.when = {&Steps::ruinsTempleOutsideStonesCleared},
                           .does =
                               [this] {
                                   // Becomes the target's action once the rubble is cleared.
                                   walk(*this, {.to = "scenes.ruins_temple",
                                                .via = Via::Zoom,
                                                .zoomAt = engine::Vec2{461, 383},
                                                .scale = 4,
                                                .footsteps = Footsteps::HardLoud});
                               }},
                          {.items = {"dynamite"},
                           .sound = SoundName{"placeObject2"},
                           .soundFactor = 1,
                           .does =
                               [this] {
                                   // Both pictures got their visibility on entry, before there was
                                   // any dynamite, so they are turned on by hand.
                                   dynamite_->alpha = 1;
                                   fuse_->alpha = 1;
                               },
                           .sets = &Steps::dynamitePlaced},
                          {.items = {"matches"},
                           .when = {&Steps::dynamitePlaced},
                           .sound = SoundName{"strikeMatch"},
                           .soundFactor = 1,
                           .keepsItem = true,
                           .sets = &Steps::ruinsTempleOutsideStonesCleared,
                           .then = [this] { lightFuse(); }},
                          {.when = {&Steps::dynamitePlaced}, .emptyHanded = true, .says = "dynamitePlaced"}},
                .text = "ruinsTempleOutsideRubble"});
    markExit(*entrance_);
}

void RuinsTempleOutside::willShow(const engine::Params&) {
    // The fuse is seen only between placing the dynamite and clearing the rubble, also when the
    // player comes back or reloads in that state.
    fuse_->alpha = steps.dynamitePlaced && !steps.ruinsTempleOutsideStonesCleared ? 1 : 0;
}

// The match struck, the fuse burns and the blast clears the rubble.
void RuinsTempleOutside::lightFuse() {
    // The player has to be held here: the cleared flag is already set, so the entrance would
    // otherwise let them walk in while the rubble still stands.
    playHoldingPlayer(*this, {{kFuseAfter,
                               [this] {
                                   display.play(*fuse_);
                                   core.playSoundFX("fuse1", 0, 0.3);
                               }},
                              {kBlastAfter, [this] { explode(); }},
                              {kBlastAfter + kBlastLasts, [this] { explosion_->alpha = 0; }}});
}

void RuinsTempleOutside::explode() {
    dynamite_->alpha = 0;
    fuse_->alpha = 0;
    // Slightly transparent, so the rubble can be seen fading behind the blast.
    explosion_->alpha = kBlastAlpha;
    display.play(*explosion_);
    core.playSoundFX("explosion1", 0, 2);
    // Gone after 500 ms, well within the 1500 ms of the blast. On later visits the cleared flag
    // keeps the rubble hidden.
    tween(rubble_, {.alpha = 0.0}, {.time = kRubbleFade});
}

}  // namespace velmorra::game
