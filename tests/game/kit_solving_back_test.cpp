// A solving sequence that the back key may end: the return comes at once and only once, with the
// overlays held back for the parent to give back; and the sequence's own end still comes when no
// key is pressed. Without the option the keys are taken and do nothing until the return.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPuzzle = "scenes.cavern_room_5_altar_puzzle";
constexpr const char* kParent = "scenes.cavern_room_5";

class SolvingPuzzle final : public Puzzle {
public:
    SolvingPuzzle(Game& g, bool backReturns)
        : Puzzle{{.game = g, .region = regions::seaside}, {.parent = kParent}}, backReturns_{backReturns} {}
    int lateCues = 0;
    void win() {
        solve({.solved = &Steps::cavernRoom5PuzzleSolved,
               .cues = {{600, [this] { ++lateCues; }}},
               .returnAfter = 1100,
               .backReturnsAtOnce = backReturns_});
    }

private:
    bool backReturns_;
};

struct Case {
    const char* name;
    bool backReturns;
    const char* key;         // pressed 200 ms into the sequence; empty: none
    const char* sceneAt700;  // where the game stands 500 ms after the key, its fade over
    int sceneChanges;        // into the parent, over the whole sequence and after
};

class SolvingBackTest : public ::testing::TestWithParam<Case> {
protected:
    SolvingBackTest() {
        h.addProbe(kParent, {.musicType = "seaside"});
        h.engine().scenes.add(kPuzzle, [this] {
            auto scene = std::make_unique<SolvingPuzzle>(h.game(), GetParam().backReturns);
            puzzle = scene.get();
            return scene;
        });
        h.goTo(kPuzzle);
        h.step(1000);
    }
    Harness h;
    SolvingPuzzle* puzzle = nullptr;
};

TEST_P(SolvingBackTest, TheReturnComesOnceAndTheOverlaysAreHeldForTheParent) {
    const Case& c = GetParam();
    puzzle->win();
    EXPECT_TRUE(h.game().steps().cavernRoom5PuzzleSolved);
    h.step(200);
    int arrivals = 0;
    if (*c.key) {
        EXPECT_TRUE(h.key(c.key)) << "the key is taken either way";
        h.key(c.key);  // a second press during the fade changes nothing more
    }
    h.step(500);
    EXPECT_EQ(h.scene(), std::string{c.sceneAt700});
    if (h.scene() == kParent) ++arrivals;
    bool heldOnArrival = h.game().globals.preventPopups;
    for (int i = 0; i < 30; ++i) {
        std::string before = h.scene();
        h.step(100);
        if (before != kParent && h.scene() == kParent) ++arrivals;
        if (h.scene() == kParent) heldOnArrival = heldOnArrival || h.game().globals.preventPopups;
    }
    EXPECT_EQ(h.scene(), kParent);
    EXPECT_EQ(arrivals, c.sceneChanges);
    EXPECT_TRUE(heldOnArrival) << "the parent's reveal gives the overlays back";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SolvingBackTest,
    ::testing::Values(Case{"noKey", true, "", kPuzzle, 1}, Case{"backReturnsAtOnce", true, "back", kParent, 1},
                      Case{"escapeReturnsAtOnce", true, "escape", kParent, 1},
                      Case{"keysTakenUntilTheReturn", false, "back", kPuzzle, 1}),
    [](const auto& test) { return std::string{test.param.name}; });

}  // namespace
}  // namespace velmorra::game
