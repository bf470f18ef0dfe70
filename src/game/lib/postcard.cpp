/*
 * Runs the postcard editor and keeps its cards as PNG files in the documents folder. `newPostcard`
 * captures the scene and shrinks the picture to a card, and `buildAroundCard` adds the controls
 * once that tween ends. Sharing and saving both go through `writePostcard`, which renders the card
 * group to a file and then lists its name in the saved game state; `close` takes the editor down.
 * Timers and tweens run under `owner_` and come back later, so the editor callbacks check
 * `editor_` and its `closing` flag before they touch it. Sharing a listed card and the
 * new-postcard tooltip work without an open editor.
 */
#include "game/lib/postcard.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "game/app/game.hpp"

namespace velmorra::game {

using engine::Stage;
using engine::TouchEvent;

namespace {
constexpr auto kCentred = engine::TextStyle::Align::Centre;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kBlack{0, 0, 0, 1};
constexpr const char* kBackButton = "images/hud/hud_btn_back.png";
constexpr const char* kTitleArt = "images/objects/obj_main_menu_title_for_postcard.png";
constexpr const char* kLogo = "images/objects_core/launch_logo.png";
// The length is given by hand so that the view covers exactly the eight signature bytes that
// `pngSize` compares with `substr(0, 8)`.
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
// The signature, the IHDR chunk's length and type, then its width and height.
constexpr std::size_t kPngHeader = 24;

bool began(const TouchEvent& e) { return e.phase == TouchEvent::Phase::Began; }

// Reads four bytes with the highest first, so 00 00 02 80 gives 2 * 256 + 128 = 640. The caller
// must have checked that `at + 3` lies inside `bytes`.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    // The step through unsigned char matters: where char is signed, a byte such as 0x80 would
    // widen to 0xFFFFFF80 and spoil the higher bytes of the sum.
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}
}  // namespace

// One editor, from `newPostcard` until it closes. Everything of it hangs from `layer`.
struct Postcard::Editor {
    std::shared_ptr<engine::Group> layer;
    // Hangs from `layer` and not from `group`, so it darkens the scene without getting into the
    // written file.
    std::shared_ptr<engine::RectShape> dimmer;
    std::shared_ptr<engine::Group> group;   // the card group: what the file holds
    // Either the captured image or a plain rectangle when no capture succeeded, hence the base
    // node type.
    engine::NodePtr card;
    std::string capture;                    // the picture of the scene, let go on closing
    // The stage size stands in until a capture supplies the real one, so the card's scale and
    // height can be worked out without a picture too.
    double pictureWidth = engine::Stage::kWidth;
    double pictureHeight = engine::Stage::kHeight;
    // Counts from 1 to `kGreetings`, because the number is pasted into the text key, as in
    // `postcardGreeting1`.
    int greeting = 1;
    // From here to `greetingShadow` the pointers stay null until the shrink tween ends and
    // `buildAroundCard` runs, so code that may run earlier has to test them.
    std::shared_ptr<engine::Image> back;
    std::shared_ptr<engine::Text> tapHint;
    std::shared_ptr<engine::Text> shareLabel;
    std::shared_ptr<engine::Image> shareButton;
    // Set only on builds with `publishOnDesktop`; elsewhere it stays null for the editor's whole
    // life.
    std::shared_ptr<engine::Image> saveButton;
    std::shared_ptr<engine::Text> greetingText;
    std::shared_ptr<engine::Text> greetingShadow;
    std::shared_ptr<engine::Group> loading;
    // 0 means that no listener is registered, which is what the removal code tests.
    engine::ListenerId resume = 0;
    // Keys taken while the editor is open: they do nothing to it, and must not reach the scene
    // behind, whose back key would leave for another place under the open editor.
    engine::ListenerId keys = 0;
    // Set at the start of `close`. During the fade the editor still exists, and this flag keeps it
    // from being closed twice, shared, saved or built up further.
    bool closing = false;
};

Postcard::Postcard(Game& game) : game_{game}, engine_{game.engine}, owner_{game.engine.newOwner()} {}

Postcard::~Postcard() {
    // The timers and tweens started here call back into this object and carry `owner_`, so the
    // owner is ended before the nodes they work on are taken away.
    engine_.endVisit(owner_);
    if (editor_) {
        if (editor_->resume != 0) engine_.stage.removeListener(editor_->resume);
        if (editor_->keys != 0) engine_.stage.removeListener(editor_->keys);
        editor_->layer->removeSelf();
    }
    if (tooltip_) tooltip_->removeSelf();
}

// ---------------------------------------------------------------- names and files

std::string Postcard::fileNameFor(const std::tm& t) {
    // `tm` counts years from 1900 and months from 0, hence the two additions. Numbers are not
    // padded: hour 9, minute 7, second 3 end the name in `_9.7.3.png`, so sorting names as text
    // does not sort them by time.
    return fmt::format("postcard_{}-{}-{}_{}.{}.{}.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                       t.tm_min, t.tm_sec);
}

bool Postcard::isPostcardName(std::string_view name) {
    // A bare `.png` has four characters and is refused, so at least one character must stand
    // before the ending.
    if (name.size() <= 4 || name.size() > 255 || !name.ends_with(".png")) return false;
    // Never a way out of the documents folder, whatever the list was made to hold.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    return true;
}

std::optional<engine::Size> Postcard::pngSize(std::string_view start) {
    // The size test comes first because the later reads reach up to byte 23. In a PNG, bytes 8 to
    // 11 hold the chunk length and 12 to 15 its type, so width starts at 16 and height at 20.
    if (start.size() < kPngHeader || start.substr(0, 8) != kPngSignature || start.substr(12, 4) != "IHDR")
        return std::nullopt;
    std::uint32_t w = bigEndian(start, 16), h = bigEndian(start, 20);
    // A returned size is never zero on either side and never above 16777216, so a caller may
    // divide by it.
    if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) return std::nullopt;
    return engine::Size{static_cast<double>(w), static_cast<double>(h)};
}

std::optional<engine::Size> Postcard::storedSize(const std::string& filename) {
    // The name is checked before the disk is touched, since it can come from the stored list.
    if (!isPostcardName(filename)) return std::nullopt;
    // Only the first 24 bytes are read, so asking for the size does not load or decode the whole
    // picture.
    auto start = engine_.ports.files.readStart(filename, kPngHeader, engine::BaseDir::Documents);
    if (!start) return std::nullopt;
    return pngSize(*start);
}

std::string Postcard::freeName() {
    auto seconds = static_cast<std::time_t>(engine_.ports.clock.wallSeconds());
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::string base = fileNameFor(local);
    // A name counts as taken if it is listed or if a file has it. Checking both keeps a new card
    // from overwriting a file that is not listed and from doubling an entry whose file is gone.
    auto taken = [&](const std::string& name) {
        return game_.state.postcards.contains(name) || engine_.ports.files.exists(name, engine::BaseDir::Documents);
    };
    std::string name = base;
    // Two cards made within one second get the same base name. The four characters of `.png` are
    // cut off and a number is put in, so `..._9.7.3.png` is followed by `..._9.7.3_2.png`, then
    // `_3`.
    for (int n = 2; taken(name); ++n) name = fmt::format("{}_{}.png", base.substr(0, base.size() - 4), n);
    return name;
}

std::optional<std::string> Postcard::writePostcard() {
    if (!editor_) return std::nullopt;
    std::string name = freeName();
    engine::Renderer* renderer = engine_.ports.renderer;
    // Only `group` is rendered: the card, the greeting with its shadow, the title and the logo.
    // Buttons, hints, the dimmer and the loading overlay hang from `layer`, so they may be visible
    // at this moment without showing in the file.
    if (renderer == nullptr || !renderer->saveAsPng(*editor_->group, name, engine::BaseDir::Documents)) {
        engine_.log("could not write the postcard " + name);
        // A half-written file is no postcard.
        engine_.ports.files.remove(name, engine::BaseDir::Documents);
        return std::nullopt;
    }
    // The name is listed and saved only after the file has been written, so a failed write adds no
    // entry.
    game_.state.postcards.names.push_back(name);
    game_.state.savePostcards();
    return name;
}

void Postcard::deletePostcard(const std::string& filename) {
    auto& postcards = game_.state.postcards;
    // The entry leaves the list before the name is checked. A malformed entry can therefore still
    // be cleared away, while the file removal below is reached only with a valid name.
    if (!postcards.empty()) {
        postcards.remove(filename);
        game_.state.savePostcards();
    }
    if (!isPostcardName(filename)) {
        engine_.log("File does not exist: \"" + filename + "\" is no postcard of the documents folder");
        return;
    }
    auto& files = engine_.ports.files;
    if (files.exists(filename, engine::BaseDir::Documents) && files.remove(filename, engine::BaseDir::Documents)) {
        engine_.log("File removed");
    } else {
        engine_.log("File does not exist: " + filename + ": no such file could be removed");
    }
}

void Postcard::forgetPostcard(const std::string& filename) {
    // Drops the entry and leaves the disk alone, unlike `deletePostcard`; the state is saved only
    // if something was removed.
    if (game_.state.postcards.remove(filename)) game_.state.savePostcards();
}

// ---------------------------------------------------------------- the editor

bool Postcard::newPostcard(engine::Group* sceneView) {
    // Without a view nothing has been changed yet, so the caller can take false as "no editor was
    // opened".
    if (sceneView == nullptr) return false;
    // One editor at a time: one still fading out goes at once.
    if (editor_) {
        if (editor_->resume != 0) engine_.stage.removeListener(editor_->resume);
        if (editor_->keys != 0) engine_.stage.removeListener(editor_->keys);
        // A closing fade may still be running on the old layer, so it is cancelled first. This
        // block then does itself what `finish` in `close` would have done: remove the layer,
        // release the picture, drop the editor.
        engine_.tweens.cancelNode(*editor_->layer);
        editor_->layer->removeSelf();
        if (engine_.ports.renderer && !editor_->capture.empty()) engine_.ports.renderer->release(editor_->capture);
        editor_.reset();
    }
    auto& d = engine_.display;
    auto& stage = engine_.stage;
    editor_ = std::make_unique<Editor>();
    Editor& e = *editor_;
    e.greeting = 1;
    e.layer = d.group(stage.root());
    e.layer->name = "postcard editor";
    e.keys = stage.addKeyListener([](const engine::KeyEvent&) { return true; }, owner_);
    if (closesOnResume()) {
        e.resume = stage.addEventListener("resume", [this](const engine::AppEvent&) {
            // `close` with no fade destroys the editor at once, and one that is already fading out
            // is left to its own fade.
            if (!editor_ || editor_->closing) return;
            editor_->loading->alpha = 0;
            close(0);
        }, owner_);
    }

    e.dimmer = d.rect(*e.layer, Stage::centerX(), Stage::centerY(), Stage::kWidth, Stage::kHeight);
    e.dimmer->fill = engine::Paint::solid(kBlack);
    e.dimmer->alpha = 0.8;
    // Returning true takes the touch, so taps beside the card do not fall through to the scene
    // behind.
    e.dimmer->addTouchListener([](const TouchEvent&) { return true; });

    // `groupPostcard_` outlives the editor that set it, so a group left from an earlier one is
    // taken away before it is replaced.
    if (groupPostcard_) groupPostcard_->removeSelf();
    e.group = d.group(*e.layer);
    e.group->name = "postcard";
    groupPostcard_ = e.group;

    if (engine_.ports.renderer) {
        // As shown on the screen: what lies beyond its edges (clouds drifting in, say) is no part
        // of the picture, so the view is cut to the screen while it is taken.
        const engine::Box screen{stage.screenLeft(), stage.screenTop(), stage.screenWidth(), stage.screenHeight()};
        const std::optional<engine::Box> ownClip = sceneView->clip;
        // The clip is set on the view itself, so the screen's box is mapped from stage coordinates
        // back into the view's own through the inverse transform.
        sceneView->clip = sceneView->stageTransform().inverse().mapBox(screen);
        // A view that already had a clip keeps it: the two boxes are intersected. With one from 0
        // to 100 and the other from 60 to 140, the left edge is 60 and the width is 100 - 60 = 40.
        // Boxes that do not meet would give a negative width, which `max` turns into 0.
        if (ownClip) {
            const engine::Box a = *sceneView->clip, b = *ownClip;
            const double left = std::max(a.left, b.left), top = std::max(a.top, b.top);
            sceneView->clip = engine::Box{left, top, std::max(0.0, std::min(a.right(), b.right()) - left),
                                          std::max(0.0, std::min(a.bottom(), b.bottom()) - top)};
        }
        if (auto picture = engine_.ports.renderer->capture(*sceneView)) e.capture = *picture;
        // Put back whether or not the capture worked, because the scene goes on being drawn with
        // this view.
        sceneView->clip = ownClip;
    }
    if (!e.capture.empty()) {
        auto image = d.image(*e.group, e.capture, Stage::centerX(), Stage::centerY());
        // Held at 1 or more because the card's scale and height are both divided by it.
        e.pictureWidth = std::max(1.0, image->width);
        e.pictureHeight = image->height;
        e.card = image;
    } else {
        // No picture could be taken: a plain card still takes a greeting.
        auto plain = d.rect(*e.group, Stage::centerX(), Stage::centerY(), Stage::kWidth, Stage::kHeight);
        plain->fill = engine::Paint::solid(engine::Color::grey(0.3));
        e.card = plain;
    }
    e.card->name = "card";
    e.card->addTouchListener([this](const TouchEvent& t) {
        // Phases other than the first are passed on, so one tap moves the greeting on by one step
        // only.
        if (!began(t)) return false;
        changeGreeting();
        return true;
    });

    game_.hud.hide();
    game_.core.playSoundFX("bling1", 0, 1);
    // Both axes take the same scale, so the picture keeps its proportions. A picture 1000 wide on
    // a card 500 wide would be scaled by 0.5.
    const double scale = kCardWidth / e.pictureWidth;
    // The controls are placed around the shrunken card, so they are built only when the tween has
    // finished. Until then a tap on the card does nothing, as `changeGreeting` finds no greeting
    // text.
    engine_.tween(e.card, {.xScale = scale, .yScale = scale},
                  {.time = kShrink, .onComplete = [this] { buildAroundCard(); }, .owner = owner_});

    // Over everything of the editor, waiting for a share on the builds that show it.
    e.loading = d.group(*e.layer);
    e.loading->alpha = 0;
    auto loadingBg = d.rect(*e.loading, Stage::centerX(), Stage::centerY(), Stage::kWidth, Stage::kHeight);
    loadingBg->fill = engine::Paint::solid(kBlack);
    loadingBg->alpha = 0.8;
    loadingBg->addTouchListener([](const TouchEvent&) { return true; });
    auto loadingText = d.text(*e.loading, game_.texts.getLangText("loading"), Stage::centerX(), Stage::centerY(),
                              {.font = game_.fonts.georgia, .size = 30, .width = 750, .align = kCentred});
    loadingText->key = "loading";
    loadingText->fill = engine::Paint::solid(kWhite);
    return true;
}

void Postcard::buildAroundCard() {
    // The resume listener can close the editor while the card is still shrinking, so the
    // completion must not assume that it is open.
    if (!editor_ || editor_->closing) return;
    Editor& e = *editor_;
    auto& d = engine_.display;
    auto& stage = engine_.stage;
    const double cx = Stage::centerX(), cy = Stage::centerY();
    // The height the card has after shrinking: a picture of 1000 by 600 on a card 500 wide gives
    // 600 * 500 / 1000 = 300, so its edges lie 150 above and below the centre.
    const double cardHeight = e.pictureHeight * kCardWidth / e.pictureWidth;
    const double top = cy - cardHeight / 2, bottom = cy + cardHeight / 2;
    const double left = cx - kCardWidth / 2, right = cx + kCardWidth / 2;
    const auto& bold = game_.fonts.georgiaBold;
    std::vector<engine::NodePtr> fadeIn;

    const bool wide = game_.device.isWide;
    e.back = d.image(*e.layer, kBackButton, stage.screenLeft() + (wide ? 85 : 70), stage.screenTop() + (wide ? 50 : 70));
    e.back->setScale(wide ? 0.6 : 0.7);
    e.back->name = "back";
    e.back->addTouchListener([this](const TouchEvent& t) {
        if (!began(t)) return false;
        close(kFade);
        return true;
    });

    // For labels that belong to the editor and not to the card: they hang from `layer`, and each
    // is put on the fade-in list as it is made.
    auto embossed = [&](const char* key, double x, double y, double width) {
        auto t = d.text(*e.layer, game_.texts.getLangText(key), x, y,
                        {.font = bold, .size = 16, .width = width, .align = kCentred});
        t->key = key;
        t->fill = engine::Paint::solid(kWhite);
        t->emboss = engine::Emboss{};
        fadeIn.push_back(t);
        return t;
    };
    e.tapHint = embossed("postcardTapToChangeGreeting", cx, top - 30, kCardWidth - 50);
    const double shareX = right + 60;
    e.shareLabel = embossed("postcardShareWithFriends", shareX, cy - 160, 100);

    e.shareButton = d.image(*e.layer, kShareButton, shareX, cy - 80);
    e.shareButton->setScale(0.5);
    e.shareButton->name = "share";
    if (game_.config.publishOnDesktop) {
        // The share button still exists on this build but is hidden and gets no listener; the save
        // button takes its exact place.
        e.shareButton->isVisible = false;
        // The card is kept in the documents folder instead, where the postcard list finds it.
        e.saveButton = d.image(*e.layer, kSaveButton, shareX, cy - 80);
        e.saveButton->setScale(0.5);
        e.saveButton->name = "save";
        e.saveButton->addTouchListener([this](const TouchEvent& t) {
            if (!began(t)) return false;
            pressSave();
            return true;
        });
    } else {
        e.shareButton->addTouchListener([this](const TouchEvent& t) { return touchBtnShare(t); });
    }

    auto greetingStyle = engine::TextStyle{.font = bold, .size = 47, .width = kCardWidth - 20, .align = kCentred};
    const std::string key = fmt::format("postcardGreeting{}", e.greeting);
    // The shadow is created before the white text so that it lies behind it, moved by 2 to the
    // right and down. Both are in `group` and thus part of the written card.
    e.greetingShadow = d.text(*e.group, game_.texts.getLangText(key), cx + 2, top + 50 + 2, greetingStyle);
    e.greetingShadow->fill = engine::Paint::solid(kBlack);
    e.greetingText = d.text(*e.group, game_.texts.getLangText(key), cx, top + 50, greetingStyle);
    e.greetingText->fill = engine::Paint::solid(kWhite);
    e.greetingText->key = key;
    e.greetingText->name = "greeting";
    fadeIn.push_back(e.greetingShadow);
    fadeIn.push_back(e.greetingText);

    auto title = d.image(*e.group, kTitleArt, cx, bottom - 75);
    title->setScale(0.3);
    auto logo = d.image(*e.group, kLogo, left + 40, bottom - 40);
    logo->setScale(0.2);
    fadeIn.push_back(title);
    fadeIn.push_back(logo);

    for (const auto& node : fadeIn) {
        // Everything on the list starts transparent and fades in together. The back, share and
        // save buttons are not on it and show at once.
        node->alpha = 0;
        engine_.tween(node, {.alpha = 1.0}, {.time = kFade, .owner = owner_});
    }
    // The loading overlay stays over all of it.
    e.loading->toFront();
}

void Postcard::changeGreeting() {
    // Checking `greetingText` also covers the shadow, because `buildAroundCard` makes both in the
    // same call.
    if (!editor_ || !editor_->greetingText) return;
    Editor& e = *editor_;
    // The remainder wraps the count and the 1 brings it back to start at 1: with four greetings, 3
    // gives 4 and 4 gives 1.
    e.greeting = e.greeting % kGreetings + 1;
    const std::string key = fmt::format("postcardGreeting{}", e.greeting);
    e.greetingText->setText(game_.texts.getLangText(key));
    // The key follows the text, so that the node names the greeting it now shows.
    e.greetingText->key = key;
    e.greetingShadow->setText(game_.texts.getLangText(key));
}

void Postcard::close(engine::Millis fade) {
    if (!editor_ || editor_->closing) return;
    Editor& e = *editor_;
    e.closing = true;
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    // Touch, resume and key listeners go before the fade starts, so that nothing can act on an
    // editor on its way out.
    e.dimmer->removeTouchListeners();
    e.card->removeTouchListeners();
    if (e.shareButton) e.shareButton->removeTouchListeners();
    if (e.saveButton) e.saveButton->removeTouchListeners();
    if (e.back) e.back->removeTouchListeners();
    if (e.resume != 0) engine_.stage.removeListener(e.resume);
    e.resume = 0;
    if (e.keys != 0) engine_.stage.removeListener(e.keys);
    e.keys = 0;
    // Holds its own reference to the layer, so the node lives until the fade has ended even if the
    // editor is replaced meanwhile.
    auto finish = [this, layer = e.layer] {
        layer->removeSelf();
        // By the time a fade ends, `editor_` may be a newer one; comparing layers keeps this from
        // destroying it. The picture is released after the layer is removed, because the card in
        // that layer shows it.
        if (editor_ && editor_->layer == layer) {
            if (engine_.ports.renderer && !editor_->capture.empty()) engine_.ports.renderer->release(editor_->capture);
            editor_.reset();
        }
    };
    engine_.tweens.cancelNode(*e.layer);
    if (fade <= 0) {
        e.layer->alpha = 0;
        // Resets `editor_` at once, so `e` refers to a destroyed object from here on and must not
        // be used below.
        finish();
    } else {
        engine_.tween(e.layer, {.alpha = 0.0}, {.time = fade, .onComplete = finish, .owner = owner_});
    }
    game_.hud.show();
}

// ---------------------------------------------------------------- sharing

bool Postcard::touchBtnShare(const TouchEvent& event) {
    if (!began(event)) return false;
    pressShare();
    return true;
}

bool Postcard::pressShare() {
    // Each path returns true, so a press on the button counts as handled even when nothing is
    // shared.
    if (!editor_ || editor_->closing) return true;
    if (!editorShareOpen_) return true;
    // Shut before any work starts, so a quick second tap cannot write a second card. The timer
    // opens it again after `kShareLock`, whether the share worked or not.
    editorShareOpen_ = false;
    engine_.after(kShareLock, [this] { editorShareOpen_ = true; }, {.owner = owner_});
    if (showsLoadingOnShare()) editor_->loading->alpha = 1;
    game_.analytics.logEvent("Postcard Create", "Shared");
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    // Asked before writing, so a device that cannot share gets no file and no list entry from this
    // press.
    if (!engine_.ports.system.canShare()) {
        cannotShare(true);
        return true;
    }
    auto name = writePostcard();
    if (!name) {
        // Nothing was written, so there is nothing to share: the player hears why.
        cannotShare(true);
        return true;
    }
    // The name is copied into the timer, which may fire after the editor has closed. The card is
    // already written and listed by then, so it stays in the list whatever comes of the sharing.
    engine_.after(kShareSheetDelay, [this, filename = *name] { share(filename, true); }, {.owner = owner_});
    return true;
}

void Postcard::pressSave() {
    // Uses the same lock as `pressShare`, so the two cannot follow each other within the lock
    // time.
    if (!editor_ || editor_->closing || !editorShareOpen_) return;
    editorShareOpen_ = false;
    engine_.after(kShareLock, [this] { editorShareOpen_ = true; }, {.owner = owner_});
    if (!writePostcard()) {
        // `close` plays this click when the card was saved, so only the failing path plays it
        // here.
        game_.core.playSoundFX("menuButtonClick", 0, 1);
        cannotShare(true);
        return;
    }
    // Kept: the editor closes, and the card waits in the postcard list.
    close(kFade);
}

bool Postcard::tapBtnShare(const std::string& filename) {
    // The list has a lock of its own, so a share from the editor does not block one from the list,
    // nor the other way round.
    if (!listShareOpen_) return true;
    listShareOpen_ = false;
    engine_.after(kShareLock, [this] { listShareOpen_ = true; }, {.owner = owner_});
    game_.analytics.logEvent("Postcard Manage", "Shared");
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    // The name comes from the caller here, unlike in `pressShare`, where `freeName` has just made
    // it, so it is checked before a path is built from it.
    if (!engine_.ports.system.canShare() || !isPostcardName(filename)) {
        cannotShare(false);
        return true;
    }
    engine_.after(kShareSheetDelay, [this, filename] { share(filename, false); }, {.owner = owner_});
    return true;
}

void Postcard::share(const std::string& filename, bool fromEditor) {
    std::string path = engine_.ports.files.pathFor(filename, engine::BaseDir::Documents);
    // An empty path or a refusal by the system ends in the same alert; on success nothing further
    // is done here.
    if (path.empty() || !engine_.ports.system.share(path)) cannotShare(fromEditor);
}

void Postcard::cannotShare(bool fromEditor) {
    game_.analytics.logEvent("Postcard Error", "Not able to find Activity or Social app to share");
    const auto& texts = game_.texts;
    // No resume follows an alert, so the loading overlay goes with the alert's answer.
    game_.alerts.open({.title = texts.getLangText("postcardAlertNotAbleToShareHeading"),
                       .message = texts.getLangText("postcardAlertNotAbleToShareText"),
                       .buttons = {texts.getLangText("btnOkay")},
                       .returnButton = 1,
                       .escapeButton = 1,
                       .done = [this, fromEditor](int) {
                           // The alert is answered later, when the editor may be gone, so it is
                           // looked up again. An alert from the list leaves the overlay alone.
                           if (fromEditor && editor_) editor_->loading->alpha = 0;
                       }});
}

bool Postcard::closesOnResume() const {
    int store = game_.config.publishForAppStore;
    return store == 2 || store == 3 || store == 4;
}

bool Postcard::showsLoadingOnShare() const {
    // Each store named here must be in `closesOnResume` too: after a successful share it is the
    // resume that clears the overlay and closes the editor. Store 4 closes on resume but shows no
    // overlay.
    int store = game_.config.publishForAppStore;
    return store == 2 || store == 3;
}

// ---------------------------------------------------------------- the new-postcard tooltip

void Postcard::newPostcardEvent(engine::Group& parent) {
    auto& d = engine_.display;
    const double bubbleY = engine_.stage.screenBottom() - 213;
    // Only one tooltip exists at a time; an earlier one, hidden or not, is removed first.
    if (tooltip_) tooltip_->removeSelf();
    tooltip_ = d.group(parent);
    tooltip_->name = "new postcard";
    tooltip_->alpha = 0;
    auto bubble = d.roundedRect(*tooltip_, 285, bubbleY, 360, 80, 10);
    bubble->fill = engine::Paint::gradient(engine::Color::grey(0.9), engine::Color::grey(0.95));
    bubble->stroke = {kWhite, 6};
    auto arrow = d.polygon(*tooltip_, 140, bubbleY + 40 + 10, {{-20, 0}, {20, 0}, {0, 20}});
    arrow->fill = engine::Paint::solid(kWhite);
    auto text = d.text(*tooltip_, game_.texts.getLangText("postcardNewPostcardEvent"), 285, bubbleY,
                       {.font = game_.fonts.georgiaBold, .size = 22, .width = 340, .align = kCentred});
    text->key = "postcardNewPostcardEvent";
    text->fill = engine::Paint::solid(kBlack);

    double y = 0, target = 30;
    // Keeps its place on the screen in a parent that has been moved up.
    if (parent.y > 0) {
        // With `parent.y` at 40 the tooltip runs from -40 to -10; adding the parent's 40 gives 0
        // to 30, the same as in a parent at 0.
        y -= parent.y;
        target -= parent.y;
    }
    tooltip_->y = y;
    game_.inventory.startItemNumber = 1;
    game_.inventory.loadItems();
    game_.inventory.showItemsHolder();
    engine_.tween(tooltip_, {.alpha = 1.0}, {.time = kFade, .owner = owner_});
    // Delayed by the length of the fade, so the tooltip first appears in place and then slides to
    // its target.
    engine_.tween(tooltip_, {.y = target},
                  {.time = 1000, .delay = kFade, .easing = engine::Easing::InOutBack, .owner = owner_});
}

void Postcard::hidePostcardEvent() {
    if (!tooltip_) return;
    // A fade-in still running would bring it back over a closed satchel bar.
    engine_.tweens.cancelNode(*tooltip_);
    // The group is kept, only transparent; the next `newPostcardEvent` or the destructor removes
    // it.
    tooltip_->alpha = 0;
}

// ---------------------------------------------------------------- for the tests and the driver

int Postcard::greetingNumber() const { return editor_ ? editor_->greeting : 0; }
engine::Group* Postcard::cardGroup() const { return editor_ ? editor_->group.get() : nullptr; }
// Null without an editor and also while the card is still shrinking, as with the two button
// accessors below. The pointer is borrowed and must not be kept past the editor's closing.
engine::Node* Postcard::shareButton() const { return editor_ ? editor_->shareButton.get() : nullptr; }
engine::Node* Postcard::saveButton() const { return editor_ ? editor_->saveButton.get() : nullptr; }
engine::Node* Postcard::backButton() const { return editor_ ? editor_->back.get() : nullptr; }
engine::Node* Postcard::card() const { return editor_ ? editor_->card.get() : nullptr; }
engine::Group* Postcard::loadingIndicator() const { return editor_ ? editor_->loading.get() : nullptr; }

}  // namespace velmorra::game
