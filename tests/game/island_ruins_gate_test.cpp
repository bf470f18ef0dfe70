// The ruins gate and its two panels: the sliding board on the left with its reset and skip, the
// board of picture tiles swapped in pairs on the right, the rattle of the closed doors and their
// one opening once both are solved.

#include <gtest/gtest.h>

#include "game/puzzles/swap_board.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Vec2;
using testing::Harness;
using testing::HarnessOptions;

constexpr const char* kGate = "scenes.ruins_gate";
constexpr const char* kLeft = "scenes.ruins_gate_left_puzzle";
constexpr const char* kRight = "scenes.ruins_gate_right_puzzle";
constexpr const char* kLeftDoor = "images/objects/obj_ruins_gate_left_door.jpg";
constexpr const char* kRightDoor = "images/objects/obj_ruins_gate_right_door.jpg";
constexpr const char* kLeftSwing = "images/objects/obj_ruins_gate_left_door_moving.png";
constexpr const char* kRightSwing = "images/objects/obj_ruins_gate_right_door_moving.png";
constexpr const char* kSolvedMark = "images/puzzles/ruins_gate_left/completed.png";
constexpr const char* kGlow = "images/puzzles/ruins_gate_right/tile_glow.png";
constexpr Vec2 kGateArea{500, 320};
constexpr Vec2 kLeftPanel{260, 400};
constexpr Vec2 kRightPanel{770, 390};
// The button points are counted from the edges of a 1024 by 768 stage, so kBack is (60, 593),
// kReset (954, 70) and kSkip (954, 210). They hold for the default window; on a wide one the reset
// button is measured from the screen's right edge instead.
constexpr Vec2 kBack{60, 768 - 175};
constexpr Vec2 kReset{1024 - 70, 70};
constexpr Vec2 kSkip{1024 - 70, 210};

// Cells counted from 1 in reading order, as the boards are told.
Vec2 leftCell(int n) { return {351 + 80.0 * ((n - 1) % 5), 224 + 80.0 * ((n - 1) / 5)}; }
// Cell 6 gives column 5 % 4 = 1 and row 5 / 4 = 1, so (461, 334). The row division must stay
// between integers, since a fractional row would put the touch between two tiles.
Vec2 rightCell(int n) { return {361 + 100.0 * ((n - 1) % 4), 234 + 100.0 * ((n - 1) / 4)}; }

// The left board one move from won: "7" waits right of its cell 24, the hole in it.
const Settings::Texts kLeftOneMoveShort{"blank", "1",  "2",     "3",     "blank", "12", "blank", "blank", "blank",
                                        "4",     "11", "blank", "blank", "blank", "5",  "10",    "blank", "blank",
                                        "blank", "6",  "blank", "9",     "8",     "",   "7"};

// Kept free of gtest so that a plain TEST can build one itself, with its own window size or afresh
// inside a loop. Scene changes, touches and keys go through the harness, while boards and solved
// flags are set directly in the game's settings and steps.
struct GateFixture {
    Harness h;

    // Picture sizes are given before a test visits a scene. They match the spacing of the cells,
    // 80 on the left board and 100 on the right, so neighbouring tiles touch without overlapping.
    explicit GateFixture(HarnessOptions options = {}) : h{std::move(options)} {
        for (const char* place : {"scenes.island_main_path", "scenes.ruins_path"})
            if (!h.engine().scenes.has(place)) h.addPlace(place);
        for (int i = 1; i <= 12; ++i)
            h.images().sizes["images/puzzles/ruins_gate_left/" + std::to_string(i) + ".jpg"] = {80, 80};
        h.images().sizes["images/puzzles/ruins_gate_left/blank.jpg"] = {80, 80};
        for (int i = 1; i <= 16; ++i)
            h.images().sizes["images/puzzles/ruins_gate_right/" + std::to_string(i) + ".jpg"] = {100, 100};
        h.images().sizes[kGlow] = {100, 100};
        for (const char* button :
             {"images/hud/hud_btn_back.png", "images/hud/hud_btn_reset.png", "images/hud/hud_btn_skip.png"})
            h.images().sizes[button] = {90, 90};
        // The closed doors rest at x 441 and 571, which is 130 apart, the same as the width given
        // here.
        h.images().sizes[kLeftDoor] = h.images().sizes[kRightDoor] = {130, 300};
        h.images().sizes[kLeftSwing] = h.images().sizes[kRightSwing] = {130, 300};
        h.images().sizes["images/scenes/scene_ruins_gate.png"] = {1024, 768};
    }
    Steps& steps() { return h.game().steps(); }
    Settings& settings() { return h.settings(); }
    // Gives the arrival a second to finish and throws away the sounds made so far, so that a test
    // counts those of its own touches. Tests that need the sound or the state of the arrival
    // itself call h.goTo instead.
    void visit(const char* scene) {
        h.goTo(scene);
        h.step(1000);
        sounds();
    }
    void tap(Vec2 at) { h.tap(at.x, at.y); }
    void key(const char* name) {
        h.engine().stage.key({name, engine::KeyEvent::Phase::Down});
        h.engine().stage.key({name, engine::KeyEvent::Phase::Up});
        h.settle();
    }
    // Taking the sounds also empties the list, so a second call reports what was played since the
    // first. Tests that need several counts from the same moment keep the result in a variable.
    std::vector<std::string> sounds() { return h.game().core.takeSoundsPlayed(); }
    static int count(const std::vector<std::string>& sounds, const char* name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    std::vector<engine::Image*> pictures(const std::string& path) { return h.pictures(path); }
    engine::Image& picture(const std::string& path) { return h.picture(path); }
    // Searches the shown scene depth first and returns the first image of that name; a group with
    // the name is passed over but still searched. A missing picture throws, which fails the test
    // at once instead of handing back null.
    engine::Image& named(const std::string& name) {
        // The lambda calls itself through the std::function it is stored in. Its return type is
        // spelled out because an Image pointer and nullptr would not deduce to one type.
        std::function<engine::Image*(engine::Group&)> find = [&](engine::Group& g) -> engine::Image* {
            for (const auto& child : g.children()) {
                if (auto* image = dynamic_cast<engine::Image*>(child.get()); image && image->name == name) return image;
                if (auto* group = dynamic_cast<engine::Group*>(child.get()))
                    if (auto* found = find(*group)) return found;
            }
            return nullptr;
        };
        if (auto* found = find(h.engine().scenes.current()->view())) return *found;
        throw std::runtime_error("no " + name);
    }
    // The mixer is asked by channel number, and the value of the Music enumerator serves as that
    // number.
    bool musicPlays(Music music) { return h.game().mixer.isChannelPlaying(static_cast<int>(music)); }
};

// Adds the gtest base so that each TEST_F starts with a new harness, and with it new settings and
// steps.
struct RuinsGateTest : GateFixture, ::testing::Test {};

// ---------------------------------------------------------------- the left board

TEST_F(RuinsGateTest, AFreshLeftBoardMovesOnlyTheTwoTilesBesideTheHole) {
    const Settings::Texts start = Settings{}.puzzleRuinsGateLeft;
    // The start board is put back and the scene entered again for each cell, so a move made for
    // one cell cannot help or block the next. Cell 25 is left out because the hole is there.
    for (int cell = 1; cell <= 24; ++cell) {
        settings().puzzleRuinsGateLeft = start;
        visit(kLeft);
        EXPECT_EQ(settings().currentSceneMusicType, "puzzle");
        // Counted after the visit, so that writes made while arriving are not taken for writes of
        // the touch.
        int writes = h.settingsWrites();
        tap(leftCell(cell));
        auto played = sounds();
        Settings::Texts expected = start;
        // The board is stored by cell, with cell n at index n - 1. The neighbours of the hole at
        // index 24 are cell 20 above it (index 19) and cell 24 to its left (index 23); a touch
        // elsewhere must change nothing, write nothing and stay silent.
        if (cell == 20 || cell == 24) std::swap(expected[static_cast<std::size_t>(cell - 1)], expected[24]);
        EXPECT_EQ(settings().puzzleRuinsGateLeft, expected) << "cell " << cell;
        bool moved = expected != start;
        EXPECT_EQ(count(played, "tileChange"), moved ? 1 : 0) << "cell " << cell;
        EXPECT_EQ(h.settingsWrites(), writes + (moved ? 1 : 0)) << "cell " << cell;
        EXPECT_FALSE(h.game().message.shown()) << "cell " << cell;
    }
}

TEST_F(RuinsGateTest, ALeftTileSlidesIntoTheHoleAndOnFromWhereItLands) {
    visit(kLeft);
    // "2" down into the corner, then "3" cannot follow; "2" goes back up again.
    tap(leftCell(20));
    // The stored board changes ahead of the picture: it is checked 100 ms into the slide, and the
    // picture's place after 300 ms.
    h.step(100);
    EXPECT_EQ(settings().puzzleRuinsGateLeft[24], "2");
    h.step(200);
    EXPECT_EQ(named("tile 2").y, leftCell(25).y);
    // With "2" in the corner the hole is now cell 20, which does not border cell 24, so "3" has
    // nowhere to go.
    tap(leftCell(24));
    EXPECT_EQ(settings().puzzleRuinsGateLeft[23], "3");
    tap(leftCell(25));
    EXPECT_EQ(settings().puzzleRuinsGateLeft[19], "2");
    EXPECT_EQ(settings().puzzleRuinsGateLeft[24], "");
}

TEST_F(RuinsGateTest, AWinningMoveSolvesOnceAndReturnsToTheGate) {
    settings().puzzleRuinsGateLeft = kLeftOneMoveShort;
    visit(kLeft);
    // Three taps on "7" while it still moves: in, out again and back in, three tests due at once.
    tap(leftCell(25));
    // No time is stepped between the touches, so the picture of "7" is still at cell 25 although
    // the board already has it in cell 24. An odd number of touches leaves it in: cell 24, back to
    // 25, then 24.
    tap(leftCell(25));
    tap(leftCell(25));
    EXPECT_EQ(settings().puzzleRuinsGateLeft[23], "7");
    // The board is already won here, but the step is set by a test that runs 300 ms after a move,
    // not by the move itself.
    EXPECT_FALSE(steps().ruinsGatePuzzleLeftSolved);
    h.step(300);
    EXPECT_TRUE(steps().ruinsGatePuzzleLeftSolved);
    EXPECT_FALSE(h.game().hud.visible());
    for (const char* button : {"back", "reset", "skip"}) EXPECT_EQ(named(button).alpha, 0) << button;
    // The back key does nothing now, and no button takes a touch.
    key("back");
    tap(kReset);
    h.step(600);
    auto played = sounds();
    // Three win tests fell due, yet the sound comes once, because the ones after the first find
    // the puzzle solved.
    EXPECT_EQ(count(played, "unlock2"), 1);
    EXPECT_EQ(count(played, "menuButtonClick"), 0);
    EXPECT_EQ(picture(kSolvedMark).alpha, 1);
    EXPECT_EQ(h.scene(), kLeft);
    h.step(1000);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_FALSE(h.game().globals.preventPopups);
    h.step(1000);
    EXPECT_TRUE(musicPlays(Music::Main));
    EXPECT_EQ(picture("images/objects/obj_ruins_gate_puzzle_left_solved.jpg").alpha, 1);
    // From the gate a solved panel answers with a message and does not open its puzzle again.
    tap(kLeftPanel);
    EXPECT_EQ(h.game().message.key(), "alreadySolvedPuzzle");
    EXPECT_EQ(h.scene(), kGate);
}

TEST_F(RuinsGateTest, BlankTilesAndTheHoleMayStandAnywhereOffTheRim) {
    // Won, with a blank in a corner and the hole in the middle, right of "12".
    Settings::Texts board = kLeftOneMoveShort;
    // Each changed cell is balanced by another: the blank gained in the corner replaces the one
    // given up at index 6. The board keeps its 12 numbers, 12 blanks and one hole, and is accepted
    // as it stands.
    board[23] = "7";
    board[24] = "blank";
    board[6] = "";
    settings().puzzleRuinsGateLeft = board;
    visit(kLeft);
    // "12" out of its place and back: the test after the second move wins.
    tap(leftCell(6));
    EXPECT_EQ(settings().puzzleRuinsGateLeft[6], "12");
    h.step(300);
    // The board was already in winning order when opened, but arriving runs no win test. The first
    // one follows this move, which has taken "12" from index 5 on the rim to index 6 inside it.
    EXPECT_FALSE(steps().ruinsGatePuzzleLeftSolved);
    tap(leftCell(7));
    h.step(300);
    EXPECT_TRUE(steps().ruinsGatePuzzleLeftSolved);
}

TEST_F(RuinsGateTest, SkipSolvesWithTheTilesWhereTheyStand) {
    visit(kLeft);
    tap(leftCell(20));
    const Settings::Texts moved = settings().puzzleRuinsGateLeft;
    tap(kSkip);
    auto played = sounds();
    EXPECT_EQ(count(played, "menuButtonClick"), 1);
    EXPECT_EQ(count(played, "unlock2"), 1);
    EXPECT_TRUE(steps().ruinsGatePuzzleLeftSolved);
    // Reads the saved file rather than the steps in memory, which shows that skipping saves at
    // once. A file that was never written counts as the flag not being found.
    EXPECT_NE(h.files.text("table_steps.json").value_or("").find("\"ruinsGatePuzzleLeftSolved\":true"),
              std::string::npos);
    // The pending win test of the move finds the puzzle solved and does nothing more.
    h.step(999);
    EXPECT_EQ(h.scene(), kLeft);
    EXPECT_EQ(count(sounds(), "unlock2"), 0);
    h.step(1);
    h.step(1000);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_EQ(settings().puzzleRuinsGateLeft, moved);
    // A solved board opened again shows its mark and takes no more moves.
    visit(kLeft);
    EXPECT_EQ(picture(kSolvedMark).alpha, 1);
    // After the earlier move the hole is cell 20 and cell 15 lies right above it, so this touch
    // would be a legal move on an unsolved board.
    tap(leftCell(15));
    EXPECT_EQ(settings().puzzleRuinsGateLeft, moved);
}

TEST_F(RuinsGateTest, ResetGivesTheStartWhateverTheBoardHeldAndSavesAtOnce) {
    settings().puzzleRuinsGateLeft = kLeftOneMoveShort;
    settings().puzzleRuinsGateLeft5Locked = true;
    visit(kLeft);
    // This is the winning move, so its win test is still pending when reset is touched. Reset has
    // to replace the stored board at once, or that test would find a won one.
    tap(leftCell(25));
    // Taken after the move, which writes the settings itself, so the difference of one belongs to
    // the reset.
    int writes = h.settingsWrites();
    tap(kReset);
    EXPECT_EQ(h.settingsWrites(), writes + 1);
    EXPECT_EQ(settings().puzzleRuinsGateLeft, Settings{}.puzzleRuinsGateLeft);
    EXPECT_FALSE(settings().puzzleRuinsGateLeft5Locked);
    EXPECT_EQ(count(sounds(), "menuButtonClick"), 1);
    // The win test of the move before finds the fresh board, and the tiles are those of the start.
    h.step(1000);
    EXPECT_FALSE(steps().ruinsGatePuzzleLeftSolved);
    // Twelve again, not 24: the pictures of the old board are gone once the new ones stand.
    EXPECT_EQ(pictures("images/puzzles/ruins_gate_left/blank.jpg").size(), 12U);
    EXPECT_EQ(named("tile 2").x, leftCell(20).x);
    EXPECT_EQ(named("tile 2").y, leftCell(20).y);
    tap(leftCell(24));
    EXPECT_EQ(settings().puzzleRuinsGateLeft[24], "3");
}

TEST_F(RuinsGateTest, LeavingMidMoveKeepsTheBoardAsItWasLeft) {
    visit(kLeft);
    tap(leftCell(20));
    // Leaves before the slide has had any time to run. The next visit places the tiles from the
    // stored board, so "2" is found in cell 25, where the move was taking it.
    key("escape");
    h.step(2000);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_TRUE(musicPlays(Music::Main));
    EXPECT_FALSE(musicPlays(Music::Puzzle));
    EXPECT_EQ(settings().puzzleRuinsGateLeft[24], "2");
    visit(kLeft);
    EXPECT_EQ(named("tile 2").y, leftCell(25).y);
    EXPECT_EQ(pictures("images/puzzles/ruins_gate_left/blank.jpg").size(), 12U);
    tap(leftCell(25));
    EXPECT_EQ(settings().puzzleRuinsGateLeft, Settings{}.puzzleRuinsGateLeft);
}

TEST_F(RuinsGateTest, AWinningMoveJustBeforeLeavingStillCountsAndReturnsOnce) {
    settings().puzzleRuinsGateLeft = kLeftOneMoveShort;
    visit(kLeft);
    tap(leftCell(25));
    // The way out fades for 400 ms, so the test 300 ms after the move still finds the board.
    key("escape");
    h.step(2000);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_TRUE(steps().ruinsGatePuzzleLeftSolved);
    EXPECT_TRUE(h.game().hud.visible());
    // Both the escape and the win ask for the gate. The extra three seconds would reveal a second
    // change of scene arriving late, which would also show in changingScene or a hidden HUD.
    h.step(3000);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_FALSE(h.game().core.changingScene());
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_EQ(picture("images/objects/obj_ruins_gate_puzzle_left_solved.jpg").alpha, 1);
}

TEST_F(RuinsGateTest, ADamagedLeftBoardOpensAtTheStart) {
    // An empty list, one that is too short, and one of full length without a hole are each
    // replaced by the start board. The last shows that the right length alone is not enough.
    for (const auto& damaged : std::vector<Settings::Texts>{
             {},
             {"1", "2"},
             // The hole lost: two numbers stand where it was.
             [] {
                 auto b = Settings{}.puzzleRuinsGateLeft;
                 b[24] = "3";
                 return b;
             }(),
         }) {
        settings().puzzleRuinsGateLeft = damaged;
        visit(kLeft);
        EXPECT_EQ(pictures("images/puzzles/ruins_gate_left/blank.jpg").size(), 12U);
        tap(leftCell(24));
        EXPECT_EQ(settings().puzzleRuinsGateLeft[24], "3");
    }
}

// ---------------------------------------------------------------- the right board

TEST_F(RuinsGateTest, TouchingTheSelectedTileAgainOnlyLetsItGo) {
    visit(kRight);
    // Selecting a tile and letting it go are not saved; the count must be the same after both
    // touches.
    int writes = h.settingsWrites();
    tap(rightCell(6));  // tile 7
    EXPECT_EQ(count(sounds(), "stoneTouch"), 1);
    auto& glow = picture(kGlow);
    EXPECT_EQ(glow.alpha, 1);
    EXPECT_EQ(glow.x, rightCell(6).x);
    EXPECT_EQ(glow.y, rightCell(6).y);
    // The glow lies over the tile and the touch reaches the tile.
    tap(rightCell(6));
    EXPECT_EQ(count(sounds(), "stoneTouch"), 1);
    EXPECT_EQ(glow.alpha, 0);
    EXPECT_EQ(h.settingsWrites(), writes);
}

TEST_F(RuinsGateTest, ASwapTradesTwoTilesAndSavesEvenAwayFromHome) {
    visit(kRight);
    const auto start = settings().puzzleRuinsGateRight;
    tap(rightCell(1));  // tile 16
    tap(rightCell(2));  // tile 5
    EXPECT_EQ(count(sounds(), "stoneSwap"), 1);
    EXPECT_EQ(picture(kGlow).alpha, 0);
    auto expected = start;
    // Unlike the left board, this one is stored by tile: entry t - 1 holds the position of tile t.
    // Tile 16 starts in cell 1 at (361, 234) and tile 5 in cell 2 at (461, 234), so the swap
    // trades the positions in entries 15 and 4.
    std::swap(expected[15], expected[4]);
    EXPECT_EQ(settings().puzzleRuinsGateRight, expected);
    EXPECT_EQ(named("tile 16").x, rightCell(2).x);
    EXPECT_EQ(named("tile 5").x, rightCell(1).x);
    // Swapped back by touching them the other way round.
    tap(rightCell(1));
    tap(rightCell(2));
    EXPECT_EQ(settings().puzzleRuinsGateRight, start);
}

TEST_F(RuinsGateTest, LeavingTheRightBoardKeepsItAndForgetsTheSelection) {
    visit(kRight);
    tap(rightCell(1));
    tap(rightCell(8));  // tile 16 and tile 1 change places
    tap(rightCell(3));  // selected, then left
    key("back");
    h.step(2000);
    EXPECT_EQ(h.scene(), kGate);
    visit(kRight);
    EXPECT_EQ(picture(kGlow).alpha, 0);
    EXPECT_EQ(named("tile 1").x, rightCell(1).x);
    EXPECT_EQ(named("tile 16").y, rightCell(8).y);
    // The first touch selects again, rather than swapping with the one selected before.
    tap(rightCell(2));
    EXPECT_EQ(picture(kGlow).alpha, 1);
}

TEST_F(RuinsGateTest, TheSwapThatBringsTheLastTileHomeWinsAtOnce) {
    // The solved layout puts tile n in cell n, on the same grid as rightCell. Trading the first
    // two entries leaves tile 1 in cell 2 and tile 2 in cell 1, one swap from home.
    auto oneShort = puzzles::gridCells(4, 4, {361, 234}, 100);
    Settings::NumberRows board;
    for (const auto& c : oneShort) board.push_back({c.x, c.y});
    std::swap(board[0], board[1]);
    settings().puzzleRuinsGateRight = board;
    visit(kRight);
    tap(rightCell(1));
    tap(rightCell(2));
    // No time is stepped before this check: the right board is tested within the swap itself,
    // whereas the left one waits 300 ms.
    EXPECT_TRUE(steps().ruinsGatePuzzleRightSolved);
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_EQ(named("back").alpha, 0);
    auto played = sounds();
    EXPECT_EQ(count(played, "unlock2"), 1);
    // The tiles still answer on the way back, but winning again sends no second return.
    tap(rightCell(3));
    tap(rightCell(4));
    tap(rightCell(3));
    tap(rightCell(4));
    EXPECT_EQ(count(sounds(), "unlock2"), 0);
    key("escape");
    // Escape must not cut the return short: 599 ms later the puzzle is still the shown scene.
    h.step(599);
    EXPECT_EQ(h.scene(), kRight);
    h.step(3000);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_TRUE(h.game().hud.visible());
}

TEST_F(RuinsGateTest, ADamagedRightBoardOpensAtTheStart) {
    // Two rows where sixteen are needed, and both at the same position.
    settings().puzzleRuinsGateRight = {{361, 234}, {361, 234}};
    visit(kRight);
    EXPECT_EQ(named("tile 16").x, rightCell(1).x);
    EXPECT_EQ(named("tile 1").y, rightCell(8).y);
}

// ---------------------------------------------------------------- the gate

// Reached once solved (the gate lets no one in then, a saved game or a jump may): each panel shows
// its mark, takes no tile, reset or skip, and its back button still leads out.
TEST(RuinsGateSolved, EachPanelOpenedSolvedShowsItsMarkAndTakesNoMove) {
    struct Panel {
        const char* scene;
        // A pointer to member lets one loop set either panel's flag.
        bool Steps::*solved;
        std::vector<Vec2> taps;
    };
    for (const Panel& panel :
         {Panel{kLeft, &Steps::ruinsGatePuzzleLeftSolved, {leftCell(20), kReset, kSkip}},
          Panel{kRight, &Steps::ruinsGatePuzzleRightSolved, {rightCell(1), rightCell(2), kReset}}}) {
        // A new game for each panel keeps the first flag from carrying over; with both set, the
        // gate would open on the way back.
        GateFixture f;
        f.steps().*panel.solved = true;
        // This is a copy, so it keeps the boards as they were before the touches.
        const Settings before = f.settings();
        f.visit(panel.scene);
        // Both panels show the same mark picture, although its path names the left puzzle.
        EXPECT_EQ(f.picture(kSolvedMark).alpha, 1) << panel.scene;
        // These touches would count on an unsolved panel: cell 20 borders the hole of the start
        // board, and right cells 1 and 2 together make a swap. The silence checked below covers
        // the buttons as well.
        for (Vec2 at : panel.taps) f.tap(at);
        f.h.step(2000);
        EXPECT_EQ(f.settings().puzzleRuinsGateLeft, before.puzzleRuinsGateLeft) << panel.scene;
        EXPECT_EQ(f.settings().puzzleRuinsGateRight, before.puzzleRuinsGateRight) << panel.scene;
        EXPECT_TRUE(f.sounds().empty()) << panel.scene;
        EXPECT_EQ(f.h.scene(), panel.scene);
        f.tap(kBack);
        f.h.step(1000);
        EXPECT_EQ(f.h.scene(), kGate) << panel.scene;
    }
}

TEST_F(RuinsGateTest, TheClosedGateRattlesOnceAtATime) {
    visit(kGate);
    EXPECT_EQ(settings().currentScene, kGate);
    EXPECT_TRUE(h.game().state.mapScenes.contains("ruinsGate"));
    EXPECT_EQ(settings().currentSceneMusicType, "main");
    auto& left = picture(kLeftDoor);
    auto& right = picture(kRightDoor);
    tap(kGateArea);
    EXPECT_EQ(h.game().message.key(), "ruinsGateClosed");
    // The doors jump 2 outwards as soon as they are touched, from 441 to 439 and from 571 to 573,
    // and are back at rest by 250 ms.
    EXPECT_EQ(left.x, 439);
    EXPECT_EQ(right.x, 573);
    EXPECT_EQ(count(sounds(), "largeDoorsOpenClose"), 1);
    // The message is put away so that a new one from the second touch could be noticed. That touch
    // comes 150 ms into the rattle and must bring neither sound nor message.
    h.game().message.hide();
    h.step(150);
    ASSERT_FALSE(h.game().message.shown());
    tap(kGateArea);
    EXPECT_EQ(count(sounds(), "largeDoorsOpenClose"), 0);
    EXPECT_FALSE(h.game().message.shown());
    h.step(100);
    EXPECT_EQ(left.x, 441);
    EXPECT_EQ(right.x, 571);
    tap(kGateArea);
    EXPECT_EQ(count(sounds(), "largeDoorsOpenClose"), 1);
    EXPECT_EQ(h.scene(), kGate);
}

TEST_F(RuinsGateTest, EachPanelLeadsIntoItsPuzzleWithThePuzzleMusic) {
    for (auto [panel, puzzle] : {std::pair{kLeftPanel, kLeft}, std::pair{kRightPanel, kRight}}) {
        visit(kGate);
        tap(panel);
        h.step(2500);
        EXPECT_EQ(h.scene(), puzzle);
        EXPECT_TRUE(musicPlays(Music::Puzzle));
        EXPECT_FALSE(musicPlays(Music::Main));
        tap(kBack);
        h.step(2500);
        EXPECT_EQ(h.scene(), kGate);
        EXPECT_TRUE(musicPlays(Music::Main));
        EXPECT_FALSE(musicPlays(Music::Puzzle));
    }
}

TEST_F(RuinsGateTest, BothPanelsSolvedSwingTheDoorsOpenOnceAndTheGatewayLeadsInAtOnce) {
    steps().ruinsGatePuzzleLeftSolved = true;
    steps().ruinsGatePuzzleRightSolved = true;
    // The opening happens during the arrival, so the scene is entered without visit, which would
    // discard the sound and let a second of the swing pass.
    h.goTo(kGate);
    EXPECT_TRUE(steps().ruinsGateOpen);
    EXPECT_NE(h.files.text("table_steps.json").value_or("").find("\"ruinsGateOpen\":true"), std::string::npos);
    EXPECT_EQ(count(sounds(), "largeDoorsOpen"), 1);
    EXPECT_EQ(picture(kLeftDoor).alpha, 0);
    EXPECT_EQ(picture(kRightDoor).alpha, 0);
    auto& left = picture(kLeftSwing);
    auto& right = picture(kRightSwing);
    EXPECT_EQ(left.alpha, 1);
    h.step(2500);
    // At a fifth of its 130 width a door ends up 26 wide. The left one then covers 366 to 392 and
    // the right one 620 to 646.
    EXPECT_EQ(left.xScale, 0.2);
    EXPECT_EQ(left.x, 366);
    EXPECT_EQ(right.x, 646);
    EXPECT_EQ(right.y, 296);
    // The left edge of the left door and the right edge of the right one stay on their hinges.
    EXPECT_DOUBLE_EQ(left.stageBounds().left, 366);
    EXPECT_DOUBLE_EQ(right.stageBounds().left + right.stageBounds().width, 646);

    // The open step is already set on this visit, so there is no second swing, and the moving
    // doors are hidden along with the closed ones.
    visit(kGate);
    EXPECT_EQ(count(sounds(), "largeDoorsOpen"), 0);
    for (const char* door : {kLeftDoor, kRightDoor, kLeftSwing, kRightSwing}) EXPECT_EQ(picture(door).alpha, 0);
    tap(kGateArea);
    h.step(2500);
    EXPECT_EQ(h.scene(), "scenes.ruins_path");
}

TEST_F(RuinsGateTest, ATapDuringTheSwingAlreadyLeadsToTheRuinsPath) {
    steps().ruinsGatePuzzleLeftSolved = true;
    steps().ruinsGatePuzzleRightSolved = true;
    h.goTo(kGate);
    h.step(500);
    // The swing is still running after 500 ms, but the open step was set on arrival, and the touch
    // goes by that step and not by the end of the animation.
    tap(kGateArea);
    EXPECT_FALSE(h.game().message.shown());
    h.step(2500);
    EXPECT_EQ(h.scene(), "scenes.ruins_path");
}

TEST_F(RuinsGateTest, AResizeWhileTheDoorsSwingLeavesThemToEndOnTheirHinges) {
    steps().ruinsGatePuzzleLeftSolved = true;
    steps().ruinsGatePuzzleRightSolved = true;
    h.goTo(kGate);
    h.step(1000);
    // Fitting the window changes the stage, and the event then tells the game about it. The two
    // steps around it add up to the 2500 ms in which an undisturbed swing ends.
    h.engine().stage.fitWindow(1600, 800);
    h.event("resize");
    h.step(1500);
    EXPECT_EQ(picture(kLeftSwing).x, 366);
    EXPECT_EQ(picture(kLeftSwing).xScale, 0.2);
    EXPECT_EQ(picture(kRightSwing).x, 646);
    // The sounds have not been taken since the arrival, so a swing started again by the resize
    // would raise this count to two.
    EXPECT_EQ(count(sounds(), "largeDoorsOpen"), 1);
    EXPECT_TRUE(h.game().hud.visible());
}

TEST_F(RuinsGateTest, TouchesOnTheWayIntoAPanelChangeNothingMore) {
    visit(kGate);
    tap(kLeftPanel);
    // The change to the left puzzle is under way but the gate is still shown. These touches must
    // neither redirect it nor rattle the doors.
    tap(kRightPanel);
    tap(kGateArea);
    EXPECT_EQ(count(sounds(), "largeDoorsOpenClose"), 0);
    h.step(2500);
    EXPECT_EQ(h.scene(), kLeft);
    EXPECT_TRUE(musicPlays(Music::Puzzle));
    EXPECT_FALSE(musicPlays(Music::Main));
}

TEST_F(RuinsGateTest, OnePanelSolvedChangesOnlyThatPanel) {
    steps().ruinsGatePuzzleRightSolved = true;
    visit(kGate);
    // One solved panel is not enough: the gate stays shut and its closed doors stay visible.
    EXPECT_FALSE(steps().ruinsGateOpen);
    EXPECT_EQ(picture("images/objects/obj_ruins_gate_puzzle_right_solved.jpg").alpha, 1);
    EXPECT_EQ(picture("images/objects/obj_ruins_gate_puzzle_left_solved.jpg").alpha, 0);
    EXPECT_EQ(picture(kLeftDoor).alpha, 1);
    tap(kRightPanel);
    EXPECT_EQ(h.game().message.key(), "alreadySolvedPuzzle");
    tap(kLeftPanel);
    h.step(2500);
    EXPECT_EQ(h.scene(), kLeft);
}

TEST_F(RuinsGateTest, TheWayBackWalksToTheCrossroads) {
    visit(kGate);
    tap({520, 670});
    auto played = sounds();
    // Compares the beginning of the name, because the footstep sounds are told apart by what
    // follows it.
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const std::string& s) { return s.rfind("footstepsGravel", 0) == 0; }),
              1);
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.island_main_path");
}

// ---------------------------------------------------------------- wide screens

TEST(RuinsGateWide, TheLeftBoardIsDrawnSmallerAndTakesTouchesWhereItIsShown) {
    // At 1600 by 800 the window is twice as wide as high, against 4 to 3 for the 1024 by 768
    // scene, and the game counts it as wide.
    GateFixture f{{.windowWidth = 1600, .windowHeight = 800}};
    ASSERT_TRUE(f.h.game().device.isWide);
    f.visit(kLeft);
    const auto& stage = f.h.engine().stage;
    EXPECT_EQ(f.named("reset").x, stage.screenRight() - 85);
    EXPECT_EQ(f.named("skip").y, stage.screenTop() + 210);
    EXPECT_EQ(f.named("skip").xScale, 0.7);
    // Cell 20 ("2") is shown at (51 + 0.9 x 671, 38 + 0.9 x 464).
    f.tap({51 + 0.9 * 671, 38 + 0.9 * 464});
    // The touch at (654.9, 455.6) must be turned back into the board's own coordinates, where cell
    // 20 is at (671, 464), for "2" to slide into the corner.
    EXPECT_EQ(f.settings().puzzleRuinsGateLeft[24], "2");
    // The right board keeps its size.
    f.visit(kRight);
    // Cell 16 is touched at its plain position, (661, 534), without the shift and the 0.9 scale of
    // the left board.
    f.tap(rightCell(16));
    EXPECT_EQ(f.picture(kGlow).x, rightCell(16).x);
}

}  // namespace
}  // namespace velmorra::game
