// A door that the first tap opens and later taps walk through: whatever is in hand, it opens once,
// stays open on later visits, and only then leads on.

#include <gtest/gtest.h>

#include "game/kit/kinds.hpp"
#include "game/kit/opening_door.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kPlace = "scenes.ruins_altar";
constexpr const char* kBeyond = "scenes.ruins_path";
// Used for the touch area, the picture and the test's own taps, so the three stay together if the
// door is moved.
constexpr engine::Vec2 kDoor{300, 400};

class DoorPlace final : public Location {
public:
    explicit DoorPlace(Game& g) : Location{{.game = g, .region = regions::island}, {.mapKey = "ruinsAltar"}} {
        closed = addOpeningDoor(*this, {.name = "door",
                                        .at = kDoor,
                                        .size = {100, 200},
                                        .picture = "images/objects/obj_door_closed.png",
                                        .pictureAt = kDoor,
                                        .open = &Steps::ruinsGateOpen,
                                        .sound = SoundName{"doorOpen"},
                                        .way = {.to = kBeyond}});
    }
    // Kept so that the tests can read the picture's alpha: 1 while the door is shut, 0 once it is
    // open.
    std::shared_ptr<engine::Image> closed;
};

struct OpeningDoorTest : ::testing::Test {
    Harness h;
    // Not owned. The scene factory below sets it each time it makes the scene, so it is null until
    // a test has visited the place.
    DoorPlace* place = nullptr;

    OpeningDoorTest() {
        h.addPlace(kBeyond);
        h.engine().scenes.add(kPlace, [this] {
            auto scene = std::make_unique<DoorPlace>(h.game());
            place = scene.get();
            return scene;
        });
    }
    Steps& steps() { return h.game().steps(); }
    void tapDoor() { h.tap(kDoor.x, kDoor.y); }
};

struct DoorCase {
    const char* name;
    const char* held;  // "" for nothing in hand
};

class OpeningDoorHeld : public OpeningDoorTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(OpeningDoorHeld, TheFirstTapOpensItWithItsSoundAndFadeAndGoesNowhereTheSecondWalksThrough) {
    // Tests the first character, so the empty-handed case skips the hold instead of asking for an
    // item without a name.
    if (*GetParam().held) {
        ASSERT_TRUE(h.hold(GetParam().held));
    }
    h.visit(kPlace);
    // Counted after the visit, so the one further write expected below can come only from the tap.
    const int writes = h.writesOf("table_steps.json");
    tapDoor();
    EXPECT_TRUE(steps().ruinsGateOpen);
    EXPECT_EQ(h.writesOf("table_steps.json"), writes + 1);
    EXPECT_TRUE(h.played("doorOpen"));
    EXPECT_DOUBLE_EQ(place->closed->alpha, 1);
    // The fade is sampled 200 ms in, near half, and again at 450 ms, when it must be over. That
    // fits an even fade of about 400 ms; a much longer one would fail both checks.
    h.step(200);
    EXPECT_NEAR(place->closed->alpha, 0.5, 0.05);
    h.step(250);
    EXPECT_DOUBLE_EQ(place->closed->alpha, 0);
    EXPECT_EQ(h.scene(), kPlace);
    // Whatever was in hand is still there, and still in hand.
    EXPECT_EQ(h.game().inventory.currentSelectedItem, GetParam().held);
    tapDoor();
    EXPECT_FALSE(h.played("doorOpen"));
    h.step(1000);
    EXPECT_EQ(h.scene(), kBeyond);
}

INSTANTIATE_TEST_SUITE_P(Held, OpeningDoorHeld,
                         ::testing::Values(DoorCase{"emptyHanded", ""}, DoorCase{"holdingAnItem", "rope"}),
                         [](const auto& p) { return std::string{p.param.name}; });

TEST_F(OpeningDoorTest, AnOpenDoorIsShownOpenOnTheNextVisitAndLeadsOnAtTheFirstTap) {
    // Set before the visit, because the picture has to be right as soon as the place is shown,
    // with no fade to wait for.
    steps().ruinsGateOpen = true;
    h.visit(kPlace);
    EXPECT_DOUBLE_EQ(place->closed->alpha, 0);
    const int writes = h.writesOf("table_steps.json");
    tapDoor();
    EXPECT_FALSE(h.played("doorOpen"));
    h.step(1000);
    EXPECT_EQ(h.scene(), kBeyond);
    // Walking through a door that is already open must not save the flag again.
    EXPECT_EQ(h.writesOf("table_steps.json"), writes);
}

}  // namespace
}  // namespace velmorra::game
