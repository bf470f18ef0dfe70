// The heads-up display: building it, showing and hiding it, its buttons, and keeping it at the
// screen's edges. Its dialogs and tooltips are in hud_dialogs.cpp; the satchel in inventory.cpp.

#include "game/lib/hud.hpp"

#include <algorithm>

#include "game/app/game.hpp"
#include "game/lib/hud_layout.hpp"

namespace velmorra::game {

using engine::Millis;
using namespace hud_layout;

Hud::Hud(Game& game)
    : game_{game}, engine_{game.engine}, owner_{game.engine.newOwner()}, root_{std::make_shared<engine::Group>()} {
    // Above the scenes and the fade rectangles, which exist already: the display stays in view
    // through a fade unless a caller hides it.
    engine_.stage.root().insert(root_);
    root_->alpha = 0;
    root_->takesTouches = false;
    buildSatchelBar();
    buildCornerButtons();
    buildHelpDialog();
    // These lie above the root, so hiding the display leaves them as they are.
    buildPostcardDialog();
    buildFastTravel();
    place();
    engine_.stage.addEventListener("resize", [this](const engine::AppEvent&) { place(); }, owner_);
    listenToKeys();
}

Hud::~Hud() {
    engine_.endVisit(owner_);
    root_->removeSelf();
    groupPostcardDialog->removeSelf();
    fastTravelTooltipToucharea->removeSelf();
    fastTravelTooltip.group->removeSelf();
}

void Hud::create() { game_.inventory.loadItems(); }

// --- Building

void Hud::onTap(const engine::NodePtr& node, std::function<void()> action) {
    const engine::Node* part = node.get();
    node->addTouchListener([this, part, action = std::move(action)](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchEvent::Phase::Began) return false;
        tellScenes(*part);
        if (action) action();
        return true;
    });
}

void Hud::buildSatchelBar() {
    auto& d = engine_.display;
    groupItemsHolder = d.group(*root_);
    auto& bar = *groupItemsHolder;

    itemsHolderPicture = d.image(bar, kHud + "hud_items_holder.png", kCentreX, kBarPictureY);
    itemsHolderPicture->name = "satchel bar";
    // Nothing under the bar is touched through it.
    itemsHolderPicture->addTouchListener([](const engine::TouchEvent&) { return true; });

    auto& inventory = game_.inventory;
    btnItemsLeft = d.image(bar, kHud + "hud_btn_left.png", kCentreX - 176, kSlotY);
    btnItemsLeft->alpha = 0;
    btnItemsLeft->name = "previous items";
    btnItemsLeft->addTouchListener([&inventory](const engine::TouchEvent& e) { return inventory.previousItems(e); });
    btnItemsRight = d.image(bar, kHud + "hud_btn_right.png", kCentreX + 376, kSlotY);
    btnItemsRight->alpha = 0;
    btnItemsRight->name = "next items";
    btnItemsRight->addTouchListener([&inventory](const engine::TouchEvent& e) { return inventory.nextItems(e); });

    itemBorder = d.image(bar, kHud + "hud_item_border.png", Inventory::slotX(1), kSlotY);
    itemBorder->alpha = 0;

    itemLabelTextBg = d.roundedRect(bar, kCentreX, -22, 326, 34, 5);
    itemLabelTextBg->fill = engine::Paint::solid({0, 0, 0, 1});
    itemLabelTextBg->alpha = 0;
    itemLabelText = d.text(bar, "", kCentreX, -23, {.font = kGeorgia, .size = 24, .align = kCentred});
    itemLabelText->fill = engine::Paint::solid(kGold);
    itemLabelText->alpha = 0;

    itemAddedFlashHolder = d.group(bar);
    itemAddedFlashHolder->setPosition(Inventory::slotX(1), kSlotY);
    itemAddedFlash = d.image(*itemAddedFlashHolder, kHud + "hud_item_added_flash.png");
    itemAddedFlash->alpha = 0;

    btnHUDHintsTransparent = d.image(bar, kHud + "hud_btn_hints_transparent.png", kHintX, kHintRestY);
    btnHUDHintsTransparent->setScale(kButtonScale);
    btnHUDHintsTransparent->alpha = 0;
    btnHUDHintsTransparent->name = "hint";
    onTap(btnHUDHintsTransparent, [this] { pressHint(); });
    btnHUDHints = d.image(bar, kHud + "hud_btn_hints.png", kHintX, kHintRestY);
    btnHUDHints->setScale(kButtonScale);
    // The mask shows the whole button; the cooldown moves it so that the button fills up again.
    // Hit tests ignore masks: the whole picture takes the press.
    btnHUDHints->mask = engine::Mask{.path = kHud + "hud_btn_hints_mask.png", .y = kHintMaskFullY};
    btnHUDHints->name = "hint";
    onTap(btnHUDHints, [this] { pressHint(); });
    btnHUDHintsCooldownText = d.text(bar, "10:00", kHintX, kHintTextRestY, {.font = kGeorgia, .size = 20, .align = kCentred});
    btnHUDHintsCooldownText->emboss = engine::Emboss{.highlight = {0, 0, 0, 1}};
    btnHUDHintsCooldownText->alpha = 0;
    btnHUDHintsCooldownTooltip = tooltip(bar, 410, -113, kHintX);

    btnHUDPostcard = d.image(bar, kHud + "hud_btn_postcard.png", kPostcardX, kPostcardRestY);
    btnHUDPostcard->setScale(kButtonScale);
    btnHUDPostcard->name = "postcard";
    onTap(btnHUDPostcard, [this] { pressPostcard(); });

    groupHudCamera = d.group(bar);
    groupHudCamera->setPosition(kCameraX, kCameraRestY);
    btnHUDCamera = d.image(*groupHudCamera, kHud + "hud_btn_camera.png");
    btnHUDCamera->setScale(kButtonScale);
    btnHUDCamera->name = "camera";
    onTap(btnHUDCamera, [this] { pressCamera(); });
    hudCameraCountBubble = d.image(*groupHudCamera, kHud + "hud_camera_count_bubble.png", -27, -18);
    hudCameraCountBubble->setScale(kButtonScale);
    hudCameraCountBubble->alpha = 0;
    hudCameraCountText = d.text(*groupHudCamera, "", -28, -19, {.font = kSystem, .size = 14, .width = 50, .align = kCentred});
    hudCameraCountText->alpha = 0;
}

void Hud::buildCornerButtons() {
    auto& d = engine_.display;
    groupHUDBtnMap = d.group(*root_);
    mapShadow = d.image(*groupHUDBtnMap, kHud + "hud_bg_shadow_right.png");
    btnMap = d.image(*groupHUDBtnMap, kHud + "hud_map.png");
    btnMap->name = "map";
    onTap(btnMap, [this] { pressMap(); });

    groupHUDBtnSatchel = d.group(*root_);
    satchelShadow = d.image(*groupHUDBtnSatchel, kHud + "hud_bg_shadow_left.png");
    auto& inventory = game_.inventory;
    // One name for both pictures: only one is shown at a time, so "satchel" opens or closes it.
    satchelClosed = d.image(*groupHUDBtnSatchel, kHud + "hud_satchel_closed.png");
    satchelClosed->setScale(kButtonScale);
    satchelClosed->name = "satchel";
    satchelClosed->addTouchListener([&inventory](const engine::TouchEvent& e) { return inventory.showItemsHolder(e); });
    satchelOpen = d.image(*groupHUDBtnSatchel, kHud + "hud_satchel_open.png");
    satchelOpen->setScale(kButtonScale);
    satchelOpen->alpha = 0;
    satchelOpen->name = "satchel";
    onTap(satchelOpen, [this, &inventory] {
        hideCooldownTooltip();
        inventory.hideItemsHolder();
    });

    btnDesertCompass = d.image(*root_, kHud + "hud_btn_maze_compass.png", kCompassX, 0);
    btnDesertCompass->alpha = 0;
    btnDesertCompass->name = "compass";
    // Its action is the desert scene's own.
    onTap(btnDesertCompass, {});
    btnExitDesert = d.image(*root_, kHud + "hud_btn_close.png");
    btnExitDesert->alpha = 0;
    btnExitDesert->name = "leave desert";
    onTap(btnExitDesert, [this] { pressExitDesert(); });

    btnSettings = d.image(*root_, kHud + "hud_btn_settings.png");
    btnSettings->setScale(menuButtonAtCorner() ? kMenuScaleCorner : kMenuScale);
    btnSettings->name = "menu";
    onTap(btnSettings, [this] { pressMenu(); });
}

bool Hud::menuButtonAtCorner() const {
    return game_.config.publishOnDesktop || engine_.stage.screenHeight() >= kTallScreen;
}

// --- Where things stand

void Hud::place() {
    const auto& s = engine_.stage;
    game_.inventory.placeBar();
    groupHUDBtnMap->setPosition(s.screenRight() - 45, s.screenBottom() - 50);
    groupHUDBtnSatchel->setPosition(s.screenLeft() + 50, s.screenBottom() - 55);
    // In a window narrower than the stage the satchel button comes in with the left edge; the
    // bar's own three buttons move along, as far as the room before the first slot allows, so
    // that the satchel button does not cover the postcard button.
    const double along = std::clamp(s.screenLeft(), 0.0, kBarButtonsShiftMost);
    btnHUDHintsTransparent->x = kHintX + along;
    btnHUDHints->x = kHintX + along;
    btnHUDHintsCooldownText->x = kHintX + along;
    btnHUDHintsCooldownTooltip.group->x = along;
    btnHUDPostcard->x = kPostcardX + along;
    groupHudCamera->x = kCameraX + along;
    double inset = menuButtonAtCorner() ? 40 : 45;
    // Its scale was chosen once, when it was built.
    btnSettings->setPosition(s.screenLeft() + inset, s.screenTop() + inset);
    btnDesertCompass->y = s.screenTop() + 72;
    btnExitDesert->setPosition(s.screenRight() - 70, s.screenTop() + 70);
    placeTooltip(fastTravelTooltip, kFastTravelBoxX, s.screenBottom() - kFastTravelAboveBottom, kFastTravelArrowX);
}

// --- Showing and hiding

void Hud::show() {
    // A label left over from the last visit goes; the selection itself stays.
    engine_.tweens.cancelNode(*itemLabelText);
    engine_.tweens.cancelNode(*itemLabelTextBg);
    itemLabelText->alpha = 0;
    itemLabelTextBg->alpha = 0;
    // Back from the map: the button grows again.
    if (btnMap->xScale != 1 || btnMap->yScale != 1) {
        engine_.tweens.cancelNode(*btnMap);
        engine_.tween(btnMap, {.xScale = 1.0, .yScale = 1.0}, {.time = kShowTime, .owner = owner_});
    }
    if (!groupHUDVisible_) {
        engine_.tweens.cancelNode(*root_);
        engine_.tween(root_, {.alpha = 1.0}, {.time = kShowTime, .owner = owner_});
        root_->takesTouches = true;
        groupHUDVisible_ = true;
    }
    if (!game_.inventory.itemsHolderOpen()) {
        satchelClosed->alpha = 1;
        satchelOpen->alpha = 0;
    }
    refreshPhotoCount();
    // The scene just shown has added its key listener: ours goes in front of it again.
    listenToKeys();
}

void Hud::hide() {
    if (!groupHUDVisible_) return;
    engine_.tweens.cancelNode(*root_);
    engine_.tween(root_, {.alpha = 0.0}, {.time = kHideTime, .owner = owner_});
    // Hidden means untouchable at once, not when the fade ends.
    root_->takesTouches = false;
    groupHUDVisible_ = false;
}

void Hud::refreshPhotoCount() {
    std::size_t photos = game_.state.slideshow.size();
    if (photos > 0) hudCameraCountText->setText(std::to_string(photos));
    double alpha = photos > 0 ? 1 : 0;
    hudCameraCountText->alpha = alpha;
    hudCameraCountBubble->alpha = alpha;
}

void Hud::say(engine::Text& text, std::string_view key) {
    text.setText(game_.texts.getLangText(key));
    text.key = std::string{key};
}

// --- The scenes' own listeners

void Hud::addSceneTap(const engine::Node& part, engine::OwnerId visit, std::function<void()> onTap) {
    forgetEndedVisits();
    sceneTaps_.push_back({&part, visit, std::move(onTap)});
}

void Hud::forgetEndedVisits() {
    auto* current = engine_.scenes.current();
    auto* overlay = engine_.scenes.overlay();
    auto live = [&](engine::OwnerId visit) {
        return (current != nullptr && current->visit() == visit) || (overlay != nullptr && overlay->visit() == visit);
    };
    // A listener of a visit that is over would reach a scene that is gone.
    std::erase_if(sceneTaps_, [&](const SceneTap& t) { return !live(t.visit); });
}

void Hud::tellScenes(const engine::Node& part) {
    forgetEndedVisits();
    std::vector<std::function<void()>> due;
    for (const auto& t : sceneTaps_)
        if (t.part == &part) due.push_back(t.onTap);
    for (auto& fn : due) fn();
}

// --- The buttons

void Hud::pressMap() {
    hideCooldownTooltip();
    // Shrinking or growing back, the button is between two visits of the map.
    if (btnMap->xScale != 1 || btnMap->yScale != 1) return;
    engine_.tweens.cancelNode(*btnMap);
    engine_.tween(btnMap, {.xScale = kMapShrunk, .yScale = kMapShrunk}, {.time = kShowTime, .owner = owner_});
    hide();
    game_.core.playSoundFX("mapOpen", 0, 0.3);
    game_.core.fadeToScene("ui.map");
}

void Hud::pressMenu() {
    game_.saveSettings();
    hide();
    // The menu's Continue starts the tick again; the seconds left stay.
    if (links.stopCooldownTimer) links.stopCooldownTimer();
    auto& core = game_.core;
    if (game_.settings().currentSceneMusicType != "main") {
        core.fadeOutAudioPuzzle();
        core.fadeOutAudioSeaside();
        core.fadeOutAudioCastle();
        core.fadeOutAudioSky();
        core.playAudioMainDelay();
    }
    core.playSoundFX("menuButtonClick", 0, 1);
    core.fadeToScene("ui.main_menu");
}

void Hud::pressCamera() {
    hideCooldownTooltip();
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    hide();
    game_.core.fadeToScene("ui.camera");
}

void Hud::showDesertExitButton() {
    for (const auto& button : {btnExitDesert, btnDesertCompass}) {
        if (button->alpha == 1) continue;
        engine_.tweens.cancelNode(*button);
        engine_.tween(button, {.alpha = 1.0}, {.time = kDesertFade, .owner = owner_});
    }
}

void Hud::hideDesertExitButton() {
    for (const auto& button : {btnExitDesert, btnDesertCompass}) {
        if (button->alpha == 0) continue;
        engine_.tweens.cancelNode(*button);
        engine_.tween(button, {.alpha = 0.0}, {.time = kDesertFade, .owner = owner_});
    }
}

void Hud::pressExitDesert() {
    auto& core = game_.core;
    core.fadeOutAudioPuzzle();
    core.playAudioMainDelay();
    hideDesertExitButton();
    core.playSoundFX("menuButtonClick", 0, 1);
    core.fadeToScene("scenes.desert_entrance");
}

}  // namespace velmorra::game
