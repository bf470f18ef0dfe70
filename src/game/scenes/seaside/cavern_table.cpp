#include "game/kit/region.hpp"
#include "game/scenes/seaside/cavern_depths.hpp"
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

    // Room 2 with its chimes and pipe panel, the balcony with its dial door, rooms 4 and 5.
    seaside.add<CavernRoom2>("scenes.cavern_room_2");
    seaside.add<CavernRoom2WallPuzzle>("scenes.cavern_room_2_wall_puzzle");
    seaside.add<CavernBalcony>("scenes.cavern_balcony");
    seaside.add<CavernBalconyRoom4DoorPuzzle>("scenes.cavern_balcony_room_4_door_puzzle");
    seaside.add<CavernRoom4>("scenes.cavern_room_4");
    seaside.add<CavernRoom5>("scenes.cavern_room_5");
    seaside.add<CavernRoom5AltarPuzzle>("scenes.cavern_room_5_altar_puzzle");
}

}  // namespace velmorra::game
