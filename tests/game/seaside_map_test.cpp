// The seaside on the world map: each of its places, walked into, records the key whose tiles the
// map then uncovers, and the place's own glow stands on one of those tiles, so a place never
// glows on a covered tile or leaves its tile dark after a visit.

#include <gtest/gtest.h>

#include <string>

#include "game/tables/world_map.hpp"
#include "game/ui/world_map.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using testing::Harness;
namespace wm = world_map;

class SeasideOnTheMap : public ::testing::TestWithParam<const char*> {};

TEST_P(SeasideOnTheMap, AVisitUncoversThePlacesTilesUnderItsGlow) {
    const std::string place = GetParam();
    Harness h;
    h.visit(place);
    ASSERT_EQ(h.scene(), place);
    const auto& visited = h.game().state.mapScenes;
    ASSERT_EQ(visited.size(), 1u) << place;
    const std::string key = *visited.keys.begin();
    auto tiles = wm::tilesOf(key);
    ASSERT_FALSE(tiles.empty()) << key;
    auto glow = wm::glowTileOf(place);
    ASSERT_TRUE(glow.has_value()) << place;

    h.game().hud.hide();
    h.goTo("ui.map");
    h.step(400);
    auto* map = dynamic_cast<WorldMap*>(h.engine().scenes.current());
    ASSERT_NE(map, nullptr);
    bool glowUncovered = false;
    for (int n : tiles) {
        EXPECT_EQ(map->tile(n).alpha, 0) << key << " tile " << n;
        glowUncovered = glowUncovered || n == *glow;
    }
    EXPECT_TRUE(glowUncovered) << place << " glows on tile " << *glow << ", which " << key << " leaves covered";
}

INSTANTIATE_TEST_SUITE_P(Places, SeasideOnTheMap,
                         ::testing::Values("scenes.seaside_airship_dock", "scenes.seaside_boathouse_outside",
                                           "scenes.seaside_boathouse", "scenes.seaside_stable_outside",
                                           "scenes.seaside_stable", "scenes.seaside_stable_stall",
                                           "scenes.seaside_stable_yard", "scenes.seaside_mission_outside",
                                           "scenes.seaside_mission_room_1", "scenes.seaside_mission_room_2",
                                           "scenes.ship_deck_1", "scenes.ship_deck_2", "scenes.ship_hall",
                                           "scenes.ship_crew_room", "scenes.ship_map_room", "scenes.ship_cargo"));

}  // namespace
}  // namespace velmorra::game
