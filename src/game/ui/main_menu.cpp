/*
 * Builds the title screen in onCreate, sets it moving in onShowWill and connects its controls in
 * onShowDid. The global introAnimationCompleted divides the showings: while it is false the
 * airship flies in and the icons and exit button slide in, and afterwards these start from their
 * resting places. The idle motions keep going by starting again from their own onComplete.
 * Controls that change the scene share leaving_, which makes later presses do nothing, and the
 * saved settings decide whether the menu begins with start, continue or reset. Places that depend
 * on the screen's edges come from small helpers, so building, showing and resizing agree.
 */
#include "game/ui/main_menu.hpp"

#include <algorithm>

#include <functional>

#include "game/ui/menu_words.hpp"

namespace velmorra::game {

using engine::Easing;
using engine::Stage;

namespace {
constexpr double kCentreX = Stage::centerX();
constexpr double kCentreY = Stage::centerY();

// The backdrop is built larger and to the left, and eases to rest on each showing.
constexpr double kBackdropBuiltScale = 1.3;
constexpr double kBackdropBuiltShift = -150;
constexpr engine::Millis kBackdropEase = 3500;

// The airship rests over the castle's landing stage; on the first showing of a run it flies in.
constexpr engine::Vec2 kAirshipRest{750, 347};
constexpr double kAirshipRestScale = 0.8;
constexpr engine::Vec2 kAirshipFrom{1010, 270};
constexpr double kAirshipFromScale = 0.3;
constexpr engine::Millis kLanding = 5000;
// In degrees: 10000 over the 5 s of the landing is nearly 28 turns, and the one turn that follows
// takes a whole second, so the propeller is seen to slow once the airship is down.
constexpr double kPropellerLandingTurn = 10000;
constexpr engine::Millis kPropellerLastTurn = 1000;
// y grows downwards, so 353 is 6 units below the resting 347: the airship dips and comes back, and
// does not rise above its rest.
constexpr double kBobLowest = 353;
constexpr engine::Millis kBob = 2000;

// Measured before menu_ is scaled: at the smallest scale of 0.75 the panel covers 315 by 285.
constexpr double kPanelWidth = 420;
constexpr double kPanelHeight = 380;
// Kept between the panel and the title above it, and the screen's bottom below it.
constexpr double kPanelMargin = 8;
// The panel's words stay large enough to read and to tap.
constexpr double kSmallestPanelScale = 0.75;

// The ornament above the title, in the title group's units.
constexpr double kOrnamentY = -150;
constexpr double kOrnamentSink = 20;
constexpr engine::Millis kRingTurn = 15000;
constexpr engine::Millis kOrnamentSinkTime = 1500;
constexpr double kBallRock = 10;
constexpr engine::Millis kBallRockTime = 3000;

constexpr double kIconScale = 0.4;
constexpr double kIconStep = 70;
constexpr engine::Millis kIconsAfter = 600;
constexpr engine::Millis kIconApart = 200;
constexpr engine::Millis kSlide = 1000;
constexpr engine::Millis kExitAfter = 1200;
// How far above the screen's top the exit button starts. It rests 38 below the top, so it travels
// 76 units.
constexpr double kExitDrop = 38;

constexpr engine::Millis kFade = 400;
constexpr engine::Millis kWhiteFade = 1000;
constexpr engine::Millis kOfferFadeIn = 500;

constexpr const char* kNewsletterIcon = "images/buttons/btn_newsletter.png";
}  // namespace

void MainMenu::onCreate(const engine::Params& params) {
    // Created after a reset (or with any parameters), the periodic save starts again: the settings
    // screen stopped it while its confirmation was open.
    if (!params.empty()) game.savePeriodically();
    // Only a bool that is true counts as a reset; a missing entry, a false one or a value of
    // another type leaves game.keeps as it is. The type is tested first because std::get throws on
    // a variant that holds something else.
    if (auto reset = params.find("gameReset");
        reset != params.end() && std::holds_alternative<bool>(reset->second) && std::get<bool>(reset->second)) {
        // Every other screen begins anew: what they keep between visits goes with the old game.
        game.keeps = {};
    }
    // The order matters: placeTitleAndPanel measures the title's picture and moves the panel's
    // group, so both must be built before it. The first word is chosen in this method alone, so a
    // change in the saved game shows when the screen is next created, not when it is merely shown
    // again.
    buildBackdrop();
    buildPanel();
    buildTitle();
    placeTitleAndPanel();
    buildExitButton();
    buildIcons();
    game.newGameNotice.loadNewGameNotification(view(), stage.screenRight() - 130, stage.screenBottom() - 130, 5);
    buildOffer();
    chooseFirstWord();
}

void MainMenu::buildBackdrop() {
    // A child at kCentreX first appears at kCentreX * (1 - 1.3) - 150 + kCentreX * 1.3, which is
    // kCentreX - 150. At position 0 and scale 1, the state of rest, the children's coordinates are
    // the stage's own.
    backdrop_ = display.group(view());
    // Scaled about the stage's centre, so its children stand where they stand at rest.
    backdrop_->setPosition(kCentreX * (1 - kBackdropBuiltScale) + kBackdropBuiltShift,
                           kCentreY * (1 - kBackdropBuiltScale));
    backdrop_->setScale(kBackdropBuiltScale);
    // What is added later is drawn over what came before, so the airship passes in front of the
    // dock and its gate but behind the transparent clouds and the trees.
    display.image(*backdrop_, "images/objects_core/obj_clouds_blue_bg.jpg", kCentreX, 175)->yScale = 1.2;
    display.image(*backdrop_, "images/scenes/scene_castle_airship_dock.png", kCentreX, kCentreY);
    display.image(*backdrop_, "images/objects/obj_castle_airship_dock_gate.jpg", 250, 440);

    airship_ = display.group(*backdrop_);
    airship_->setPosition(kAirshipRest.x, kAirshipRest.y);
    airship_->setScale(kAirshipRestScale);
    // Placed in the airship's own units, so it follows the flight and grows with it. At the
    // resting scale of 0.8 its offset of 180 by 187 becomes 144 by 149.6 on the backdrop, and its
    // own scale of 0.8 becomes 0.64.
    propeller_ = display.image(*airship_, "images/objects/obj_airship_prop.png", 180, 187);
    propeller_->setScale(0.8);
    display.image(*airship_, "images/objects/obj_airship_left.png");

    auto clouds = display.image(*backdrop_, "images/objects_core/obj_clouds_transparent.png", kCentreX, 480);
    clouds->alpha = 0.6;
    clouds->yScale = 1.2;
    display.image(*backdrop_, "images/objects/obj_castle_airship_dock_trees.png", 860, 620);
}

void MainMenu::buildPanel() {
    // The panel and its words in one group, centred on the panel, so that they move and, where
    // the screen is short, shrink together.
    menu_ = display.group(view());
    // Only x is known here; y and the scale wait for placeTitleAndPanel, which needs the title's
    // bounds. The words are placed from the panel's centre, with its edges 190 above and below, so
    // the last one at 135 has 55 units between its middle and the lower edge.
    menu_->x = kCentreX;
    panel_ = display.roundedRect(*menu_, 0, 0, kPanelWidth, kPanelHeight, 12);
    panel_->fill = engine::Paint::solid(engine::Color::grey(0, 0.6));
    panel_->stroke = {{1, 1, 1, 1}, 2};
    panel_->name = "menu panel";

    // The first word stands in one place whichever it is.
    constexpr double firstY = -100;
    startWord_ = addGoldWord(game, *menu_, "btnStart", 0, firstY, 60);
    continueWord_ = addGoldWord(game, *menu_, "btnContinue", 0, firstY, 60);
    resetWord_ = addGoldWord(game, *menu_, "btnResetGame", 0, firstY, 50);
    howToPlayWord_ = addGoldWord(game, *menu_, "btnHowToPlay", 0, -5, 38);
    moreGamesWord_ = addGoldWord(game, *menu_, "btnMoreGames", 0, 65, 38);
    settingsWord_ = addGoldWord(game, *menu_, "btnSettings", 0, 135, 38);
    startWord_->name = "start";
    continueWord_->name = "continue";
    resetWord_->name = "reset";
    howToPlayWord_->name = "how to play";
    moreGamesWord_->name = "more games";
    settingsWord_->name = "settings";
}

void MainMenu::placeTitleAndPanel() {
    const bool wide = game.device.isWide;
    // The title moves first, because the bounds read below are taken on the stage and would
    // otherwise describe its old place.
    title_->setPosition(kCentreX, stage.screenTop() + (wide ? 132 : 165));
    // Under the title, and whole above the screen's bottom: between 4:3 and 16:9 it rises just
    // enough to stand whole. A wide screen has no room for the whole panel between the two, and
    // a title lying over the panel's words reads badly: the panel is drawn smaller there.
    const double below = titleArt_->stageBounds().bottom() + kPanelMargin;
    const double lowest = stage.screenBottom() - kPanelMargin;
    // The share of the panel's 380 units that fits in the free height. With 342 units free the
    // scale is 0.9; with 380 or more it stays 1, and with 285 or fewer it stays 0.75.
    const double scale = std::clamp((lowest - below) / kPanelHeight, kSmallestPanelScale, 1.0);
    menu_->setScale(scale);
    // The smaller y is the higher place. The panel hangs 282 below the title's middle unless its
    // lower edge would then pass `lowest`; at scale 0.9 half the panel is 171, so its middle goes
    // no lower than lowest - 171. The scale has to be settled before this line.
    menu_->y = std::min(title_->y + 282, lowest - kPanelHeight * scale / 2);
}

void MainMenu::buildTitle() {
    const bool wide = game.device.isWide;
    title_ = display.group(view());
    title_->name = "title";
    title_->setScale(wide ? 0.5 : 0.6);
    titleArt_ = display.image(*title_, "images/objects/obj_main_menu_title.png");
    ornament_ = display.group(*title_);
    // The title's scale applies to the ornament too: 150 units up are 90 on the stage at scale 0.6
    // and 75 on a wide screen at 0.5.
    ornament_->y = kOrnamentY;
    ringOne_ = display.image(*ornament_, "images/objects/obj_main_menu_ball_spinner_1.png");
    ringTwo_ = display.image(*ornament_, "images/objects/obj_main_menu_ball_spinner_2.png");
    ringTwo_->alpha = 0.5;
    ball_ = display.image(*ornament_, "images/objects/obj_main_menu_ball.png");
}

void MainMenu::buildExitButton() {
    exit_ = engine::Button::create(game.engine, {.width = 180,
                                                 .height = 40,
                                                 .cornerRadius = 8,
                                                 .fill = engine::Paint::solid({0, 0, 0, 0.5}),
                                                 .overFill = engine::Paint::solid({0, 0, 0, 0.8}),
                                                 .stroke = {{1, 1, 1, 0.6}, 1},
                                                 .label = capitals(game, "btnExitGame"),
                                                 .labelStyle = {.font = game.fonts.phosphate, .size = 22,
                                                                .align = engine::TextStyle::Align::Centre},
                                                 .labelColor = {1, 1, 1, 1},
                                                 .name = "exit"});
    exit_->labelText().key = "btnExitGame";
    exit_->onRelease = [this] {
        if (leaving()) return;
        click();
        game.engine.ports.system.quit();
    };
    exit_->setPosition(stage.screenLeft() + 100, exitRestY());
    view().insert(exit_->view());
    // Apple's phones and tablets have no way for an application to quit itself.
    if (game.config.publishForAppStore == 1 && !game.config.publishOnDesktop) {
        // The button is hidden and disabled but still exists, so slideIn and placeForScreen can
        // move it without asking whether this build shows it.
        exit_->setVisible(false);
        exit_->setEnabled(false);
    }
}

void MainMenu::buildIcons() {
    std::vector<const char*> pictures;
    for (const MakerPage& page : kMakerPages) pictures.push_back(page.icon);
    // The newsletter must stay last: the tap handlers in onShowDid take any index from
    // kMakerPages.size() upwards for it, and the lower ones as indexes into kMakerPages.
    pictures.push_back(kNewsletterIcon);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto icon = display.image(view(), pictures[i], iconRestX(), iconY(i));
        icon->setScale(kIconScale);
        icon->name = i < kMakerPages.size() ? kMakerPages[i].name : "newsletter";
        icons_.push_back(icon);
    }
}

void MainMenu::buildOffer() {
    offer_ = display.group(view());
    // The alpha also records whether the offer is open: openOffer does nothing once it is above 0.
    offer_->alpha = 0;
    offerBackground_ = display.rect(*offer_, kCentreX, kCentreY, Stage::kWidth, Stage::kHeight);
    offerBackground_->fill = engine::Paint::solid(engine::Color::grey(0, 0.9));
    offerBackground_->name = "offer";

    auto title = display.text(*offer_, game.texts.getLangText("learnToPlayBeforeStarting"), kCentreX, kCentreY - 110,
                              {.font = game.fonts.georgia, .size = 36, .width = 700,
                               .align = engine::TextStyle::Align::Centre});
    title->key = "learnToPlayBeforeStarting";
    title->fill = engine::Paint::solid({1, 1, 1, 1});
    auto line = display.text(*offer_, game.texts.getLangText("accessFromMainMenu"), kCentreX, kCentreY - 20,
                             {.font = game.fonts.georgia, .size = 22, .width = 700,
                              .align = engine::TextStyle::Align::Centre});
    line->key = "accessFromMainMenu";
    line->fill = engine::Paint::solid(engine::Color::grey(0.7));

    // Makes either answer of the offer, leaving onRelease to be set below. The pressed colour is
    // the fill at 80 percent, so 40, 110, 200 darkens to 32, 88, 160.
    auto button = [this](std::string_view key, double x, engine::Color fill, std::string name) {
        const engine::Color pressed{fill.r * 0.8, fill.g * 0.8, fill.b * 0.8, 1};
        auto b = engine::Button::create(game.engine, {.x = x,
                                                      .y = kCentreY + 80,
                                                      .width = 260,
                                                      .height = 60,
                                                      .cornerRadius = 8,
                                                      .fill = engine::Paint::solid(fill),
                                                      .overFill = engine::Paint::solid(pressed),
                                                      .label = game.texts.getLangText(key),
                                                      .labelStyle = {.font = game.fonts.georgia, .size = 24,
                                                                     .align = engine::TextStyle::Align::Centre},
                                                      .labelColor = {1, 1, 1, 1},
                                                      .name = std::move(name)});
        b->labelText().key = std::string{key};
        offer_->insert(b->view());
        return b;
    };
    okay_ = button("btnOkay", kCentreX - 150, engine::Color::rgb255(40, 110, 200), "okay");
    noThanks_ = button("btnNoThanks", kCentreX + 150, engine::Color::grey(0.45), "no thanks");
    okay_->onRelease = [this] {
        if (leaving()) return;
        game.analytics.logEvent(kAnalyticsCategory, "Pressed How to play overlay OK button");
        // Saved before the scene changes, so a player who comes back from the tutorial and presses
        // start goes straight into the story.
        settings.overlayHowToPlayClosed = true;
        game.saveSettings();
        click();
        goTo("ui.settings_how_to_play");
    };
    noThanks_->onRelease = [this] {
        if (leaving()) return;
        // Neither the click nor leaving_ is handled here, since startSequence does both. Setting
        // leaving_ at this point would make startSequence return at once and the game would not
        // begin.
        settings.overlayHowToPlayClosed = true;
        game.saveSettings();
        startSequence();
    };
}

void MainMenu::chooseFirstWord() {
    firstWord_ = FirstWord::Start;
    if (!settings.currentScene.empty()) firstWord_ = FirstWord::Continue;
    // A completed game offers only its reset, whatever scene it saved.
    if (steps.completedGame) firstWord_ = FirstWord::Reset;
    // The three words lie on the same spot, so exactly one may be opaque. A finished game with a
    // saved scene passes both tests above, and the later one wins: reset is shown and continue is
    // not.
    startWord_->alpha = firstWord_ == FirstWord::Start ? 1 : 0;
    continueWord_->alpha = firstWord_ == FirstWord::Continue ? 1 : 0;
    resetWord_->alpha = firstWord_ == FirstWord::Reset ? 1 : 0;
}

// ---------------------------------------------------------------- showing

void MainMenu::onShowWill(const engine::Params&) {
    // The flag is read here and set only in onShowDid, so both halves of the first showing take
    // the same branch: the landing starts here and the slide-in there.
    if (!game.globals.introAnimationCompleted) {
        land();
    } else {
        // With the backdrop already at rest, the easing in onShowDid has nothing left to move on
        // these showings. The icons and the exit button are placed again from the screen's present
        // edges.
        backdrop_->setPosition(0, 0);
        backdrop_->setScale(1);
        for (std::size_t i = 0; i < icons_.size(); ++i) icons_[i]->setPosition(iconRestX(), iconY(i));
        exit_->setPosition(stage.screenLeft() + 100, exitRestY());
        bob();
    }
    turnRings();
    sinkOrnament();
    rockBall();
}

void MainMenu::onShowDid(const engine::Params&) {
    game.newGameNotice.animateIn();
    tween(backdrop_, {.x = 0.0, .y = 0.0, .xScale = 1.0, .yScale = 1.0},
          {.time = kBackdropEase, .easing = Easing::InOutQuad});
    loopSound("ambienceWindBlowing", 0.8, 7);
    if (!game.globals.introAnimationCompleted) {
        // Set as the motions begin, not when they end, so leaving the menu in the middle of the
        // landing does not bring it back on the next showing.
        game.globals.introAnimationCompleted = true;
        slideIn();
    }

    onEvent("resize", [this](const engine::AppEvent&) { placeForScreen(); });
    onKey([this](const engine::KeyEvent& key) {
        if (key.name != "back" && key.name != "escape") return false;
        // The question opens on the press alone, but the release returns true as well, so both
        // halves of the key count as handled here. While a scene change is under way the key is
        // swallowed without asking.
        if (key.phase == engine::KeyEvent::Phase::Down && !leaving()) askToQuit();
        return true;
    });

    onTap(startWord_, [this] { start(); });
    onTap(continueWord_, [this] { continueSequence(); });
    // Each of these words leads to a screen of its own with the click, reporting what it is.
    auto leadsTo = [this](const std::shared_ptr<engine::Text>& word, SceneName scene, const char* action,
                          std::function<void()> first = {}) {
        // The handler keeps copies of its values, because it runs long after onShowDid has
        // returned and its locals are gone. A press that comes while leaving is neither reported
        // nor heard. `first` runs before goTo, so whatever it sets is in place when the next
        // screen is requested.
        onTap(word, [this, scene, action, first] {
            if (leaving()) return;
            if (action != nullptr) game.analytics.logEvent(kAnalyticsCategory, action);
            if (first) first();
            click();
            goTo(scene);
        });
    };
    // The settings screen opens its reset confirmation at once when it finds the shared value.
    leadsTo(resetWord_, "ui.settings", "Pressed Reset button",
            [this] { game.engine.scenes.setVariable(kResetFromMainMenu, true); });
    leadsTo(howToPlayWord_, "ui.settings_how_to_play", "Pressed How to Play button");
    leadsTo(moreGamesWord_, "ui.more_games", "Pressed More Games button");
    // The null action means that this press is not reported.
    leadsTo(settingsWord_, "ui.settings", nullptr);
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        onTap(icons_[i], [this, i] {
            if (leaving()) return;
            // This has to be known before kMakerPages is indexed: for the newsletter i equals its
            // size, one past the last entry. leaving_ stays false throughout, so the menu still
            // answers when the player returns from the page.
            const bool newsletter = i >= kMakerPages.size();
            game.analytics.logEvent(kAnalyticsCategory,
                                    newsletter ? "Pressed Newsletter button" : kMakerPages[i].action);
            click();
            // The menu stays behind the browser.
            game.engine.ports.system.openUrl(newsletter ? newsletterPage(game.config)
                                                        : game.config.*kMakerPages[i].page);
        });
    }
    // Nothing beneath the offer hears a touch while it is shown.
    onTap(offerBackground_, [] {});
}

void MainMenu::onHideWill() { game.newGameNotice.remove(); }

// ---------------------------------------------------------------- motions

void MainMenu::land() {
    core.playSoundFX("airshipLanding", 0, 0.6);
    airship_->setPosition(kAirshipFrom.x, kAirshipFrom.y);
    airship_->setScale(kAirshipFromScale);
    // The bobbing waits for the landing to finish because both drive the airship's y; run
    // together, they would pull it towards different places.
    tween(airship_, {.x = kAirshipRest.x, .y = kAirshipRest.y, .xScale = kAirshipRestScale, .yScale = kAirshipRestScale},
          {.time = kLanding, .onComplete = [this] { bob(); }});
    // A tween's target is an absolute value, so the turn is added to the present rotation, here
    // and again for the last turn.
    tween(propeller_, {.rotation = propeller_->rotation + kPropellerLandingTurn},
          {.time = kLanding, .onComplete = [this] {
               tween(propeller_, {.rotation = propeller_->rotation + 360}, {.time = kPropellerLastTurn});
           }});
}

void MainMenu::bob() {
    // Down 6 units in 2 s and back in 2 s, then the same again: each round is started by the end
    // of the one before, so a cancelled tween also ends the bobbing.
    tween(airship_, {.y = kBobLowest}, {.time = kBob, .easing = Easing::OutSine, .onComplete = [this] {
              tween(airship_, {.y = kAirshipRest.y}, {.time = kBob, .easing = Easing::OutSine,
                                                      .onComplete = [this] { bob(); }});
          }});
}

void MainMenu::turnRings() {
    // A full turn looks the same as none, so going back to 0 does not show, and without it the
    // next tween would run from 360 to 360 and the rings would stand still. Both take the same 15
    // s, so the end of the second restarts the pair.
    ringOne_->rotation = 0;
    ringTwo_->rotation = 0;
    tween(ringOne_, {.rotation = 360.0}, {.time = kRingTurn});
    tween(ringTwo_, {.rotation = -360.0}, {.time = kRingTurn, .onComplete = [this] { turnRings(); }});
}

void MainMenu::sinkOrnament() {
    // From -150 to -130 and back in 3 s. The 20 units are the title group's, so the ornament moves
    // 12 on the stage at scale 0.6 and 10 on a wide screen.
    tween(ornament_, {.y = kOrnamentY + kOrnamentSink},
          {.time = kOrnamentSinkTime, .easing = Easing::InOutSine, .onComplete = [this] {
               tween(ornament_, {.y = kOrnamentY}, {.time = kOrnamentSinkTime, .easing = Easing::InOutSine,
                                                    .onComplete = [this] { sinkOrnament(); }});
           }});
}

void MainMenu::rockBall() {
    // The ball leans 10 degrees to one side and returns upright, 6 s for the round; it does not
    // swing past 0 to the other side.
    tween(ball_, {.rotation = kBallRock}, {.time = kBallRockTime, .easing = Easing::InOutSine, .onComplete = [this] {
              tween(ball_, {.rotation = 0.0}, {.time = kBallRockTime, .easing = Easing::InOutSine,
                                               .onComplete = [this] { rockBall(); }});
          }});
}

void MainMenu::slideIn() {
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        // The icons go beyond the left edge at once and wait there for their turn. The delays run
        // from the bottom icon upwards: 600 ms for the first, 800 for the second, 1000 for the
        // third. OutBack carries each a little past its place before it settles.
        icons_[i]->x = stage.screenLeft() - 50;
        tween(icons_[i], {.x = iconRestX()},
              {.time = kSlide,
               .delay = kIconsAfter + static_cast<engine::Millis>(i) * kIconApart,
               .easing = Easing::OutBack});
    }
    exit_->group().y = stage.screenTop() - kExitDrop;
    tween(exit_->view(), {.y = exitRestY()}, {.time = kSlide, .delay = kExitAfter, .easing = Easing::OutBack});
}

void MainMenu::placeForScreen() {
    placeTitleAndPanel();
    // A slide-in still under way ends at once in the new place.
    game.engine.tweens.cancelNode(exit_->group());
    exit_->setPosition(stage.screenLeft() + 100, exitRestY());
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        game.engine.tweens.cancelNode(*icons_[i]);
        icons_[i]->setPosition(iconRestX(), iconY(i));
    }
}

double MainMenu::iconRestX() const { return stage.screenLeft() + (game.device.isWide ? 75 : 50); }

double MainMenu::iconY(std::size_t fromBottom) const {
    // The first icon stands 50 above the screen's bottom and each further one 70 higher, so index
    // 2 is 190 above it.
    return stage.screenBottom() - 50 - kIconStep * static_cast<double>(fromBottom);
}

// ---------------------------------------------------------------- the controls

void MainMenu::click() { core.playSoundFX("menuButtonClick", 0, 1); }

// leaving_ takes the answer of fadeToScene, so if that returns false the menu goes on answering
// presses.
void MainMenu::goTo(SceneName scene) { leaving_ = core.fadeToScene(scene, kFade); }

void MainMenu::start() {
    if (leaving()) return;
    if (!settings.overlayHowToPlayClosed) {
        openOffer();
        return;
    }
    startSequence();
}

void MainMenu::openOffer() {
    // A second press of start while the offer is fading in or open neither clicks nor starts the
    // fade again.
    if (offer_->alpha > 0) return;
    click();
    // Brings the offer over anything added to the view since it was built.
    offer_->toFront();
    tween(offer_, {.alpha = 1.0}, {.time = kOfferFadeIn});
}

void MainMenu::startSequence() {
    if (leaving()) return;
    // Set before anything is started, so a second press cannot start the timer, the music and the
    // fade twice. It is reached from start() and from the offer's refusal, which is why it tests
    // leaving() itself.
    leaving_ = true;
    game.startGameplayTimer();
    // The letter is read to the puzzle music.
    core.fadeOutAudioMain();
    core.playAudioPuzzleDelay();
    click();
    core.fadeWhiteToScene("ui.story_intro", kWhiteFade);
    core.playSoundFX("harp1", 0, 1);
}

void MainMenu::continueSequence() {
    if (leaving()) return;
    auto scene = Core::sceneNamed(settings.currentScene);
    // Two things can fail: the saved text may name no scene, or the name may be one the engine has
    // not registered. Both are tested before leaving_ is set, because returning with it set would
    // leave a menu that no longer answers.
    if (!scene || !game.engine.scenes.has(scene->str())) {
        // A saved name this build cannot show: the player stays on the menu, nothing changed.
        game.engine.log("main menu: the saved scene \"" + settings.currentScene + "\" cannot be shown");
        return;
    }
    leaving_ = true;
    const std::string& type = settings.currentSceneMusicType;
    // "main" (and any name of no soundtrack) leaves the main music playing on.
    if (type != "main") {
        if (auto music = Core::musicOfType(type)) {
            core.fadeOutAudioMain();
            core.playAudioDelay(*music);
        }
    }
    // A hint wait that was still running when the game was saved goes on from there; at 0 there is
    // nothing to count down.
    if (settings.hintsCooldownSecondsLeft > 0) game.hints.runCooldownTimer();
    click();
    core.fadeWhiteToScene(*scene, kWhiteFade);
    core.playSoundFX("harp1", 0, 1);
}

void MainMenu::askToQuit() {
    engine::System& system = game.engine.ports.system;
    // Drawn in the game's own words, so every language's letters show. Return cancels and a
    // second escape leaves, as the system's box had it.
    game.alerts.open({.title = game.texts.getLangText("btnExitGameConfirm"),
                      .buttons = {"Cancel", game.texts.getLangText("btnExitGame")},
                      .returnButton = 1,
                      .escapeButton = 2,
                      .done = [&system](int button) {
                          if (button == 2) system.quit();
                      }});
}

}  // namespace velmorra::game
