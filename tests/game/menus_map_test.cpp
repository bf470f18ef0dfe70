// The world map and its fast travel: the tables of tiles, places and glows; opening on the
// place the player stands in with the visited places uncovered; the glow's pulse; dragging, the
// wheel and the zoom with its limits; the ways out; and the flights to visited places with the
// music of their regions, once each, whatever else is under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/tables/world_map.hpp"
#include "game/ui/world_map.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::Millis;
using engine::TouchEvent;
using testing::Harness;
namespace wm = world_map;

// The first tests check the map's tables and its pure scale and limit functions with no game
// running. The rest run a whole game in a harness: they set visited keys, the recorded scene and
// the saved scale, open the map, send touches, keys or wheel turns, step the clock and read back
// nodes, sounds, music channels and the current scene. The order matters, because the map is built
// from that state when it opens, and entering a place records it as the current scene. An override
// of the recorded scene therefore comes after the move to the gate and before the opening. A
// reference to the map is good only while its scene is current.
constexpr const char* kGate = "scenes.ruins_gate";

// ---------------------------------------------------------------- the tables

TEST(WorldMapTables, TilesCoverThePictureExactly) {
    // With tiles of 288 by 238 the picture of 6048 by 4046 makes 21 columns and 17 rows, 357 tiles
    // in all. A remainder on either side would leave a strip that no tile covers.
    EXPECT_EQ(wm::kColumns * wm::kTileWidth, wm::kWidth);
    EXPECT_EQ(wm::kRows * wm::kTileHeight, wm::kHeight);
    // Tiles are numbered from 1, row by row. Tile 22 is the first of the second row, so its x is
    // that of tile 1 and its y is 119 + 238 = 357.
    EXPECT_EQ(wm::tileCentre(1).x, 144);
    EXPECT_EQ(wm::tileCentre(1).y, 119);
    EXPECT_EQ(wm::tileCentre(22).x, 144);
    EXPECT_EQ(wm::tileCentre(22).y, 357);
    EXPECT_EQ(wm::tileCentre(357).x, 6048 - 144);
    EXPECT_EQ(wm::tileCentre(357).y, 4046 - 119);
}

TEST(WorldMapTables, EveryPlaceUncoversItsOwnLocationTile) {
    std::set<int> locations(wm::kLocationTiles.begin(), wm::kLocationTiles.end());
    EXPECT_EQ(locations.size(), 89u);
    // Order is checked on the array itself, since the set would sort whatever it was given.
    EXPECT_TRUE(std::is_sorted(wm::kLocationTiles.begin(), wm::kLocationTiles.end()));
    EXPECT_GE(*locations.begin(), 1);
    EXPECT_LE(*locations.rbegin(), wm::kTiles);

    std::set<std::string_view> keys;
    std::map<int, int> ownedBy;  // location tile: how many keys have it first
    for (const auto& place : wm::keyTiles()) {
        EXPECT_TRUE(isMapKey(place.key.view())) << place.key.view();
        EXPECT_TRUE(keys.insert(place.key.view()).second) << place.key.view();
        auto tiles = place.tiles();
        // A fatal check, because front() and subspan(1) below need at least one tile.
        ASSERT_FALSE(tiles.empty()) << place.key.view();
        EXPECT_TRUE(wm::isLocationTile(tiles.front())) << place.key.view();
        ++ownedBy[tiles.front()];
        for (int n : tiles) EXPECT_TRUE(n >= 1 && n <= wm::kTiles) << place.key.view();
        // A path never covers another place's location, but the bridge reaches the gate.
        for (int n : tiles.subspan(1))
            EXPECT_EQ(wm::isLocationTile(n), place.key.view() == "skyBridge" && n == 310) << place.key.view() << n;
    }
    // With 89 distinct keys, 89 distinct first tiles and 89 location tiles, keys and locations
    // pair off one to one. Two places sharing a location would make the second count smaller.
    EXPECT_EQ(keys.size(), 89u);
    EXPECT_EQ(ownedBy.size(), 89u);
    // Two keys are valid but own no tiles, so visiting them uncovers nothing. An unknown key gives
    // the same empty answer and is no error.
    for (auto key : kMapKeys) {
        bool uncoversNothing = key == "ruinsGate" || key == "tower";
        EXPECT_EQ(keys.contains(key), !uncoversNothing) << key;
        EXPECT_EQ(wm::tilesOf(key).empty(), uncoversNothing) << key;
    }
    EXPECT_TRUE(wm::tilesOf("noSuchPlace").empty());
}

// Several scenes may share one tile, so 169 scenes stand on only 88 tiles, but a scene has just
// one glow. A second entry for a scene would make the lookup ambiguous.
TEST(WorldMapTables, GlowsStandOnLocationTiles) {
    std::set<std::string_view> scenes;
    std::set<int> tiles;
    for (const auto& g : wm::glowTiles()) {
        EXPECT_TRUE(scenes.insert(g.scene.view()).second) << g.scene.view();
        EXPECT_TRUE(wm::isLocationTile(g.tile)) << g.scene.view();
        tiles.insert(g.tile);
    }
    EXPECT_EQ(scenes.size(), 169u);
    EXPECT_EQ(tiles.size(), 88u);
    // The balcony cave glows on 272, although its key uncovers 273, so the glow cannot be derived
    // from the key's tiles.
    EXPECT_FALSE(tiles.contains(273));
    EXPECT_EQ(wm::glowTileOf("scenes.sky_floor_2_balcony_cave"), 272);
    EXPECT_EQ(wm::glowTileOf("scenes.ruins_gate"), 182);
    // Having no glow is a normal answer for the airship, the map itself and an empty name. The map
    // then opens on its top left corner.
    EXPECT_EQ(wm::glowTileOf("scenes.airship"), std::nullopt);
    EXPECT_EQ(wm::glowTileOf("ui.map"), std::nullopt);
    EXPECT_EQ(wm::glowTileOf(""), std::nullopt);
}

// A travel point repeats facts from other tables: its scene's tooltip, the first tile of its key
// and the tile of its glow. They must agree, or the player would tap one place and see the glow on
// another after arriving.
TEST(WorldMapTables, TravelPointsAreTheTooltipPlacesOnTheirOwnTiles) {
    std::set<std::string_view> tooltipScenes;
    for (const auto& p : kFastTravelPlaces) tooltipScenes.insert(p.scene.view());
    std::set<std::string_view> seen;
    for (const auto& point : wm::kTravelPoints) {
        EXPECT_TRUE(seen.insert(point.scene.view()).second);
        EXPECT_TRUE(tooltipScenes.contains(point.scene.view())) << point.scene.view();
        ASSERT_FALSE(wm::tilesOf(point.key.view()).empty());
        EXPECT_EQ(wm::tilesOf(point.key.view()).front(), point.tile) << point.key.view();
        EXPECT_EQ(wm::glowTileOf(point.scene.view()), point.tile) << point.scene.view();
        // The music is stored as a type to be looked up. One without a channel would leave the
        // flight with nothing to play on arrival.
        EXPECT_TRUE(Core::musicOfType(point.music).has_value()) << point.music;
        // Inside its own tile, so no two regions meet.
        EXPECT_LT(wm::kTapHalfWidth, wm::kTileWidth / 2);
        EXPECT_LT(wm::kTapHalfHeight, wm::kTileHeight / 2);
    }
    EXPECT_EQ(seen.size(), 14u);
}

// Half steps round up, so 0.65 opens at 0.7, and values beyond the ends are held at 0.2 and 1.0.
// Only a value that is not finite falls back to 0.6.
TEST(WorldMapTables, OpeningScaleIsATenthWithinTheZoom) {
    struct Case {
        double saved;
        double opens;
    };
    for (const Case& c : {Case{0.6, 0.6}, Case{0.7000000001, 0.7}, Case{0.65, 0.7}, Case{0.2, 0.2}, Case{1.0, 1.0},
                          Case{0.1, 0.2}, Case{0, 0.2}, Case{-3, 0.2}, Case{5, 1.0},
                          Case{std::numeric_limits<double>::quiet_NaN(), 0.6},
                          Case{std::numeric_limits<double>::infinity(), 0.6}}) {
        // Compared exactly, because the limits and the dimmed buttons depend on the scale being
        // the same double as the written tenth.
        EXPECT_EQ(WorldMap::openingScale(c.saved), c.opens) << c.saved;
    }
}

TEST(WorldMapTables, PanLimitsKeepOneTileOfMargin) {
    auto l = WorldMap::panLimits(0.5, 0);
    // 6336 is the picture's width plus one tile, 6048 + 288. At scale 0.5 the layer's x runs from
    // 1024 - 3168 = -2144 to 288 * 0.5 = 144, which leaves one scaled tile of margin at either
    // side.
    EXPECT_DOUBLE_EQ(l.minX, 1024 - 6336 * 0.5);
    EXPECT_DOUBLE_EQ(l.maxX, 144);
    EXPECT_DOUBLE_EQ(l.minY, 768 - 4284 * 0.5);
    EXPECT_DOUBLE_EQ(l.maxY, 119);
    // The second argument is the top of the visible screen in stage units. At 100 the range grows
    // by 100 at both ends, so the margin stays the same when the window cuts off the stage's top
    // and bottom.
    auto wide = WorldMap::panLimits(0.5, 100);
    EXPECT_DOUBLE_EQ(wide.minY, 768 - 4284 * 0.5 - 100);
    EXPECT_DOUBLE_EQ(wide.maxY, 219);
    // Where the limits cross, the upper one wins.
    EXPECT_EQ(WorldMap::clampTo(-50, 10, 0), 0);
    EXPECT_EQ(WorldMap::clampTo(50, 10, 0), 0);
    EXPECT_EQ(WorldMap::clampTo(5, 0, 10), 5);
}

// ---------------------------------------------------------------- the screen

// A game standing in the ruins gate, with the places the map flies to stood in by probes.
class WorldMapTest : public ::testing::Test {
protected:
    // The travel places are registered here because the map refuses to fly to a scene that does
    // not exist. A test that needs such a refusal builds a harness of its own.
    explicit WorldMapTest(testing::HarnessOptions options = {.frame = 1}) : h{std::move(options)} {
        h.images().sizes["images/hud/hud_map.png"] = {90, 90};
        h.images().sizes["images/hud/hud_bg_shadow_right.png"] = {140, 140};
        h.images().sizes["images/map/btn_zoom_in.png"] = {120, 120};
        h.images().sizes["images/map/btn_zoom_out.png"] = {120, 120};
        h.addPlace(kGate);
        for (const auto& point : wm::kTravelPoints) h.addPlace(point.scene.str());
        h.goTo(kGate);
        h.step(500);
    }

    // Opens the map as a direct change, the heads-up display hidden as its button does, and
    // lets the close button grow for `settle`.
    WorldMap& openMap(Millis settle = 400) {
        // Sounds made so far are thrown away at the end, so a test's counts start from zero. A
        // short settle catches the map while its close button is still growing, and 400 lets it
        // finish.
        h.game().hud.hide();
        h.step(200);
        h.goTo("ui.map");
        h.step(settle);
        h.core().takeSoundsPlayed();
        return map();
    }
    // The map must be the current scene when this is called. The check reports the scene found
    // instead, but it does not stop the function.
    WorldMap& map() {
        auto* m = dynamic_cast<WorldMap*>(h.engine().scenes.current());
        EXPECT_NE(m, nullptr) << h.scene();
        return *m;
    }
    // Call it before opening the map. The keys are added to those already visited, so a loop over
    // cases empties the set first.
    void visit(std::initializer_list<const char*> keys) {
        for (const char* k : keys) h.game().state.mapScenes.add(k);
    }
    // Where a map point is on the stage now.
    engine::Vec2 onStage(wm::Point p) {
        // On opening at the gate with scale 0.6, tile 182 is at (512, 384). Tile 180 is two
        // columns to its left, 576 map units, and so appears at x = 512 - 345.6 = 166.4.
        const auto& layer = map().layer();
        return {layer.x + p.x * layer.xScale, layer.y + p.y * layer.yScale};
    }
    void touch(TouchEvent::Phase phase, engine::Vec2 at, int id = 0) {
        h.engine().stage.touch(phase, id, at, h.now());
        h.settle();
    }
    void drag(engine::Vec2 from, engine::Vec2 to, int id = 0) {
        touch(TouchEvent::Phase::Began, from, id);
        // The halfway move shows that a pan is measured from where the drag began. For a drag of
        // 60 the moves are at 30 and 60, and adding up both offsets would give 90.
        touch(TouchEvent::Phase::Moved, {(from.x + to.x) / 2, (from.y + to.y) / 2}, id);
        touch(TouchEvent::Phase::Moved, to, id);
        touch(TouchEvent::Phase::Ended, to, id);
    }
    void tapOn(const engine::Node& node) {
        // The centre is read at the moment of the tap, so this also works on a button that is
        // moving or changing size.
        auto c = node.stageBounds().centre();
        h.tap(c.x, c.y);
    }
    bool key(const std::string& name) { return h.key(name); }
    [[nodiscard]] std::vector<std::string> sounds() { return h.core().takeSoundsPlayed(); }
    static int count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    [[nodiscard]] bool musicPlaying(Music music) const {
        // A music's value is its mixer channel. A channel that is fading out still counts as
        // playing in the mixer, so it is ruled out separately.
        int ch = static_cast<int>(music);
        return h.game().mixer.isChannelPlaying(ch) && !h.game().mixer.isFading(ch);
    }

    Harness h;
};

TEST_F(WorldMapTest, TheHudsButtonOpensTheMapAndItsCloseBringsThePlaceBack) {
    h.images().sizes["images/hud/hud_map.png"] = {90, 90};
    const auto& button = *h.game().hud.btnMap;
    // The same point is tapped again to close the map, which works only if the close button stands
    // just where the display's button was.
    auto at = button.stageBounds().centre();
    h.tap(at.x, at.y);
    EXPECT_EQ(count(sounds(), "mapOpen"), 1);
    h.step(400);
    ASSERT_EQ(h.scene(), "ui.map");
    EXPECT_FALSE(h.game().hud.visible());
    // The display's button has shrunk to 0.4 and the close button starts from 0.4 at the same
    // spot, so the two look like one button across the change of scene. The new one takes another
    // 400 to grow.
    EXPECT_EQ(button.xScale, 0.4);
    EXPECT_EQ(map().closeButton().xScale, 0.4);
    EXPECT_EQ(map().closeButton().x, button.parent()->x);
    EXPECT_EQ(map().closeButton().y, button.parent()->y);
    h.step(400);
    EXPECT_EQ(map().closeButton().xScale, 1);
    h.tap(at.x, at.y);
    EXPECT_EQ(count(sounds(), "mapOpen"), 1);
    h.step(400);
    EXPECT_EQ(h.scene(), kGate);
    h.step(400);
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_EQ(button.xScale, 1);
}

TEST_F(WorldMapTest, OpensOnTheGlowWithEveryPlaceCoveredInANewGame) {
    auto& m = openMap();
    for (int n = 1; n <= wm::kTiles; ++n) {
        const auto& tile = m.tile(n);
        auto c = wm::tileCentre(n);
        EXPECT_EQ(tile.x, c.x);
        EXPECT_EQ(tile.y, c.y);
        if (wm::isLocationTile(n)) {
            // The kind is settled first because the cast below relies on it. Location tiles are
            // fully hidden by a mask picture, while the ground between them is only dimmed to 0.6.
            ASSERT_EQ(tile.kind(), engine::NodeKind::Image) << n;
            EXPECT_EQ(static_cast<const engine::Image&>(tile).path, "images/map/mask.png");
            EXPECT_EQ(tile.alpha, 1) << n;
        } else {
            ASSERT_EQ(tile.kind(), engine::NodeKind::Rect) << n;
            EXPECT_EQ(tile.alpha, 0.6) << n;
        }
    }
    // Tile 182 is column 13 of row 8, counted from zero, so its centre is (3888, 2023) and the
    // layer opens at x = 512 - 2332.8 = -1820.8. The tile stays covered with the player on it,
    // since the gate's key owns no tiles.
    auto here = wm::tileCentre(182);
    EXPECT_EQ(m.glow().x, here.x);
    EXPECT_EQ(m.glow().y, here.y);
    EXPECT_EQ(m.layer().xScale, 0.6);
    EXPECT_DOUBLE_EQ(m.layer().x, 512 - here.x * 0.6);
    EXPECT_DOUBLE_EQ(m.layer().y, 384 - here.y * 0.6);
    EXPECT_EQ(m.zoomFocus().x, here.x);
    EXPECT_EQ(m.zoomFocus().y, here.y);
    // It records nothing of its own.
    EXPECT_EQ(h.settings().currentScene, kGate);
}

TEST_F(WorldMapTest, VisitedPlacesUncoverTheirTilesAndPaths) {
    struct Case {
        std::vector<const char*> keys;
        std::vector<int> uncovered;
        std::vector<int> covered;
    };
    // Paths may overlap: tile 117 belongs to both desert keys, and either visit uncovers it. The
    // bridge uncovers 310, the gate's location, but a visit to the gate does not uncover the
    // bridge's 288.
    const std::vector<Case> cases{
        {{"ruinsGate", "tower"}, {}, {182, 255, 274}},
        {{"skyBridge"}, {288, 310}, {331}},
        {{"skyGate"}, {310}, {288}},
        {{"desertOasis"}, {95, 116, 117}, {98, 118}},
        {{"desertCanyonGate"}, {98, 117, 118, 119}, {95, 116}},
        {{"seasideAirshipDock"}, {217, 175, 176, 177, 178, 179, 196}, {193, 194, 197}},
        {{"skyFloor2BalconyCave"}, {273}, {272}},
    };
    for (const auto& c : cases) {
        h.game().state.mapScenes = {};
        for (const char* k : c.keys) h.game().state.mapScenes.add(k);
        // Leaving the map makes the next opening build its tiles anew from the keys just set.
        h.goTo(kGate);
        auto& m = openMap();
        for (int n : c.uncovered) EXPECT_EQ(m.tile(n).alpha, 0) << c.keys.front() << " tile " << n;
        for (int n : c.covered) EXPECT_GT(m.tile(n).alpha, 0) << c.keys.front() << " tile " << n;
    }
}

TEST_F(WorldMapTest, TheGlowPulsesOnTheCurrentPlace) {
    // No settling time, because the pulse starts with the map and is measured from its first
    // moment.
    auto& m = openMap(0);
    const auto& inner = *m.glow().children()[0];
    const auto& outer = *m.glow().children()[1];
    EXPECT_EQ(outer.xScale, 1.2);
    // One pulse lasts 2000: up for 1000 and down for 1000. Three rounds show that it repeats and
    // does not drift.
    for (int pulse = 0; pulse < 3; ++pulse) {
        EXPECT_EQ(inner.alpha, 0) << pulse;
        EXPECT_EQ(outer.alpha, 0) << pulse;
        h.step(500);
        EXPECT_NEAR(outer.alpha, 0.5, 0.01);
        h.step(500);
        EXPECT_EQ(inner.alpha, 1);
        EXPECT_EQ(outer.alpha, 1);
        h.step(500);
        EXPECT_NEAR(inner.alpha, 0.5, 0.01);
        h.step(500);
    }
}

TEST_F(WorldMapTest, AGlowlessSceneShowsTheTopLeftCornerAndItsMarginsOverTheTable) {
    for (const char* scene : {"scenes.airship", "", "scenes.cavern_entrance"}) {
        // Set after the gate was entered, which records itself, and before the opening, which
        // reads the value.
        h.settings().currentScene = scene;
        auto& m = openMap();
        EXPECT_EQ(m.glow().x, 0) << scene;
        EXPECT_EQ(m.glow().y, 0) << scene;
        // Centring on (0, 0) would put the layer at (512, 384). The limits hold it at one scaled
        // tile from the corner, 172.8 and 142.8.
        EXPECT_DOUBLE_EQ(m.layer().x, 288 * 0.6) << scene;
        EXPECT_DOUBLE_EQ(m.layer().y, 238 * 0.6) << scene;
        // The margins show what lies under the whole picture, in any window's shape: the table,
        // not the window's bare black.
        const auto& below = m.layer().parent()->children();
        // Children are drawn in order, so the node just before the layer lies directly under it.
        // The check that follows keeps std::prev from stepping before the first child.
        auto layer = std::find_if(below.begin(), below.end(), [&](const auto& n) { return n.get() == &m.layer(); });
        ASSERT_NE(layer, below.begin()) << "nothing under the picture";
        const auto& table = **std::prev(layer);
        EXPECT_EQ(table.kind(), engine::NodeKind::Rect);
        auto under = table.stageBounds();
        for (auto [w, hgt] : {std::pair{1024.0, 768.0}, std::pair{2560.0, 1080.0}, std::pair{768.0, 1024.0}}) {
            h.engine().stage.fitWindow(w, hgt);
            const auto& st = h.engine().stage;
            EXPECT_LE(under.left, st.screenLeft()) << w;
            EXPECT_GE(under.right(), st.screenRight()) << w;
            EXPECT_LE(under.top, st.screenTop()) << w;
            EXPECT_GE(under.bottom(), st.screenBottom()) << w;
        }
        h.engine().stage.fitWindow(1024, 768);
        h.goTo(kGate);
    }
}

TEST_F(WorldMapTest, ZoomStepsByTenthsToItsLimitsAndDimsItsButtons) {
    auto& m = openMap();
    const auto focus = m.zoomFocus();
    int writes = h.settingsWrites();
    // Four presses lead from 0.6 to 1.0 and the fifth is refused. The scales are compared exactly:
    // adding 0.1 to 0.7 in doubles gives slightly less than 0.8 and would fail here.
    for (double expected : {0.7, 0.8, 0.9, 1.0, 1.0}) {
        tapOn(m.zoomInButton());
        h.step(200);
        EXPECT_EQ(h.settings().mapScale, expected);
        EXPECT_EQ(m.layer().xScale, expected);
        EXPECT_EQ(m.zoomInButton().alpha, expected == 1.0 ? 0.3 : 0.8);
        EXPECT_EQ(m.zoomOutButton().alpha, 0.8);
        auto limits = WorldMap::panLimits(expected, 0);
        // The position is worked out from the unchanged focus at each step and only then clamped,
        // so errors do not build up from one zoom to the next.
        EXPECT_DOUBLE_EQ(m.layer().x, WorldMap::clampTo(512 - focus.x * expected, limits.minX, limits.maxX));
        EXPECT_DOUBLE_EQ(m.layer().y, WorldMap::clampTo(384 - focus.y * expected, limits.minY, limits.maxY));
    }
    // The fifth press, at the limit, saved nothing.
    EXPECT_EQ(h.settingsWrites(), writes + 4);
    for (double expected : {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.2}) {
        tapOn(m.zoomOutButton());
        h.step(200);
        EXPECT_EQ(h.settings().mapScale, expected);
        EXPECT_EQ(m.zoomOutButton().alpha, expected == 0.2 ? 0.3 : 0.8);
        EXPECT_EQ(m.zoomInButton().alpha, 0.8);
    }
    // At 0.2 the centred x would be 512 - 777.6 = -265.6, and the limit holds it at -243.2. The
    // focus must survive that, or zooming out and in again would creep away from the place.
    EXPECT_EQ(m.zoomFocus().x, focus.x);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(WorldMapTest, PressesDuringAZoomAreIgnored) {
    auto& m = openMap();
    tapOn(m.zoomInButton());
    // Halfway through the 200 of a zoom. The new scale was saved at the press, so a press accepted
    // now would show in the setting at once.
    h.step(100);
    tapOn(m.zoomInButton());
    tapOn(m.zoomOutButton());
    EXPECT_EQ(h.settings().mapScale, 0.7);
    h.step(100);
    EXPECT_EQ(m.layer().xScale, 0.7);
    tapOn(m.zoomInButton());
    h.step(200);
    EXPECT_EQ(h.settings().mapScale, 0.8);
}

TEST_F(WorldMapTest, TheScaleOfOneVisitIsTheNextOnesAlsoAfterARestart) {
    auto& m = openMap();
    tapOn(m.zoomOutButton());
    h.step(200);
    // The map opened before is gone after this, so the following lines ask for the new one.
    h.restart();
    h.goTo(kGate);
    EXPECT_EQ(openMap().layer().xScale, 0.5);
    EXPECT_EQ(map().zoomOutButton().alpha, 0.8);
}

TEST_F(WorldMapTest, ASavedScaleOffTheStepsOpensOnATenth) {
    h.settings().mapScale = 0.25;
    auto& m = openMap();
    // 0.25 is rounded up to 0.3, which makes the next step out land exactly on the 0.2 limit and
    // dim the button. Without the rounding the steps would miss the limit.
    EXPECT_EQ(m.layer().xScale, 0.3);
    tapOn(m.zoomOutButton());
    h.step(200);
    EXPECT_EQ(h.settings().mapScale, 0.2);
    EXPECT_EQ(m.zoomOutButton().alpha, 0.3);
}

// The map point in the middle of the screen as the map stands.
wm::Point middleOf(const WorldMap& m) {
    // The inverse of onStage for the stage's centre: take off the layer's offset, then divide by
    // its scale.
    const auto& layer = m.layer();
    return {(512 - layer.x) / layer.xScale, (384 - layer.y) / layer.yScale};
}

TEST_F(WorldMapTest, DraggingPansWithinTheLimitsAndTheZoomCentresOnWhereItStopped) {
    auto& m = openMap();
    const double x0 = m.layer().x, y0 = m.layer().y;
    const auto f0 = m.zoomFocus();
    drag({500, 400}, {560, 370});
    EXPECT_DOUBLE_EQ(m.layer().x, x0 + 60);
    EXPECT_DOUBLE_EQ(m.layer().y, y0 - 30);
    // The focus moves against the finger and in map units: 60 to the right on the stage is 60 /
    // 0.6 = 100 map units to the left.
    EXPECT_DOUBLE_EQ(m.zoomFocus().x, f0.x - 60 / 0.6);
    EXPECT_DOUBLE_EQ(m.zoomFocus().y, f0.y + 30 / 0.6);
    // What is in the middle stays in the middle as the map zooms in.
    const auto middle = middleOf(m);
    tapOn(m.zoomInButton());
    h.step(200);
    EXPECT_NEAR(middleOf(m).x, middle.x, 1e-9);
    EXPECT_NEAR(middleOf(m).y, middle.y, 1e-9);

    // Far past the limit, the map stays at the limit for as long as the drag lasts, and the focus
    // is where the map stopped, not where the finger went.
    const auto limits = WorldMap::panLimits(0.7, 0);
    touch(TouchEvent::Phase::Began, {500, 400});
    // At 0.7 the limit is x = 201.6, which puts the focus at (512 - 201.6) / 0.7, about 443. A
    // focus taken from the finger's 9000 would lie far outside the picture.
    touch(TouchEvent::Phase::Moved, {500 + 9000, 400 + 9000});
    EXPECT_EQ(m.layer().x, limits.maxX);
    EXPECT_EQ(m.layer().y, limits.maxY);
    touch(TouchEvent::Phase::Moved, {500 + 12000, 400 + 12000});
    EXPECT_EQ(m.layer().x, limits.maxX);
    touch(TouchEvent::Phase::Ended, {500 + 12000, 400 + 12000});
    EXPECT_DOUBLE_EQ(m.zoomFocus().x, (512 - limits.maxX) / 0.7);
    EXPECT_DOUBLE_EQ(m.zoomFocus().y, (384 - limits.maxY) / 0.7);
    // So one step back out, the corner comes back into the middle as far as the limits let it.
    tapOn(m.zoomOutButton());
    h.step(200);
    EXPECT_EQ(m.layer().x, WorldMap::panLimits(0.6, 0).maxX);
    // The same overshoot in the other direction, to reach the lower limits.
    drag({500, 400}, {500 - 20000, 400 - 20000});
    EXPECT_EQ(m.layer().x, WorldMap::panLimits(0.6, 0).minX);
    EXPECT_EQ(m.layer().y, WorldMap::panLimits(0.6, 0).minY);
}

TEST_F(WorldMapTest, OpenedInACornerTheZoomCentresOnThePlaceOfTheGlow) {
    // The desert temple's upper floor lies in the top row: the opening is held back by the limit.
    h.settings().currentScene = "scenes.desert_temple_floor_2";
    auto& m = openMap();
    const auto glow = wm::tileCentre(14);
    // Tile 14 has its centre at y = 119, so centring it at 0.6 would need a layer y of 312.6, and
    // the limit is 142.8. The focus still stays on the glow: opening and zooming keep it, and only
    // a pan moves it to the middle of the view.
    EXPECT_EQ(m.layer().y, WorldMap::panLimits(0.6, 0).maxY);
    EXPECT_EQ(m.zoomFocus().x, glow.x);
    EXPECT_EQ(m.zoomFocus().y, glow.y);
    for (int i = 0; i < 4; ++i) {
        tapOn(m.zoomInButton());
        h.step(200);
    }
    // Still by the limit, but as near the place as it lets the map come.
    EXPECT_DOUBLE_EQ(m.layer().x, 512 - glow.x);
    EXPECT_DOUBLE_EQ(m.layer().y, WorldMap::panLimits(1.0, 0).maxY);
}

TEST_F(WorldMapTest, TheWheelPansWithoutTakingTheEvent) {
    auto& m = openMap();
    const double x0 = m.layer().x, y0 = m.layer().y;
    // The wheel handler answers false, so the event is still free for others, yet the map has
    // moved. The two axes have opposite signs: a positive dy raises y, a positive dx lowers x.
    EXPECT_FALSE(h.engine().stage.wheel({0, 1, {500, 400}}));
    EXPECT_DOUBLE_EQ(m.layer().y, y0 + WorldMap::kWheelStep);
    EXPECT_DOUBLE_EQ(m.layer().x, x0);
    EXPECT_FALSE(h.engine().stage.wheel({2, 0, {500, 400}}));
    EXPECT_DOUBLE_EQ(m.layer().x, x0 - 2 * WorldMap::kWheelStep);
    h.engine().stage.wheel({0, -1000, {500, 400}});
    EXPECT_EQ(m.layer().y, WorldMap::panLimits(0.6, 0).minY);
    // A wheel turn counts as a pan, so the next zoom centres on what is now in the middle.
    EXPECT_DOUBLE_EQ(m.zoomFocus().x, middleOf(m).x);
    EXPECT_DOUBLE_EQ(m.zoomFocus().y, middleOf(m).y);
}

TEST_F(WorldMapTest, TheCloseButtonActsOnlyOnceGrownAndShrinksAsItGoesBack) {
    // Stopped halfway through the growth. The long wait after the tap shows that the early tap was
    // dropped and not kept for later.
    auto& m = openMap(200);
    EXPECT_LT(m.closeButton().xScale, 1);
    tapOn(m.closeButton());
    h.step(1000);
    EXPECT_EQ(h.scene(), "ui.map");
    EXPECT_EQ(count(sounds(), "mapOpen"), 0);
    EXPECT_EQ(m.closeButton().xScale, 1);

    tapOn(m.closeButton());
    EXPECT_EQ(count(sounds(), "mapOpen"), 1);
    tapOn(m.closeButton());
    EXPECT_TRUE(sounds().empty());
    h.step(200);
    EXPECT_LT(m.closeButton().xScale, 1);
    // One past the 400 that the change back takes, counted from the accepted tap.
    h.step(201);
    EXPECT_EQ(h.scene(), kGate);
    // Once when the fixture entered the gate and once on the return, so the ignored taps led to no
    // further entry.
    EXPECT_EQ(h.probe.count("create", kGate), 2);
}

TEST_F(WorldMapTest, TheCloseKeysGoBackAtOnceEvenWhileTheButtonGrows) {
    for (const char* name : {"escape", "back", "enter", "numPadEnter"}) {
        openMap(100);
        EXPECT_TRUE(key(name)) << name;
        EXPECT_EQ(count(sounds(), "mapOpen"), 1) << name;
        // A repeated key is still taken, so that nothing behind the map reacts to it, but it
        // starts no second close.
        EXPECT_TRUE(key(name));
        EXPECT_TRUE(sounds().empty()) << "one close at a time: " << name;
        h.step(401);
        EXPECT_EQ(h.scene(), kGate) << name;
        // Lets the gate's arrival finish before the next round opens the map again.
        h.step(400);
    }
    openMap();
    EXPECT_FALSE(key("space"));
    EXPECT_EQ(h.scene(), "ui.map");
}

TEST_F(WorldMapTest, ClosingToAPlaceThisBuildCannotShowLeadsToTheMainMenu) {
    // No such place is registered with the harness, so closing has nowhere to return to.
    h.settings().currentScene = "scenes.castle_gate";
    openMap();
    key("escape");
    h.step(401);
    EXPECT_EQ(h.scene(), "ui.main_menu");
}

TEST_F(WorldMapTest, AResizeMovesTheControlsButNotTheMap) {
    auto& m = openMap();
    const double x0 = m.layer().x, y0 = m.layer().y;
    h.engine().stage.fitWindow(1024, 540);
    h.event("resize");
    const auto& stage = h.engine().stage;
    // The buttons keep a fixed distance from the visible edges, while the layer is left alone
    // until the player next moves it.
    EXPECT_EQ(m.closeButton().x, stage.screenRight() - 45);
    EXPECT_EQ(m.closeButton().y, stage.screenBottom() - 50);
    EXPECT_EQ(m.zoomInButton().x, stage.screenLeft() + 55);
    EXPECT_EQ(m.zoomInButton().y, stage.screenBottom() - 55);
    EXPECT_EQ(m.zoomOutButton().x, stage.screenLeft() + 130);
    EXPECT_EQ(m.layer().x, x0);
    EXPECT_EQ(m.layer().y, y0);
    // The next drag keeps to the new vertical limits.
    drag({500, 400}, {500, 400 + 20000});
    EXPECT_DOUBLE_EQ(m.layer().y, WorldMap::panLimits(0.6, stage.screenTop()).maxY);
}

// ---------------------------------------------------------------- fast travel

TEST_F(WorldMapTest, AVisitedPlaceIsFlownToWithAWhiteFlashAndItsRegionsMusic) {
    visit({"islandMainPath2"});
    // Two channels play at once, so the flight has to silence both. Main is also the destination's
    // own music, and must be stopped and started afresh.
    h.core().playAudioPuzzle();
    h.core().playAudioMain();
    auto& m = openMap();
    auto at = onStage(wm::tileCentre(180));
    h.tap(at.x, at.y);
    auto played = sounds();
    EXPECT_EQ(count(played, "button3"), 1);
    EXPECT_EQ(count(played, "mapOpen"), 1);
    EXPECT_EQ(m.closeButton().alpha, 0);
    EXPECT_EQ(m.zoomInButton().alpha, 0);
    EXPECT_EQ(m.zoomOutButton().alpha, 0);
    // The steps add up from the tap: the flash sounds at 200, both channels are silent by 550, the
    // region's music plays by 601, the new scene stands by 801 and the white cover is gone by
    // 1601.
    h.step(199);
    EXPECT_GT(h.core().fadeWhiteRect().alpha, 0);
    EXPECT_EQ(count(sounds(), "flash1"), 0);
    h.step(1);
    EXPECT_EQ(count(sounds(), "flash1"), 1);
    h.step(350);
    EXPECT_FALSE(h.game().mixer.isChannelPlaying(static_cast<int>(Music::Puzzle)));
    EXPECT_FALSE(h.game().mixer.isChannelPlaying(static_cast<int>(Music::Main)));
    h.step(51);
    EXPECT_TRUE(h.game().mixer.isChannelPlaying(static_cast<int>(Music::Main)));
    EXPECT_EQ(h.scene(), "ui.map");
    h.step(200);
    EXPECT_EQ(h.scene(), "scenes.island_main_path_2");
    h.step(800);
    EXPECT_EQ(h.core().fadeWhiteRect().alpha, 0);
    EXPECT_FALSE(h.core().changingScene());
}

TEST_F(WorldMapTest, EveryPointFliesToItsSceneWithItsMusic) {
    for (const auto& point : wm::kTravelPoints) {
        h.game().state.mapScenes = {};
        visit({point.key.view().data()});
        // Standing there, the point is in the middle of the view (or near it, at an edge).
        h.goTo(kGate);
        h.settings().currentScene = point.scene.str();
        // Music that most likely does not belong to the region, so that the flight has something
        // to replace.
        h.core().playAudioSeaside();
        auto& m = openMap();
        auto at = onStage(wm::tileCentre(point.tile));
        // A tap outside the view would test nothing, so the loop stops there instead.
        ASSERT_TRUE(at.x > 0 && at.x < 1024 && at.y > 0 && at.y < 768) << point.key.view();
        h.tap(at.x, at.y);
        // Hidden controls are the first sign of an accepted flight. They are read before the clock
        // moves on, because the map goes away with its scene.
        EXPECT_EQ(m.closeButton().alpha, 0) << point.key.view();
        h.step(3000);
        EXPECT_EQ(h.scene(), point.scene.str());
        auto music = *Core::musicOfType(point.music);
        for (Music other : {Music::Main, Music::Puzzle, Music::Seaside, Music::Castle, Music::Sky})
            EXPECT_EQ(musicPlaying(other), other == music) << point.key.view() << " " << static_cast<int>(other);
    }
}

TEST_F(WorldMapTest, UnvisitedPointsPlacesNotBuiltAndEmptyGroundDoNothing) {
    // Tile 180 belongs to islandMainPath2, and having visited islandMainPath does not open it.
    // Keys are matched whole.
    visit({"ruinsTemple", "islandMainPath"});
    auto& m = openMap();
    for (int tile : {180, 182, 146}) {
        auto at = onStage(wm::tileCentre(tile));
        h.tap(at.x, at.y);
    }
    EXPECT_TRUE(sounds().empty());
    // Waits longer than a flight needs to arrive, so a delayed start would be noticed too.
    h.step(1000);
    EXPECT_EQ(h.scene(), "ui.map");
    EXPECT_EQ(m.closeButton().alpha, 1);
}

TEST_F(WorldMapTest, PointsOfRegionsNotBuiltAreNotFlownTo) {
    // A separate harness that registers only the gate, since the fixture's has the scenes of the
    // travel points.
    testing::Harness bare{{.frame = 1}};
    bare.addPlace(kGate);
    bare.goTo(kGate);
    bare.game().state.mapScenes.add("castleMainHall1");
    bare.settings().currentScene = "scenes.castle_main_hall_1";
    bare.goTo("ui.map");
    bare.step(400);
    auto* m = dynamic_cast<WorldMap*>(bare.engine().scenes.current());
    ASSERT_NE(m, nullptr);
    // The uncovered tile proves that the visit counted, so the tap below is refused for want of
    // the scene and not of the visit.
    EXPECT_EQ(m->tile(155).alpha, 0);
    auto c = wm::tileCentre(155);
    bare.tap(m->layer().x + c.x * 0.6, m->layer().y + c.y * 0.6);
    bare.step(2000);
    EXPECT_EQ(bare.scene(), "ui.map");
    EXPECT_EQ(m->closeButton().alpha, 1);
}

TEST_F(WorldMapTest, TheTapRegionsEdgeTravelsAndJustBeyondItDoesNot) {
    visit({"ruinsTemple"});
    for (double scale : {0.2, 1.0}) {
        // The region is 110 by 84 map units to each side and scales with the map: at 0.2 that is
        // 22 by 16.8 on the stage. The edge itself belongs to it.
        h.settings().mapScale = scale;
        struct Case {
            double dx, dy;
            bool travels;
        };
        for (const Case& c : {Case{110, 0, true}, Case{-110, 84, true}, Case{111, 0, false}, Case{0, -85, false},
                              Case{120, 90, false}}) {
            h.goTo(kGate);
            h.settings().currentScene = "scenes.ruins_temple";
            auto& m = openMap();
            const auto centre = wm::tileCentre(142);
            const double x = m.layer().x, y = m.layer().y;
            // Written as the region is, so the edge is the edge exactly.
            double tx = c.dx >= 0 ? x + centre.x * scale + c.dx * scale : x + centre.x * scale - (-c.dx) * scale;
            double ty = c.dy >= 0 ? y + centre.y * scale + c.dy * scale : y + centre.y * scale - (-c.dy) * scale;
            h.tap(tx, ty);
            // A flight arrives by about 800, so this is ample for one that starts and long enough
            // to rule one out.
            h.step(1700);
            EXPECT_EQ(h.scene() == "scenes.ruins_temple", c.travels)
                << "scale " << scale << " offset " << c.dx << ", " << c.dy;
        }
    }
}

TEST_F(WorldMapTest, OnlyAReleaseWithinFiveUnitsIsATap) {
    visit({"islandMainPath2"});
    struct Case {
        double dx, dy;
        bool travels;
    };
    // The limit of five holds for each axis alone: a move of (5, 5) is about 7.07 long and still a
    // tap. At scale 0.6 a move of 6 is 10 map units, well within the tap region, so only the
    // movement can be what refuses it.
    for (const Case& c : {Case{5, 5, true}, Case{-5, 0, true}, Case{6, 0, false}, Case{0, -6, false}}) {
        h.goTo(kGate);
        auto& m = openMap();
        auto at = onStage(wm::tileCentre(180));
        touch(TouchEvent::Phase::Began, {at.x - c.dx, at.y - c.dy});
        // The map follows the finger, so the release lands on the same point of the map.
        touch(TouchEvent::Phase::Moved, at);
        touch(TouchEvent::Phase::Ended, at);
        (void)m;
        h.step(1700);
        EXPECT_EQ(h.scene() == "scenes.island_main_path_2", c.travels) << c.dx << ", " << c.dy;
    }
}

TEST_F(WorldMapTest, ASecondTapOrACloseDuringAFlightChangesNothing) {
    visit({"islandMainPath2", "islandMainPath", "ruinsTemple"});
    auto& m = openMap();
    auto first = onStage(wm::tileCentre(180));
    auto second = onStage(wm::tileCentre(142));
    // In the same moment, before the white cover has begun to show.
    h.tap(first.x, first.y);
    h.tap(second.x, second.y);
    h.step(100);
    // The keys are taken but do nothing, so neither the place behind nor a close can interrupt the
    // flight.
    for (const char* name : {"escape", "back", "enter"}) EXPECT_TRUE(key(name));
    tapOn(m.closeButton());
    auto played = sounds();
    EXPECT_EQ(count(played, "button3"), 1);
    EXPECT_EQ(count(played, "mapOpen"), 1);
    h.step(700);
    EXPECT_EQ(h.scene(), "scenes.island_main_path_2");
    // Time enough for a second change, had one been queued, to show itself in the scene or the
    // entry counts below.
    h.step(2000);
    EXPECT_EQ(h.scene(), "scenes.island_main_path_2");
    EXPECT_EQ(h.probe.count("create", "scenes.ruins_temple"), 0);
    // Only the fixture's own entry: the close keys led to no return to the gate.
    EXPECT_EQ(h.probe.count("create", kGate), 1);
    EXPECT_EQ(h.core().fadeWhiteRect().alpha, 0);
    // Both covers are checked, the white one of a flight and the one of an ordinary change. Two
    // overlapping changes could leave either one over the scene.
    EXPECT_EQ(h.core().fadeRect().alpha, 0);
    EXPECT_TRUE(musicPlaying(Music::Main));
}

TEST_F(WorldMapTest, ATapAfterACloseHasBegunStartsNoFlight) {
    visit({"islandMainPath2"});
    openMap();
    auto at = onStage(wm::tileCentre(180));
    touch(TouchEvent::Phase::Began, at);
    // The close begins between press and release. A flight starts on the release, so it has to
    // check then whether a change is already under way.
    key("escape");
    touch(TouchEvent::Phase::Ended, at);
    EXPECT_EQ(count(sounds(), "button3"), 0);
    h.step(2000);
    EXPECT_EQ(h.scene(), kGate);
    EXPECT_EQ(h.core().fadeRect().alpha, 0);
    EXPECT_EQ(h.core().fadeWhiteRect().alpha, 0);
}

TEST_F(WorldMapTest, FlyingToThePlaceOneStandsInEntersItAfresh) {
    visit({"islandMainPath2"});
    h.goTo("scenes.island_main_path_2");
    h.step(500);
    // Counted before the flight, so that the fresh entry shows as exactly one more.
    const int visits = h.probe.count("create", "scenes.island_main_path_2");
    h.core().playAudioMain();
    openMap();
    auto at = onStage(wm::tileCentre(180));
    h.tap(at.x, at.y);
    h.step(500);
    // Partway through the flight the music must be fading or already stopped, even though the same
    // music comes back on arrival.
    EXPECT_TRUE(h.game().mixer.isFading(static_cast<int>(Music::Main)) ||
                !h.game().mixer.isChannelPlaying(static_cast<int>(Music::Main)));
    h.step(1200);
    EXPECT_EQ(h.scene(), "scenes.island_main_path_2");
    EXPECT_EQ(h.probe.count("create", "scenes.island_main_path_2"), visits + 1);
    EXPECT_TRUE(musicPlaying(Music::Main));
    EXPECT_FALSE(h.core().changingScene());
}

// The airship's cabin shows the heads-up display but records nothing: the map opened there is the
// map of the dock the player boarded from, and its close returns to that dock.
TEST(WorldMapFromTheCabin, GlowsOnTheDockBoardedFromAndClosesBackToIt) {
    Harness h{{.frame = 1}};
    h.images().sizes["images/hud/hud_map.png"] = {90, 90};
    // The dock's fast-travel tooltip was seen on an earlier visit.
    h.game().steps().islandMainPath2FastTravelClosed = true;
    h.goTo("scenes.island_main_path_2");
    h.step(500);
    h.goTo("scenes.airship");
    h.step(500);
    ASSERT_EQ(h.scene(), "scenes.airship");
    // The cabin has left the dock as the recorded scene. The glow and the way back both rest on
    // this, so the test stops here if it does not hold.
    ASSERT_EQ(h.settings().currentScene, "scenes.island_main_path_2");
    ASSERT_TRUE(h.game().hud.visible());
    auto at = h.game().hud.btnMap->stageBounds().centre();
    h.tap(at.x, at.y);
    // 400 for the change of scene and 400 for the close button to grow.
    h.step(800);
    ASSERT_EQ(h.scene(), "ui.map");
    auto* map = dynamic_cast<WorldMap*>(h.engine().scenes.current());
    ASSERT_NE(map, nullptr);
    auto dock = wm::tileCentre(180);
    EXPECT_EQ(map->glow().x, dock.x);
    EXPECT_EQ(map->glow().y, dock.y);
    EXPECT_TRUE(h.key("escape"));
    h.step(800);
    EXPECT_EQ(h.scene(), "scenes.island_main_path_2");
}

}  // namespace
}  // namespace velmorra::game
