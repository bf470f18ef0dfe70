// The satchel as the player meets it: its pages of five, taking and removing items with the page
// and the flash that follow, selecting and putting back, clue items opening the clue viewer, and
// the bar opening and closing with its three buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json_safe.hpp"
#include "hud_fixture.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::ByName;
using testing::HudTest;
using testing::kOtherPlace;
using testing::kPlace;

// Drives the satchel through taps, direct calls and timed steps, then compares the page, the bar,
// the selection and the saved list with what each move should leave. A test fills the satchel,
// sets startItemNumber and calls loadItems when it needs a certain page, acts, and reads the
// result back. Checks made right after an action cover what changes at once; checks after a step
// cover fades and slides. Sounds are handed over once per call, so a bare sounds() before an
// action drops the earlier ones. The helpers here find thumbnails by item name and read
// table_items.json.
class SatchelTest : public HudTest {
protected:
    // A picture of an item lying in the scene, as a scene's pickup gives it.
    std::shared_ptr<engine::RectShape> lying() {
        // The picture goes into the current scene's view, so a scene must be showing when this is
        // called.
        return h.engine().display.rect(h.engine().scenes.current()->view(), 300, 300, 80, 80);
    }
    // Takes an item through the same call as a pickup, with a fresh picture for each take. It
    // settles before returning, as the tests here do before they read or count writes of
    // table_items.json.
    void take(const std::string& item) {
        auto picture = lying();
        inventory().addItemToInventory(*picture, ItemName::unchecked(item));
        h.settle();
    }
    // Finds the thumbnail by item name among those of the current page; an item held on another
    // page counts as missing. Look it up again after a page is rebuilt, since the rebuilt
    // thumbnails have new pictures.
    const Inventory::Thumbnail& shown(const std::string& item) {
        for (const auto& t : inventory().thumbnails())
            if (t.item == item) return t;
        // Throwing with the item's name ends the test here instead of handing a caller nothing to
        // tap.
        throw std::runtime_error{item + " is not on the page"};
    }
    // Taps the thumbnail and waits out the label's 200 ms fade, so alphas read afterwards are
    // final. The tap toggles: used on the item already selected, this would put it back.
    void select(const std::string& item) {
        tap(*shown(item).picture);
        h.step(200);
    }
    // Reads the item names in file order, which is also the order the tests expect of the satchel.
    // A missing file and text that yields no array both come back as an empty list; an entry that
    // is not a string throws.
    [[nodiscard]] std::vector<std::string> savedItems() const {
        auto text = h.files.text("table_items.json");
        std::vector<std::string> out;
        if (!text) return out;
        for (const auto& v : engine::parseJsonArray(*text).value_or(nlohmann::json::array())) out.push_back(v.get<std::string>());
        return out;
    }
    Hud& u() { return hud(); }
};

// ---------------------------------------------------------------- pages

struct LastPageCase {
    const char* name;
    std::size_t count;
    // Number of the first item on the page, counted from 1 like startItemNumber.
    int start;
};

class LastPageTest : public ::testing::TestWithParam<LastPageCase> {};

// The expected start is 1 + 5 * ((count - 1) / 5) in whole numbers: 32 items give 1 + 5 * 6 = 31,
// a last page holding items 31 and 32. An empty satchel still starts at 1.
TEST_P(LastPageTest, TheLastPageStartsAtOnePlusAMultipleOfFive) {
    EXPECT_EQ(Inventory::startOfLastPage(GetParam().count), GetParam().start);
}

// Five and six, and ten and eleven, stand on either side of a page's end, where a start that is
// off by one would show.
INSTANTIATE_TEST_SUITE_P(Counts, LastPageTest,
                         ::testing::Values(LastPageCase{"empty", 0, 1}, LastPageCase{"one", 1, 1},
                                           LastPageCase{"five", 5, 1}, LastPageCase{"six", 6, 6},
                                           LastPageCase{"ten", 10, 6}, LastPageCase{"eleven", 11, 11},
                                           LastPageCase{"thirtyOne", 31, 31}, LastPageCase{"thirtyTwo", 32, 31},
                                           LastPageCase{"all", 111, 111}),
                         ByName{});

// Slots count from 1, so slot n stands at 412 + 100 * (n - 1), with 412 being the middle, 512,
// less 100.
TEST_F(SatchelTest, TheSlotsStandAHundredApartFromTheMiddleLessAHundred) {
    std::vector<double> xs;
    for (int slot = 1; slot <= 5; ++slot) xs.push_back(Inventory::slotX(slot));
    EXPECT_EQ(xs, (std::vector<double>{412, 512, 612, 712, 812}));
}

// Walks 23 items to the last page and back: four full pages and one of three.
TEST_F(SatchelTest, ManyItemsArePagedFiveAtATimeBothWays) {
    auto items = plainItems(23);
    give(items);
    // Page one is set by hand so that the walk does not depend on where giving the items left the
    // page; loadItems then rebuilds the thumbnails for that number.
    inventory().startItemNumber = 1;
    inventory().loadItems();
    openSatchel();
    std::vector<int> starts;
    for (int page = 0; page < 5; ++page) {
        starts.push_back(inventory().startItemNumber);
        // startItemNumber counts from 1 and the vector from 0. On the last page first is 20 and
        // the end is min(25, 23) = 23, which leaves three names.
        int first = inventory().startItemNumber - 1;
        std::vector<std::string> expected(items.begin() + first, items.begin() + std::min(first + 5, 23));
        EXPECT_EQ(shownItems(), expected) << inventory().startItemNumber;
        for (const auto& t : inventory().thumbnails()) {
            EXPECT_DOUBLE_EQ(t.picture->x, Inventory::slotX(t.slot));
            EXPECT_DOUBLE_EQ(t.picture->y, 59);
            EXPECT_EQ(t.picture->path, "images/item_thumbs/" + t.item + ".jpg");
            EXPECT_EQ(t.picture->name, t.item);
        }
        // An arrow shows just where there is a page to go to: none to the left of page 0, none to
        // the right of page 4.
        EXPECT_DOUBLE_EQ(u().btnItemsLeft->alpha, page > 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(u().btnItemsRight->alpha, page < 4 ? 1 : 0);
        if (page < 4) {
            // Drops what has sounded so far, so the next check sees the click of this page turn
            // alone.
            sounds();
            tap(*u().btnItemsRight);
            EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
            h.step(200);
        }
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 6, 11, 16, 21}));
    // The hidden right arrow takes no touch: the last page stays.
    tapAt(*u().btnItemsRight);
    EXPECT_EQ(inventory().startItemNumber, 21);
    for (int page = 4; page > 0; --page) {
        tap(*u().btnItemsLeft);
        h.step(200);
    }
    // Four turns back lead from 21 to 1. The left arrow is hidden there, and a touch at its place
    // must leave the number at 1 instead of going below it.
    EXPECT_EQ(inventory().startItemNumber, 1);
    tapAt(*u().btnItemsLeft);
    EXPECT_EQ(inventory().startItemNumber, 1);
}

TEST_F(SatchelTest, ANewPageFadesInAndTurningDropsTheSelection) {
    give(plainItems(7));
    inventory().startItemNumber = 1;
    inventory().loadItems();
    openSatchel();
    select(plainItems(7)[2]);
    ASSERT_FALSE(inventory().currentSelectedItem.empty());
    tap(*u().btnItemsRight);
    // No time has passed since the tap, so the selection, its frame and the label's text must go
    // with the turn itself, while the new page starts from alpha 0 and takes 200 ms to appear.
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 0);
    EXPECT_EQ(u().itemLabelText->text(), "");
    EXPECT_DOUBLE_EQ(inventory().thumbnailGroup().alpha, 0);
    h.step(100);
    EXPECT_GT(inventory().thumbnailGroup().alpha, 0);
    h.step(100);
    EXPECT_DOUBLE_EQ(inventory().thumbnailGroup().alpha, 1);
    EXPECT_DOUBLE_EQ(u().itemLabelTextBg->alpha, 0);
}

// ---------------------------------------------------------------- taking

struct TakeCase {
    const char* name;
    std::size_t held;
    int startBefore;
    int startAfter;
    // Slot of the new item on its page, held % 5 + 1: with 12 held the new one is the thirteenth,
    // third on the page that starts at 11.
    int flashSlot;
    std::size_t shown;
    // Alphas of the two arrows. The right one is 0 in all the cases, because the new item is last
    // and so its page is the last page.
    double left, right;
};

class SatchelTakeTest : public SatchelTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(SatchelTakeTest, TakingShowsThePageOfTheNewItemAndFlashesItsSlot) {
    const auto& c = GetParam();
    // One item more than is held is made; all but the last are given, and the last is kept back to
    // be taken below.
    auto items = plainItems(c.held + 1);
    give({items.begin(), items.end() - 1});
    // Puts the view on the case's own page first, so that the jump to the new item's page is seen
    // from the first page as well as from a later one.
    inventory().startItemNumber = c.startBefore;
    inventory().loadItems();
    sounds();
    take(items.back());
    // The bar was closed, so taking also opens it and its sound follows the pickup's. With the bar
    // already open the second sound is absent.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"takeItem", "inventoryOpen"}));
    EXPECT_EQ(inventory().startItemNumber, c.startAfter);
    EXPECT_EQ(inventory().thumbnails().size(), c.shown);
    EXPECT_EQ(inventory().thumbnails().back().item, items.back());
    EXPECT_EQ(inventory().thumbnails().back().slot, c.flashSlot);
    EXPECT_DOUBLE_EQ(u().itemAddedFlashHolder->x, Inventory::slotX(c.flashSlot));
    EXPECT_DOUBLE_EQ(u().btnItemsLeft->alpha, c.left);
    EXPECT_DOUBLE_EQ(u().btnItemsRight->alpha, c.right);
    EXPECT_TRUE(inventory().itemsHolderOpen());
    // In over 800 ms, out over 1200 ms, turning 45 degrees in the 2000 ms.
    h.step(800);
    EXPECT_DOUBLE_EQ(u().itemAddedFlash->alpha, 1);
    // 18 is 45 * 800 / 2000: the turn runs evenly over the whole 2000 ms, across both the fade in
    // and the fade out.
    EXPECT_DOUBLE_EQ(u().itemAddedFlash->rotation, 18);
    h.step(1200);
    EXPECT_DOUBLE_EQ(u().itemAddedFlash->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemAddedFlash->rotation, 45);
    EXPECT_EQ(savedItems(), items);
}

// The fifth item still fits the first page in slot 5, while the sixth starts a new page in slot 1
// and brings up the left arrow.
INSTANTIATE_TEST_SUITE_P(Counts, SatchelTakeTest,
                         ::testing::Values(TakeCase{"first", 0, 1, 1, 1, 1, 0, 0},
                                           TakeCase{"fifth", 4, 1, 1, 5, 5, 0, 0},
                                           TakeCase{"sixth", 5, 1, 6, 1, 1, 1, 0},
                                           TakeCase{"thirteenthFromTheFirstPage", 12, 1, 11, 3, 3, 1, 0},
                                           TakeCase{"thirtySecond", 31, 1, 31, 2, 2, 1, 0},
                                           TakeCase{"eleventhFromTheSecondPage", 10, 6, 11, 1, 1, 1, 0}),
                         ByName{});

TEST_F(SatchelTest, TakingAnItemHeldAlreadyOnlyHidesItsPicture) {
    give(plainItems(3));
    h.step(300);
    int writes = h.writesOf("table_items.json");
    // A copy of the thumbnails, kept to compare their pictures later. The same pictures afterwards
    // prove that the page was left alone, which equal item names would not.
    auto before = inventory().thumbnails();
    auto picture = lying();
    sounds();
    inventory().addItemToInventory(*picture, ItemName::unchecked(plainItems(3)[1]));
    h.settle();
    // The picture in the scene goes even though nothing is added, so an item already held does not
    // stay lying there.
    EXPECT_DOUBLE_EQ(picture->alpha, 0);
    EXPECT_EQ(h.game().state.items.names, plainItems(3));
    EXPECT_EQ(h.writesOf("table_items.json"), writes);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(inventory().itemsHolderOpen());
    // Stops the test on a different size, since the loop below indexes both lists by the old one.
    ASSERT_EQ(inventory().thumbnails().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(inventory().thumbnails()[i].picture, before[i].picture) << "rebuilt";
}

TEST_F(SatchelTest, TakingIntoAnOpenBarKeepsItOpenAndDropsTheSelection) {
    give({"broom", "rope"});
    openSatchel();
    select("broom");
    sounds();
    take("shovel");
    EXPECT_EQ(sounds(), std::vector<std::string>{"takeItem"});
    EXPECT_TRUE(inventory().itemsHolderOpen());
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 0);
}

// giveItem ends with the same page and the same saved list as taking, but without sound, flash or
// opening the bar. It answers false for an unknown name and true for a known one, even when that
// item is held already.
TEST_F(SatchelTest, GivingIsTakingWithoutTheShow) {
    EXPECT_FALSE(h.game().giveItem("no_such_item"));
    auto items = plainItems(6);
    sounds();
    for (const auto& item : items) EXPECT_TRUE(h.game().giveItem(item));
    h.settle();
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(inventory().itemsHolderOpen());
    // The page follows the newest item here too: the sixth starts page two and stands there alone.
    EXPECT_EQ(inventory().startItemNumber, 6);
    EXPECT_EQ(shownItems(), std::vector<std::string>{items[5]});
    EXPECT_DOUBLE_EQ(u().itemAddedFlash->alpha, 0);
    EXPECT_EQ(savedItems(), items);
    // Held already: nothing changes.
    int writes = h.writesOf("table_items.json");
    EXPECT_TRUE(h.game().giveItem(items[0]));
    h.settle();
    EXPECT_EQ(h.writesOf("table_items.json"), writes);
}

// ---------------------------------------------------------------- selecting

TEST_F(SatchelTest, TappingAThumbnailSelectsItWithItsFrameAndLabel) {
    give({"broom", "rope", "shovel"});
    openSatchel();
    sounds();
    tap(*shown("rope").picture);
    EXPECT_EQ(sounds(), std::vector<std::string>{"selectItem"});
    EXPECT_EQ(inventory().currentSelectedItem, "rope");
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 1);
    EXPECT_DOUBLE_EQ(u().itemBorder->x, Inventory::slotX(2));
    EXPECT_EQ(u().groupItemsHolder->children().back(), u().itemBorder);
    EXPECT_EQ(u().itemLabelText->text(), h.game().texts.itemLabel("rope"));
    // Without this the comparison above would also hold if both texts were empty, which is what a
    // missing label looks like.
    EXPECT_FALSE(u().itemLabelText->text().empty());
    h.step(100);
    EXPECT_GT(u().itemLabelText->alpha, 0);
    h.step(100);
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 1);
    // The background stops at 0.7 while the text goes to 1; both take the same 200 ms.
    EXPECT_DOUBLE_EQ(u().itemLabelTextBg->alpha, 0.7);

    // Another thumbnail takes the frame and the label.
    select("shovel");
    EXPECT_EQ(inventory().currentSelectedItem, "shovel");
    EXPECT_DOUBLE_EQ(u().itemBorder->x, Inventory::slotX(3));
    EXPECT_EQ(u().itemLabelText->text(), h.game().texts.itemLabel("shovel"));
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 1);

    // The selected one again puts it back.
    tap(*shown("shovel").picture);
    // The frame and the text go with the tap itself; the alphas of the label and its background
    // are checked after the 200 ms fade.
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 0);
    EXPECT_EQ(u().itemLabelText->text(), "");
    h.step(200);
    EXPECT_DOUBLE_EQ(u().itemLabelTextBg->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 0);
}

// A missing label must not stop the selection: the item is selected as usual and just the text
// stays empty.
TEST_F(SatchelTest, AnItemWithNoLabelInTheLanguageShowsAnEmptyLabel) {
    h.settings().language = "noSuchLanguage";
    give({"broom"});
    openSatchel();
    select("broom");
    EXPECT_EQ(inventory().currentSelectedItem, "broom");
    EXPECT_EQ(u().itemLabelText->text(), "");
}

TEST_F(SatchelTest, DroppingTheSelectionHidesFrameAndLabelAtOnceAndKeepsTheItem) {
    give({"broom"});
    openSatchel();
    select("broom");
    inventory().clearSelectedItem();
    // Checked without a step in between: clearSelectedItem sets the alphas to 0 directly, unlike
    // the put-back by a tap, which is given 200 ms.
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelTextBg->alpha, 0);
    EXPECT_EQ(h.game().state.items.names, std::vector<std::string>{"broom"});
    // Selecting it again is a select, not a put-back.
    select("broom");
    EXPECT_EQ(inventory().currentSelectedItem, "broom");
}

TEST_F(SatchelTest, NoSelectionSurvivesAChangeOfScene) {
    give({"broom"});
    openSatchel();
    select("broom");
    sounds();
    // The checks follow without a step, so the selection must be dropped and the bar closed as the
    // change of scene starts, not when the new scene arrives.
    h.core().fadeToScene(kOtherPlace);
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_FALSE(inventory().itemsHolderOpen());
    EXPECT_EQ(sounds(), std::vector<std::string>{"inventoryClose"});
}

// Tapping a clue drops the earlier selection, closes the bar and hides the HUD at once; the viewer
// follows 450 ms later.
TEST_F(SatchelTest, AClueItemOpensTheClueViewerInsteadOfBeingSelected) {
    give({"broom", "clue_forest_1_tree_tablet"});
    openSatchel();
    select("broom");
    sounds();
    tap(*shown("clue_forest_1_tree_tablet").picture);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"selectItem", "inventoryClose"}));
    EXPECT_FALSE(hud().visible());
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 0);
    EXPECT_TRUE(shown("clue_forest_1_tree_tablet").clue);
    EXPECT_FALSE(shown("broom").clue);
    // The two steps pin the delay to the millisecond: still the old scene after 449 ms, the viewer
    // after 450.
    h.step(449);
    EXPECT_EQ(h.scene(), kPlace);
    h.step(1);
    EXPECT_EQ(h.scene(), "ui.clues");
    const auto& seen = h.probe.seen;
    // Looks for the viewer's create record, whose parameters must carry the tapped item's name
    // under "clue" so that the viewer knows what to show.
    auto created = std::find_if(seen.begin(), seen.end(), [](const auto& s) { return s.what == "create" && s.scene == "ui.clues"; });
    // Has to stop the test when nothing was found, because the next line reads through the
    // iterator.
    ASSERT_NE(created, seen.end());
    EXPECT_EQ(std::get<std::string>(created->params.at("clue")), "clue_forest_1_tree_tablet");
}

// ---------------------------------------------------------------- removing

struct RemoveCase {
    const char* name;
    std::size_t held;
    int startBefore;
    std::size_t removed;   // from 1
    int startAfter;
    // Numbers from before the removal name the items themselves, whose places shift: with 8 held
    // and the second removed, the page at 6 shows the old items 7 and 8.
    std::vector<std::size_t> shownAfter;   // item numbers before the removal, from 1
};

class SatchelRemoveTest : public SatchelTest, public ::testing::WithParamInterface<RemoveCase> {};

// A page that still holds something keeps its start number, and one left empty gives way to the
// page before it: removing the eleventh of 11 goes from 11 to 6. Page one stays at 1 even when the
// satchel is empty.
TEST_P(SatchelRemoveTest, RemovingKeepsThePageUnlessItEmptied) {
    const auto& c = GetParam();
    auto items = plainItems(c.held);
    give(items);
    inventory().startItemNumber = c.startBefore;
    inventory().loadItems();
    sounds();
    inventory().removeItemFromInventory(items[c.removed - 1]);
    h.settle();
    EXPECT_EQ(inventory().startItemNumber, c.startAfter);
    std::vector<std::string> expected;
    for (auto number : c.shownAfter) expected.push_back(items[number - 1]);
    EXPECT_EQ(shownItems(), expected);
    // Removing must be silent and must not open the bar, unlike taking.
    EXPECT_FALSE(inventory().itemsHolderOpen());
    EXPECT_TRUE(sounds().empty());
    auto left = items;
    left.erase(left.begin() + static_cast<long>(c.removed - 1));
    EXPECT_EQ(savedItems(), left);
}

INSTANTIATE_TEST_SUITE_P(Pages, SatchelRemoveTest,
                         ::testing::Values(RemoveCase{"theSixthFromTheSecondPage", 6, 6, 6, 1, {1, 2, 3, 4, 5}},
                                           RemoveCase{"theSecondFromTheSecondPage", 8, 6, 2, 6, {7, 8}},
                                           RemoveCase{"theOnlyOne", 1, 1, 1, 1, {}},
                                           RemoveCase{"fromTheFirstPageOfTwo", 6, 1, 3, 1, {1, 2, 4, 5, 6}},
                                           RemoveCase{"theLastOfTheThirdPage", 11, 11, 11, 6, {6, 7, 8, 9, 10}}),
                         ByName{});

// A name that is not held takes the same path as a held one: one more write, new thumbnail
// pictures and a dropped selection, though the selected rope stays in the satchel.
TEST_F(SatchelTest, RemovingANameNotHeldStillSavesAndRebuilds) {
    give({"broom", "rope"});
    openSatchel();
    select("rope");
    int writes = h.writesOf("table_items.json");
    auto before = inventory().thumbnails();
    inventory().removeItemFromInventory("camera");
    h.settle();
    EXPECT_EQ(h.writesOf("table_items.json"), writes + 1);
    EXPECT_EQ(shownItems(), (std::vector<std::string>{"broom", "rope"}));
    EXPECT_NE(inventory().thumbnails()[0].picture, before[0].picture);
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 0);
    // It leaves the bar as it was.
    EXPECT_TRUE(inventory().itemsHolderOpen());
}

// Covers both ways of using the selected item: used up, through removeItemFromInventory, and kept,
// through clearSelectedItem.
TEST_F(SatchelTest, UsingAnItemDropsTheSelectionWhetherOrNotItStays) {
    give({"broom", "rope"});
    openSatchel();
    select("broom");
    inventory().removeItemFromInventory("broom");
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    // The rebuilt page fades in before it takes a tap.
    h.step(200);
    select("rope");
    inventory().clearSelectedItem();
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_EQ(h.game().state.items.names, std::vector<std::string>{"rope"});
}

// ---------------------------------------------------------------- opening and closing

TEST_F(SatchelTest, OpeningRaisesTheBarAndPopsItsButtonsUpOneAfterAnother) {
    tap(*u().satchelClosed);
    EXPECT_EQ(sounds(), std::vector<std::string>{"inventoryOpen"});
    EXPECT_DOUBLE_EQ(u().satchelClosed->alpha, 0);
    EXPECT_DOUBLE_EQ(u().satchelOpen->alpha, 1);
    EXPECT_TRUE(inventory().itemsHolderOpen());
    // At 250 ms the bar has arrived, the hints button has been rising for 100 ms, and the postcard
    // and the camera have not started.
    h.step(250);
    EXPECT_DOUBLE_EQ(u().groupItemsHolder->y, 768 - 110);
    // Hints at 150 ms, the postcard at 300, the camera at 350, each rising for 750 ms.
    EXPECT_DOUBLE_EQ(u().btnHUDPostcard->y, 55);
    EXPECT_DOUBLE_EQ(u().groupHudCamera->y, 100);
    EXPECT_LT(u().btnHUDHints->y, 55);
    // The steps add up to the end of each rise: 900 = 150 + 750 for the hints, then 1050 = 300 +
    // 750 for the postcard and 1100 = 350 + 750 for the camera. Each button ends 15 higher than it
    // started.
    h.step(650);
    EXPECT_DOUBLE_EQ(u().btnHUDHints->y, 40);
    EXPECT_DOUBLE_EQ(u().btnHUDHintsTransparent->y, 40);
    EXPECT_DOUBLE_EQ(u().btnHUDHintsCooldownText->y, 37);
    h.step(150);
    EXPECT_DOUBLE_EQ(u().btnHUDPostcard->y, 40);
    h.step(50);
    EXPECT_DOUBLE_EQ(u().groupHudCamera->y, 85);
}

TEST_F(SatchelTest, ClosingLowersTheBarAndPutsEverythingBack) {
    give({"broom"});
    take("rope");
    // Past the end of the last pop-up at 1100 ms, yet with the 200 ms of select still within the
    // flash's 2000 ms, so closing meets a flash that has not run out.
    h.step(1200);
    select("broom");
    sounds();
    // Zeroed here so that the count below covers the closing alone and not the opening before it.
    n.postcardEventsHidden = 0;
    tap(*u().satchelOpen);
    EXPECT_EQ(sounds(), std::vector<std::string>{"inventoryClose"});
    EXPECT_EQ(n.postcardEventsHidden, 1);
    EXPECT_FALSE(inventory().itemsHolderOpen());
    EXPECT_TRUE(inventory().currentSelectedItem.empty());
    EXPECT_DOUBLE_EQ(u().satchelOpen->alpha, 0);
    EXPECT_DOUBLE_EQ(u().satchelClosed->alpha, 1);
    EXPECT_DOUBLE_EQ(u().itemBorder->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelText->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemLabelTextBg->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemAddedFlash->alpha, 0);
    EXPECT_DOUBLE_EQ(u().itemAddedFlash->rotation, 0);
    h.step(125);
    EXPECT_GT(u().groupItemsHolder->y, 768 - 110);
    // Halfway down, the buttons are still raised. They are back at their low places once the bar
    // is fully down at 250 ms, so they do not drop while the bar is in view.
    EXPECT_DOUBLE_EQ(u().btnHUDHints->y, 40);
    h.step(125);
    EXPECT_DOUBLE_EQ(u().groupItemsHolder->y, 768);
    EXPECT_DOUBLE_EQ(u().btnHUDHints->y, 55);
    EXPECT_DOUBLE_EQ(u().btnHUDHintsTransparent->y, 55);
    EXPECT_DOUBLE_EQ(u().btnHUDHintsCooldownText->y, 52);
    EXPECT_DOUBLE_EQ(u().btnHUDPostcard->y, 55);
    EXPECT_DOUBLE_EQ(u().groupHudCamera->y, 100);
    // Closing a closed bar only takes the postcard notice away.
    EXPECT_TRUE(inventory().hideItemsHolder());
    EXPECT_EQ(n.postcardEventsHidden, 2);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(SatchelTest, ClosingSoonAfterOpeningCutsThePopUpsShort) {
    tap(*u().satchelClosed);
    // At 200 ms the hints button is already rising and the other two are still waiting, so closing
    // has to stop a running move as well as pending ones.
    h.step(200);
    tap(*u().satchelOpen);
    // Well beyond the 1100 ms at which the last pop-up would have ended; one left running would
    // have raised its button by now.
    h.step(2000);
    EXPECT_DOUBLE_EQ(u().btnHUDHints->y, 55);
    EXPECT_DOUBLE_EQ(u().btnHUDPostcard->y, 55);
    EXPECT_DOUBLE_EQ(u().groupHudCamera->y, 100);
}

struct CooldownOpenCase {
    const char* name;
    double secondsLeft;
    // How often the countdown is to be shown and hidden during one opening; each case expects
    // exactly one of the two.
    int shows, hides;
};

class SatchelCooldownTest : public SatchelTest, public ::testing::WithParamInterface<CooldownOpenCase> {};

// The limit is strict: one second left hides the countdown, two show it.
TEST_P(SatchelCooldownTest, OpeningShowsTheCountdownOnlyWithMoreThanASecondLeft) {
    h.settings().hintsCooldownSecondsLeft = GetParam().secondsLeft;
    openSatchel();
    EXPECT_EQ(n.shows, GetParam().shows);
    EXPECT_EQ(n.hides, GetParam().hides);
}

INSTANTIATE_TEST_SUITE_P(SecondsLeft, SatchelCooldownTest,
                         ::testing::Values(CooldownOpenCase{"none", 0, 0, 1}, CooldownOpenCase{"one", 1, 0, 1},
                                           CooldownOpenCase{"two", 2, 1, 0}, CooldownOpenCase{"all", 600, 1, 0}),
                         ByName{});

TEST_F(SatchelTest, TheTouchOperationsActOnlyOnTheStartOfATouch) {
    engine::TouchEvent moved{.phase = engine::TouchEvent::Phase::Moved};
    engine::TouchEvent began{.phase = engine::TouchEvent::Phase::Began};
    // Opening and closing answer true even for a phase they do not act on, whereas the page turns
    // below answer false for it.
    EXPECT_TRUE(inventory().showItemsHolder(moved));
    EXPECT_FALSE(inventory().itemsHolderOpen());
    EXPECT_TRUE(inventory().showItemsHolder(began));
    EXPECT_TRUE(inventory().itemsHolderOpen());
    EXPECT_TRUE(inventory().hideItemsHolder(moved));
    EXPECT_TRUE(inventory().itemsHolderOpen());
    EXPECT_TRUE(inventory().hideItemsHolder(began));
    EXPECT_FALSE(inventory().itemsHolderOpen());
    give(plainItems(6));
    // Six items make two pages; starting from the first gives nextItems a page to go to and
    // previousItems one to come back to.
    inventory().startItemNumber = 1;
    EXPECT_FALSE(inventory().nextItems(moved));
    EXPECT_EQ(inventory().startItemNumber, 1);
    EXPECT_TRUE(inventory().nextItems(began));
    EXPECT_EQ(inventory().startItemNumber, 6);
    EXPECT_FALSE(inventory().previousItems(moved));
    EXPECT_TRUE(inventory().previousItems(began));
    EXPECT_EQ(inventory().startItemNumber, 1);
}

TEST_F(SatchelTest, TheBarSwallowsTouchesSoNothingBeneathIsTouchedThroughIt) {
    openSatchel();
    // A point of the bar above its thumbnails, where nothing else of it lies.
    engine::Vec2 at{560, u().itemsHolderPicture->stageBounds().top + 3};
    auto hits = stage().objectsAt(at);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), u().itemsHolderPicture);
    EXPECT_TRUE(h.tap(at.x, at.y));
    // The tap was answered, but the scene behind the bar must have counted none.
    EXPECT_EQ(h.probe.taps[kPlace], 0);
}

// ---------------------------------------------------------------- the saved satchel

TEST_F(SatchelTest, AtStartTheFirstPageOfTheSavedSatchelIsShownClosedWithNothingSelected) {
    auto items = plainItems(7);
    std::string json = "[";
    // Builds the array by hand: the text is longer than the opening bracket from the second item
    // on, and from there a comma goes first.
    for (const auto& item : items) json += (json.size() > 1 ? ",\"" : "\"") + item + "\"";
    h.files.put("table_items.json", json + "]");
    h.restart();
    testing::paintedSizes(h.engine().stage.root());
    // Read from the game after the restart, so the state checked is the one loaded from the file
    // written above.
    auto& fresh = h.game().inventory;
    EXPECT_EQ(fresh.startItemNumber, 1);
    EXPECT_FALSE(fresh.itemsHolderOpen());
    EXPECT_TRUE(fresh.currentSelectedItem.empty());
    std::vector<std::string> shownNow;
    for (const auto& t : fresh.thumbnails()) shownNow.push_back(t.item);
    // Five of the seven saved items fill the first page; the other two are the reason the right
    // arrow shows below.
    EXPECT_EQ(shownNow, std::vector<std::string>(items.begin(), items.begin() + 5));
    EXPECT_DOUBLE_EQ(h.game().hud.btnItemsRight->alpha, 1);
    EXPECT_DOUBLE_EQ(h.game().hud.btnItemsLeft->alpha, 0);
}

}  // namespace
}  // namespace velmorra::game
