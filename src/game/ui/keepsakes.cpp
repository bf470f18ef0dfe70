/*
 * Shows two full-screen viewers: a slideshow of the camera's photos and a picture of one clue with
 * an optional translated text. Each builds its fixed parts in onCreate, adds what depends on the
 * game's state in onShowWill, and takes taps and keys from onShowDid on. The slideshow keeps its
 * photos as a stack in which a turn fades one photo in or out over those beneath, and saves the
 * number reached. Both viewers close by fading to the scene held in the settings, through one
 * shared lookup.
 */
#include "game/ui/keepsakes.hpp"

#include <cmath>
#include <string_view>

#include "game/tables/all_items.hpp"

namespace velmorra::game {

using engine::Stage;

namespace {
constexpr engine::Millis kCloseFade = 400;
constexpr const char* kCloseButton = "images/hud/hud_btn_close.png";
constexpr const char* kCloseSound = "menuButtonClick";

bool isBackKey(const engine::KeyEvent& key) {
    return key.phase == engine::KeyEvent::Phase::Down && (key.name == "back" || key.name == "escape");
}
}  // namespace

// Falls back to the main menu when the stored name is no valid scene name or names a scene that is
// not registered, so closing a viewer has a scene to go to.
SceneName placeToReturnTo(Game& game) {
    auto place = Core::sceneNamed(game.settings().currentScene);
    if (!place || !game.engine.scenes.has(place->str())) return "ui.main_menu";
    return *place;
}

// ---------------------------------------------------------------- the camera's slideshow

namespace {
constexpr const char* kSlideshowBackground = "images/scenes_core/scene_camera_slideshow.jpg";
constexpr const char* kNoMorePhotos = "images/camera/obj_camera_no_images.png";
constexpr engine::Vec2 kPhotoAt{359, 416};
constexpr engine::Vec2 kNoMoreAt{357, 412};
constexpr engine::Vec2 kCounterAt{190, 605};
constexpr engine::Vec2 kNextAt{945, 592};
constexpr engine::Vec2 kPreviousAt{802, 592};
constexpr double kAreaSide = 100;
// On a wide screen the camera sits higher, clear of the cut-off bottom.
constexpr double kWideRaise = 30;
}  // namespace

// Closing reads the stored current scene, so this screen must not store itself there, or it would
// return to itself.
CameraSlideshow::CameraSlideshow(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

std::string CameraSlideshow::pictureOf(const std::string& photo) { return "images/camera/slideshow/" + photo + ".jpg"; }

void CameraSlideshow::onCreate(const engine::Params&) {
    current_ = 1;
    content_ = display.group(view());
    if (game.device.isWide) content_->y = -kWideRaise;
    display.image(*content_, kSlideshowBackground, Stage::centerX(), Stage::centerY());
    // The photos join this group later, in onShowWill. Creating the group before the picture and
    // the counter below keeps those two above the photos.
    stack_ = display.group(*content_);
    noMore_ = display.image(*content_, kNoMorePhotos, kNoMoreAt.x, kNoMoreAt.y);
    noMore_->alpha = 0;
    counter_ = display.text(*content_, "", kCounterAt.x, kCounterAt.y,
                            {.font = "systemBold", .size = 20, .width = 200, .align = engine::TextStyle::Align::Left});
    counter_->fill = engine::Paint::solid({1, 1, 1, 1});
    nextArea_ = display.hitArea(*content_, kNextAt.x, kNextAt.y, kAreaSide, kAreaSide, "next");
    previousArea_ = display.hitArea(*content_, kPreviousAt.x, kPreviousAt.y, kAreaSide, kAreaSide, "previous");
    // The button hangs on the view rather than on the content group, so the raise for wide screens
    // does not shift it from the screen's corner.
    close_ = display.image(view(), kCloseButton);
    close_->name = "close";
    placeClose();
}

void CameraSlideshow::placeClose() {
    const bool wide = game.device.isWide;
    close_->setScale(wide ? 0.7 : 0.8);
    close_->setPosition(stage.screenRight() - (wide ? 85 : 70), stage.screenTop() + 70);
}

void CameraSlideshow::onShowWill(const engine::Params&) {
    const auto& names = game.state.slideshow.names;
    const int count = static_cast<int>(names.size());
    // A later photo lies above an earlier one; only photo 1 shows at first.
    for (const auto& name : names) {
        auto photo = display.image(*stack_, pictureOf(name), kPhotoAt.x, kPhotoAt.y);
        photo->alpha = 0;
        photos_.push_back(photo);
    }
    // With no photos the counter stays empty, and the code below may count on a first photo.
    if (count == 0) return;
    photos_.front()->alpha = 1;
    // The photo shown last, when the saved number is still one of the photos.
    if (auto saved = settings.cameraSlideNumber.value) {
        double number = *saved;
        // Fractions and numbers beyond the photos are ignored, leaving photo 1. With 5 photos, a
        // saved 3 makes photos 1 to 3 opaque and the counter reads "3 / 5", while 6 or 2.5 changes
        // nothing.
        if (number == std::floor(number) && number > 1 && number <= count) current_ = static_cast<int>(number);
    }
    for (int i = 2; i <= current_; ++i) photos_[static_cast<std::size_t>(i - 1)]->alpha = 1;
    writeCounter();
}

void CameraSlideshow::onShowDid(const engine::Params&) {
    onEvent("resize", [this](const engine::AppEvent&) { placeClose(); });
    onTap(close_, [this] { close(); });
    onTap(nextArea_, [this] { next(); });
    onTap(previousArea_, [this] { previous(); });
    onKey([this](const engine::KeyEvent& key) {
        if (!isBackKey(key)) return false;
        close();
        return true;
    });
}

void CameraSlideshow::writeCounter() {
    if (photos_.empty()) {
        counter_->setText("");
        return;
    }
    counter_->setText(std::to_string(current_) + " / " + std::to_string(photos_.size()));
}

// Ends a turn still in progress by putting the stack in its resting state: photos up to the
// current number opaque, later ones transparent. With current_ at 3, indexes 0 to 2 get alpha 1.
// As current_ already holds the running turn's target, a quick second tap starts from where the
// first was heading.
void CameraSlideshow::settle() {
    for (std::size_t i = 0; i < photos_.size(); ++i) {
        game.engine.tweens.cancelNode(*photos_[i]);
        photos_[i]->alpha = static_cast<int>(i) < current_ ? 1 : 0;
    }
}

// Called as the fade starts, not when it ends, so the counter changes at once and the next turn
// counts from the new number. The saved number is what onShowWill reads to resume.
void CameraSlideshow::turnedTo(int number) {
    current_ = number;
    writeCounter();
    settings.cameraSlideNumber.value = number;
    game.saveSettings();
}

void CameraSlideshow::showNoMorePhotos() {
    // Stops a fade-out still running, which would otherwise work against the fade-in on the same
    // alpha.
    game.engine.tweens.cancelNode(*noMore_);
    tween(noMore_, {.alpha = 1.0}, {.time = kNoMoreIn});
    // Every touch starts its own fade-out, so the picture leaves three seconds after the first of
    // several quick touches rather than lingering while the player keeps tapping.
    after(kNoMoreStays, [this] {
        game.engine.tweens.cancelNode(*noMore_);
        tween(noMore_, {.alpha = 0.0}, {.time = kNoMoreOut});
    });
}

// True only with two or more photos and a settled stack, which both turning methods rely on. The
// sound plays even when nothing can turn.
bool CameraSlideshow::beginTurn() {
    core.playSoundFX("selectItem", 0, 0.5);
    if (photos_.empty()) return false;
    if (photos_.size() == 1) {
        showNoMorePhotos();
        return false;
    }
    settle();
    return true;
}

void CameraSlideshow::next() {
    if (!beginTurn()) return;
    const int count = static_cast<int>(photos_.size());
    if (current_ == count) {
        // Wrapping to photo 1: with 4 photos, 2 and 3 vanish at once, unseen behind the opaque
        // photo 4, whose fade then uncovers photo 1.
        for (int i = 2; i < count; ++i) photos_[static_cast<std::size_t>(i - 1)]->alpha = 0;
        tween(photos_.back(), {.alpha = 0.0}, {.time = kTurn});
        turnedTo(1);
        return;
    }
    // The index is zero-based, so current_ picks the photo after the current one. This must run
    // before turnedTo changes the number.
    tween(photos_[static_cast<std::size_t>(current_)], {.alpha = 1.0}, {.time = kTurn});
    turnedTo(current_ + 1);
}

void CameraSlideshow::previous() {
    if (!beginTurn()) return;
    const int count = static_cast<int>(photos_.size());
    if (current_ == 1) {
        // The last photo comes over the first, and the ones between fill in beneath it.
        tween(photos_.back(), {.alpha = 1.0}, {.time = kTurn, .onComplete = [this, count] {
                  // Filling these in before the fade ends would cover photo 1 abruptly with the
                  // last photo but one. If another tap comes mid-fade, settle fills them in
                  // instead.
                  for (int i = 2; i < count; ++i) photos_[static_cast<std::size_t>(i - 1)]->alpha = 1;
              }});
        turnedTo(count);
        return;
    }
    // Fading out the current photo is enough, because the one before it is already opaque beneath.
    tween(photos_[static_cast<std::size_t>(current_ - 1)], {.alpha = 0.0}, {.time = kTurn});
    turnedTo(current_ - 1);
}

void CameraSlideshow::close() {
    // Further taps or key presses during the fade must not repeat the sound or start a second
    // scene change.
    if (leaving_) return;
    leaving_ = true;
    core.playSoundFX(kCloseSound, 0, 1);
    core.fadeToScene(placeToReturnTo(game), kCloseFade);
}

// ---------------------------------------------------------------- the clue viewer

namespace {
constexpr engine::Color kPaleGold = engine::Color::rgb255(236, 219, 160);
}  // namespace

ClueViewer::ClueViewer(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

std::string ClueViewer::pictureOf(const std::string& item) { return "images/clues/" + item + ".jpg"; }

// Only these two clues have a text to translate; for the others the viewer shows the picture
// alone.
std::optional<std::string> ClueViewer::translationOf(const std::string& item) {
    if (item == "clue_oasis_parchment") return "clueOasisParchment";
    if (item == "clue_desert_canyon_entrance_parchment") return "clueDesertCanyonEntranceParchment";
    return std::nullopt;
}

void ClueViewer::onCreate(const engine::Params& params) {
    // A missing parameter, or one that is not a string, leaves clue_ as it was; onShowWill checks
    // the name before using it.
    if (auto it = params.find("clue"); it != params.end()) {
        if (const auto* name = std::get_if<std::string>(&it->second)) clue_ = *name;
    }
    close_ = display.image(view(), kCloseButton);
    close_->setScale(0.9);
    close_->name = "close";
    placeClose();
}

void ClueViewer::placeClose() { close_->setPosition(stage.screenRight() - 70, stage.screenTop() + 70); }

void ClueViewer::onShowWill(const engine::Params&) {
    // Only a clue item's own picture: the name becomes a path.
    if (isKnownItem(clue_) && clue_.find("clue_") != std::string::npos) {
        display.image(view(), pictureOf(clue_), Stage::centerX(), Stage::centerY());
    }
    box_ = display.group(view());
    box_->setPosition(Stage::centerX(), Stage::centerY());
    // The box stays invisible unless onShowDid finds a translation to show in it.
    box_->alpha = 0;
    auto backing = display.roundedRect(*box_, 0, 0, 800, 550, 15);
    backing->fill = engine::Paint::solid({0, 0, 0, 1});
    backing->alpha = 0.85;
    const bool rightToLeft = settings.language == "arabic";
    text_ = display.text(*box_, "", 0, 0,
                         {.font = game.fonts.georgia,
                          .size = 26,
                          .width = 700,
                          .align = rightToLeft ? engine::TextStyle::Align::Right : engine::TextStyle::Align::Left});
    text_->fill = engine::Paint::solid(kPaleGold);
    // The button was made in onCreate, before the picture and the box, which would otherwise be
    // drawn over it.
    close_->toFront();
}

void ClueViewer::onShowDid(const engine::Params&) {
    onEvent("resize", [this](const engine::AppEvent&) { placeClose(); });
    onTap(close_, [this] { close(); });
    onKey([this](const engine::KeyEvent& key) {
        if (!isBackKey(key)) return false;
        close();
        return true;
    });
    // The early returns come after the handlers are set, so the viewer can be closed whether or
    // not there is a translation.
    if (settings.language == "english") return;
    auto key = translationOf(clue_);
    if (!key) return;
    text_->setText(game.texts.getLangText(*key));
    text_->key = *key;
    tween(box_, {.alpha = 1.0}, {.time = kTranslationFade});
}

void ClueViewer::close() {
    if (leaving_) return;
    leaving_ = true;
    core.playSoundFX(kCloseSound, 0, 1);
    core.fadeToScene(placeToReturnTo(game), kCloseFade);
}

}  // namespace velmorra::game
