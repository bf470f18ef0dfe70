// The edge of the desert: the way into the sand, which offers to travel straight to the places
// already found, the cut stumps, and the stump whose rings the camera keeps for the island.

#include "game/kit/hit_area.hpp"
#include "game/kit/link.hpp"
#include "game/lib/desert_grid.hpp"
#include "game/scenes/desert/desert.hpp"

namespace velmorra::game {

namespace {
using engine::Millis;

constexpr Millis kDialogIn = 500;
constexpr Millis kDialogOut = 200;
constexpr Millis kPress = 100;
constexpr Millis kFlashAfter = 200;
constexpr Millis kWhiteFade = 800;
constexpr double kButtonScale = 0.8;
constexpr auto kGold = engine::Color::rgb255(224, 202, 118);

constexpr Millis kTooltipAfter = 7500;  // the photo's animation plays meanwhile
constexpr double kTooltipAboveBottom = 223;
}  // namespace

DesertEntrance::DesertEntrance(const SceneSetup& s) : Location{s, {.mapKey = "desertEntrance"}} {
    addClouds();
    display.image(view(), "images/scenes/scene_desert_entrance.png", engine::Stage::centerX(), engine::Stage::centerY());

    addHitArea(*this, "way in", {512, 210}, {1000, 220}, [this] { wayIn(); });
    // Continues the first area downwards: that one spans y 100 to 320, this one 320 to 530. Its
    // right edge, at x 815, stops short of the stump's area, which starts at 830.
    addHitArea(*this, "way in below", {480, 425}, {670, 210}, [this] { wayIn(); });
    addLink(*this, {.name = "stump",
                    .at = {910, 390},
                    .size = {160, 120},
                    .way = {.to = "scenes.desert_entrance_stump_clue", .via = Via::Zoom, .zoomAt = engine::Vec2{876, 346}}});
    for (const auto& [name, at, size] : {std::tuple{"stumps left", engine::Vec2{150, 640}, engine::Vec2{180, 140}},
                                         std::tuple{"stumps right", engine::Vec2{948, 550}, engine::Vec2{150, 130}}})
        addHitArea(*this, name, at, size, [this] { message.showKey("desertEntranceStumps"); });
    addLink(*this, {.name = "way back",
                    .at = {550, 670},
                    .size = {580, 190},
                    .way = {.to = "scenes.island_main_path_2", .footsteps = Footsteps::Gravel}});

    // The offer to travel, with a button for each place found when the view is built.
    const double cx = engine::Stage::centerX();
    const double cy = engine::Stage::centerY();
    dialog_ = display.group(view());
    dialog_->alpha = 0;
    display.roundedRect(*dialog_, cx, cy, 650, 400, 5)->fill = engine::Paint::solid({0, 0, 0, 0.7});
    auto words = display.text(*dialog_, game.texts.getLangText("desertFastTravelPossible"), cx, cy - 140,
                              {.font = game.fonts.georgia, .size = 26, .width = 634, .align = engine::TextStyle::Align::Centre});
    words->key = "desertFastTravelPossible";
    words->fill = engine::Paint::solid(kGold);
    const bool oasis = steps.desertOasisFound;
    const bool canyon = steps.desertCanyonGateFound;
    // Called while the constructor runs, so it can capture the locals by reference; the tap
    // listener inside lives on after that and takes the place by value.
    auto placeButton = [&](const char* picture, const char* name, bool found, double x, SceneName place) {
        auto button = display.image(*dialog_, picture, x, cy - 10);
        button->setScale(kButtonScale);
        button->name = name;
        button->alpha = found ? 1 : 0;
        // Held weakly: the button's own listener must not keep it alive.
        onTap(button, [this, held = std::weak_ptr<engine::Image>{button}, place] {
            if (auto pressed = held.lock()) travelTo(pressed, place);
        });
    };
    // Each button's x depends on the other place's flag: with both found they stand 125 to either
    // side of the centre, and a place found alone takes the centre itself.
    placeButton("images/objects/obj_desert_entrance_oasis_button.png", "oasis", oasis, canyon ? cx - 125 : cx,
                "scenes.desert_oasis");
    placeButton("images/objects/obj_desert_entrance_canyon_button.png", "canyon gate", canyon, oasis ? cx + 125 : cx,
                "scenes.desert_canyon_gate");
    addWordButton(*this, *dialog_,
                  {.name = "cancel",
                   .at = {cx, cy + 150},
                   .picture = "images/buttons/btn_menu_cancel.png",
                   .pictureScale = 0.7,
                   .key = "btnCancel",
                   .size = 35},
                  [this] {
                      // Kept outside the view, so the next tap on the way in passes the offer by
                      // and enters the sand; cancelling by itself just closes the dialog.
                      game.keeps.desertEntranceDialogDismissed = true;
                      core.playSoundFX("menuButtonClick", 0, 1);
                      game.engine.tweens.cancelNode(*dialog_);
                      tween(dialog_, {.alpha = 0.0}, {.time = kDialogOut});
                  });
}

void DesertEntrance::didShow(const engine::Params&) { loopSound("ambienceWindBlowing", 0.7); }

void DesertEntrance::wayIn() {
    if ((steps.desertOasisFound || steps.desertCanyonGateFound) && !game.keeps.desertEntranceDialogDismissed) {
        tween(dialog_, {.alpha = 1.0}, {.time = kDialogIn});
        return;
    }
    // Checked before the settings are touched, so a tap during a change of scene neither moves the
    // stored cell nor starts a second walk.
    if (core.changingScene()) return;
    // Always from the start cell, whatever cell the player left the sand from.
    settings.desertLocation = {1.0 * desert::kStartCell.row, 1.0 * desert::kStartCell.column};
    // The start cell has to be in the settings before the sand is entered, since DesertCell picks
    // its picture from them while it is being built.
    game.saveSettings();
    enterPuzzle(*this, {.to = "scenes.desert_1", .via = Via::Zoom, .zoomAt = engine::Vec2{500, 238}});
}

void DesertEntrance::travelTo(const std::shared_ptr<engine::Image>& button, SceneName place) {
    // A place this build lacks is not travelled to.
    if (!core.canEnter(place) || core.changingScene()) return;
    // The button dips from 0.8 to 0.75 and back, 100 each way, so the press ends at 200, just as
    // the flash sounds. The callback holds its own shared pointer, which keeps the button alive
    // for the way back.
    tween(button, {.xScale = 0.75, .yScale = 0.75}, {.time = kPress, .onComplete = [this, button] {
        tween(button, {.xScale = kButtonScale, .yScale = kButtonScale}, {.time = kPress});
    }});
    core.playSoundFX("button3", 0, 1);
    // The fade may have replaced this scene by the time the sound is due, so the callback works
    // from the Game it is handed and captures nothing of the view.
    afterEvenIfLeft(kFlashAfter, [](Game& g) { g.core.playSoundFX("flash1", 0, 1); });
    core.fadeWhiteToScene(place, kWhiteFade);
}

// --- The stump

DesertEntranceStumpClue::DesertEntranceStumpClue(const SceneSetup& s)
    : ClueView{s,
               {.parent = "scenes.desert_entrance",
                .photo = "desert_entrance_stump",
                .clueFound = &Steps::desertEntranceStumpClueFound}} {
    auto picture = display.group(view());
    if (game.device.isWide) picture->y = 40;
    display.image(*picture, "images/scenes/scene_desert_entrance_stump_clue.jpg", engine::Stage::centerX(),
                  engine::Stage::centerY());
    // The pointer hangs under the box, over the satchel bar's camera button.
    const double boxY = stage.screenBottom() - kTooltipAboveBottom;
    // The pointer is a triangle with its tip down. The tip starts 79 below the centre of the box,
    // or 144 above the screen's lower edge (223 - 79), before showTooltip lowers the whole group
    // by 30.
    tooltip_ = addPointerTooltip(
        *this, {.at = {350, boxY}, .key = "touchCameraImage", .pointer = {{-20, 0}, {20, 0}, {0, 20}}, .pointerAt = {205, boxY + 59}});
}

void DesertEntranceStumpClue::didShow(const engine::Params&) {
    // Registered ahead of the early return below, so these taps are wired on visits without a
    // tooltip too; hideTooltip then finds alpha 0 and does nothing.
    for (const auto& part : {hud.btnHUDCamera, hud.satchelOpen, hud.btnMap})
        hud.addSceneTap(*part, visit(), [this] { hideTooltip(); });
    // Once a game, and only with the first photo: leaving before it shows means it never does.
    if (steps.desertEntranceStumpClueFound || !settings.showTooltipTouchCamera) return;
    settings.showTooltipTouchCamera = false;
    game.saveSettings();
    after(kTooltipAfter, [this] { showTooltip(); });
}

void DesertEntranceStumpClue::showTooltip() {
    // The satchel bar is brought out before the tooltip fades in, because the pointer aims at the
    // camera button on it.
    inventory.startItemNumber = 1;
    inventory.loadItems();
    inventory.showItemsHolder();
    tween(tooltip_.group, {.alpha = 1.0}, {.time = 200});
    // The target is reckoned from the group's present y, so a second call would lower it by
    // another 30; the setting cleared in didShow guards against that.
    tween(tooltip_.group, {.y = tooltip_.group->y + 30}, {.time = 1000, .delay = 200, .easing = engine::Easing::InOutBack});
}

void DesertEntranceStumpClue::hideTooltip() {
    if (tooltip_.group->alpha == 0) return;
    // Cancelled before the alpha is set, or a fade-in still under way would bring the tooltip
    // back.
    game.engine.tweens.cancelNode(*tooltip_.group);
    tooltip_.group->alpha = 0;
}

void DesertEntranceStumpClue::goBack() {
    hideTooltip();
    ClueView::goBack();
}

void DesertEntranceStumpClue::placeCornerButtons() {
    // The box and its words follow the lower edge; the pointer stays.
    const double boxY = stage.screenBottom() - kTooltipAboveBottom;
    // These positions are inside the group, so a drop already made by showTooltip is kept. The
    // offset must stay the one the constructor uses, or the box would shift away from its pointer.
    tooltip_.box->y = boxY;
    tooltip_.text->y = boxY;
}

}  // namespace velmorra::game
