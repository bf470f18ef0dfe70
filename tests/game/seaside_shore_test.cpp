// The seaside's shore: the sea's sounds on channels of their own, given back however the player
// leaves; the airship's departure and landing at the seaside dock; the rowing boat at the stable's
// jetty; and the yard's spot, which is dug three times before its door will give.

#include <gtest/gtest.h>

#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kDock = "scenes.seaside_airship_dock";
constexpr const char* kShore = "scenes.seaside_boathouse_outside";
constexpr const char* kStableOutside = "scenes.seaside_stable_outside";
constexpr const char* kYard = "scenes.seaside_stable_yard";
constexpr const char* kCavern = "scenes.cavern_entrance";
// The baseline for counting channels: SeaSounds subtracts a shore place's own sounds from the
// number of free channels found here.
constexpr const char* kQuiet = "scenes.castle_airship_dock";

// Base of every test in the file. The harness's frame of 1 lets a test stop a single step short of
// an event, at 999 or 1999, and look again just after it.
struct ShoreTest : ::testing::Test {
    Harness h{{.frame = 1}};

    ShoreTest() {
        // The map's tooltips at the fast-travel places would take the first taps.
        steps().seasideAirshipDockFastTravelClosed = true;
        steps().islandMainPath2FastTravelClosed = true;
        // Registered before any test runs, as SeaSounds goes there between the place reached and
        // the place left.
        h.addPlace(kQuiet);
    }
    Steps& steps() { return h.game().steps(); }
    engine::Node* find(const std::string& name) { return h.named(name); }
    // The result tells whether anything took the tap. Tests of a departing airship or boat rely on
    // false to show that the controls are dead, so don't drop it where it is checked.
    bool tap(const std::string& area) { return h.tapNamed(area); }
    // For nodes without an area name, such as the display's buttons: the tap goes to the centre of
    // the node's bounds on the stage, whatever groups it sits in.
    bool tap(const engine::Node& node) {
        auto at = node.stageBounds().centre();
        return h.tap(at.x, at.y);
    }
    // Effect channels that no scene holds for a sound of its own.
    int freeChannels() {
        // Counts holds, not playback: a channel reserved for a sound that is still waiting, like
        // the gulls' cry, is already taken. Channels are numbered from 1 with the music's first,
        // so the loop starts just above those and includes kChannels itself.
        int free = 0;
        for (int ch = engine::Mixer::kMusicChannels + 1; ch <= engine::Mixer::kChannels; ++ch)
            free += h.game().mixer.isHeld(ch) ? 0 : 1;
        return free;
    }
    // Channels on which the sea still sounds.
    int seaPlaying() {
        // Complements freeChannels(): a channel may have been given back while its loop still
        // sounds, and only looking at what is playing shows that.
        auto& mixer = h.game().mixer;
        int playing = 0;
        for (const char* sea : {"ambienceWaves", "ambienceWaterSlapping"}) {
            // Loading serves here to get the value to compare with. The count depends on the mixer
            // giving an equal Sound for the same file each time.
            const engine::Sound sound = mixer.loadEffect(soundFile(sea));
            for (int ch = engine::Mixer::kMusicChannels + 1; ch <= engine::Mixer::kChannels; ++ch)
                playing += mixer.isChannelActive(ch) && mixer.soundOn(ch) == sound ? 1 : 0;
        }
        return playing;
    }
    std::string said() {
        // A message gets 50 to appear before it is read. An empty result means no message is up;
        // one left from an earlier tap would be reported again, so hide it first when a test asks
        // twice.
        h.step(50);
        return h.game().message.shown() ? h.game().message.key() : "";
    }
    engine::Group& boat() {
        // The group around the picture is what moves, so the tests read x and y from it and not
        // from the picture.
        return *h.picture("images/objects/obj_seaside_stable_outside_boat.png").parent();
    }
};

// ---------------------------------------------------------------- the sea's sounds

struct Leaving {
    const char* name;
    const char* place;
    int sounds;  // the loops and gulls' channels it holds
    // How the player leaves it, and where that leads.
    std::function<void(ShoreTest&)> leave;
    const char* arrives;
};

// WithParamInterface adds only the parameter; the one Test base comes through ShoreTest, whose
// helpers the leave functions call.
class SeaSounds : public ShoreTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(SeaSounds, AreGivenBackHoweverThePlayerLeaves) {
    const auto& c = GetParam();
    // What the place reached holds of its own, reached without the shore.
    h.goTo(c.arrives);
    h.step(2000);
    // Measured before the place under test is ever visited. The place reached may hold sounds of
    // its own, as the shore and the stable's jetty do for each other, so the final count has to
    // match this one and not the quiet one.
    const int there = freeChannels();
    const int seaThere = seaPlaying();

    // From a place of no sounds of its own.
    h.goTo(kQuiet);
    h.step(2000);
    const int quiet = freeChannels();
    h.goTo(c.place);
    h.step(500);
    // Exact on purpose: with three sounds the count must fall by three. Two sounds sharing a
    // channel would lower it by two and fail here.
    EXPECT_EQ(freeChannels(), quiet - c.sounds) << "each sound on a channel of its own";
    c.leave(*this);
    h.step(3000);
    ASSERT_EQ(h.scene(), c.arrives);
    EXPECT_EQ(freeChannels(), there);
    EXPECT_EQ(seaPlaying(), seaThere) << "every loop of the place left is faded out";
    // The gulls' wait ended with the visit: nothing plays on a channel given back (where the place
    // reached has no gulls of its own).
    if (seaThere == 0) {
        // Empties the record first, so that a cry heard during the visit itself is not taken for
        // one that came after leaving.
        h.core().takeSoundsPlayed();
        h.step(3000);
        EXPECT_FALSE(h.played("seagulls"));
    }
}

void mapButton(ShoreTest& t) { t.tap(*t.h.game().hud.btnMap); }
// The display's settings button leads to the main menu, hence ui.main_menu as the arrival in the
// rows that use it.
void menuButton(ShoreTest& t) { t.tap(*t.h.game().hud.btnSettings); }
// The map's fast travel arrives through the white fade.
void fastTravel(ShoreTest& t) { t.h.core().fadeWhiteToScene("scenes.island_main_path_2", 800); }

// The shore and the jetty hold three channels, the dock one. Three rows end at another of these
// places, where sounds are expected on arrival. A sound added to a place means changing its number
// in every row that starts there.
INSTANTIATE_TEST_SUITE_P(
    Shore, SeaSounds,
    ::testing::Values(
        Leaving{"ShoreByThePath", kShore, 3, [](ShoreTest& test) { test.tap("shore path"); }, kStableOutside},
        Leaving{"ShoreByTheMap", kShore, 3, mapButton, "ui.map"},
        Leaving{"ShoreByTheMenu", kShore, 3, menuButton, "ui.main_menu"},
        Leaving{"ShoreByFastTravel", kShore, 3, fastTravel, "scenes.island_main_path_2"},
        Leaving{"ShoreIntoTheBoathouse", kShore, 3,
                [](ShoreTest& test) {
                    // Set with the shore already on the screen, so the door has to read the flag
                    // when it is tapped and not when the scene is made.
                    test.steps().seasideBoathouseOutsideDoorOpen = true;
                    test.tap("boathouse door");
                },
                "scenes.seaside_boathouse"},
        Leaving{"JettyByTheShore", kStableOutside, 3, [](ShoreTest& test) { test.tap("shore"); }, kShore},
        Leaving{"JettyByTheMap", kStableOutside, 3, mapButton, "ui.map"},
        Leaving{"JettyByFastTravel", kStableOutside, 3, fastTravel, "scenes.island_main_path_2"},
        Leaving{"DockByThePath", kDock, 1, [](ShoreTest& test) { test.tap("to the boathouse"); }, kShore},
        Leaving{"DockByTheMenu", kDock, 1, menuButton, "ui.main_menu"},
        Leaving{"DockAboard", kDock, 1, [](ShoreTest& test) { test.tap("airship"); }, "scenes.airship"}),
    [](const auto& param) { return std::string{param.param.name}; });

TEST_F(ShoreTest, TheBackKeyLeavesNoPlaceOnTheShoreAndTheirSoundsPlayOn) {
    h.goTo(kShore);
    h.step(500);
    // Compared again two seconds after the key: an ignored key must leave the sounds alone as well
    // as the scene.
    const int held = freeChannels();
    h.key("back");
    h.step(2000);
    EXPECT_EQ(h.scene(), kShore);
    EXPECT_EQ(freeChannels(), held);
}

TEST_F(ShoreTest, TheGullsCryOnceOnTheirOwnChannelWhileTheWavesLoop) {
    h.goTo(kShore);
    h.core().takeSoundsPlayed();
    // Together with the next step this frames the cry: not within the first 999, but by 3000.
    h.step(999);
    EXPECT_FALSE(h.played("seagulls"));
    h.step(2001);
    EXPECT_TRUE(h.played("seagulls"));
    // The last check works because played() uses up what it reports; the cry found above is not
    // found a second time.
    h.step(20000);
    EXPECT_FALSE(h.played("seagulls")) << "once a visit";
}

// ---------------------------------------------------------------- the airship at the seaside

TEST_F(ShoreTest, TheFirstLandingAtTheSeasideFliesInAndIsRecorded) {
    // Undoes what the fixture's constructor set, so that this visit counts as the first and has a
    // tooltip to close.
    steps().seasideAirshipDockFastTravelClosed = false;
    steps().airshipMovingToShip = true;
    h.goTo(kDock);
    // Checked with no step after the arrival: the flag is cleared as the landing starts, not when
    // it ends, so a game closed during the flight does not land again.
    EXPECT_FALSE(steps().airshipMovingToShip);
    EXPECT_TRUE(steps().hasTravelledToSeaside);
    EXPECT_TRUE(h.played("airshipLanding"));
    EXPECT_TRUE(steps().seasideAirshipDockFastTravelClosed) << "the map's tooltip, once";
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_FALSE(steps().itemFirewoodTaken);
    // Time for the whole flight. The airship must then rest exactly at its mooring, 790 across and
    // at 0.6 of its size.
    h.step(5000);
    auto& airship = *h.picture("images/objects/obj_airship_right.png").parent();
    EXPECT_DOUBLE_EQ(airship.x, 790);
    EXPECT_DOUBLE_EQ(airship.xScale, 0.6);
}

TEST_F(ShoreTest, ADepartureFromTheSeasideTakesNoTapAndFadesToTheIslandFirst) {
    steps().airshipMovingFromShip = true;
    // Both destinations are set so that the test fixes which one wins: the island comes before the
    // castle.
    steps().airshipMovingToIsland = steps().airshipMovingToCastle = true;
    h.goTo(kDock);
    h.step(500);
    EXPECT_FALSE(steps().airshipMovingFromShip) << "cleared before anything moves";
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_FALSE(tap("airship"));
    EXPECT_FALSE(tap("firewood"));
    EXPECT_FALSE(tap("to the boathouse"));
    EXPECT_FALSE(steps().itemFirewoodTaken);
    // Half a second has already passed, so this stops at 2999, the last moment before the fade.
    // The next step crosses 3000 and leaves 400 for the change of scene.
    h.step(3000 - 500 - 1);
    EXPECT_EQ(h.scene(), kDock);
    h.step(1 + 400);
    EXPECT_EQ(h.scene(), "scenes.island_main_path_2");
    EXPECT_FALSE(steps().airshipMovingToIsland) << "the island's dock played its landing";
}

TEST_F(ShoreTest, TheFirewoodIsTakenFromItsHeapOnceAndTheHeapStaysQuiet) {
    h.visit(kDock);
    EXPECT_TRUE(tap("firewood"));
    EXPECT_EQ(said(), "takeFirewood");
    EXPECT_TRUE(h.game().state.items.contains("firewood"));
    EXPECT_TRUE(steps().itemFirewoodTaken);
    h.game().message.hide();
    h.step(500);
    // The heap still takes the tap after the firewood is gone, but says nothing and gives nothing.
    EXPECT_TRUE(tap("firewood"));
    EXPECT_EQ(said(), "");
}

// ---------------------------------------------------------------- the rowing boat

TEST_F(ShoreTest, WithNoCavernInTheBuildTheBoatStaysAndEveryControlWorks) {
    h.engine().scenes.remove("scenes.cavern_entrance");
    // With the oars in place, the missing scene is the one reason left for the boat to stay.
    steps().seasideStableOutsideBoatOarsPlaced = true;
    h.visit(kStableOutside);
    tap("boat");
    // Longer than the two seconds of rowing and the fade after them, so a boat that had set off
    // would show.
    h.step(4000);
    EXPECT_EQ(h.scene(), kStableOutside);
    EXPECT_FALSE(h.played("waterSplash1"));
    EXPECT_FALSE(steps().boatHeadedToCavern);
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_DOUBLE_EQ(boat().x, 940);
    EXPECT_TRUE(tap("shore"));
}

TEST_F(ShoreTest, TheBoatRowsOffToTheCavernAndTheFlagIsSetJustBeforeTheFade) {
    h.addScreen(kCavern);
    steps().seasideStableOutsideBoatOarsPlaced = true;
    h.visit(kStableOutside);
    // An item in hand that has nothing to do with the boat must not stop it once the oars are
    // placed.
    ASSERT_TRUE(h.hold("bucket"));
    tap("boat");
    EXPECT_TRUE(h.played("waterSplash1"));
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_FALSE(tap("shore")) << "nothing answers while the boat rows away";
    // The flag is due at 2000. Until then the boat is only moving, to the right of its mooring at
    // 940.
    h.step(1999);
    EXPECT_FALSE(steps().boatHeadedToCavern);
    EXPECT_GT(boat().x, 940);
    h.step(1);
    EXPECT_TRUE(steps().boatHeadedToCavern);
    h.step(1000);
    EXPECT_EQ(h.scene(), kCavern);
}

TEST_F(ShoreTest, TheBoatBackFromTheCavernGlidesInAndATapSendsItOffFromWhereItIs) {
    h.addScreen(kCavern);
    steps().seasideStableOutsideBoatOarsPlaced = true;
    steps().boatHeadedToSeaside = true;
    h.goTo(kStableOutside);
    EXPECT_FALSE(steps().boatHeadedToSeaside);
    EXPECT_TRUE(h.played("waterSplash1"));
    EXPECT_DOUBLE_EQ(boat().x, 1250);
    h.step(1500);
    const double halfWay = boat().x;
    EXPECT_LT(halfWay, 1250);
    EXPECT_GT(halfWay, 940);
    tap("boat");
    h.step(100);
    // The tap has to end the glide in. If that still ran, it would pull x below halfWay towards
    // 940.
    EXPECT_GT(boat().x, halfWay) << "rowing out again, not on in";
    h.step(2500);
    EXPECT_EQ(h.scene(), kCavern);
}

TEST_F(ShoreTest, TheBoatBackFromTheCavernMoorsWithinThreeSeconds) {
    // Neither the oars nor the cavern is set up here: the flag is enough for the glide in.
    steps().boatHeadedToSeaside = true;
    h.goTo(kStableOutside);
    h.step(3000);
    EXPECT_DOUBLE_EQ(boat().x, 940);
    EXPECT_DOUBLE_EQ(boat().y, 600);
}

// ---------------------------------------------------------------- the yard's spot

struct DigCase {
    const char* name;
    std::vector<StepFlag> before;
    const char* held;  // "" for nothing
    // A null member pointer stands for no change, and the test then compares the whole Steps table
    // with its copy.
    StepFlag setsNow;  // none: nothing changes
    const char* says;  // "" for nothing, "wrong" for a wrong-item text
    // Read only when something is held; the rows with an empty hand give false without effect.
    bool heldAfter;
};

class YardSpot : public ShoreTest, public ::testing::WithParamInterface<DigCase> {};

TEST_P(YardSpot, AnswersEachDigInTurn) {
    const auto& c = GetParam();
    for (StepFlag f : c.before) steps().*f = true;
    // Given in every case, so that the last check can show the parchment staying as well as
    // leaving.
    ASSERT_TRUE(h.game().giveItem("clue_seaside_stable_yard_parchment"));
    h.visit(kYard);
    if (*c.held) {
        ASSERT_TRUE(h.hold(c.held));
    }
    const Steps before = steps();
    const int writes = h.writesOf("table_steps.json");
    tap("digging spot");
    const std::string text = said();
    // A match at position 0 is a test of the key's beginning, so any of the wrong-item texts will
    // do.
    if (std::string{c.says} == "wrong")
        EXPECT_EQ(text.rfind("wrongItemMessage", 0), 0u) << text;
    else
        EXPECT_EQ(text, c.says);
    if (c.setsNow) {
        EXPECT_TRUE(steps().*c.setsNow);
        // Exactly one save for each dig that counts.
        EXPECT_EQ(h.writesOf("table_steps.json"), writes + 1);
    } else {
        EXPECT_EQ(steps(), before);
    }
    if (*c.held) {
        EXPECT_EQ(h.game().state.items.contains(c.held), c.heldAfter);
    }
    // The parchment leaves with the third dig, and only then.
    EXPECT_EQ(h.game().state.items.contains("clue_seaside_stable_yard_parchment"),
              c.setsNow != &Steps::seasideStableYardHole3);
}

const std::vector<StepFlag> kOneDug{&Steps::seasideStableYardHole1};
const std::vector<StepFlag> kTwoDug{&Steps::seasideStableYardHole1, &Steps::seasideStableYardHole2};
const std::vector<StepFlag> kThreeDug{&Steps::seasideStableYardHole1, &Steps::seasideStableYardHole2,
                                      &Steps::seasideStableYardHole3};

// The shovel survives two digs and is used up by the third; the crowbar forces the door and is
// kept. Before the third dig a wrong or empty hand gets no answer, while the bared door answers
// both with a text.
INSTANTIATE_TEST_SUITE_P(
    Yard, YardSpot,
    ::testing::Values(DigCase{"FirstDig", {}, "shovel", &Steps::seasideStableYardHole1, "", true},
                      DigCase{"SecondDig", kOneDug, "shovel", &Steps::seasideStableYardHole2, "", true},
                      DigCase{"ThirdDigUsesTheShovelUp", kTwoDug, "shovel", &Steps::seasideStableYardHole3, "", false},
                      DigCase{"NothingInHandBeforeTheThirdDig", kOneDug, "", nullptr, "", false},
                      DigCase{"TheCrowbarBeforeTheThirdDig", kTwoDug, "crowbar", nullptr, "", true},
                      DigCase{"TheDoorWithNothingInHand", kThreeDug, "", nullptr, "seasideStableYardHoleDoor", false},
                      DigCase{"TheDoorWithAnotherItem", kThreeDug, "bucket", nullptr, "wrong", true},
                      DigCase{"TheCrowbarForcesTheDoorAndStays", kThreeDug, "crowbar",
                              &Steps::seasideStableYardHoleDoorOpen, "", true}),
    [](const auto& param) { return std::string{param.param.name}; });

TEST_F(ShoreTest, TheForcedHoleDoorBaresTheBrassTabletUntilItIsTaken) {
    steps().seasideStableYardHole1 = steps().seasideStableYardHole2 = steps().seasideStableYardHole3 = true;
    h.visit(kYard);
    ASSERT_TRUE(h.hold("crowbar"));
    tap("digging spot");
    EXPECT_EQ(h.game().inventory.currentSelectedItem, "") << "the crowbar's selection is cleared";
    h.step(500);
    EXPECT_DOUBLE_EQ(h.picture("images/items/item_cavern_balcony_room_4_door_tablet.jpg").alpha, 1);
    // A fresh visit builds the yard from the flags alone: the tablet must be there to take without
    // forcing the door again.
    h.visit(kYard);
    EXPECT_TRUE(tap("clue_cavern_balcony_room_4_door_tablet"));
    EXPECT_TRUE(steps().itemCavernBalconyRoom4DoorTabletTaken);
    EXPECT_TRUE(h.game().state.items.contains("clue_cavern_balcony_room_4_door_tablet"));
}

}  // namespace
}  // namespace velmorra::game
