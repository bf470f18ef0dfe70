/*
 * Registers the shore's eight scenes with the seaside region, tying each class to its scene name.
 * The names are plain strings, so whatever leads to one of these scenes has to spell its name
 * exactly as here.
 */
#include "game/kit/region.hpp"
#include "game/scenes/seaside/seaside_scenes.hpp"
#include "game/scenes/seaside/shore.hpp"

namespace velmorra::game {

void addSeasideShoreScenes(RegionTable& seaside) {
    seaside.add<SeasideAirshipDock>("scenes.seaside_airship_dock");
    seaside.add<SeasideBoathouseOutside>("scenes.seaside_boathouse_outside");
    seaside.add<SeasideBoathouse>("scenes.seaside_boathouse");
    seaside.add<SeasideBoathouseBench>("scenes.seaside_boathouse_bench");
    seaside.add<SeasideStableOutside>("scenes.seaside_stable_outside");
    seaside.add<SeasideStable>("scenes.seaside_stable");
    seaside.add<SeasideStableStall>("scenes.seaside_stable_stall");
    seaside.add<SeasideStableYard>("scenes.seaside_stable_yard");
}

}  // namespace velmorra::game
