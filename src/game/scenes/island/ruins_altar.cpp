/*
 * Runs the ruins altar and its two close-ups, which work together through step flags and not by
 * calling each other. The amulet close-up sets one flag per filled slot and closes itself after
 * the third. Back at the altar, didShow() finds all three set and plays the opening of the floor,
 * which brings up a pedestal with a key. From then on the amulet area is dead and the pedestal
 * area leads to the second close-up, where the key is taken. On later visits willShow() puts the
 * risen pedestal straight in place.
 */
#include "game/scenes/island/ruins_altar.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/item_target.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/reveal.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

namespace {

constexpr engine::Millis kDoorsAfter = 600;
constexpr engine::Millis kDoorsSink = 800;
constexpr engine::Millis kDoorsPart = 1200;
// The doors start to part at 600 + 800 = 1400 ms and finish at 2600 ms, so the pedestal sets off
// halfway through the parting and arrives at 5500 ms.
constexpr engine::Millis kPedestalAfter = 2000;  // from the arrival
constexpr engine::Millis kPedestalRise = 3500;
constexpr double kDoorsSunkY = 447;
// The doors part evenly: the left goes from 406 to 364 and the right from 446 to 488, 42 each.
constexpr double kDoorLeftPartedX = 364;
constexpr double kDoorRightPartedX = 488;
// Pedestal and key both rise by 70, from 492 to 422 and from 462 to 392, so the key keeps its
// place 30 above the pedestal's centre. Change one and the other must follow.
constexpr double kPedestalRisenY = 422;
constexpr double kKeyRisenY = 392;

// Shared by the altar, which opens the floor on it, and the close-up, which returns on it. The
// order of placing does not matter.
bool allAmuletsPlaced(const Steps& steps) {
    return steps.ruinsAltarAmulet1Placed && steps.ruinsAltarAmulet2Placed && steps.ruinsAltarAmulet3Placed;
}

}  // namespace

RuinsAltar::RuinsAltar(const SceneSetup& s) : Location{s, {.mapKey = "ruinsAltar"}} {
    addClouds();
    addBirdCall();
    addStagePicture(*this, "images/scenes/scene_ruins_altar.png");

    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_altar_amulet_1.jpg",
                           .at = {330, 350},
                           .shownWhen = &Steps::ruinsAltarAmulet1Placed});
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_altar_amulet_2.jpg",
                           .at = {409, 343},
                           .shownWhen = &Steps::ruinsAltarAmulet2Placed});
    addFlagPicture(*this, {.picture = "images/objects/obj_ruins_altar_amulet_3.jpg",
                           .at = {369, 368},
                           .shownWhen = &Steps::ruinsAltarAmulet3Placed});
    // Once the pedestal has risen the slots are done with: a tap there does nothing at all.
    addHitArea(*this, "amulets", {370, 356}, {160, 80}, [this] {
        // Read at the tap and not when the scene is built, so it also holds during the visit in
        // which the pedestal rises.
        if (steps.ruinsAltarPedestalRaised) return;
        walk(*this,
             {.to = "scenes.ruins_altar_amulets", .via = Via::Zoom, .zoomAt = engine::Vec2{370, 356}, .scale = 4});
    });

    // The pedestal and its key lie sunk behind the floor in front, under the two floor doors.
    pedestal_ = display.image(view(), "images/objects/obj_ruins_altar_floor_pedestal.png", 426, 492);
    // Goes by the same flag that the pickup in the pedestal close-up uses, so a key taken there is
    // gone from this view too.
    key_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_altar_floor_key.png",
                                  .at = {426, 462},
                                  .hiddenWhen = &Steps::itemXKeyTaken});
    doorLeft_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_altar_floor_door_left.png",
                                       .at = {406, 437},
                                       .hiddenWhen = &Steps::ruinsAltarPedestalRaised});
    doorRight_ = addFlagPicture(*this, {.picture = "images/objects/obj_ruins_altar_floor_door_right.png",
                                        .at = {446, 437},
                                        .hiddenWhen = &Steps::ruinsAltarPedestalRaised});
    // Must come after the pedestal, the key and the doors, since it is what hides their sunken
    // parts.
    display.image(view(), "images/objects/obj_ruins_altar_floor_mask.png", 429, 473);

    addBird({.look = 1,
             .at = {40, 140},
             .flyTo = {-80, 100},
             .flyTime = 1000,
             .atMost = engine::Vec2{170, 190},
             .scale = 0.4,
             .endScale = engine::Vec2{0.8, 0.2},
             .delay = 100});
    addBird({.look = 2,
             .at = {40, 190},
             .flyTo = {-80, 100},
             .flyTime = 1000,
             .atMost = engine::Vec2{190, 240},
             .scale = 0.4,
             .endScale = engine::Vec2{0.2, 0.8},
             .delay = 0});
    // The two over the altar leave together to the upper right.
    addFlock(
        {.facesRight = true, .flyTo = {710, -10}, .flyTime = 2000, .scale = 0.4, .endScale = engine::Vec2{0.2, 0.2}},
        {{.look = 3, .at = {270, 110}, .atMost = engine::Vec2{500, 140}, .delay = 200},
         {.look = 2, .at = {430, 150}, .atMost = engine::Vec2{518, 230}, .delay = 200}});

    // Above the amulets' area, over its lower right part: there the risen pedestal wins.
    pedestalArea_ = addLink(
        *this,
        {.name = "pedestal",
         .at = {428, 410},
         .size = {94, 94},
         .way = {.to = "scenes.ruins_altar_pedestal", .via = Via::Zoom, .zoomAt = engine::Vec2{425, 402}, .scale = 4}});
    addLink(*this, {.name = "way back",
                    .at = {930, 360},
                    .size = {180, 380},
                    .way = {.to = "scenes.ruins_path", .via = Via::SlideLeft}});
}

void RuinsAltar::willShow(const engine::Params&) {
    bool raised = steps.ruinsAltarPedestalRaised;
    // Set both ways, since an area left on would lead to a pedestal still under the floor and
    // cover part of the amulets' area.
    pedestalArea_->takesTouches = raised;
    if (raised) {
        pedestal_->y = kPedestalRisenY;
        key_->y = kKeyRisenY;
    }
}

// The amulet flags are tested on each arrival, so the return from the close-up with the third
// amulet is what starts the sequence.
void RuinsAltar::didShow(const engine::Params&) {
    // The rise is recorded as it starts, so an altar left halfway shows the pedestal up next time.
    playReveal(*this, {.solved = allAmuletsPlaced(steps),
                       .revealed = &Steps::ruinsAltarPedestalRaised,
                       .pause = 0,
                       // The floor doors sink, then part; the pedestal rises through them with the key.
                       .cues = {{kDoorsAfter,
                                 [this] {
                                     core.playSoundFX("stoneSlide2", 0, 1);
                                     tween(doorLeft_, {.y = kDoorsSunkY}, {.time = kDoorsSink});
                                     tween(doorRight_, {.y = kDoorsSunkY}, {.time = kDoorsSink});
                                 }},
                                {kDoorsAfter + kDoorsSink,
                                 [this] {
                                     tween(doorLeft_, {.x = kDoorLeftPartedX}, {.time = kDoorsPart});
                                     tween(doorRight_, {.x = kDoorRightPartedX}, {.time = kDoorsPart});
                                 }},
                                {kPedestalAfter, [this] {
                                     core.playSoundFX("stoneSlide4", 0, 1);
                                     // Opened as the rise begins, so the player need not wait out
                                     // the 3500 ms before going closer.
                                     pedestalArea_->takesTouches = true;
                                     tween(pedestal_, {.y = kPedestalRisenY}, {.time = kPedestalRise});
                                     tween(key_, {.y = kKeyRisenY}, {.time = kPedestalRise});
                                 }}}});
}

// --- The amulet slots

namespace {

constexpr engine::Millis kRingAfter = 250;
constexpr engine::Millis kRingTurn = 1500;
constexpr double kRingLocked = 45;
// The closest two slots are about 349 apart, more than twice this radius, so the circles do not
// overlap and a tap belongs to one slot at most.
constexpr double kSlotRadius = 160;
constexpr engine::Millis kReturnAfter = 1600;

// One slot: where it lies, the picture shown when filled, the single item it accepts and the flag
// that records it.
struct SlotPlace {
    engine::Vec2 at;
    const char* picture;
    ItemName amulet;
    StepFlag placed;
};

// Upper left, upper right, lower middle.
const std::array<SlotPlace, 3> kSlots{{
    {{229, 272},
     "images/objects/obj_ruins_altar_amulets_amulet_1.jpg",
     "gold_amulet_1",
     &Steps::ruinsAltarAmulet1Placed},
    {{798, 277},
     "images/objects/obj_ruins_altar_amulets_amulet_2.jpg",
     "gold_amulet_2",
     &Steps::ruinsAltarAmulet2Placed},
    {{512, 477},
     "images/objects/obj_ruins_altar_amulets_amulet_3.jpg",
     "gold_amulet_3",
     &Steps::ruinsAltarAmulet3Placed},
}};

}  // namespace

RuinsAltarAmulets::RuinsAltarAmulets(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.ruins_altar"}} {
    addStagePicture(*this, "images/scenes/scene_ruins_altar_amulets.jpg");
    // slots_ is filled in the order of kSlots, so the same index means the same slot in both.
    for (std::size_t n = 0; n < kSlots.size(); ++n) {
        const SlotPlace& at = kSlots[n];
        auto amulet = display.image(view(), at.picture, at.at.x, at.at.y);
        // Hidden until place() or willShow() reveals it.
        amulet->alpha = 0;
        auto ring = display.image(view(), "images/objects/obj_ruins_altar_amulets_circle.png", at.at.x, at.at.y);
        slots_.push_back({amulet, ring, at.placed});
    }
    // The touch circles lie over every slot's pictures.
    for (std::size_t n = 0; n < kSlots.size(); ++n) {
        const SlotPlace& at = kSlots[n];
        // A filled slot only answers with a message. For an empty one the flag has to be set
        // before the last callback runs, as returnWhenAllPlaced() counts this slot's flag along
        // with the others.
        addItemTarget(*this, {.name = "slot " + std::to_string(n + 1),
                              .area = engine::Area::circle(at.at, kSlotRadius),
                              .cases = {{.when = {at.placed}, .says = "ruinsAltarAmuletsPlaced"},
                                        {.items = {at.amulet},
                                         .does = [this, n] { place(n); },
                                         .sets = at.placed,
                                         .then = [this] { returnWhenAllPlaced(); }}},
                              .text = "ruinsAltarAmuletsHole"});
    }
}

// Restores filled slots in their final state, with the ring already turned to 45 degrees and no
// sound.
void RuinsAltarAmulets::willShow(const engine::Params&) {
    for (auto& slot : slots_) {
        if (!(steps.*slot.placed)) continue;
        slot.amulet->alpha = 1;
        slot.ring->rotation = kRingLocked;
    }
}

// Only the visible and audible part of filling a slot; the flag is set by the item target that
// calls it. The ring starts turning 250 ms after the amulet appears.
void RuinsAltarAmulets::place(std::size_t slot) {
    slots_[slot].amulet->alpha = 1;
    core.playSoundFX("placeObject3", 0, 1);
    playCues(*this, {{kRingAfter, [this, slot] {
                          core.playSoundFX("stoneSlide1", 0, 1);
                          tween(slots_[slot].ring, {.rotation = kRingLocked}, {.time = kRingTurn});
                      }}});
}

// The third amulet, in whichever slot, closes the close-up: no way back but the return itself.
void RuinsAltarAmulets::returnWhenAllPlaced() {
    // With one or two amulets placed nothing happens and the close-up stays open.
    if (allAmuletsPlaced(steps)) closeAndReturn(kReturnAfter);
}

// --- The pedestal

RuinsAltarPedestal::RuinsAltarPedestal(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.ruins_altar"}} {
    addStagePicture(*this, "images/scenes/scene_ruins_altar_pedestal.jpg");
    // Taking the key sets the flag that hides it on the altar as well.
    addPickup(*this, {.item = "x_key",
                      .picture = "images/items/item_x_key.jpg",
                      .at = {518, 315},
                      .text = "takeXKey",
                      .taken = &Steps::itemXKeyTaken});
}

}  // namespace velmorra::game
