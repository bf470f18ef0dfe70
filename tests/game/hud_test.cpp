// The heads-up display as the player meets it: where its parts stand on every screen shape, what
// shows and hides it, what each button does, the hint and postcard dialogs, the cooldown and
// fast-travel tooltips, and the desert buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_fixture.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::ByName;
using testing::HudTest;
using testing::kOtherPlace;
using testing::kPlace;

// ---------------------------------------------------------------- layers and places

TEST_F(HudTest, TheDisplayLiesOverTheScenesAndTheFadesAndUnderItsThreeFreeParts) {
    // The root's children stand in drawing order, back to front, so a larger index means nearer
    // the finger. The checks below compare indexes within this one list.
    const auto& top = stage().root().children();
    // Answers a part's index among the root's direct children, found by address. A node that is
    // not a direct child gets the list's size, so a scene layer or fade moved elsewhere would fail
    // the EXPECT_GT checks below.
    auto at = [&](const engine::Node& n) {
        return std::find_if(top.begin(), top.end(), [&](const auto& c) { return c.get() == &n; }) - top.begin();
    };
    // The expected order, back to front, is scenes and fades, the display's group, the postcard
    // dialog, the fast-travel dismiss area, and the tooltip's group. The last three are children
    // of the root and not of the display, so fading the display's group does not fade them.
    auto root = at(hud().group());
    EXPECT_GT(root, at(h.engine().scenes.layer()));
    EXPECT_GT(root, at(h.core().fadeRect()));
    EXPECT_GT(root, at(h.core().fadeWhiteRect()));
    EXPECT_LT(root, at(*hud().groupPostcardDialog));
    EXPECT_LT(at(*hud().groupPostcardDialog), at(*hud().fastTravelTooltipToucharea));
    EXPECT_LT(at(*hud().fastTravelTooltipToucharea), at(*hud().fastTravelTooltip.group));

    // Only the first seven children are fixed, and their order decides what covers what. The hint
    // dialog comes last of them so that its backdrop lies over the corner buttons.
    std::vector<const engine::Node*> expected{hud().groupItemsHolder.get(), hud().groupHUDBtnMap.get(),
                                              hud().groupHUDBtnSatchel.get(), hud().btnDesertCompass.get(),
                                              hud().btnExitDesert.get(), hud().btnSettings.get(),
                                              hud().groupHelpDialog.get()};
    const auto& inRoot = hud().group().children();
    // An ASSERT, because the loop would index past the end of a shorter list. It asks for at least
    // seven, since an eighth child is allowed.
    ASSERT_GE(inRoot.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(inRoot[i].get(), expected[i]) << i;
    // The message bar, when there is one, comes last.
}

TEST_F(HudTest, TheSatchelBarHoldsItsPartsBottomToTopWithThePageOnTop) {
    auto& u = hud();
    // Unlike the display's group, the bar must hold exactly these children and no more. The
    // translucent hint button comes right before the real one, so the real one is touched first,
    // and the tooltip follows both so that it can be read over them.
    std::vector<const engine::Node*> expected{
        u.itemsHolderPicture.get(),     u.btnItemsLeft.get(),           u.btnItemsRight.get(),
        u.itemBorder.get(),             u.itemLabelTextBg.get(),        u.itemLabelText.get(),
        u.itemAddedFlashHolder.get(),   u.btnHUDHintsTransparent.get(), u.btnHUDHints.get(),
        u.btnHUDHintsCooldownText.get(), u.btnHUDHintsCooldownTooltip.group.get(), u.btnHUDPostcard.get(),
        u.groupHudCamera.get(),         &inventory().thumbnailGroup()};
    const auto& bar = u.groupItemsHolder->children();
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(bar.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(bar[i].get(), expected[i]) << i;
}

// One part with the place, scale and alpha it must have once a place has been shown. The part is a
// function and not a pointer because the parameters are built before any display exists; it is
// called with the display of the running test. The coordinates are the part's own, relative to its
// parent group.
struct Placed {
    const char* name;
    std::function<const engine::Node&(Hud&)> part;
    double x, y, scale, alpha;
};

// The base constructor has already gone to a place and let 1000 ms pass, so the parts are read
// after the display has faded in, not as first built.
class HudStartTest : public HudTest, public ::testing::WithParamInterface<Placed> {};

// On a 1024 by 768 window, the stage's own size: screenLeft 0, screenTop 0, right 1024, bottom 768.
TEST_P(HudStartTest, EachPartStandsAtItsPlaceAndScale) {
    const auto& c = GetParam();
    const engine::Node& n = c.part(hud());
    // These are the part's own values, not what reaches the screen. The translucent hint button
    // has alpha 0 and the bar alpha 1, although the whole closed bar lies below the screen.
    EXPECT_DOUBLE_EQ(n.x, c.x);
    EXPECT_DOUBLE_EQ(n.y, c.y);
    EXPECT_DOUBLE_EQ(n.xScale, c.scale);
    EXPECT_DOUBLE_EQ(n.yScale, c.scale);
    EXPECT_DOUBLE_EQ(n.alpha, c.alpha);
}

// Makes a function that picks one member of the display. The return type is spelled out so that
// parts of different types all come back as a reference to their common base, not as a copy.
#define PART(member) [](Hud& u) -> const engine::Node& { return *u.member; }
// Parts at an edge follow from the edges: the map group stands at 1024 - 45 = 979 and 768 - 50 =
// 718, the satchel group at 768 - 55 = 713, and the desert exit at 1024 - 70 = 954. The closed
// bar's origin is the bottom edge itself, 768, so a part at 55 inside it stands at 823, out of
// sight.
INSTANTIATE_TEST_SUITE_P(
    Parts, HudStartTest,
    ::testing::Values(Placed{"bar", PART(groupItemsHolder), 0, 768, 1, 1},
                      Placed{"barPicture", PART(itemsHolderPicture), 512, 55, 1, 1},
                      Placed{"left", PART(btnItemsLeft), 336, 59, 1, 0},
                      Placed{"right", PART(btnItemsRight), 888, 59, 1, 0},
                      Placed{"border", PART(itemBorder), 412, 59, 1, 0},
                      Placed{"labelBg", PART(itemLabelTextBg), 512, -22, 1, 0},
                      Placed{"label", PART(itemLabelText), 512, -23, 1, 0},
                      Placed{"flashHolder", PART(itemAddedFlashHolder), 412, 59, 1, 1},
                      Placed{"flash", PART(itemAddedFlash), 0, 0, 1, 0},
                      Placed{"hintsTranslucent", PART(btnHUDHintsTransparent), 265, 55, 0.8, 0},
                      Placed{"hints", PART(btnHUDHints), 265, 55, 0.8, 1},
                      Placed{"cooldownText", PART(btnHUDHintsCooldownText), 265, 52, 1, 0},
                      Placed{"postcard", PART(btnHUDPostcard), 140, 55, 0.8, 1},
                      Placed{"cameraGroup", PART(groupHudCamera), 205, 100, 1, 1},
                      Placed{"camera", PART(btnHUDCamera), 0, 0, 0.8, 1},
                      Placed{"countBubble", PART(hudCameraCountBubble), -27, -18, 0.8, 0},
                      Placed{"countText", PART(hudCameraCountText), -28, -19, 1, 0},
                      Placed{"mapGroup", PART(groupHUDBtnMap), 979, 718, 1, 1},
                      Placed{"map", PART(btnMap), 0, 0, 1, 1},
                      Placed{"satchelGroup", PART(groupHUDBtnSatchel), 50, 713, 1, 1},
                      Placed{"satchelClosed", PART(satchelClosed), 0, 0, 0.8, 1},
                      Placed{"satchelOpen", PART(satchelOpen), 0, 0, 0.8, 0},
                      Placed{"compass", PART(btnDesertCompass), 770, 72, 1, 0},
                      Placed{"exitDesert", PART(btnExitDesert), 954, 70, 1, 0},
                      // 768 visible units: the tall-screen place and scale.
                      Placed{"menu", PART(btnSettings), 40, 40, 0.5, 1},
                      Placed{"helpDialog", PART(groupHelpDialog), 0, 0, 1, 0},
                      Placed{"helpClose", PART(btnHelpClose), 902, 194, 0.7, 1},
                      Placed{"postcardDialog", PART(groupPostcardDialog), 0, 0, 1, 0},
                      Placed{"postcardAdd", PART(postcardBtnAdd), 392, 440, 0.7, 1},
                      Placed{"postcardAddIcon", PART(postcardBtnAddIcon), 432, 470, 0.5, 1},
                      Placed{"postcardAll1", PART(postcardBtnAll1), 632, 440, 0.7, 1},
                      Placed{"postcardBubble", PART(postcardBtnAllCountBubble), 662, 405, 1, 0},
                      Placed{"postcardClose", PART(btnPostcardDialogClose), 902, 194, 0.7, 1},
                      Placed{"fastTravelArea", PART(fastTravelTooltipToucharea), 512, 384, 1, 0}),
    ByName{});
#undef PART

TEST_F(HudTest, TheDialogsAndTooltipsAreBuiltInTheirForms) {
    auto& u = hud();
    EXPECT_DOUBLE_EQ(u.helpDialogBg->width, 1024);
    EXPECT_DOUBLE_EQ(u.helpDialogBg->height, 768);
    EXPECT_DOUBLE_EQ(u.helpDialogBg->alpha, 0.7);
    // The box is narrower than the backdrop, which covers the full 1024 by 768 stage and keeps
    // touches from the scene.
    EXPECT_DOUBLE_EQ(u.helpDialogTextBg->width, 800);
    EXPECT_DOUBLE_EQ(u.helpDialogTextBg->cornerRadius, 15);
    EXPECT_DOUBLE_EQ(u.helpDialogTextBg->stroke.width, 2);
    EXPECT_DOUBLE_EQ(u.helpDialogHeaderText->y, 240);
    EXPECT_EQ(u.helpDialogHeaderText->style().font, h.game().fonts.georgiaBold);
    EXPECT_EQ(u.helpDialogHeaderText->fill.kind, engine::Paint::Kind::Gradient);
    EXPECT_DOUBLE_EQ(u.helpDialogText->y, 340);
    EXPECT_EQ(u.helpDialogText->fill.color, engine::Color::rgb255(224, 202, 118));
    EXPECT_DOUBLE_EQ(u.helpDialogNeedMoreHelpText->y, 430);
    // An ASSERT, because the mask is optional and reading it while empty would be undefined. The
    // same holds for the emboss below.
    ASSERT_TRUE(u.btnHUDHints->mask.has_value());
    EXPECT_EQ(u.btnHUDHints->mask->path, "images/hud/hud_btn_hints_mask.png");
    EXPECT_DOUBLE_EQ(u.btnHUDHints->mask->y, -96);
    ASSERT_TRUE(u.btnHUDHintsCooldownText->emboss.has_value());
    EXPECT_EQ(u.btnHUDHintsCooldownText->text(), "10:00");
    // The three pictures of the postcard stack fan out by 15 degrees each. The first one stands
    // upright, and it is the one the tests tap.
    EXPECT_DOUBLE_EQ(u.postcardBtnAll3->rotation, 30);
    EXPECT_DOUBLE_EQ(u.postcardBtnAll2->rotation, 15);
    EXPECT_DOUBLE_EQ(u.postcardBtnAll1->rotation, 0);
    EXPECT_DOUBLE_EQ(u.postcardBtnAllCountBubble->radius(), 19);

    // The cooldown tooltip points at the hint button from 35 in from its box's left end; the
    // fast-travel one at the map from 35 in from its right end.
    const auto& cool = u.btnHUDHintsCooldownTooltip;
    // The box is 360 wide around 410, so its left end is at 410 - 180 = 230, and 35 in from there
    // gives 265, the hint button's x. The arrow's y is the box's middle plus half its height of
    // 100, plus 9, which is -54.
    EXPECT_DOUBLE_EQ(cool.bg->x, 410);
    EXPECT_DOUBLE_EQ(cool.bg->y, -113);
    EXPECT_DOUBLE_EQ(cool.bg->width, 360);
    EXPECT_DOUBLE_EQ(cool.bg->height, 100);
    EXPECT_DOUBLE_EQ(cool.bg->stroke.width, 6);
    EXPECT_DOUBLE_EQ(cool.arrow->x, 265);
    EXPECT_DOUBLE_EQ(cool.arrow->y, -113 + 50 + 9);
    EXPECT_DOUBLE_EQ(cool.text->style().width, 330);
    const auto& fast = u.fastTravelTooltip;
    EXPECT_DOUBLE_EQ(fast.bg->x, 820);
    // The fast-travel box hangs 223 above the bottom edge, at 545 here. Its arrow's x is 820 + 180
    // - 35 = 965, a little left of the map group at 979.
    EXPECT_DOUBLE_EQ(fast.bg->y, 768 - 223);
    EXPECT_DOUBLE_EQ(fast.arrow->x, 820 + 180 - 35);
    // At the start the tooltip is unseen and its dismiss area is not armed, so neither can keep a
    // tap from the scene.
    EXPECT_DOUBLE_EQ(fast.group->alpha, 0);
    EXPECT_FALSE(u.fastTravelTooltipToucharea->isHitTestable);
}

// A window to start in and one to change to. The menu's inset belongs to the window after the
// change and its scale to the window at the start, so the two numbers in a case may come from
// different shapes.
struct ResizeCase {
    const char* name;
    double startWidth, startHeight;
    bool desktop;
    double width, height;
    double menuInset, menuScale;
};

// Runs the fixture in the window and on the platform the case names. Because it passes its own
// options, the default of 1 ms frames does not apply here; the frame is whatever the harness
// options set by themselves.
class HudResizeTest : public HudTest, public ::testing::WithParamInterface<ResizeCase> {
protected:
    // The parameter can be read here, before the parameter base class is constructed, because
    // GetParam is static and the framework sets it before it makes the fixture.
    HudResizeTest()
        : HudTest{{.config = [] {
                       BuildConfig c;
                       c.publishOnDesktop = GetParam().desktop;
                       return c;
                   }(),
                   .windowWidth = GetParam().startWidth,
                   .windowHeight = GetParam().startHeight}} {}
    // The stage gets its new edges first and the event comes second, so that whoever answers the
    // event reads the new edges and not the old ones.
    void resize() {
        stage().fitWindow(GetParam().width, GetParam().height);
        h.event("resize");
    }
};

TEST_P(HudResizeTest, EverythingAtAnEdgeFollowsTheEdges) {
    const auto& c = GetParam();
    auto& u = hud();
    // Read before the resize, so that the same check afterwards shows the scale was kept and not
    // merely chosen right for the new window.
    EXPECT_DOUBLE_EQ(u.btnSettings->xScale, c.menuScale);
    resize();
    const auto& s = stage();
    // No time passes between the resize and these checks, so the parts must be moved at once and
    // not slid to their places.
    EXPECT_DOUBLE_EQ(u.groupItemsHolder->y, s.screenBottom());
    EXPECT_DOUBLE_EQ(u.groupHUDBtnMap->x, s.screenRight() - 45);
    EXPECT_DOUBLE_EQ(u.groupHUDBtnMap->y, s.screenBottom() - 50);
    EXPECT_DOUBLE_EQ(u.groupHUDBtnSatchel->x, s.screenLeft() + 50);
    EXPECT_DOUBLE_EQ(u.groupHUDBtnSatchel->y, s.screenBottom() - 55);
    EXPECT_DOUBLE_EQ(u.btnSettings->x, s.screenLeft() + c.menuInset);
    EXPECT_DOUBLE_EQ(u.btnSettings->y, s.screenTop() + c.menuInset);
    // Its scale was chosen once, at the start.
    EXPECT_DOUBLE_EQ(u.btnSettings->xScale, c.menuScale);
    // The compass keeps its x of 770 in stage units and follows only the top edge, while the exit
    // beside it follows the right edge as well.
    EXPECT_DOUBLE_EQ(u.btnDesertCompass->x, 770);
    EXPECT_DOUBLE_EQ(u.btnDesertCompass->y, s.screenTop() + 72);
    EXPECT_DOUBLE_EQ(u.btnExitDesert->x, s.screenRight() - 70);
    EXPECT_DOUBLE_EQ(u.btnExitDesert->y, s.screenTop() + 70);
    EXPECT_DOUBLE_EQ(u.fastTravelTooltip.bg->y, s.screenBottom() - 223);
    EXPECT_DOUBLE_EQ(u.fastTravelTooltip.text->y, s.screenBottom() - 223);
    // The 59 is half the box's height of 100 plus the 9 the arrow sits below it. Box, text and
    // arrow must move by the same amount or the tooltip comes apart.
    EXPECT_DOUBLE_EQ(u.fastTravelTooltip.arrow->y, s.screenBottom() - 223 + 59);
    // Everything else keeps its stage units.
    EXPECT_DOUBLE_EQ(u.helpDialogBg->y, 384);
    EXPECT_DOUBLE_EQ(u.btnHUDHints->y, 55);
}

// An open bar stands its own height of 110 above the bottom edge. A resize must work that out from
// the new edge; going back to the start place would leave the bar closed while the inventory still
// counts it as open.
TEST_P(HudResizeTest, AnOpenSatchelStaysOpenAtItsNewBottom) {
    openSatchel();
    resize();
    EXPECT_TRUE(inventory().itemsHolderOpen());
    EXPECT_DOUBLE_EQ(hud().groupItemsHolder->y, stage().screenBottom() - 110);
    // Lets any slide that was still under way run out, to show that none of them carries the bar
    // back to a place reckoned from the old window.
    h.step(1000);
    EXPECT_DOUBLE_EQ(hud().groupItemsHolder->y, stage().screenBottom() - 110);
}

// A slide in progress aims at the old window's bottom. The resize has to end it and put the bar,
// the hint button and the camera group at their closed places straight away, since nothing steps
// the clock after the resize.
TEST_P(HudResizeTest, ASatchelResizedWhileClosingLandsClosedWithItsButtonsBack) {
    openSatchel();
    tap(*hud().satchelOpen);
    // Long enough for the closing to have begun and short enough to catch it under way.
    h.step(100);
    resize();
    EXPECT_DOUBLE_EQ(hud().groupItemsHolder->y, stage().screenBottom());
    EXPECT_DOUBLE_EQ(hud().btnHUDHints->y, 55);
    EXPECT_DOUBLE_EQ(hud().groupHudCamera->y, 100);
}

// The scale follows the starting window: 0.65 when it is wide and not desktop, 0.5 otherwise. The
// inset follows the final one: 45 when that is wide and not desktop, 40 otherwise. So
// stageSizeToWide ends with inset 45 and scale 0.5, and wideToStageSize with 40 and 0.65.
INSTANTIATE_TEST_SUITE_P(
    Windows, HudResizeTest,
    ::testing::Values(
        // 1280 x 720: 576 visible units, below 720, so the menu keeps its phone place and scale.
        ResizeCase{"stageSizeToWide", 1024, 768, false, 1280, 720, 45, 0.5},
        ResizeCase{"wideToStageSize", 1280, 720, false, 1024, 768, 40, 0.65},
        ResizeCase{"wideStaysWide", 1280, 720, false, 1920, 1080, 45, 0.65},
        ResizeCase{"tallToNarrow", 1024, 768, false, 768, 1024, 40, 0.5},
        ResizeCase{"desktopWide", 1280, 720, true, 1600, 900, 40, 0.5},
        ResizeCase{"desktopStageSize", 1024, 768, true, 800, 600, 40, 0.5}),
    ByName{});

// A window narrower than the stage brings the satchel button in with its left edge. The bar's own
// buttons must stay clear of it, and the hint button of the first slot, in windows down to 7:6,
// whether the window starts so or is resized to it.
struct NarrowCase {
    const char* name;
    double startWidth, startHeight;
    double width, height;
};

// Takes only the window size from its case. As in the resize tests, these options replace the
// fixture's default of 1 ms frames.
class HudNarrowTest : public HudTest, public ::testing::WithParamInterface<NarrowCase> {
protected:
    HudNarrowTest() : HudTest{{.windowWidth = GetParam().startWidth, .windowHeight = GetParam().startHeight}} {}
};

// The resize is sent even when the window already has that size, so cases that start narrow also
// show that a second layout does not shift the buttons again. The satchel is opened last, since
// the bar's buttons are off the screen until then.
TEST_P(HudNarrowTest, TheSatchelButtonLeavesTheBarsButtonsWhole) {
    const auto& c = GetParam();
    stage().fitWindow(c.width, c.height);
    h.event("resize");
    openSatchel();
    // Two boxes are apart when one ends before the other begins in either direction. Sharing an
    // edge counts as apart: a right end of 95 against a left end of 95 passes.
    auto apart = [](const engine::Box& a, const engine::Box& b) {
        return a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top || b.bottom() <= a.top;
    };
    auto satchel = hud().satchelOpen->stageBounds();
    // The parts have different types, so each is cast to the base pointer to give the braced list
    // a single type to loop over.
    for (const engine::Node* button : {static_cast<const engine::Node*>(hud().btnHUDPostcard.get()),
                                       static_cast<const engine::Node*>(hud().btnHUDCamera.get()),
                                       static_cast<const engine::Node*>(hud().btnHUDHints.get())}) {
        // Both checks are needed. The boxes prove that no edge of the button is covered by the
        // satchel, while reachable() looks only at the button's middle but takes in everything
        // that could lie over it.
        EXPECT_TRUE(apart(button->stageBounds(), satchel)) << button->name;
        EXPECT_TRUE(reachable(*button)) << button->name;
    }
    // Half a thumbnail is 45 units, so the slot begins at slotX(1) - 45. The hint button may touch
    // that line but not cross it, or it would take taps meant for the first item.
    const double firstSlotLeft = Inventory::slotX(1) - 90.0 / 2;  // a slot holds a 90-unit thumbnail
    EXPECT_LE(hud().btnHUDHints->stageBounds().right(), firstSlotLeft);
    // The cooldown's time and tooltip stay with the hint button.
    EXPECT_DOUBLE_EQ(hud().btnHUDHintsCooldownText->x, hud().btnHUDHints->x);
    // The time and the button share a parent, so their own x values can be compared. The arrow
    // sits one group deeper, so it is compared with the button by where both end up on the stage.
    EXPECT_DOUBLE_EQ(hud().btnHUDHintsCooldownTooltip.arrow->stageBounds().centre().x,
                     hud().btnHUDHints->stageBounds().centre().x);
}

// The first two cases start in their final shape, the next two are resized to it, and the last
// starts narrow and widens. 1024 by 880 is about 1.164 wide to 1 high, just past 7:6, which is
// about 1.167.
INSTANTIATE_TEST_SUITE_P(Windows, HudNarrowTest,
                         ::testing::Values(NarrowCase{"stageSize", 1024, 768, 1024, 768},
                                           NarrowCase{"fiveByFour", 1280, 1024, 1280, 1024},
                                           NarrowCase{"resizedToFiveByFour", 1024, 768, 1280, 1024},
                                           NarrowCase{"resizedToSevenBySix", 1024, 768, 1024, 880},
                                           NarrowCase{"backToWide", 1024, 880, 1600, 900}),
                         ByName{});

// ---------------------------------------------------------------- showing and hiding

TEST(HudStart, HiddenAtStartAndTakingNoTouchesUntilAPlaceShowsIt) {
    // Uses a harness of its own, because the shared fixture has already entered a place and shown
    // the display by the time a test begins.
    testing::Harness fresh{{.frame = 1}};
    fresh.addPlace(kPlace);
    fresh.addScreen("ui.map");
    auto& u = fresh.game().hud;
    EXPECT_FALSE(u.visible());
    EXPECT_DOUBLE_EQ(u.group().alpha, 0);
    auto map = u.btnMap->stageBounds().centre();
    // The answer is false because nothing takes the press: a display at alpha 0 must let touches
    // through, not swallow them.
    EXPECT_FALSE(fresh.tap(map.x, map.y));
    fresh.goTo(kPlace);
    // visible() tells what was last asked for, not what is on the screen. It turns true before the
    // fade, which needs 400 ms; halfway the alpha only has to be between 0.3 and 0.7, so the curve
    // of the fade is left open.
    EXPECT_TRUE(u.visible());
    fresh.step(200);
    EXPECT_GT(u.group().alpha, 0.3);
    EXPECT_LT(u.group().alpha, 0.7);
    fresh.step(200);
    EXPECT_DOUBLE_EQ(u.group().alpha, 1);
}

// The display counts as hidden from the call on, though it takes 200 ms to fade out. Without this,
// a second tap during the fade could start another change of scene.
TEST_F(HudTest, HidingFadesOutButTakesNoTouchFromItsFirstMoment) {
    hud().hide();
    EXPECT_FALSE(hud().visible());
    h.step(100);
    EXPECT_GT(hud().group().alpha, 0);
    for (const engine::Node* part : std::vector<const engine::Node*>{(hud().btnMap.get()), hud().satchelClosed.get(),
                                     hud().btnSettings.get()}) {
        EXPECT_FALSE(tapAt(*part)) << part->name;
    }
    EXPECT_EQ(h.scene(), kPlace);
    h.step(100);
    EXPECT_DOUBLE_EQ(hud().group().alpha, 0);
    // Hiding twice changes nothing; showing brings it back in 400 ms.
    hud().hide();
    // Follows a second hide on a display already hidden, so it also shows that the repeated call
    // leaves nothing behind to work against this fade in.
    hud().show();
    h.step(400);
    EXPECT_DOUBLE_EQ(hud().group().alpha, 1);
    EXPECT_TRUE(reachable(*hud().btnMap));
}

// The postcard dialog is a child of the root, so the display's fade does not reach it. The hint
// dialog is a child of the display's group: it keeps its own alpha of 1, its effective alpha drops
// to 0 with the group, and the next show brings it back still open.
TEST_F(HudTest, HidingLeavesThePostcardDialogOnScreenAndTheHintDialogForTheNextShow) {
    openSatchel();
    tap(*hud().btnHUDPostcard);
    h.step(500);
    hud().showHelpDialog("A hint");
    h.step(500);
    hud().hide();
    h.step(500);
    EXPECT_DOUBLE_EQ(hud().groupPostcardDialog->effectiveAlpha(), 1);
    EXPECT_DOUBLE_EQ(hud().groupHelpDialog->alpha, 1);
    EXPECT_DOUBLE_EQ(hud().groupHelpDialog->effectiveAlpha(), 0);
    hud().show();
    h.step(400);
    EXPECT_DOUBLE_EQ(hud().groupHelpDialog->effectiveAlpha(), 1);
}

// show() is called while the display is already shown. It clears the label at once, without a
// fade, and must leave the inventory's selection and its border as they were.
TEST_F(HudTest, ShowingHidesTheLabelButKeepsTheSelection) {
    give({"broom"});
    openSatchel();
    tap(*inventory().thumbnails()[0].picture);
    h.step(300);
    ASSERT_DOUBLE_EQ(hud().itemLabelText->alpha, 1);
    hud().show();
    EXPECT_DOUBLE_EQ(hud().itemLabelText->alpha, 0);
    EXPECT_DOUBLE_EQ(hud().itemLabelTextBg->alpha, 0);
    EXPECT_EQ(inventory().currentSelectedItem, "broom");
    EXPECT_DOUBLE_EQ(hud().itemBorder->alpha, 1);
}

// Photos taken so far, and the count's text and alpha. The text is compared only when the alpha is
// above 0, so the empty case may leave it blank.
struct PhotoCase {
    const char* name;
    std::vector<std::string> photos;
    std::string text;
    double alpha;
};

class HudPhotoCountTest : public HudTest, public ::testing::WithParamInterface<PhotoCase> {};

// The names are written straight into the state, so nothing tells the display of the change; it
// has to count again by itself on show() and on opening the satchel. The case with no photos goes
// from a hidden count to 0 + 1 = "1".
TEST_P(HudPhotoCountTest, TheCameraButtonCountsThePhotosOnEveryShowAndOpening) {
    const auto& c = GetParam();
    h.game().state.slideshow.names = c.photos;
    hud().show();
    EXPECT_DOUBLE_EQ(hud().hudCameraCountText->alpha, c.alpha);
    EXPECT_DOUBLE_EQ(hud().hudCameraCountBubble->alpha, c.alpha);
    if (c.alpha > 0) {
        EXPECT_EQ(hud().hudCameraCountText->text(), c.text);
    }
    // Photos taken in between are counted when the bar opens.
    h.game().state.slideshow.names.push_back("sky_room_1_wall");
    openSatchel();
    EXPECT_DOUBLE_EQ(hud().hudCameraCountText->alpha, 1);
    EXPECT_EQ(hud().hudCameraCountText->text(), std::to_string(c.photos.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(Photos, HudPhotoCountTest,
                         ::testing::Values(PhotoCase{"none", {}, "", 0},
                                           PhotoCase{"one", {"ruins_temple_left_wall"}, "1", 1},
                                           PhotoCase{"three",
                                                     {"ruins_temple_left_wall", "desert_entrance_stump",
                                                      "castle_tower_2_wall"},
                                                     "3",
                                                     1}),
                         ByName{});

// With the bar at 768 the hint button's middle is at 768 + 55 = 823, past the bottom edge. Once
// open, the bar is at 768 - 110 = 658 and the button at 713. Being off the screen is what keeps
// the closed bar's buttons from being pressed.
TEST_F(HudTest, WhatTheClosedBarHoldsIsBelowTheScreenAndTakesNoTouch) {
    for (const engine::Node* part : std::vector<const engine::Node*>{(hud().btnHUDHints.get()),
                                     hud().btnHUDPostcard.get(), hud().btnHUDCamera.get(),
                                     hud().itemsHolderPicture.get()}) {
        EXPECT_FALSE(stage().isOnScreen(part->stageBounds())) << part->name;
    }
    openSatchel();
    for (const engine::Node* part : std::vector<const engine::Node*>{(hud().btnHUDHints.get()),
                                     hud().btnHUDPostcard.get(), hud().btnHUDCamera.get()}) {
        EXPECT_TRUE(reachable(*part)) << part->name;
    }
}

// ---------------------------------------------------------------- the corner buttons

TEST_F(HudTest, TheMapButtonShrinksHidesTheDisplayAndFadesToTheMap) {
    // The display hides and the sound plays within the press itself. The shrinking to 0.4 takes
    // 400 ms, and the map is the current scene by 800 ms.
    tap(*hud().btnMap);
    EXPECT_FALSE(hud().visible());
    EXPECT_EQ(sounds(), std::vector<std::string>{"mapOpen"});
    h.step(400);
    EXPECT_DOUBLE_EQ(hud().btnMap->xScale, 0.4);
    h.step(400);
    EXPECT_EQ(h.scene(), "ui.map");
    // Back in a place, the display grows it again.
    h.core().fadeToScene(kOtherPlace);
    // Long enough for the change of scene and for the growing back that starts when the place
    // shows the display.
    h.step(1000);
    EXPECT_TRUE(hud().visible());
    EXPECT_DOUBLE_EQ(hud().btnMap->xScale, 1);
}

// After a visit to the map the button is at 0.4 and grows while the display is shown. A press
// before it is whole is taken, so it does not fall through to the place behind, but it starts no
// second trip to the map.
TEST_F(HudTest, AMapButtonGrowingBackTakesATapButDoesNothing) {
    hud().btnMap->setScale(0.4);
    hud().show();
    h.step(200);
    ASSERT_GT(hud().btnMap->xScale, 0.4);
    ASSERT_LT(hud().btnMap->xScale, 1);
    EXPECT_TRUE(tapAt(*hud().btnMap));
    EXPECT_TRUE(hud().visible());
    EXPECT_TRUE(sounds().empty());
    h.step(1000);
    EXPECT_EQ(h.scene(), kPlace);
    EXPECT_DOUBLE_EQ(hud().btnMap->xScale, 1);
}

// The music type that was playing when the button is pressed, and whether the main music must then
// be asked for. Leaving from the main music must not start it over.
struct MenuCase {
    const char* name;
    const char* musicType;
    bool mainRequested;
};

class HudMenuTest : public HudTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(HudMenuTest, TheMenuButtonSavesStopsTheCooldownAndGoesToTheMainMenu) {
    const auto& c = GetParam();
    h.settings().currentSceneMusicType = c.musicType;
    int writes = h.settingsWrites();
    // Drops the calls made while the fixture entered its place, so a Play found at the end can
    // only come from this trip to the menu.
    h.audio().clearCalls();
    tap(*hud().btnSettings);
    // Exactly one write, and already made when the tap returns, so the settings are saved before
    // the scene changes.
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    EXPECT_FALSE(hud().visible());
    EXPECT_EQ(n.stops, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
    h.step(1000);
    EXPECT_EQ(h.scene(), "ui.main_menu");
    bool mainPlayed = false;
    for (const auto& call : h.audio().calls(engine::RecordingAudio::Call::Kind::Play))
        if (call.channel == static_cast<int>(Music::Main)) mainPlayed = true;
    // Looks through every Play recorded since the tap, whatever its position, because other
    // channels may play on the way.
    EXPECT_EQ(mainPlayed, c.mainRequested);
}

INSTANTIATE_TEST_SUITE_P(Music, HudMenuTest,
                         ::testing::Values(MenuCase{"fromMainMusic", "main", false},
                                           MenuCase{"fromPuzzleMusic", "puzzle", true},
                                           MenuCase{"fromSeasideMusic", "seaside", true}),
                         ByName{});

// The satchel has to be open first, since the camera button lies on the bar. The call to sounds()
// then drops the opening sound, leaving only what the press causes.
TEST_F(HudTest, TheCameraButtonHidesTheDisplayAndGoesToTheCamera) {
    openSatchel();
    sounds();
    tap(*hud().btnHUDCamera);
    EXPECT_FALSE(hud().visible());
    // The change of scene closes the satchel.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"menuButtonClick", "inventoryClose"}));
    h.step(1000);
    EXPECT_EQ(h.scene(), "ui.camera");
    // Every change of scene closes the satchel.
    EXPECT_FALSE(inventory().itemsHolderOpen());
}

TEST_F(HudTest, AScenesOwnTapOnAButtonComesFirstAndEndsWithItsVisit) {
    int heard = 0;
    bool mapStillWhole = false;
    // The listener is bound to the current visit and notes how things stand when it runs. If the
    // button's own action ran first, the display would already be hidden and mapStillWhole would
    // stay false.
    hud().addSceneTap(*hud().btnMap, h.engine().scenes.current()->visit(), [&] {
        ++heard;
        mapStillWhole = hud().btnMap->xScale == 1 && hud().visible();
    });
    tap(*hud().btnMap);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(mapStillWhole);
    EXPECT_FALSE(hud().visible());
    h.step(1000);
    h.core().fadeToScene(kOtherPlace);
    h.step(1000);
    // A new place and a new visit: the button works again, but the listener of the old visit must
    // not hear it, so the count stays at 1.
    tap(*hud().btnMap);
    EXPECT_EQ(heard, 1);
}

// The compass has to be shown before it can be tapped. Its press makes no sound and changes no
// scene, so the scene's own listener is the only thing that answers it.
TEST_F(HudTest, TheCompassHasNoActionButItsScenesListenerHearsIt) {
    hud().showDesertExitButton();
    h.step(100);
    int heard = 0;
    hud().addSceneTap(*hud().btnDesertCompass, h.engine().scenes.current()->visit(), [&] { ++heard; });
    tap(*hud().btnDesertCompass);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(h.scene(), kPlace);
}

// ---------------------------------------------------------------- the desert buttons

TEST_F(HudTest, TheDesertButtonsFadeInAndOutAndTakeTouchesOnlyWhileShown) {
    // Before they are shown the buttons have alpha 0 and a tap on them goes unhandled, so in
    // ordinary places that corner is free.
    EXPECT_FALSE(tapAt(*hud().btnExitDesert));
    hud().showDesertExitButton();
    // The fade takes 100 ms in each direction, so 50 ms lands inside it.
    h.step(50);
    EXPECT_GT(hud().btnExitDesert->alpha, 0);
    EXPECT_LT(hud().btnExitDesert->alpha, 1);
    h.step(50);
    EXPECT_DOUBLE_EQ(hud().btnExitDesert->alpha, 1);
    EXPECT_DOUBLE_EQ(hud().btnDesertCompass->alpha, 1);
    EXPECT_TRUE(reachable(*hud().btnDesertCompass));
    hud().hideDesertExitButton();
    h.step(100);
    EXPECT_DOUBLE_EQ(hud().btnExitDesert->alpha, 0);
    EXPECT_DOUBLE_EQ(hud().btnDesertCompass->alpha, 0);
    EXPECT_FALSE(tapAt(*hud().btnDesertCompass));
}

// Leaving by the exit must also take the buttons away, as the display lives on from scene to scene
// and would otherwise carry them into the next place.
TEST_F(HudTest, TheDesertExitHidesBothButtonsAndLeavesForTheDesertEntrance) {
    hud().showDesertExitButton();
    h.step(100);
    tap(*hud().btnExitDesert);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.desert_entrance");
    EXPECT_DOUBLE_EQ(hud().btnExitDesert->alpha, 0);
    EXPECT_DOUBLE_EQ(hud().btnDesertCompass->alpha, 0);
}

// ---------------------------------------------------------------- the hint button

TEST_F(HudTest, WithTheCooldownOnTheFirstPressAlertsOnceShowsTheHintAndStartsTheWait) {
    // The alert comes with the hint and not instead of it: one press fills the dialog, opens the
    // alert, remembers the hint's text and video, and starts the wait.
    auto& s = h.settings();
    ASSERT_TRUE(s.hintsCooldownOn);
    openSatchel();
    sounds();
    tap(*hud().btnHUDHints);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
    EXPECT_TRUE(h.game().alerts.isOpen());
    EXPECT_TRUE(s.hintsCooldownAlertShown);
    EXPECT_EQ(s.lastHintShownText, "Look under the mat");
    EXPECT_EQ(s.lastHintShownVideo, "vid1");
    EXPECT_EQ(hud().helpDialogText->text(), "Look under the mat");
    EXPECT_EQ(n.starts, 1);
    h.step(500);
    EXPECT_DOUBLE_EQ(hud().groupHelpDialog->alpha, 1);
    // Reads the settings file itself, since the flag must outlast the running game or the one-time
    // alert would come again after a restart.
    auto saved = h.files.text("table_settings.json");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("\"hintsCooldownAlertShown\":true"), std::string::npos);

    // Again before the wait is over and with no progress: the same hint, no alert, no new wait.
    ASSERT_TRUE(h.game().alerts.press(1));
    // The alert has to be answered first, because it would otherwise lie over the dialog's close
    // button.
    tap(*hud().btnHelpClose);
    h.step(500);
    tap(*hud().btnHUDHints);
    EXPECT_FALSE(h.game().alerts.isOpen());
    EXPECT_EQ(hud().helpDialogText->text(), "Look under the mat");
    EXPECT_EQ(n.starts, 1);
}

TEST_F(HudTest, DuringTheWaitANewHintBringsTheTooltipInstead) {
    openSatchel();
    tap(*hud().btnHUDHints);
    ASSERT_TRUE(h.game().alerts.press(1));
    h.step(500);
    tap(*hud().btnHelpClose);
    h.step(500);
    // A different text is what makes this a new hint. With 600 s left the press must not reveal
    // it, so the dialog stays closed and the remembered text and video stay those of the first
    // hint.
    n.next = {"Use the key on the gate", "vid2"};
    tap(*hud().btnHUDHints);
    EXPECT_DOUBLE_EQ(hud().groupHelpDialog->alpha, 0);
    EXPECT_EQ(h.settings().lastHintShownText, "Look under the mat");
    EXPECT_EQ(h.settings().lastHintShownVideo, "vid1");
    h.step(200);
    EXPECT_DOUBLE_EQ(hud().btnHUDHintsCooldownTooltip.group->alpha, 1);
    EXPECT_EQ(n.starts, 1);
    // The wait over, the new hint comes and a new wait starts.
    h.settings().hintsCooldownSecondsLeft = 0;
    // The wait is ended by setting the seconds left to 0, since no real timer runs here. Showing
    // the new hint starts the second wait, so starts goes from 1 to 2.
    tap(*hud().btnHUDHints);
    EXPECT_EQ(hud().helpDialogText->text(), "Use the key on the gate");
    EXPECT_EQ(h.settings().lastHintShownText, "Use the key on the gate");
    EXPECT_EQ(h.settings().lastHintShownVideo, "vid2");
    EXPECT_EQ(n.starts, 2);
}

// With the switch off a press neither starts a wait nor opens the one-time alert, and each new
// hint replaces the remembered one. The dialog is closed between presses because its backdrop
// covers the hint button.
TEST_F(HudTest, WithTheCooldownOffEveryPressShowsAndKeepsTheNextHint) {
    h.settings().hintsCooldownOn = false;
    openSatchel();
    for (const char* text : {"First", "Second", "Third"}) {
        n.next = {text, std::string{"v"} + text};
        tap(*hud().btnHUDHints);
        EXPECT_EQ(hud().helpDialogText->text(), text);
        EXPECT_EQ(h.settings().lastHintShownText, text);
        h.step(500);
        tap(*hud().btnHelpClose);
        h.step(500);
    }
    EXPECT_EQ(n.starts, 0);
    EXPECT_FALSE(h.game().alerts.isOpen());
    EXPECT_FALSE(h.settings().hintsCooldownAlertShown);
    // Time left from before the switch was turned off does not hold a hint back.
    h.settings().hintsCooldownSecondsLeft = 300;
    n.next = {"Fourth", "v4"};
    tap(*hud().btnHUDHints);
    // 300 s are left and the hint is a new one, which would bring the tooltip if the cooldown were
    // on.
    EXPECT_EQ(hud().helpDialogText->text(), "Fourth");
    EXPECT_EQ(n.starts, 0);
}

TEST_F(HudTest, TheTranslucentCopyTakesThePressWhenItIsShown) {
    // Keeps the one-time alert from opening over the dialog, whose close button is tapped below.
    h.settings().hintsCooldownAlertShown = true;
    openSatchel();
    hud().drawHintCooldown(-40, 0.5, 1, "5:00");
    EXPECT_DOUBLE_EQ(hud().btnHUDHints->mask->y, -40);
    EXPECT_EQ(hud().btnHUDHintsCooldownText->text(), "5:00");
    // The button lies over its copy, and both answer the press.
    tap(*hud().btnHUDHints);
    EXPECT_EQ(hud().helpDialogText->text(), "Look under the mat");
    h.step(500);
    tap(*hud().btnHelpClose);
    h.step(500);
    // At alpha 0 the front button no longer takes touches, which leaves its copy as the first
    // thing under the finger.
    hud().btnHUDHints->alpha = 0;
    n.next = {"Other", ""};
    // The first press may have started a wait of 600 s, and "Other" is a new hint that such a wait
    // would hold back.
    h.settings().hintsCooldownSecondsLeft = 0;
    tap(*hud().btnHUDHintsTransparent);
    EXPECT_EQ(hud().helpDialogText->text(), "Other");
}

// ---------------------------------------------------------------- the cooldown tooltip

TEST_F(HudTest, TheCooldownTooltipFadesInSlidesStaysAndFadesOut) {
    // Time left together with a last hint that differs from the next one is what brings the
    // tooltip instead of the dialog.
    h.settings().hintsCooldownSecondsLeft = 300;
    h.settings().lastHintShownText = "Old";
    openSatchel();
    auto& tip = hud().btnHUDHintsCooldownTooltip;
    tap(*hud().btnHUDHints);
    EXPECT_EQ(tip.text->key, "hintCooldownTimeLeft");
    EXPECT_EQ(tip.text->text(), h.game().texts.getLangText("hintCooldownTimeLeft"));
    // The course from the press on: fade in until 200 ms, slide down 30 units until 1200 ms, stand
    // still until 3200 ms, fade out until 3400 ms. The steps are 200 + 1000 + 1999 = 3199 ms, the
    // last moment at full alpha, and then 201 more.
    h.step(200);
    EXPECT_DOUBLE_EQ(tip.group->alpha, 1);
    EXPECT_DOUBLE_EQ(tip.group->y, 0);
    h.step(1000);
    EXPECT_DOUBLE_EQ(tip.group->y, 30);
    h.step(1999);
    EXPECT_DOUBLE_EQ(tip.group->alpha, 1);
    h.step(201);
    EXPECT_DOUBLE_EQ(tip.group->alpha, 0);
    // The group is back at its starting height, so the next showing slides the same 30 units and
    // does not creep further down.
    EXPECT_DOUBLE_EQ(tip.group->y, 0);
}

// The second press comes at 600 ms, in the middle of the slide. At 1200 ms the tooltip is at 30,
// just as after a single press; a restart would still have it on its way. It is also gone at 1200
// + 2200 = 3400 ms, so the press does not lengthen its stay.
TEST_F(HudTest, APressWhileTheTooltipIsOnItsWayLetsItFinish) {
    h.settings().hintsCooldownSecondsLeft = 300;
    // The one-time alert was answered long ago.
    h.settings().hintsCooldownAlertShown = true;
    openSatchel();
    auto& tip = hud().btnHUDHintsCooldownTooltip;
    tap(*hud().btnHUDHints);
    h.step(600);
    tap(*hud().btnHUDHints);
    h.step(600);
    EXPECT_DOUBLE_EQ(tip.group->y, 30);
    h.step(2200);
    EXPECT_DOUBLE_EQ(tip.group->alpha, 0);
    // Once gone, the next press brings it again.
    tap(*hud().btnHUDHints);
    h.step(200);
    EXPECT_DOUBLE_EQ(tip.group->alpha, 1);
}

struct TooltipHider {
    const char* name;
    std::function<const engine::Node&(Hud&)> part;
};

// Covers a button on the bar, the one that closes the bar, and one outside it.
class HudTooltipHideTest : public HudTest, public ::testing::WithParamInterface<TooltipHider> {};

TEST_P(HudTooltipHideTest, TouchingTheButtonHidesAShownTooltip) {
    h.settings().hintsCooldownSecondsLeft = 300;
    // The one-time alert was answered long ago.
    h.settings().hintsCooldownAlertShown = true;
    openSatchel();
    auto& tip = hud().btnHUDHintsCooldownTooltip;
    tap(*hud().btnHUDHints);
    // At 700 ms the tooltip is fully faded in and still sliding, so hiding it has to stop the
    // slide as well as fade it.
    h.step(700);
    tap(GetParam().part(hud()));
    h.step(200);
    // This is the tooltip's own alpha, so the map case cannot pass merely because the whole
    // display fades. Left alone, the tooltip would still be at full alpha at this point.
    EXPECT_DOUBLE_EQ(tip.group->alpha, 0);
    EXPECT_DOUBLE_EQ(tip.group->y, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HudTooltipHideTest,
                         ::testing::Values(TooltipHider{"camera", [](Hud& u) -> const engine::Node& { return *u.btnHUDCamera; }},
                                           TooltipHider{"closingTheSatchel",
                                                        [](Hud& u) -> const engine::Node& { return *u.satchelOpen; }},
                                           TooltipHider{"map", [](Hud& u) -> const engine::Node& { return *u.btnMap; }}),
                         ByName{});

// ---------------------------------------------------------------- the hint dialog

TEST_F(HudTest, TheHintDialogFillsItsWordsOpensAndCloses) {
    // Kept to show at the end that opening and closing the dialog writes no settings.
    int writes = h.settingsWrites();
    EXPECT_TRUE(hud().showHelpDialog("Try the well"));
    auto& texts = h.game().texts;
    EXPECT_EQ(hud().helpDialogHeaderText->text(), texts.getLangText("titleHint"));
    EXPECT_EQ(hud().helpDialogText->text(), "Try the well");
    EXPECT_EQ(hud().helpDialogNeedMoreHelpText->text(), texts.getLangText("hintsNeedMoreHelp"));
    EXPECT_EQ(hud().btnHelpDialogWatchVideo->label(), texts.getLangText("hintsWatchVideoForHint"));
    // Guards the comparisons above: a missing text that came back empty on both sides would pass
    // them.
    EXPECT_FALSE(texts.getLangText("titleHint").empty());
    h.step(250);
    EXPECT_GT(hud().groupHelpDialog->alpha, 0.3);
    EXPECT_LT(hud().groupHelpDialog->alpha, 0.7);
    h.step(250);
    EXPECT_DOUBLE_EQ(hud().groupHelpDialog->alpha, 1);
    // Its backdrop keeps every touch from the scene.
    EXPECT_TRUE(h.tapMiddle());
    // The press is handled, yet the place counts no tap: the dialog took it. After the closing
    // fade the same tap reaches the place and the count becomes 1.
    EXPECT_EQ(h.probe.taps[kPlace], 0);
    EXPECT_TRUE(hud().closeHelpDialog());
    EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
    h.step(500);
    EXPECT_DOUBLE_EQ(hud().groupHelpDialog->alpha, 0);
    h.tapMiddle();
    EXPECT_EQ(h.probe.taps[kPlace], 1);
    EXPECT_EQ(h.settingsWrites(), writes);
}

TEST_F(HudTest, TheBackKeyClosesTheHintDialogOnlyOnceItIsFullyShown) {
    // A scene's own key listener that takes every key, as a close-up's does.
    int sceneKeys = 0;
    // Answers true for every key, so any key it hears stops there. The dialog can close on the key
    // only by hearing it ahead of this listener, and sceneKeys shows which of the two got it. It
    // is bound to the current visit.
    stage().addKeyListener([&](const engine::KeyEvent& key) {
        if (key.phase == engine::KeyEvent::Phase::Down) ++sceneKeys;
        return true;
    }, h.engine().scenes.current()->visit());
    hud().show();
    hud().showHelpDialog("Hint");
    h.step(250);
    // The dialog is only half faded in after 250 ms, so it leaves the key alone and the scene
    // hears it.
    EXPECT_TRUE(stage().key({"back", engine::KeyEvent::Phase::Down}));
    EXPECT_EQ(sceneKeys, 1);
    h.step(250);
    for (const char* name : {"escape", "back"}) {
        ASSERT_DOUBLE_EQ(hud().groupHelpDialog->alpha, 1);
        sounds();
        EXPECT_TRUE(stage().key({name, engine::KeyEvent::Phase::Down}));
        // Still 1 from the press during the fade: the dialog took this key and did not pass it on.
        EXPECT_EQ(sceneKeys, 1) << name;
        EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
        h.step(500);
        EXPECT_DOUBLE_EQ(hud().groupHelpDialog->alpha, 0);
        // Opens the dialog again for the next key. After the last key it is left open, which is
        // why it is closed once more below.
        hud().showHelpDialog("Hint");
        h.step(500);
    }
    // With the dialog closed, the key is the scene's again.
    hud().closeHelpDialog();
    h.step(500);
    stage().key({"back", engine::KeyEvent::Phase::Down});
    EXPECT_EQ(sceneKeys, 2);
}

struct VideoCase {
    const char* name;
    const char* video;
};

class HudVideoTest : public HudTest, public ::testing::WithParamInterface<VideoCase> {};

// The touch is sent in two phases, not as a tap, so that the test can look in between: nothing may
// open while the finger is still down. The address is put together from the configured host, the
// remembered video and fixed options, and an empty video simply leaves its part empty.
TEST_P(HudVideoTest, TheVideoButtonOpensTheEmbedPageOfTheLastHintOnRelease) {
    h.settings().lastHintShownVideo = GetParam().video;
    hud().showHelpDialog("Hint");
    h.step(500);
    // The video button is a widget with a label, and the node that takes its touches is a separate
    // hit area, so that is what must be reachable.
    auto& hit = hud().btnHelpDialogWatchVideo->hitArea();
    auto at = hit.stageBounds().centre();
    ASSERT_TRUE(reachable(hit));
    stage().touch(engine::TouchEvent::Phase::Began, 0, at, h.now());
    EXPECT_TRUE(h.system().urls.empty());
    stage().touch(engine::TouchEvent::Phase::Ended, 0, at, h.now());
    ASSERT_EQ(h.system().urls.size(), 1u);
    EXPECT_EQ(h.system().urls[0], h.game().config.videoHost + "/embed/" + GetParam().video +
                                      "?&controls=0&fs=0&modestbranding=1&rel=0&playsinline=1");
    EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
}

INSTANTIATE_TEST_SUITE_P(Videos, HudVideoTest,
                         ::testing::Values(VideoCase{"aVideo", "abc123XYZ"},
                                           // After the last hint there is none; the page opens all the same.
                                           VideoCase{"none", ""}),
                         ByName{});

// ---------------------------------------------------------------- the postcard dialog

struct PostcardCountCase {
    const char* name;
    std::size_t postcards;
};

class HudPostcardCountTest : public HudTest, public ::testing::WithParamInterface<PostcardCountCase> {};

// Only the number of names in the state matters here. The count and its bubble are checked before
// any time passes, so they must be right when the dialog starts to fade in, and they are hidden
// when there are no postcards.
TEST_P(HudPostcardCountTest, ThePostcardDialogCountsThePostcardsMade) {
    auto count = GetParam().postcards;
    for (std::size_t i = 0; i < count; ++i) h.game().state.postcards.names.push_back("postcard_" + std::to_string(i) + ".png");
    openSatchel();
    sounds();
    tap(*hud().btnHUDPostcard);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
    double shown = count > 0 ? 1 : 0;
    EXPECT_DOUBLE_EQ(hud().postcardBtnAllCountBubble->alpha, shown);
    EXPECT_DOUBLE_EQ(hud().postcardBtnAllCountText->alpha, shown);
    if (count > 0) {
        EXPECT_EQ(hud().postcardBtnAllCountText->text(), std::to_string(count));
    }
    h.step(500);
    EXPECT_DOUBLE_EQ(hud().groupPostcardDialog->alpha, 1);
    auto& texts = h.game().texts;
    EXPECT_EQ(hud().postcardDialogHeaderText->text(), texts.getLangText("postcardDialogHeader"));
    EXPECT_EQ(hud().postcardDialogText->text(), texts.getLangText("postcardDialogText"));
    EXPECT_EQ(hud().postcardBtnAddText->text(), texts.getLangText("postcardButtonCreatePostcard"));
    EXPECT_EQ(hud().postcardBtnAllText->text(), texts.getLangText("postcardButtonMyPostcards"));
}

INSTANTIATE_TEST_SUITE_P(Counts, HudPostcardCountTest,
                         ::testing::Values(PostcardCountCase{"none", 0}, PostcardCountCase{"three", 3}),
                         ByName{});

// Starts each test with the satchel open and the postcard dialog fully shown, its 500 ms fade
// done. The sounds of getting there are dropped, so a test hears only its own presses.
class HudPostcardTest : public HudTest {
protected:
    HudPostcardTest() {
        openSatchel();
        tap(*hud().btnHUDPostcard);
        h.step(500);
        sounds();
    }
};

TEST_F(HudPostcardTest, CreatingHidesTheDialogAtOnceAndOpensTheEditorOverTheScene) {
    h.settings().currentScene = kPlace;
    tap(*hud().postcardBtnAdd);
    // No time has passed, so the dialog must vanish in the press itself and not fade as it does
    // when closed; the editor would otherwise open with the dialog still in its picture.
    EXPECT_DOUBLE_EQ(hud().groupPostcardDialog->alpha, 0);
    EXPECT_TRUE(sounds().empty());
    // An ASSERT, because the next line reads the first entry. That compares addresses: the editor
    // must be given the current scene's own view, exactly once.
    ASSERT_EQ(n.postcardViews.size(), 1u);
    EXPECT_EQ(n.postcardViews[0], &h.engine().scenes.current()->view());
}

// Both the dialog and the display have to be hidden here, since hiding the display alone leaves
// the dialog on the screen. The second sound is the satchel, opened by the fixture, closing with
// the change of scene.
TEST_F(HudPostcardTest, MyPostcardsHidesEverythingAndGoesToThePostcards) {
    tap(*hud().postcardBtnAll1);
    EXPECT_DOUBLE_EQ(hud().groupPostcardDialog->alpha, 0);
    EXPECT_FALSE(hud().visible());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"menuButtonClick", "inventoryClose"}));
    h.step(1000);
    EXPECT_EQ(h.scene(), "ui.postcards");
}

// Unlike the hint dialog, this one does not answer the back and escape keys even when fully shown.
// After them a wait of 500 ms gives a closing fade time to finish, so an alpha of 1 proves that
// none was started.
TEST_F(HudPostcardTest, CloseFadesTheDialogOutAndTheKeysLeaveItAlone) {
    for (const char* key : {"back", "escape"}) stage().key({key, engine::KeyEvent::Phase::Down});
    h.step(500);
    EXPECT_DOUBLE_EQ(hud().groupPostcardDialog->alpha, 1);
    tap(*hud().btnPostcardDialogClose);
    EXPECT_EQ(sounds(), std::vector<std::string>{"menuButtonClick"});
    h.step(250);
    EXPECT_GT(hud().groupPostcardDialog->alpha, 0);
    h.step(250);
    EXPECT_DOUBLE_EQ(hud().groupPostcardDialog->alpha, 0);
}

// ---------------------------------------------------------------- languages

TEST_F(HudTest, DialogsAndTooltipsSpeakTheLanguageChosenSinceTheyWereLastShown) {
    auto& texts = h.game().texts;
    hud().showHelpDialog("x");
    std::string english = hud().helpDialogHeaderText->text();
    h.settings().language = "german";
    // An ASSERT, since with the same word in both languages the check after it would prove
    // nothing.
    ASSERT_NE(texts.getLangText("titleHint"), english);
    // The words are looked up each time a dialog or tooltip is shown, not when the language
    // changes, so showing it again is what brings the new language. The same holds for the
    // postcard dialog and the cooldown tooltip below.
    hud().showHelpDialog("x");
    EXPECT_EQ(hud().helpDialogHeaderText->text(), texts.getLangText("titleHint"));
    hud().closeHelpDialog();
    h.step(500);
    openSatchel();
    tap(*hud().btnHUDPostcard);
    EXPECT_EQ(hud().postcardDialogHeaderText->text(), texts.getLangText("postcardDialogHeader"));
    hud().showCooldownTooltip();
    EXPECT_EQ(hud().btnHUDHintsCooldownTooltip.text->text(), texts.getLangText("hintCooldownTimeLeft"));
}

// ---------------------------------------------------------------- the fast-travel tooltip

TEST_F(HudTest, TheFastTravelTooltipsBoxAndDismissAreaGoToOneListener) {
    int heard = 0;
    // One listener serves both the box and the dismiss area. It counts only the start of a touch,
    // because a tap also sends an end and would count twice.
    hud().links.touchFastTravelToucharea = [&](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchEvent::Phase::Began) ++heard;
        return true;
    };
    // Unarmed and unseen, neither takes a touch.
    h.tapMiddle();
    EXPECT_EQ(heard, 0);
    // Arms the tooltip by hand: the box needs its group's alpha, while the dismiss area is
    // invisible and goes by its hit-test flag alone. The area's middle is the stage's middle, 512
    // by 384, where the tap above went unheard.
    hud().fastTravelTooltip.group->alpha = 1;
    hud().fastTravelTooltipToucharea->isHitTestable = true;
    tap(*hud().fastTravelTooltip.bg);
    tap(*hud().fastTravelTooltipToucharea);
    EXPECT_EQ(heard, 2);
    // hud.hide leaves it be.
    hud().hide();
    // The tooltip's group is a child of the root and not of the display, so it is still shown and
    // still takes touches after the display has been hidden.
    tap(*hud().fastTravelTooltip.bg);
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace velmorra::game
