/*
 * Runs the second settings page and the way from it to the developer tools. Five taps on the
 * version show the button, the button opens a dialog, and the dialog asks for a code in a field
 * that the system holds while this page draws a copy of it. dialogOpen_, fieldPending_ and field_
 * tell how far the dialog has come, and the callbacks test them because a timer, a tween or the
 * field's own callback can arrive after things have moved on. A cancel, a right code and the
 * hiding of the page all end the field through removeField.
 */
#include "game/ui/settings_more.hpp"

#include <array>

namespace velmorra::game {

using engine::Millis;
using Align = engine::TextStyle::Align;

namespace {
constexpr double kCentreX = engine::Stage::centerX();
constexpr double kLeftColumn = kCentreX - 150;
constexpr double kRightColumn = kCentreX + 150;
constexpr double kButtonRow1 = 250;
constexpr double kButtonRow2 = 330;
constexpr double kSwitchPanelY = 450;
constexpr double kVersionAboveBottom = 60;

constexpr Millis kDialogIn = 500;
constexpr Millis kDialogOut = 200;
// How often the drawn field shows again what the system holds.
constexpr Millis kFieldRefresh = 100;
constexpr double kFieldWidth = 240;
constexpr double kFieldHeight = 40;
constexpr double kFieldY = engine::Stage::centerY() - 10;
constexpr double kShake = 10;

const std::string kWarning =
    "Developer Tools is used to make adjustments to the game and is not intended for normal use. "
    "Making changes can cause problems if not used correctly.";
const std::string kPlaceholder = "Enter key code";
}  // namespace

// Only `typed` is lowered, so `code` must be stored in lower case: "AbC1" matches the code "abc1",
// but no input could match a code "Abc1". The lengths are compared first, which keeps code[i] in
// range.
bool MoreSettingsScreen::accessCodeMatches(std::string_view typed, std::string_view code) {
    if (typed.size() != code.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        // Letters only are lowered; any other byte (a blank, a digit, a part of a letter beyond
        // ASCII) must match as it is.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != code[i]) return false;
    }
    return true;
}

MoreSettingsScreen::MoreSettingsScreen(Game& g) : SettingsPage{g} {}

void MoreSettingsScreen::onCreate(const engine::Params&) {
    addBackground();
    title_ = addTitle("btnMoreSettings", kCentreX, titleBelowTop());
    buildButtons();
    buildCooldownSwitch();
    buildVersion();
    addBackButton();
    onTap(back_, [this] { leave(); });
    // Built last, so that the dialog lies over the controls added before it.
    buildDialog();
}

void MoreSettingsScreen::buildButtons() {
    credits_ = addButton(view(), {.x = kLeftColumn, .y = kButtonRow1, .name = "credits"}, "btnCredits", [this] {
        click();
        core.fadeToScene("ui.settings_credits");
    });
    support_ = addButton(view(), {.x = kRightColumn, .y = kButtonRow1, .name = "support"}, "btnSupport", [this] {
        logEvent("Pressed Support button");
        click();
        game.engine.ports.system.openUrl(game.config.makerWebsite + "/support");
    });
    privacy_ = addButton(view(), {.x = kLeftColumn, .y = kButtonRow2, .name = "privacy"}, "btnPrivacyPolicy", [this] {
        logEvent("Pressed Privacy Policy button");
        click();
        game.engine.ports.system.openUrl(game.config.makerWebsite + "/privacy-no-collection/");
    });
    // The empty key makes addButton keep the English label as it stands, whichever language is
    // chosen.
    developerTools_ = addButton(
        view(), {.x = kRightColumn, .y = kButtonRow2, .name = "developer tools"}, "",
        [this] { pressDeveloperTools(); }, "Developer Tools");
    // Hidden (and so untouchable) on arrival until the version is tapped; always there in the
    // development simulator.
    developerTools_->setVisible(game.device.isSimulator);
}

void MoreSettingsScreen::buildCooldownSwitch() {
    auto panel = display.roundedRect(view(), kCentreX, kSwitchPanelY, 560, 80, 10);
    panel->fill = engine::Paint::solid(engine::Color::grey(0, 0.55));
    cooldownSwitch_ = engine::Switch::create(game.engine, {.x = kCentreX - 210,
                                                           .y = kSwitchPanelY,
                                                           .on = settings.hintsCooldownOn,
                                                           .name = "hint cooldown"});
    cooldownSwitch_->onChange = [this](bool on) {
        click();
        // Only the setting: the cooldown itself reads it the next time it is shown or resumed.
        settings.hintsCooldownOn = on;
        game.saveSettings();
    };
    view().insert(cooldownSwitch_->view());
    cooldownLabel_ = display.text(view(), "", kCentreX - 160, kSwitchPanelY,
                                  {.font = game.fonts.georgia, .size = 22, .width = 400, .align = Align::Left});
    cooldownLabel_->anchorX = 0;
    say(*cooldownLabel_, "hintsCooldownTimer");
}

void MoreSettingsScreen::buildVersion() {
    const double y = stage.screenBottom() - kVersionAboveBottom;
    version_ = display.text(view(), "App Version: " + game.config.appVersionString, kCentreX, y,
                            {.size = 18, .align = Align::Centre});
    version_->fill = engine::Paint::solid(engine::Color::grey(0.9));
    // A separate area of 250 by 40 takes the taps, whatever the width of the text; placeForScreen
    // must move the two together.
    versionArea_ = display.hitArea(view(), kCentreX, y, 250, 40, "version");
    onTap(versionArea_, [this] { tapVersion(); });
}

void MoreSettingsScreen::buildDialog() {
    dialog_ = display.group(view());
    dialog_->isVisible = false;
    dialog_->alpha = 0;
    dialogBackdrop_ = display.rect(*dialog_, engine::Stage::centerX(), engine::Stage::centerY(),
                                   engine::Stage::kWidth, engine::Stage::kHeight);
    dialogBackdrop_->fill = engine::Paint::solid(engine::Color::grey(0, 0.9));
    dialogBackdrop_->name = "dialog backdrop";
    // Taking the beginning of a touch keeps it from the controls under the backdrop. The warning
    // and the buttons are added afterwards, so they lie in front of it and still get theirs.
    dialogBackdrop_->addTouchListener(
        [](const engine::TouchEvent& touch) { return touch.phase == engine::TouchEvent::Phase::Began; });
    auto warning = display.text(*dialog_, kWarning, kCentreX, 250,
                                {.font = game.fonts.georgia, .size = 22, .width = 640, .align = Align::Centre});
    warning->fill = engine::Paint::solid({1, 1, 1});
    btnContinue_ = addButton(*dialog_, {.x = kCentreX - 130, .y = 470, .width = 220, .fill = kAccentFill,
                                        .name = "continue"},
                             "btnContinue", [this] { checkAccess(); });
    btnCancel_ = addButton(*dialog_, {.x = kCentreX + 130, .y = 470, .width = 220, .fill = kGreyFill,
                                      .name = "cancel"},
                           "btnCancel", [this] { cancelDialog(); });
}

void MoreSettingsScreen::onShowDid(const engine::Params&) {
    onEvent("resize", [this](const engine::AppEvent&) { placeForScreen(); });
    onKey([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
        leave();
        return true;
    });
}

void MoreSettingsScreen::onHideWill() {
    // A pending field is never made (its timer was the visit's); one that exists goes with the view.
    fieldPending_.reset();
    // The system's text field is no part of the view and would not go with it; removeField closes
    // it.
    removeField();
}

void MoreSettingsScreen::placeForScreen() {
    placeBackButton(0.8, 70, 70);
    title_->y = stage.screenTop() + titleBelowTop();
    const double y = stage.screenBottom() - kVersionAboveBottom;
    version_->y = y;
    versionArea_->y = y;
}

void MoreSettingsScreen::leave() {
    click();
    core.fadeToScene("ui.settings");
}

// --- The way to the developer tools

void MoreSettingsScreen::tapVersion() {
    // The count outlives the visit: once it has reached five, one tap shows the button again.
    ++game.keeps.versionTaps;
    // Tested with >= because the count goes on: a tap in a later visit makes it 6, and a test for
    // exactly 5 would then leave the button hidden.
    if (game.keeps.versionTaps >= kTapsToReveal) developerTools_->setVisible(true);
}

void MoreSettingsScreen::pressDeveloperTools() {
    click();
    if (game.device.isSimulator) {
        core.fadeToScene("ui.settings_developer_tools");
        return;
    }
    openDialog();
}

void MoreSettingsScreen::openDialog() {
    if (dialogOpen_) return;
    dialogOpen_ = true;
    // If an earlier cancel is still fading the dialog out, that tween would work against the new
    // one.
    game.engine.tweens.cancelNode(*dialog_);
    dialog_->isVisible = true;
    tween(dialog_, {.alpha = 1.0}, {.time = kDialogIn});
    if (!fieldWanted()) return;
    // The field comes while the dialog is still fading in, after 300 ms of 500. The id is dropped
    // as soon as the timer fires, so that cancelDialog cancels only a timer still waiting.
    fieldPending_ = after(kFieldDelay, [this] {
        fieldPending_.reset();
        createField();
    });
}

void MoreSettingsScreen::createField() {
    if (!dialogOpen_ || field_) return;
    field_ = display.group(*dialog_);
    field_->name = "code field";
    field_->setPosition(kCentreX, kFieldY);
    auto box = display.rect(*field_, 0, 0, kFieldWidth, kFieldHeight);
    box->fill = engine::Paint::solid({1, 1, 1});
    box->stroke = {engine::Color::grey(0.5), 1};
    fieldText_ = display.text(*field_, kPlaceholder, -kFieldWidth / 2 + 10, 0, {.size = 20, .align = Align::Left});
    fieldText_->anchorX = 0;
    fieldText_->fill = engine::Paint::solid(engine::Color::grey(0.6));
    // The system's field gets the same rectangle as the drawn box, given by its upper-left corner:
    // 120 left of the centre and 20 above it. The callback's text is not used, since checkAccess
    // asks for the current text itself.
    game.engine.ports.system.openTextField(
        {kCentreX - kFieldWidth / 2, kFieldY - kFieldHeight / 2, kFieldWidth, kFieldHeight},
        [this](const std::string&) { checkAccess(); });
    fieldRefresh_ = every(kFieldRefresh, [this] { refreshField(); });
}

void MoreSettingsScreen::refreshField() {
    if (!field_) return;
    const std::string typed = game.engine.ports.system.textFieldText();
    fieldText_->setText(typed.empty() ? kPlaceholder : typed);
    fieldText_->fill = engine::Paint::solid(engine::Color::grey(typed.empty() ? 0.6 : 0));
}

// May be called at any stage, also twice: field_ marks an open system field, so closeTextField is
// called only when there is one to close. The refresh timer stops first, before fieldText_ is let
// go.
void MoreSettingsScreen::removeField() {
    if (fieldRefresh_) game.engine.timers.cancel(*fieldRefresh_);
    fieldRefresh_.reset();
    if (!field_) return;
    game.engine.ports.system.closeTextField();
    field_->removeSelf();
    field_.reset();
    fieldText_.reset();
}

// Reached both from the continue button and from the field's own callback. When fieldWanted() is
// false no field is ever made, and the dialog is only a warning that continue passes.
void MoreSettingsScreen::checkAccess() {
    if (!dialogOpen_) return;
    click();
    if (!fieldWanted()) {
        openDeveloperTools();
        return;
    }
    // Within its first 300 ms there is no field and so nothing to compare: the dialog waits.
    if (!field_) return;
    if (accessCodeMatches(game.engine.ports.system.textFieldText(), game.config.developerAccessCode)) {
        // The page fades away with dialogOpen_ still true. With field_ gone, a further press of
        // continue stops at the test above instead of asking for the change of scene again.
        removeField();
        openDeveloperTools();
        return;
    }
    shakeField();
}

namespace {
// The field's five moves, one after the other, each from where the last one ended.
constexpr std::array<double, 5> kShakeMoves{kCentreX + kShake, kCentreX - kShake, kCentreX + kShake,
                                            kCentreX - kShake, kCentreX};
}  // namespace

void MoreSettingsScreen::shakeField() {
    // A shake under way starts again from the middle.
    game.engine.tweens.cancelNode(*field_);
    field_->x = kCentreX;
    shakeStep(0);
}

// Each move starts the next one when it ends: +10, -10, +10, -10 and 0 around the centre, 100 ms
// each, 500 in all. The chain stops at move 5, or sooner if a cancel has removed the field.
void MoreSettingsScreen::shakeStep(std::size_t move) {
    if (!field_ || move >= kShakeMoves.size()) return;
    tween(field_, {.x = kShakeMoves[move]}, {.time = kShakeStep, .onComplete = [this, move] { shakeStep(move + 1); }});
}

void MoreSettingsScreen::cancelDialog() {
    if (!dialogOpen_) return;
    click();
    dialogOpen_ = false;
    if (fieldPending_) game.engine.timers.cancel(*fieldPending_);
    fieldPending_.reset();
    removeField();
    game.engine.tweens.cancelNode(*dialog_);
    // The end of the fade looks at dialogOpen_ again: a dialog opened anew in these 200 ms must
    // stay visible.
    tween(dialog_, {.alpha = 0.0}, {.time = kDialogOut, .onComplete = [this] {
              if (!dialogOpen_) dialog_->isVisible = false;
          }});
}

void MoreSettingsScreen::openDeveloperTools() { core.fadeToScene("ui.settings_developer_tools"); }

}  // namespace velmorra::game
