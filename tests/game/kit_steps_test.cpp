// The timed steps of the kit on the virtual clock: cues in order and ended with the visit, the
// reveal that gives the overlays back however the visit ends, a solve whose return no back key
// cuts short, and a scene registered under two names keeping its two states apart.

#include <gtest/gtest.h>

#include "game/kit/cues.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/kinds.hpp"
#include "game/kit/reveal.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;

constexpr const char* kPlace = "scenes.ruins_path";
// Besides being the place visits leave for, this is the parent of the puzzles and the close-up
// below, so it has to be added to the harness before a scene returns to it.
constexpr const char* kElsewhere = "scenes.ruins_gate";

// Plays its cues when "play" is tapped, and its reveal on arrival.
class StepsPlace final : public Location {
public:
    // The log is taken by reference and belongs to the test, so its entries can still be read once
    // the scene is gone. The reveal is the scene's own copy.
    StepsPlace(const SceneSetup& s, std::vector<std::string>& log, Reveal reveal)
        : Location{s, {}}, log_{log}, reveal_{std::move(reveal)} {
        addHitArea(*this, "play", {100, 100}, {80, 80}, [this] {
            // Listed out of order on purpose: playback goes by time, so 0 comes first and 1600
            // last. The two cues at 300 keep their listed order, "a" before "b", and the closing
            // action follows the last cue.
            playCues(*this,
                     {{1600, [this] { log_.push_back("c"); }},
                      {300, [this] { log_.push_back("a"); }},
                      {0, [this] { log_.push_back("now"); }},
                      {300, [this] { log_.push_back("b"); }}},
                     [this] { log_.push_back("end"); });
        });
    }

private:
    // Fills in a copy of the stored reveal on arrival: whether the puzzle is solved, and for each
    // cue an action that logs its time. The action reaches the log through the scene, so it may
    // run only while the scene stands; the game part holds the log itself.
    void didShow(const engine::Params&) override {
        Reveal reveal = reveal_;
        reveal.solved = steps.forest1TreePuzzleSolved;
        for (auto& cue : reveal.cues) {
            cue.action = [this, at = cue.at] { log_.push_back(std::to_string(at)); };
            // Kept by the test, not the scene: this part may run after the scene is freed.
            if (reveal.runsOnAfterLeaving)
                cue.game = [&log = log_, at = cue.at](Game&) { log.push_back("game " + std::to_string(at)); };
        }
        playReveal(*this, std::move(reveal));
    }

    std::vector<std::string>& log_;
    Reveal reveal_;
};

struct StepsTest : ::testing::Test {
    Harness h;
    std::vector<std::string> log;
    // The actions are empty here because the scene supplies them when shown; only the times, 0 and
    // 2000, matter. They count from the end of a 600 ms pause after the arrival, so the second cue
    // plays at 2600.
    Reveal reveal{.revealed = &Steps::forest1ItemsShown, .cues = {{0, {}}, {2000, {}}}};

    StepsTest() {
        h.addPlace(kElsewhere);
        // The reveal is copied when the scene is made, not when it is registered, so a test can
        // still change the fixture's reveal up to its call to goTo.
        h.engine().scenes.add(kPlace, [this] {
            return std::make_unique<StepsPlace>(SceneSetup{.game = h.game(), .region = regions::island}, log, reveal);
        });
    }
    Steps& steps() { return h.game().steps(); }
    bool& preventPopups() { return h.game().globals.preventPopups; }
};

TEST_F(StepsTest, CuesPlayInTheOrderOfTheirTimesAndTheLastEndsTheList) {
    h.goTo(kPlace);
    h.tap(100, 100);
    // The cue at 0 has played before the clock is stepped at all.
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    h.step(299);
    EXPECT_EQ(log.size(), 1U);
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "a", "b"}));
    // 300 + 1299 = 1599, one millisecond short of the last cue; the next step reaches 1600 and
    // brings "c" and "end" together.
    h.step(1299);
    EXPECT_EQ(log.size(), 3U);
    h.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "a", "b", "c", "end"}));
}

TEST_F(StepsTest, CuesEndWithTheVisit) {
    h.goTo(kPlace);
    h.tap(100, 100);
    // Past both cues at 300 and short of the one at 1600. The 3000 ms spent elsewhere go well
    // beyond 1600, so "c" or "end" would be logged if the list outlived the visit.
    h.step(500);
    h.goTo(kElsewhere);
    h.step(3000);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "a", "b"}));
}

struct RevealCase {
    const char* name;
    bool popupsAtStart;
    Millis leaveAt;  // 0: stays
    // The log expected from the first visit; the second visit must log nothing in any case.
    std::vector<std::string> played;
};

class RevealTest : public StepsTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, PlaysOnceAndGivesTheOverlaysBackHoweverTheVisitEnds) {
    const RevealCase& c = GetParam();
    reveal.popupsAtStart = c.popupsAtStart;
    steps().forest1TreePuzzleSolved = true;
    // As the puzzle's return leaves it.
    preventPopups() = true;
    h.goTo(kPlace);
    // Recorded as it begins, so a reveal cut short does not play again.
    EXPECT_TRUE(steps().forest1ItemsShown);
    // Still held on arrival even with popupsAtStart, since the first cue waits for the pause to
    // end.
    EXPECT_TRUE(preventPopups());
    if (c.leaveAt != 0) {
        h.step(c.leaveAt);
        h.goTo(kElsewhere);
        // Checked straight after leaving, with no further step: a reveal that does not run on
        // gives the overlays back with the leaving itself, not at the time it would have reached.
        EXPECT_FALSE(preventPopups());
    }
    // Longer than the whole reveal, 600 + 2000 = 2600, so a visit that stays has finished it too.
    h.step(3000);
    EXPECT_FALSE(preventPopups());
    EXPECT_EQ(log, c.played);

    log.clear();
    // Held again by hand, so that a second visit which released the overlays would be noticed.
    preventPopups() = true;
    h.goTo(kPlace);
    h.step(3000);
    EXPECT_TRUE(log.empty());
    // A later visit touches the overlays no more.
    EXPECT_TRUE(preventPopups());
}

// Leaving at 300 falls within the 600 ms pause, so nothing is logged. Leaving at 1000 is 400 ms
// into the cues: "0" has played and "2000" has not.
INSTANTIATE_TEST_SUITE_P(Kit, RevealTest,
                         ::testing::Values(RevealCase{"Stays", false, 0, {"0", "2000"}},
                                           RevealCase{"StaysPopupsAtStart", true, 0, {"0", "2000"}},
                                           RevealCase{"LeavesInThePause", false, 300, {}},
                                           RevealCase{"LeavesInThePausePopupsAtStart", true, 300, {}},
                                           RevealCase{"LeavesDuringTheCues", false, 1000, {"0"}}),
                         [](const auto& param) { return std::string{param.param.name}; });

TEST_F(StepsTest, TheOverlaysComeBackAtTheLastCueOrAtTheFirst) {
    for (bool atStart : {false, true}) {
        reveal.popupsAtStart = atStart;
        steps().forest1TreePuzzleSolved = true;
        // Both passes share one game, and a reveal already recorded as shown would not play in the
        // second, so the record is cleared before each arrival.
        steps().forest1ItemsShown = false;
        preventPopups() = true;
        h.goTo(kPlace);
        h.step(600);
        // At 600 the first cue is due: the overlays are back if popupsAtStart is set and still
        // held if not. The next 2000 ms reach the last cue at 2600, where they are back either
        // way.
        EXPECT_EQ(preventPopups(), !atStart) << atStart;
        h.step(2000);
        EXPECT_FALSE(preventPopups()) << atStart;
        h.goTo(kElsewhere);
    }
}

struct RunOnCase {
    const char* name;
    bool popupsAtStart;
    Millis leaveAt;  // from the arrival; 0: stays
    std::vector<std::string> played;
    Millis popupsBackAt;  // from the arrival
};

class RevealRunningOnTest : public StepsTest, public ::testing::WithParamInterface<RunOnCase> {};

TEST_P(RevealRunningOnTest, LeftEarlyItsGamePartsStillRunAtTheirTimesAndTheViewIsLeftAlone) {
    const RunOnCase& c = GetParam();
    reveal.popupsAtStart = c.popupsAtStart;
    reveal.runsOnAfterLeaving = true;
    steps().forest1TreePuzzleSolved = true;
    preventPopups() = true;
    h.goTo(kPlace);
    // Taken once goTo has returned, so the times in the cases count from here. Stepping to
    // absolute times keeps them right even if the later goTo uses up some of the clock.
    const Millis arrived = h.now();
    EXPECT_TRUE(steps().forest1ItemsShown);
    if (c.leaveAt != 0) {
        h.stepTo(arrived + c.leaveAt);
        h.goTo(kElsewhere);
        // Guards the check below: if going elsewhere took the clock past the release time, held
        // overlays could no longer be expected. The tightest case leaves at 300 with the release
        // due at 600.
        ASSERT_LT(h.now(), arrived + c.popupsBackAt);
        // Not at once: at the reveal's own time.
        EXPECT_TRUE(preventPopups());
    }
    // Stops one millisecond early, at 599 or 2599, so the single step after it pins the release to
    // its exact time.
    h.stepTo(arrived + c.popupsBackAt - 1);
    EXPECT_TRUE(preventPopups());
    h.step(1);
    EXPECT_FALSE(preventPopups());
    h.step(3000);
    // The view's parts after the leaving would have touched a freed scene.
    EXPECT_EQ(log, c.played);
}

// At each cue the game part logs before the view's part. Left at 300, only the game parts appear;
// left at 1000, the view's "0" had already played at 600, while at 2600 only "game 2000" follows.
// The release comes at 600 with popupsAtStart, otherwise at 2600.
INSTANTIATE_TEST_SUITE_P(
    Kit, RevealRunningOnTest,
    ::testing::Values(RunOnCase{"Stays", false, 0, {"game 0", "0", "game 2000", "2000"}, 2600},
                      RunOnCase{"StaysPopupsAtStart", true, 0, {"game 0", "0", "game 2000", "2000"}, 600},
                      RunOnCase{"LeavesInThePause", false, 300, {"game 0", "game 2000"}, 2600},
                      RunOnCase{"LeavesInThePausePopupsAtStart", true, 300, {"game 0", "game 2000"}, 600},
                      RunOnCase{"LeavesDuringTheCues", false, 1000, {"game 0", "0", "game 2000"}, 2600}),
    [](const auto& param) { return std::string{param.param.name}; });

// A puzzle won by a tap on "win": the return comes 1200 ms later, and back or escape until then
// do nothing but are taken.
class WonPuzzle final : public Puzzle {
public:
    explicit WonPuzzle(const SceneSetup& s) : Puzzle{s, {.parent = kElsewhere}} {
        addHitArea(*this, "win", {500, 300}, {100, 100}, [this] {
            solved(steps.forest1TreePuzzleSolved);
            returnToParent(1200);
        });
    }
};

struct SolveCase {
    const char* key;
    // Counted from the winning tap. It must not exceed 1199, or the test's remaining step would be
    // negative.
    Millis pressedAt;
};

class SolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, BackAndEscapeDoNothingUntilTheReturn) {
    Harness h;
    h.addPlace(kElsewhere);
    constexpr const char* kPuzzle = "scenes.forest_1_tree_puzzle";
    RegionTable table{h.game(), regions::island};
    table.add<WonPuzzle>(kPuzzle);
    h.goTo(kPuzzle);
    h.step(1000);
    h.tap(500, 300);
    EXPECT_TRUE(h.game().steps().forest1TreePuzzleSolved);
    h.step(GetParam().pressedAt);
    // The key counts as handled although the scene stays as it is.
    EXPECT_TRUE(h.key(GetParam().key));
    h.step(1);
    EXPECT_EQ(h.scene(), kPuzzle);
    // Brings the total since the tap to 1200 whatever the case: for 300 it is 300 + 1 + 899. The
    // puzzle is still the current scene at that moment, and the further 2000 ms see the return
    // through.
    h.step(1199 - GetParam().pressedAt);
    EXPECT_EQ(h.scene(), kPuzzle);
    h.step(2000);
    EXPECT_EQ(h.scene(), kElsewhere);
    // The return leaves the overlays held, which is the state the reveal tests above start from.
    EXPECT_TRUE(h.game().globals.preventPopups);
}

INSTANTIATE_TEST_SUITE_P(Kit, SolveTest,
                         ::testing::Values(SolveCase{"back", 0}, SolveCase{"escape", 0}, SolveCase{"back", 300},
                                           SolveCase{"escape", 600}, SolveCase{"back", 1100}),
                         [](const auto& param) {
                             return std::string{param.param.key} + std::to_string(param.param.pressedAt);
                         });

// A board of one tile, closed once solved.
class OneTilePuzzle final : public Puzzle {
public:
    OneTilePuzzle(const SceneSetup& s, int& moves)
        : Puzzle{s, {.parent = kElsewhere, .solvedWhen = &Steps::forest1TreePuzzleSolved}} {
        addHitArea(*this, "tile", {500, 300}, {100, 100}, [&moves] { ++moves; });
        // Made in the constructor, so it exists before showSolved writes through it and before the
        // test's factory copies the pointer.
        shownSolved = std::make_shared<bool>(false);
    }
    std::shared_ptr<bool> shownSolved;

private:
    void showSolved() override { *shownSolved = true; }
};

// Runs the same visit unsolved and solved. The tap counts as a move only on the unsolved board,
// while the back key leads to the parent from both.
TEST(SolvedPuzzle, ShownAlreadySolvedItShowsSoAndTakesNoMovesButGoesBack) {
    for (bool solved : {false, true}) {
        Harness h;
        h.addPlace(kElsewhere);
        int moves = 0;
        bool shown = false;
        constexpr const char* kPuzzle = "scenes.forest_1_tree_puzzle";
        h.engine().scenes.add(kPuzzle, [&] {
            auto puzzle =
                std::make_unique<OneTilePuzzle>(SceneSetup{.game = h.game(), .region = regions::island}, moves);
            // Read after the show, while the scene still stands.
            h.engine().after(0, [flag = puzzle->shownSolved, &shown] { shown = *flag; });
            return puzzle;
        });
        // Set before the visit, because the puzzle has to find itself solved when it is shown.
        h.game().steps().forest1TreePuzzleSolved = solved;
        h.goTo(kPuzzle);
        h.step(1000);
        EXPECT_EQ(shown, solved);
        h.tap(500, 300);
        EXPECT_EQ(moves, solved ? 0 : 1) << solved;
        EXPECT_TRUE(h.key("back"));
        h.step(1000);
        EXPECT_EQ(h.scene(), kElsewhere) << solved;
    }
}

// A bob between where the picture stands and `there`, for as long as the visit lasts.
class BobbingPlace final : public Location {
public:
    // The picture is stored in the test's own pointer, which keeps it readable after the visit.
    // The tap handler refers to that same variable, so it stays valid once the constructor has
    // returned.
    BobbingPlace(const SceneSetup& s, std::shared_ptr<engine::Image>& boat) : Location{s, {}} {
        boat = display.image(view(), "images/objects/obj_bird_1.png", 100, 300);
        addHitArea(*this, "bob", {900, 100}, {80, 80},
                   [this, &boat] { backAndForth(*this, {.node = boat, .there = {.y = 340.0}, .time = 1000}); });
    }
};

TEST(BackAndForth, GoesThereAndBackAgainAndAgainUntilTheVisitEnds) {
    Harness h;
    h.addPlace(kElsewhere);
    std::shared_ptr<engine::Image> boat;
    h.engine().scenes.add(kPlace, [&] {
        return std::make_unique<BobbingPlace>(SceneSetup{.game = h.game(), .region = regions::island}, boat);
    });
    h.goTo(kPlace);
    h.tap(900, 100);
    // Each leg takes 1000 ms, so every step ends at a turning point: 300 to 340, then back to 300,
    // twice over.
    for (double y : {340.0, 300.0, 340.0, 300.0}) {
        h.step(1000);
        EXPECT_DOUBLE_EQ(boat->y, y);
    }
    // Stops half-way through a leg, so a movement that went on after the visit would change y.
    h.step(500);
    h.goTo(kElsewhere);
    double left = boat->y;
    h.step(3000);
    EXPECT_DOUBLE_EQ(boat->y, left);
}

// A boat that settles into its rocking: first to one side from where it stands, then between the two.
class SettlingPlace final : public Location {
public:
    // The picture starts unrotated, turns to the back point, 1, in the 750 ms of settleIn, and
    // then takes 2000 ms for each swing between -1 and 1.
    SettlingPlace(const SceneSetup& s, std::shared_ptr<engine::Image>& boat) : Location{s, {}} {
        boat = display.image(view(), "images/objects/obj_bird_1.png", 100, 300);
        onEveryShow([this, &boat] {
            backAndForth(*this, {.node = boat,
                                 .there = {.rotation = -1},
                                 .back = engine::TweenTo{.rotation = 1},
                                 .time = 2000,
                                 .settleIn = 750});
        });
    }
};

TEST(BackAndForth, SettlesToItsBackPointFirstThenSwingsBetweenTheTwo) {
    // Frames of one millisecond let the clock be sampled at 375, exactly half of the 750 ms
    // settling.
    Harness h{{.frame = 1}};
    h.addPlace(kElsewhere);
    std::shared_ptr<engine::Image> boat;
    h.engine().scenes.add(kPlace, [&] {
        return std::make_unique<SettlingPlace>(SceneSetup{.game = h.game(), .region = regions::island}, boat);
    });
    h.goTo(kPlace);
    h.step(375);
    EXPECT_DOUBLE_EQ(boat->rotation, 0.5) << "half-way to the side it settles to";
    for (double rotation : {1.0, -1.0, 1.0, -1.0}) {
        // The first pass finds the boat at 0.5 and needs only the other 375 ms of the settling;
        // later passes start from a turning point and take a full 2000. The comparison is exact,
        // so the settling must give precisely 0.5 at half-way.
        h.step(rotation == 1.0 && boat->rotation == 0.5 ? 375 : 2000);
        EXPECT_DOUBLE_EQ(boat->rotation, rotation);
    }
    h.goTo(kElsewhere);
    const double left = boat->rotation;
    h.step(3000);
    EXPECT_DOUBLE_EQ(boat->rotation, left);
}

// One class under two names: a tap marks its own twin's flag only.
class TwinPanel final : public CloseUp {
public:
    explicit TwinPanel(const SceneSetup& s) : CloseUp{s, {.parent = kElsewhere}} {
        addHitArea(*this, "panel", {500, 300}, {100, 100}, [this] { steps.*flag() = true; });
    }

private:
    // Twin 1 gets the left flag and any other number the right one, so a further registration
    // would share the right flag.
    [[nodiscard]] StepFlag flag() const {
        return twin() == 1 ? &Steps::ruinsGatePuzzleLeftSolved : &Steps::ruinsGatePuzzleRightSolved;
    }
};

TEST(TwinScene, RegisteredTwiceKeepsItsTwoStatesApart) {
    Harness h;
    h.addPlace(kElsewhere);
    RegionTable table{h.game(), regions::island};
    // The number given here is what twin() answers in the scene, and it alone tells the two
    // registrations apart.
    table.add<TwinPanel>("scenes.ruins_gate_left_puzzle", 1);
    table.add<TwinPanel>("scenes.ruins_gate_right_puzzle", 2);
    Steps& steps = h.game().steps();

    h.goTo("scenes.ruins_gate_left_puzzle");
    h.step(1000);
    h.tap(500, 300);
    EXPECT_TRUE(steps.ruinsGatePuzzleLeftSolved);
    EXPECT_FALSE(steps.ruinsGatePuzzleRightSolved);

    // Cleared so that the second tap would be caught if it marked the left flag as well as its
    // own.
    steps.ruinsGatePuzzleLeftSolved = false;
    h.goTo("scenes.ruins_gate_right_puzzle");
    h.step(1000);
    h.tap(500, 300);
    EXPECT_FALSE(steps.ruinsGatePuzzleLeftSolved);
    EXPECT_TRUE(steps.ruinsGatePuzzleRightSolved);
    // Both store the island's music type as their region gives it.
    EXPECT_EQ(h.settings().currentSceneMusicType, "main");
}

}  // namespace
}  // namespace velmorra::game
