#include "game/ui/postcards.hpp"

#include <algorithm>

#include "game/ui/keepsakes.hpp"

namespace velmorra::game {

using engine::Stage;
using engine::TouchEvent;

namespace {
constexpr auto kCentred = engine::TextStyle::Align::Centre;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kMarked{0.8, 0, 0, 1};
constexpr double kBorder = 2;
constexpr double kMarkedBorder = 10;
constexpr double kButtonBeside = 40;
constexpr double kShareBelowTop = 25;
constexpr double kTrashBelowTop = 75;
constexpr double kButtonScale = 0.3;
// Where a window is narrower than the stage's own shape, the rows' buttons come in over the card's
// edge and keep this far (to their centres) inside the screen.
constexpr double kButtonInset = 40;
// The folder button, the back button's size, stands under it: the right-hand column is the rows'
// buttons', which scroll through any place beside them.
constexpr double kFolderScale = 0.525;
constexpr double kFolderBelowBack = 80;
constexpr const char* kBackground = "images/scenes_core/scene_postcards.jpg";
constexpr const char* kBackButton = "images/hud/hud_btn_back.png";
constexpr const char* kTrashButton = "images/buttons/btn_trash.png";
constexpr const char* kFolderButton = "images/buttons/btn_folder.png";
// A touch that moves further than this before it ends scrolled the list: it is no tap.
constexpr double kTapSlop = 10;
}  // namespace

PostcardList::PostcardList(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

void PostcardList::onCreate(const engine::Params&) {
    display.image(view(), kBackground, Stage::centerX(), Stage::centerY());
    empty_ = display.text(view(), game.texts.getLangText("postcardNoPostcards"), Stage::centerX(), Stage::centerY(),
                          {.font = game.fonts.georgia, .size = 30, .width = 750, .align = kCentred});
    empty_->key = "postcardNoPostcards";
    empty_->fill = engine::Paint::solid(kWhite);
    empty_->isVisible = false;

    scroll_ = engine::ScrollView::create(game.engine, {.left = 0,
                                                       .top = stage.screenTop(),
                                                       .width = Stage::kWidth,
                                                       .height = stage.screenHeight(),
                                                       .topPadding = kTopMargin,
                                                       .bottomPadding = kBottomMargin,
                                                       // The wheel moves the list by this screen's own rule.
                                                       .wheelStep = 0,
                                                       .name = "postcards"});
    view().insert(scroll_->view());
    scroll_->onScroll = [this](const engine::ScrollEvent& e) {
        if (e.phase == engine::ScrollEvent::Phase::Began) pressed_.reset();
        revealRows();
    };
    // A touch the list took, or one that ended beside the buttons, is no tap of a button.
    scroll_->viewport().addTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchEvent::Phase::Ended || e.phase == TouchEvent::Phase::Cancelled) pressed_.reset();
        return false;
    });

    back_ = display.image(view(), kBackButton);
    back_->name = "back";
    back_->setScale(0.7);

    if (game.config.publishOnDesktop) {
        // No share sheet on a desktop: the player takes the cards from their folder.
        folder_ = display.image(view(), kFolderButton);
        folder_->setScale(kFolderScale);
        folder_->name = "folder";
    }
    placeBack(game.device.isWide);
}

void PostcardList::placeBack(bool wide) {
    back_->setPosition(stage.screenLeft() + (wide ? 85 : 70), stage.screenTop() + 70);
    if (folder_) folder_->setPosition(back_->x, back_->y + kFolderBelowBack);
}

double PostcardList::rowButtonX() const {
    return std::min(Stage::centerX() + Postcard::kCardWidth / 2 + kButtonBeside, stage.screenRight() - kButtonInset);
}

void PostcardList::placeRowButtons() {
    const double x = rowButtonX();
    for (auto& row : rows_) {
        row.share->x = x;
        row.trash->x = x;
    }
}

void PostcardList::onShowWill(const engine::Params&) {
    *here_ = true;
    revealing_.reset();
    leaving_ = false;
    buildList();
}

void PostcardList::buildList() {
    for (auto& row : rows_) row.group->removeSelf();
    rows_.clear();
    cursor_ = 0;
    scroll_->setScrollPosition({0, 0});
    const auto& postcards = game.state.postcards;
    empty_->isVisible = postcards.empty();
    if (postcards.empty()) {
        contentHeight_ = 0;
        scroll_->setContentSize({Stage::kWidth, 0});
        return;
    }
    // A copy: dropping a missing card changes the list being walked.
    const std::vector<std::string> names = postcards.names;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const std::string& name = *it;
        auto& files = game.engine.ports.files;
        if (!Postcard::isPostcardName(name)) {
            game.engine.log("Deleting postcard record: " + name);
            game.postcard.forgetPostcard(name);
            continue;
        }
        auto start = files.readStart(name, 24, engine::BaseDir::Documents);
        if (!start && files.kindOf(name, engine::BaseDir::Documents) != engine::FileKind::None) {
            // There but not readable now (no permission, a failing disk): the card is the
            // player's still, so it is only left out of this visit.
            game.engine.log("Postcard not listed this time, it could not be read: " + name);
            continue;
        }
        if (!start) {
            game.engine.log("Deleting postcard record: " + name);
            game.postcard.deletePostcard(name);
            continue;
        }
        auto size = Postcard::pngSize(*start);
        if (!size) {
            // Not a picture the game made: its name goes, the file stays as it is.
            game.engine.log("Deleting postcard record: " + name);
            game.postcard.forgetPostcard(name);
            continue;
        }
        addRow(name, *size);
    }
    contentHeight_ = cursor_;
    scroll_->setContentSize({Stage::kWidth, contentHeight_});
    revealRows();
}

void PostcardList::addRow(const std::string& filename, engine::Size pixels) {
    Row row;
    row.filename = filename;
    row.top = cursor_;
    row.height = Postcard::kCardWidth * pixels.height / pixels.width;
    row.group = display.group(scroll_->content());
    row.group->y = row.top;
    const double cx = Stage::centerX();
    // Drawn over the picture once it is there, so the border is never hidden by it.
    row.frame = display.rect(*row.group, cx, row.height / 2, Postcard::kCardWidth, row.height);
    row.frame->fill = engine::Paint::none();
    row.frame->stroke = {kWhite, kBorder};
    row.frame->name = "postcard " + filename;

    const double buttonX = rowButtonX();
    row.share = display.image(*row.group, Postcard::kShareButton, buttonX, kShareBelowTop);
    row.share->setScale(kButtonScale);
    row.share->name = "share";
    row.trash = display.image(*row.group, kTrashButton, buttonX, kTrashBelowTop);
    row.trash->setScale(kButtonScale);
    row.trash->name = "delete";
    if (game.config.publishOnDesktop) {
        row.share->isVisible = false;
    } else {
        onRowTap(row.share, [this, filename] { game.postcard.tapBtnShare(filename); });
    }
    const std::size_t index = rows_.size();
    onRowTap(row.trash, [this, index] { tapDeletePostcard(index); });
    cursor_ += row.height + kRowGap;
    rows_.push_back(std::move(row));
}

void PostcardList::onRowTap(const std::shared_ptr<engine::Image>& button, std::function<void()> fn) {
    // The list may be dragged from a button, so a button answers on release.
    button->addTouchListener([this, fn = std::move(fn), weak = std::weak_ptr<engine::Image>{button}](
                                 const TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return false;
        if (e.phase == TouchEvent::Phase::Began) {
            pressed_ = Press{e.id, e.at, self.get()};
            return false;
        }
        if (e.phase != TouchEvent::Phase::Ended) return false;
        bool tapped = pressed_ && pressed_->touch == e.id && pressed_->button == self.get() &&
                      std::abs(e.at.x - pressed_->at.x) <= kTapSlop && std::abs(e.at.y - pressed_->at.y) <= kTapSlop &&
                      self->hitTest(e.at);
        pressed_.reset();
        if (!tapped || leaving_) return false;
        fn();
        return true;
    });
}

PostcardList::Row* PostcardList::nextToReveal() {
    // The rows on the screen and just beyond it, from the top of the screen down.
    const double from = scroll_->scrollPosition().y - kTopMargin - kRevealAhead;
    const double to = scroll_->scrollPosition().y - kTopMargin + scroll_->viewSize().height + kRevealAhead;
    for (auto& row : rows_) {
        if (row.picture || row.deleted) continue;
        const double top = row.group->y;
        if (top + row.height >= from && top <= to) return &row;
    }
    return nullptr;
}

void PostcardList::revealRows() {
    if (revealing_ || nextToReveal() == nullptr) return;
    // One picture a frame, the first after the list's first frame: a card takes longer to decode
    // than a frame lasts, so the list is there at once and its pictures follow.
    revealing_ = every(kRevealStep, [this] {
        Row* row = nextToReveal();
        if (row == nullptr) {
            game.engine.timers.cancel(*revealing_);
            revealing_.reset();
            return;
        }
        // Made without asking for its size: the header gave it, and decoding waits for its first draw.
        auto picture = std::make_shared<engine::Image>(row->filename, engine::BaseDir::Documents);
        picture->width = Postcard::kCardWidth;
        picture->height = row->height;
        picture->setPosition(Stage::centerX(), row->height / 2);
        row->group->insert(0, picture);
        row->picture = picture;
    });
}

void PostcardList::mark(Row& row, bool red) { row.frame->stroke = red ? engine::Stroke{kMarked, kMarkedBorder} : engine::Stroke{kWhite, kBorder}; }

void PostcardList::tapDeletePostcard(std::size_t index) {
    Row& row = rows_.at(index);
    if (row.deleted) return;
    core.playSoundFX("menuButtonClick", 0, 1);
    mark(row, true);
    const auto& texts = game.texts;
    game.alerts.open({.title = texts.getLangText("postcardConfirmDeleteHeader"),
                      .buttons = {texts.getLangText("btnDelete"), texts.getLangText("btnCancel")},
                      .returnButton = 1,
                      .escapeButton = 2,
                      .done = [this, index, here = here_](int button) {
                          if (!*here) return;
                          if (button == 1) deleteRow(index);
                          if (button == 2) mark(rows_.at(index), false);
                      }});
    game.engine.log("Want to delete file? " + row.filename);
}

void PostcardList::deleteRow(std::size_t index) {
    Row& row = rows_.at(index);
    if (row.deleted) return;
    row.deleted = true;
    row.share->removeTouchListeners();
    row.trash->removeTouchListeners();
    tween(row.group, {.alpha = 0.0}, {.time = kRowFade});
    const double shift = row.height + kRowGap;
    for (std::size_t i = index + 1; i < rows_.size(); ++i) {
        Row& below = rows_[i];
        if (below.deleted) continue;
        // From where it is going, in case an earlier close-up is still moving it.
        below.top -= shift;
        game.engine.tweens.cancelNode(*below.group);
        tween(below.group, {.y = below.top}, {.time = kRowMove, .onComplete = [this] { revealRows(); }});
    }
    contentHeight_ = std::max(0.0, contentHeight_ - shift);
    scroll_->setContentSize({Stage::kWidth, contentHeight_});
    game.engine.log("Deleting file: " + row.filename);
    game.postcard.deletePostcard(row.filename);
}

void PostcardList::wheel(const engine::WheelEvent& e) {
    if (e.dy == 0) return;
    // The amount as the wheel reports it: positive towards the player, moving the list on.
    const double amount = -e.dy * kWheelAmount;
    const double position = scroll_->scrollPosition().y;
    const double contentTop = kTopMargin - position;
    const double contentBottom = contentTop + contentHeight_;
    const double viewHeight = scroll_->viewSize().height;
    if (amount < 0 && !(contentTop < kTopMargin)) return;
    if (amount > 0 && !(contentBottom > viewHeight - kBottomMargin)) return;
    // A step that passes an end is taken whole.
    scroll_->setScrollPosition({0, position + 2 * amount}, false);
    revealRows();
}

void PostcardList::onShowDid(const engine::Params&) {
    onTap(back_, [this] { leave(); });
    if (folder_) {
        onTap(folder_, [this] {
            core.playSoundFX("menuButtonClick", 0, 1);
            // The folder of the documents, where every card is kept.
            const std::string marker = "table_postcards.json";
            std::string path = game.engine.ports.files.pathFor(marker, engine::BaseDir::Documents);
            if (path.size() >= marker.size()) path.resize(path.size() - marker.size());
            if (path.size() > 1 && path.back() == '/') path.pop_back();
            if (!game.engine.ports.system.openFolder(path)) game.engine.log("could not show the folder " + path);
        });
    }
    onKey([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
        leave();
        return true;
    });
    stage.addWheelListener(
        [this](const engine::WheelEvent& e) {
            wheel(e);
            return true;
        },
        visit());
    onEvent("resize", [this](const engine::AppEvent&) {
        placeBack(false);
        placeRowButtons();
        scroll_->setPosition(0, stage.screenTop());
        scroll_->setViewSize({Stage::kWidth, stage.screenHeight()});
        revealRows();
    });
}

void PostcardList::leave() {
    if (leaving_ || core.changingScene()) return;
    leaving_ = true;
    core.playSoundFX("menuButtonClick", 0, 1);
    core.fadeToScene(placeToReturnTo(game));
}

void PostcardList::onHideWill() {
    *here_ = false;
    back_->removeTouchListeners();
    if (folder_) folder_->removeTouchListeners();
    for (auto& row : rows_) {
        row.share->removeTouchListeners();
        row.trash->removeTouchListeners();
    }
    pressed_.reset();
}

}  // namespace velmorra::game
