/*
 * Runs the main settings page: two volume sliders, buttons to other pages and sites, the language
 * list and the confirmation of a game reset. Everything is built once in onCreate; relabel sets
 * the translated texts at each showing and after each choice of a language. A drag goes from the
 * touch to the knob, then to the working volume in game.keeps and to the settings, which are saved
 * when it ends. The reset takes reset_ from Closed through Confirming to Resetting, and
 * saveRestarted_ records whether the periodic save stopped for it runs again.
 */
#include "game/ui/settings_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "game/lib/game_reset.hpp"
#include "game/tables/languages.hpp"

namespace velmorra::game {

using engine::Millis;
using engine::TouchEvent;
using Align = engine::TextStyle::Align;

namespace {
// Each language by the name it calls itself, never translated, in the order of kLanguageKeys.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kLanguageNames{{
    {"english", "English"},
    {"arabic", "العربية"},
    {"chineseSimplified", "简体中文"},
    {"chineseTraditional", "繁體中文"},
    {"danish", "Dansk"},
    {"dutch", "Nederlands"},
    {"french", "Français"},
    {"german", "Deutsch"},
    {"italian", "Italiano"},
    {"japanese", "日本語"},
    {"korean", "한국어"},
    {"norwegian", "Norsk"},
    {"portugal", "Português (PT)"},
    {"brazil", "Português (BR)"},
    {"russian", "Русский"},
    {"spanish", "Español"},
    {"swedish", "Svenska"},
    {"turkish", "Türkçe"},
}};
// A row number must stand for the same language in both tables; a changed order stops the build
// here instead of pairing a row with another language's key.
constexpr bool namesFollowTheKeys() {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i].first != kLanguageKeys[i]) return false;
    return true;
}
static_assert(namesFollowTheKeys(), "the list shows the languages in the order of kLanguageKeys");

// The sliders: their tracks, and the touch area each has around its track.
constexpr double kMusicY = 260;
constexpr double kSoundY = 340;
// The areas reach from x 120 to 800, short of the language list at 820. They extend 30 above and
// below their tracks, which are 80 apart, so 20 stays free between the two.
constexpr double kSliderAreaX = 460;
constexpr double kSliderAreaWidth = 680;
constexpr double kSliderAreaHeight = 60;
const std::string kTrack = "images/buttons/slider_slot.png";
const std::string kMusicKnob = "images/buttons/btn_slider_music.png";
const std::string kSoundKnob = "images/buttons/btn_slider_sound.png";

// The column of controls left of the language list, centred under the sliders.
constexpr double kColumnX = VolumeTrack::kLeft + VolumeTrack::kLength / 2;
constexpr double kNoteY = 405;
constexpr double kNotePadding = 30;
// Buttons of the default width 250 with centres 280 apart leave 30 between them.
constexpr double kButtonsLeftX = kColumnX - 140;
constexpr double kButtonsRightX = kColumnX + 140;
constexpr double kButtonRow1 = 480;
constexpr double kButtonRow2 = 550;
constexpr double kButtonRow3 = 620;
constexpr double kButtonRowStep = kButtonRow2 - kButtonRow1;
// A wide screen shows less of the stage's height: the rows close up under the note so that the
// last one stays whole above the bottom edge.
constexpr double kButtonHalfHeight = 27;
constexpr double kButtonsMargin = 8;
// The highest place the first row may take: 405, plus 16 for half the note's backing, 8 of margin
// and 27 for half a button, makes 456. Its top edge then stays 8 below the note.
constexpr double kFirstButtonRowAtLeast = kNoteY + 16 + kButtonsMargin + kButtonHalfHeight;

// The language list at the right edge: rows 31 apart from 26, a 204-wide strip.
constexpr double kListLeft = 820;
constexpr double kListWidth = 204;
// The last of the 18 rows stands at 26 + 17 * 31 = 553 and its touch area ends at 568, which
// leaves 42 below it. Areas 30 high on a step of 31 do not overlap.
constexpr double kListContentHeight = 610;
constexpr double kFirstRowY = 26;
constexpr double kRowStep = 31;
constexpr double kRadioX = 22;
constexpr double kNameX = 42;
constexpr double kRowAreaWidth = 80;
constexpr double kRowAreaHeight = 30;
const std::string kRadio = "images/buttons/radio_button.png";
const std::string kRadioActive = "images/buttons/radio_button_active.png";

constexpr Millis kOverlayIn = 500;
constexpr Millis kOverlayOut = 200;
constexpr Millis kResettingIn = 200;
constexpr Millis kLeaveAfterReset = 450;

constexpr int kMusicChannel = static_cast<int>(Music::Main);
}  // namespace

// --- The track

double VolumeTrack::knobFor(double fingerX) { return std::clamp(fingerX, kLeft, kRight); }

// Each position up to kSilentUpTo is silence. Beyond it the volume is rounded to whole percents: a
// knob 45.6 percent along the track gives floor(46.1) = 46, so 0.46.
double VolumeTrack::volumeAt(double knobX) {
    const double x = knobFor(knobX);
    if (x <= kSilentUpTo) return 0;
    const double percent = std::floor((x - kLeft) / kLength * 100 + 0.5);
    return percent / 100;
}

// A volume outside 0 to 1 lands on an end of the track. Because volumeAt rounds, going from a knob
// to its volume and back can shift it slightly; a drag therefore keeps the finger's own position
// in knobX.
double VolumeTrack::knobAt(double volume) { return kLeft + std::clamp(volume, 0.0, 1.0) * kLength; }

// --- The screen

SettingsScreen::SettingsScreen(Game& g) : SettingsPage{g} {}

void SettingsScreen::onCreate(const engine::Params&) {
    addBackground();
    title_ = addTitle("btnSettings", kColumnX, titleBelowTop());
    buildSlider(music_, true, kMusicY);
    buildSlider(sound_, false, kSoundY);
    buildNote();
    buildButtons();
    addBackButton();
    onTap(back_, [this] { leave(); });
    buildLanguageList();
    // Built after the other controls, so that its backdrop lies over them.
    buildResetConfirmation();
    placeButtons();
}

// The rows are counted upwards from the last one. With the visible bottom at 768 the last row is
// 620, and the step (620 - 456) / 2 = 82 is cut to 70: 480, 550, 620. With the bottom at 600 the
// last row is 565 and the step 54.5: 456, 510.5, 565.
void SettingsScreen::placeButtons() {
    const double lastRow =
        std::min(kButtonRow3, stage.screenBottom() - kButtonsMargin - kButtonHalfHeight);
    const double step = std::clamp((lastRow - kFirstButtonRowAtLeast) / 2, 0.0, kButtonRowStep);
    const double rows[] = {lastRow - 2 * step, lastRow - step, lastRow};
    auto put = [](engine::Button& button, double y) { button.setPosition(button.group().x, y); };
    put(*rate_, rows[0]);
    put(*newsletter_, rows[0]);
    put(*resetButton_, rows[1]);
    put(*website_, rows[1]);
    put(*btnMoreSettings_, rows[2]);
}

void SettingsScreen::buildSlider(VolumeSlider& slider, bool music, double y) {
    slider.music = music;
    slider.knobX = VolumeTrack::knobAt(workingVolume(music));
    slider.look = engine::Slider::create(game.engine, {.x = kColumnX,
                                                       .y = y,
                                                       .length = VolumeTrack::kLength,
                                                       .value = 0,
                                                       .trackFile = kTrack,
                                                       .handleFile = music ? kMusicKnob : kSoundKnob});
    // The slider is only the look: the area below follows the finger by the screen's own rules.
    slider.look->setEnabled(false);
    view().insert(slider.look->view());
    putKnob(slider, slider.knobX);
    slider.area = display.hitArea(view(), kSliderAreaX, y, kSliderAreaWidth, kSliderAreaHeight,
                                  music ? "music slider" : "sound slider");
    // The listener holds `slider` by reference, so it must be a member that lives as long as the
    // area does, as music_ and sound_ are.
    slider.area->addTouchListener([this, &slider](const TouchEvent& touch) { return dragSlider(slider, touch); });
}

void SettingsScreen::buildNote() {
    // The backing starts with width 0: its width follows from the translated note, which relabel
    // sets and measures.
    noteBacking_ = display.roundedRect(view(), kColumnX, kNoteY, 0, 32, 8);
    noteBacking_->fill = engine::Paint::solid(engine::Color::grey(0, 0.6));
    note_ = display.text(view(), "", kColumnX, kNoteY, {.size = 16, .align = Align::Centre});
    note_->fill = engine::Paint::solid(engine::Color::grey(0.92));
}

void SettingsScreen::buildButtons() {
    rate_ = addButton(view(), {.x = kButtonsLeftX, .y = kButtonRow1, .name = "rate"}, "btnRateApp", [this] {
        logEvent("Pressed Rate App button");
        click();
        game.urls.openRateAppURL();
    });
    newsletter_ = addButton(view(), {.x = kButtonsRightX, .y = kButtonRow1, .name = "newsletter"}, "btnNewsletter",
                            [this] {
                                logEvent("Pressed Newsletter button");
                                click();
                                game.engine.ports.system.openUrl(game.config.newsletterHost + "/h/i/" +
                                                                 game.config.newsletterListId);
                            });
    resetButton_ = addButton(view(), {.x = kButtonsLeftX, .y = kButtonRow2, .name = "reset game"}, "btnResetGame",
                             [this] {
                                 click();
                                 openResetConfirmation();
                             });
    // The maker's address as it is, in every language.
    website_ = addButton(
        view(), {.x = kButtonsRightX, .y = kButtonRow2, .labelSize = 18, .name = "website"}, "",
        [this] {
            logEvent("Pressed Website button");
            click();
            game.engine.ports.system.openUrl(game.config.makerWebsite);
        },
        game.config.makerWebsiteLabel);
    btnMoreSettings_ = addButton(view(), {.x = kColumnX, .y = kButtonRow3, .name = "more settings"},
                                 "btnMoreSettings", [this] {
                                     click();
                                     core.fadeToScene("ui.settings_more_settings");
                                 });
}

void SettingsScreen::buildLanguageList() {
    const double left = listLeft();
    listPanel_ = display.rect(view(), left + kListWidth / 2, engine::Stage::centerY(), kListWidth,
                              engine::Stage::kHeight);
    listPanel_->fill = engine::Paint::solid(engine::Color::grey(0, 0.55));
    languages_ = engine::ScrollView::create(game.engine, {.left = left,
                                                          .top = stage.screenTop(),
                                                          .width = kListWidth,
                                                          .height = stage.screenHeight(),
                                                          .vertical = true,
                                                          .horizontal = false,
                                                          .name = "languages"});
    view().insert(languages_->view());
    engine::Group& content = languages_->content();
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
        const double y = kFirstRowY + kRowStep * static_cast<double>(i);
        LanguageRow& row = rows_[i];
        row.radio = display.image(content, kRadio, kRadioX, y);
        auto name = display.text(content, std::string{kLanguageNames[i].second}, kNameX, y,
                                 {.size = 17, .align = Align::Left});
        name->anchorX = 0;
        name->fill = engine::Paint::solid({1, 1, 1});
        // Only the left 80 of the strip's 204 choose a language; the rest of each row is left for
        // scrolling.
        row.area = display.hitArea(content, kRowAreaWidth / 2, y, kRowAreaWidth, kRowAreaHeight,
                                   "language " + std::string{kLanguageNames[i].first});
        // Taken on touch-down, so a drag that starts on a row's left end chooses rather than scrolls.
        onTap(row.area, [this, i] { chooseLanguage(i); });
    }
    // One active picture serves the whole list: it lies over the plain radio button of the chosen
    // row, and relabel moves it.
    activeRadio_ = display.image(content, kRadioActive, kRadioX, kFirstRowY);
    languages_->setContentSize({kListWidth, kListContentHeight});
}

// With the visible right edge at 1024 the list starts at 820; with the edge at 980 it starts at
// 776.
double SettingsScreen::listLeft() const {
    // At the stage's right edge; a screen narrower than the stage keeps the whole list in view.
    return std::min(kListLeft, stage.screenRight() - kListWidth);
}

void SettingsScreen::buildResetConfirmation() {
    resetOverlay_ = display.group(view());
    resetOverlay_->isVisible = false;
    resetOverlay_->alpha = 0;
    resetBackdrop_ = display.rect(*resetOverlay_, engine::Stage::centerX(), engine::Stage::centerY(),
                                  engine::Stage::kWidth, engine::Stage::kHeight);
    resetBackdrop_->fill = engine::Paint::solid(engine::Color::grey(0, 0.9));
    resetBackdrop_->name = "reset backdrop";
    // Nothing beneath answers while the confirmation shows.
    resetBackdrop_->addTouchListener([](const TouchEvent& touch) { return touch.phase == TouchEvent::Phase::Began; });

    displayConfirm_ = display.group(*resetOverlay_);
    confirmResetText_ = display.text(*displayConfirm_, "", engine::Stage::centerX(), 300,
                                     {.font = game.fonts.georgia, .size = 28, .width = 700, .align = Align::Centre});
    btnOkayConfirmReset_ = addButton(*displayConfirm_,
                                     {.x = engine::Stage::centerX() - 130, .y = 430, .width = 220,
                                      .fill = kAccentFill, .name = "confirm reset"},
                                     "btnResetGame", [this] { confirmReset(); });
    btnCancelConfirmReset_ = addButton(*displayConfirm_,
                                       {.x = engine::Stage::centerX() + 130, .y = 430, .width = 220,
                                        .fill = kGreyFill, .name = "cancel reset"},
                                       "btnCancel", [this] { cancelReset(); });
    displayResettingText_ = display.text(*resetOverlay_, "", engine::Stage::centerX(), engine::Stage::centerY(),
                                         {.font = game.fonts.georgiaBold, .size = 44, .align = Align::Centre});
    displayResettingText_->isVisible = false;
    displayResettingText_->alpha = 0;
}

void SettingsScreen::onShowWill(const engine::Params&) {
    relabel();
    auto fromMenu = game.engine.scenes.variable(std::string{kResetFromMainMenu});
    // The type is tested first because std::get throws on a variant that holds something else. The
    // flag is cleared before it is acted on, so that the confirmation does not open again at the
    // next visit.
    if (fromMenu && std::holds_alternative<bool>(*fromMenu) && std::get<bool>(*fromMenu)) {
        game.engine.scenes.setVariable(std::string{kResetFromMainMenu}, false);
        openResetConfirmation();
    }
}

void SettingsScreen::onShowDid(const engine::Params&) {
    onEvent("resize", [this](const engine::AppEvent&) { placeForScreen(); });
    onKey([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
        // A reset once confirmed runs to its end: the keys wait for it.
        if (reset_ != ResetStep::Resetting) leave();
        return true;
    });
}

void SettingsScreen::onHideWill() {
    // Whatever way the screen is left, the periodic save that the confirmation stopped runs again.
    if (!saveRestarted_) {
        saveRestarted_ = true;
        game.savePeriodically();
    }
    // A drag still under way when the screen goes is saved where it stands.
    for (VolumeSlider* slider : {&music_, &sound_}) {
        if (!slider->touch) continue;
        slider->touch.reset();
        storeVolume(*slider);
        game.saveSettings();
    }
}

void SettingsScreen::placeForScreen() {
    placeBackButton(0.8, 70, 70);
    placeButtons();
    languages_->setViewSize({kListWidth, stage.screenHeight()});
    languages_->setPosition(listLeft(), stage.screenTop());
    listPanel_->x = listLeft() + kListWidth / 2;
    languages_->refresh();
}

void SettingsScreen::leave() {
    click();
    core.fadeToScene("ui.main_menu");
}

// --- The volumes

double& SettingsScreen::workingVolume(bool music) {
    // While game.keeps has no value yet, the saved setting is copied into it; later calls return
    // that copy, so a change made to the setting alone is not seen here. The result is a
    // reference, and dragSlider writes through it.
    auto& kept = music ? game.keeps.musicVolume : game.keeps.soundVolume;
    if (!kept) kept = music ? settings.musicVolume : settings.soundVolume;
    return *kept;
}

// The look counts from 0 to 100, so a knob halfway along the track gives 50. knobX keeps the stage
// position that the drag works with.
void SettingsScreen::putKnob(VolumeSlider& slider, double knobX) {
    slider.knobX = knobX;
    slider.look->setValue((knobX - VolumeTrack::kLeft) / VolumeTrack::kLength * 100);
}

// Changes the settings in memory only; whoever ends a drag must follow it with
// game.saveSettings().
void SettingsScreen::storeVolume(const VolumeSlider& slider) {
    const double volume = workingVolume(slider.music);
    if (slider.music) {
        settings.musicVolume = volume;
        // The main soundtrack follows the knob at once, at the volume itself.
        game.mixer.setVolume(kMusicChannel, volume);
    } else {
        settings.soundVolume = volume;
    }
}

bool SettingsScreen::dragSlider(VolumeSlider& slider, const TouchEvent& touch) {
    switch (touch.phase) {
        case TouchEvent::Phase::Began:
            // The knob stays until the finger moves; the rest of the touch comes here wherever it goes.
            slider.touch = touch.id;
            stage.setFocus(slider.area.get(), touch.id);
            return true;
        case TouchEvent::Phase::Moved: {
            // `touch` is empty when no drag runs, and an empty optional equals no id. Moves of
            // another finger, or of a drag that was broken off, are therefore taken without
            // effect.
            if (slider.touch != touch.id) return true;
            // Knob and value go together, also beyond either end: what the knob shows is stored.
            putKnob(slider, VolumeTrack::knobFor(touch.at.x));
            workingVolume(slider.music) = VolumeTrack::volumeAt(slider.knobX);
            // Heard at once; written when the finger lifts (or at suspend, which saves the settings).
            storeVolume(slider);
            return true;
        }
        case TouchEvent::Phase::Ended:
        case TouchEvent::Phase::Cancelled:
            if (slider.touch != touch.id) return true;
            slider.touch.reset();
            stage.setFocus(nullptr, touch.id);
            // A move already gives 0 in this range. This line is for a touch lifted without having
            // moved, when the working volume may still be a small value above 0.
            if (slider.knobX <= VolumeTrack::kSilentUpTo) workingVolume(slider.music) = 0;
            storeVolume(slider);
            game.saveSettings();
            // The click sounds at the volume just chosen.
            if (!slider.music) click();
            return true;
    }
    return true;
}

// --- The language

void SettingsScreen::relabel() {
    // When languageIndex finds no row for the saved language, the mark stays where it was.
    if (auto row = languageIndex(settings.language)) activeRadio_->y = rows_[*row].radio->y;
    say(*title_, "btnSettings");
    say(*rate_, "btnRateApp");
    say(*newsletter_, "btnNewsletter");
    say(*resetButton_, "btnResetGame");
    say(*btnMoreSettings_, "btnMoreSettings");
    say(*confirmResetText_, "btnResetConfirm");
    say(*btnOkayConfirmReset_, "btnResetGame");
    say(*btnCancelConfirmReset_, "btnCancel");
    // Set by hand rather than through say, because the dots are added to the translation; the key
    // is stored as say would store it.
    displayResettingText_->setText(game.texts.getLangText("btnResetting") + "...");
    displayResettingText_->key = "btnResetting";
    say(*note_, "noAudio");
    // Measured after the text has been set, with 15 to spare on each side. When the translation is
    // empty the backing is hidden, as it would otherwise show as a bare strip.
    noteBacking_->width = note_->width + kNotePadding;
    noteBacking_->isVisible = !note_->text().empty();
    // The heads-up display's tooltip is of no screen; it is told here so that it speaks the new language.
    if (hud.fastTravelTooltip.text) hud.say(*hud.fastTravelTooltip.text, "fastTravelPossible");
}

void SettingsScreen::chooseLanguage(std::size_t row) {
    click();
    const std::string language{kLanguageNames[row].first};
    // Must be set before relabel, which reads settings.language to place the mark.
    settings.language = language;
    game.saveSettings();
    logEvent("Changed language to " + language);
    relabel();
}

// --- The reset

void SettingsScreen::setControlsTakeTouches(bool on) {
    for (VolumeSlider* slider : {&music_, &sound_}) {
        slider->area->takesTouches = on;
        // The finger's focus is on the slider's area, so the backdrop alone would not stop a drag
        // that began before it appeared. The focus is released while the id is still known, before
        // `touch` is reset.
        if (!on && slider->touch) {
            // A drag under way ends where it is, as if the finger had lifted.
            stage.setFocus(nullptr, *slider->touch);
            slider->touch.reset();
            storeVolume(*slider);
            game.saveSettings();
        }
    }
    // The wheel would scroll the list beneath the backdrop.
    languages_->setEnabled(on);
}

void SettingsScreen::openResetConfirmation() {
    if (reset_ != ResetStep::Closed) return;
    reset_ = ResetStep::Confirming;
    // The periodic save rests from here until the confirmation is cancelled, the way out after the
    // reset has begun or the page is hidden, so that it does not fall into the middle of a reset.
    game.cancelSavePeriodically();
    saveRestarted_ = false;
    // If an earlier cancel is still fading the overlay out, its tween must stop before the new one
    // starts.
    game.engine.tweens.cancelNode(*resetOverlay_);
    resetOverlay_->isVisible = true;
    tween(resetOverlay_, {.alpha = 1.0}, {.time = kOverlayIn});
    displayConfirm_->isVisible = true;
    displayResettingText_->isVisible = false;
    displayResettingText_->alpha = 0;
    setControlsTakeTouches(false);
}

void SettingsScreen::cancelReset() {
    if (reset_ != ResetStep::Confirming) return;
    reset_ = ResetStep::Closed;
    saveRestarted_ = true;
    game.savePeriodically();
    click();
    displayConfirm_->isVisible = false;
    game.engine.tweens.cancelNode(*resetOverlay_);
    // The end of the fade looks at reset_ again: a confirmation opened anew before then must stay
    // visible.
    tween(resetOverlay_, {.alpha = 0.0}, {.time = kOverlayOut, .onComplete = [this] {
              if (reset_ == ResetStep::Closed) resetOverlay_->isVisible = false;
          }});
    setControlsTakeTouches(true);
}

void SettingsScreen::confirmReset() {
    if (reset_ != ResetStep::Confirming) return;
    // Set before the work starts: from here on a second press of either button returns at its
    // first test, and the back keys are taken without leaving. The controls stay switched off, as
    // openResetConfirmation left them.
    reset_ = ResetStep::Resetting;
    click();
    GameReset::run(game);
    displayConfirm_->isVisible = false;
    displayResettingText_->isVisible = true;
    tween(displayResettingText_, {.alpha = 1.0}, {.time = kResettingIn});
    after(kResetNotice, [this] { leaveAfterReset(); });
}

// May run several times: each time the fade is refused it comes back 100 ms later, and settle is
// called anew with each try.
void SettingsScreen::leaveAfterReset() {
    // A disk that refused a moment ago may take the new game now; the marker goes once it has.
    GameReset::settle(game.state, game.engine.ports.files);
    if (!core.fadeToScene("ui.main_menu", kLeaveAfterReset, {{"gameReset", true}})) {
        // Another change is under way: try again once it is done.
        after(100, [this] { leaveAfterReset(); });
        return;
    }
    // Reached only once the fade has been accepted; until then the save stays stopped. Setting the
    // flag keeps a later onHideWill from starting the save a second time.
    saveRestarted_ = true;
    game.savePeriodically();
}

}  // namespace velmorra::game
