// The caravan camp, its well and the first caravan: the well's ripples and glint keep one rhythm
// however often the well is visited, the long net leaves with the last of the four cubes, the door
// and the curtains open before they lead in, and the back room's window and sconce.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

// Exercises the camp, the well and the two rooms of the first caravan by tapping fixed points and
// stepping a simulated clock. Progress is kept in the Steps flags, which the front and back rooms
// both draw from, so a change in one room is checked in the other. Many tests visit a scene twice,
// once to see the change happen and once to see it drawn from the flags with no animation. The
// well's tests read alpha and rotation at set times after entry, so they depend on the order and
// length of the steps.
constexpr const char* kCamp = "scenes.caravans";
constexpr const char* kWell = "scenes.caravans_well";
constexpr const char* kFront = "scenes.caravan_1_front";
constexpr const char* kBack = "scenes.caravan_1_back";
constexpr const char* kGlint = "images/objects/obj_desert_oasis_water_cube_spinner.png";
constexpr engine::Vec2 kCube{680, 382};
// Well away from the cube's point, so a tap here meets water whether or not the cube is still
// there.
constexpr engine::Vec2 kWater{400, 600};
constexpr engine::Vec2 kDoor{260, 212};
constexpr engine::Vec2 kCurtains{512, 370};
constexpr engine::Vec2 kWindow{512, 250};
constexpr engine::Vec2 kSconce{696, 288};
// Cube n is at index n - 1. The first is the one fished from this well; the other three only
// decide whether the net is still needed.
constexpr StepFlag kCubeTaken[] = {&Steps::itemGoldCube1Taken, &Steps::itemGoldCube2Taken,
                                   &Steps::itemGoldCube3Taken, &Steps::itemGoldCube4Taken};
constexpr StepFlag kGlassPlaced[] = {&Steps::caravan1BackGlass1Placed, &Steps::caravan1BackGlass2Placed,
                                     &Steps::caravan1BackGlass3Placed, &Steps::caravan1BackGlass4Placed,
                                     &Steps::caravan1BackGlass5Placed};

bool isWrongItem(const std::string& key) { return key.rfind("wrongItemMessage", 0) == 0; }

struct CaravansTest : ::testing::Test {
    // Every completion on its own millisecond: the ripple and glint chains are timed exactly.
    Harness h{{.frame = 1}};

    // These are destinations beyond the scenes tested here, added so that the ways leading to them
    // have somewhere to go.
    CaravansTest() {
        for (const char* place : {"scenes.forest_1", "scenes.caravan_2", "scenes.caravan_2_switch"}) h.addPlace(place);
    }
    Steps& steps() { return h.game().steps(); }
    Inventory& inventory() { return h.game().inventory; }
    bool holds(const char* item) { return h.game().state.items.contains(item); }
    void visit(const char* scene) { h.visit(scene); }
    void hold(const std::string& item) { ASSERT_TRUE(h.hold(item)); }
    void tap(engine::Vec2 at) { h.tap(at.x, at.y); }
    bool played(const char* sound) { return h.played(sound); }
    engine::Image& picture(const std::string& path) { return h.picture(path); }
    // Frames count from 1 to 4, as in the picture names, while the sample arrays count from 0.
    engine::Image& ripple(int frame) {
        return picture("images/objects/obj_caravans_well_water_" + std::to_string(frame) + ".jpg");
    }
    engine::Image& glass(int piece) {
        return picture("images/objects/obj_caravan_1_back_glass_" + std::to_string(piece) + ".png");
    }
};

// ---------------------------------------------------------------- the well

TEST_F(CaravansTest, TheRipplesCycleInFiveStepsOfFourHundredAndFiftyMilliseconds) {
    h.goTo(kWell);
    // Times count from entry. Five steps of 450 ms make a cycle of 2250. At 1790 frame 4 is 440 ms
    // into its fade, 440 / 450 = 0.98, and 4040 is the same point one cycle later.
    struct Sample {
        engine::Millis at;
        double frames[4];
    };
    // From the show: frames 1 to 4 in, then 1 to 3 gone at once while 4 fades out, and round again.
    const Sample samples[] = {
        {225, {0.5, 0, 0, 0}},   {450, {1, 0, 0, 0}},   {675, {1, 0.5, 0, 0}}, {1790, {1, 1, 1, 0.98}},
        {2025, {0, 0, 0, 0.5}}, {2250, {0, 0, 0, 0}}, {2475, {0.5, 0, 0, 0}}, {4040, {1, 1, 1, 0.98}},
    };
    engine::Millis start = h.now();
    for (const auto& s : samples) {
        // Steps to absolute times, so an overrun at one sample doesn't shift the later ones.
        h.stepTo(start + s.at);
        // Alpha changes by 1 / 450 each millisecond, so a tolerance of 0.04 allows about 18 ms of
        // drift.
        for (int f = 0; f < 4; ++f) EXPECT_NEAR(ripple(f + 1).alpha, s.frames[f], 0.04) << "frame " << f + 1 << " at " << s.at;
    }
}

TEST_F(CaravansTest, TheGlintKeepsOneRhythmHoweverOftenTheWellIsVisited) {
    // In and out of the well several times, with the glint caught at different points of a cycle.
    for (engine::Millis stay : {700, 2600, 5000}) {
        // The three stays leave the glint at different stages: 700 ms while it brightens, 2600
        // while it fades and 5000 while it rests. A chain surviving any of these visits would
        // disturb the rhythm measured below.
        h.goTo(kWell);
        h.step(stay);
        h.goTo(kCamp);
        h.step(300);
    }
    h.goTo(kWell);
    // Taken straight after the last entry, so the samples measure this visit's chain alone.
    engine::Millis start = h.now();
    auto& glint = picture(kGlint);
    struct Sample {
        engine::Millis at;
        double alpha;
        double rotation;
    };
    // A cycle: brighter to 0.15 over 1.5 s while turning to 120 over 3 s, fading over 1.5 s, then
    // resting until 5.5 s, when the next begins from rotation 0.
    const Sample samples[] = {{750, 0.075, 30}, {1500, 0.15, 60}, {2250, 0.075, 90}, {3000, 0, 120},
                              {5000, 0, 120},   {6250, 0.075, 30}, {7000, 0.15, 60}, {11000, 0.0, 0}};
    for (const auto& s : samples) {
        h.stepTo(start + s.at);
        // The glint brightens by 0.15 over 1500 ms, or 0.0001 each millisecond, so 0.01 allows 100
        // ms. The sample at 6250 is 5500 + 750 and must match the one at 750.
        EXPECT_NEAR(glint.alpha, s.alpha, 0.01) << "at " << s.at;
        // 11000 is exactly two cycles, the moment rotation jumps from 120 back to 0, so either
        // value may be seen and only alpha is checked.
        if (s.at < 11000) {
            EXPECT_NEAR(glint.rotation, s.rotation, 2) << "at " << s.at;
        }
    }
    // The untaken cube is drawn at 0.8, not at full strength. Its picture is numbered 2, while the
    // flag and item it gives are numbered 1.
    EXPECT_DOUBLE_EQ(picture("images/items/item_gold_cube_2.png").alpha, 0.8);
}

TEST_F(CaravansTest, TheNetFishesTheCubeAndLeavesOnlyWithTheLastOfTheFour) {
    struct Case {
        std::vector<int> alreadyOut;
        bool netLeaves;
    };
    // The net leaves only when cubes 2, 3 and 4 are all out already. With 2 and 3 out, cube 4
    // still needs it, so it stays.
    const Case cases[] = {{{}, false}, {{2, 3}, false}, {{3, 4}, false}, {{2, 3, 4}, true}};
    for (const auto& c : cases) {
        // All cases share one game, so the flags and the cube from the case before must be cleared
        // before the well is entered again.
        for (StepFlag flag : kCubeTaken) steps().*flag = false;
        for (int cube : c.alreadyOut) steps().*kCubeTaken[cube - 1] = true;
        h.game().state.items.remove("gold_cube_1");
        visit(kWell);
        hold("long_net");
        tap(kCube);
        EXPECT_TRUE(steps().itemGoldCube1Taken);
        EXPECT_TRUE(holds("gold_cube_1"));
        EXPECT_EQ(holds("long_net"), !c.netLeaves) << c.alreadyOut.size();
        EXPECT_EQ(inventory().currentSelectedItem, "") << "the net stays, unselected";
        EXPECT_EQ(h.game().message.key(), "takeGoldCube");
        EXPECT_TRUE(played("waterSplash1"));
        // The glint stops at once and for good; the cube is gone and a tap there reaches the water.
        EXPECT_DOUBLE_EQ(picture(kGlint).alpha, 0);
        // Longer than a full glint cycle of 5500 ms, so a chain still running would have begun
        // again by now.
        h.step(6000);
        EXPECT_DOUBLE_EQ(picture(kGlint).alpha, 0);
        // Nothing is selected any more, so the water gives its plain answer, not the one for the
        // bucket.
        tap(kCube);
        EXPECT_EQ(h.game().message.key(), "caravansWellWater");
        // A later visit shows no cube and no glint, and the ripples still run.
        visit(kWell);
        EXPECT_DOUBLE_EQ(picture("images/items/item_gold_cube_2.png").alpha, 0);
        h.step(3000);
        EXPECT_DOUBLE_EQ(picture(kGlint).alpha, 0);
        // Frame 1 shows from 0 to 1800 ms of a cycle and frame 4 from 1350 to 2250. Together they
        // span it, so their sum is above 0 at nearly any moment.
        EXPECT_GT(ripple(1).alpha + ripple(4).alpha, 0);
    }
}

TEST_F(CaravansTest, OnlyTheNetFishesAndTheWaterAnswersEveryItemWithWords) {
    struct Case {
        const char* selected;
        engine::Vec2 at;
        const char* key;   // empty: one of the wrong-item texts
    };
    const Case cases[] = {
        {"bucket", kCube, ""},
        {"", kCube, "desertOasisCube"},
        {"bucket", kWater, "caravansWellWaterBucket"},
        {"long_net", kWater, "caravansWellWater"},
        {"", kWater, "caravansWellWater"},
    };
    for (const auto& c : cases) {
        visit(kWell);
        // The case before may have left an item selected, which would change the answer in the
        // rows that hold nothing.
        inventory().clearSelectedItem();
        if (*c.selected) hold(c.selected);
        tap(c.at);
        if (*c.key) {
            EXPECT_EQ(h.game().message.key(), c.key) << c.selected;
        } else {
            EXPECT_TRUE(isWrongItem(h.game().message.key())) << h.game().message.key();
        }
        EXPECT_FALSE(steps().itemGoldCube1Taken);
        EXPECT_FALSE(holds("gold_cube_1"));
        // The water neither takes nor drops what is selected.
        if (c.at.x == kWater.x) {
            // Checked for the water rows only, told apart by x: 400 for the water, 680 for the
            // cube.
            EXPECT_EQ(inventory().currentSelectedItem, c.selected);
        }
    }
    // After all five rows both items are still held, so neither a wrong item nor the water uses
    // one up.
    EXPECT_TRUE(holds("bucket"));
    EXPECT_TRUE(holds("long_net"));
}

// ---------------------------------------------------------------- the camp

TEST_F(CaravansTest, ThePewterKeyOpensTheDoorAndOnlyTheNextTapWalksIn) {
    visit(kCamp);
    tap(kDoor);
    EXPECT_EQ(h.game().message.key(), "caravan1DoorLocked");
    EXPECT_TRUE(played("woodPlace2"));
    hold("broom");
    tap(kDoor);
    EXPECT_TRUE(isWrongItem(h.game().message.key()));
    EXPECT_FALSE(steps().caravan1DoorOpen);
    EXPECT_TRUE(holds("broom"));

    // Puts away the wrong-item words first. Otherwise the later check that no message is shown
    // would see them instead of testing the opening.
    h.game().message.hide();
    h.step(1000);
    hold("pewter_key");
    tap(kDoor);
    EXPECT_TRUE(steps().caravan1DoorOpen);
    EXPECT_FALSE(holds("pewter_key"));
    EXPECT_TRUE(played("openCrate"));
    EXPECT_FALSE(h.game().message.shown()) << "no words as it opens";
    // Time for the door to open, with the scene unchanged: the tap that uses the key must not also
    // walk in.
    h.step(600);
    EXPECT_EQ(h.scene(), kCamp);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_door_open.jpg").alpha, 1);

    tap(kDoor);
    EXPECT_TRUE(played("footstepsSoft"));
    h.step(2500);
    EXPECT_EQ(h.scene(), kFront);
    visit(kCamp);
    // On a later visit the open door is drawn from the flag alone.
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_door_open.jpg").alpha, 1);
}

TEST_F(CaravansTest, OnAWideScreenTheWholeCampStandsLower) {
    // A harness of its own, as the window size is given when it is built. The fixture's h plays no
    // part in this test.
    Harness wide{{.windowWidth = 1600, .windowHeight = 800}};
    // Places added to the fixture's harness don't carry over, so the wheel has to be added here.
    wide.addPlace("scenes.caravan_1_wheel");
    ASSERT_TRUE(wide.game().device.isWide);
    wide.goTo(kCamp);
    wide.step(1000);
    // The wheel's area stands 40 lower: its lower edge, which on a narrow screen is the path's.
    EXPECT_TRUE(wide.tap(150, 370 + 40 + 45));
    wide.step(3000);
    EXPECT_EQ(wide.scene(), "scenes.caravan_1_wheel");
}

TEST_F(CaravansTest, AZoomIntoTheCampGrowsItsSkyAndBirdsWithThePicture) {
    for (bool wide : {false, true}) {
        Harness screen{{.windowWidth = wide ? 1600.0 : 1024.0, .windowHeight = wide ? 800.0 : 768.0}};
        screen.addPlace("scenes.forest_1");
        screen.goTo(kCamp);
        screen.step(500);
        const char* parts[] = {"images/objects_core/obj_clouds_blue_bg.jpg", "images/objects_core/obj_clouds_blue.jpg",
                               "images/objects/obj_bird_2.png", "images/objects/obj_bird_3.png"};
        // Measures the width on the stage, so a part counts as grown whether its own scale or that
        // of a group around it changed.
        auto width = [&](const char* path) { return screen.picture(path).stageBounds().width; };
        const double camp = width("images/scenes/scene_caravans.png");
        std::vector<double> before;
        for (const char* part : parts) before.push_back(width(part));
        ASSERT_TRUE(screen.tap(530, 316 + (wide ? 40 : 0)));   // the forest
        // Stops during the zoom, before the forest replaces the camp and its pictures are gone.
        screen.step(300);
        const double grown = width("images/scenes/scene_caravans.png") / camp;
        // Makes sure the zoom is really under way. With no growth each ratio would be 1 and the
        // comparison below would pass without proving anything.
        ASSERT_GT(grown, 1.2);
        // Compares ratios, not widths, as the parts differ in size. If the camp had grown by 1.25,
        // a cloud 400 wide would have to measure 500.
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_NEAR(width(parts[i]) / before[i], grown, 1e-6) << parts[i] << (wide ? " wide" : "");
    }
}

// ---------------------------------------------------------------- the first caravan

TEST_F(CaravansTest, TheCurtainsOpenOnTheFirstTapAndLeadInOnTheSecond) {
    visit(kFront);
    tap(kCurtains);
    EXPECT_TRUE(steps().caravan1CurtainsOpen);
    EXPECT_TRUE(played("clothShort"));
    // The same wait that is enough to walk in after the second tap, so staying in front shows that
    // the first tap only opens the curtains.
    h.step(2500);
    EXPECT_EQ(h.scene(), kFront);
    tap(kCurtains);
    h.step(2500);
    EXPECT_EQ(h.scene(), kBack);
}

TEST_F(CaravansTest, ThePiecesGoInAnyOrderAndTheFifthOpensTheWindow) {
    visit(kBack);
    tap(kWindow);
    EXPECT_EQ(h.game().message.key(), "caravan1BackWallFrame");
    EXPECT_TRUE(played("woodPlace2"));
    hold("matches");
    tap(kWindow);
    EXPECT_TRUE(isWrongItem(h.game().message.key()));
    EXPECT_TRUE(holds("matches"));

    // Out of order, with piece 3 held back, so the window must count the pieces and not wait for
    // number 5.
    for (int piece : {4, 2, 5, 1}) {
        hold("glass_piece_" + std::to_string(piece));
        tap(kWindow);
        EXPECT_TRUE(steps().*kGlassPlaced[piece - 1]);
        EXPECT_FALSE(holds(("glass_piece_" + std::to_string(piece)).c_str()));
        EXPECT_DOUBLE_EQ(glass(piece).alpha, 1);
        EXPECT_TRUE(played("placeObject3"));
    }
    EXPECT_FALSE(steps().caravan1BackGlassPuzzleSolved);
    // With nothing selected the tap asks about the frame itself. Its words now differ from those
    // for the empty frame, and the wooden knock is gone.
    inventory().clearSelectedItem();
    tap(kWindow);
    EXPECT_EQ(h.game().message.key(), "caravan1BackWallPiecesMissing");
    EXPECT_FALSE(played("woodPlace2"));

    // Left half way through the slide, the window comes back open.
    hold("glass_piece_3");
    tap(kWindow);
    EXPECT_TRUE(steps().caravan1BackGlassPuzzleSolved);
    EXPECT_TRUE(played("openDrawer"));
    h.step(500);
    // Pieces 1 to 3 slide right to 561, and 4 and 5 left to 461. At 536 and 486 both sides are 25
    // short of the end.
    EXPECT_NEAR(glass(1).x, 536, 2);
    EXPECT_NEAR(glass(5).x, 486, 2);
    visit(kFront);
    // The front room has its own pictures of the moved glass and the lantern, so leaving in the
    // middle of the slide must not keep them from showing.
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_front_glass_pieces_moved.jpg").alpha, 1);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_front_blue_lantern.jpg").alpha, 1);
    visit(kBack);
    for (int piece = 1; piece <= 5; ++piece) EXPECT_DOUBLE_EQ(glass(piece).x, piece <= 3 ? 561 : 461);
    // The frame takes no more touches: the lantern in the open window does.
    tap({516, 277});
    // Being able to take the lantern shows that the solved frame has let go of its touch area,
    // even though the slide was never seen to its end.
    EXPECT_TRUE(steps().itemLanternBlueTaken);
    EXPECT_TRUE(holds("lantern_blue"));
    EXPECT_EQ(h.game().message.key(), "takeBlueLantern");
    visit(kFront);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_front_blue_lantern.jpg").alpha, 0);
}

TEST_F(CaravansTest, TheSconceTurnsOnceWithAnyItemAndLeavingMidwayDropsThePanelsSteps) {
    visit(kBack);
    hold("matches");
    tap(kSconce);
    EXPECT_TRUE(steps().caravan1BackDrawerOpen);
    EXPECT_EQ(inventory().currentSelectedItem, "matches") << "the sconce ignores the selection";
    EXPECT_TRUE(played("metalHandle2"));
    auto& dynamite = picture("images/items/item_dynamite.jpg");
    // The dynamite is already visible at the tap, before the panels have moved.
    EXPECT_DOUBLE_EQ(dynamite.alpha, 1);
    // A second tap finds no sconce to turn.
    EXPECT_FALSE(h.tap(kSconce.x, kSconce.y));
    // The sconce needs 600 ms for its turn, so at 700 the drawer sound has been heard but the
    // panels have not yet slid.
    h.step(700);
    EXPECT_TRUE(played("openDrawer"));
    // Left before the panels slide: their steps are the visit's and go with it.
    h.goTo(kFront);
    h.step(2000);
    // The sound was already heard above. Hearing it again would mean that steps of the visit just
    // left were still running.
    EXPECT_FALSE(played("openDrawer"));
    // The flag was set at the tap, so the front room shows the open drawer although the panels
    // never finished.
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_front_drawer_open.jpg").alpha, 1);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_dynamite.jpg").alpha, 1);

    visit(kBack);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_back_panel_left.jpg").alpha, 0);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_back_panel_left.jpg").x, 460) << "hidden, not slid";
    // The sconce is drawn at the end of its turn, 30, and takes no second touch.
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_back_sconce.png").parent()->rotation, 30);
    EXPECT_FALSE(h.tap(kSconce.x, kSconce.y));
    tap({507, 519});
    EXPECT_TRUE(steps().itemDynamiteTaken);
    EXPECT_EQ(h.game().message.key(), "takeDynamite");
    visit(kBack);
    // The picture is looked up again after the new visit, as the reference above was taken during
    // an earlier one.
    EXPECT_DOUBLE_EQ(picture("images/items/item_dynamite.jpg").alpha, 0);
    visit(kFront);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_caravan_1_dynamite.jpg").alpha, 0);
}

TEST_F(CaravansTest, ThePanelsPartAfterTheSconceTurns) {
    visit(kBack);
    tap(kSconce);
    auto& left = picture("images/objects/obj_caravan_1_back_panel_left.jpg");
    auto& right = picture("images/objects/obj_caravan_1_back_panel_right.jpg");
    h.step(300);
    // Half of the 30 degrees at 300 ms, which puts the end of the turn at 600. The rotation is
    // that of the group around the sconce.
    EXPECT_NEAR(picture("images/objects/obj_caravan_1_back_sconce.png").parent()->rotation, 15, 1);
    EXPECT_DOUBLE_EQ(left.xScale, 1);
    h.step(200 + 400);
    // At 300 + 200 + 400 = 900 ms the panel has shrunk to 0.95 but still stands at 460: it narrows
    // first and slides afterwards.
    EXPECT_DOUBLE_EQ(left.xScale, 0.95);
    EXPECT_DOUBLE_EQ(left.x, 460);
    h.step(400 + 900);
    // Another 1300 ms, 2200 in all, covers the slide. The left panel has gone 100 to the left,
    // from 460 to 360, and the right one rests at 660.
    EXPECT_DOUBLE_EQ(left.x, 360);
    EXPECT_DOUBLE_EQ(right.x, 660);
}

}  // namespace
}  // namespace velmorra::game
