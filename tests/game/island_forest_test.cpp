// The forest: the tree's sequence lock across visits, the reward it drops, the bolt, the leaf
// piles, and the floor's timed attempts with their swaps and resets.

#include <gtest/gtest.h>

#include <cmath>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

// Plays the two forest scenes and their close-ups through a harness with its own clock: a test
// sets flags or items, touches stage points, steps the time, then reads flags, settings, sounds
// and node states. The fixture ForestTest owns the harness and the helpers; the bolt cases and the
// floor tests build on it. Reading the sounds empties their record, so a check hears just what
// came since the previous reading, and the order of checks matters. Node references belong to the
// scene on show and must be looked up again after a change of scene.
constexpr const char* kForest1 = "scenes.forest_1";
constexpr const char* kForest2 = "scenes.forest_2";
constexpr const char* kTree = "scenes.forest_1_tree_puzzle";
constexpr const char* kFloor = "scenes.forest_2_floor_puzzle";

// Stage points of the carvings, with carving n at index n - 1.
constexpr std::array<engine::Vec2, 4> kCarvings{{{434, 255}, {740, 255}, {298, 509}, {606, 509}}};
// The flash of a press lasts about 600 ms, a frame more to end.
constexpr engine::Millis kFlashOver = 650;
// Index i holds the sound expected from touch i + 1 on the leaves.
constexpr std::array<const char*, 6> kSweepSounds{"sweepLeaves1", "sweepLeaves2", "sweepLeaves3",
                                                 "sweepLeaves4", "sweepLeaves5", "sweepLeaves6"};

struct ForestTest : ::testing::Test {
    Harness h;

    // The caravans must be a known place before a test can leave the forest for it.
    ForestTest() {
        h.addPlace("scenes.caravans");
        steps().forest1FastTravelClosed = true;
    }
    Steps& steps() { return h.game().steps(); }
    Settings& settings() { return h.settings(); }
    bool holds(const char* item) { return h.game().state.items.contains(item); }
    // Takes the record rather than reading it: a second call straight after the first finds
    // nothing. Keep the result in a variable when several sounds of one moment are to be checked.
    std::vector<std::string> sounds() { return h.core().takeSoundsPlayed(); }
    // Compares whole names, so "tone3" does not match a longer name that contains it.
    static bool played(const std::vector<std::string>& sounds, const char* name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
    // The first picture or area of the shown scene with that name.
    engine::Node& named(const std::string& name) {
        // Depth first, a node before its children. Once something is found the walk goes on, but
        // the test on found keeps the first match, so of two nodes with one name the earlier wins.
        engine::Node* found = nullptr;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(engine::Group&)> walk = [&](engine::Group& g) {
            for (const auto& child : g.children()) {
                if (!found && child->name == name) found = child.get();
                if (auto* group = dynamic_cast<engine::Group*>(child.get())) walk(*group);
            }
        };
        walk(h.engine().scenes.current()->view());
        // Throwing fails the test with the name it looked for, instead of dereferencing null
        // below.
        if (!found) throw std::runtime_error("nothing named " + name);
        return *found;
    }
    // Enters a scene, lets a second pass, and drops the sounds made on the way, so that later
    // checks hear what the test itself causes. Tests that watch the first second, such as the
    // reward drop or the water, call goTo directly.
    void visit(const char* scene) {
        h.goTo(scene);
        h.step(1000);
        sounds();
    }
    // Carvings count from 1 to 4; anything else reads outside the array unchecked. The default
    // wait outlasts the flash, so the same carving may be pressed again next. A shorter wait
    // leaves it lit.
    void press(int carving, engine::Millis then = kFlashOver) {
        const auto& at = kCarvings[static_cast<std::size_t>(carving - 1)];
        h.tap(at.x, at.y);
        h.step(then);
    }
    // Down and up arrive together within one guarded call, and what they set off is settled before
    // the helper returns. A scene change they start still needs time stepped by the test.
    void key(const char* name) {
        h.engine().guarded([&] {
            h.engine().stage.key({name, engine::KeyEvent::Phase::Down});
            h.engine().stage.key({name, engine::KeyEvent::Phase::Up});
        });
        h.settle();
    }
};

// ---------------------------------------------------------------- the tree

TEST_F(ForestTest, ThePressWindowIsSavedAtEveryAcceptedPressAndAFlashingCarvingTakesNone) {
    visit(kTree);
    int writes = h.settingsWrites();
    press(3, 100);
    EXPECT_EQ(settings().puzzleForest1TreeSequence, (std::vector<double>{3}));
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    EXPECT_TRUE(played(sounds(), "tone3"));
    // Still lit: the second 3 of the solution would be lost here.
    press(3, 100);
    EXPECT_EQ(settings().puzzleForest1TreeSequence, (std::vector<double>{3}));
    EXPECT_FALSE(played(sounds(), "tone3"));
    // Another carving answers meanwhile.
    press(1, kFlashOver);
    EXPECT_EQ(settings().puzzleForest1TreeSequence, (std::vector<double>{3, 1}));
    // Carving 3 was lit at 0 ms; the two waits of 100 ms and the one of 650 ms bring the clock to
    // 850 ms, past its flash, so this press counts.
    press(3);
    EXPECT_EQ(settings().puzzleForest1TreeSequence, (std::vector<double>{3, 1, 3}));
    EXPECT_FALSE(steps().forest1TreePuzzleSolved);
}

TEST_F(ForestTest, ASequenceBegunBeforeARestartEndsAfterItAndTheSolvedTreeReturnsToTheForest) {
    ASSERT_TRUE(h.game().giveItem("clue_forest_1_tree_tablet"));
    visit(kTree);
    // The solution is 3 3 1 2 3 4. With the 2, 3 and 4 after the restart there are seven presses,
    // 1 3 3 1 2 3 4, and the last six match. The surplus 1 in front shows that earlier presses do
    // no harm.
    for (int c : {1, 3, 3, 1}) press(c);
    h.restart();
    // The constructor set this flag before the restart, so it is set again for the game that runs
    // now.
    steps().forest1FastTravelClosed = true;
    visit(kTree);
    press(2);
    press(3);
    EXPECT_FALSE(steps().forest1TreePuzzleSolved);
    // No wait here: the checks below look at the very moment of solving, before the way back
    // begins.
    press(4, 0);
    EXPECT_TRUE(steps().forest1TreePuzzleSolved);
    EXPECT_FALSE(holds("clue_forest_1_tree_tablet"));
    EXPECT_TRUE(played(sounds(), "unlock1"));
    EXPECT_DOUBLE_EQ(named("back").alpha, 0);
    // No press, no back key, until the return.
    key("back");
    press(1, 700 + 350);
    EXPECT_EQ(h.scene(), kTree);
    EXPECT_FALSE(played(sounds(), "tone3"));
    for (int c = 1; c <= 4; ++c) EXPECT_DOUBLE_EQ(named("carving " + std::to_string(c)).alpha, 1) << c;
    // The press above stepped 1050 ms and left the tree on show; 600 ms more, 1650 ms after the
    // solving press, the forest must be there.
    h.step(150 + 400 + 50);
    EXPECT_EQ(h.scene(), kForest1);
    // Overlays stay held back on arrival, because the reward drop follows. The drop tests set this
    // flag by hand to begin from the same state.
    EXPECT_TRUE(h.game().globals.preventPopups);
}

TEST_F(ForestTest, SolvingWithoutTheTabletLeavesTheSatchelAlone) {
    // An unrelated item is carried, so that a solve taking whatever is in the satchel would show.
    ASSERT_TRUE(h.game().giveItem("wrench"));
    visit(kTree);
    for (int c : {3, 3, 1, 2, 3, 4}) press(c);
    EXPECT_TRUE(steps().forest1TreePuzzleSolved);
    EXPECT_TRUE(holds("wrench"));
}

TEST_F(ForestTest, TheBackKeyAndButtonLeaveEveryCloseUpForItsParent) {
    struct Case {
        const char* scene;
        const char* parent;
        bool button;
    };
    h.addPlace(kForest2);
    for (const auto& c : {Case{kTree, kForest1, false}, Case{kTree, kForest1, true}, Case{kFloor, kForest2, false},
                          Case{kFloor, kForest2, true}}) {
        // The four cases share one harness and one test body; the trace tells which of them
        // failed.
        SCOPED_TRACE(std::string{c.scene} + (c.button ? " button" : " key"));
        visit(c.scene);
        if (c.button) {
            auto& back = named("back");
            h.tap(back.x, back.y);
        } else {
            key("escape");
        }
        EXPECT_TRUE(played(sounds(), "menuButtonClick"));
        h.step(1000);
        EXPECT_EQ(h.scene(), c.parent);
    }
}

// ---------------------------------------------------------------- the forest and its reward

TEST_F(ForestTest, TheRewardDropsOnceTheNetEarlyTheCardOnlyOnceItRests) {
    steps().forest1TreePuzzleSolved = true;
    h.game().globals.preventPopups = true;
    h.goTo(kForest1);
    // Set on entry, before anything has come down. This is why a visit cut short does not replay
    // the drop.
    EXPECT_TRUE(steps().forest1ItemsShown);
    h.step(600 + 16);
    auto heard = sounds();
    EXPECT_TRUE(played(heard, "harp1") && played(heard, "ropeUp1"));
    auto& card = named("tarot_card_5");
    auto& net = named("long_net");
    // The card flutters: a touch on it takes nothing.
    h.step(1000);
    // The card is moving, so its position is read at the moment of the touch. A fixed point could
    // miss it and the check below would pass for nothing.
    h.tap(card.x, card.y);
    EXPECT_FALSE(holds("tarot_card_5"));
    // The net may be taken while it still comes down.
    h.tap(net.x, net.y);
    EXPECT_TRUE(holds("long_net"));
    EXPECT_TRUE(steps().itemLongNetTaken);
    // Taking the net early must not end the hold on overlays; the drop is still running.
    EXPECT_TRUE(h.game().globals.preventPopups);
    // With the 616 ms and 1000 ms above, about 4.2 s have passed since entry, and the card has
    // come to rest.
    h.step(2200 + 400);
    EXPECT_FALSE(h.game().globals.preventPopups);
    EXPECT_DOUBLE_EQ(card.y, 500);
    EXPECT_DOUBLE_EQ(card.rotation, 0);
    h.tap(card.x, card.y);
    EXPECT_TRUE(holds("tarot_card_5"));
}

TEST_F(ForestTest, LeavingDuringTheDropShowsTheRewardAtRestOnTheNextVisit) {
    steps().forest1TreePuzzleSolved = true;
    h.game().globals.preventPopups = true;
    h.goTo(kForest1);
    // Well inside the drop, which the test above still finds running after 1.6 s.
    h.step(1200);
    h.goTo("scenes.caravans");
    // Cut short, the drop lets the overlays come again.
    EXPECT_FALSE(h.game().globals.preventPopups);
    sounds();
    h.goTo(kForest1);
    h.step(1000);
    EXPECT_FALSE(played(sounds(), "ropeUp1"));
    EXPECT_DOUBLE_EQ(named("hook").alpha, 1);
    EXPECT_DOUBLE_EQ(named("long_net").y, 284);
    auto& card = named("tarot_card_5");
    EXPECT_DOUBLE_EQ(card.y, 500);
    h.tap(card.x, card.y);
    EXPECT_TRUE(holds("tarot_card_5"));
    // And the solved tree no longer opens.
    h.tap(374, 312);
    h.step(1000);
    EXPECT_EQ(h.scene(), kForest1);
}

// One touch on the bolt: the state before it, the item in hand and the expected answer. The field
// lifted serves twice, as the starting state and as the state required afterwards, so a case that
// raises the pedestal does not belong here; the wrench on the unraised one has its own test.
struct BoltCase {
    const char* name;
    bool lifted;
    const char* selected;
    const char* said;   // "wrong" for any of the wrong-item answers
};

// ForestTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ForestBolt : public ForestTest, public ::testing::WithParamInterface<BoltCase> {};

TEST_P(ForestBolt, AnswersATouch) {
    const auto& c = GetParam();
    steps().forest1PedestalLifted = c.lifted;
    // Looks at the first character, so selected must point to a string and not be null.
    if (*c.selected) {
        ASSERT_TRUE(h.game().giveItem(c.selected));
    }
    visit(kForest1);
    h.game().inventory.currentSelectedItem = c.selected;
    h.tap(320, 440);
    const std::string& said = h.game().message.key();
    // The wrong-item answers share a prefix and differ after it, so the prefix is all that can be
    // compared.
    if (std::string{c.said} == "wrong")
        EXPECT_TRUE(said.starts_with("wrongItemMessage")) << said;
    else
        EXPECT_EQ(said, c.said);
    EXPECT_EQ(steps().forest1PedestalLifted, c.lifted);
}

INSTANTIATE_TEST_SUITE_P(Forest1, ForestBolt,
                         ::testing::Values(BoltCase{"nothing", false, "", "forest1Bolt"},
                                           BoltCase{"anotherItem", false, "broom", "wrong"},
                                           BoltCase{"liftedWithWrench", true, "wrench", "forest1BoltTurned"},
                                           BoltCase{"liftedWithNothing", true, "", "forest1BoltTurned"}),
                         [](const auto& p) { return std::string{p.param.name}; });

TEST_F(ForestTest, TheWrenchRaisesThePedestalAndATabletTakenWhileItRisesStaysTaken) {
    ASSERT_TRUE(h.game().giveItem("wrench"));
    visit(kForest1);
    h.game().inventory.currentSelectedItem = "wrench";
    h.tap(320, 440);
    // True as soon as the bolt is touched, not when the pedestal has risen. Leaving in between
    // therefore loses nothing.
    EXPECT_TRUE(steps().forest1PedestalLifted);
    EXPECT_FALSE(holds("wrench"));
    EXPECT_TRUE(played(sounds(), "placeObject7"));
    h.step(1600 + 500);
    auto& tablet = named("clue_sky_garden_pagoda_outside_lion_2_tablet_1");
    // An assertion that stops the test: touching an invisible tablet would prove nothing about the
    // rise.
    ASSERT_GT(tablet.alpha, 0);
    h.tap(tablet.x, tablet.y);
    EXPECT_TRUE(holds("clue_sky_garden_pagoda_outside_lion_2_tablet_1"));
    // Lets the rise run to its end. The tablet's own fade-in must not bring back what was taken.
    h.step(3500);
    EXPECT_DOUBLE_EQ(tablet.alpha, 0);
    EXPECT_DOUBLE_EQ(named("pedestal").y, 334);
}

TEST_F(ForestTest, TheSwampWaterCyclesFourFramesInFiveStepsForTheWholeVisit) {
    // Entered without the extra second of visit, since the steps are timed from the moment of
    // entry.
    h.goTo(kForest2);
    std::array<engine::Image*, 4> frames{};
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = &h.picture("images/objects/obj_forest_2_water_" + std::to_string(i + 1) + ".jpg");
    // Samples the pictures through the pointers taken above, which hold while this scene stays on
    // show.
    auto alphas = [&] {
        std::array<double, 4> out{};
        for (std::size_t i = 0; i < frames.size(); ++i) out[i] = frames[i]->alpha;
        return out;
    };
    // Each frame fades in over the one before, then the last fades out from over nothing.
    engine::Millis start = h.now();
    // A row for each step, a column for each frame. Covered frames stay at full alpha through the
    // fourth step; after the fifth, the three lower ones must be gone as well as the top one.
    const std::array<std::array<double, 4>, 5> kEndOfEachStep{{{1, 0, 0, 0},
                                                               {1, 1, 0, 0},
                                                               {1, 1, 1, 0},
                                                               {1, 1, 1, 1},
                                                               {0, 0, 0, 0}}};
    // A cycle is 5 steps of 950 ms, 4750 ms in all. For cycle 1, step 2 the sample falls at (5 + 2
    // + 1) * 950 - 1 = 7599 ms and expects 1 1 1 0. Three cycles show that the round repeats
    // without drifting.
    for (std::size_t cycle = 0; cycle < 3; ++cycle) {
        for (std::size_t step = 0; step < 5; ++step) {
            // Just before the next step begins, give or take the frame the step began in.
            h.stepTo(start + static_cast<engine::Millis>((cycle * 5 + step + 1) * 950) - 1);
            auto now = alphas();
            for (std::size_t f = 0; f < 4; ++f)
                EXPECT_NEAR(now[f], kEndOfEachStep[step][f], 0.03) << "cycle " << cycle << " step " << step << " frame " << f;
        }
    }
}

TEST_F(ForestTest, TheSwampBubblesOnOneChannelAndItsBirdCallsOnceOnTheNextBothFadingOnLeaving) {
    // Set before entering, so both ambience channels are expected to start at this volume.
    settings().soundVolume = 0.5;
    h.goTo(kForest1);
    auto& mixer = h.game().mixer;
    // Searches the whole record of play calls by part of the path. Unlike sounds() it removes
    // nothing, so a later count covers the entire visit.
    auto plays = [&](const std::string& file) {
        std::vector<engine::RecordingAudio::Call> out;
        for (const auto& call : h.audio().calls(engine::RecordingAudio::Call::Kind::Play))
            if (call.path.find(file) != std::string::npos) out.push_back(call);
        return out;
    };
    auto bubbling = plays("ambience_bubbling_swamp_water");
    ASSERT_EQ(bubbling.size(), 1u);
    EXPECT_EQ(bubbling[0].loops, -1);
    int water = bubbling[0].channel;
    EXPECT_GE(water, 6);
    EXPECT_DOUBLE_EQ(h.audio().channel(water).volume, 0.5);
    h.step(3000);
    auto bird = plays("swamp_bird");
    ASSERT_EQ(bird.size(), 1u);
    int birdChannel = bird[0].channel;
    EXPECT_GT(birdChannel, water);
    EXPECT_DOUBLE_EQ(h.audio().channel(birdChannel).volume, 0.5);
    h.step(5000);
    // Still one call in all, 8 s after entry: the bird does not repeat as the water does.
    EXPECT_EQ(plays("swamp_bird").size(), 1u);
    h.goTo("scenes.caravans");
    h.step(500);
    EXPECT_FALSE(mixer.isChannelPlaying(water));
    // Both channels must be given up as well as silent, or later sounds could not use them.
    EXPECT_FALSE(mixer.isHeld(water));
    EXPECT_FALSE(mixer.isHeld(birdChannel));
}

TEST_F(ForestTest, LeavingWhileTheBoltTurnsFindsThePedestalRaisedOnReturn) {
    ASSERT_TRUE(h.game().giveItem("wrench"));
    visit(kForest1);
    h.game().inventory.currentSelectedItem = "wrench";
    h.tap(320, 440);
    // Leaves half a second after the touch, while the test of the full rise still finds the tablet
    // on its way at 2.1 s.
    h.step(500);
    h.goTo("scenes.caravans");
    sounds();
    visit(kForest1);
    EXPECT_FALSE(played(sounds(), "rumble2"));
    // The same resting height that the uninterrupted rise ends at.
    EXPECT_DOUBLE_EQ(named("pedestal").y, 334);
    EXPECT_DOUBLE_EQ(named("pedestal").alpha, 1);
    auto& tablet = named("clue_sky_garden_pagoda_outside_lion_2_tablet_1");
    EXPECT_DOUBLE_EQ(tablet.y, 312);
    EXPECT_DOUBLE_EQ(tablet.alpha, 1);
    EXPECT_DOUBLE_EQ(h.picture("images/objects/obj_forest_1_wrench.png").alpha, 0);
    h.tap(tablet.x, tablet.y);
    EXPECT_TRUE(holds("clue_sky_garden_pagoda_outside_lion_2_tablet_1"));
}

// ---------------------------------------------------------------- the leaves

TEST_F(ForestTest, TheBroomSweepsOnePilePerTouchInOrderAndLeavesAtTheSixth) {
    h.addPlace(kFloor);
    ASSERT_TRUE(h.game().giveItem("broom"));
    ASSERT_TRUE(h.game().giveItem("wrench"));
    visit(kForest2);
    // The wrong item comes first, to show that holding the broom in the satchel is not enough: it
    // must be the one selected.
    h.game().inventory.currentSelectedItem = "wrench";
    h.tap(580, 510);
    EXPECT_TRUE(h.game().message.key().starts_with("wrongItemMessage"));
    EXPECT_FALSE(steps().forest2Leaves1Moved);
    // Pointers to members let the loops below address the six flags by index.
    const std::array<StepFlag, 6> piles{&Steps::forest2Leaves1Moved, &Steps::forest2Leaves2Moved,
                                        &Steps::forest2Leaves3Moved, &Steps::forest2Leaves4Moved,
                                        &Steps::forest2Leaves5Moved, &Steps::forest2Leaves6Moved};
    for (std::size_t i = 0; i < piles.size(); ++i) {
        // Selected afresh before each touch, so the test does not depend on the selection
        // outlasting a use.
        h.game().inventory.currentSelectedItem = "broom";
        h.tap(580, 510);
        // Exactly the piles up to this touch are gone. After the third touch, i = 2, the first
        // three flags are true and the other three false.
        for (std::size_t j = 0; j < piles.size(); ++j) EXPECT_EQ(steps().*piles[j], j <= i) << i << " " << j;
        EXPECT_TRUE(played(sounds(), kSweepSounds[i]));
        h.step(600);
    }
    EXPECT_FALSE(holds("broom"));
    EXPECT_EQ(h.scene(), kForest2);
    // Whatever is held now, the floor opens.
    h.game().inventory.currentSelectedItem = "wrench";
    h.tap(580, 510);
    h.step(1500);
    EXPECT_EQ(h.scene(), kFloor);
}

// ---------------------------------------------------------------- the floor

// Where a wedge's outline is shown at an angle: a point well inside its sector.
engine::Vec2 wedgeAt(double angle) {
    constexpr double kPi = 3.14159265358979323846;
    // At angle 0 the sector runs from the left to the lower left; screen angles turn clockwise.
    double a = (180 - 22.5 + angle) * kPi / 180;
    // Stage y grows downwards, so a growing angle moves clockwise. Angle 0 gives 157.5 degrees and
    // about (364, 445), left and a little below the centre; angle 90 gives about (451, 236), above
    // it.
    return {512 + 160 * std::cos(a), 384 + 160 * std::sin(a)};
}

// Keeps its own account of where the wedges stand: angles[i] is the angle of wedge i + 1, from
// kStart until a swap changes it. The account knows nothing of resets by the game, so after one a
// test must go back to kStart.
struct ForestFloorTest : ForestTest {
    static constexpr std::array<double, 8> kStart{135, 180, 225, 270, 315, 0, 45, 90};
    static constexpr std::array<double, 8> kGoal{315, 225, 90, 180, 0, 270, 135, 45};
    std::array<double, 8> angles = kStart;

    ForestFloorTest() { h.addPlace(kForest2); }
    void centre() { h.tap(512, 384); }
    // Swaps the wedges at two angles by touching one, then the other, and lets the turn end.
    void swap(std::size_t a, std::size_t b) {
        // Both touch points come from the angles before the exchange; updating the account first
        // would touch the wedges in the wrong order. The wait then outlasts the turn, since the
        // next touch needs the wedges at rest.
        h.tap(wedgeAt(angles[a]).x, wedgeAt(angles[a]).y);
        h.tap(wedgeAt(angles[b]).x, wedgeAt(angles[b]).y);
        std::swap(angles[a], angles[b]);
        h.step(520);
    }
    // The named node itself does not turn; the rotation sits on the group around it.
    double turned(int wedge) { return named("wedge " + std::to_string(wedge)).parent()->rotation; }
};

TEST_F(ForestFloorTest, WedgesAnswerOnlyDuringAnAttemptAndSevenSwapsSolveIt) {
    h.game().state.slideshow.add("ruins_temple_left_wall");
    h.game().state.slideshow.add("desert_entrance_stump");
    visit(kFloor);
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    EXPECT_FALSE(played(sounds(), "stoneTouch"));
    centre();
    EXPECT_TRUE(played(sounds(), "unlock2"));
    // Within the first light's 500 ms a wedge may already be chosen, and let go.
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    EXPECT_TRUE(played(sounds(), "stoneTouch"));
    // The second touch lets the wedge go. Left chosen, it would take the first touch of the next
    // swap as its partner.
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    EXPECT_DOUBLE_EQ(named("glow").alpha, 0);
    // Each swap puts one wedge on its goal, following the cycle of the start.
    for (int n = 0; n < 7; ++n) {
        std::size_t wedge = 0;
        while (angles[wedge] == kGoal[wedge]) ++wedge;
        // The goals are the same eight angles as the start, so the search finds a holder.
        std::size_t holder = static_cast<std::size_t>(std::find(angles.begin(), angles.end(), kGoal[wedge]) - angles.begin());
        EXPECT_FALSE(steps().forest2FloorPuzzleSolved) << n;
        swap(wedge, holder);
    }
    EXPECT_TRUE(steps().forest2FloorPuzzleSolved);
    EXPECT_FALSE(h.game().state.slideshow.contains("desert_entrance_stump"));
    EXPECT_TRUE(h.game().state.slideshow.contains("ruins_temple_left_wall"));
    EXPECT_TRUE(played(sounds(), "stoneSlide4"));
    for (int w = 1; w <= 8; ++w) EXPECT_DOUBLE_EQ(turned(w), kGoal[static_cast<std::size_t>(w - 1)]) << w;
    // The clock stops where it stood: no more ticks, and the lever and card are there to take.
    h.step(30000);
    EXPECT_FALSE(played(sounds(), "tick1"));
    EXPECT_TRUE(h.game().hud.visible());
    h.tap(607, 344);
    h.tap(405, 470);
    EXPECT_TRUE(holds("gold_lever") && holds("tarot_card_1"));
    EXPECT_TRUE(steps().itemGoldLeverTaken && steps().itemTarotCard1Taken);
}

TEST_F(ForestFloorTest, EachAttemptLightsLongerAndEndsByTurningEveryWedgeBack) {
    visit(kFloor);
    EXPECT_EQ(h.game().globals.forest2FloorPuzzleTime, 3000);
    engine::Millis pressed = h.now();
    centre();
    h.step(520);
    // The step grows by 63 ms at the start of an attempt, 3000, 3063, then 3126, and the grown
    // value already times the attempt just begun.
    EXPECT_EQ(h.game().globals.forest2FloorPuzzleTime, 3063);
    // During an attempt the centre only says so.
    centre();
    EXPECT_EQ(h.game().message.key(), "forest2FloorPuzzleTimer");
    EXPECT_TRUE(played(sounds(), "unlock2"));
    // Puts two wedges out of place, so that the turning back has something to undo.
    swap(0, 1);
    // The last light goes out 500 ms + 8 steps of 3063 ms after the press, ticking 16 times.
    engine::Millis end = pressed + 500 + 8 * 3063;
    h.stepTo(end - 100);
    auto ticking = sounds();
    EXPECT_FALSE(played(ticking, "unlock2"));
    // Two ticks fall to a light. 100 ms before the end the sixteenth is still to come.
    EXPECT_EQ(std::count(ticking.begin(), ticking.end(), "tick1"), 15);
    h.stepTo(end + 100);
    EXPECT_TRUE(played(sounds(), "unlock2"));
    // While the wedges turn back the centre waits, then starts the next, longer attempt.
    centre();
    EXPECT_FALSE(played(sounds(), "unlock2"));
    h.step(500);
    for (int w = 1; w <= 8; ++w) EXPECT_DOUBLE_EQ(turned(w), kStart[static_cast<std::size_t>(w - 1)]) << w;
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    EXPECT_FALSE(played(sounds(), "stoneTouch"));
    centre();
    EXPECT_TRUE(played(sounds(), "unlock2"));
    h.step(520);
    EXPECT_EQ(h.game().globals.forest2FloorPuzzleTime, 3126);
}

TEST_F(ForestFloorTest, AnAttemptEndingDuringASwapLeavesTheStartAndLockedWedges) {
    visit(kFloor);
    engine::Millis pressed = h.now();
    centre();
    // 250 ms remain, less than a swap takes, so the attempt ends with both wedges in mid-turn. The
    // turn back must win over the swap's own end position.
    h.stepTo(pressed + 500 + 8 * 3063 - 250);
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    h.tap(wedgeAt(kStart[1]).x, wedgeAt(kStart[1]).y);
    EXPECT_TRUE(played(sounds(), "toolInSlot"));
    h.step(1000);
    EXPECT_TRUE(played(sounds(), "unlock2"));
    for (int w = 1; w <= 8; ++w) EXPECT_DOUBLE_EQ(turned(w), kStart[static_cast<std::size_t>(w - 1)]) << w;
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    EXPECT_FALSE(played(sounds(), "stoneTouch"));
}

TEST_F(ForestFloorTest, LeavingDuringAnAttemptStartsTheNextVisitFreshButKeepsTheLongerStep) {
    visit(kFloor);
    centre();
    h.step(516);
    swap(0, 1);
    key("back");
    h.step(1000);
    EXPECT_EQ(h.scene(), kForest2);
    sounds();
    // Long enough for the abandoned attempt to have run out, so any timer that outlived its scene
    // would tick here.
    h.step(30000);
    EXPECT_FALSE(played(sounds(), "tick1"));
    visit(kFloor);
    for (int w = 1; w <= 8; ++w) EXPECT_DOUBLE_EQ(turned(w), kStart[static_cast<std::size_t>(w - 1)]) << w;
    EXPECT_DOUBLE_EQ(named("light 1").alpha, 0);
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    EXPECT_FALSE(played(sounds(), "stoneTouch"));
    // The step lives in the globals and keeps its growth across visits. Entering the floor does
    // not raise it; starting an attempt does.
    EXPECT_EQ(h.game().globals.forest2FloorPuzzleTime, 3063);
    centre();
    EXPECT_TRUE(played(sounds(), "unlock2"));
}

TEST_F(ForestFloorTest, OnceSolvedTheFloorShowsNoDoorOnlyWhatIsLeftToTake) {
    steps().forest2FloorPuzzleSolved = true;
    steps().itemGoldLeverTaken = true;
    visit(kFloor);
    EXPECT_DOUBLE_EQ(named("gold_lever").alpha, 0);
    EXPECT_DOUBLE_EQ(named("tarot_card_1").alpha, 1);
    centre();
    EXPECT_FALSE(played(sounds(), "unlock2"));
    // The centre is neither a door to start an attempt nor a place that answers with the timer
    // message.
    EXPECT_FALSE(h.game().message.shown());
}

// ---------------------------------------------------------------- faults

TEST_F(ForestTest, TwoFingersOnTheTreeAndTheWayBackLeaveOnceForOnePlace) {
    visit(kForest1);
    // Both fingers come down within one guarded call, before anything settles, so the second
    // arrives while the first has only just asked for its scene. The tree is touched first and
    // must win over the way back.
    h.engine().guarded([&] {
        h.engine().stage.touch(engine::TouchEvent::Phase::Began, 0, {374, 312}, h.now());
        h.engine().stage.touch(engine::TouchEvent::Phase::Began, 1, {510, 670}, h.now());
    });
    h.settle();
    h.step(3000);
    EXPECT_EQ(h.scene(), kTree);
    EXPECT_EQ(h.probe.count("show did", "scenes.caravans"), 0);
    EXPECT_FALSE(played(sounds(), "footstepsGravel1"));
}

TEST_F(ForestTest, APressLeftMidFlashIsKeptAndTheCarvingAnswersAtOnceOnTheNextVisit) {
    visit(kTree);
    press(3, 100);
    key("back");
    h.step(1000);
    EXPECT_EQ(h.scene(), kForest1);
    visit(kTree);
    // Same carving as before leaving. The flash cut short must not leave it refusing, so a second
    // 3 joins the saved one.
    press(3, 100);
    EXPECT_EQ(settings().puzzleForest1TreeSequence, (std::vector<double>{3, 3}));
    EXPECT_DOUBLE_EQ(named("carving 1").alpha, 0);
}

TEST_F(ForestTest, AResizeDuringTheRewardDropChangesNothingOfIt) {
    steps().forest1TreePuzzleSolved = true;
    h.goTo(kForest1);
    h.step(1500);
    h.event("resize");
    h.step(4000);
    // These are the resting places of an undisturbed drop; a resize that rebuilt or restarted
    // anything would leave the pieces elsewhere.
    EXPECT_DOUBLE_EQ(named("hook").y, 132);
    EXPECT_DOUBLE_EQ(named("long_net").y, 284);
    EXPECT_DOUBLE_EQ(named("tarot_card_5").y, 500);
    EXPECT_FALSE(h.game().globals.preventPopups);
}

TEST_F(ForestFloorTest, LeavingDuringASwapLeavesNothingTurnedOrLockedForTheNextVisit) {
    visit(kFloor);
    centre();
    h.step(520);
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    h.tap(wedgeAt(kStart[1]).x, wedgeAt(kStart[1]).y);
    // 100 ms into a turn that the swap helper gives 520 ms, so the scene is left with both wedges
    // moving.
    h.step(100);
    key("escape");
    h.step(1000);
    EXPECT_EQ(h.scene(), kForest2);
    visit(kFloor);
    for (int w = 1; w <= 8; ++w) EXPECT_DOUBLE_EQ(turned(w), kStart[static_cast<std::size_t>(w - 1)]) << w;
    centre();
    h.step(100);
    h.tap(wedgeAt(kStart[0]).x, wedgeAt(kStart[0]).y);
    // A lock still held by the unfinished swap would swallow this touch without a sound.
    EXPECT_TRUE(played(sounds(), "stoneTouch"));
}

}  // namespace
}  // namespace velmorra::game
