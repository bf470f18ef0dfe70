#include "game/kit/cut_scene.hpp"
#include "game/kit/flag_picture.hpp"
#include "game/kit/socket.hpp"
#include "game/kit/stage_picture.hpp"
#include "game/scenes/island/caravan_2.hpp"

namespace velmorra::game {

namespace {
constexpr double kKeyTurnedY = 260;
constexpr double kToggleTurnedY = 232;
constexpr engine::Millis kTurnTime = 1000;
}  // namespace

Caravan2Switch::Caravan2Switch(const SceneSetup& s) : CloseUp{s, {.parent = "scenes.caravans"}} {
    addStagePicture(*this, "images/scenes/scene_caravan_2_switch.jpg");
    toggle_ = display.image(view(), "images/objects/obj_caravan_2_switch_toggle.jpg", 723, 432);
    key_ = addFlagPicture(*this, {.picture = "images/objects/obj_caravan_2_switch_key.png",
                                  .at = {781, 460},
                                  .shownWhen = &Steps::caravan2SwitchKeyPlaced});
    // Once the key is in, the keyhole turns it, whatever is in hand.
    addSocket(*this, {.name = "keyhole",
                      .at = {740, 430},
                      .size = {170, 160},
                      .item = "bronze_key",
                      .done = &Steps::caravan2SwitchKeyPlaced,
                      .text = "caravan2SwitchKeyhole",
                      .use =
                          [this] {
                              core.playSoundFX("toolInSlot", 0, 1);
                              key_->alpha = 1;
                          },
                      .whenDone = [this] { turnKey(); }});
}

void Caravan2Switch::willShow(const engine::Params&) {
    if (steps.caravan2SwitchKeyMoved) {
        key_->y = kKeyTurnedY;
        toggle_->y = kToggleTurnedY;
    }
}

// Back from the trip inside, the cut-scene's last step: from now on the tablet half there can be
// taken, and the switch is the player's again.
void Caravan2Switch::didShow(const engine::Params&) {
    playIfDue(*this, {.dueWhen = {&Steps::caravan2PanelMoved},
                      .dueUnless = {&Steps::caravan2SwitchCutSceneShown},
                      .setsAtStart = {&Steps::caravan2SwitchCutSceneShown},
                      .holdsPlayer = false});
}

// The key turns and the player is taken inside to see the panel open, then brought back here.
void Caravan2Switch::turnKey() {
    if (steps.caravan2SwitchKeyMoved) return;
    holdForReturn();
    playCutSceneStep(*this, {.setsAtStart = {&Steps::caravan2SwitchKeyMoved},
                             .cues = {{0,
                                       [this] {
                                           core.playSoundFX("crankAndSlide", 0, 1);
                                           tween(key_, {.y = kKeyTurnedY}, {.time = kTurnTime});
                                           tween(toggle_, {.y = kToggleTurnedY}, {.time = kTurnTime});
                                       }},
                                      {kTurnTime, {}, [](Game& g) { g.globals.preventPopups = true; }}},
                             .leadsTo = SceneName{"scenes.caravan_2"},
                             .leadsAt = kTurnTime});
}

}  // namespace velmorra::game
