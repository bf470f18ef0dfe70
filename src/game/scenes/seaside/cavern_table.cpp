#include "game/kit/region.hpp"
#include "game/scenes/seaside/cavern_way_in.hpp"
#include "game/scenes/seaside/seaside_scenes.hpp"

namespace velmorra::game {

// The cavern's arrival, paths and first rooms come first; its chimes, balcony and last rooms after.
void addSeasideCavernScenes(RegionTable& seaside) {
    seaside.add<CavernEntrance>("scenes.cavern_entrance");
    seaside.add<CavernPath1>("scenes.cavern_path_1");
    seaside.add<CavernPath2>("scenes.cavern_path_2");
    seaside.add<CavernRoom1>("scenes.cavern_room_1");
    seaside.add<CavernRoom1Bed>("scenes.cavern_room_1_bed");
    seaside.add<CavernRoom1WallPuzzle>("scenes.cavern_room_1_wall_puzzle");
    seaside.add<CavernRoom3>("scenes.cavern_room_3");
    seaside.add<CavernRoom3Crate>("scenes.cavern_room_3_crate");

}

}  // namespace velmorra::game
