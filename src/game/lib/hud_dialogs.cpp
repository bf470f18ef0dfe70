// The heads-up display's dialogs and tooltips: the hint dialog with its video, the postcard
// dialog, the hint cooldown's tooltip and the fast-travel tooltip. Their words are looked up each
// time they are shown, so a change of language needs nothing more.

#include <cmath>

#include "game/app/game.hpp"
#include "game/lib/hud.hpp"
#include "game/lib/hud_layout.hpp"

namespace velmorra::game {

using engine::Millis;
using namespace hud_layout;

namespace {
const engine::Paint kWhiteToGrey = engine::Paint::gradient({1, 1, 1, 1}, engine::Color::grey(0.8));
const std::string kVideoQuery = "?&controls=0&fs=0&modestbranding=1&rel=0&playsinline=1";

// A touch that begins on a dialog's backdrop goes no further.
bool swallow(const engine::TouchEvent&) { return true; }
}  // namespace

// --- The forms shared by the dialogs and by the tooltips

Hud::DialogForm Hud::dialogForm(engine::Group& parent, const std::string& name) {
    auto& d = engine_.display;
    DialogForm form;
    form.group = d.group(parent);
    form.group->alpha = 0;
    form.bg = d.rect(*form.group, kCentreX, kCentreY, engine::Stage::kWidth, engine::Stage::kHeight);
    form.bg->fill = engine::Paint::solid({0, 0, 0, 1});
    form.bg->alpha = 0.7;
    form.bg->name = name;
    form.bg->addTouchListener(swallow);
    form.frame = d.roundedRect(*form.group, kCentreX, kCentreY, 800, 400, 15);
    form.frame->fill = engine::Paint::solid({0, 0, 0, 0.5});
    form.frame->stroke = {{1, 1, 1, 1}, 2};
    form.header = d.text(*form.group, "", kCentreX, 240,
                         {.font = game_.fonts.georgiaBold, .size = 50, .width = 750, .align = kCentred});
    form.header->fill = kWhiteToGrey;
    return form;
}

Tooltip Hud::tooltip(engine::Group& parent, double boxX, double boxY, double arrowX) {
    auto& d = engine_.display;
    Tooltip tip;
    tip.group = d.group(parent);
    tip.group->alpha = 0;
    tip.bg = d.roundedRect(*tip.group, 0, 0, kTooltipWidth, kTooltipHeight, 10);
    tip.bg->fill = engine::Paint::gradient(engine::Color::grey(0.9), engine::Color::grey(0.95));
    tip.bg->stroke = {{1, 1, 1, 1}, 6};
    tip.arrow = d.polygon(*tip.group, 0, 0, {{-20, 0}, {20, 0}, {0, 20}});
    tip.arrow->fill = engine::Paint::solid({1, 1, 1, 1});
    tip.text = d.text(*tip.group, "", 0, 0, {.font = kGeorgia, .size = 22, .width = 330, .align = kCentred});
    tip.text->fill = engine::Paint::solid({0, 0, 0, 1});
    placeTooltip(tip, boxX, boxY, arrowX);
    return tip;
}

void Hud::placeTooltip(Tooltip& tip, double boxX, double boxY, double arrowX) {
    tip.bg->setPosition(boxX, boxY);
    tip.arrow->setPosition(arrowX, boxY + kTooltipHeight / 2 + kTooltipArrowBelow);
    tip.text->setPosition(boxX, boxY);
}

// --- The hint dialog

void Hud::buildHelpDialog() {
    auto& d = engine_.display;
    auto form = dialogForm(*root_, "hint dialog");
    groupHelpDialog = form.group;
    helpDialogBg = form.bg;
    helpDialogTextBg = form.frame;
    helpDialogHeaderText = form.header;
    auto& g = *groupHelpDialog;
    helpDialogText = d.text(g, "", kCentreX, 340, {.font = kGeorgia, .size = 28, .width = 750, .align = kCentred});
    helpDialogText->fill = engine::Paint::solid(kGold);
    helpDialogNeedMoreHelpText =
        d.text(g, "", kCentreX, 430, {.font = game_.fonts.georgiaBold, .size = 26, .width = 750, .align = kCentred});
    helpDialogNeedMoreHelpText->fill = kWhiteToGrey;

    const auto blue = engine::Color::rgb255(72, 155, 224);
    btnHelpDialogWatchVideo = engine::Button::create(
        engine_, {.x = kCentreX,
                  .y = 490,
                  .width = 450,
                  .height = 45,
                  .cornerRadius = 3,
                  .fill = engine::Paint::solid({blue.r, blue.g, blue.b, 0.8}),
                  .overFill = engine::Paint::solid(blue),
                  .stroke = {{1, 1, 1, 0.5}, 2},
                  .labelStyle = {.size = 16, .align = kCentred},
                  .labelColor = {1, 1, 1, 1},
                  .name = "watch video"});
    btnHelpDialogWatchVideo->onRelease = [this] { openHintVideo(); };
    g.insert(btnHelpDialogWatchVideo->view());

    btnHelpClose = d.image(g, kHud + "hud_btn_close.png", kCentreX + 390, kCentreY - 190);
    btnHelpClose->setScale(0.7);
    btnHelpClose->name = "close hint";
    onTap(btnHelpClose, [this] { fadeHelpDialogOut(); });
}

bool Hud::showHelpDialog(const std::string& text) {
    // The message bar lies over the dialog, and in a wide window over its close button: what the
    // scene last said goes, so that the first tap on the close button closes the dialog.
    game_.message.hide();
    say(*helpDialogHeaderText, "titleHint");
    helpDialogText->setText(text);
    say(*helpDialogNeedMoreHelpText, "hintsNeedMoreHelp");
    btnHelpDialogWatchVideo->setLabel(game_.texts.getLangText("hintsWatchVideoForHint"));
    btnHelpDialogWatchVideo->labelText().key = "hintsWatchVideoForHint";
    engine_.tweens.cancelNode(*groupHelpDialog);
    engine_.tween(groupHelpDialog, {.alpha = 1.0}, {.time = kDialogFade, .onComplete = [this] { listenToKeys(); }, .owner = owner_});
    return true;
}

bool Hud::closeHelpDialog() {
    fadeHelpDialogOut();
    return true;
}

void Hud::fadeHelpDialogOut() {
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    engine_.tweens.cancelNode(*groupHelpDialog);
    engine_.tween(groupHelpDialog, {.alpha = 0.0}, {.time = kDialogFade, .owner = owner_});
}

void Hud::openHintVideo() {
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    // After the last hint the identifier is empty, and the page is opened all the same.
    game_.engine.ports.system.openUrl(game_.config.videoHost + "/embed/" +
                                      game_.settings().lastHintShownVideo + kVideoQuery);
}

void Hud::listenToKeys() {
    if (keyListener_) engine_.stage.removeListener(*keyListener_);
    keyListener_ = engine_.stage.addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); }, owner_);
}

bool Hud::onKey(const engine::KeyEvent& key) {
    if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
    // Only a dialog fully shown, and in view: while it fades in the key is the scene's.
    if (!groupHUDVisible_ || groupHelpDialog->alpha != 1) return false;
    fadeHelpDialogOut();
    return true;
}

// --- The hint button

void Hud::pressHint() {
    auto& core = game_.core;
    auto& settings = game_.settings();
    core.playSoundFX("menuButtonClick", 0, 1);
    if (settings.hintsCooldownOn && !settings.hintsCooldownAlertShown) {
        settings.hintsCooldownAlertShown = true;
        game_.saveSettings();
        // The press goes on at once; the alert stands over what follows and only closes.
        game_.alerts.open({.message = game_.texts.getLangText("hintsCooldownTimerSettingAlert"),
                           .buttons = {game_.texts.getLangText("btnOkay")},
                           .returnButton = 1,
                           .escapeButton = 1});
    }
    HudLinks::Hint hint = links.findNextHint ? links.findNextHint() : HudLinks::Hint{};
    bool cooling = settings.hintsCooldownSecondsLeft > 0;
    if (!cooling || !settings.hintsCooldownOn) {
        settings.lastHintShownText = hint.text;
        settings.lastHintShownVideo = hint.video;
        game_.saveSettings();
        showHelpDialog(hint.text);
    } else if (hint.text == settings.lastHintShownText) {
        // The hint already had may be seen again as often as wanted.
        showHelpDialog(settings.lastHintShownText);
    } else {
        showCooldownTooltip();
    }
    if (settings.hintsCooldownOn && !cooling && links.startCooldownTimer) links.startCooldownTimer();
}

void Hud::drawHintCooldown(double maskOffset, double translucentAlpha, double textAlpha, const std::string& text) {
    // The steps of the fill are set, not slid: each stands for a tenth of the wait.
    if (btnHUDHints->mask) btnHUDHints->mask->y = maskOffset;
    btnHUDHintsTransparent->alpha = translucentAlpha;
    btnHUDHintsCooldownText->alpha = textAlpha;
    btnHUDHintsCooldownText->setText(text);
}

// A press while the tooltip is on its way leaves it to finish: it fades in, slides, stays and
// fades out whole, and never stops half seen.
void Hud::showCooldownTooltip() {
    auto& tip = btnHUDHintsCooldownTooltip;
    if (tip.group->alpha > 0) return;
    engine_.tweens.cancelNode(*tip.group);
    if (tooltipHide_) engine_.timers.cancel(*tooltipHide_);
    tooltipHide_.reset();
    say(*tip.text, "hintCooldownTimeLeft");
    tip.group->y = 0;
    auto group = tip.group;
    engine_.tween(group, {.alpha = 1.0},
                  {.time = kTooltipFade,
                   .onComplete =
                       [this, group] {
                           engine_.tween(group, {.y = kTooltipSlide},
                                         {.time = kTooltipSlideTime,
                                          .easing = engine::Easing::InOutBack,
                                          .onComplete =
                                              [this] {
                                                  tooltipHide_ = engine_.after(kTooltipStay, [this] {
                                                      tooltipHide_.reset();
                                                      hideCooldownTooltip();
                                                  }, {.owner = owner_});
                                              },
                                          .owner = owner_});
                       },
                   .owner = owner_});
}

void Hud::hideCooldownTooltip() {
    if (tooltipHide_) engine_.timers.cancel(*tooltipHide_);
    tooltipHide_.reset();
    auto group = btnHUDHintsCooldownTooltip.group;
    if (group->alpha <= 0) return;
    engine_.tweens.cancelNode(*group);
    engine_.tween(group, {.alpha = 0.0}, {.time = kTooltipFade, .onComplete = [group] { group->y = 0; }, .owner = owner_});
}

// --- The postcard dialog

void Hud::buildPostcardDialog() {
    auto& d = engine_.display;
    auto form = dialogForm(engine_.stage.root(), "postcard dialog");
    groupPostcardDialog = form.group;
    postcardDialogBg = form.bg;
    postcardDialogTextBg = form.frame;
    postcardDialogHeaderText = form.header;
    auto& g = *groupPostcardDialog;
    postcardDialogText = d.text(g, "", kCentreX, 320, {.font = kGeorgia, .size = 28, .width = 750, .align = kCentred});
    postcardDialogText->fill = engine::Paint::solid(kGold);

    postcardBtnAdd = d.image(g, kHud + "hud_btn_postcard_large.png", kCentreX - 120, 440);
    postcardBtnAdd->setScale(0.7);
    postcardBtnAdd->name = "create postcard";
    onTap(postcardBtnAdd, [this] {
        engine_.tweens.cancelNode(*groupPostcardDialog);
        groupPostcardDialog->alpha = 0;
        // The editor draws over the scene being played, and hides and shows the display itself.
        engine::Group* view = nullptr;
        if (auto* scene = engine_.scenes.current(); scene && scene->sceneName() == game_.settings().currentScene)
            view = &scene->view();
        if (links.newPostcard) links.newPostcard(view);
    });
    postcardBtnAddIcon = d.image(g, "images/buttons/btn_add.png", kCentreX - 80, 470);
    postcardBtnAddIcon->setScale(0.5);
    postcardBtnAddText = d.text(g, "", kCentreX - 120, 520, {.font = kGeorgia, .size = 14, .align = kCentred});

    // The stack of my postcards: three fanned, the top one taking the touch.
    double turn = 30;
    for (auto* card : {&postcardBtnAll3, &postcardBtnAll2, &postcardBtnAll1}) {
        *card = d.image(g, kHud + "hud_btn_postcard_large.png", kCentreX + 120, 440);
        (*card)->setScale(0.7);
        (*card)->rotation = turn;
        turn -= 15;
    }
    postcardBtnAll1->name = "my postcards";
    onTap(postcardBtnAll1, [this] {
        game_.core.playSoundFX("menuButtonClick", 0, 1);
        hide();
        game_.core.fadeToScene("ui.postcards");
        engine_.tweens.cancelNode(*groupPostcardDialog);
        groupPostcardDialog->alpha = 0;
    });
    postcardBtnAllCountBubble = d.circle(g, kCentreX + 150, 405, 19);
    postcardBtnAllCountBubble->fill = engine::Paint::solid(engine::Color::rgb255(49, 124, 191));
    postcardBtnAllCountBubble->alpha = 0;
    postcardBtnAllCountText =
        d.text(g, "", kCentreX + 149, 404, {.font = kSystem, .size = 18, .width = 50, .align = kCentred});
    postcardBtnAllCountText->alpha = 0;
    postcardBtnAllText = d.text(g, "", kCentreX + 120, 520, {.font = kGeorgia, .size = 14, .align = kCentred});

    btnPostcardDialogClose = d.image(g, kHud + "hud_btn_close.png", kCentreX + 390, kCentreY - 190);
    btnPostcardDialogClose->setScale(0.7);
    btnPostcardDialogClose->name = "close postcards";
    onTap(btnPostcardDialogClose, [this] {
        game_.core.playSoundFX("menuButtonClick", 0, 1);
        engine_.tweens.cancelNode(*groupPostcardDialog);
        engine_.tween(groupPostcardDialog, {.alpha = 0.0}, {.time = kDialogFade, .owner = owner_});
    });
    // The back and escape keys leave this dialog alone.
}

void Hud::pressPostcard() {
    game_.analytics.logEvent("Satchel", "Pressed postcard icon");
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    say(*postcardDialogHeaderText, "postcardDialogHeader");
    say(*postcardDialogText, "postcardDialogText");
    say(*postcardBtnAddText, "postcardButtonCreatePostcard");
    say(*postcardBtnAllText, "postcardButtonMyPostcards");
    std::size_t postcards = game_.state.postcards.size();
    if (postcards > 0) postcardBtnAllCountText->setText(std::to_string(postcards));
    double alpha = postcards > 0 ? 1 : 0;
    postcardBtnAllCountText->alpha = alpha;
    postcardBtnAllCountBubble->alpha = alpha;
    engine_.tweens.cancelNode(*groupPostcardDialog);
    engine_.tween(groupPostcardDialog, {.alpha = 1.0}, {.time = kDialogFade, .owner = owner_});
}

// --- The fast-travel tooltip, shown by the camera's library

void Hud::buildFastTravel() {
    auto& d = engine_.display;
    auto& stageRoot = engine_.stage.root();
    auto touch = [this](const engine::TouchEvent& e) {
        return links.touchFastTravelToucharea ? links.touchFastTravelToucharea(e) : false;
    };
    fastTravelTooltipToucharea = d.rect(stageRoot, kCentreX, kCentreY, engine::Stage::kWidth, engine::Stage::kHeight);
    fastTravelTooltipToucharea->alpha = 0;
    // Armed when the tooltip is shown.
    fastTravelTooltipToucharea->isHitTestable = false;
    fastTravelTooltipToucharea->name = "fast travel dismiss";
    fastTravelTooltipToucharea->addTouchListener(touch);
    fastTravelTooltip = tooltip(stageRoot, kFastTravelBoxX, engine_.stage.screenBottom() - kFastTravelAboveBottom,
                                kFastTravelArrowX);
    fastTravelTooltip.bg->name = "fast travel";
    // Its words are looked up each time it is shown.
    fastTravelTooltip.bg->addTouchListener(touch);
}

}  // namespace velmorra::game
