// The kit's ends of a piece of play: a puzzle won in place (its reward inside it), a close-up that
// sends the player back once its work is done, the step that hands a cut-scene's scene back, an
// item out of reach until it rests, and candle flames that flicker only while their place is shown.

#include <memory>

#include <gtest/gtest.h>

#include "game/kit/candle.hpp"
#include "game/kit/cut_scene.hpp"
#include "game/kit/held_cues.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/kinds.hpp"
#include "game/kit/pickup.hpp"
#include "game/kit/puzzle_entry.hpp"
#include "game/kit/stage_picture.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

// The scene of `S` under `name`; `shown` is the one of the latest visit.
template <typename S>
void addScene(Harness& h, const char* name, S*& shown) {
    // Both captures refer to the caller's own variables, not to this function's parameters, and
    // the factory runs long after this call. The harness and the pointer must therefore last as
    // long as the scene can be made.
    h.engine().scenes.add(name, [&h, &shown] {
        auto scene = std::make_unique<S>(h.game());
        shown = scene.get();
        return scene;
    });
}

constexpr const char* kPuzzle = "scenes.ruins_temple_table_puzzle";
constexpr const char* kParent = "scenes.ruins_temple";
constexpr engine::Vec2 kTile{351, 224};
constexpr engine::Vec2 kReward{600, 400};

// A puzzle whose win leaves the player inside it, with a reward behind the board.
class InPlacePuzzle final : public Puzzle {
public:
    // The flag named here is the one that win() sets. They have to agree, or a puzzle that was won
    // and saved would open unsolved on the next visit.
    explicit InPlacePuzzle(Game& g)
        : Puzzle{{.game = g, .region = regions::island},
                 {.parent = kParent, .solvedInPlaceWhen = &Steps::ruinsTempleTablePuzzleSolved}} {}
    std::shared_ptr<engine::RectShape> tile, reward;
    // These two point at images that the buttons' add calls return by reference; this class does
    // not own them, and they are null until build has run.
    engine::Image* reset = nullptr;
    engine::Image* skip = nullptr;
    int tileTaps = 0, rewardTaps = 0, solvedShown = 0, cuesPlayed = 0;
    using Puzzle::backButton;

    // Public so that a test can also win without a tap. The cue at 0 plays within this call, which
    // is why the tests count one cue before any time has passed; the one at 500 needs a step.
    void win() {
        solveInPlace({.solved = &Steps::ruinsTempleTablePuzzleSolved,
                      .takesItem = ItemName{"clue_forest_1_tree_tablet"},
                      .cues = {{0, [this] { ++cuesPlayed; }}, {500, [this] { ++cuesPlayed; }}}});
    }

private:
    void build(const engine::Params&) override {
        tile = addHitArea(*this, "tile", kTile, {80, 80}, [this] {
            ++tileTaps;
            win();
        });
        reward = addHitArea(*this, "reward", kReward, {80, 80}, [this] { ++rewardTaps; });
        reset = &addResetButton([] {});
        skip = &addSkipButton([] {});
    }
    // Expected not to run on a visit while the puzzle is unsolved, and to run once on a visit that
    // finds the flag saved.
    void showSolved() override { ++solvedShown; }
};

struct InPlaceTest : ::testing::Test {
    Harness h;
    InPlacePuzzle* puzzle = nullptr;

    InPlaceTest() { addScenes(); }
    // Kept apart from the constructor because a restart needs the scenes registered again.
    void addScenes() {
        h.addPlace(kParent);
        addScene(h, kPuzzle, puzzle);
    }
    Steps& steps() { return h.game().steps(); }
};

TEST_F(InPlaceTest, TheWinSavesItselfHidesResetAndSkipAndLeavesThePlayerInThePuzzle) {
    h.visit(kPuzzle);
    EXPECT_EQ(puzzle->solvedShown, 0);
    // The tile's win takes this item, so it has to be owned first for its removal to show.
    ASSERT_TRUE(h.game().giveItem("clue_forest_1_tree_tablet"));
    h.tap(kTile.x, kTile.y);
    EXPECT_TRUE(steps().ruinsTempleTablePuzzleSolved);
    EXPECT_FALSE(h.game().state.items.contains("clue_forest_1_tree_tablet")) << "the clue the win used is taken";
    EXPECT_EQ(puzzle->cuesPlayed, 1);
    EXPECT_DOUBLE_EQ(puzzle->reset->alpha, 0);
    EXPECT_DOUBLE_EQ(puzzle->skip->alpha, 0);
    // No return: the back button, the display and the reward are there as before.
    EXPECT_DOUBLE_EQ(puzzle->backButton().alpha, 1);
    EXPECT_TRUE(h.game().hud.visible());
    h.step(500);
    EXPECT_EQ(puzzle->cuesPlayed, 2);
    // Well past the last cue, so a return set off by the win would have happened by now.
    h.step(2000);
    EXPECT_EQ(h.scene(), kPuzzle);
    EXPECT_TRUE(h.tap(kReward.x, kReward.y));
    EXPECT_EQ(puzzle->rewardTaps, 1);

    // Saved: a new run opens it solved, without its corner buttons, and the rest still answers.
    h.restart();
    // The puzzle pointer still names the scene of the old run here; the visit below sets it to the
    // new one.
    addScenes();
    EXPECT_TRUE(steps().ruinsTempleTablePuzzleSolved);
    h.visit(kPuzzle);
    EXPECT_EQ(puzzle->solvedShown, 1);
    EXPECT_DOUBLE_EQ(puzzle->reset->alpha, 0);
    EXPECT_DOUBLE_EQ(puzzle->skip->alpha, 0);
    EXPECT_TRUE(h.tap(kReward.x, kReward.y));
    // One and not two, since the count belongs to the new scene object and started again from 0.
    EXPECT_EQ(puzzle->rewardTaps, 1);
    h.key("back");
    h.step(1000);
    EXPECT_EQ(h.scene(), kParent);
}

TEST_F(InPlaceTest, AWinWhoseMoveSavedTheFlagAlreadyDoesNotSaveItAgain) {
    h.visit(kPuzzle);
    // Stands in for a move that has already set the flag. It is set in memory before the count is
    // taken, so a write after this could come only from the win.
    steps().ruinsTempleTablePuzzleSolved = true;
    const int before = h.writesOf("table_steps.json");
    puzzle->win();
    EXPECT_EQ(h.writesOf("table_steps.json"), before);
    EXPECT_DOUBLE_EQ(puzzle->reset->alpha, 0);
    // Skipping the save must not skip the rest of the win: the buttons still go and the first cue
    // still plays.
    EXPECT_EQ(puzzle->cuesPlayed, 1);
}

// A close-up whose work ends with the way back closed and the return after a pause.
constexpr const char* kCloseUp = "scenes.ruins_altar_amulets";
constexpr const char* kAltar = "scenes.ruins_altar";

class DoneCloseUp final : public CloseUp {
public:
    explicit DoneCloseUp(Game& g) : CloseUp{{.game = g, .region = regions::island}, {.parent = kAltar}} {
        // The 1600 ms run from the tap, and the test checks both sides of that limit.
        addHitArea(*this, "slot", {512, 384}, {100, 100}, [this] { closeAndReturn(1600); });
    }
    using CloseUp::backButton;
};

TEST(CloseAndReturn, NoWayBackButTheReturnWhichComesAfterThePause) {
    Harness h;
    h.addPlace(kAltar);
    DoneCloseUp* closeUp = nullptr;
    addScene(h, kCloseUp, closeUp);
    h.visit(kCloseUp);
    h.tapMiddle();
    EXPECT_DOUBLE_EQ(closeUp->backButton().alpha, 0);
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_TRUE(h.key("back")) << "the key is taken, and does nothing";
    h.key("escape");
    // The hidden button keeps its position, so this taps the spot where it was; it must neither
    // return early nor start a second return.
    h.tap(closeUp->backButton().x, closeUp->backButton().y);
    // Stops 1 ms short of the pause, still in the close-up. The next step adds that last
    // millisecond, then 1000 more for the change of scene to finish.
    h.step(1599);
    EXPECT_EQ(h.scene(), kCloseUp);
    h.step(1 + 1000);
    EXPECT_EQ(h.scene(), kAltar);
}

// The switch the player is brought back to at a cut-scene's end: its last step only saves that the
// trip is over, and the switch answers at once, with the display shown.
constexpr const char* kSwitch = "scenes.caravan_2_switch";

class BackAtTheSwitch final : public CloseUp {
public:
    explicit BackAtTheSwitch(Game& g) : CloseUp{{.game = g, .region = regions::island}, {.parent = "scenes.caravans"}} {
        addHitArea(*this, "keyhole", {512, 384}, {100, 100}, [this] { ++taps; });
    }
    int taps = 0;
    // The answer of playIfDue at the latest show, so a test can tell a step that ran from one that
    // was not due.
    bool played = false;

private:
    void didShow(const engine::Params&) override {
        // The flag that rules the step out is the same one it sets at its start, so it runs on one
        // visit and is no longer due on the next. Without that pairing it would play at each show.
        played = playIfDue(*this, {.dueWhen = {&Steps::caravan2PanelMoved},
                                   .dueUnless = {&Steps::caravan2SwitchCutSceneShown},
                                   .setsAtStart = {&Steps::caravan2SwitchCutSceneShown},
                                   .holdsPlayer = false});
    }
};

TEST(CutSceneLastStep, AStepThatHoldsNoPlayerSavesItsFlagsAndLeavesTheSceneAnswering) {
    Harness h;
    BackAtTheSwitch* shown = nullptr;
    auto add = [&] {
        h.addPlace("scenes.caravans");
        addScene(h, kSwitch, shown);
    };
    add();
    h.game().steps().caravan2PanelMoved = true;
    h.visit(kSwitch);
    EXPECT_TRUE(shown->played);
    EXPECT_TRUE(h.game().steps().caravan2SwitchCutSceneShown);
    EXPECT_TRUE(h.game().hud.visible());
    // No time is stepped between the visit and this tap, so even a short hold on the player would
    // make it fail.
    EXPECT_TRUE(h.tapMiddle());
    EXPECT_EQ(shown->taps, 1);
    // Saved, and played once.
    h.restart();
    add();
    EXPECT_TRUE(h.game().steps().caravan2SwitchCutSceneShown);
    h.visit(kSwitch);
    EXPECT_FALSE(shown->played);
}

// A fuse lit in the forecourt: nothing answers and the display is away until the blast is over.
constexpr const char* kForecourt = "scenes.ruins_temple_outside";

// The first tap on the entrance starts the cues and later ones are only counted, so the count
// shows whether touches get through.
class Fuse final : public Location {
public:
    explicit Fuse(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "ruinsTempleOutside"}} {
        addHitArea(*this, "entrance", {512, 384}, {100, 100}, [this] {
            ++taps;
            // Without this, the tap made after the blast would light the fuse again.
            if (taps > 1) return;
            playHoldingPlayer(
                *this, {{100, [this] { order.push_back("fuse"); }}, {4600, [this] { order.push_back("blast"); }}},
                [this] { order.push_back(touchesFrozen() ? "ended held" : "ended free"); });
        });
    }
    int taps = 0;
    std::vector<std::string> order;
};

TEST(HoldingPlayer, NothingAnswersAndTheDisplayIsAwayUntilTheLastCue) {
    Harness h;
    Fuse* fuse = nullptr;
    addScene(h, kForecourt, fuse);
    h.visit(kForecourt);
    h.tapMiddle();
    EXPECT_FALSE(h.game().hud.visible());
    // The cues count from the tap: by 4599 ms the one at 100 has played and the one at 4600 has
    // not. The last millisecond then brings the blast and the end callback together, in that
    // order.
    h.step(4599);
    h.tapMiddle();
    EXPECT_EQ(fuse->taps, 1) << "held while the cues play";
    EXPECT_EQ(fuse->order, std::vector<std::string>{"fuse"});
    h.step(1);
    EXPECT_EQ(fuse->order, (std::vector<std::string>{"fuse", "blast", "ended free"}));
    EXPECT_TRUE(h.game().hud.visible());
    h.tapMiddle();
    EXPECT_EQ(fuse->taps, 2);
}

// The gate's two panels: one opens its puzzle until it is solved and then says so, the other
// opens it whatever the progress.
constexpr const char* kGate = "scenes.ruins_gate";
constexpr const char* kLeftPuzzle = "scenes.ruins_gate_left_puzzle";
constexpr const char* kRightPuzzle = "scenes.ruins_gate_right_puzzle";

class Panels final : public Location {
public:
    explicit Panels(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "ruinsGate"}} {
        // With a flag, the panel opens its puzzle until the flag is set and then says its text
        // instead. The right panel is given neither, so no progress can close it.
        addPuzzleEntry(*this, {.name = "left panel",
                               .at = {260, 400},
                               .size = {120, 160},
                               .way = {.to = kLeftPuzzle},
                               .solved = &Steps::ruinsGatePuzzleLeftSolved,
                               .solvedText = "alreadySolvedPuzzle"});
        addPuzzleEntry(*this,
                       {.name = "right panel", .at = {770, 390}, .size = {130, 150}, .way = {.to = kRightPuzzle}});
    }
};

struct EntryCase {
    const char* name;
    bool solved;
    engine::Vec2 at;
    const char* leadsTo;
    // The key of the message left after the tap.
    const char* says;
};

class PuzzleEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(PuzzleEntryTest, APanelOpensItsPuzzleWithThePuzzleMusicUnlessSolved) {
    const EntryCase& c = GetParam();
    Harness h;
    h.engine().scenes.add(kGate, [&] { return std::make_unique<Panels>(h.game()); });
    h.addPlace(kLeftPuzzle);
    h.addPlace(kRightPuzzle);
    // Also set in the right panel's case, to show that the other puzzle's progress does not matter
    // to it.
    h.game().steps().ruinsGatePuzzleLeftSolved = c.solved;
    h.visit(kGate);
    h.tap(c.at.x, c.at.y);
    h.step(1000);
    EXPECT_EQ(h.scene(), c.leadsTo);
    EXPECT_EQ(h.game().message.key(), c.says);
}

INSTANTIATE_TEST_SUITE_P(Panels, PuzzleEntryTest,
                         ::testing::Values(EntryCase{"unsolvedOpens", false, {260, 400}, kLeftPuzzle, ""},
                                           EntryCase{"solvedSaysSo", true, {260, 400}, kGate, "alreadySolvedPuzzle"},
                                           EntryCase{
                                               "noFlagOpensWhateverTheProgress", true, {770, 390}, kRightPuzzle, ""}),
                         [](const auto& test) { return std::string{test.param.name}; });

// An item that is shown and tapped while it still falls, and once it rests.
constexpr const char* kPlace = "scenes.forest_1";
constexpr engine::Vec2 kCard{98, 500};

class FallingCard final : public Location {
public:
    explicit FallingCard(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "forest1"}} {
        painting = addStagePicture(*this, "images/scenes/scene_forest_1.jpg");
        // The lambda reads the member this call assigns, which is still null while addPickup runs,
        // so it may be called only afterwards. The comparison is exact: a fall has to end on
        // kCard.y itself, or the card could never be taken.
        card = addPickup(*this, {.item = "tarot_card_5",
                                 .at = kCard,
                                 .text = "takeTarotCard",
                                 .taken = &Steps::itemTarotCard5Taken,
                                 .reachable = [this] { return card->y == kCard.y; }});
        // Given no scale, so it shows the default, which the test expects to be 0.6; the lamp's
        // flame sets its own.
        flame = addCandleFlame(*this, {.at = {300, 200}});
        inGroup = display.group(view());
        // Moved off the origin so that the group differs from the view. The picture added to it is
        // still expected at the stage's centre in its own x and y, with no correction for this
        // offset.
        inGroup->setPosition(100, 100);
        lampFlame = addCandleFlame(*this, {.at = {10, 20}, .scale = 0.5}, inGroup.get());
        frame = addStagePicture(*this, "images/puzzles/ruins_temple_table/front.png", inGroup.get());
    }
    std::shared_ptr<engine::Image> painting, card, flame, lampFlame, frame;
    std::shared_ptr<engine::Group> inGroup;
};

struct PlaceTest : ::testing::Test {
    Harness h;
    FallingCard* place = nullptr;
    PlaceTest() {
        h.addPlace("scenes.caravans");
        addScene(h, kPlace, place);
        h.visit(kPlace);
    }
};

TEST_F(PlaceTest, AStagePictureIsCentredOnTheStageInTheViewOrItsGroup) {
    for (const auto& picture : {place->painting, place->frame}) {
        EXPECT_DOUBLE_EQ(picture->x, engine::Stage::centerX());
        EXPECT_DOUBLE_EQ(picture->y, engine::Stage::centerY());
    }
    EXPECT_EQ(place->painting->parent(), &place->view());
    EXPECT_EQ(place->frame->parent(), place->inGroup.get());
}

TEST_F(PlaceTest, AnItemOutOfReachTakesNoTapUntilItRests) {
    // Hung 200 above its resting place and tapped where it now is, so the tap meets the picture
    // and it is the reachable test that refuses it: 300 is not 500.
    place->card->y = kCard.y - 200;
    h.tap(kCard.x, kCard.y - 200);
    EXPECT_FALSE(h.game().steps().itemTarotCard5Taken);
    EXPECT_NE(h.game().message.key(), "takeTarotCard");
    place->card->y = kCard.y;
    h.tap(kCard.x, kCard.y);
    EXPECT_TRUE(h.game().steps().itemTarotCard5Taken);
    EXPECT_EQ(h.game().message.key(), "takeTarotCard");
}

TEST_F(PlaceTest, CandleFlamesFlickerWhileThePlaceIsShownAndStopWhenItIsLeft) {
    EXPECT_EQ(place->flame->path, "images/objects_core/obj_candle_flame.png");
    EXPECT_DOUBLE_EQ(place->flame->xScale, 0.6);
    EXPECT_DOUBLE_EQ(place->lampFlame->yScale, 0.5);
    EXPECT_EQ(place->lampFlame->parent(), place->inGroup.get());
    // The flicker goes on round after round while the place is shown.
    h.step(5000);
    // Copies that keep the images alive after the place is left, when they can no longer be
    // reached through the place pointer with certainty.
    std::shared_ptr<engine::Image> flame = place->flame;
    std::shared_ptr<engine::Image> lampFlame = place->lampFlame;
    // Taken after 5000 ms, so a change in the next 3000 shows a flicker that repeats and not just
    // a first round.
    const double before = flame->alpha;
    h.step(3000);
    EXPECT_NE(flame->alpha, before);
    h.goTo("scenes.caravans");
    h.step(1000);
    // The cancel call returns how many tweens it stopped on the image, so 0 means that none was
    // still running. A flicker left behind would be counted here.
    EXPECT_EQ(h.engine().tweens.cancelNode(*flame), 0u) << "no flicker outlives the visit";
    EXPECT_EQ(h.engine().tweens.cancelNode(*lampFlame), 0u);
}

}  // namespace
}  // namespace velmorra::game
