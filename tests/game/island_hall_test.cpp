// The temple hall and its gate of four dials, turned by dragging; the hall room with its statue,
// and the floor puzzle whose rows and columns turn until the window reads one to nine.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Vec2;
using testing::Harness;
using testing::HarnessOptions;
using Phase = engine::TouchEvent::Phase;

constexpr const char* kHall = "scenes.ruins_temple_hall";
constexpr const char* kGate = "scenes.ruins_temple_hall_gate_puzzle";
constexpr const char* kRoom = "scenes.ruins_temple_hall_room";
constexpr const char* kFloor = "scenes.ruins_temple_hall_room_floor_puzzle";
constexpr const char* kDialPicture = "images/puzzles/ruins_temple_hall_gate/dial.png";
constexpr const char* kGatePicture = "images/objects/obj_ruins_temple_hall_gate.png";
constexpr const char* kJoined = "clue_ruins_temple_hall_gate_tablet_both";
constexpr const char* kLeftHalf = "clue_ruins_temple_hall_gate_tablet_left";
constexpr Vec2 kDialAt[] = {{320, 239}, {702, 239}, {320, 527}, {702, 527}};
constexpr Vec2 kGateArea{520, 320};

Vec2 onCircle(Vec2 centre, double degrees, double radius = 100) {
    double r = degrees * std::numbers::pi / 180;
    return {centre.x + radius * std::cos(r), centre.y + radius * std::sin(r)};
}

struct HallFixture {
    Harness h;

    explicit HallFixture(HarnessOptions options = {}) : h{std::move(options)} {
        h.addPlace("scenes.ruins_temple");
        h.images().sizes[kDialPicture] = {260, 260};
        h.images().sizes["images/scenes/scene_ruins_temple_hall_room_floor_puzzle.jpg"] = {1024, 768};
    }
    Steps& steps() { return h.game().steps(); }
    Settings& settings() { return h.settings(); }
    bool holds(const char* item) { return h.game().state.items.contains(item); }
    void visit(const char* scene) { h.visit(scene); }
    void touch(Phase phase, Vec2 at, int id = 0) {
        h.engine().guarded([&] { h.engine().stage.touch(phase, id, at, h.now()); });
        h.settle();
    }
    // A finger down at `from` degrees about `centre`, round to `to` in small steps, lifted there
    // (or at `liftAt`).
    void drag(Vec2 centre, double from, double to, std::optional<Vec2> liftAt = std::nullopt) {
        touch(Phase::Began, onCircle(centre, from));
        double at = from;
        while (at != to) {
            at = to > from ? std::min(at + 10, to) : std::max(at - 10, to);
            touch(Phase::Moved, onCircle(centre, at));
        }
        touch(Phase::Ended, liftAt.value_or(onCircle(centre, to)));
    }
    void key(const char* name) {
        h.engine().stage.key({name, engine::KeyEvent::Phase::Down});
        h.engine().stage.key({name, engine::KeyEvent::Phase::Up});
        h.settle();
    }
    std::vector<std::string> sounds() { return h.game().core.takeSoundsPlayed(); }
    int count(const std::vector<std::string>& sounds, const char* name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    engine::Image& picture(const std::string& path) { return h.picture(path); }
    engine::Image& dial(int n) { return *h.pictures(kDialPicture).at(static_cast<std::size_t>(n - 1)); }
    engine::Image& tile(int n) {
        return picture("images/puzzles/ruins_temple_hall_room_floor/" + std::to_string(n) + ".jpg");
    }
};

struct HallTest : HallFixture, ::testing::Test {};

// ---------------------------------------------------------------- the gate dials

TEST_F(HallTest, ADialFollowsTheFingerWhereverItGoesAndIsSavedReducedWhenItLifts) {
    visit(kGate);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(dial(n).rotation, 0);
    int writes = h.settingsWrites();
    // Dial 2, a turn and a quarter anticlockwise, crossing the line left of its centre.
    touch(Phase::Began, onCircle(kDialAt[1], 10));
    for (double a = 10; a > 10 - 450; a -= 15) touch(Phase::Moved, onCircle(kDialAt[1], a - 15));
    EXPECT_NEAR(std::fmod(dial(2).rotation + 3600, 360), 270, 1e-6) << "it looks right while it turns";
    EXPECT_EQ(h.settingsWrites(), writes) << "nothing saved before the finger lifts";
    // Lifted far from the dial, over another one: the drag is still dial 2's.
    touch(Phase::Ended, kDialAt[3]);
    EXPECT_NEAR(dial(2).rotation, 270, 1e-6);
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[1], 270, 1e-6);
    EXPECT_EQ(settings().puzzleRuinsTempleHallGate[3], 0);
    EXPECT_EQ(h.settingsWrites(), writes + 1);

    // A move that began off every dial turns none, and a touch on a dial goes no further.
    touch(Phase::Began, {512, 384});
    touch(Phase::Moved, onCircle(kDialAt[0], 90));
    touch(Phase::Ended, onCircle(kDialAt[0], 90));
    EXPECT_EQ(dial(1).rotation, 0);

    // Half set, left and come back to: as saved, real numbers and all.
    drag(kDialAt[0], 0, 33.25);
    key("back");
    h.step(1500);
    visit(kGate);
    EXPECT_NEAR(dial(1).rotation, 33.25, 1e-6);
    EXPECT_NEAR(dial(2).rotation, 270, 1e-6);
}

TEST_F(HallTest, TwoFingersTurnTwoDialsButOneDialFollowsOnlyTheFingerThatTookIt) {
    visit(kGate);
    // Dials 1 and 3 at once, a finger on each.
    touch(Phase::Began, onCircle(kDialAt[0], 0), 0);
    touch(Phase::Began, onCircle(kDialAt[2], 0), 1);
    touch(Phase::Moved, onCircle(kDialAt[0], 45), 0);
    touch(Phase::Moved, onCircle(kDialAt[2], -90), 1);
    // A third finger comes down on dial 1 and wanders: dial 1 is not its.
    touch(Phase::Began, onCircle(kDialAt[0], 90), 2);
    touch(Phase::Moved, onCircle(kDialAt[0], 180), 2);
    touch(Phase::Ended, onCircle(kDialAt[0], 180), 2);
    EXPECT_EQ(settings().puzzleRuinsTempleHallGate, (std::vector<double>{0, 0, 0, 0}));
    touch(Phase::Ended, onCircle(kDialAt[2], -90), 1);
    touch(Phase::Ended, onCircle(kDialAt[0], 45), 0);
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[0], 45, 1e-9);
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[2], 270, 1e-9);
}

TEST_F(HallTest, LeavingInTheMiddleOfADragKeepsWhatTheLastLiftSaved) {
    settings().puzzleRuinsTempleHallGate = {45, 0, 0, 0};
    visit(kGate);
    touch(Phase::Began, onCircle(kDialAt[0], 0));
    touch(Phase::Moved, onCircle(kDialAt[0], 90));
    key("back");
    // The finger lifts on the hall, after the dial has gone.
    touch(Phase::Moved, onCircle(kDialAt[0], 120));
    h.step(1500);
    touch(Phase::Ended, onCircle(kDialAt[0], 120));
    EXPECT_EQ(h.scene(), kHall);
    EXPECT_EQ(settings().puzzleRuinsTempleHallGate, (std::vector<double>{45, 0, 0, 0}));
    visit(kGate);
    EXPECT_NEAR(dial(1).rotation, 45, 1e-9);
    drag(kDialAt[0], 0, 10);
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[0], 55, 1e-9);
}

TEST_F(HallTest, TicksSoundOneAtATimeAtATenthOfTheSoundVolume) {
    settings().soundVolume = 0.8;
    visit(kGate);
    touch(Phase::Began, onCircle(kDialAt[0], 0));
    for (int a = 5; a <= 60; a += 5) touch(Phase::Moved, onCircle(kDialAt[0], a));
    EXPECT_EQ(count(sounds(), "tick1"), 1) << "no second tick while the first sounds";
    h.step(600);
    touch(Phase::Moved, onCircle(kDialAt[0], 70));
    touch(Phase::Ended, onCircle(kDialAt[0], 70));
    EXPECT_EQ(count(sounds(), "tick1"), 1);
    int channel = 0;
    for (const auto& play : h.audio().calls(engine::RecordingAudio::Call::Kind::Play))
        if (h.audio().path(play.sound).find("tick") != std::string::npos) channel = play.channel;
    ASSERT_NE(channel, 0);
    EXPECT_NEAR(h.game().mixer.volume(channel), 0.08, 1e-9);
}

TEST_F(HallTest, AnOddSavedRotationShowsAsItIsAndCountsOnlyOnceItsDialIsDraggedAgain) {
    settings().puzzleRuinsTempleHallGate = {405, 180, 270, 315};
    visit(kGate);
    EXPECT_EQ(dial(1).rotation, 405);
    // Cancelled touches leave the dial where they took it, unsaved.
    touch(Phase::Began, onCircle(kDialAt[1], 0));
    touch(Phase::Moved, onCircle(kDialAt[1], 20));
    touch(Phase::Cancelled, onCircle(kDialAt[1], 20));
    EXPECT_NEAR(dial(2).rotation, 200, 1e-6);
    EXPECT_EQ(settings().puzzleRuinsTempleHallGate[1], 180);
    EXPECT_FALSE(steps().ruinsTempleHallGatePuzzleSolved);
    // A tap on dial 1 reduces it: 45, and the lock opens.
    touch(Phase::Began, onCircle(kDialAt[0], 0));
    touch(Phase::Ended, onCircle(kDialAt[0], 0));
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[0], 45, 1e-9);
    EXPECT_TRUE(steps().ruinsTempleHallGatePuzzleSolved);
}

struct SolveCase {
    const char* what;
    std::vector<const char*> held;
    std::vector<const char*> heldAfter;
};

class GateSolveTest : public HallFixture, public ::testing::TestWithParam<SolveCase> {};

TEST_P(GateSolveTest, TheLastDialIntoItsWindowOpensTheLockAndTheHallLiftsItsGateOnce) {
    for (const char* item : GetParam().held) ASSERT_TRUE(h.game().giveItem(item));
    settings().puzzleRuinsTempleHallGate = {45, 180, 270, 299.9};
    visit(kGate);
    // Dial 4 at 299.9 is just outside; a fifth of a degree more and it is in.
    drag(kDialAt[3], 0, 0.1);
    EXPECT_FALSE(steps().ruinsTempleHallGatePuzzleSolved);
    drag(kDialAt[3], 0, 0.1);
    EXPECT_TRUE(steps().ruinsTempleHallGatePuzzleSolved);
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[3], 300.1, 1e-6);
    for (const char* item : GetParam().held)
        EXPECT_EQ(holds(item), std::count(GetParam().heldAfter.begin(), GetParam().heldAfter.end(), std::string{item}) > 0)
            << item;
    EXPECT_EQ(picture("images/hud/hud_btn_back.png").alpha, 0);
    EXPECT_FALSE(h.game().hud.visible());

    // The dials ignore the finger now, and the keys do not lead back.
    drag(kDialAt[0], 0, 90);
    EXPECT_EQ(settings().puzzleRuinsTempleHallGate[0], 45);
    key("back");
    key("escape");
    h.step(150);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_EQ(count(sounds(), "unlock1"), 0);
    h.step(50);
    EXPECT_EQ(count(sounds(), "unlock1"), 1);
    h.step(400);
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(dial(n).rotation, 0, 1e-9) << n;
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[3], 300.1, 1e-6) << "the saved turns stay";

    // 600 ms after the win the fade of 650 ms each way takes the player back to the hall.
    h.step(1300 + 50);
    EXPECT_EQ(h.scene(), kHall);
    EXPECT_FALSE(h.game().globals.preventPopups);
    EXPECT_TRUE(steps().ruinsTempleHallGateLifted);
    engine::Image& gate = picture(kGatePicture);
    EXPECT_EQ(gate.alpha, 1);
    h.step(600);
    EXPECT_EQ(count(sounds(), "gear5"), 1);
    h.step(4000);
    EXPECT_DOUBLE_EQ(gate.y, -255);
    h.tap(kGateArea.x, kGateArea.y);
    h.step(2500);
    EXPECT_EQ(h.scene(), kRoom);

    // Later visits show the open gateway at once.
    visit(kHall);
    EXPECT_EQ(picture(kGatePicture).alpha, 0);
    h.step(5000);
    EXPECT_EQ(count(sounds(), "gear5"), 0);
}

INSTANTIATE_TEST_SUITE_P(Tablets, GateSolveTest,
                         ::testing::Values(SolveCase{"joined", {kJoined}, {}},
                                           SolveCase{"aLoneHalf", {kLeftHalf}, {kLeftHalf}},
                                           SolveCase{"none", {}, {}}),
                         [](const auto& p) { return std::string{p.param.what}; });

TEST_F(HallTest, ALockFoundOpenBeforeItsReturnIgnoresItsDialsAndItsBackButtonLeadsToTheLift) {
    // The game ended in the 600 ms between the win and the return: Continue comes back here.
    settings().puzzleRuinsTempleHallGate = {45, 180, 270, 315};
    steps().ruinsTempleHallGatePuzzleSolved = true;
    visit(kGate);
    drag(kDialAt[0], 0, 90);
    EXPECT_EQ(dial(1).rotation, 45);
    EXPECT_EQ(settings().puzzleRuinsTempleHallGate[0], 45);
    key("back");
    h.step(1500);
    EXPECT_EQ(h.scene(), kHall);
    EXPECT_TRUE(steps().ruinsTempleHallGateLifted);
}

TEST_F(HallTest, TheGateLeadsToItsLockWithThePuzzleMusicUntilItIsLifted) {
    visit(kHall);
    EXPECT_EQ(picture(kGatePicture).alpha, 1);
    h.tap(kGateArea.x, kGateArea.y);
    h.step(2500);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_EQ(settings().currentSceneMusicType, "puzzle");
    EXPECT_TRUE(h.game().mixer.isChannelPlaying(static_cast<int>(Music::Puzzle)));
    key("escape");
    h.step(1500);
    EXPECT_EQ(h.scene(), kHall);
    EXPECT_EQ(settings().currentScene, kHall);
    EXPECT_TRUE(h.game().mixer.isChannelPlaying(static_cast<int>(Music::Main)));
    h.tap(512, 670);
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.ruins_temple");
}

// A wide screen draws the lock at nine tenths, lower and to the right: the angles are taken about
// where each dial is shown.
struct WideHallTest : HallFixture, ::testing::Test {
    WideHallTest() : HallFixture{HarnessOptions{.windowWidth = 1600, .windowHeight = 800}} {}
};

TEST_F(WideHallTest, AnglesAreTakenAboutTheDialsShownCentre) {
    ASSERT_TRUE(h.game().device.isWide);
    visit(kGate);
    Vec2 shown{51 + 0.9 * kDialAt[2].x, 38 + 0.9 * kDialAt[2].y};
    EXPECT_NEAR(dial(3).localToStage({0, 0}).x, shown.x, 1e-9);
    // Right of the shown centre round to straight below it: a quarter turn, exactly.
    drag(shown, 0, 90);
    EXPECT_NEAR(settings().puzzleRuinsTempleHallGate[2], 90, 1e-9);
}

// ---------------------------------------------------------------- the hall room

TEST_F(HallTest, TheDiscusInTheStatuesHandSinksItAndRaisesTheFloorOnce) {
    steps().ruinsTempleHallGateLifted = true;
    visit(kRoom);
    engine::Image& risen = picture("images/objects/obj_ruins_temple_hall_room_puzzle.png");
    engine::Image& discus = picture("images/objects/obj_ruins_temple_hall_room_discus.png");
    EXPECT_EQ(risen.alpha, 0);
    EXPECT_EQ(discus.alpha, 0);

    h.tap(520, 330);
    EXPECT_EQ(h.game().message.key(), "ruinsTempleHallRoomStatue");
    ASSERT_TRUE(h.hold("rope"));
    h.tap(520, 330);
    EXPECT_EQ(h.game().message.key().rfind("wrongItemMessage", 0), 0u);
    EXPECT_TRUE(holds("rope"));
    // The floor area takes nothing yet: a tap there is the statue's.
    h.tap(520, 530);
    h.step(2000);
    EXPECT_EQ(h.scene(), kRoom);
    sounds();

    ASSERT_TRUE(h.hold("marble_discus"));
    h.tap(520, 330);
    EXPECT_TRUE(steps().ruinsTempleHallRoomDiscusPlaced);
    EXPECT_FALSE(holds("marble_discus"));
    EXPECT_EQ(discus.alpha, 1);
    auto first = sounds();
    EXPECT_EQ(count(first, "placeObject7"), 1);
    engine::Group& statue = *discus.parent();
    h.step(500);
    EXPECT_EQ(count(sounds(), "stoneSlide5"), 1);
    // While it sinks the statue takes no tap.
    h.tap(520, 330);
    EXPECT_NE(h.game().message.key(), "ruinsTempleHallRoomStatue");
    h.step(5000);
    EXPECT_DOUBLE_EQ(statue.y, 500);
    auto risenSounds = sounds();
    EXPECT_EQ(count(risenSounds, "stoneSlide2"), 1);
    EXPECT_EQ(count(risenSounds, "harp1"), 1);
    EXPECT_EQ(risen.alpha, 1);
    h.step(2000);
    EXPECT_DOUBLE_EQ(risen.y, 531);

    // Next visit: the statue is gone, the floor is up and leads into its puzzle.
    visit(kRoom);
    EXPECT_FALSE(picture("images/objects/obj_ruins_temple_hall_room_statue.png").parent()->isVisible);
    EXPECT_DOUBLE_EQ(picture("images/objects/obj_ruins_temple_hall_room_puzzle.png").y, 531);
    EXPECT_EQ(picture("images/objects/obj_ruins_temple_hall_room_puzzle.png").alpha, 1);
    h.tap(520, 530);
    h.step(2500);
    EXPECT_EQ(h.scene(), kFloor);
}

// ---------------------------------------------------------------- the floor puzzle

struct FloorTest : HallTest {
    static constexpr Vec2 kRow2Left{269, 244};
    static constexpr Vec2 kColumn2Down{370, 625};
    std::vector<double> window() {
        std::vector<double> out;
        for (int cell : {7, 8, 9, 12, 13, 14, 17, 18, 19}) out.push_back(settings().puzzleRuinsTempleHallRoomFloor[cell - 1]);
        return out;
    }
    void press(Vec2 at) {
        h.tap(at.x, at.y);
        h.step(350);
    }
};

TEST_F(FloorTest, APressTurnsItsLineAndSavesAndPressesDuringASlideDoNothing) {
    visit(kFloor);
    EXPECT_EQ(window(), (std::vector<double>{5, 7, 1, 3, 9, 8, 2, 4, 6}));
    h.tap(kRow2Left.x, kRow2Left.y);
    auto& board = settings().puzzleRuinsTempleHallRoomFloor;
    EXPECT_EQ((std::vector<double>{board[5], board[6], board[7], board[8], board[9]}),
              (std::vector<double>{5, 7, 1, 10, 0}));
    EXPECT_EQ(count(sounds(), "toolInSlot"), 1);
    // While the tiles slide, other presses are swallowed.
    h.step(100);
    h.tap(kColumn2Down.x, kColumn2Down.y);
    h.tap(kRow2Left.x, kRow2Left.y);
    EXPECT_EQ(count(sounds(), "toolInSlot"), 0);
    EXPECT_EQ(board[6], 7);
    h.step(250);
    EXPECT_DOUBLE_EQ(tile(7).x, 231 + 140);
    EXPECT_DOUBLE_EQ(tile(5).x, 231);
    // Tile 5 now waits at the left: it jumps to the right end and comes in there.
    press(kRow2Left);
    EXPECT_EQ((std::vector<double>{board[5], board[6], board[7], board[8], board[9]}),
              (std::vector<double>{7, 1, 10, 5, 0}));
    EXPECT_DOUBLE_EQ(tile(5).x, 231 + 3 * 140);

    // Left mid-slide and come back to: the board as saved, the lock free.
    h.tap(kColumn2Down.x, kColumn2Down.y);
    key("back");
    h.step(1500);
    visit(kFloor);
    EXPECT_DOUBLE_EQ(tile(13).y, 104 + 140);
    EXPECT_DOUBLE_EQ(tile(2).y, 104 + 4 * 140);
    press(kColumn2Down);
    EXPECT_EQ(count(sounds(), "toolInSlot"), 1);
}

TEST_F(FloorTest, ThePressThatCompletesTheWindowOpensTheFloorInPlace) {
    // One press of the left arrow of row 2 from here reads 1 2 3 / 4 5 6 / 7 8 9.
    settings().puzzleRuinsTempleHallRoomFloor = {0, 0,  0, 0, 0, 0, 10, 1,  2,  3,  0,  4, 5,
                                                 6, 11, 0, 7, 8, 9, 12, 0, 13, 14, 15, 0};
    visit(kFloor);
    h.tap(kRow2Left.x, kRow2Left.y);
    EXPECT_FALSE(steps().ruinsTempleHallRoomFloorPuzzleSolved) << "not before the tiles have slid";
    h.step(300);
    EXPECT_TRUE(steps().ruinsTempleHallRoomFloorPuzzleSolved);
    EXPECT_EQ(count(sounds(), "unlock1"), 1);
    EXPECT_EQ(picture("images/hud/hud_btn_reset.png").alpha, 0);
    EXPECT_EQ(picture("images/hud/hud_btn_skip.png").alpha, 0);
    EXPECT_EQ(picture("images/hud/hud_btn_back.png").alpha, 1);
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_FALSE(tile(10).isVisible);
    h.step(500 + 1000 + 20);
    EXPECT_NEAR(tile(1).parent()->x, 25, 1e-9);
    EXPECT_NEAR(tile(1).parent()->xScale, 0.95, 1e-9);
    h.step(2000 + 20);
    EXPECT_DOUBLE_EQ(tile(1).parent()->y, 440);
    EXPECT_EQ(h.scene(), kFloor) << "solved in place";
    auto after = sounds();
    EXPECT_EQ(count(after, "slideObject1"), 1);
    EXPECT_EQ(count(after, "slideObject6"), 1);

    // The arrows are dead now; the three items can be taken one by one.
    auto board = settings().puzzleRuinsTempleHallRoomFloor;
    h.tap(kColumn2Down.x, kColumn2Down.y);
    EXPECT_EQ(settings().puzzleRuinsTempleHallRoomFloor, board);
    struct Taken {
        Vec2 at;
        const char* item;
        const char* text;
    };
    for (auto [at, item, text] : {Taken{{602, 329}, "brass_handle", "takeBrassHandle"},
                                  Taken{{546, 502}, "grappling_arrow", "takeGrapplingArrow"},
                                  Taken{{435, 375}, "crystal_shard_2", "takeCrystalShard"}}) {
        h.tap(at.x, at.y);
        EXPECT_TRUE(holds(item)) << item;
        EXPECT_EQ(h.game().message.key(), text);
    }
    EXPECT_TRUE(steps().itemCrystalShard2Taken);

    // Reopened: the floor stands open, nothing left in it.
    visit(kFloor);
    EXPECT_FALSE(tile(1).parent()->isVisible);
    EXPECT_EQ(picture("images/items/item_brass_handle.jpg").alpha, 0);
    EXPECT_EQ(picture("images/hud/hud_btn_skip.png").alpha, 0);
}

TEST_F(FloorTest, SkipSolvesFromAnyBoardLeavingItSavedAndResetPutsTheStartBack) {
    visit(kFloor);
    press(kColumn2Down);
    auto turned = settings().puzzleRuinsTempleHallRoomFloor;
    // Reset during a slide ends it on the start board, at once and written.
    h.tap(kRow2Left.x, kRow2Left.y);
    h.step(100);
    int writes = h.settingsWrites();
    engine::Image& reset = picture("images/hud/hud_btn_reset.png");
    h.tap(reset.x, reset.y);
    EXPECT_EQ(settings().puzzleRuinsTempleHallRoomFloor, Settings{}.puzzleRuinsTempleHallRoomFloor);
    EXPECT_GT(h.settingsWrites(), writes);
    EXPECT_DOUBLE_EQ(tile(5).x, 371);
    EXPECT_DOUBLE_EQ(tile(5).y, 244);
    h.step(400);
    EXPECT_DOUBLE_EQ(tile(5).x, 371) << "the slide that was running ended with the reset";
    EXPECT_EQ(count(sounds(), "menuButtonClick"), 1);

    press(kColumn2Down);
    turned = settings().puzzleRuinsTempleHallRoomFloor;
    engine::Image& skip = picture("images/hud/hud_btn_skip.png");
    h.tap(skip.x, skip.y);
    EXPECT_TRUE(steps().ruinsTempleHallRoomFloorPuzzleSolved);
    EXPECT_EQ(settings().puzzleRuinsTempleHallRoomFloor, turned);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_DOUBLE_EQ(tile(n).x, 371 + 140 * ((n - 1) % 3)) << n;
        EXPECT_DOUBLE_EQ(tile(n).y, 244 + 140 * ((n - 1) / 3)) << n;
    }
    auto heard = sounds();
    EXPECT_EQ(count(heard, "menuButtonClick"), 1);
    EXPECT_EQ(count(heard, "unlock1"), 1);
    // The skip is gone with the reset; tapping where they were changes nothing.
    h.tap(skip.x, skip.y);
    h.tap(reset.x, reset.y);
    EXPECT_EQ(settings().puzzleRuinsTempleHallRoomFloor, turned);
    EXPECT_EQ(count(sounds(), "menuButtonClick"), 0);
}

}  // namespace
}  // namespace velmorra::game
