// The camera that keeps clue photos, the places of the world map, the fast-travel tooltip, and the
// small effects scenes share (the glow, the falling leaves, the shake, the pulse, the drift), on
// the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/json_safe.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using testing::Harness;

// Runs effects on a clock moved one millisecond per frame, and compares positions, alphas, sounds,
// taps and written files with expected values at exact moments. The fixture-based tests share a
// started game whose records are emptied before the test body runs; reading the played sounds
// empties that list again, so the order of reads matters. Tests with a time table read t0 just
// before the effect starts and count from it. The glow tests replace chance with scripted draws
// over a game that is built but not started, while the shake, leaves, pulse and drift tests build
// their own harness and check bounds or exact end states.
constexpr const char* kGate = "scenes.ruins_gate";
constexpr const char* kAltar = "scenes.ruins_altar";

// A started game standing in the ruins gate with its heads-up display shown, on 1 ms frames.
class EffectsTest : public ::testing::Test {
protected:
    // With frames of 1 ms an effect due at, say, 4150 ms is seen at exactly that time; coarser
    // frames would step over the moments the tests name.
    EffectsTest() : h{{.frame = 1}} {
        h.addPlace(kGate);
        h.addPlace(kAltar);
        h.goTo(kGate);
        h.step(1000);
        // Whatever was played or called while arriving at the gate is dropped here, so sounds()
        // and volumeOf() see just what the test itself causes.
        h.core().takeSoundsPlayed();
        h.audio().clearCalls();
    }

    SavedState& state() { return h.game().state; }
    // The volume an effect whose file contains `part` was last played at; -1 when it was not.
    double volumeOf(const std::string& part) {
        // Walks the calls in order and remembers the latest volume of each channel. A play takes
        // the volume its channel has at that moment: volume 0.3 on channel 2, then a play there
        // gives 0.3, and a later change to 0.9 does not alter the result. With several matching
        // plays the last one counts.
        std::map<int, double> volumes;
        double found = -1;
        for (const auto& call : h.audio().calls()) {
            if (call.kind == engine::RecordingAudio::Call::Kind::Volume) volumes[call.channel] = call.volume;
            // A channel whose volume was not set before the play counts as full volume, 1, which
            // keeps it apart from the -1 that means no matching play.
            if (call.kind == engine::RecordingAudio::Call::Kind::Play && call.path.find(part) != std::string::npos)
                found = volumes.contains(call.channel) ? volumes[call.channel] : 1;
        }
        return found;
    }
    // Reading takes the list away: a second call returns only what was played since the first.
    // Tests use this to check that nothing new has sounded.
    [[nodiscard]] std::vector<std::string> sounds() { return h.core().takeSoundsPlayed(); }

    Harness h;
};

// ---------------------------------------------------------------- the camera

// The camera animation's pictures, found in its group.
struct CameraParts {
    // Held, so that the test can look at it after the game has let it go.
    std::shared_ptr<engine::Node> held;
    // Raw pointers into the group. The four below stay null unless the group has exactly four
    // children, so a null check on one of them answers for all four.
    engine::Group* group = nullptr;
    engine::RectShape* blocker = nullptr;
    engine::Image* camera = nullptr;
    engine::Image* viewfinder = nullptr;
    engine::RectShape* flash = nullptr;

    // Must be called while the animation is still on the stage, since a null group gives back
    // empty parts with nothing held.
    static CameraParts of(engine::Group* group) {
        CameraParts parts;
        parts.group = group;
        // shared_from_this() needs the group to be owned by a shared pointer already, which holds
        // for a group that is a child on the stage.
        if (group != nullptr) parts.held = group->shared_from_this();
        if (group == nullptr || group->numChildren() != 4) return parts;
        const auto& c = group->children();
        // The casts are unchecked and rely on the order of the children: blocker, camera,
        // viewfinder, flash. If the animation adds its pictures in another order, this list has to
        // change with it.
        parts.blocker = static_cast<engine::RectShape*>(c[0].get());
        parts.camera = static_cast<engine::Image*>(c[1].get());
        parts.viewfinder = static_cast<engine::Image*>(c[2].get());
        parts.flash = static_cast<engine::RectShape*>(c[3].get());
        return parts;
    }
};

// The list keeps the order of first visits. Showing the first clue again after the second leaves
// both the order and the count of two writes as they were.
TEST_F(EffectsTest, AClueViewsFirstVisitKeepsThePhotoOnceAndSavesIt) {
    EXPECT_TRUE(h.core().showCameraAnimation("sky_room_1_wall"));
    h.settle();
    EXPECT_EQ(state().slideshow.names, (std::vector<std::string>{"sky_room_1_wall"}));
    EXPECT_EQ(h.writesOf("table_slideshow.json"), 1);
    EXPECT_EQ(h.files.text("table_slideshow.json"), "[\"sky_room_1_wall\"]");

    // 9000 ms is longer than the 8000 ms the camera plays, so the next animation starts with the
    // previous one gone.
    h.step(9000);
    EXPECT_TRUE(h.core().showCameraAnimation("castle_tower_2_wall"));
    h.step(9000);
    EXPECT_TRUE(h.core().showCameraAnimation("sky_room_1_wall"));
    h.settle();
    EXPECT_EQ(state().slideshow.names, (std::vector<std::string>{"sky_room_1_wall", "castle_tower_2_wall"}));
    EXPECT_EQ(h.writesOf("table_slideshow.json"), 2) << "a photo already held is not written again";
    EXPECT_NE(h.core().cameraAnimation(), nullptr) << "but the camera plays all the same";

    // Taking a photo alone keeps nothing.
    h.step(9000);
    EXPECT_TRUE(h.core().takePhoto("sky_floor_2_wall"));
    h.settle();
    EXPECT_FALSE(state().slideshow.contains("sky_floor_2_wall"));
    EXPECT_EQ(h.writesOf("table_slideshow.json"), 2);
}

// The blocker and the flash must cover the whole 1024 by 768 picture, which is why both are
// centred on (512, 384) with that full size.
TEST_F(EffectsTest, TheCameraSwingsInDivesFlashesAndLeavesInEightSeconds) {
    h.game().inventory.showItemsHolder();
    // Gives the satchel a second to open, so that its closing below is caused by the camera.
    h.step(1000);
    Millis t0 = h.now();
    h.core().showCameraAnimation("ruins_temple_left_wall");
    // Taken before the clock moves, because after 8000 ms cameraAnimation() gives null and the
    // pictures could no longer be reached.
    auto parts = CameraParts::of(h.core().cameraAnimation());
    ASSERT_NE(parts.camera, nullptr);
    EXPECT_EQ(h.engine().stage.root().children().back().get(), parts.group) << "above everything on screen";
    EXPECT_FALSE(h.game().inventory.itemsHolderOpen()) << "the satchel closes";

    EXPECT_EQ(parts.camera->path, "images/camera/obj_camera.png");
    EXPECT_EQ(parts.viewfinder->path, "images/camera/viewfinder/ruins_temple_left_wall.jpg");
    EXPECT_EQ((engine::Vec2{parts.viewfinder->x, parts.viewfinder->y}), (engine::Vec2{512, 384}));
    for (auto* rect : {parts.blocker, parts.flash}) {
        EXPECT_EQ((engine::Vec2{rect->x, rect->y}), (engine::Vec2{512, 384}));
        EXPECT_DOUBLE_EQ(rect->width, 1024);
        EXPECT_DOUBLE_EQ(rect->height, 768);
    }
    EXPECT_EQ(parts.flash->fill.color, (engine::Color{1, 1, 1, 1}));

    struct Camera {
        Millis at;
        double x, y, rotation, alpha, scale;
    };
    // The camera is in place at 2000 ms, grows to 15 times its size by 3000, holds until 5000 and
    // is back at 6000. At 2500 it is halfway: x is (645 + 2500) / 2 = 1572.5, y is (500 + 1965) /
    // 2 = 1232.5 and the scale is (1 + 15) / 2 = 8. It comes in from x 1280 but leaves towards
    // 1290, so the way out is not the mirror of the way in.
    for (Camera c : std::vector<Camera>{{0, 1280, 120, 25, 0.5, 1},
                                        {2000, 645, 500, 0, 1, 1},
                                        {2500, 1572.5, 1232.5, 0, 1, 8},
                                        {3000, 2500, 1965, 0, 1, 15},
                                        {5000, 2500, 1965, 0, 1, 15},
                                        {6000, 645, 500, 0, 1, 1},
                                        {7999, 1290, 120, 25, 0.5, 1}}) {
        h.stepTo(t0 + c.at);
        SCOPED_TRACE("at " + std::to_string(c.at) + " ms");
        // One millisecond before the end the camera may still be a fraction short of its last
        // place, so that row gets a wider tolerance. The scale has none, because it is already
        // back at 1 by then.
        EXPECT_NEAR(parts.camera->x, c.x, c.at == 7999 ? 1 : 1e-9);
        EXPECT_NEAR(parts.camera->y, c.y, c.at == 7999 ? 1 : 1e-9);
        EXPECT_NEAR(parts.camera->rotation, c.rotation, c.at == 7999 ? 0.1 : 1e-9);
        EXPECT_NEAR(parts.camera->alpha, c.alpha, c.at == 7999 ? 0.01 : 1e-9);
        EXPECT_NEAR(parts.camera->xScale, c.scale, 1e-9);
        EXPECT_NEAR(parts.camera->yScale, c.scale, 1e-9);
    }
    h.stepTo(t0 + 8000);
    EXPECT_EQ(h.core().cameraAnimation(), nullptr);
    // The group can still be read here because parts.held keeps it alive after the stage has
    // dropped it.
    EXPECT_EQ(parts.group->parent(), nullptr) << "every camera object is gone";
}

// The table pins the start, middle and end of each fade. The viewfinder comes in from 2100 to 3500
// ms, so at 2800 it stands at 700 / 1400 = 0.5, and it goes out from 4800 to 5900 with its half at
// 5350. The flash rises and falls in 100 ms each way, while the viewfinder is fully shown.
TEST_F(EffectsTest, TheViewfinderAndTheFlashKeepTheirMoments) {
    Millis t0 = h.now();
    h.core().takePhoto("desert_entrance_stump");
    auto parts = CameraParts::of(h.core().cameraAnimation());
    ASSERT_NE(parts.viewfinder, nullptr);
    struct Moment {
        Millis at;
        double viewfinder, flash;
    };
    for (Moment m : std::vector<Moment>{{2100, 0, 0},
                                        {2800, 0.5, 0},
                                        {3500, 1, 0},
                                        {4100, 1, 0},
                                        {4150, 1, 0.5},
                                        {4200, 1, 1},
                                        {4250, 1, 0.5},
                                        {4300, 1, 0},
                                        {4800, 1, 0},
                                        {5350, 0.5, 0},
                                        {5900, 0, 0}}) {
        h.stepTo(t0 + m.at);
        EXPECT_NEAR(parts.viewfinder->alpha, m.viewfinder, 1e-9) << "at " << m.at << " ms";
        EXPECT_NEAR(parts.flash->alpha, m.flash, 1e-9) << "at " << m.at << " ms";
    }
}

TEST_F(EffectsTest, TheCamerasSoundsComeAtTheirMomentsAndVolumes) {
    Millis t0 = h.now();
    h.core().takePhoto("castle_tower_2_wall");
    struct Sound {
        Millis at;
        const char* name;
        double factor;
    };
    for (Sound s : std::vector<Sound>{{850, "cameraSwipeOn", 0.12}, {4100, "cameraPhoto", 0.5}, {6500, "cameraSwipeOff", 0.15}}) {
        // Looking one millisecond before and then at the moment itself ties the sound to a single
        // frame. The first read also empties the list, so the second holds this sound alone.
        h.stepTo(t0 + s.at - 1);
        EXPECT_TRUE(sounds().empty()) << "before " << s.name;
        h.stepTo(t0 + s.at);
        EXPECT_EQ(sounds(), (std::vector<std::string>{s.name}));
        // The expected volume is a share of the player's setting, so the camera's click at 0.5
        // plays at half of whatever the player chose.
        EXPECT_NEAR(volumeOf(soundFile(s.name)), h.settings().soundVolume * s.factor, 1e-9) << s.name;
    }
    h.stepTo(t0 + 9000);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(EffectsTest, TapsDoNothingUntilThePhotoIsTakenThenThePlayerPlaysOn) {
    Millis t0 = h.now();
    h.core().showCameraAnimation("sky_floor_2_wall");
    h.stepTo(t0 + 1000);
    // tapMiddle() gives true both when the camera swallows the tap and when the scene answers it,
    // so the scene's own tap count is what tells the two apart.
    EXPECT_TRUE(h.tapMiddle());
    // 4799 is the last millisecond at which taps are held back; the check at 4800 shows the other
    // side of that limit.
    h.stepTo(t0 + 4799);
    EXPECT_TRUE(h.tapMiddle());
    // The heads-up display is no way round: nothing of it is in front of the camera.
    h.tap(h.engine().stage.screenLeft() + 45, h.engine().stage.screenTop() + 45);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_EQ(h.probe.taps[kGate], 0);

    h.stepTo(t0 + 4800);
    EXPECT_TRUE(h.tapMiddle());
    EXPECT_EQ(h.probe.taps[kGate], 1) << "the camera still leaves, but the scene answers";
}

// A second photo does not cut the first one short. Started at 0 and 1000 ms, they end at 8000 and
// 9000, so for seven seconds both groups are on the stage.
TEST_F(EffectsTest, TwoPhotosInARowEachEndOnTheirOwnTime) {
    Millis t0 = h.now();
    h.core().takePhoto("sky_room_1_wall");
    // A shared pointer, not the raw one, because the group's parent is looked at after the game
    // has let the group go.
    auto first = h.core().cameraAnimation()->shared_from_this();
    h.stepTo(t0 + 1000);
    h.core().takePhoto("sky_floor_2_wall");
    auto second = h.core().cameraAnimation()->shared_from_this();
    ASSERT_NE(first, second);
    h.stepTo(t0 + 8000);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_NE(second->parent(), nullptr);
    // cameraAnimation() names the newest group. The end of the first must leave it alone, or the
    // second would be lost from view a second too early.
    EXPECT_EQ(h.core().cameraAnimation(), second.get());
    h.stepTo(t0 + 9000);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(h.core().cameraAnimation(), nullptr);
}

// The camera does not belong to the scene it was started in: after the change it is at the same
// scale at 3000 ms, and gone at the same 8000 ms, as without one.
TEST_F(EffectsTest, TheCameraPlaysOnThroughAChangeOfScene) {
    Millis t0 = h.now();
    h.core().takePhoto("sky_room_1_wall");
    auto parts = CameraParts::of(h.core().cameraAnimation());
    h.stepTo(t0 + 1000);
    h.goTo(kAltar);
    // Still counted from t0, so whatever time goTo() used is part of these 3000 ms and not added
    // to them.
    h.stepTo(t0 + 3000);
    EXPECT_NEAR(parts.camera->xScale, 15, 1e-9);
    h.stepTo(t0 + 8000);
    EXPECT_EQ(parts.group->parent(), nullptr);
}

struct Removal {
    // Becomes part of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores. The same holds for the other case tables in this program.
    const char* what;
    std::vector<std::string> before;
    const char* removed;
    std::vector<std::string> after;
};

class RemovePhotoTest : public EffectsTest, public ::testing::WithParamInterface<Removal> {};

// The list is saved and the slide number reset whatever the list held, so a call for a photo that
// is not there costs one write of each file too.
TEST_P(RemovePhotoTest, TheSolvedPuzzlesPhotoLeavesTheCameraAndTheSlideshowStartsOver) {
    const Removal r = GetParam();
    state().slideshow.names = r.before;
    // Any slide number will do here; it has to be set so that the reset has something to clear.
    h.settings().cameraSlideNumber = {3};
    // The writes caused by this setup have to be done before they are counted, or they would be
    // mixed up with those of the removal.
    h.settle();
    int slideshowWrites = h.writesOf("table_slideshow.json");
    int settingsWrites = h.settingsWrites();

    h.core().removeCameraPhoto(CluePhotoName::unchecked(r.removed));
    h.settle();
    EXPECT_EQ(state().slideshow.names, r.after);
    EXPECT_EQ(h.writesOf("table_slideshow.json"), slideshowWrites + 1) << "saved even when nothing went";
    EXPECT_TRUE(h.settings().cameraSlideNumber.empty());
    EXPECT_EQ(h.settingsWrites(), settingsWrites + 1);
    auto saved = engine::parseJsonObject(h.files.text("table_settings.json").value_or("{}"));
    ASSERT_TRUE(saved);
    // No slide is saved as an empty string. The default is a JSON null, so a file that lacks the
    // key fails this check and does not pass for an empty number.
    EXPECT_EQ(saved->value("cameraSlideNumber", nlohmann::json{}), "");

    // The count on the camera button follows at once.
    auto& hud = h.game().hud;
    ASSERT_TRUE(hud.hudCameraCountText && hud.hudCameraCountBubble);
    // With no photos left the count is hidden by its alpha, not by its text, so the text is left
    // unchecked in this case.
    if (r.after.empty()) {
        EXPECT_DOUBLE_EQ(hud.hudCameraCountText->alpha, 0);
        EXPECT_DOUBLE_EQ(hud.hudCameraCountBubble->alpha, 0);
    } else {
        EXPECT_EQ(hud.hudCameraCountText->text(), std::to_string(r.after.size()));
        EXPECT_DOUBLE_EQ(hud.hudCameraCountText->alpha, 1);
        EXPECT_DOUBLE_EQ(hud.hudCameraCountBubble->alpha, 1);
    }
}

// The cases run from one copy to none and to several. In the last, the list holds the same name
// first and third, and both go while the photo between them stays, so removal must not stop at the
// first match.
INSTANTIATE_TEST_SUITE_P(
    Photos, RemovePhotoTest,
    ::testing::Values(
        Removal{"theOnlyPhoto", {"sky_room_1_wall"}, "sky_room_1_wall", {}},
        Removal{"oneOfThree",
                {"ruins_temple_left_wall", "sky_room_1_wall", "castle_tower_2_wall"},
                "sky_room_1_wall",
                {"ruins_temple_left_wall", "castle_tower_2_wall"}},
        Removal{"onePhotoNotHeld", {"castle_tower_2_wall"}, "sky_room_1_wall", {"castle_tower_2_wall"}},
        Removal{"anEmptyCamera", {}, "desert_entrance_stump", {}},
        Removal{"everyCopyOfADamagedList",
                {"sky_floor_2_wall", "desert_entrance_stump", "sky_floor_2_wall"},
                "sky_floor_2_wall",
                {"desert_entrance_stump"}}),
    [](const auto& test) { return std::string{test.param.what}; });

// Several puzzles can ask for the same photo to be removed. Calls two to four find it gone and
// must leave the remaining photo in place.
TEST_F(EffectsTest, TheFirstOfFourSpinnersSolvedTakesThePhotoAndTheOthersFindNothing) {
    state().slideshow.names = {"sky_room_1_wall", "sky_floor_2_wall"};
    for (int spinner = 1; spinner <= 4; ++spinner) {
        h.core().removeCameraPhoto("sky_room_1_wall");
        h.settle();
        EXPECT_EQ(state().slideshow.names, (std::vector<std::string>{"sky_floor_2_wall"})) << "spinner " << spinner;
    }
}

// ---------------------------------------------------------------- the world map

TEST_F(EffectsTest, APlaceIsMarkedOnceAndTheFileWrittenOnce) {
    // Counted first and compared as a difference, so the test does not depend on what the arrival
    // in the fixture may have written.
    int writes = h.writesOf("table_map.json");
    EXPECT_TRUE(h.core().updateMap("ruinsAltar"));
    h.settle();
    EXPECT_TRUE(state().mapScenes.contains("ruinsAltar"));
    EXPECT_EQ(h.writesOf("table_map.json"), writes + 1);
    auto saved = engine::parseJsonObject(h.files.text("table_map.json").value_or("{}"));
    ASSERT_TRUE(saved);
    // The default is false, so a missing key fails just as a false one does.
    EXPECT_EQ(saved->value("ruinsAltar", false), true);

    // True is returned for a place already marked as well, so the result does not tell a new mark
    // from an old one; the unchanged write count does.
    EXPECT_TRUE(h.core().updateMap("ruinsAltar"));
    h.settle();
    EXPECT_EQ(h.writesOf("table_map.json"), writes + 1);

    // The version that takes a name at run time answers whether it is a map key. An unknown name
    // gives false, marks nothing and is logged.
    EXPECT_TRUE(h.core().updateMapNamed("tower"));
    EXPECT_FALSE(h.core().updateMapNamed("ruins_altar")) << "a scene's name is no map key";
    EXPECT_FALSE(h.core().updateMapNamed("nowhere"));
    h.settle();
    EXPECT_FALSE(state().mapScenes.contains("nowhere"));
    EXPECT_TRUE(h.system().loggedContaining("nowhere"));
}

// The scene's short name from a map key: an underscore before each capital and each run of
// digits, all in lower case ("caravan1Back" gives "caravan_1_back").
std::string shortNameOf(std::string_view key) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        // The cast to unsigned char is needed because the character functions are undefined for
        // negative values, which a plain char can hold.
        bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        // Only the first digit of a run gets the underscore, so "room12" would give "room_12" and
        // not "room_1_2". The test on i keeps key[i - 1] inside the string and spares a leading
        // digit the underscore; a leading capital would still get one.
        bool startsDigits = digit && i > 0 && std::isdigit(static_cast<unsigned char>(key[i - 1])) == 0;
        if (std::isupper(static_cast<unsigned char>(c)) != 0 || startsDigits) out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Ties the list of map keys to the list of scenes, so that a key added or renamed without a scene
// to match is caught here.
TEST(MapKeys, NinetyOneKeysEachTheCamelCaseNameOfALocationSave2Exceptions) {
    std::set<std::string_view> unique(kMapKeys.begin(), kMapKeys.end());
    // The set drops duplicates, so a key entered twice in place of another would bring the count
    // below 91.
    EXPECT_EQ(unique.size(), 91u);
    for (auto key : kMapKeys) {
        // These two keys do not turn into a scene's name by the rule, so they are skipped here,
        // and the desert's two scenes are looked up by their full names below.
        if (key == "desert" || key == "tower") continue;
        EXPECT_TRUE(isSceneName("scenes." + shortNameOf(key))) << key;
    }
    for (const char* grid : {"scenes.desert_1", "scenes.desert_2"}) EXPECT_TRUE(isSceneName(grid)) << grid;
    EXPECT_TRUE(isSceneName("scenes.cavern_room_1_wall_puzzle"));
    EXPECT_FALSE(isMapKey("ruinsGateLeftPuzzle")) << "puzzles mark no place";
    EXPECT_FALSE(isMapKey("desert1"));
}

TEST(FastTravelPlaces, FourteenPlacesEachWithAFlagNamedAfterItsMapKey) {
    std::set<std::string_view> flags;
    for (const auto& place : kFastTravelPlaces) {
        Steps steps;
        // Sets one flag in a fresh Steps through the place's member pointer. flagsSet() then lists
        // that flag alone, which is how the test learns its name from the pointer.
        steps.*place.tooltipShown = true;
        auto set = steps.flagsSet();
        ASSERT_EQ(set.size(), 1u);
        flags.insert(set[0]);
        std::string shortName{place.scene.view().substr(std::string_view{"scenes."}.size())};
        std::string key;
        for (std::size_t i = 0; i < shortName.size(); ++i) {
            if (shortName[i] == '_') continue;
            // The reverse of shortNameOf(): underscores are dropped and the character after one is
            // raised. "sky_2_path" gives "sky2Path"; the digit passes through toupper unchanged.
            bool raise = i > 0 && shortName[i - 1] == '_';
            key += raise ? static_cast<char>(std::toupper(static_cast<unsigned char>(shortName[i]))) : shortName[i];
        }
        EXPECT_TRUE(isMapKey(key)) << key;
        EXPECT_EQ(set[0], key + "FastTravelClosed");
        EXPECT_TRUE(isFastTravelFlag(place.tooltipShown));
    }
    // Two places sharing a flag would collapse in the set. The second of them would then not show
    // its tooltip once the first had been visited.
    EXPECT_EQ(flags.size(), 14u);
    EXPECT_FALSE(isFastTravelFlag(&Steps::completedGame));
}

// ---------------------------------------------------------------- the fast-travel tooltip

class FastTravelTest : public EffectsTest {
protected:
    Tooltip& tooltip() { return h.game().hud.fastTravelTooltip; }
    engine::RectShape& area() { return *h.game().hud.fastTravelTooltipToucharea; }
    // Worked out anew on each call, because the box moves with the sliding tooltip and an earlier
    // point may no longer lie on it.
    [[nodiscard]] engine::Vec2 onTheBox() { return tooltip().bg->localToStage({0, 0}); }
};

TEST_F(FastTravelTest, TheFirstVisitShowsTheTooltipAndSlidesItTowardsTheMapButton) {
    ASSERT_TRUE(tooltip().group);
    EXPECT_DOUBLE_EQ(tooltip().group->alpha, 0);
    EXPECT_FALSE(area().canTakeTouches()) << "takes no touch before it is shown";

    Millis t0 = h.now();
    // The member pointer picks the place. One call sets its flag, saves the steps, plays the sound
    // and starts the tooltip.
    EXPECT_TRUE(h.core().showFastTravelTooltip(&Steps::forest1FastTravelClosed));
    h.settle();
    EXPECT_TRUE(h.game().steps().forest1FastTravelClosed);
    auto saved = engine::parseJsonObject(h.files.text("table_steps.json").value_or("{}"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("forest1FastTravelClosed", false), true);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"bling1"}));
    EXPECT_NEAR(volumeOf(soundFile("bling1")), h.settings().soundVolume * 0.6, 1e-9);
    EXPECT_EQ(tooltip().text->text(), "You can now travel back here quickly from the map");
    EXPECT_EQ(tooltip().text->key, "fastTravelPossible");

    struct Moment {
        Millis at;
        double alpha, y;
    };
    // The tooltip fades in over the first 200 ms where it stands, then has moved 30 units by 1200.
    // The row at 5000 shows that it does not leave by itself.
    for (Moment m : std::vector<Moment>{{0, 0, 0}, {100, 0.5, 0}, {200, 1, 0}, {1200, 1, 30}, {5000, 1, 30}}) {
        h.stepTo(t0 + m.at);
        EXPECT_NEAR(tooltip().group->alpha, m.alpha, 1e-9) << "at " << m.at << " ms";
        EXPECT_NEAR(tooltip().group->y, m.y, 1e-9) << "at " << m.at << " ms";
    }

    // Only the first time.
    EXPECT_FALSE(h.core().showFastTravelTooltip(&Steps::forest1FastTravelClosed));
    EXPECT_TRUE(sounds().empty());
}

// The end of the slide at 1200 ms changes what a tap does. Before it the tap is taken and nothing
// happens; from then on the tap hides the tooltip at once and still reaches the scene beneath.
TEST_F(FastTravelTest, ATapWhileItSlidesInIsSwallowedAndOneAfterItSettlesDismissesItAndGoesOn) {
    Millis t0 = h.now();
    h.core().showFastTravelTooltip(&Steps::sky2PathFastTravelClosed);
    h.stepTo(t0 + 700);
    EXPECT_TRUE(h.tapMiddle());
    EXPECT_EQ(h.probe.taps[kGate], 0);
    EXPECT_DOUBLE_EQ(tooltip().group->alpha, 1);

    h.stepTo(t0 + 1200);
    EXPECT_TRUE(h.tapMiddle());
    EXPECT_EQ(h.probe.taps[kGate], 1) << "the tap works where it lands";
    EXPECT_DOUBLE_EQ(tooltip().group->alpha, 0);
    EXPECT_FALSE(area().canTakeTouches());

    // With the area no longer taking touches, this tap goes straight to the scene, which brings
    // its count to 2.
    h.tapMiddle();
    EXPECT_EQ(h.probe.taps[kGate], 2);
}

TEST_F(FastTravelTest, ATapOnTheBoxCountsAsATapOnTheArea) {
    h.core().showFastTravelTooltip(&Steps::islandMainPath2FastTravelClosed);
    // 600 ms is in the middle of the slide; the further 1000 ms below bring the tooltip to 1600,
    // past the 1200 at which it settles.
    h.step(600);
    auto box = onTheBox();
    EXPECT_TRUE(h.tap(box.x, box.y)) << "swallowed while it slides";
    EXPECT_DOUBLE_EQ(tooltip().group->alpha, 1);
    h.step(1000);
    h.tap(onTheBox().x, onTheBox().y);
    EXPECT_DOUBLE_EQ(tooltip().group->alpha, 0);
}

// The tooltip belongs to the heads-up display, so a scene change leaves both its alpha and its
// place alone. The tap that dismisses it counts for the new scene.
TEST_F(FastTravelTest, TheTooltipStaysThroughChangesOfSceneUntilTapped) {
    h.core().showFastTravelTooltip(&Steps::ruinsTempleFastTravelClosed);
    h.step(1500);
    h.core().fadeToScene(kAltar);
    h.step(2000);
    EXPECT_EQ(h.scene(), kAltar);
    EXPECT_DOUBLE_EQ(tooltip().group->alpha, 1);
    EXPECT_DOUBLE_EQ(tooltip().group->y, 30);
    h.tapMiddle();
    EXPECT_DOUBLE_EQ(tooltip().group->alpha, 0);
    EXPECT_EQ(h.probe.taps[kAltar], 1);
}

TEST_F(FastTravelTest, EachPlaceShowsItOnItsOwnFirstVisit) {
    for (const auto& place : kFastTravelPlaces) {
        SCOPED_TRACE(place.scene.str());
        EXPECT_TRUE(h.core().showFastTravelTooltip(place.tooltipShown));
        // 1300 ms is just past the end of the slide. A tap before 1200 would be swallowed, and the
        // tooltip would still be up when the next place shows its own.
        h.step(1300);
        h.tapMiddle();
        EXPECT_FALSE(h.core().showFastTravelTooltip(place.tooltipShown));
    }
}

// ---------------------------------------------------------------- the glow, with chance scripted

// Chance as a test writes it: each call takes the next value given, or the low end (0 for a
// fraction) once they run out.
class ScriptedRandom final : public engine::Random {
public:
    int range(int lo, int hi) override {
        // Recorded before the script is looked at, so ranges.size() counts each call even when no
        // values are left. The glow tests read it as the number of rounds begun.
        ranges.push_back({lo, hi});
        if (nextRange.empty()) return lo;
        int v = nextRange.front();
        nextRange.pop_front();
        // A scripted value outside the bounds is pulled to the nearer one, and std::min and
        // std::max let the bounds come in either order, as std::clamp needs them sorted.
        return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
    }
    // Neither recorded nor clamped: the test has to script fractions that make sense itself.
    double unit() override {
        if (nextUnit.empty()) return 0;
        double v = nextUnit.front();
        nextUnit.pop_front();
        return v;
    }
    std::deque<int> nextRange;
    std::deque<double> nextUnit;
    std::vector<std::pair<int, int>> ranges;
};

// A game that is built but not started, over an engine whose chance the test writes.
struct ScriptedGame {
    ScriptedGame() { engine.stage.fitWindow(1024, 768); }
    // One update per millisecond, so an animation of 600 ms ends on exactly the 600th step and
    // whatever follows it starts in that same frame.
    void step(Millis ms) {
        for (Millis i = 0; i < ms; ++i) {
            clock.advance(1);
            engine.update();
        }
    }
    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, and the network refers to the mailbox, the engine to everything above it and the
    // game to the engine.
    engine::ManualClock clock{0};
    ScriptedRandom random;
    velmorra::test::FakeTextMeasurer text;
    testing::AnyImageSource images;
    testing::FakeFiles files;
    engine::Mailbox mailbox;
    engine::OfflineNetwork network{mailbox};
    velmorra::test::FakeSystem system;
    engine::RecordingAudio audio;
    engine::Engine engine{{clock, random, text, images, files, network, system, audio, mailbox}};
    Game game{engine, BuildConfig{}};
};

struct GlowCase {
    const char* what;
    double alpha;       // of the object at the start
    int duration;       // the random duration drawn
    double target;      // the random alpha drawn
    double lowest, highest;
    // The drawn alpha brought within lowest and highest: a draw of 0.2 with bounds 0.5 and 1 goes
    // to 0.5.
    double reached;     // where it goes
    // The distance times 2000 ms, so from 1 to 0.7 takes 0.3 * 2000 = 600. The drawn duration is
    // used only when the object already stands at its target.
    Millis time;        // over how long
};

class GlowTest : public ::testing::TestWithParam<GlowCase> {};

TEST_P(GlowTest, TheAlphaMovesToAChanceTargetWithinTheBoundsAtHalfAUnitASecond) {
    const GlowCase c = GetParam();
    ScriptedGame g;
    auto node = g.engine.display.rect(g.engine.stage.root(), 0, 0, 10, 10);
    node->alpha = c.alpha;
    // One duration for the first round. The second round finds the script empty and draws the low
    // end, 500, which the expected time further down counts on.
    g.random.nextRange = {c.duration};
    g.random.nextUnit = {c.target};
    g.game.core.glow(node, c.lowest, c.highest);
    // A round draws its duration once at its start, even when the distance decides the time and
    // the drawn value goes unused.
    ASSERT_EQ(g.random.ranges.size(), 1u);
    EXPECT_EQ(g.random.ranges[0], (std::pair<int, int>{500, 800}));

    g.step(c.time / 2);
    EXPECT_NEAR(node->alpha, (c.alpha + c.reached) / 2, 0.002);
    // The next round starts with the usual bounds: it aims at 0.9 over 0.2 of alpha from 0.7.
    g.random.nextUnit = {0.9};
    // The rest of the round, written as a difference so that the two halves add up to c.time when
    // it is odd.
    g.step(c.time - c.time / 2);
    EXPECT_DOUBLE_EQ(node->alpha, c.reached);
    EXPECT_EQ(g.random.ranges.size(), 2u) << "a new round began";
    double from = node->alpha;
    // The usual bounds of 0.5 and 1 apply from the second round on, whatever the first call
    // passed. In the case with bounds 0.2 and 0.4 the object therefore goes on from 0.4 to 0.9, in
    // 1000 ms.
    double next = std::clamp(0.9, 0.5, 1.0);
    Millis nextTime = from == next ? 500 : static_cast<Millis>(std::llround(std::abs(from - next) * 2000));
    g.step(std::max<Millis>(1, nextTime));
    EXPECT_NEAR(node->alpha, next, 1e-9);
}

// The last case starts at 0.3 and draws 0.9, which its bound brings down to 0.4, so it takes 0.1 *
// 2000 = 200 ms. The case of 0.999 covers a very short round: 0.001 * 2000 = 2 ms.
INSTANTIATE_TEST_SUITE_P(
    Rounds, GlowTest,
    ::testing::Values(GlowCase{"fromFullToAChanceAlpha", 1, 650, 0.7, 0.5, 1, 0.7, 600},
                      GlowCase{"aLowDrawIsRaisedToTheLowest", 1, 650, 0.2, 0.5, 1, 0.5, 1000},
                      GlowCase{"aDrawJustUnderOneTakesAMoment", 1, 650, 0.999, 0.5, 1, 0.999, 2},
                      GlowCase{"alreadyThereTakesTheDrawnTime", 0.7, 650, 0.7, 0.5, 1, 0.7, 650},
                      GlowCase{"fromBelowTheBounds", 0.2, 700, 0.6, 0.5, 1, 0.6, 800},
                      GlowCase{"boundsOfItsOwn", 0.3, 700, 0.9, 0.2, 0.4, 0.4, 200}),
    [](const auto& test) { return std::string{test.param.what}; });

TEST(Glow, FromFullAlphaEveryRoundStaysBetweenHalfAndOneAndTakesAtMostASecond) {
    ScriptedGame g;
    auto node = g.engine.display.rect(g.engine.stage.root(), 0, 0, 10, 10);
    // Draws over the whole range of chance.
    for (int i = 0; i < 50; ++i) g.random.nextUnit.push_back((i * 37 % 100) / 100.0);
    g.game.core.glow(node);
    double low = 1, high = 0;
    std::size_t rounds = 0;
    Millis sinceRound = 0, longest = 0;
    // Twenty seconds outlast short rounds as well as long ones. Should the 50 scripted draws run
    // out, further ones give 0, which is raised to 0.5 and so stays within the bounds checked
    // below.
    for (Millis t = 0; t < 20'000; ++t) {
        g.step(1);
        low = std::min(low, node->alpha);
        high = std::max(high, node->alpha);
        ++sinceRound;
        // A new entry in ranges marks the start of a round, so the milliseconds between two of
        // them are the length of the round in between.
        if (g.random.ranges.size() != rounds) {
            rounds = g.random.ranges.size();
            longest = std::max(longest, sinceRound);
            sinceRound = 0;
        }
    }
    EXPECT_GE(low, 0.5);
    EXPECT_LE(high, 1.0);
    // The bounds are 0.5 apart, so the longest way is 0.5 * 2000 = 1000 ms.
    EXPECT_LE(longest, 1000);
    EXPECT_GT(rounds, 20u);
}

TEST(Glow, EndsWhenItsObjectsTransitionsAreCancelledOrTheObjectIsRemoved) {
    ScriptedGame g;
    auto cancelled = g.engine.display.rect(g.engine.stage.root(), 0, 0, 10, 10);
    auto removed = g.engine.display.rect(g.engine.stage.root(), 0, 0, 10, 10);
    g.random.nextUnit = {0.6, 0.6};
    g.game.core.glow(cancelled);
    g.game.core.glow(removed);
    g.step(100);
    // Cancelling must also stop the follow-up: the glow goes on by starting a new round when one
    // ends, and a cancelled round must not count as ended.
    g.engine.tweens.cancelNode(*cancelled);
    double where = cancelled->alpha;
    g.step(3000);
    EXPECT_DOUBLE_EQ(cancelled->alpha, where);

    removed->removeSelf();
    // The count covers both objects, but the cancelled one is already quiet, so any growth from
    // here on would come from the removed one.
    std::size_t rounds = g.random.ranges.size();
    g.step(3000);
    EXPECT_EQ(g.random.ranges.size(), rounds) << "no new round for a removed object";
}

// ---------------------------------------------------------------- the shake

struct ShakeCase {
    const char* what;
    int count, magnitude;
    double xScale, yScale;
    // 50 ms to enlarge, 30 ms for each of count steps, and 30 ms to go back: for 120 that is 50 +
    // 3600 + 30 = 3680, and for 10 it is 380.
    Millis length;
};

class ShakeTest : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(ShakeTest, MovesOnlyUpAndLeftSlightlyEnlargedAndEndsExactlyWhereItBegan) {
    const ShakeCase c = GetParam();
    Harness h{{.frame = 1}};
    auto view = h.engine().display.group(h.engine().stage.root());
    // Whole numbers on purpose: offsets are whole too, so the position at the end of a step can be
    // checked by rounding it.
    view->setPosition(40, 30);
    view->xScale = c.xScale;
    view->yScale = c.yScale;
    Millis t0 = h.now();
    EXPECT_TRUE(h.core().shakeScreen(view, c.count, c.magnitude));
    double minX = 40, minY = 30, maxX = 40, maxY = 30;
    for (Millis t = 1; t < c.length; ++t) {
        h.stepTo(t0 + t);
        minX = std::min(minX, view->x), maxX = std::max(maxX, view->x);
        minY = std::min(minY, view->y), maxY = std::max(maxY, view->y);
        // From 50 ms until the last 30 ms the object is held at 1.005 times its own scale, not at
        // 1.005 flat. The case with scales 2 and 0.5 expects 2.01 and 0.5025.
        if (t >= 50 && t <= c.length - 30) {
            ASSERT_DOUBLE_EQ(view->xScale, c.xScale * 1.005) << t;
            ASSERT_DOUBLE_EQ(view->yScale, c.yScale * 1.005) << t;
        }
        // At the end of each 30 ms step it stands on a whole offset.
        if (t >= 50 && (t - 50) % 30 == 0 && t <= c.length - 30) {
            ASSERT_DOUBLE_EQ(view->x, std::round(view->x)) << t;
            ASSERT_DOUBLE_EQ(view->y, std::round(view->y)) << t;
        }
    }
    EXPECT_GE(minX, 40 - c.magnitude);
    EXPECT_GE(minY, 30 - c.magnitude);
    EXPECT_LE(maxX, 40);
    EXPECT_LE(maxY, 30);
    // 70 is the sum of the start position, 40 + 30, so it is enough that one of the two axes moved
    // at some time.
    EXPECT_LT(minX + minY, 70) << "it does move";
    EXPECT_FALSE(view->x == 40 && view->y == 30 && view->xScale == c.xScale) << "still moving just before the end";
    h.stepTo(t0 + c.length);
    // Compared exactly, without a tolerance. A rest left over from each shake would add up and
    // shift the view when shakes are repeated.
    EXPECT_EQ(view->x, 40);
    EXPECT_EQ(view->y, 30);
    EXPECT_EQ(view->xScale, c.xScale);
    EXPECT_EQ(view->yScale, c.yScale);
    // Half a second more shows that no late step moves the view after the end.
    h.step(500);
    EXPECT_EQ(view->x, 40);
    EXPECT_EQ(view->y, 30);
}

INSTANTIATE_TEST_SUITE_P(Shakes, ShakeTest,
                         ::testing::Values(ShakeCase{"theCallersValues", 120, 1, 1, 1, 3680},
                                           ShakeCase{"theDefaults", 60, 7, 1, 1, 1880},
                                           ShakeCase{"aScaledObject", 10, 3, 2, 0.5, 380}),
                         [](const auto& test) { return std::string{test.param.what}; });

// ---------------------------------------------------------------- the falling leaves

struct LeafWatch {
    std::shared_ptr<engine::Image> leaf;
    int falls = 0;
    bool falling = false;
    // The place and the turn at the start of the current fall. They are refreshed while the leaf
    // is not falling, so they hold the last values before it moved.
    double startX = 0, startRotation = 0;
    Millis startedAt = 0;
    engine::Vec2 last{};
    double lastRotation = 0;
    std::vector<Millis> fallTimes;
};

// Follows five leaves for a minute by their positions alone: a leaf strictly between the top and
// bottom edges is falling, and one on either edge is not.
TEST(FallingLeaves, FourLeavesKeepFallingAndTheSecondFallsOnce) {
    Harness h{{.frame = 1}};
    auto& stage = h.engine().stage;
    auto picture = h.engine().display.group(h.engine().stage.root());
    h.core().showFallingLeaves(*picture);
    ASSERT_EQ(picture->numChildren(), 5u);
    std::vector<LeafWatch> watch(5);
    for (std::size_t i = 0; i < 5; ++i) {
        watch[i].leaf = std::static_pointer_cast<engine::Image>(picture->children()[i]);
        EXPECT_EQ(watch[i].leaf->path, "images/objects_core/obj_leaf_" + std::to_string(i + 1) + ".png");
        const auto& leaf = *watch[i].leaf;
        EXPECT_DOUBLE_EQ(leaf.alpha, 1);
        EXPECT_DOUBLE_EQ(leaf.xScale, 0.4);
        EXPECT_DOUBLE_EQ(leaf.y, stage.screenTop() - 70);
        EXPECT_GE(leaf.x, 20);
        EXPECT_LE(leaf.x, 1000);
        EXPECT_GE(leaf.rotation, -45);
        EXPECT_LE(leaf.rotation, 45);
    }
    const double top = stage.screenTop() - 70;
    const double bottom = stage.screenBottom() + 70;
    Millis t0 = h.now();
    std::vector<Millis> firstFall(5, -1);
    // One minute leaves room for at least three falls of up to 7500 ms for the leaves that come
    // round again, even for the one that first waits up to 10 seconds.
    for (Millis t = 0; t <= 60'000; ++t) {
        h.stepTo(t0 + t);
        for (std::size_t i = 0; i < 5; ++i) {
            auto& w = watch[i];
            const auto& leaf = *w.leaf;
            // A fall ends on the bottom edge; a leaf that comes round again is back at the top in
            // the same moment, so its last frame on the way down tells where it went.
            bool landed = w.falling && (leaf.y == bottom || leaf.y == top);
            if (landed) {
                w.falling = false;
                ++w.falls;
                w.fallTimes.push_back(t - w.startedAt);
                // On the bottom edge the leaf's own place is the end of the fall. If it is already
                // back at the top, the place from the frame before is used, as the current one
                // belongs to the next fall.
                engine::Vec2 end = leaf.y == bottom ? engine::Vec2{leaf.x, leaf.y} : w.last;
                double endRotation = leaf.y == bottom ? leaf.rotation : w.lastRotation;
                // The turn alternates by leaf: the first, third and fifth turn by 60 degrees, the
                // second and fourth by -60.
                double turn = i % 2 == 0 ? 60 : -60;
                EXPECT_LE(std::abs(end.x - w.startX), 40.01) << "leaf " << i + 1;
                // The last frame on the way down may be 1 ms before the end. At 60 degrees in 6500
                // ms that is less than 0.01 degrees, well inside the tolerance.
                EXPECT_NEAR(endRotation, w.startRotation + turn, 0.05) << "leaf " << i + 1;
            } else if (!w.falling && leaf.y > top && leaf.y < bottom) {
                w.falling = true;
                // A fall is noticed on the first frame below the top edge, one millisecond after
                // it began, hence the 1 taken off.
                if (firstFall[i] < 0) firstFall[i] = t - 1;
            }
            // Has to come after the landing check: a leaf that has just landed counts as waiting
            // again, and its new place at the top is taken as the next start in the same frame.
            if (!w.falling) {
                w.startX = leaf.x;
                w.startRotation = leaf.rotation;
                w.startedAt = t;
            }
            // Stored last in the loop, so that while a landing is handled these still hold the
            // frame before.
            w.last = {leaf.x, leaf.y};
            w.lastRotation = leaf.rotation;
        }
    }
    EXPECT_EQ(firstFall[0], 200) << "the first leaf waits 200 ms";
    EXPECT_GE(firstFall[1], 300);
    EXPECT_LE(firstFall[1], 600);
    EXPECT_GE(firstFall[2], 2000);
    EXPECT_LE(firstFall[2], 3000);
    EXPECT_GE(firstFall[3], 6000);
    EXPECT_LE(firstFall[3], 10000);
    EXPECT_GE(firstFall[4], 3000);
    EXPECT_LE(firstFall[4], 6000);
    EXPECT_EQ(watch[1].falls, 1) << "the second leaf falls once";
    EXPECT_DOUBLE_EQ(watch[1].leaf->y, bottom) << "and stays below the picture";
    for (std::size_t i : {0u, 2u, 3u, 4u}) EXPECT_GE(watch[i].falls, 3) << "leaf " << i + 1;
    for (std::size_t i = 0; i < 5; ++i) {
        for (Millis fall : watch[i].fallTimes) {
            EXPECT_GE(fall, 6500) << "leaf " << i + 1;
            EXPECT_LE(fall, 7500) << "leaf " << i + 1;
        }
    }
}

TEST(FallingLeaves, CancellingStopsEveryLeafWhereItIs) {
    Harness h{{.frame = 1}};
    auto picture = h.engine().display.group(h.engine().stage.root());
    h.core().showFallingLeaves(*picture);
    // At 3000 ms the first leaf is falling and the fourth, which waits at least 6000, is not yet
    // on its way. Cancelling has to stop the falls and the pending starts alike.
    h.step(3000);
    std::vector<engine::Vec2> where;
    for (const auto& leaf : picture->children()) where.push_back({leaf->x, leaf->y});
    h.core().cancelFallingLeaves();
    // Longer than the longest first wait of 10 seconds and a fall together, so a start that had
    // not been cancelled would show.
    h.step(30'000);
    for (std::size_t i = 0; i < where.size(); ++i) {
        EXPECT_EQ((engine::Vec2{picture->children()[i]->x, picture->children()[i]->y}), where[i]) << "leaf " << i + 1;
    }
    h.core().cancelFallingLeaves();   // twice is harmless
}

TEST(FallingLeaves, ASecondCallStopsTheFirstsLeavesAndALeafRemovedWhileWaitingNeverFalls) {
    Harness h{{.frame = 1}};
    auto first = h.engine().display.group(h.engine().stage.root());
    h.core().showFallingLeaves(*first);
    // After one second the first two leaves are under way, so the heights stored next include
    // leaves in mid-fall that the second call has to stop.
    h.step(1000);
    std::vector<double> ys;
    for (const auto& leaf : first->children()) ys.push_back(leaf->y);

    auto second = h.engine().display.group(h.engine().stage.root());
    h.core().showFallingLeaves(*second);
    auto waiting = second->children()[0];
    // The first leaf waits 200 ms and the clock has not moved since the call, so it is removed
    // before its fall begins. The shared pointer keeps it readable for the check at the end.
    waiting->removeSelf();
    h.step(10'000);
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_DOUBLE_EQ(first->children()[i]->y, ys[i]) << "leaf " << i + 1;
    EXPECT_DOUBLE_EQ(waiting->y, h.engine().stage.screenTop() - 70);
    // Four left shows that the removed leaf is not put back when its wait is over.
    EXPECT_EQ(second->numChildren(), 4u);
}

// ---------------------------------------------------------------- the pulse and the drift

TEST(Pulse, FadesInAndOutAgainWheneverTheObjectIsFullyTransparent) {
    Harness h{{.frame = 1}};
    auto node = h.engine().display.rect(h.engine().stage.root(), 0, 0, 10, 10);
    node->alpha = 0;
    Millis t0 = h.now();
    // The returned timer is the way to end the pulse: its ticks look whether the object is clear
    // and start a round if so.
    auto timer = h.core().pulse(node);
    struct Moment {
        Millis at;
        double alpha;
    };
    // The first tick at 50 ms starts it: in over 400 ms, out over 400 ms, and the next tick
    // after it is clear again at 900 ms.
    for (Moment m : std::vector<Moment>{{50, 0}, {250, 0.5}, {450, 1}, {650, 0.5}, {850, 0}, {900, 0}, {1100, 0.5}}) {
        h.stepTo(t0 + m.at);
        EXPECT_NEAR(node->alpha, m.alpha, 1e-9) << "at " << m.at << " ms";
    }
    // This comes at 1100 ms, in the middle of a fade in. Cancelling stops the ticks but not the
    // round under way, which ends at 900 + 800 = 1700, so one second later the alpha is 0 and
    // stays there.
    h.engine().timers.cancel(timer);
    h.step(1000);
    EXPECT_DOUBLE_EQ(node->alpha, 0);
    h.step(1000);
    EXPECT_DOUBLE_EQ(node->alpha, 0) << "no new round once its timer is cancelled";
}

TEST(WaterDrift, DriftsByUpToTenUnitsAndComesBackEveryFourSeconds) {
    Harness h{{.frame = 1}};
    auto node = h.engine().display.rect(h.engine().stage.root(), 100, 200, 10, 10);
    Millis t0 = h.now();
    h.core().animateWaterBackground(node);
    // Three rounds of four seconds. The bound is checked at each millisecond, as a drift that goes
    // too far between the ends of the rounds would not show at the ends.
    for (Millis t = 1; t <= 12'000; ++t) {
        h.stepTo(t0 + t);
        ASSERT_LE(std::abs(node->x - 100), 10) << t;
        ASSERT_LE(std::abs(node->y - 200), 10) << t;
        if (t % 4000 == 0) {
            // Exact equality, because the object must return to its starting point itself; a small
            // rest from each round would let the background wander off over time.
            EXPECT_EQ(node->x, 100) << t;
            EXPECT_EQ(node->y, 200) << t;
        }
    }
}

}  // namespace
}  // namespace velmorra::game
