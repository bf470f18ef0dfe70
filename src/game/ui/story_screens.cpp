/*
 * Plays two story letters through one shared, timed sequence and builds the closing screen with
 * its links. StoryLetter creates every picture up front but hidden, then timers reveal them one by
 * one until the Continue word rises from below the screen. A tap on that word latches closing_ and
 * hands over to closeLetter, where the intro zooms into a photo and goes to the island, while the
 * exit letter goes straight to the related games. What differs between the letters sits in the
 * LetterLook each passes in, plus a few overrides. ThankYou stands apart: its buttons and icons
 * open pages or fade to another scene, with leaving_ guarding the fades.
 */
#include "game/ui/story_screens.hpp"

#include <algorithm>

#include "game/ui/menu_words.hpp"

namespace velmorra::game {

using engine::Easing;
using engine::Stage;
using Align = engine::TextStyle::Align;

namespace {
constexpr double kCentreX = Stage::centerX();
constexpr double kCentreY = Stage::centerY();
constexpr engine::Millis kFade = 400;
constexpr engine::Millis kAppear = 1000;
// Room kept between a letter's translation and the top and bottom of its box (about a line, so
// that the first line does not sit on the edge), and the least size it takes.
constexpr double kTranslationMargin = 30;
constexpr double kSmallestTranslationSize = 18;

const engine::Color kPaleGold = engine::Color::rgb255(240, 222, 170);
}  // namespace

// ---------------------------------------------------------------- the letters

StoryLetter::StoryLetter(Game& g, LetterLook look)
    : GameScene{g, {.musicType = "story", .storesCurrentScene = true, .showsHud = false}}, look_{std::move(look)} {}

// Insertion order is drawing order here: the photo goes in after the items and before the letter,
// so it can cover the former and still lie under the latter. The pictures wait at alpha 0, whereas
// Continue is hidden by its position alone.
void StoryLetter::onCreate(const engine::Params&) {
    display.image(view(), look_.background, kCentreX, kCentreY);
    itemsInside_ = display.image(view(), look_.itemsInside, 490, 303);
    itemsInside_->alpha = 0;
    itemsAbove_ = display.image(view(), look_.itemsAbove, 521, 439);
    itemsAbove_->alpha = 0;
    // A look without a photo, such as the exit letter's, leaves photo_ null. Only a letter that
    // names a photo may touch it in its overrides.
    if (!look_.photo.empty()) {
        photo_ = display.image(view(), look_.photo, kCentreX, kCentreY);
        photo_->alpha = 0;
    }
    letter_ = display.image(view(), look_.letter, kCentreX, kCentreY);
    letter_->alpha = 0;

    // The Continue word on its shadow, out of sight below the screen until the letter is read.
    continue_ = display.group(view());
    continue_->setPosition(look_.continueX, stage.screenBottom() + 40);
    auto shadow = display.image(*continue_, "images/buttons/text_drop_shadow.png");
    shadow->alpha = 0.8;
    auto word = addGoldWord(game, *continue_, "btnContinue", 0, 0, 60);
    word->name = "continue";
    shadow->width = word->width + 40;
    shadow->height = word->height;
    shadow->name = "continue";
    // The shadow is the widest part of the group, so its half width decides how near the right
    // edge the group may stand. It is known only now that the word has been measured, which is why
    // x is set a second time: a word 300 wide gives a shadow of 340 and a half width of 170.
    continueHalfWidth_ = shadow->width / 2;
    continue_->x = continueX();
    // Word and shadow both take the tap, so the wider shadow adds to the target. closing_ is
    // shared by the two handlers and set before closeLetter runs, so a second tap on either cannot
    // start the sounds, fades and scene change again.
    onTap(shadow, [this] {
        if (closing_) return;
        closing_ = true;
        closeLetter();
    });
    onTap(word, [this] {
        if (closing_) return;
        closing_ = true;
        closeLetter();
    });

    // The letter's words in the player's language.
    const double boxHeight = game.device.isWide ? look_.wideBoxHeight : 445;
    // Built for every language, English included, and left at alpha 0; onShowWill decides whether
    // it ever appears.
    translation_ = display.group(view());
    translation_->setPosition(kCentreX, kCentreY - 50);
    translation_->alpha = 0;
    auto box = display.roundedRect(*translation_, 0, 0, 800, boxHeight, 15);
    box->fill = engine::Paint::solid(engine::Color::grey(0, 0.85));
    const bool arabic = settings.language == "arabic";
    auto words = display.text(*translation_, game.texts.getLangText(look_.translationKey), 0, 0,
                              {.font = game.fonts.georgia, .size = 26, .width = 700,
                               .align = arabic ? Align::Right : Align::Left});
    words->key = look_.translationKey;
    words->fill = engine::Paint::solid(kPaleGold);
    // The short box of a wide screen cannot hold every language's letter at full size: a longer
    // one is written smaller, so that all of it stays inside the box.
    auto style = words->style();
    // The text is measured again after each setStyle, and the loop stops at the first size that
    // fits. A box of 350 leaves 350 - 60 = 290 for the words, one of 445 leaves 385. From 26 down
    // to 18 there are at most eight steps, so the loop always ends.
    while (words->height > boxHeight - 2 * kTranslationMargin && style.size > kSmallestTranslationSize) {
        style.size -= 1;
        words->setStyle(style);
    }
}

// Fades in the translation for players whose language is not English. The language is asked for
// when the timer fires, not when it is set. An override has to call this one, or the translation
// never shows.
void StoryLetter::onShowWill(const engine::Params&) {
    after(kContinueAt, [this] {
        if (game.texts.langNotEnglish()) tween(translation_, {.alpha = 1.0}, {.time = kAppear});
    });
}

// Sets the timetable of the reveal: items inside, items above, letter, then Continue, each delay
// counted from this call and not from the step before. Moving one constant therefore shifts one
// step only, and the order holds only as long as the constants keep it.
void StoryLetter::onShowDid(const engine::Params&) {
    after(kFirstItemAt, [this] {
        tween(itemsInside_, {.alpha = 1.0}, {.time = 1200});
        core.playSoundFX("introLetter", 0, 3);
    });
    after(kSecondItemAt, [this] {
        tween(itemsAbove_, {.alpha = 1.0}, {.time = kAppear});
        core.playSoundFX("takeItem", 0, 0.2);
    });
    after(kLetterAt, [this] {
        tween(letter_, {.alpha = 1.0}, {.time = kAppear});
        core.playSoundFX("mapOpen", 0, 0.3);
    });
    after(kContinueAt, [this] {
        // Set before the tween starts, so that a resize during the rise already counts the word as
        // risen and puts it at its final height instead of back below the edge.
        risen_ = true;
        tween(continue_, {.y = stage.screenBottom() - kContinueAboveBottom},
              {.time = kAppear, .easing = Easing::OutBack});
        continueRises();
    });
    onEvent("resize", [this](const engine::AppEvent&) { placeContinue(); });
}

// Takes the look's own x unless the shadow would then cross the right edge. With the edge at 960
// and a half width of 170 the limit is 790: the exit letter's 806 becomes 790, the intro's 706
// stays.
double StoryLetter::continueX() const {
    // A long word (the Russian one) stays whole on the screen, its shadow with it.
    return std::min(look_.continueX, stage.screenRight() - continueHalfWidth_);
}

void StoryLetter::placeContinue() {
    // A rise still under way would go on writing y towards the old screen bottom and undo the
    // placement below, so it is cancelled first.
    game.engine.tweens.cancelNode(*continue_);
    continue_->x = continueX();
    // Until it has risen it stays out of sight below the new edge.
    continue_->y = risen_ ? stage.screenBottom() - kContinueAboveBottom : stage.screenBottom() + 40;
}

// ---------------------------------------------------------------- the intro letter

StoryIntro::StoryIntro(Game& g)
    : StoryLetter{g,
                  {.background = "images/scenes_story/scene_story_intro.jpg",
                   .itemsInside = "images/objects_story/obj_story_intro_items_inside.jpg",
                   .itemsAbove = "images/objects_story/obj_story_intro_items_above.jpg",
                   .photo = "images/objects_story/obj_story_intro_photo.jpg",
                   .letter = "images/objects_story/obj_story_intro_letter.jpg",
                   .continueX = 706,
                   .translationKey = "storyIntroText",
                   .wideBoxHeight = 380}} {}

// Runs as Continue starts to rise. The swap is instant, with no fade, so it counts on the letter
// already covering the desk: kContinueAt should stay at least kAppear later than kLetterAt. Once
// closeLetter fades the letter, the photo is what comes into view.
void StoryIntro::continueRises() {
    // The things on the desk give way to the photo, under the letter.
    itemsInside_->alpha = 0;
    itemsAbove_->alpha = 0;
    photo_->alpha = 1;
}

void StoryIntro::closeLetter() {
    core.playSoundFX("menuButtonClick", 0, 1);
    if (translation_->alpha >= 1) tween(translation_, {.alpha = 0.0}, {.time = kAppear});
    core.playSoundFX("mapOpen", 0, 0.2);
    tween(letter_, {.alpha = 0.0}, {.time = kAppear});
    tween(continue_, {.alpha = 0.0}, {.time = kAppear});
    // Into one spot of the photo: the island the letter speaks of.
    after(kZoomAt, [this] {
        // The shift goes with the scale: leaving the slight turn aside, a point 44 left of and 65
        // below the photo's centre lands in the middle of the screen, since 160 - 3.6 * 44 and
        // -235 + 3.6 * 65 are both about 0. Change the scale and the shift must change too, or the
        // zoom ends on another spot.
        tween(photo_, {.x = kCentreX + 160, .y = kCentreY - 235, .xScale = 3.6, .yScale = 3.6, .rotation = 2.8},
              {.time = 1500});
    });
    after(kLeaveAt, [this] {
        core.fadeOutAudioPuzzle();
        core.playAudioMainDelay();
        core.fadeToScene("scenes.island_main_path", 1000);
    });
}

// ---------------------------------------------------------------- the exit letter

StoryExit::StoryExit(Game& g)
    : StoryLetter{g,
                  {.background = "images/scenes_story/scene_story_exit.jpg",
                   .itemsInside = "images/objects_story/obj_story_exit_items_inside.jpg",
                   .itemsAbove = "images/objects_story/obj_story_exit_items_above.jpg",
                   .letter = "images/objects_story/obj_story_exit_letter.jpg",
                   .continueX = 806,
                   .translationKey = "storyExitText",
                   .wideBoxHeight = 350}} {}

// The game counts as completed as soon as this letter is about to show, whether or not Continue is
// ever tapped. The check keeps later visits from saving the steps again.
void StoryExit::onShowWill(const engine::Params& params) {
    StoryLetter::onShowWill(params);
    if (!steps.completedGame) {
        steps.completedGame = true;
        game.saveSteps();
    }
}

void StoryExit::closeLetter() {
    core.playSoundFX("menuButtonClick", 0, 1);
    core.fadeToScene("ui.related_games", kFade);
}

// ---------------------------------------------------------------- the thank-you screen

ThankYou::ThankYou(Game& g) : GameScene{g, {.musicType = "main", .storesCurrentScene = true, .showsHud = false}} {}

// Lays out the screen in two sets of sizes, the tighter one for wide devices. The heights hang
// together: the icon row is centred on the panel's bottom edge, 20 + 350 / 2 = 195 below the
// centre when wide and 40 + 380 / 2 = 230 otherwise.
void ThankYou::onCreate(const engine::Params&) {
    const bool wide = game.device.isWide;
    display.image(view(), "images/scenes_core/scene_thank_you.jpg", kCentreX, kCentreY);
    auto panel = display.roundedRect(view(), kCentreX, kCentreY + (wide ? 20 : 40), 920, wide ? 350 : 380, 15);
    panel->fill = engine::Paint::solid(engine::Color::grey(0, 0.7));
    panel->stroke = {{1, 1, 1, 1}, 2};
    auto title = display.image(view(), "images/objects/obj_main_menu_title_for_postcard.png", kCentreX,
                               stage.screenTop() + (wide ? 65 : 115));
    title->setScale(wide ? 0.36 : 0.45);

    const bool arabic = settings.language == "arabic";
    auto thanks = display.text(view(), game.texts.getLangText("thankYouText"), kCentreX, kCentreY - 50,
                               {.font = game.fonts.georgia, .size = 24, .width = 820,
                                .align = arabic ? Align::Right : Align::Left});
    thanks->key = "thankYouText";
    thanks->fill = engine::Paint::solid({1, 1, 1, 1});

    const engine::Color blue = engine::Color::rgb255(40, 110, 200);
    auto rate = engine::Button::create(game.engine, {.x = kCentreX,
                                                     .y = kCentreY + (wide ? 50 : 60),
                                                     .width = 320,
                                                     .height = 60,
                                                     .cornerRadius = 8,
                                                     .fill = engine::Paint::solid(blue),
                                                     .overFill = engine::Paint::solid(engine::Color::rgb255(30, 85, 160)),
                                                     .label = game.texts.getLangText("btnRateApp"),
                                                     .labelStyle = {.font = game.fonts.georgia, .size = 28,
                                                                    .align = Align::Centre},
                                                     .labelColor = {1, 1, 1, 1},
                                                     .name = "rate"});
    rate->labelText().key = "btnRateApp";
    // Opens a page outside the game and leaves this scene in place, so unlike the buttons that
    // change scene it neither checks nor sets leaving_.
    rate->onRelease = [this] {
        game.analytics.logEvent(kAnalyticsCategory, "Pressed Rate App button");
        click();
        game.urls.openRateAppURL();
    };
    view().insert(rate->view());
    buttons_.push_back(rate);

    const double rowY = kCentreY + (wide ? 110 : 135);
    addRowButton("btnMoreGames", {}, kCentreX - 260, rowY, "more games")->onRelease = [this] {
        if (leaving_) return;
        game.analytics.logEvent(kAnalyticsCategory, "Pressed Other Games button");
        click();
        // leaving_ takes what fadeToScene returns: once a fade is accepted both scene buttons go
        // dead, while a refused one leaves them ready for another tap.
        leaving_ = core.fadeToScene("ui.more_games", kFade);
    };
    addRowButton("btnMainMenu", {}, kCentreX, rowY, "main menu")->onRelease = [this] {
        if (leaving_) return;
        game.analytics.logEvent(kAnalyticsCategory, "Pressed Main Menu button");
        // The finished game is kept as begun at the island, never as this screen.
        settings.currentScene = "scenes.island_main_path";
        settings.currentSceneMusicType = "main";
        game.saveSettings();
        click();
        leaving_ = core.fadeToScene("ui.main_menu", kFade);
    };
    addRowButton({}, game.config.makerWebsiteLabel, kCentreX + 260, rowY, "website")->onRelease = [this] {
        game.analytics.logEvent(kAnalyticsCategory, "Pressed Website button");
        click();
        game.engine.ports.system.openUrl(game.config.makerWebsite);
    };

    const double iconsY = kCentreY + (wide ? 195 : 230);
    const double step = 90;
    // Centres the row for any number of pages: four icons would stand at -135, -45, 45 and 135
    // from the centre. The size becomes a double before 1 is taken off, so an empty list cannot
    // wrap round to a huge number.
    double x = kCentreX - step * (static_cast<double>(kMakerPages.size()) - 1) / 2;
    for (const MakerPage& page : kMakerPages) {
        auto icon = display.image(view(), page.icon, x, iconsY);
        icon->setScale(0.6);
        icon->name = page.name;
        icons_.push_back(icon);
        x += step;
    }
}

// With a key the label is the translated text; with an empty key the given label is used as it is,
// as for the website. Buttons 240 wide set 260 apart leave gaps of 20.
std::shared_ptr<engine::Button> ThankYou::addRowButton(std::string_view key, const std::string& label, double x,
                                                       double y, std::string name) {
    auto button = engine::Button::create(
        game.engine, {.x = x,
                      .y = y,
                      .width = 240,
                      .height = 40,
                      .cornerRadius = 6,
                      .fill = engine::Paint::solid({1, 1, 1, 0.25}),
                      .overFill = engine::Paint::solid(engine::Color::rgb255(40, 110, 200)),
                      .label = key.empty() ? label : game.texts.getLangText(key),
                      .labelStyle = {.font = game.fonts.georgia, .size = 18, .align = Align::Centre},
                      .labelColor = {1, 1, 1, 1},
                      .name = std::move(name)});
    button->labelText().key = std::string{key};
    view().insert(button->view());
    // The scene receives only the view, so this list keeps the Button itself, and the onRelease
    // the caller then sets on it, alive after the call.
    buttons_.push_back(button);
    return button;
}

// Icon i belongs to page i because onCreate fills icons_ in the order of kMakerPages; both must
// keep that order. The icons take no taps until the screen has fully appeared.
void ThankYou::onShowDid(const engine::Params&) {
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        onTap(icons_[i], [this, i] {
            game.analytics.logEvent(kAnalyticsCategory, kMakerPages[i].action);
            click();
            // The page entry holds a pointer to a member of the config, so the address is read
            // from the config at the moment of the tap.
            game.engine.ports.system.openUrl(game.config.*kMakerPages[i].page);
        });
    }
}

void ThankYou::click() { core.playSoundFX("menuButtonClick", 0, 1); }

}  // namespace velmorra::game
