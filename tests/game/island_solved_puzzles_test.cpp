// Island puzzles whose parents let no one in once they are solved, reached solved all the same:
// by Continue after the game closed before the return, or by a jump. Each shows its solved
// state, takes no move (no sound, nothing saved) and still leads back to its parent.

#include <gtest/gtest.h>

#include <functional>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;
using Phase = engine::TouchEvent::Phase;

struct SolvedCase {
    const char* name;
    const char* scene;
    const char* parent;
    StepFlag solved;
    // Sets what else the game holds by then.
    std::function<void(Harness&)> before;
    // What would be a move if the puzzle were open.
    std::function<void(Harness&)> move;
    // What the solved state looks like.
    std::function<void(Harness&)> shows;
};

void drag(Harness& h, engine::Vec2 from, engine::Vec2 to) {
    h.touch(Phase::Began, from.x, from.y);
    h.touch(Phase::Moved, (from.x + to.x) / 2 + 30, (from.y + to.y) / 2 + 30);
    h.touch(Phase::Moved, to.x, to.y);
    h.touch(Phase::Ended, to.x, to.y);
}

class SolvedPuzzleTest : public ::testing::TestWithParam<SolvedCase> {};

TEST_P(SolvedPuzzleTest, ShowsItsSolvedStateTakesNoMoveAndLeadsBack) {
    const auto& c = GetParam();
    Harness h;
    h.game().steps().*c.solved = true;
    if (c.before) c.before(h);
    const Settings settingsBefore = h.settings();
    h.visit(c.scene);
    if (c.shows) c.shows(h);
    const int settingsWrites = h.settingsWrites();
    const int stepsWrites = h.writesOf("table_steps.json");
    c.move(h);
    h.step(3000);
    EXPECT_EQ(h.core().takeSoundsPlayed(), std::vector<std::string>{});
    EXPECT_EQ(h.settingsWrites(), settingsWrites);
    EXPECT_EQ(h.writesOf("table_steps.json"), stepsWrites);
    EXPECT_EQ(h.settings().puzzleRuinsTempleHallGate, settingsBefore.puzzleRuinsTempleHallGate);
    EXPECT_EQ(h.settings().puzzleRuinsTempleLeftWall, settingsBefore.puzzleRuinsTempleLeftWall);
    EXPECT_EQ(h.scene(), c.scene);
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_TRUE(h.key("back"));
    h.step(1500);
    EXPECT_EQ(h.scene(), c.parent);
}

const StepFlag kCardLaid[] = {&Steps::tarotCard1Placed, &Steps::tarotCard2Placed, &Steps::tarotCard3Placed,
                              &Steps::tarotCard4Placed, &Steps::tarotCard5Placed, &Steps::tarotCard6Placed};

INSTANTIATE_TEST_SUITE_P(
    Island, SolvedPuzzleTest,
    ::testing::Values(SolvedCase{
                          .name = "hallGateDials",
                          .scene = "scenes.ruins_temple_hall_gate_puzzle",
                          .parent = "scenes.ruins_temple_hall",
                          .solved = &Steps::ruinsTempleHallGatePuzzleSolved,
                          .before =
                              [](Harness& h) {
                                  h.images().sizes["images/puzzles/ruins_temple_hall_gate/dial.png"] = {260, 260};
                                  h.settings().puzzleRuinsTempleHallGate = {45, 180, 270, 315};
                              },
                          // A quarter turn of the top left dial.
                          .move =
                              [](Harness& h) {
                                  drag(h, {420, 239}, {320, 339});
                              }},
                      SolvedCase{.name = "leftWallPumps",
                                 .scene = "scenes.ruins_temple_left_wall_puzzle",
                                 .parent = "scenes.ruins_temple_left",
                                 .solved = &Steps::ruinsTempleLeftWallPuzzleSolved,
                                 .move =
                                     [](Harness& h) {
                                         for (double x : {336, 647, 955}) h.tap(x, 313);
                                     }},
                      SolvedCase{.name = "caravanTable",
                                 .scene = "scenes.caravan_2_table_puzzle",
                                 .parent = "scenes.caravan_2",
                                 .solved = &Steps::caravan2TablePuzzleSolved,
                                 .before =
                                     [](Harness& h) {
                                         for (auto flag : kCardLaid) h.game().steps().*flag = true;
                                         // A card bought again elsewhere would be no mistake to lay: the table takes
                                         // none.
                                         ASSERT_TRUE(h.hold("tarot_card_1"));
                                     },
                                 .move = [](Harness& h) { h.tap(512, 384); },
                                 .shows =
                                     [](Harness& h) {
                                         for (int card = 1; card <= 6; ++card) {
                                             auto& place = h.picture("images/puzzles/caravan_2_table/" +
                                                                     std::to_string(card) + ".png");
                                             EXPECT_EQ(place.alpha, 1) << card;
                                             EXPECT_DOUBLE_EQ(place.x, 512) << card;
                                             EXPECT_DOUBLE_EQ(place.y, 370) << card;
                                         }
                                     }}),
    [](const auto& p) { return std::string{p.param.name}; });

}  // namespace
}  // namespace velmorra::game
