// The satchel: its pages of five, the selection and its label, taking and removing items, and
// the bar opening and closing with the three buttons that pop up out of it.

#include <algorithm>

#include "game/app/game.hpp"
#include "game/lib/hud.hpp"
#include "game/lib/hud_layout.hpp"

namespace velmorra::game {

using engine::Millis;
using namespace hud_layout;

namespace {
// Every clue item's name begins with it; tapping one opens the clue viewer instead.
constexpr std::string_view kCluePrefix = "clue_";
constexpr Millis kClueFade = 450;
constexpr Millis kPageFade = 200;
constexpr Millis kFlashIn = 800;
constexpr Millis kFlashOut = 1200;
constexpr Millis kFlashTurn = 2000;
constexpr double kFlashTurnDegrees = 45;
constexpr double kLabelBgAlpha = 0.7;
const std::string kBarTag = "satchel.bar";
const std::string kPopUpTag = "satchel.popup";

bool began(const engine::TouchEvent& e) { return e.phase == engine::TouchEvent::Phase::Began; }
}  // namespace

// The thumbnails' group starts attached to nothing; rebuild() puts it into the bar's holder, so
// the constructor needs no finished display.
Inventory::Inventory(Game& game)
    : game_{game}, engine_{game.engine}, owner_{game.engine.newOwner()}, group_{std::make_shared<engine::Group>()} {}

// The holder can keep the group alive after this object is gone, and the thumbnails' listeners
// call back into it, so the group is taken out explicitly.
Inventory::~Inventory() {
    engine_.endVisit(owner_);
    group_->removeSelf();
}

// Items are numbered from 1, so pages start at 1, 6, 11 and so on: 5 items give 1, 6 give 6, 11
// give 11. Zero is answered first because the unsigned count - 1 would wrap round.
int Inventory::startOfLastPage(std::size_t count) {
    if (count == 0) return 1;
    return 1 + kPageSize * static_cast<int>((count - 1) / kPageSize);
}

double Inventory::slotX(int slot) { return kFirstSlotX + kSlotSpacing * (slot - 1); }

// --- The page

bool Inventory::loadItems(bool jumpToNewest) {
    rebuild(jumpToNewest, jumpToNewest);
    return true;
}

// Draws the page beginning at startItemNumber from the saved names, replacing the thumbnails of
// the page before. It forgets the selected name but leaves the border and the label alone;
// turnPage() and the methods that add or remove items put those away before calling it.
void Inventory::rebuild(bool jumpToNewest, bool flash) {
    auto& hud = game_.hud;
    const auto& items = game_.state.items.names;
    const int count = static_cast<int>(items.size());
    hud.groupItemsHolder->insert(group_);
    currentSelectedItem.clear();
    if (jumpToNewest) startItemNumber = startOfLastPage(items.size());

    // An arrow shows only when there is a page on its side. With 11 items and the page starting at
    // 6 both show, as 11 > 10; with 10 items the right one goes.
    hud.btnItemsLeft->alpha = startItemNumber > kPageSize ? 1 : 0;
    hud.btnItemsRight->alpha = count > startItemNumber + kPageSize - 1 ? 1 : 0;

    // The same group serves every page, so a fade still running from the last rebuild has to stop
    // before the alpha is set back to 0.
    engine_.tweens.cancelNode(*group_);
    group_->alpha = 0;
    for (const auto& t : thumbnails_) t.picture->removeSelf();
    thumbnails_.clear();
    // A last page may be short: 7 items with the page starting at 6 draw numbers 6 and 7, in slots
    // 1 and 2.
    const int last = std::min(count, startItemNumber + kPageSize - 1);
    for (int number = std::max(startItemNumber, 1); number <= last; ++number) {
        const std::string& item = items[static_cast<std::size_t>(number - 1)];
        Thumbnail t{.item = item,
                    .clue = item.find(kCluePrefix) != std::string::npos,
                    .slot = (number - 1) % kPageSize + 1};
        // Drawn at the slot's size whatever the picture's own, so the slots never overlap.
        t.picture = engine_.display.imageRect(*group_, "images/item_thumbs/" + item + ".jpg", kThumbnailSize,
                                              kThumbnailSize);
        t.picture->setPosition(slotX(t.slot), kSlotY);
        t.picture->name = item;
        // The listener keeps its own copy of the name, as the list it came from can change while
        // the thumbnail is on screen.
        t.picture->addTouchListener([this, item, clue = t.clue, slot = t.slot](const engine::TouchEvent& e) {
            if (!began(e)) return false;
            tapThumbnail(item, clue, slot);
            return true;
        });
        thumbnails_.push_back(std::move(t));
    }
    // The newest item is the last one, so 7 items flash slot 2. This fits only when the last page
    // is the one drawn, which is why a flash is asked for only together with the jump to the
    // newest.
    if (flash && count > 0) playFlash((count - 1) % kPageSize + 1);
    engine_.tween(group_, {.alpha = 1.0}, {.time = kPageFade, .owner = owner_});
}

// Fades the flash in and then out behind the new item while it turns. The turn lasts 2000 ms,
// exactly the 800 in and 1200 out, so it stops as the flash vanishes.
void Inventory::playFlash(int slot) {
    auto& hud = game_.hud;
    auto& flash = hud.itemAddedFlash;
    // A flash still running from an item taken just before is stopped first, or its tweens would
    // work against the fresh start.
    engine_.tweens.cancelNode(*flash);
    flash->alpha = 0;
    flash->rotation = 0;
    hud.groupItemsHolder->insert(hud.itemAddedFlashHolder);
    hud.itemAddedFlashHolder->x = slotX(slot);
    engine_.tween(flash, {.alpha = 1.0}, {.time = kFlashIn, .onComplete = [this, flash] {
                      engine_.tween(flash, {.alpha = 0.0}, {.time = kFlashOut, .owner = owner_});
                  }, .owner = owner_});
    engine_.tween(flash, {.rotation = kFlashTurnDegrees}, {.time = kFlashTurn, .owner = owner_});
}

bool Inventory::previousItems(const engine::TouchEvent& event) {
    if (!began(event)) return false;
    if (startItemNumber > 1) turnPage(-1);
    return true;
}

// The test matches the one for the right arrow: from page start 1 it takes at least 6 items to
// turn. The touch is answered true even when there is no further page.
bool Inventory::nextItems(const engine::TouchEvent& event) {
    if (!began(event)) return false;
    if (static_cast<int>(game_.state.items.size()) >= startItemNumber + kPageSize) turnPage(1);
    return true;
}

// Does no range check of its own; previousItems() and nextItems() make sure the page exists. The
// start number must change before rebuild(), which reads it.
void Inventory::turnPage(int by) {
    game_.core.playSoundFX("menuButtonClick", 0, 1);
    startItemNumber += by * kPageSize;
    game_.hud.itemBorder->alpha = 0;
    game_.hud.itemLabelText->setText("");
    fadeLabelOut();
    currentSelectedItem.clear();
    rebuild(false, false);
}

// --- The selection

void Inventory::hideLabelAtOnce() {
    auto& hud = game_.hud;
    engine_.tweens.cancelNode(*hud.itemLabelText);
    engine_.tweens.cancelNode(*hud.itemLabelTextBg);
    hud.itemLabelText->alpha = 0;
    hud.itemLabelTextBg->alpha = 0;
}

void Inventory::fadeLabelOut() {
    auto& hud = game_.hud;
    engine_.tweens.cancelNode(*hud.itemLabelText);
    engine_.tweens.cancelNode(*hud.itemLabelTextBg);
    engine_.tween(hud.itemLabelText, {.alpha = 0.0}, {.time = kLabelFade, .owner = owner_});
    engine_.tween(hud.itemLabelTextBg, {.alpha = 0.0}, {.time = kLabelFade, .owner = owner_});
}

void Inventory::clearSelectedItem() {
    hideLabelAtOnce();
    game_.hud.itemBorder->alpha = 0;
    currentSelectedItem.clear();
}

// A tap has three outcomes: a clue opens its viewer and is never left selected, the item already
// selected is put back, and any other item becomes the selection.
void Inventory::tapThumbnail(const std::string& item, bool clue, int slot) {
    auto& hud = game_.hud;
    game_.core.playSoundFX("selectItem", 0, 1);
    if (clue) {
        hud.hide();
        hud.itemBorder->alpha = 0;
        currentSelectedItem.clear();
        hideLabelAtOnce();
        game_.core.fadeToScene("ui.clues", kClueFade, {{"clue", item}});
        return;
    }
    auto& border = *hud.itemBorder;
    // The border itself records which slot is selected. Both positions come from slotX() with
    // whole slot numbers, so comparing them exactly works. The same slot on another page has the
    // same x, so turnPage() must hide the border.
    if (border.alpha > 0 && border.x == slotX(slot)) {
        // The selected item tapped again: put back.
        border.alpha = 0;
        hud.itemLabelText->setText("");
        fadeLabelOut();
        currentSelectedItem.clear();
        return;
    }
    hud.groupItemsHolder->insert(hud.itemBorder);
    border.x = slotX(slot);
    border.alpha = 1;
    hud.itemLabelText->setText(game_.texts.itemLabel(item));
    // Putting an item back may have left a fade-out running, which would pull the new label down
    // again.
    engine_.tweens.cancelNode(*hud.itemLabelText);
    engine_.tweens.cancelNode(*hud.itemLabelTextBg);
    engine_.tween(hud.itemLabelTextBg, {.alpha = kLabelBgAlpha}, {.time = kLabelFade, .owner = owner_});
    engine_.tween(hud.itemLabelText, {.alpha = 1.0}, {.time = kLabelFade, .owner = owner_});
    currentSelectedItem = item;
}

// --- Opening and closing the bar

bool Inventory::showItemsHolder(const engine::TouchEvent& event) { return began(event) ? showItemsHolder() : true; }

// Does not ask whether the bar is already open: a second call plays the sound and starts the slide
// again, so addItemToInventory() checks first.
bool Inventory::showItemsHolder() {
    auto& hud = game_.hud;
    hud.refreshPhotoCount();
    game_.core.playSoundFX("inventoryOpen", 0, 0.4);
    hud.satchelClosed->alpha = 0;
    hud.satchelOpen->alpha = 1;

    // Stopping a closing slide also keeps its completion from dropping the buttons to their
    // resting places while the bar comes up.
    engine_.tweens.cancelTag(kBarTag);
    engine_.tweens.cancelTag(kPopUpTag);
    engine_.tween(hud.groupItemsHolder, {.y = engine_.stage.screenBottom() - kBarRise},
                  {.time = kBarSlide, .easing = engine::Easing::OutSine, .tag = kBarTag, .owner = owner_});
    auto popUp = [this](const engine::NodePtr& node, double y, Millis delay) {
        engine_.tween(node, {.y = y},
                      {.time = kPopTime, .delay = delay, .easing = engine::Easing::OutBack, .tag = kPopUpTag, .owner = owner_});
    };
    popUp(hud.btnHUDHints, kHintUpY, kHintPopDelay);
    popUp(hud.btnHUDHintsTransparent, kHintUpY, kHintPopDelay);
    popUp(hud.btnHUDHintsCooldownText, kHintTextUpY, kHintPopDelay);
    popUp(hud.btnHUDPostcard, kPostcardUpY, kPostcardPopDelay);
    popUp(hud.groupHudCamera, kCameraUpY, kCameraPopDelay);

    // One second left shows no countdown: it is over before the buttons are up.
    const auto& links = hud.links;
    if (game_.settings().hintsCooldownSecondsLeft > 1) {
        if (links.showCooldownTimer) links.showCooldownTimer();
    } else if (links.hideCooldownTimer) {
        links.hideCooldownTimer();
    }
    // Set as the slide starts, not when it ends, so that placeBar() in mid-slide already puts the
    // bar at its open height.
    itemsHolderOpen_ = true;
    return true;
}

bool Inventory::hideItemsHolder(const engine::TouchEvent& event) { return began(event) ? hideItemsHolder() : true; }

bool Inventory::hideItemsHolder() {
    auto& hud = game_.hud;
    // Comes before the open check, so the postcard's link is called even when the bar is already
    // closed.
    if (hud.links.hidePostcardEvent) hud.links.hidePostcardEvent();
    if (!itemsHolderOpen_) return true;
    game_.core.playSoundFX("inventoryClose", 0, 0.4);
    hideLabelAtOnce();
    hud.itemBorder->alpha = 0;
    engine_.tweens.cancelNode(*hud.itemAddedFlash);
    hud.itemAddedFlash->alpha = 0;
    hud.itemAddedFlash->rotation = 0;
    hud.satchelOpen->alpha = 0;
    hud.satchelClosed->alpha = 1;
    engine_.tweens.cancelTag(kBarTag);
    // The buttons return to rest only when the bar has finished going down.
    engine_.tween(hud.groupItemsHolder, {.y = engine_.stage.screenBottom()},
                  {.time = kBarSlide,
                   .easing = engine::Easing::InSine,
                   .onComplete = [this] { putPopUpsBack(); },
                   .tag = kBarTag,
                   .owner = owner_});
    itemsHolderOpen_ = false;
    currentSelectedItem.clear();
    return true;
}

// Pop-ups may still be rising if the bar was closed soon after opening; they are cancelled first,
// or they would move the buttons away from the resting places set here.
void Inventory::putPopUpsBack() {
    auto& hud = game_.hud;
    engine_.tweens.cancelTag(kPopUpTag);
    hud.btnHUDHints->y = kHintRestY;
    hud.btnHUDHintsTransparent->y = kHintRestY;
    hud.btnHUDHintsCooldownText->y = kHintTextRestY;
    hud.btnHUDPostcard->y = kPostcardRestY;
    hud.groupHudCamera->y = kCameraRestY;
}

// Puts the bar straight at its final place for the current screen bottom, ending any slide.
void Inventory::placeBar() {
    auto& hud = game_.hud;
    // Has to be read before the cancel, after which no tween with the tag is left to find.
    bool sliding = engine_.tweens.hasTag(kBarTag);
    engine_.tweens.cancelTag(kBarTag);
    double bottom = engine_.stage.screenBottom();
    hud.groupItemsHolder->y = itemsHolderOpen_ ? bottom - kBarRise : bottom;
    // A close cut short still puts the buttons back in the bar.
    if (sliding && !itemsHolderOpen_) putPopUpsBack();
}

// --- Taking and removing

void Inventory::addItemToInventory(engine::Node& picture, ItemName item) {
    auto& items = game_.state.items;
    bool isNew = !items.contains(item.view());
    // The scene's picture goes whether or not the satchel takes it.
    picture.alpha = 0;
    if (!isNew) return;
    clearSelectedItem();
    game_.core.playSoundFX("takeItem", 0, 0.3);
    items.add(item.str());
    game_.state.saveItems();
    // The page is rebuilt before the bar opens, so the new item is already in place as the bar
    // slides up.
    rebuild(true, true);
    if (!itemsHolderOpen_) showItemsHolder();
}

// The quiet way to add an item: no sound, no flash, and the bar stays as it is. It answers false
// only for an unknown name; an item already held counts as given and changes nothing.
bool Inventory::giveItem(std::string_view item) {
    if (!isKnownItem(item)) return false;
    auto& items = game_.state.items;
    if (items.contains(item)) return true;
    clearSelectedItem();
    items.add(std::string{item});
    game_.state.saveItems();
    rebuild(true, false);
    return true;
}

void Inventory::removeItemFromInventory(std::string_view item) {
    auto& items = game_.state.items;
    items.remove(item);
    // Saved even when it was not held.
    game_.state.saveItems();
    // Removing the only item of the last page would leave an empty page. With 6 items and the page
    // starting at 6, one removal leaves 5, and 6 > 5 moves the start to 1. From 7 items to 6 the
    // page stays.
    if (startItemNumber > static_cast<int>(items.size())) startItemNumber = startOfLastPage(items.size());
    hideLabelAtOnce();
    game_.hud.itemBorder->alpha = 0;
    rebuild(false, false);
}

}  // namespace velmorra::game
