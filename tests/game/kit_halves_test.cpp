// The two halves of an item: whichever is taken second enters the satchel as the whole item and
// takes the first half out, so the satchel never holds the whole item and a half together.

#include <gtest/gtest.h>

#include "game/kit/half.hpp"
#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPlace = "scenes.ruins_altar";
constexpr const char* kHalf1 = "clue_sky_garden_pagoda_outside_lion_2_tablet_1";
constexpr const char* kHalf2 = "clue_sky_garden_pagoda_outside_lion_2_tablet_2";
constexpr const char* kBoth = "clue_sky_garden_pagoda_outside_lion_2_tablet_both";

// A bare place with only the first half in it. The second half is known here just by its item name
// and its taken flag, which is how a test can act as if it had been taken elsewhere.
class HalfPlace final : public Location {
public:
    explicit HalfPlace(Game& g) : Location{{.game = g, .region = regions::island}, {}} {
        half = addHalf(*this, {.item = kHalf1,
                               .other = kHalf2,
                               .merged = kBoth,
                               .at = {300, 300},
                               .text = "takeGraniteTablet",
                               .taken = &Steps::itemSkyGardenPagodaOutsideLion2Tablet1Taken,
                               .otherTaken = &Steps::itemSkyGardenPagodaOutsideLion2Tablet2Taken,
                               .shownWhen = &Steps::forest1PedestalLifted});
    }
    std::shared_ptr<engine::Image> half;
};

struct HalvesTest : ::testing::Test {
    Harness h;
    // Not owned: null until the first visit, then set anew each time the factory below builds the
    // scene, so read it only after a visit and don't keep a copy across visits.
    HalfPlace* place = nullptr;

    HalvesTest() {
        h.engine().scenes.add(kPlace, [this] {
            auto scene = std::make_unique<HalfPlace>(h.game());
            place = scene.get();
            return scene;
        });
        // The half is shown only when this flag is set, so it is raised here for the tests that
        // tap it; the last test overrides it.
        steps().forest1PedestalLifted = true;
    }
    // Goes by way of the menu so that each call is a fresh arrival, which picks up the flags set
    // just before it.
    void visit() {
        h.goTo("ui.main_menu");
        h.goTo(kPlace);
        h.step(1000);
    }
    Steps& steps() { return h.game().steps(); }
    bool holds(const char* item) { return h.game().state.items.contains(item); }
};

TEST_F(HalvesTest, TheFirstHalfTakenEntersAsItself) {
    visit();
    EXPECT_EQ(place->half->name, kHalf1);
    // Counted after the arrival, so the difference of one checked below belongs to the tap alone.
    int stepWrites = h.writesOf("table_steps.json");
    h.tap(300, 300);
    EXPECT_EQ(h.game().message.key(), "takeGraniteTablet");
    EXPECT_TRUE(holds(kHalf1));
    EXPECT_FALSE(holds(kBoth));
    EXPECT_TRUE(steps().itemSkyGardenPagodaOutsideLion2Tablet1Taken);
    EXPECT_EQ(h.writesOf("table_steps.json"), stepWrites + 1);
    EXPECT_DOUBLE_EQ(place->half->alpha, 0);
}

TEST_F(HalvesTest, TheSecondHalfTakenEntersAsTheWholeAndTakesTheFirstOut) {
    ASSERT_TRUE(h.game().giveItem(kHalf2));
    // The item and its flag are both set before the visit, because the picture's name is checked
    // on arrival, before any tap.
    steps().itemSkyGardenPagodaOutsideLion2Tablet2Taken = true;
    visit();
    // Its own picture, bearing the whole item's name.
    EXPECT_EQ(place->half->name, kBoth);
    h.tap(300, 300);
    EXPECT_EQ(h.game().message.key(), "takeGraniteTablet");
    EXPECT_TRUE(holds(kBoth));
    EXPECT_FALSE(holds(kHalf1));
    EXPECT_FALSE(holds(kHalf2));
    EXPECT_TRUE(steps().itemSkyGardenPagodaOutsideLion2Tablet1Taken);
    // Once: a second tap changes nothing.
    h.tap(300, 300);
    EXPECT_TRUE(holds(kBoth));
    // The satchel began with one half and ends with one item: the whole replaced it, and the
    // second tap added nothing.
    EXPECT_EQ(h.game().state.items.size(), 1u);
}

TEST_F(HalvesTest, AHalfTakenOrNotYetShownStaysHiddenAndTakesNoTouch) {
    // Each round leaves a single reason to hide the half: first it is taken with the pedestal
    // lifted, then it is untaken with the pedestal not lifted.
    for (bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "not shown yet");
        steps().itemSkyGardenPagodaOutsideLion2Tablet1Taken = taken;
        steps().forest1PedestalLifted = taken;
        visit();
        EXPECT_DOUBLE_EQ(place->half->alpha, 0);
        h.tap(300, 300);
        EXPECT_FALSE(holds(kHalf1));
        EXPECT_NE(h.game().message.key(), "takeGraniteTablet");
    }
}

}  // namespace
}  // namespace velmorra::game
