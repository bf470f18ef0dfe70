// The airship: its cabin's machine woken once a game, the selectors that choose where it flies,
// the take-off, and the docks that watch it leave and land; and the island dock's birds.

#include <gtest/gtest.h>

#include <set>

#include "game/kit/airship.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kCabin = "scenes.airship";
constexpr const char* kIslandDock = "scenes.island_main_path_2";
constexpr const char* kSelectors = "images/puzzles/airship/";

// A dock of another region, standing in with the kit's dock and that dock's own values, so that
// flights can end and begin there.
class OtherDock final : public AirshipDock {
public:
    OtherDock(Game& g, std::string_view key) : AirshipDock{{.game = g, .region = regions::seaside}, {}, key} {
        addAirship();
    }
};

struct AirshipTest : ::testing::Test {
    Harness h{{.frame = 1}};

    AirshipTest() : AirshipTest{{"ship", "castle"}, true} {}
    // A build with only these of the other docks, and the desert or not, the sky's dock or not.
    AirshipTest(std::initializer_list<const char*> docks, bool desert, bool sky = true) {
        if (desert) h.addPlace("scenes.desert_entrance");
        if (sky) h.addPlace("scenes.sky_airship_dock");
        // The map's tooltip at the dock has been seen: its dismissing area would take the taps.
        steps().islandMainPath2FastTravelClosed = true;
        for (const char* key : docks) {
            Game* g = &h.game();
            h.engine().scenes.add(std::string{dockOf(key)->scene.view()},
                                  [g, key] { return std::make_unique<OtherDock>(*g, key); });
        }
    }
    Steps& steps() { return h.game().steps(); }
    bool holds(const char* item) { return h.game().state.items.contains(item); }
    engine::Node* find(const std::string& name) { return h.named(name); }
    bool tap(const std::string& area) { return h.tapNamed(area); }
    // In the cabin, boarded at that dock, with every sound so far forgotten.
    void board(const char* dock = "island") {
        h.settings().airshipLocation = dock;
        h.visit(kCabin);
    }
    void activate() {
        steps().airshipLeverPlaced = steps().airshipKeyPlaced = steps().airshipKeyTurned = steps().airshipLeverPulled =
            true;
    }
    // What the message bar says once it has begun to fade in; "" when it stays hidden.
    std::string said() {
        h.step(50);
        return h.game().message.shown() ? h.game().message.key() : "";
    }
    engine::Image& selector(const char* dock) { return h.picture(std::string{kSelectors} + dock + "_selector.png"); }
    engine::Image& lever() { return h.picture("images/puzzles/airship/lever.png"); }
    engine::Group& airship() {
        for (const char* hull : {"images/objects/obj_airship_left.png", "images/objects/obj_airship_right.png"})
            if (auto found = h.pictures(hull); !found.empty()) return *found.front()->parent();
        throw std::runtime_error("no airship");
    }
    // Chooses the dock's slot and pulls the handle; the cabin is left 2000 ms later.
    void flyTo(const char* dock) {
        tap(std::string{dock} + " slot");
        tap("handle");
    }
};

// --- The machine, before it is woken

struct LockedCase {
    const char* name;
    const char* area;
    const char* holding;        // "" for nothing selected
    StepFlag before1, before2;  // what is in already
    const char* message;        // "wrong" for one of the wrong-item answers, "" for none
    const char* sound;          // "" for none
};

class MachineLocked : public AirshipTest, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(MachineLocked, AnswersWithoutWaking) {
    const auto& c = GetParam();
    if (c.before1) steps().*c.before1 = true;
    if (c.before2) steps().*c.before2 = true;
    board();
    if (*c.holding) {
        ASSERT_TRUE(h.hold(c.holding));
    }
    tap(c.area);
    if (std::string{c.message} == "wrong")
        EXPECT_EQ(said().rfind("wrongItemMessage", 0), 0u) << said();
    else
        EXPECT_EQ(said(), c.message);
    if (*c.sound) {
        EXPECT_TRUE(h.played(c.sound));
    }
    EXPECT_FALSE(steps().airshipLeverPulled);
    EXPECT_FALSE(steps().airshipKeyTurned);
    // A held item that did not fit is still in the satchel.
    if (*c.holding) {
        EXPECT_TRUE(holds(c.holding));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cabin, MachineLocked,
    ::testing::Values(
        LockedCase{"HandleBeforeWaking", "handle", "", nullptr, nullptr, "airshipHandleLocked", "placeObject1"},
        LockedCase{"EmptyKeyhole", "keyhole", "", nullptr, nullptr, "airshipKeyhole", ""},
        LockedCase{"EmptyLeverHole", "lever", "", nullptr, nullptr, "airshipLeverHole", ""},
        LockedCase{"KeyholeWrongItem", "keyhole", "gold_lever", nullptr, nullptr, "wrong", ""},
        LockedCase{"LeverHoleWrongItem", "lever", "gold_key", nullptr, nullptr, "wrong", ""},
        LockedCase{"KeyWithoutLever", "keyhole", "", &Steps::airshipKeyPlaced, nullptr, "airshipKeyLocked", ""},
        LockedCase{"LeverBeforeTheKeyTurns", "lever", "", &Steps::airshipLeverPlaced, &Steps::airshipKeyPlaced,
                   "airshipLeverLocked", "placeObject7"},
        LockedCase{"SelectorBeforeWaking", "ship slot", "ship_selector", nullptr, nullptr, "airshipMachineNotActivated",
                   ""},
        LockedCase{"OtherItemOnASlot", "castle slot", "gold_key", nullptr, nullptr, "", ""}),
    [](const auto& param) { return std::string{param.param.name}; });

TEST_F(AirshipTest, LeverAndKeyGoInEitherWayThenTheKeyTurnsAndTheLeverPulls) {
    board();
    h.hold("gold_key");
    tap("keyhole");
    EXPECT_TRUE(steps().airshipKeyPlaced);
    EXPECT_FALSE(holds("gold_key"));
    EXPECT_TRUE(h.played("placeObject3"));
    h.hold("gold_lever");
    tap("lever");
    EXPECT_TRUE(steps().airshipLeverPlaced);
    EXPECT_TRUE(lever().isVisible);

    // The locked lever jiggles from its rest only: a tap during the jiggle only speaks.
    tap("keyhole");
    EXPECT_TRUE(steps().airshipKeyTurned) << "saved at once, not when the key arrives";
    EXPECT_TRUE(h.played("unlock1"));
    h.step(500);
    EXPECT_DOUBLE_EQ(h.picture("images/puzzles/airship/key.png").rotation, 45);
    EXPECT_TRUE(h.played("placeObject7"));
    h.step(200);
    EXPECT_DOUBLE_EQ(lever().y, 568);
    tap("keyhole");
    EXPECT_EQ(said(), "airshipKeyTurned");

    tap("lever");
    EXPECT_TRUE(steps().airshipLeverPulled);
    EXPECT_TRUE(h.played("metalHandle2"));
    h.step(500);
    EXPECT_DOUBLE_EQ(lever().y, 730);
    EXPECT_TRUE(h.played("toolInSlot"));
    h.step(700);
    EXPECT_DOUBLE_EQ(selector("island").y, 265);
    tap("lever");
    EXPECT_EQ(said(), "airshipLeverPulled");

    // Every later visit builds the machine as it was left.
    h.goTo(kIslandDock);
    board();
    EXPECT_DOUBLE_EQ(lever().y, 730);
    EXPECT_DOUBLE_EQ(lever().rotation, 4);
    EXPECT_DOUBLE_EQ(h.picture("images/puzzles/airship/key.png").rotation, 45);
    EXPECT_DOUBLE_EQ(selector("island").y, 265);
}

TEST_F(AirshipTest, TheLeverPulledWhileTheKeyStillTurnsStaysPulled) {
    steps().airshipLeverPlaced = steps().airshipKeyPlaced = true;
    board();
    tap("keyhole");
    h.step(100);
    tap("lever");
    h.step(1500);
    EXPECT_DOUBLE_EQ(lever().y, 730);
    EXPECT_DOUBLE_EQ(lever().rotation, 4);
}

TEST_F(AirshipTest, NothingInTheCabinAnswersWhileItIsEnteredAndNoKeyLeavesIt) {
    activate();
    steps().airshipShipSelectorPlaced = true;
    h.visit(kIslandDock);
    tap("airship");
    h.step(900);
    ASSERT_EQ(h.scene(), kCabin) << "the cabin is there, fading in";
    h.core().takeSoundsPlayed();
    h.tap(256, 336);  // the handle
    h.tap(75, 450);   // the left exit
    EXPECT_FALSE(h.played("placeObject1") || h.played("footstepsSoft"));
    h.step(1000);
    // No back button and no back key: the exits and the take-off are the only ways out.
    EXPECT_FALSE(h.key("back"));
    EXPECT_FALSE(h.key("escape"));
    EXPECT_EQ(h.scene(), kCabin);
    // A resize during the take-off changes nothing of it.
    flyTo("ship");
    h.step(1000);
    h.event("resize");
    h.step(1000 + 400);
    EXPECT_EQ(h.scene(), kIslandDock);
    EXPECT_TRUE(steps().airshipMovingToShip);
}

// --- The destination panel

TEST_F(AirshipTest, SlotsChooseOnlyWhereASelectorStands) {
    activate();
    board();
    tap("ship slot");
    EXPECT_EQ(said(), "airshipNoOtherSelectors");
    // The airship's own dock, even with a selector held, which stays.
    h.hold("ship_selector");
    tap("island slot");
    EXPECT_EQ(said(), "airshipCurrentSelection");
    EXPECT_TRUE(holds("ship_selector"));
    // A selector goes into its own slot, whichever is tapped.
    h.hold("castle_selector");
    tap("ship slot");
    EXPECT_TRUE(steps().airshipCastleSelectorPlaced);
    EXPECT_FALSE(steps().airshipShipSelectorPlaced);
    EXPECT_TRUE(selector("castle").isVisible);
    EXPECT_FALSE(holds("castle_selector"));
    EXPECT_TRUE(h.played("placeObject7"));
    h.game().inventory.clearSelectedItem();
    // With only the castle's in, the ship and the sky slots do nothing.
    h.game().message.hide();
    h.step(500);
    tap("ship slot");
    tap("pagoda slot");
    EXPECT_EQ(said(), "");
    tap("handle");
    EXPECT_EQ(said(), "airshipSelectLocation");

    tap("castle slot");
    EXPECT_EQ(said(), "airshipDestination");
    EXPECT_TRUE(h.played("toolInSlot"));
    h.step(500);
    EXPECT_DOUBLE_EQ(selector("castle").y, 230);
    // The same again: the message, no sound, still raised.
    tap("castle slot");
    EXPECT_EQ(said(), "airshipDestination");
    EXPECT_FALSE(h.played("toolInSlot"));
    h.step(500);
    EXPECT_DOUBLE_EQ(selector("castle").y, 230);
    EXPECT_DOUBLE_EQ(selector("island").y, 265) << "the airship's own dock stays where it is";
}

TEST_F(AirshipTest, ChoosingAnotherLowersTheFirstAndTheIslandSlotAlwaysAnswers) {
    activate();
    steps().airshipShipSelectorPlaced = steps().airshipCastleSelectorPlaced = true;
    board("castle");
    EXPECT_DOUBLE_EQ(selector("castle").y, 265);
    EXPECT_DOUBLE_EQ(selector("island").y, 300);
    tap("ship slot");
    h.step(500);
    tap("island slot");
    h.step(500);
    EXPECT_DOUBLE_EQ(selector("ship").y, 300);
    EXPECT_DOUBLE_EQ(selector("island").y, 230);
    // Leaving by an exit flies nowhere; the next visit has nothing chosen.
    tap("right exit");
    EXPECT_TRUE(h.played("footstepsSoft"));
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.castle_airship_dock");
    EXPECT_EQ(h.settings().airshipLocation, "castle");
    EXPECT_FALSE(steps().airshipMovingFromCastle || steps().airshipMovingToIsland);
    tap("airship");
    h.step(2000);
    ASSERT_EQ(h.scene(), kCabin);
    EXPECT_DOUBLE_EQ(selector("island").y, 300);
    tap("handle");
    EXPECT_EQ(said(), "airshipSelectLocation");
}

// --- Flying

TEST_F(AirshipTest, TheTakeOffLightsFiveLampsThenTheDockWatchesItLeave) {
    activate();
    steps().airshipShipSelectorPlaced = true;
    board();
    const int stepsWrites = h.writesOf("table_steps.json");
    flyTo("ship");
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_FALSE(tap("left exit")) << "the exits are shut while it takes off";
    EXPECT_TRUE(h.played("metalHandle2"));
    tap("handle");
    EXPECT_TRUE(h.played("placeObject1")) << "the handle answers a second pull with a click";
    auto lamps = h.pictures("images/puzzles/airship/light.png");
    ASSERT_EQ(lamps.size(), 5u);
    h.step(499);
    EXPECT_FALSE(h.played("airshipTakeoff"));
    h.step(1);
    EXPECT_TRUE(h.played("airshipTakeoff"));
    h.step(1900 - 500 + 99);
    EXPECT_DOUBLE_EQ(lamps[3]->alpha, 1);
    EXPECT_LT(lamps[4]->alpha, 1);
    EXPECT_FALSE(steps().airshipMovingFromIsland) << "nothing is set before the last lamp is lit";
    h.step(1);
    EXPECT_TRUE(steps().airshipMovingFromIsland);
    EXPECT_TRUE(steps().airshipMovingToShip);
    EXPECT_EQ(h.writesOf("table_steps.json"), stepsWrites + 1) << "both flags in one save";
    EXPECT_EQ(h.settings().airshipLocation, "ship");

    // The island dock: the airship flies off, nothing but the birds answers, the display stays hidden.
    h.step(400);
    ASSERT_EQ(h.scene(), kIslandDock);
    EXPECT_FALSE(steps().airshipMovingFromIsland) << "cleared as the departure plays";
    h.step(400);
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_FALSE(tap("airship"));
    EXPECT_FALSE(tap("desert path"));
    EXPECT_FALSE(tap("right path"));
    EXPECT_EQ(h.scene(), kIslandDock);
    h.step(3000 - 400 - 1);
    EXPECT_EQ(h.scene(), kIslandDock);
    EXPECT_LT(airship().x, 180);
    h.step(1 + 400);
    EXPECT_EQ(h.scene(), "scenes.seaside_airship_dock");
    // The ship's dock plays the landing, once.
    EXPECT_FALSE(steps().airshipMovingToShip);
    EXPECT_TRUE(steps().hasTravelledToSeaside);
    EXPECT_DOUBLE_EQ(airship().x, 410);
    h.step(5000);
    EXPECT_DOUBLE_EQ(airship().x, 790);
    EXPECT_DOUBLE_EQ(airship().xScale, 0.6);
}

TEST_F(AirshipTest, ThreeFlightsInARowEachLandWhereChosen) {
    activate();
    steps().airshipShipSelectorPlaced = steps().airshipCastleSelectorPlaced = true;
    struct Leg {
        const char* from;
        const char* to;
        const char* lands;
    };
    board("island");
    for (const Leg& leg : {Leg{"island", "ship", "scenes.seaside_airship_dock"},
                           Leg{"ship", "castle", "scenes.castle_airship_dock"}, Leg{"castle", "island", kIslandDock}}) {
        SCOPED_TRACE(leg.from);
        ASSERT_EQ(h.scene(), kCabin);
        EXPECT_EQ(h.settings().airshipLocation, leg.from);
        flyTo(leg.to);
        h.step(2000 + 400 + 3000 + 800);
        EXPECT_EQ(h.scene(), leg.lands);
        EXPECT_EQ(h.settings().airshipLocation, leg.to);
        h.step(5000);
        // Boarding again where it landed.
        tap("airship");
        h.step(2000);
    }
    for (const Dock& dock : airshipDocks()) EXPECT_FALSE(steps().*dock.leaving || steps().*dock.arriving) << dock.key;
}

TEST_F(AirshipTest, ALandingLeftOverFromAFlightCutShortDoesNotTakeThePlayerThere) {
    // Killed during a departure to the castle: its landing was still due.
    activate();
    steps().airshipShipSelectorPlaced = steps().airshipCastleSelectorPlaced = true;
    steps().airshipMovingToCastle = steps().airshipMovingToIsland = true;
    board();
    flyTo("ship");
    h.step(2000 + 400);
    EXPECT_FALSE(steps().airshipMovingToCastle);
    h.step(400 + 3000 + 400);
    EXPECT_EQ(h.scene(), "scenes.seaside_airship_dock");
}

// A build without the sky's dock and the desert's oasis: nothing leads there, and nothing is left
// half-started on the way.
struct MissingPlacesTest : AirshipTest {
    MissingPlacesTest() : AirshipTest{{"castle"}, false, false} {}
    // Still in that scene with its controls, the airship at the island, and no flight due; then
    // that area leads on to the next scene.
    void expectStayedIn(const char* scene, const char* area, const char* next) {
        EXPECT_EQ(h.scene(), scene);
        EXPECT_TRUE(h.game().hud.visible());
        for (const Dock& dock : airshipDocks())
            EXPECT_FALSE(steps().*dock.leaving || steps().*dock.arriving) << dock.key;
        EXPECT_EQ(h.settings().airshipLocation, "island");
        EXPECT_TRUE(tap(area)) << area << " still answers";
        h.step(2000);
        EXPECT_EQ(h.scene(), next);
    }
};

TEST_F(MissingPlacesTest, TheHandleRefusesATakeOffToADockTheBuildLacks) {
    activate();
    steps().airshipPagodaSelectorPlaced = true;
    board();
    flyTo("pagoda");
    EXPECT_TRUE(h.system().loggedContaining("no scene scenes.sky_airship_dock in this build"));
    EXPECT_FALSE(h.played("metalHandle2")) << "the handle does not turn";
    h.step(10000);
    expectStayedIn(kCabin, "left exit", kIslandDock);
}

TEST_F(MissingPlacesTest, ADepartureSavedTowardsADockTheBuildLacksStaysAtItsDock) {
    // Saved by a build that had the sky's dock, in the middle of the flight there.
    steps().airshipMovingFromIsland = steps().airshipMovingToPagoda = true;
    h.settings().airshipLocation = "pagoda";
    h.visit(kIslandDock);
    h.step(4000);
    expectStayedIn(kIslandDock, "airship", kCabin);
}

// The desert path leads to the entrance; in a build without the oasis the step into its cell of the
// sand stays shut, with no sound, and the sand still answers.
TEST_F(MissingPlacesTest, TheDesertPathLeadsInAndAStepToAPlaceTheBuildLacksStaysShutWithoutASound) {
    h.engine().scenes.remove("scenes.desert_oasis");
    h.visit(kIslandDock);
    h.step(1000);
    tap("desert path");
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.desert_entrance");
    h.settings().desertLocation = {7, 3};
    h.visit("scenes.desert_1");
    h.step(1000);
    h.core().takeSoundsPlayed();
    tap("left");
    EXPECT_TRUE(h.system().loggedContaining("no scene scenes.desert_oasis in this build"));
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.desert_1");
    EXPECT_EQ(h.settings().desertLocation, (Settings::Numbers{7, 3}));
    EXPECT_TRUE(h.game().hud.visible());
    for (const auto& sound : h.core().takeSoundsPlayed()) EXPECT_NE(sound, "flash4") << sound;
    EXPECT_TRUE(tap("right"));
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.desert_2");
}

TEST_F(AirshipTest, TheIslandLandingFliesInThenBobs) {
    steps().airshipMovingToIsland = true;
    h.goTo(kIslandDock);
    EXPECT_FALSE(steps().airshipMovingToIsland);
    EXPECT_TRUE(h.played("airshipLanding"));
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_DOUBLE_EQ(airship().x, 610);
    EXPECT_DOUBLE_EQ(airship().xScale, 0.3);
    h.step(5000);
    EXPECT_DOUBLE_EQ(airship().x, 180);
    EXPECT_DOUBLE_EQ(airship().y, 127);
    EXPECT_DOUBLE_EQ(airship().xScale, 0.6);
    // Then it bobs down to 133 and back, two seconds each way.
    h.step(2000);
    EXPECT_DOUBLE_EQ(airship().y, 133);
    h.step(2000);
    EXPECT_DOUBLE_EQ(airship().y, 127);
    h.step(1000);
    EXPECT_GT(airship().y, 127);
}

TEST_F(AirshipTest, ALandingAirshipCanBeBoardedAtOnce) {
    steps().airshipMovingToIsland = true;
    h.settings().airshipLocation = "pagoda";
    h.goTo(kIslandDock);
    h.step(1000);
    h.core().takeSoundsPlayed();
    EXPECT_TRUE(tap("airship"));
    EXPECT_TRUE(h.played("footstepsSoft"));
    EXPECT_EQ(h.settings().airshipLocation, "island");
    h.step(2000);
    EXPECT_EQ(h.scene(), kCabin);
}

// Fast travel brings the player to a dock the airship does not stand at; boarding there makes it
// the airship's dock, and the cabin looks out on it, raises its selector and leads back to it.
TEST_F(AirshipTest, BoardingAtADockReachedOtherwiseMakesItTheCabinsDock) {
    activate();
    steps().airshipCastleSelectorPlaced = true;
    h.settings().airshipLocation = "castle";
    h.visit(kIslandDock);
    EXPECT_TRUE(tap("airship"));
    h.step(2500);
    ASSERT_EQ(h.scene(), kCabin);
    EXPECT_EQ(h.settings().airshipLocation, "island");
    EXPECT_FALSE(h.pictures("images/scenes/scene_airship_island.jpg").empty());
    EXPECT_TRUE(h.pictures("images/scenes/scene_airship_castle.jpg").empty());
    EXPECT_DOUBLE_EQ(selector("island").y, 265);
    EXPECT_DOUBLE_EQ(selector("castle").y, 300);
    tap("island slot");
    EXPECT_EQ(said(), "airshipCurrentSelection");
    tap("right exit");
    h.step(1000);
    EXPECT_EQ(h.scene(), kIslandDock);
}

TEST_F(AirshipTest, ADockKeyNoDockHasIsTakenForTheIsland) {
    h.settings().airshipLocation = "moon";
    h.visit(kCabin);
    EXPECT_TRUE(h.picture("images/scenes/scene_airship_island.jpg").isVisible);
    tap("left exit");
    h.step(1000);
    EXPECT_EQ(h.scene(), kIslandDock);
}

// --- The island dock's birds

TEST_F(AirshipTest, DockBirdsPerchInTheirPatchesAndLeaveInTurn) {
    struct Patch {
        double x0, x1, y0, y1, scale;
    };
    const std::array<Patch, 5> patches{{{680, 738, 150, 177, 0.5},
                                        {620, 690, 190, 200, 0.5},
                                        {750, 810, 150, 190, 0.5},
                                        {860, 930, 130, 170, 0.6},
                                        {850, 920, 180, 215, 0.6}}};
    std::set<double> xsOfFirst;
    bool flown = false;
    for (int visit = 0; visit < 40; ++visit) {
        h.goTo("scenes.desert_entrance");
        h.goTo(kIslandDock);
        std::vector<engine::Node*> birds;
        std::function<void(engine::Group&)> walk = [&](engine::Group& g) {
            for (const auto& child : g.children()) {
                if (child->name == "bird") birds.push_back(child.get());
                if (auto* group = dynamic_cast<engine::Group*>(child.get())) walk(*group);
            }
        };
        walk(h.engine().scenes.current()->view());
        ASSERT_EQ(birds.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const auto& p = patches[i];
            EXPECT_TRUE(birds[i]->x >= p.x0 && birds[i]->x <= p.x1 && birds[i]->y >= p.y0 && birds[i]->y <= p.y1)
                << i << ": " << birds[i]->x << ", " << birds[i]->y;
            EXPECT_DOUBLE_EQ(birds[i]->xScale, p.scale);
        }
        xsOfFirst.insert(birds[0]->x);
        // Every bird perched: touching one sends them off, the second first and the last 300 ms on.
        if (!flown && std::all_of(birds.begin(), birds.end(), [](auto* b) { return b->isVisible; })) {
            flown = true;
            auto at = birds[3]->stageBounds().centre();
            h.tap(at.x, at.y);
            h.step(1);
            EXPECT_FALSE(birds[1]->isVisible);
            EXPECT_TRUE(birds[0]->isVisible);
            h.step(99);
            EXPECT_FALSE(birds[0]->isVisible || birds[2]->isVisible);
            EXPECT_TRUE(birds[3]->isVisible);
            h.step(100);
            EXPECT_FALSE(birds[3]->isVisible);
            EXPECT_TRUE(birds[4]->isVisible);
            h.step(100);
            EXPECT_FALSE(birds[4]->isVisible);
        }
    }
    EXPECT_TRUE(flown);
    EXPECT_GT(xsOfFirst.size(), 1u) << "a new spot on each visit";
}

}  // namespace
}  // namespace velmorra::game

namespace velmorra::game {
namespace {

// On a wide screen the whole dock stands 60 lower: its sky, its birds, its airship and its areas.
TEST(AirshipDockWide, EverythingOfTheDockMovesDownTogether) {
    testing::Harness h{{.windowWidth = 1600, .windowHeight = 800}};
    ASSERT_TRUE(h.game().device.isWide);
    h.game().steps().islandMainPath2FastTravelClosed = true;
    h.goTo(kIslandDock);
    auto& scene = h.picture("images/scenes/scene_island_main_path_2.png");
    engine::Group* content = scene.parent();
    EXPECT_DOUBLE_EQ(content->y, 60);
    EXPECT_EQ(h.picture("images/objects_core/obj_clouds_blue_bg.jpg").parent(), content);
    EXPECT_EQ(h.picture("images/objects/obj_airship_left.png").parent()->parent(), content);
    for (const char* bird :
         {"images/objects/obj_bird_1.png", "images/objects/obj_bird_2.png", "images/objects/obj_bird_3.png"})
        for (auto* still : h.pictures(bird)) EXPECT_EQ(still->parent(), content) << bird;
}

}  // namespace
}  // namespace velmorra::game
