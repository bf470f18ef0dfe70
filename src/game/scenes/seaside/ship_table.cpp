/*
 * Registers the ship's ten scenes with the seaside region, tying each class to the name that leads
 * to it. The map room's way out, for one, names scenes.ship_hall, so a name changed here must
 * change there too.
 */
#include "game/kit/region.hpp"
#include "game/scenes/seaside/seaside_scenes.hpp"
#include "game/scenes/seaside/ship.hpp"

namespace velmorra::game {

void addSeasideShipScenes(RegionTable& seaside) {
    seaside.add<ShipDeck1>("scenes.ship_deck_1");
    seaside.add<ShipDeck1DoorPuzzle>("scenes.ship_deck_1_door_puzzle");
    seaside.add<ShipDeck2>("scenes.ship_deck_2");
    seaside.add<ShipHall>("scenes.ship_hall");
    seaside.add<ShipCrewRoom>("scenes.ship_crew_room");
    seaside.add<ShipCrewRoomJacket>("scenes.ship_crew_room_jacket");
    seaside.add<ShipMapRoom>("scenes.ship_map_room");
    seaside.add<ShipCargo>("scenes.ship_cargo");
    seaside.add<ShipCargoChest>("scenes.ship_cargo_chest");
    seaside.add<ShipCargoChestPuzzle>("scenes.ship_cargo_chest_puzzle");
}

}  // namespace velmorra::game
