// A close-up solved in place with its place's music: it goes back to its parent once, after its
// pause or at the back key, whichever comes first, and holds the overlays back for the parent's
// reveal either way.

#include <gtest/gtest.h>

#include "game/kit/hit_area.hpp"
#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kParent = "scenes.desert_oasis_temple_1";
constexpr const char* kCloseUp = "scenes.desert_oasis_temple_1_door";
constexpr engine::Millis kPause = 1500;

// A lock opened by one tap in the middle.
class OneTapLock final : public CloseUp {
public:
    explicit OneTapLock(Game& g) : CloseUp{{.game = g, .region = regions::desert}, {.parent = kParent}} {}

private:
    void build(const engine::Params&) override {
        addHitArea(*this, "lock", {512, 384}, {200, 200},
                   [this] { solvedInPlace(&Steps::desertOasisTemple1DoorPuzzleSolved, kPause); });
    }
};

struct SolvedInPlaceTest : ::testing::Test {
    Harness h;
    SolvedInPlaceTest() {
        h.addPlace(kParent);
        h.engine().scenes.add(kCloseUp, [this] { return std::make_unique<OneTapLock>(h.game()); });
    }
    int arrivals() { return h.probe.count("show did", kParent); }
};

TEST_F(SolvedInPlaceTest, ItGoesBackOnceAfterItsPauseOrAtTheBackKey) {
    for (bool backKey : {false, true}) {
        h.game().steps().desertOasisTemple1DoorPuzzleSolved = false;
        h.game().globals.preventPopups = false;
        h.visit(kCloseUp);
        int before = arrivals();
        int stepsWrites = h.writesOf("table_steps.json");
        h.tapMiddle();
        EXPECT_TRUE(h.game().steps().desertOasisTemple1DoorPuzzleSolved);
        EXPECT_GT(h.writesOf("table_steps.json"), stepsWrites) << "saved at once";
        EXPECT_EQ(h.picture("images/hud/hud_btn_back.png").alpha, 0);
        EXPECT_FALSE(h.game().hud.visible());
        if (backKey) {
            h.step(200);
            EXPECT_TRUE(h.key("back"));
            EXPECT_TRUE(h.game().globals.preventPopups) << "held for the reveal, as by the return";
        } else {
            h.step(kPause - 100);
            EXPECT_EQ(h.scene(), kCloseUp);
        }
        h.step(kPause + 1500);
        EXPECT_EQ(h.scene(), kParent);
        EXPECT_EQ(arrivals(), before + 1) << (backKey ? "back key" : "pause");
        EXPECT_TRUE(h.game().globals.preventPopups);
    }
}

}  // namespace
}  // namespace velmorra::game
