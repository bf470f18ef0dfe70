#include "game/scenes/island/airship.hpp"
#include "game/kit/cues.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/socket.hpp"
#include "game/kit/stage_picture.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {

// How high a selector stands in the panel.
constexpr double kRest = 300;
constexpr double kHere = 265;    // the dock the airship stands at
constexpr double kChosen = 230;  // where it is to fly
constexpr Millis kSelectorMove = 500;
constexpr Millis kHereRise = 700;
constexpr Millis kLeverPull = 500;

struct LeverPose {
    double y;
    double rotation;
};
constexpr LeverPose kLeverRest{548, 0};
constexpr LeverPose kLeverUnlocked{568, 1};
constexpr LeverPose kLeverPulled{730, 4};
constexpr double kKeyTurned = 45;

// By the docks' order.
constexpr std::array<double, 4> kSelectorX{394, 468, 542, 615};
constexpr std::array<double, 4> kSlotX{390, 467, 543, 620};
constexpr std::array<const char*, 4> kSelectorItems{nullptr, "ship_selector", "castle_selector", "pagoda_selector"};
constexpr std::array<StepFlag, 4> kSelectorPlaced{nullptr, &Steps::airshipShipSelectorPlaced,
                                                  &Steps::airshipCastleSelectorPlaced,
                                                  &Steps::airshipPagodaSelectorPlaced};
constexpr std::array<double, 5> kLampX{339, 367, 396, 425, 453};
// The take-off, from the pull of the handle: the lamps light one after another, and when the
// last is lit the airship leaves.
constexpr Millis kHandleFrame = 250;
constexpr std::array<Millis, 5> kLampAt{500, 850, 1200, 1550, 1900};
constexpr Millis kLampFade = 100;

// The selector item held, by its slot; none when no selector is selected.
std::optional<std::size_t> selectorHeld(std::string_view selected) {
    for (std::size_t i = 1; i < kSelectorItems.size(); ++i)
        if (selected == kSelectorItems[i]) return i;
    return std::nullopt;
}

}  // namespace

AirshipCabin::AirshipCabin(const SceneSetup& s) : RegionScene{s, {.storesCurrentScene = false}} {
    const auto& docks = airshipDocks();
    // The window looks out on the dock where the player boarded.
    addStagePicture(*this, "images/scenes/scene_airship_" + std::string{dockAt(settings).key} + ".jpg");
    for (std::size_t i = 0; i < docks.size(); ++i) {
        selectors_[i] = display.image(view(), "images/puzzles/airship/" + std::string{docks[i].key} + "_selector.png",
                                      kSelectorX[i], kRest);
        selectors_[i]->isVisible = i == 0;
    }
    display.image(view(), "images/puzzles/airship/selector_mask.jpg", 506, 406);
    handleTurning_ = display.image(view(), "images/puzzles/airship/handle_turning.jpg", 252, 387);
    handleDown_ = display.image(view(), "images/puzzles/airship/handle_down.jpg", 252, 387);
    handleTurning_->alpha = handleDown_->alpha = 0;
    lever_ = display.image(view(), "images/puzzles/airship/lever.png", 750, kLeverRest.y);
    lever_->anchorY = 1;
    lever_->isVisible = false;
    display.image(view(), "images/puzzles/airship/lever_mask.png", 726, 537);
    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        lamps_[i] = display.image(view(), "images/puzzles/airship/light.png", kLampX[i], 391);
        lamps_[i]->alpha = 0;
    }
    // Drawn centred where it lies, it turns about a point a tenth of its width from its left end.
    key_ = display.image(view(), "images/puzzles/airship/key.png", 505, 448);
    key_->x -= 0.4 * key_->contentWidth();
    key_->anchorX = 0.1;
    key_->isVisible = false;

    leftExit_ = addHitArea(*this, "left exit", {75, 450}, {150, 410}, [this] { leave(); });
    rightExit_ = addHitArea(*this, "right exit", {950, 450}, {150, 410}, [this] { leave(); });
    markExit(*leftExit_);
    markExit(*rightExit_);
    addHitArea(*this, "handle", {256, 336}, {118, 160}, [this] { tapHandle(); });
    // Each takes its gold part once; after that a tap works the part.
    addSocket(*this, {.name = "keyhole",
                      .at = {508, 450},
                      .size = {80, 90},
                      .item = "gold_key",
                      .done = &Steps::airshipKeyPlaced,
                      .text = "airshipKeyhole",
                      .use =
                          [this] {
                              key_->isVisible = true;
                              core.playSoundFX("placeObject3");
                          },
                      .whenDone = [this] { turnKey(); }});
    addSocket(*this, {.name = "lever",
                      .at = {760, 330},
                      .size = {100, 370},
                      .item = "gold_lever",
                      .done = &Steps::airshipLeverPlaced,
                      .text = "airshipLeverHole",
                      .use =
                          [this] {
                              lever_->isVisible = true;
                              core.playSoundFX("placeObject3");
                          },
                      .whenDone = [this] { pullLever(); }});
    for (std::size_t i = 0; i < docks.size(); ++i)
        addHitArea(*this, std::string{docks[i].key} + " slot", {kSlotX[i], 220}, {70, 160}, [this, i] { tapSlot(i); });
}

void AirshipCabin::willShow(const engine::Params&) {
    takingOff_ = false;
    chosen_ = current();
    key_->isVisible = steps.airshipKeyPlaced;
    if (steps.airshipKeyTurned) {
        key_->rotation = kKeyTurned;
        lever_->y = kLeverUnlocked.y;
        lever_->rotation = kLeverUnlocked.rotation;
    }
    lever_->isVisible = steps.airshipLeverPlaced;
    if (steps.airshipLeverPulled) {
        lever_->y = kLeverPulled.y;
        lever_->rotation = kLeverPulled.rotation;
        selectors_[current()]->y = kHere;
    }
    for (std::size_t i = 1; i < selectors_.size(); ++i) selectors_[i]->isVisible = selectorPlaced(i);
}

bool AirshipCabin::selectorPlaced(std::size_t slot) const { return slot == 0 || steps.*kSelectorPlaced[slot]; }

std::size_t AirshipCabin::current() const {
    return static_cast<std::size_t>(&dockAt(settings) - airshipDocks().data());
}

void AirshipCabin::turnKey() {
    if (steps.airshipKeyTurned) {
        message.showKey("airshipKeyTurned");
        return;
    }
    if (!steps.airshipLeverPlaced) {
        message.showKey("airshipKeyLocked");
        return;
    }
    core.playSoundFX("unlock1");
    tween(key_, {.rotation = kKeyTurned},
          {.time = 500, .onComplete = [this] {
               core.playSoundFX("placeObject7");
               // A lever already pulled keeps its pose.
               if (steps.airshipLeverPulled) return;
               tween(lever_, {.y = kLeverUnlocked.y, .rotation = kLeverUnlocked.rotation}, {.time = 200});
           }});
    steps.airshipKeyTurned = true;
    game.saveSteps();
}

void AirshipCabin::pullLever() {
    if (steps.airshipLeverPulled) {
        message.showKey("airshipLeverPulled");
    } else if (steps.airshipKeyTurned) {
        core.playSoundFX("metalHandle2");
        game.engine.tweens.cancelNode(*lever_);
        tween(lever_, {.y = kLeverPulled.y, .rotation = kLeverPulled.rotation}, {.time = kLeverPull});
        // The machine wakes: the selector of the dock the airship stands at rises.
        playCues(*this, {{kLeverPull, [this] {
                              core.playSoundFX("toolInSlot");
                              tween(selectors_[current()], {.y = kHere}, {.time = kHereRise});
                          }}});
        steps.airshipLeverPulled = true;
        game.saveSteps();
    } else {
        message.showKey("airshipLeverLocked");
        // It gives a little and springs back, but only from where it rests.
        if (lever_->y != kLeverRest.y) return;
        core.playSoundFX("placeObject7");
        tween(lever_, {.y = kLeverUnlocked.y, .rotation = kLeverUnlocked.rotation},
              {.time = 200, .onComplete = [this] {
                   tween(lever_, {.y = kLeverRest.y, .rotation = kLeverRest.rotation}, {.time = 200});
               }});
    }
}

void AirshipCabin::tapSlot(std::size_t slot) {
    auto held = selectorHeld(inventory.currentSelectedItem);
    if (!active()) {
        if (held) message.showKey("airshipMachineNotActivated");
        return;
    }
    if (slot == current()) {
        message.showKey("airshipCurrentSelection");
        return;
    }
    if (held) {
        // Into its own slot, whichever was tapped.
        const std::size_t own = *held;
        selectors_[own]->isVisible = true;
        selectors_[own]->y = own == current() ? kHere : kRest;
        core.playSoundFX("placeObject7");
        inventory.removeItemFromInventory(kSelectorItems[own]);
        steps.*kSelectorPlaced[own] = true;
        game.saveSteps();
        return;
    }
    if (slot == 0) {
        choose(slot);
        return;
    }
    bool anyPlaced = false;
    for (std::size_t i = 1; i < kSelectorPlaced.size(); ++i) anyPlaced = anyPlaced || selectorPlaced(i);
    if (!anyPlaced) {
        message.showKey("airshipNoOtherSelectors");
    } else if (selectorPlaced(slot)) {
        choose(slot);
    }
}

void AirshipCabin::choose(std::size_t slot) {
    message.showKey("airshipDestination");
    if (slot == chosen_) return;
    chosen_ = slot;
    core.playSoundFX("toolInSlot");
    // A selector still on its way between heights is left to arrive.
    for (std::size_t i = 0; i < selectors_.size(); ++i) {
        if (i == current() || selectors_[i]->y != kChosen) continue;
        tween(selectors_[i], {.y = kRest}, {.time = kSelectorMove});
    }
    if (selectors_[slot]->y == kRest) tween(selectors_[slot], {.y = kChosen}, {.time = kSelectorMove});
}

void AirshipCabin::tapHandle() {
    if (!active() || takingOff_) {
        core.playSoundFX("placeObject1");
        message.showKey("airshipHandleLocked");
    } else if (chosen_ == current()) {
        message.showKey("airshipSelectLocation");
    } else if (core.canEnter(dockAt(settings).scene) && core.canEnter(airshipDocks()[chosen_].scene)) {
        // The departure is watched from the dock left and ends at the dock chosen: with either
        // missing from this build the airship stays, and the controls with it.
        takeOff();
    }
}

void AirshipCabin::takeOff() {
    takingOff_ = true;
    hud.hide();
    leftExit_->takesTouches = false;
    rightExit_->takesTouches = false;
    core.playSoundFX("metalHandle2");
    tween(handleTurning_, {.alpha = 1.0}, {.time = kHandleFrame});
    tween(handleDown_, {.alpha = 1.0}, {.time = kHandleFrame, .delay = kHandleFrame});
    std::vector<Cue> lights{{kLampAt[0], [this] { core.playSoundFX("airshipTakeoff", 0, 0.7); }}};
    for (std::size_t i = 0; i < lamps_.size(); ++i)
        lights.push_back({kLampAt[i], [this, i] { tween(lamps_[i], {.alpha = 1.0}, {.time = kLampFade}); }});
    // The destination is read as the last lamp is lit.
    lights.push_back({kLampAt.back() + kLampFade, [this] { depart(); }});
    playCues(*this, std::move(lights));
}

void AirshipCabin::depart() {
    core.fadeOutAudioPuzzle();
    const Dock& from = dockAt(settings);
    const Dock& to = airshipDocks()[chosen_];
    steps.*from.leaving = true;
    // Only the landing chosen now is due: one left over from a flight cut short would send the
    // player elsewhere, or land the airship where it is leaving.
    for (const Dock& dock : airshipDocks()) steps.*dock.arriving = &dock == &to;
    core.playAudioDelay(to.music);
    game.saveSteps();
    settings.airshipLocation = std::string{to.key};
    game.saveSettings();
    core.fadeToScene(from.scene);
}

void AirshipCabin::leave() {
    // Back out onto the dock where the player boarded; nothing changes.
    const Dock& here = dockAt(settings);
    core.fadeOutAudioPuzzle();
    core.playAudioDelay(here.music);
    core.playSoundFX("footstepsSoft", 0, 0.4);
    core.fadeToScene(here.scene);
}

}  // namespace velmorra::game
