/*
 * Builds a caravan interior where an amulet, a mallet and a tablet are uncovered, each by a
 * different step: a tap on the cabinet, the solved table puzzle, and a key moved at a switch in
 * another scene. The constructor layers the pictures back to front, and willShow corrects what
 * their flags alone do not settle. Two timed sequences do the rest: the lamp's descent, requested
 * in willShow, and the panel's swing, requested in didShow. Each depends on one step flag being
 * set and another still clear.
 */
#include "game/scenes/island/caravan_2.hpp"
#include "game/kit/candle.hpp"
#include "game/kit/cues.hpp"
#include "game/kit/cut_scene.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/half.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/puzzle_entry.hpp"
#include "game/kit/reveal.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

namespace {
// The cards on the table, fanned out while the spin above them runs.
constexpr double kSpreadX[] = {557, 540, 522, 506, 488, 471};
// The cards rest here as one stack; in the fan above, the first lies 45 to the right of it and the
// last 41 to the left.
constexpr double kTableX = 512;
// An offset of the whole lamp group, whose parts are placed as they hang when lowered. Up, the
// lamp picture is centred at 264 - 120 = 144; at offset 0 it reaches 264.
constexpr double kLampUp = -120;
constexpr engine::Vec2 kFlames[] = {{436, 250}, {467, 261}, {480, 247}, {533, 263}, {562, 252}, {593, 256}};
}  // namespace

Caravan2::Caravan2(const SceneSetup& s) : Location{s, {.mapKey = "caravan2"}} {
    addStagePicture(*this, "images/scenes/scene_caravan_2.jpg");

    amulet_ = addPickup(*this, {.item = "gold_amulet_2",
                                .picture = "images/items/item_gold_amulet_2.jpg",
                                .at = {360, 281},
                                .text = "takeGoldAmulet",
                                .taken = &Steps::itemGoldAmulet2Taken});
    // Added after the amulet so that it covers it; openCabinet fades this picture away to uncover
    // it.
    closedCabinet_ = addFlagPicture(*this, {.picture = "images/objects/obj_caravan_2_cabinet_closed.jpg",
                                            .at = {344, 272},
                                            .hiddenWhen = &Steps::caravan2CabinetOpen});
    for (std::size_t i = 0; i < cards_.size(); ++i)
        cards_[i] =
            addFlagPicture(*this, {.picture = "images/objects/obj_caravan_2_card_" + std::to_string(i + 1) + ".png",
                                   .at = {kTableX, 449},
                                   .shownWhen = kTarotCardLaid[i]});

    // The table top is seen at a slant, so the spin above it is flattened to half its height.
    spinners_ = display.group(view());
    // Halving applies to positions inside the group too, which is why its pictures sit at y 895:
    // 895 * 0.5 = 447.5, level with the table.
    spinners_->yScale = 0.5;
    spinners_->alpha = 0;
    outerSpinner_ = display.image(*spinners_, "images/objects/obj_desert_canyon_gate_eye_spinner.png", 512, 895);
    outerSpinner_->setScale(0.8);
    innerSpinner_ = display.image(*spinners_, "images/objects/obj_desert_canyon_gate_eye_spinner.png", 512, 895);
    innerSpinner_->setScale(0.6);
    cardsSpinning_ = display.image(*spinners_, "images/objects/obj_caravan_2_cards_spinning.png", 512, 895);

    // Has to come before the panel, which covers it until it swings aside.
    tablet_ = addHalf(*this, {.item = "clue_sky_garden_pagoda_outside_lion_2_tablet_2",
                              .other = "clue_sky_garden_pagoda_outside_lion_2_tablet_1",
                              .merged = "clue_sky_garden_pagoda_outside_lion_2_tablet_both",
                              .picture = "images/items/item_sky_garden_pagoda_outside_lion_2_tablet_2.jpg",
                              .at = {770, 495},
                              .text = "takeGraniteTablet",
                              .taken = &Steps::itemSkyGardenPagodaOutsideLion2Tablet2Taken,
                              .otherTaken = &Steps::itemSkyGardenPagodaOutsideLion2Tablet1Taken,
                              .shownWhen = &Steps::caravan2PanelMoved});
    panel_ = addFlagPicture(*this, {.picture = "images/objects/obj_caravan_2_panel.png",
                                    .at = {765, 466},
                                    .hiddenWhen = &Steps::caravan2PanelMoved});
    // Added after the panel, so the panel passes beneath it as it swings towards 875, 512.
    display.image(view(), "images/objects/obj_caravan_2_panel_mask.png", 855, 519);

    addPuzzleEntry(*this,
                   {.name = "table",
                    .at = {512, 446},
                    .size = {200, 150},
                    .way = {.to = "scenes.caravan_2_table_puzzle", .via = Via::Zoom, .zoomAt = engine::Vec2{514, 447}},
                    .solved = &Steps::caravan2TablePuzzleSolved,
                    .solvedText = "caravan2TableNoUseForCards"});

    lamp_ = display.group(view());
    lamp_->y = kLampUp;
    display.image(*lamp_, "images/objects/obj_caravan_2_lamp.png", 513, 264);
    // A child of the lamp group, so it comes down with the lamp; its y of 314 holds for the
    // lowered lamp.
    mallet_ =
        addPickup(*this, {.item = "soft_mallet", .at = {512, 314}, .taken = &Steps::itemSoftMalletTaken}, lamp_.get());
    for (auto at : kFlames) addCandleFlame(*this, {.at = at}, lamp_.get());
    // Drawn over the lamp, to cover the part of it that reaches up here while it is raised.
    display.image(view(), "images/objects/obj_caravan_2_lamp_mask.jpg", 512, 113);

    addLink(*this, {.name = "way out",
                    .at = {540, 665},
                    .size = {500, 210},
                    .way = {.to = "scenes.caravans", .footsteps = Footsteps::Soft}});
    // This area lies over the amulet, so it must stop taking touches once the cabinet is open or
    // the amulet could not be reached.
    cabinet_ = addHitArea(*this, "cabinet", {340, 264}, {130, 110}, [this] { openCabinet(); });
}

void Caravan2::willShow(const engine::Params&) {
    // The amulet lies inside the cabinet, the mallet under the lamp that is still up.
    if (!steps.caravan2CabinetOpen) amulet_->alpha = 0;
    cabinet_->takesTouches = !steps.caravan2CabinetOpen;
    if (steps.caravan2LampMoved)
        lamp_->y = 0;
    else
        mallet_->alpha = 0;
    // Seen behind the swung panel before it can be taken: until the switch has been seen again a
    // touch goes past it.
    tablet_->takesTouches = steps.caravan2SwitchCutSceneShown;
    // The table's reveal begins while the caravan fades in, not once it is shown.
    playReveal(*this, {.solved = steps.caravan2TablePuzzleSolved,
                       .revealed = &Steps::caravan2LampMoved,
                       .pause = 0,
                       .cues = lowerLamp()});
}

// The key turned outside: the panel swings aside, and the player is taken back to the switch.
void Caravan2::didShow(const engine::Params&) {
    // The panel's flag is set at the start, so the scene is not due a second time even if it is
    // cut short. The swing starts at 600 and lasts 2000, ending at 2600, just as the player is led
    // to the switch.
    playIfDue(*this, {.dueWhen = {&Steps::caravan2SwitchKeyMoved},
                      .dueUnless = {&Steps::caravan2PanelMoved},
                      .setsAtStart = {&Steps::caravan2PanelMoved},
                      .cues = {{0, [this] { tablet_->alpha = 1; }},
                               {600,
                                [this] {
                                    core.playSoundFX("woodSlide1", 0, 0.5);
                                    core.playSoundFX("harp1", 0, 1);
                                    // Moving right and down while growing to 1.4 times its size
                                    // makes the panel seem to swing towards the viewer.
                                    tween(panel_, {.x = 875.0, .y = 512.0, .xScale = 1.4, .yScale = 1.4},
                                          {.time = 2000});
                                }},
                               {2600, {}, [](Game& g) { g.globals.preventPopups = false; }}},
                      .leadsTo = SceneName{"scenes.caravan_2_switch"},
                      .leadsAt = 2600});
}

void Caravan2::openCabinet() {
    if (steps.caravan2CabinetOpen) return;
    cabinet_->takesTouches = false;
    // Shown at full alpha beneath the closed cabinet, so the fade of that picture uncovers it
    // gradually.
    amulet_->alpha = 1;
    tween(closedCabinet_, {.alpha = 0.0}, {.time = 500});
    core.playSoundFX("openCrate", 0, 0.5);
    steps.caravan2CabinetOpen = true;
    game.saveSteps();
}

// The cards laid in the close-up spin over the table, then the lamp comes down with the mallet.
std::vector<Cue> Caravan2::lowerLamp() {
    // Times count from the start of the sequence. The lamp sinks from 3000 to 6000, while the spin
    // fades from 5000 to 5500 and the cards return by 6000, so all visible movement ends together.
    return {{0,
             [this] {
                 for (std::size_t i = 0; i < cards_.size(); ++i) {
                     // Hidden while the spinning picture stands in for them, the cards are moved
                     // to the fan unseen. kSpreadX needs an entry for each card.
                     cards_[i]->alpha = 0;
                     cards_[i]->x = kSpreadX[i];
                 }
                 spinners_->alpha = 1;
                 cardsSpinning_->alpha = 1;
                 outerSpinner_->alpha = 0.3;
                 innerSpinner_->alpha = 0.5;
                 tween(cardsSpinning_, {.rotation = 2000.0}, {.time = 6000});
                 // These turns last 10000, longer than the spinners are visible, so they are still
                 // moving when the group fades out. The inner one turns the other way and twice as
                 // far.
                 tween(outerSpinner_, {.rotation = 300.0}, {.time = 10000});
                 tween(innerSpinner_, {.rotation = -600.0}, {.time = 10000});
                 core.playSoundFX("flash4", 0, 1);
             }},
            {3000,
             [this] {
                 // willShow hid the mallet while the lamp was up; it is shown before the lamp
                 // starts down so that it arrives with it.
                 mallet_->alpha = 1;
                 core.playSoundFX("gearsLifting2", 0, 1);
                 tween(lamp_, {.y = 0.0}, {.time = 3000});
             }},
            {5000, [this] {
                 tween(spinners_, {.alpha = 0.0}, {.time = 500});
                 // From their places in the fan the cards fade in and gather back into the stack
                 // at x 512.
                 for (const auto& card : cards_) tween(card, {.x = kTableX, .alpha = 1.0}, {.time = 1000});
             }}};
}

}  // namespace velmorra::game
