/*
 * Builds two screens that advertise other games, a sideways-scrolling gallery and a two-picture
 * offer, on a base class that supplies the backdrop, the turning spinner and the helpers for
 * texts, buttons and pictures. Each screen calls buildLook() first in onCreate(), since the later
 * steps and the spinner use the objects it makes. The base then starts the spinner in
 * onShowWill(), and the screens attach their remaining handlers in onShowDid(). Whether a game can
 * be opened is asked of game.urls, and a tap on its picture is logged, sounds a click and opens
 * the game's page. Leaving goes through core.fadeToScene().
 */
#include "game/ui/other_games.hpp"

#include <array>
#include <optional>

namespace velmorra::game {

using engine::Stage;
using engine::TouchEvent;

namespace {
constexpr engine::Millis kFade = 400;
// Thickness in stage units; picture() divides it by the picture's scale before use.
constexpr double kBorder = 3;
const engine::Paint kTitleShade = engine::Paint::gradient({1, 1, 1, 1}, engine::Color::grey(0.82));
const engine::Emboss kDarkGrey{engine::Color::grey(0.25), engine::Color::grey(0.25)};
constexpr auto kCentred = engine::TextStyle::Align::Centre;

// The gallery's games, in their order; this game is not among them.
constexpr std::array<std::string_view, 9> kGallery{"mossgate",   "tallowmere",   "tallowmere_2",
                                                   "pinewhistle", "pinewhistle_2", "ravelstone",
                                                   "ravelstone_2", "dunmarrow",    "sorrelwick"};

constexpr const char* kBackButton = "images/hud/hud_btn_back.png";
}  // namespace

std::string OtherGamesScreen::pictureOf(std::string_view key) {
    return "images/scenes_more_games/" + std::string{key} + ".jpg";
}

OtherGamesScreen::OtherGamesScreen(Game& g, SceneInfo info) : GameScene{g, std::move(info)} {}

bool OtherGamesScreen::compact() const { return game.device.isWide || game.config.publishOnDesktop; }

// Has to run before anything else is added to the view: later objects are drawn over earlier ones,
// so a background added afterwards would cover them. It also sets spinner_ and title_, which
// turnSpinner() and the layout code use without a null check.
void OtherGamesScreen::buildLook(std::string_view titleKey) {
    display.image(view(), kBackground, Stage::centerX(), Stage::centerY());
    spinner_ = display.image(view(), kSpinner, Stage::centerX(), Stage::centerY());
    title_ = display.text(view(), game.texts.getLangText(titleKey), Stage::centerX(), stage.screenTop() + 50,
                          {.font = game.fonts.georgiaBold, .size = 45, .width = 800, .align = kCentred});
    title_->key = std::string{titleKey};
    title_->fill = kTitleShade;
    title_->emboss = kDarkGrey;
}

std::shared_ptr<engine::Text> OtherGamesScreen::say(std::string_view key, double x, double y, double size) {
    auto text = display.text(view(), game.texts.getLangText(key), x, y,
                             {.font = game.fonts.georgia, .size = size, .width = 760, .align = kCentred});
    text->key = std::string{key};
    text->fill = engine::Paint::solid({1, 1, 1, 1});
    return text;
}

// The button comes back already in the view but without a position or an action; the caller sets
// both.
std::shared_ptr<engine::Button> OtherGamesScreen::button(std::string_view key, double width, std::string name) {
    auto b = engine::Button::create(game.engine, {.width = width,
                                                  .height = 40,
                                                  .cornerRadius = 3,
                                                  .fill = engine::Paint::solid({0, 0, 0, 0.5}),
                                                  .overFill = engine::Paint::solid({0, 0, 0, 0.8}),
                                                  .stroke = {{1, 1, 1, 1}, 1},
                                                  .label = game.texts.getLangText(key),
                                                  .labelStyle = {.font = game.fonts.georgia, .size = 18, .align = kCentred},
                                                  .labelColor = {1, 1, 1, 1},
                                                  .name = std::move(name)});
    // The button was given only the translated words, so the key they came from is stored on its
    // label separately.
    b->labelText().key = std::string{key};
    view().insert(b->view());
    return b;
}

std::shared_ptr<engine::Image> OtherGamesScreen::picture(engine::Group& parent, std::string_view key, double x,
                                                         double y, double scale) {
    auto image = display.image(parent, pictureOf(key), x, y);
    // The scale must not be zero, as the border is divided by it. At 0.3 the stroke is 3 / 0.3 =
    // 10 units, which shrinks back to 3 on the stage.
    image->setScale(scale);
    // The border is drawn in the picture's own units: as thick on the stage at any scale.
    image->stroke = {{1, 1, 1, 1}, kBorder / scale};
    image->name = std::string{key};
    return image;
}

// Neither derived screen overrides this, so both get the spinner and the sound from here.
void OtherGamesScreen::onShowWill(const engine::Params&) {
    turnSpinner();
    core.playSoundFX("harp1", 0, 2);
}

// Makes one full turn in 48 seconds, 7.5 degrees a second, and calls itself when the turn is
// complete. The angle goes back to 0 first because the tween runs to the fixed value 360: started
// from 360 it would have nowhere to go. The jump can't be seen, as both angles look the same.
void OtherGamesScreen::turnSpinner() {
    spinner_->rotation = 0;
    tween(spinner_, {.rotation = 360.0}, {.time = kSpinnerTurn, .onComplete = [this] { turnSpinner(); }});
}

// ---------------------------------------------------------------- the gallery

MoreGames::MoreGames(Game& g) : OtherGamesScreen{g, {.storesCurrentScene = false, .showsHud = false}} {}

void MoreGames::onCreate(const engine::Params&) {
    // Created while the screen it was opened from is still the one shown.
    cameFrom_ = game.engine.scenes.currentName();
    buildLook("btnMoreGames");

    gallery_ = engine::ScrollView::create(game.engine, {.left = 0,
                                                        .top = 0,
                                                        .width = Stage::kWidth,
                                                        .height = Stage::kHeight,
                                                        .vertical = false,
                                                        .horizontal = true,
                                                        .name = "games"});
    // Inserted after the look and before the two buttons, so the pictures pass over the background
    // and title but under the buttons.
    view().insert(gallery_->view());
    double lastX = 0;
    // Counts the pictures actually placed, not positions in kGallery, so a skipped game leaves no
    // gap in the rows.
    int place = 0;
    for (std::string_view key : kGallery) {
        // A game this build's store does not have is not offered: no picture that leads nowhere.
        if (!game.urls.hasGamePage(key)) continue;
        // Integer division puts two places in each column: places 0 and 1 stand at x = 330, top
        // and bottom, and place 2 starts the next column at 660.
        double x = kColumnStep * (place / 2 + 1);
        double y = place % 2 == 0 ? kTopRow : kBottomRow;
        ++place;
        lastX = x;
        auto image = picture(gallery_->content(), key, x, y, kPictureScale);
        std::string name{key};
        // The list may still be dragged from a picture, so a picture answers on release: a touch
        // that began on it and ends on it without having become a drag of the list. A touch whose
        // start something above took (a fade) is not a tap of it.
        image->addTouchListener([this, name, weak = std::weak_ptr<engine::Image>{image}](const TouchEvent& e) {
            // The picture holds this listener, so a strong pointer to the picture inside it would
            // keep both alive in a cycle.
            auto self = weak.lock();
            if (!self) return false;
            if (e.phase == TouchEvent::Phase::Began) {
                pressed_ = Press{e.id, e.at, name};
                // Not claimed, so that the list still receives the touch and can turn it into a
                // drag.
                return false;
            }
            if (e.phase != TouchEvent::Phase::Ended) return false;
            // There is one pressed_ for all pictures, so a second finger replaces the first. If
            // touch 1 begins on one picture and touch 2 on another, the end of touch 1 fails the
            // id test and clears the record, and touch 2 then finds none: neither opens a game.
            bool tapped = pressed_ && pressed_->touch == e.id && pressed_->game == name && pressed_->at == e.start &&
                          self->hitTest(e.at);
            pressed_.reset();
            if (!tapped) return false;
            game.analytics.logEvent("More Games Scene", "Pressed " + name + " image");
            core.playSoundFX("menuButtonClick", 0, 1);
            game.urls.openGameURL(name);
            return true;
        });
    }
    // A touch the list took, or one that ended beside the pictures, is no tap of a picture.
    gallery_->viewport().addTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchEvent::Phase::Ended || e.phase == TouchEvent::Phase::Cancelled) pressed_.reset();
        return false;
    });
    gallery_->onScroll = [this](const engine::ScrollEvent& e) {
        // Once scrolling starts the press is forgotten, so a release over the same picture no
        // longer counts as a tap.
        if (e.phase == engine::ScrollEvent::Phase::Began) pressed_.reset();
    };
    // Leaves one column step beyond the centres of the last column. With all nine games the last
    // stands at 330 * 5 = 1650 and the content is 1980 wide; with none, lastX is still 0 and the
    // width is 330.
    gallery_->setContentSize({lastX + kColumnStep, Stage::kHeight});

    const double top = stage.screenTop();
    allGames_ = button("btnAllGamesOnStore", 270, "all games");
    allGames_->setPosition(stage.screenRight() - 150, top + (compact() ? 35 : 50));
    if (game.urls.allAppsUrl()) {
        allGames_->onRelease = [this] {
            game.analytics.logEvent("More Games Scene", "Pressed All games on store button");
            core.playSoundFX("menuButtonClick", 0, 1);
            game.urls.openAllAppsOnStore();
        };
    } else {
        // The Samsung store has no page of the maker's games: the button is not there.
        allGames_->group().alpha = 0;
        // The invisible button is disabled but not removed, because placeForResize() goes on using
        // allGames_.
        allGames_->setEnabled(false);
    }

    back_ = display.image(view(), kBackButton);
    back_->name = "back";
    // Only the compact layout moves the title here; otherwise it stays 50 below the screen's top,
    // where buildLook() put it.
    if (compact()) {
        back_->setScale(0.6);
        back_->setPosition(stage.screenLeft() + 85, top + 40);
        title_->y = top + 35;
    } else {
        back_->setScale(0.8);
        back_->setPosition(stage.screenLeft() + 70, top + 70);
    }
}

// The back button answers only from this point, whereas the pictures and the store button got
// their handlers in onCreate().
void MoreGames::onShowDid(const engine::Params&) {
    onTap(back_, [this] { back(); });
    onEvent("resize", [this](const engine::AppEvent&) { placeForResize(); });
}

// Moves just the objects tied to the screen's edges; the gallery and its pictures keep their stage
// positions.
void MoreGames::placeForResize() {
    const double top = stage.screenTop();
    back_->setPosition(stage.screenLeft() + 70, top + (game.device.isWide ? 40 : 70));
    title_->y = top + 35;
    // The store button keeps to the right edge as the screen changes.
    allGames_->setPosition(stage.screenRight() - 150, allGames_->group().y);
}

void MoreGames::back() {
    core.playSoundFX("menuButtonClick", 0, 1);
    // The screen the gallery was opened from; failing that the game's own place, or the menu.
    auto to = Core::sceneNamed(cameFrom_);
    // The second test keeps the button from leading back to the gallery itself: if cameFrom_ holds
    // this scene's own name, settings.currentScene is used instead.
    if (!to || cameFrom_ == sceneName()) to = Core::sceneNamed(settings.currentScene);
    if (!to) to = SceneName{"ui.main_menu"};
    core.fadeToScene(*to, kFade);
}

// ---------------------------------------------------------------- the offer after the letter

RelatedGames::RelatedGames(Game& g)
    : OtherGamesScreen{g, {.musicType = "story", .storesCurrentScene = true, .showsHud = false}} {}

// The positions given here are the ordinary layout; place() at the end adjusts them, and must come
// last because it uses the title, both pictures, the hint and the button.
void RelatedGames::onCreate(const engine::Params&) {
    buildLook("relatedGamesTitle");
    constexpr double kLeftX = 272, kRightX = 752, kCaptionY = 230;
    say("relatedGamesPart1", kLeftX, kCaptionY, 24);
    say("relatedGamesPart2", kRightX, kCaptionY, 24);
    left_ = picture(view(), kLeftGame, kLeftX, 384, 0.41);
    right_ = picture(view(), kRightGame, kRightX, 384, 0.41);
    hint_ = say("relatedGamesTapImage", Stage::centerX(), 540, 22);
    noThanks_ = button("btnNoThanks", 220, "no thanks");
    noThanks_->setPosition(Stage::centerX(), stage.screenBottom() - 50);
    noThanks_->onRelease = [this] {
        game.analytics.logEvent("Related Games Scene", "Pressed not now");
        core.playSoundFX("menuButtonClick", 0, 1);
        core.fadeToScene("ui.thank_you", kFade);
    };
    place();
}

// Runs at creation and again at each resize, so it sets fixed positions and doesn't add offsets to
// the current ones.
void RelatedGames::place() {
    if (compact()) {
        title_->y = stage.screenTop() + 35;
        // Compared with onCreate(), the pictures rise 9 units, from 384 to 375, and the hint 18,
        // from 540 to 522, which leaves room for the button at 565.
        left_->y = right_->y = 375;
        hint_->y = 522;
        noThanks_->setPosition(Stage::centerX(), 565);
    } else {
        title_->y = stage.screenTop() + 50;
        noThanks_->setPosition(Stage::centerX(), stage.screenBottom() - 50);
    }
}

void RelatedGames::onShowDid(const engine::Params&) {
    for (const auto& [image, key] : {std::pair{left_, kLeftGame}, std::pair{right_, kRightGame}}) {
        // Without a store page the picture stays on the screen but gets no tap handler; the
        // gallery leaves such a game out altogether.
        if (!game.urls.hasGamePage(key)) continue;
        // The handler outlives this loop, so it captures its own copy of the name.
        std::string name{key};
        onTap(image, [this, name] {
            game.analytics.logEvent("Related Games Scene", "Pressed " + name + " image");
            core.playSoundFX("menuButtonClick", 0, 1);
            game.urls.openGameURL(name);
        });
    }
    onEvent("resize", [this](const engine::AppEvent&) { place(); });
}

}  // namespace velmorra::game
