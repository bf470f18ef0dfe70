// A cut-scene that crosses scenes, driven by the progress: a lever pulled in one room opens a door
// in the next, which brings the player back. A game closed at any point of it picks it up sensibly.
// And a step that runs on after its scene is left touches the game only, never the freed view.

#include <memory>

#include <gtest/gtest.h>

#include "game/kit/cut_scene.hpp"
#include "game/kit/hit_area.hpp"
#include "game/kit/kinds.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;

constexpr const char* kRoom = "scenes.ship_crew_room";
constexpr const char* kHall = "scenes.ship_hall";
constexpr engine::Vec2 kLever{700, 340};
constexpr engine::Vec2 kDoorWay{514, 302};

// The room with the lever: pulled, it leads to the hall 600 ms later.
class Room final : public Location {
public:
    explicit Room(Game& g) : Location{{.game = g, .region = regions::seaside}, {.mapKey = "shipCrewRoom"}} {
        lever = display.rect(view(), kLever.x, kLever.y, 20, 100);
        addHitArea(*this, "lever", kLever, {130, 300}, [this] {
            if (steps.shipCrewRoomLeverMoved) return;
            hud.hide();
            playCutSceneStep(*this, {.setsAtStart = {&Steps::shipCrewRoomLeverMoved},
                                     .cues = {{0, [this] { tween(lever, {.rotation = -30.0}, {.time = 500}); }}},
                                     .leadsTo = SceneName{"scenes.ship_hall"},
                                     .leadsAt = 600});
        });
    }
    std::shared_ptr<engine::RectShape> lever;

private:
    void willShow(const engine::Params&) override {
        if (steps.shipCrewRoomLeverMoved) lever->rotation = -30;
    }
};

// The hall: on the first arrival after the lever its door opens, and the player is taken back.
class Hall final : public Location {
public:
    explicit Hall(Game& g) : Location{{.game = g, .region = regions::seaside}, {.mapKey = "shipHall"}} {
        door = display.rect(view(), kDoorWay.x, kDoorWay.y, 180, 370);
        addHitArea(*this, "centre door", kDoorWay, {180, 370}, [this] { ++doorTaps; });
    }
    std::shared_ptr<engine::RectShape> door;
    int doorTaps = 0;

private:
    void willShow(const engine::Params&) override { door->alpha = steps.shipHallCenterDoorOpen ? 0 : 1; }
    void didShow(const engine::Params&) override {
        playIfDue(*this, {.dueWhen = {&Steps::shipCrewRoomLeverMoved},
                          .dueUnless = {&Steps::shipHallCenterDoorOpen},
                          .setsAtStart = {&Steps::shipHallCenterDoorOpen},
                          .cues = {{1200, [this] { tween(door, {.alpha = 0.0}, {.time = 500}); }}},
                          .leadsTo = SceneName{"scenes.ship_crew_room"},
                          .leadsAt = 3000});
    }
};

struct CutSceneTest : ::testing::Test {
    Harness h{{.frame = 1}};
    Room* room = nullptr;
    Hall* hall = nullptr;

    CutSceneTest() { addRooms(); }
    // The scenes of a run; a restart is a new run.
    void addRooms() {
        h.engine().scenes.add(kRoom, [this] {
            auto scene = std::make_unique<Room>(h.game());
            room = scene.get();
            return scene;
        });
        h.engine().scenes.add(kHall, [this] {
            auto scene = std::make_unique<Hall>(h.game());
            hall = scene.get();
            return scene;
        });
    }
    void restart() {
        h.restart();
        addRooms();
    }
    Steps& steps() { return h.game().steps(); }
    [[nodiscard]] bool hudShown() { return h.game().hud.visible(); }
    // Whether a tap there reaches the scene's own area.
    [[nodiscard]] bool takes(engine::Vec2 at) {
        auto hit = h.engine().stage.objectsAt(at);
        return !hit.empty() && hit.front()->name != "";
    }
    void pullLever() {
        h.visit(kRoom);
        ASSERT_TRUE(h.tap(kLever.x, kLever.y));
    }
};

TEST_F(CutSceneTest, TheLeverOpensTheDoorNextDoorAndBringsThePlayerBack) {
    pullLever();
    EXPECT_TRUE(steps().shipCrewRoomLeverMoved);
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(takes(kLever)) << "the room's areas are off while the step plays";
    h.step(599);
    EXPECT_EQ(h.scene(), kRoom);
    h.step(1 + 400);
    ASSERT_EQ(h.scene(), kHall);
    // The hall's step: the door saved open at once, nothing to touch, no display.
    EXPECT_TRUE(steps().shipHallCenterDoorOpen);
    EXPECT_FALSE(hudShown());
    EXPECT_FALSE(takes(kDoorWay));
    EXPECT_DOUBLE_EQ(hall->door->alpha, 1);
    h.step(1200 + 500);
    EXPECT_DOUBLE_EQ(hall->door->alpha, 0);
    h.step(3000 - 1700 + 400 + 1000);
    ASSERT_EQ(h.scene(), kRoom);
    // Back in the room, an ordinary arrival: the lever drawn pulled, the display and the areas back.
    EXPECT_DOUBLE_EQ(room->lever->rotation, -30);
    EXPECT_TRUE(hudShown());
    EXPECT_TRUE(takes(kLever));
    // The hall plays it once: later it is an ordinary place with its door open.
    h.visit(kHall);
    EXPECT_TRUE(hudShown());
    EXPECT_DOUBLE_EQ(hall->door->alpha, 0);
    EXPECT_TRUE(h.tap(kDoorWay.x, kDoorWay.y));
    EXPECT_EQ(hall->doorTaps, 1);
}

TEST_F(CutSceneTest, AGameClosedBeforeTheHallPlaysItThereOnTheNextArrival) {
    pullLever();
    h.step(300);
    restart();
    EXPECT_TRUE(steps().shipCrewRoomLeverMoved);
    EXPECT_FALSE(steps().shipHallCenterDoorOpen);
    EXPECT_EQ(h.settings().currentScene, kRoom);
    // Resumed in the room: an ordinary arrival with the lever pulled.
    h.visit(kRoom);
    EXPECT_EQ(h.scene(), kRoom);
    EXPECT_TRUE(hudShown());
    EXPECT_DOUBLE_EQ(room->lever->rotation, -30);
    // Walking into the hall plays its step, which ends back in the room.
    h.goTo(kHall);
    EXPECT_TRUE(steps().shipHallCenterDoorOpen);
    EXPECT_FALSE(takes(kDoorWay));
    h.step(3000 + 400 + 1000);
    EXPECT_EQ(h.scene(), kRoom);
    EXPECT_TRUE(hudShown());
}

TEST_F(CutSceneTest, AGameClosedDuringTheHallsStepFindsTheDoorOpenAndPlaysNothing) {
    pullLever();
    h.step(600 + 400 + 1000);
    ASSERT_EQ(h.scene(), kHall);
    restart();
    EXPECT_TRUE(steps().shipHallCenterDoorOpen);
    h.visit(kHall);
    EXPECT_TRUE(hudShown());
    EXPECT_DOUBLE_EQ(hall->door->alpha, 0);
    EXPECT_TRUE(takes(kDoorWay));
    h.step(5000);
    EXPECT_EQ(h.scene(), kHall);
}

// A room whose step, 500 ms on, gives the overlays back whatever happens and moves a picture only
// while the room is still shown.
class LeftEarly final : public Location {
public:
    LeftEarly(Game& g, std::weak_ptr<engine::Group>& view)
        : Location{{.game = g, .region = regions::island}, {.mapKey = "ruinsAltar"}} {
        view = viewPtr();
        picture = display.rect(this->view(), 100, 100, 10, 10).get();
    }
    engine::RectShape* picture = nullptr;

private:
    void didShow(const engine::Params&) override {
        game.globals.preventPopups = true;
        // Reaches the view by a plain pointer, as scenes do: only safe while the visit lasts.
        engine::RectShape* moved = picture;
        afterEvenIfLeft(
            500, [](Game& g) { g.globals.preventPopups = false; }, [moved] { moved->x = 300; });
    }
};

TEST(AfterEvenIfLeft, TheGamesPartRunsAfterTheSceneIsFreedAndTheViewsPartDoesNot) {
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "left at once" : "stayed");
        Harness h{{.frame = 1}};
        h.addPlace("scenes.ruins_path");
        std::weak_ptr<engine::Group> view;
        LeftEarly* shown = nullptr;
        h.engine().scenes.add("scenes.ruins_altar", [&] {
            auto scene = std::make_unique<LeftEarly>(h.game(), view);
            shown = scene.get();
            return scene;
        });
        h.goTo("scenes.ruins_altar");
        EXPECT_TRUE(h.game().globals.preventPopups);
        h.step(100);
        if (leaves) {
            h.goTo("scenes.ruins_path");
            h.step(50);
            EXPECT_TRUE(view.expired()) << "the room's view is freed once it is left";
        }
        h.step(500);
        EXPECT_FALSE(h.game().globals.preventPopups);
        if (!leaves) {
            EXPECT_DOUBLE_EQ(shown->picture->x, 300);
        }
    }
}

}  // namespace
}  // namespace velmorra::game
