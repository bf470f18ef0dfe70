/*
 * Holds the game's walkthrough as one ordered, compile-time table and finds the hint for a
 * player's progress by walking it from the top. Each row pairs a test with a kind of action, a
 * place and a video; the test reads either a step flag or a lantern's entry in the settings. The
 * search stops at the earliest row whose test fails, so no position is stored here: it is worked
 * out afresh from the Steps and Settings given at each call. Static assertions after the table
 * check its numbering, totals, video runs and lantern rows, so an edit to the rows often needs a
 * matching edit there.
 */
#include "game/tables/hint_sequence.hpp"

#include <array>
#include <cmath>

namespace velmorra::game {

namespace {

using enum HintType;

// The walkthrough. A row whose test passes is done; the first that fails is the hint. The video
// identifiers are numbered in walkthrough order: one video covers a run of rows done together in
// one place, which therefore share it.
constexpr std::array<HintRow, kHintRowCount> kRows{{
    {1, flag(&Steps::ruinsGatePuzzleLeftSolved), PuzzleToBeSolved, "1", "hint-001"},
    {2, flag(&Steps::ruinsGatePuzzleRightSolved), PuzzleToBeSolved, "1", "hint-002"},
    {3, flag(&Steps::itemPewterKeyTaken), ItemCanBeFound, "11", "hint-003"},
    {4, flag(&Steps::caravan1DoorOpen), ItemCanBeUsed, "2", "hint-004"},
    {5, flag(&Steps::itemMatchesTaken), ItemCanBeFound, "4", "hint-005"},
    {6, flag(&Steps::caravan1CurtainsOpen), InteractWithObject, "4", "hint-006"},
    {7, flag(&Steps::caravan1BackDrawerOpen), InteractWithObject, "5", "hint-007"},
    {8, flag(&Steps::itemDynamiteTaken), ItemCanBeFound, "5", "hint-008"},
    {9, flag(&Steps::caravan2CabinetOpen), InteractWithObject, "3", "hint-009"},
    {10, flag(&Steps::itemGoldAmulet2Taken), ItemCanBeFound, "3", "hint-010"},
    {11, flag(&Steps::dynamitePlaced), ItemCanBeUsed, "13", "hint-011"},
    {12, flag(&Steps::ruinsTempleOutsideStonesCleared), ItemCanBeUsed, "13", "hint-012"},
    {13, flag(&Steps::ruinsTempleTablePuzzleSolved), PuzzleToBeSolved, "14", "hint-013"},
    {14, flag(&Steps::itemBroomTaken), ItemCanBeFound, "14", "hint-014"},
    {15, flag(&Steps::itemShipSelectorTaken), ItemCanBeFound, "17", "hint-015"},
    {16, flag(&Steps::desertEntranceStumpClueFound), ClueCanBeFound, "9", "hint-016"},
    {17, flag(&Steps::forest2Leaves6Moved), ItemCanBeUsed, "7", "hint-017"},
    {18, flag(&Steps::forest2FloorPuzzleSolved), ClueCanBeUsed, "7", "hint-018"},
    {19, flag(&Steps::itemGoldLeverTaken), ItemCanBeFound, "7", "hint-019"},
    {20, flag(&Steps::itemTarotCard1Taken), ItemCanBeFound, "7", "hint-019"},
    {21, flag(&Steps::itemGoldKeyTaken), ItemCanBeFound, "2", "hint-020"},
    {22, flag(&Steps::airshipLeverPlaced), ItemCanBeUsed, "8", "hint-021"},
    {23, flag(&Steps::airshipKeyPlaced), ItemCanBeUsed, "8", "hint-022"},
    {24, flag(&Steps::airshipKeyTurned), InteractWithObject, "8", "hint-023"},
    {25, flag(&Steps::airshipLeverPulled), InteractWithObject, "8", "hint-024"},
    {26, flag(&Steps::airshipShipSelectorPlaced), ItemCanBeUsed, "8", "hint-025"},
    {27, flag(&Steps::hasTravelledToSeaside), InteractWithObject, "8", "hint-026"},
    {28, flag(&Steps::itemFirewoodTaken), ItemCanBeFound, "31", "hint-027"},
    {29, flag(&Steps::seasideBoathouseOutsideDoorOpen), InteractWithObject, "32", "hint-028"},
    {30, flag(&Steps::itemRopeTaken), ItemCanBeFound, "33", "hint-029"},
    {31, flag(&Steps::seasideBoathouseBenchOpen), InteractWithObject, "33", "hint-030"},
    {32, flag(&Steps::itemHatchetTaken), ItemCanBeFound, "33", "hint-031"},
    {33, flag(&Steps::shipDeck2RopeCut), ItemCanBeUsed, "42", "hint-032"},
    {34, flag(&Steps::itemBrassKeyTaken), ItemCanBeFound, "42", "hint-033"},
    {35, flag(&Steps::itemWoodHandleTaken), ItemCanBeFound, "42", "hint-034"},
    {36, flag(&Steps::seasideMissionOutsideDoorOpen), InteractWithObject, "38", "hint-035"},
    {37, flag(&Steps::seasideMissionRoom1DoorOpen), InteractWithObject, "39", "hint-036"},
    {38, flag(&Steps::itemDouserTaken), ItemCanBeFound, "40", "hint-037"},
    {39, flag(&Steps::seasideMissionRoom2PaintingMoved), InteractWithObject, "40", "hint-038"},
    {40, flag(&Steps::seasideMissionRoom2WallClueFound), ClueCanBeFound, "40", "hint-039"},
    {41, flag(&Steps::seasideMissionRoom2DrawerOpen), ItemCanBeUsed, "40", "hint-040"},
    {42, flag(&Steps::itemTarotCard2Taken), ItemCanBeFound, "40", "hint-041"},
    {43, flag(&Steps::itemOasisParchmentTaken), ItemCanBeFound, "40", "hint-041"},
    {44, flag(&Steps::shipDeck1DoorPuzzleSolved), ClueCanBeUsed, "41", "hint-042"},
    {45, flag(&Steps::shipDeck1DoorHandleTurned), InteractWithObject, "41", "hint-043"},
    {46, flag(&Steps::itemShovelTaken), ItemCanBeFound, "44", "hint-044"},
    {47, flag(&Steps::itemBucketTaken), ItemCanBeFound, "44", "hint-045"},
    {48, flag(&Steps::seasideStableOutsideHandlePlaced), ItemCanBeUsed, "34", "hint-046"},
    {49, flag(&Steps::seasideStableOutsideDoorOpen), InteractWithObject, "34", "hint-047"},
    {50, flag(&Steps::itemCrowbarTaken), ItemCanBeFound, "36", "hint-048"},
    {51, flag(&Steps::desertOasisFound), ClueCanBeUsed, "10", "hint-049"},
    {52, flag(&Steps::itemPitchforkTaken), ItemCanBeFound, "20", "hint-050"},
    {53, flag(&Steps::desertOasisCrateOpened), ItemCanBeUsed, "20", "hint-051"},
    {54, flag(&Steps::itemRuinsTempleHallGateTabletLeftTaken), ItemCanBeFound, "20", "hint-052"},
    {55, flag(&Steps::desertOasisWaterTaken), ItemCanBeUsed, "20", "hint-053"},
    {56, flag(&Steps::seasideStableDoorOpen), InteractWithObject, "36", "hint-054"},
    {57, flag(&Steps::seasideStableStallHayMoved), ItemCanBeUsed, "37", "hint-055"},
    {58, flag(&Steps::seasideStableStallDoorOpened), ItemCanBeUsed, "37", "hint-056"},
    {59, flag(&Steps::itemSeasideMissionAltarTabletTaken), ItemCanBeFound, "37", "hint-057"},
    {60, flag(&Steps::seasideMissionAltarPuzzleSolved), ItemAndClueCanBeUsed, "39", "hint-058"},
    {61, flag(&Steps::itemOarsTaken), ItemCanBeFound, "39", "hint-059"},
    {62, flag(&Steps::seasideStableOutsideBoatOarsPlaced), ItemCanBeUsed, "34", "hint-060"},
    {63, flag(&Steps::hasTravelledToCavern), InteractWithObject, "34", "hint-061"},
    {64, flag(&Steps::cavernRoom1DoorOpen), InteractWithObject, "47", "hint-062"},
    {65, flag(&Steps::itemRuinsTempleHallGateTabletRightTaken), ItemCanBeFound, "48", "hint-063"},
    {66, flag(&Steps::itemTarotCard3Taken), ItemCanBeFound, "48", "hint-064"},
    {67, flag(&Steps::ruinsTempleLeftWaterPoured), ItemCanBeUsed, "17", "hint-065"},
    {68, flag(&Steps::ruinsTempleHallGatePuzzleSolved), ClueCanBeUsed, "18", "hint-066"},
    {69, flag(&Steps::itemSeasideStableYardParchmentTaken), ItemCanBeFound, "19", "hint-067"},
    {70, flag(&Steps::itemIronKeyTaken), ItemCanBeFound, "19", "hint-067"},
    {71, flag(&Steps::seasideStableYardHole1), ItemAndClueCanBeUsed, "35", "hint-068"},
    {72, flag(&Steps::seasideStableYardHole2), ItemCanBeUsed, "35", "hint-068"},
    {73, flag(&Steps::seasideStableYardHole3), ItemCanBeUsed, "35", "hint-068"},
    {74, flag(&Steps::seasideStableYardHoleDoorOpen), ItemCanBeUsed, "35", "hint-069"},
    {75, flag(&Steps::itemCavernBalconyRoom4DoorTabletTaken), ItemCanBeFound, "35", "hint-070"},
    {76, flag(&Steps::shipHallLeftDoorOpen), ItemCanBeUsed, "43", "hint-071"},
    {77, flag(&Steps::itemLanternTaken), ItemCanBeFound, "45", "hint-072"},
    {78, flag(&Steps::shipCrewRoomPocketLifted), InteractWithObject, "45", "hint-073"},
    {79, flag(&Steps::itemTarotCard4Taken), ItemCanBeFound, "45", "hint-074"},
    {80, flag(&Steps::cavernBalconyRoom4DoorPuzzleSolved), ClueCanBeUsed, "51", "hint-075"},
    {81, flag(&Steps::itemEarthDishTaken), ItemCanBeFound, "53", "hint-076"},
    {82, flag(&Steps::cavernRoom4CabinetOpen), InteractWithObject, "53", "hint-077"},
    {83, flag(&Steps::itemCastleSelectorTaken), ItemCanBeFound, "53", "hint-078"},
    {84, flag(&Steps::desertOasisTemple1LanternPlaced), ItemCanBeUsed, "21", "hint-079"},
    {85, flag(&Steps::desertOasisTemple1WallClueFound), ClueCanBeFound, "21", "hint-080"},
    {86, flag(&Steps::airshipCastleSelectorPlaced), ItemCanBeUsed, "8 or 31", "hint-081"},
    {87, flag(&Steps::hasTravelledToCastle), InteractWithObject, "8 or 31", "hint-082"},
    {88, flag(&Steps::castleGateWallPuzzleSolved), ClueCanBeUsed, "57", "hint-083"},
    {89, flag(&Steps::itemRuinsTempleLeftWallTabletTaken), ItemCanBeFound, "57", "hint-084"},
    {90, flag(&Steps::itemDesertCanyonEntranceParchmentTaken), ItemCanBeFound, "57", "hint-084"},
    {91, flag(&Steps::ruinsTempleLeftWallPuzzleSolved), ClueCanBeUsed, "17", "hint-085"},
    {92, flag(&Steps::itemGrapplingHookTaken), ItemCanBeFound, "17", "hint-086"},
    {93, flag(&Steps::ruinsTempleLeftWallClueFound), ClueCanBeFound, "17", "hint-087"},
    {94, flag(&Steps::cavernRoom1WallPuzzleSolved), ClueCanBeUsed, "48", "hint-088"},
    {95, flag(&Steps::itemCrystalTaken), ItemCanBeFound, "48", "hint-089"},
    {96, flag(&Steps::itemSledgeTaken), ItemCanBeFound, "48", "hint-089"},
    {97, flag(&Steps::desertCanyonGateFound), ClueCanBeUsed, "20", "hint-090"},
    {98, flag(&Steps::desertCanyonGateOpen), ItemCanBeUsed, "23", "hint-091"},
    {99, flag(&Steps::castleGateWallGrapplingPlaced), ItemCanBeUsed, "57", "hint-092"},
    {100, flag(&Steps::castleGateWallGrapplingUsed), InteractWithObject, "57", "hint-093"},
    {101, flag(&Steps::castleGateOpen), InteractWithObject, "58", "hint-094"},
    {102, flag(&Steps::castleCourtyard1StoneBroken), ItemCanBeUsed, "58", "hint-095"},
    {103, flag(&Steps::itemFluteTaken), ItemCanBeFound, "58", "hint-096"},
    {104, flag(&Steps::castleCourtyard3HedgePuzzleSolved), PuzzleToBeSolved, "60", "hint-097"},
    {105, flag(&Steps::itemForest1TreeTabletTaken), ItemCanBeFound, "60", "hint-098"},
    {106, flag(&Steps::desertOasisTemple1FlutePuzzleSolved), ItemCanBeUsed, "21", "hint-099"},
    {107, flag(&Steps::desertCanyonFlutePuzzleSolved), ItemCanBeUsed, "24", "hint-100"},
    {108, flag(&Steps::desertTempleOutsideLeftPuzzleSolved), PuzzleToBeSolved, "25", "hint-101"},
    {109, flag(&Steps::desertTempleOutsideRightPuzzle1Solved), PuzzleToBeSolved, "25", "hint-102"},
    {110, flag(&Steps::desertTempleOutsideRightPuzzle2Solved), PuzzleToBeSolved, "25", "hint-102"},
    {111, flag(&Steps::desertTempleOutsideRightPuzzle3Solved), PuzzleToBeSolved, "25", "hint-102"},
    {112, flag(&Steps::desertTempleOutsideRightPuzzleSolved), PuzzleToBeSolved, "25", "hint-102"},
    {113, flag(&Steps::itemCopperKeyTaken), ItemCanBeFound, "28", "hint-103"},
    {114, flag(&Steps::itemWindDishTaken), ItemCanBeFound, "28", "hint-103"},
    {115, flag(&Steps::forest1TreePuzzleSolved), ClueCanBeUsed, "6", "hint-104"},
    {116, flag(&Steps::itemLongNetTaken), ItemCanBeFound, "6", "hint-105"},
    {117, flag(&Steps::itemTarotCard5Taken), ItemCanBeFound, "6", "hint-105"},
    {118, flag(&Steps::itemGoldCube1Taken), ItemCanBeUsed, "2", "hint-106"},
    {119, flag(&Steps::itemGoldCube2Taken), ItemCanBeUsed, "20", "hint-107"},
    {120, flag(&Steps::shipCrewRoomCabinetOpen), ItemCanBeUsed, "45", "hint-108"},
    {121, flag(&Steps::shipCrewRoomLeverMoved), InteractWithObject, "45", "hint-109"},
    {122, flag(&Steps::itemPagodaSelectorTaken), ItemCanBeFound, "46", "hint-110"},
    {123, flag(&Steps::itemTarotCard6Taken), ItemCanBeFound, "46", "hint-110"},
    {124, flag(&Steps::itemCavernRoom2BellsPlankTaken), ItemCanBeFound, "46", "hint-110"},
    {125, flag(&Steps::caravan2TablePuzzleSolved), ItemCanBeUsed, "3", "hint-111"},
    {126, flag(&Steps::itemSoftMalletTaken), ItemCanBeFound, "3", "hint-112"},
    {127, flag(&Steps::castleGateWallGrapplingTaken), ItemCanBeTaken, "57", "hint-113"},
    {128, flag(&Steps::airshipPagodaSelectorPlaced), ItemCanBeUsed, "8, 31, or 55", "hint-114"},
    {129, flag(&Steps::hasTravelledToSky), InteractWithObject, "8, 31, or 55", "hint-115"},
    {130, flag(&Steps::skyWaterfallGrapplingPlaced), ItemCanBeUsed, "69", "hint-116"},
    {131, flag(&Steps::skyWaterfallGrapplingUsed), InteractWithObject, "69", "hint-117"},
    {132, flag(&Steps::skyWaterfallCave1WallClueFound), ClueCanBeFound, "74", "hint-118"},
    {133, flag(&Steps::skyWaterfallCave1BoardsRemoved), ItemCanBeUsed, "74", "hint-119"},
    {134, flag(&Steps::itemFireDishTaken), ItemCanBeFound, "74", "hint-120"},
    {135, flag(&Steps::cavernRoom2DoorOpen), InteractWithObject, "47", "hint-121"},
    {136, flag(&Steps::cavernRoom2ChimesPuzzleSolved), ItemAndClueCanBeUsed, "49", "hint-122"},
    {137, flag(&Steps::cavernRoom2WallPuzzleSolved), PuzzleToBeSolved, "49", "hint-123"},
    {138, flag(&Steps::itemLadderTaken), ItemCanBeFound, "52", "hint-124"},
    {139, flag(&Steps::cavernRoom3CrateOpen), ItemCanBeUsed, "52", "hint-125"},
    {140, flag(&Steps::itemWoodGear1Taken), ItemCanBeFound, "52", "hint-126"},
    {141, flag(&Steps::ruinsTempleRightLadderPlaced), ItemCanBeUsed, "15", "hint-127"},
    {142, flag(&Steps::ruinsTempleRightLadderUsed), InteractWithObject, "15", "hint-128"},
    {143, flag(&Steps::ruinsTempleRightBottomWallPuzzleSolved), PuzzleToBeSolved, "16", "hint-129"},
    {144, flag(&Steps::itemSkyWindmillWallStoneTaken), ItemCanBeFound, "16", "hint-130"},
    {145, flag(&Steps::itemGoldCube3Taken), ItemCanBeUsed, "16", "hint-131"},
    {146, flag(&Steps::castleCourtyard3DoorPuzzleSolved), ClueCanBeUsed, "60", "hint-132"},
    {147, flag(&Steps::castleMainHall1BlockMoved), ItemCanBeUsed, "61", "hint-133"},
    {148, flag(&Steps::itemGlassPiece1Taken), ItemCanBeFound, "61", "hint-134"},
    {149, flag(&Steps::castleMainHall1StairsWallPuzzleSolved), PuzzleToBeSolved, "63", "hint-135"},
    {150, flag(&Steps::itemGlassPiece2Taken), ItemCanBeFound, "63", "hint-136"},
    {151, flag(&Steps::castleTower1ChestPuzzleSolved), PuzzleToBeSolved, "65", "hint-137"},
    {152, flag(&Steps::itemWoodGear2Taken), ItemCanBeFound, "65", "hint-138"},
    {153, flag(&Steps::castleTower1FloorBoardMoved), ItemCanBeUsed, "65", "hint-139"},
    {154, flag(&Steps::itemDiscusTaken), ItemCanBeFound, "65", "hint-140"},
    {155, flag(&Steps::castleFloor2BannerMoved), InteractWithObject, "64", "hint-141"},
    {156, flag(&Steps::itemWaterDishTaken), ItemCanBeFound, "64", "hint-142"},
    {157, flag(&Steps::skyWindmillWallSwitchesPuzzlesSolved), ClueCanBeUsed, "72", "hint-143"},
    {158, flag(&Steps::skyWindmillWallSequencePuzzlesSolved), PuzzleToBeSolved, "72", "hint-144"},
    {159, flag(&Steps::sky2PagodaPathPostPuzzleSolved), PuzzleToBeSolved, "78", "hint-145"},
    {160, flag(&Steps::itemCavernRoom5AltarParchmentTaken), ItemCanBeFound, "78", "hint-146"},
    {161, flag(&Steps::itemCrystalShard1Taken), ItemCanBeFound, "79", "hint-147"},
    {162, flag(&Steps::cavernBalconyRoom5DoorOpen), InteractWithObject, "51", "hint-148"},
    {163, flag(&Steps::cavernRoom5PuzzleSolved), ClueCanBeUsed, "54", "hint-149"},
    {164, flag(&Steps::itemTilePiece1Taken), ItemCanBeFound, "54", "hint-150"},
    {165, flag(&Steps::desertOasisTemple1EarthDishPlaced), ItemCanBeUsed, "21", "hint-151"},
    {166, flag(&Steps::desertOasisTemple1WindDishPlaced), ItemCanBeUsed, "21", "hint-151"},
    {167, flag(&Steps::desertOasisTemple1FireDishPlaced), ItemCanBeUsed, "21", "hint-151"},
    {168, flag(&Steps::desertOasisTemple1WaterDishPlaced), ItemCanBeUsed, "21", "hint-151"},
    {169, flag(&Steps::itemCrossbowTaken), ItemCanBeFound, "22", "hint-152"},
    {170, flag(&Steps::ruinsTempleHallRoomDiscusPlaced), ItemCanBeUsed, "19", "hint-153"},
    {171, flag(&Steps::ruinsTempleHallRoomFloorPuzzleSolved), PuzzleToBeSolved, "19", "hint-154"},
    {172, flag(&Steps::itemBrassHandleTaken), ItemCanBeFound, "19", "hint-155"},
    {173, flag(&Steps::itemGrapplingArrowTaken), ItemCanBeFound, "19", "hint-155"},
    {174, flag(&Steps::itemCrystalShard2Taken), ItemCanBeFound, "19", "hint-155"},
    {175, flag(&Steps::castleTower1BalconyCrossbowPlaced), ItemCanBeUsed, "66", "hint-156"},
    {176, flag(&Steps::castleTower1BalconyGrapplingArrowPlaced), ItemCanBeUsed, "66", "hint-157"},
    {177, flag(&Steps::castleTower1BalconyGrapplingPlaced), InteractWithObject, "66", "hint-158"},
    {178, flag(&Steps::itemTilePiece2Taken), ItemCanBeFound, "67", "hint-159"},
    {179, flag(&Steps::castleTower2CabinetOpen), InteractWithObject, "67", "hint-160"},
    {180, flag(&Steps::itemRuinsAmulet1Taken), ItemCanBeFound, "67", "hint-161"},
    {181, flag(&Steps::itemCrystalShard3Taken), ItemCanBeFound, "67", "hint-161"},
    {182, flag(&Steps::skyWaterfallCave2Gear1Placed), ItemCanBeUsed, "75", "hint-162"},
    {183, flag(&Steps::skyWaterfallCave2Gear2Placed), ItemCanBeUsed, "75", "hint-163"},
    {184, flag(&Steps::skyWaterfallCave2HandlePlaced), ItemCanBeUsed, "75", "hint-164"},
    {185, flag(&Steps::skyGateOpen), InteractWithObject, "75", "hint-165"},
    {186, flag(&Steps::itemGoldCube4Taken), ItemCanBeUsed, "81", "hint-166"},
    {187, flag(&Steps::skyGardenPagodaWallPuzzleSolved), PuzzleToBeSolved, "83", "hint-167"},
    {188, flag(&Steps::desertTempleRoomLeftDoorLifted), ItemCanBeUsed, "26", "hint-168"},
    {189, flag(&Steps::itemGoldAmulet3Taken), ItemCanBeFound, "26", "hint-169"},
    {190, flag(&Steps::ruinsAltarPedestalRaised), ItemCanBeUsed, "12", "hint-170"},
    {191, flag(&Steps::itemXKeyTaken), ItemCanBeFound, "12", "hint-171"},
    {192, flag(&Steps::skyGardenDoorKeyPlaced), ItemCanBeUsed, "81", "hint-172"},
    {193, flag(&Steps::skyRoom1RugLifted), InteractWithObject, "84", "hint-173"},
    {194, flag(&Steps::itemCrystalShard4Taken), ItemCanBeFound, "84", "hint-174"},
    {195, flag(&Steps::itemLanternGreenTaken), ItemCanBeFound, "85", "hint-175"},
    {196, flag(&Steps::skyRoom2WallDoorMoved), ItemCanBeUsed, "85", "hint-176"},
    {197, flag(&Steps::itemTilePiece3Taken), ItemCanBeFound, "85", "hint-177"},
    {198, flag(&Steps::skyFloor2WallClueFound), ClueCanBeFound, "86", "hint-178"},
    {199, flag(&Steps::itemBambooTaken), ItemCanBeFound, "86", "hint-179"},
    {200, flag(&Steps::itemBrassRing1Taken), ItemCanBeFound, "87", "hint-180"},
    {201, flag(&Steps::skyFloor3BoxPuzzleSolved), PuzzleToBeSolved, "87", "hint-181"},
    {202, flag(&Steps::itemSky2PagodaBottomAltarTabletTaken), ItemCanBeFound, "87", "hint-182"},
    {203, flag(&Steps::sky2PagodaBottomPedestalPuzzleSolved), ClueCanBeUsed, "79", "hint-183"},
    {204, flag(&Steps::itemBronzeBowTaken), ItemCanBeFound, "80", "hint-184"},
    {205, flag(&Steps::seasideBoathouseOutsideGlassPieceMoved), ItemCanBeUsed, "32", "hint-185"},
    {206, flag(&Steps::itemGlassPiece3Taken), ItemCanBeFound, "32", "hint-186"},
    {207, flag(&Steps::shipCargoChestPuzzleSolved), ClueCanBeUsed, "44", "hint-187"},
    {208, flag(&Steps::itemSwordTaken), ItemCanBeFound, "44", "hint-188"},
    {209, flag(&Steps::desertOasisTemple2WallOpen), ItemCanBeUsed, "22", "hint-189"},
    {210, flag(&Steps::itemRustyKeyTaken), ItemCanBeFound, "22", "hint-190"},
    {211, flag(&Steps::itemDesertTempleHallDoorPotTaken), ItemCanBeFound, "22", "hint-190"},
    {212, flag(&Steps::castleFloor2BoxOpen), ItemCanBeUsed, "64", "hint-191"},
    {213, flag(&Steps::itemSkyGardenTilePieceLeftTaken), ItemCanBeFound, "64", "hint-192"},
    {214, flag(&Steps::castleCourtyard2BowPlaced), ItemCanBeUsed, "59", "hint-193"},
    {215, flag(&Steps::itemSkyGardenPagodaOutsideLionTabletTaken), ItemCanBeFound, "59", "hint-194"},
    {216, flag(&Steps::skyRoom2SwordPlaced), ItemCanBeUsed, "85", "hint-195"},
    {217, flag(&Steps::itemSkyGardenTilePieceRightTaken), ItemCanBeFound, "85", "hint-196"},
    {218, flag(&Steps::skyGardenStatuePuzzleSolved), ClueCanBeUsed, "81", "hint-197"},
    {219, flag(&Steps::itemDialKeyTaken), ItemCanBeFound, "81", "hint-198"},
    {220, flag(&Steps::sky2PagodaTopCabinetKeyPlaced), ItemCanBeUsed, "80", "hint-199"},
    {221, flag(&Steps::sky2PagodaTopCabinetPuzzleSolved), InteractWithObject, "80", "hint-200"},
    {222, flag(&Steps::itemDesertTempleHallDoorTabletTaken), ItemCanBeFound, "80", "hint-201"},
    {223, flag(&Steps::itemLanternOrangeTaken), ItemCanBeFound, "80", "hint-201"},
    {224, flag(&Steps::itemBrassRing2Taken), ItemCanBeFound, "80", "hint-201"},
    {225, flag(&Steps::desertTempleHallDoorPuzzle1Solved), ClueCanBeUsed, "27", "hint-202"},
    {226, flag(&Steps::desertTempleHallDoorPuzzle2Solved), ClueCanBeUsed, "27", "hint-203"},
    {227, flag(&Steps::desertTempleFloor2FloorClueFound), ClueCanBeFound, "30", "hint-204"},
    {228, flag(&Steps::desertTempleFloor2StatuePuzzleSolved), PuzzleToBeSolved, "30", "hint-205"},
    {229, flag(&Steps::itemBrassRing3Taken), ItemCanBeFound, "30", "hint-206"},
    {230, flag(&Steps::itemCastleTower2WallParchmentTaken), ItemCanBeFound, "30", "hint-206"},
    {231, flag(&Steps::castleTower2WallPuzzleRing1Placed), ItemCanBeUsed, "67", "hint-207"},
    {232, flag(&Steps::castleTower2WallPuzzleRing2Placed), ItemCanBeUsed, "67", "hint-207"},
    {233, flag(&Steps::castleTower2WallPuzzleRing3Placed), ItemCanBeUsed, "67", "hint-207"},
    {234, flag(&Steps::castleTower2WallPuzzleSolved), ClueCanBeUsed, "67", "hint-208"},
    {235, flag(&Steps::itemTilePiece4Taken), ItemCanBeFound, "67", "hint-209"},
    {236, flag(&Steps::castleTower2WallClueFound), ClueCanBeFound, "67", "hint-210"},
    {237, flag(&Steps::desertTempleRoomRightBackWallLifted), ItemCanBeUsed, "28", "hint-211"},
    {238, flag(&Steps::desertTempleRoomRightBackFirewoodPlaced), ItemCanBeUsed, "29", "hint-212"},
    {239, flag(&Steps::desertTempleRoomRightBackFireLit), ItemCanBeUsed, "29", "hint-213"},
    {240, flag(&Steps::itemGlassPiece4Taken), ItemCanBeFound, "29", "hint-214"},
    {241, flag(&Steps::desertTempleRoomRightBackPuzzleSolved), PuzzleToBeSolved, "29", "hint-215"},
    {242, flag(&Steps::itemBronzeKeyTaken), ItemCanBeFound, "29", "hint-216"},
    {243, flag(&Steps::itemWrenchTaken), ItemCanBeFound, "29", "hint-216"},
    {244, flag(&Steps::forest1PedestalLifted), ItemCanBeUsed, "6", "hint-217"},
    {245, flag(&Steps::itemSkyGardenPagodaOutsideLion2Tablet1Taken), ItemCanBeFound, "6", "hint-218"},
    {246, flag(&Steps::caravan2SwitchKeyPlaced), ItemCanBeUsed, "2", "hint-219"},
    {247, flag(&Steps::caravan2SwitchKeyMoved), InteractWithObject, "2", "hint-220"},
    {248, flag(&Steps::itemSkyGardenPagodaOutsideLion2Tablet2Taken), ItemCanBeFound, "3", "hint-221"},
    {249, flag(&Steps::skyGardenPagodaOutsideLionPuzzle1Solved), ClueCanBeUsed, "82", "hint-222"},
    {250, flag(&Steps::skyGardenPagodaOutsideLionPuzzle2Solved), ClueCanBeUsed, "82", "hint-223"},
    {251, flag(&Steps::itemGlassPiece5Taken), ItemCanBeFound, "82", "hint-224"},
    {252, flag(&Steps::caravan1BackGlassPuzzleSolved), ItemCanBeUsed, "5", "hint-225"},
    {253, flag(&Steps::itemLanternBlueTaken), ItemCanBeFound, "5", "hint-226"},
    {254, flag(&Steps::castleMainHall2KnightsPuzzleSolved), ClueCanBeUsed, "62", "hint-227"},
    {255, flag(&Steps::itemSkyRoom1WallTabletTaken), ItemCanBeFound, "62", "hint-228"},
    {256, flag(&Steps::itemLanternYellowTaken), ItemCanBeFound, "62", "hint-228"},
    {257, flag(&Steps::skyRoom1WallPuzzleSolved), ClueCanBeUsed, "84", "hint-229"},
    {258, flag(&Steps::itemLanternPinkTaken), ItemCanBeFound, "84", "hint-230"},
    {259, flag(&Steps::skyRoom1WallClueFound), ClueCanBeFound, "84", "hint-231"},
    {260, flag(&Steps::sky2AltarPuzzleSolved), ClueCanBeUsed, "77", "hint-232"},
    {261, flag(&Steps::itemDragonFigurineTaken), ItemCanBeFound, "77", "hint-233"},
    {262, hung(Lantern::Yellow), ItemAndClueCanBeUsed, "83", "hint-234"},
    {263, hung(Lantern::Pink), ItemAndClueCanBeUsed, "83", "hint-234"},
    {264, hung(Lantern::Orange), ItemAndClueCanBeUsed, "83", "hint-234"},
    {265, hung(Lantern::Green), ItemAndClueCanBeUsed, "83", "hint-234"},
    {266, hung(Lantern::Blue), ItemAndClueCanBeUsed, "83", "hint-234"},
    {267, flag(&Steps::skyGardenPagodaHooksPuzzleSolved), ClueCanBeUsed, "83", "hint-234"},
    {268, flag(&Steps::itemPhoenixFigurineTaken), ItemCanBeFound, "82", "hint-235"},
    {269, flag(&Steps::skyFloor2BalconyDragonPlaced), ItemCanBeUsed, "88", "hint-236"},
    {270, flag(&Steps::skyFloor2BalconyPhoenixPlaced), ItemCanBeUsed, "88", "hint-236"},
    {271, flag(&Steps::skyFloor2BalconyFlutePuzzleSolved), ItemCanBeUsed, "88", "hint-237"},
    {272, flag(&Steps::skyFloor2BalconyCaveFound), InteractWithObject, "88", "hint-238"},
}};

// ---- What the list must hold, checked as it compiles ----

constexpr bool numberedInOrder() {
    // The index counts from 0 and the numbers from 1, so index 0 must hold 1 and index 271 must
    // hold 272. A row slipped in after row 20 and also numbered 20 would sit at index 20, where 21
    // is expected, and fail. The cast keeps the comparison between signed integers.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].number != static_cast<int>(i) + 1) return false;
    return true;
}
// The search goes by position in the array and does not read the number, so this check is what
// keeps the two the same. Inserting or removing a row means renumbering the rows after it and
// changing kHintRowCount to fit.
static_assert(numberedInOrder(), "rows are numbered 1, 2, 3, ... in walkthrough order");

// Looks only for blanks; whether a place or a video exists elsewhere is not asked. The place is
// text rather than a number because a row may name several, as row 128 does with "8, 31, or 55".
constexpr bool everyRowComplete() {
    for (const auto& row : kRows)
        if (row.place.empty() || row.video.empty() || row.type == GameCompleted) return false;
    return true;
}
// GameCompleted is refused because the end of the walkthrough is not a row: firstFailingHintRow
// reports it with nullptr. A row of that type would be handed out as something still to do.
static_assert(everyRowComplete(), "every row names a place, a video and a type of its own");

// Makes a full pass over the table for each type asked about. The calls below sit in a
// static_assert, so the compiler does that work and the running game does not.
constexpr int rowsOfType(HintType type) {
    int n = 0;
    for (const auto& row : kRows) n += row.type == type ? 1 : 0;
    return n;
}
// The totals add up to the whole table: 102 + 72 + 35 + 25 + 20 + 9 + 8 + 1 = 272. Changing one
// row's type alters two totals at once and stops the build until both are adjusted, and a new row
// needs its type's total raised by one. Two rows that swap types leave the totals as they were.
// The type is chosen for each row and does not follow from the flag's name: row 118 tests
// itemGoldCube1Taken but is ItemCanBeUsed.
static_assert(rowsOfType(ItemCanBeFound) == 102 && rowsOfType(ItemCanBeUsed) == 72 &&
              rowsOfType(InteractWithObject) == 35 && rowsOfType(ClueCanBeUsed) == 25 &&
              rowsOfType(PuzzleToBeSolved) == 20 && rowsOfType(ClueCanBeFound) == 9 &&
              rowsOfType(ItemAndClueCanBeUsed) == 8 && rowsOfType(ItemCanBeTaken) == 1);

// A video covers one run of rows: once the list has moved on to another, it never comes back.
constexpr bool videosCoverRuns() {
    // Index 0 has no row before it, and i - 1 would wrap round to a huge unsigned value there, so
    // the walk starts at 1.
    for (std::size_t i = 1; i < kRows.size(); ++i) {
        // A row that repeats the video just before it only lengthens the current run. Row 20
        // shares hint-019 with row 19 and is skipped, whereas row 21 brings in hint-020 and opens
        // a new run, whose video must then be looked up among the rows before it.
        if (kRows[i].video == kRows[i - 1].video) continue;
        // Were row 22 given hint-019 again, it would differ from row 21's hint-020 and reach this
        // loop, which would find hint-019 at index 18 and fail. The number of pairs compared grows
        // with the square of the table's length, but only the compiler pays for it.
        for (std::size_t j = 0; j < i; ++j)
            if (kRows[j].video == kRows[i].video) return false;
    }
    return true;
}
// Rows that share a video have to be moved together. Rows 42 and 43 both have hint-041, so moving
// row 43 below row 44 would split them around hint-042 and fail here, even with the numbers put
// right.
static_assert(videosCoverRuns(), "a video is shared only by consecutive rows");

// Counts the places where the video changes from one row to the next. That equals the number of
// different videos only because videosCoverRuns has ruled out a video that comes back: a list a,
// a, b, a would give 3 here although it has 2 videos.
constexpr int distinctVideos() {
    // The first run has no change before it, so it is counted in advance. This supposes that the
    // table has at least one row.
    int n = 1;
    for (std::size_t i = 1; i < kRows.size(); ++i) n += kRows[i].video != kRows[i - 1].video ? 1 : 0;
    return n;
}
// With 272 rows and 238 videos, 34 rows repeat the video of the row before them. A new row with a
// video of its own raises this total by one, while a row added to an existing run leaves it alone.
// The digits in the identifiers are not read, only whether neighbouring ones differ.
static_assert(distinctVideos() == 238);

// The five lanterns are each hung once, one after another, just before the hooks are solved.
constexpr bool lanternsHungInTurn() {
    // This one counter is the value of the lantern expected, the offset from row 262 and the
    // number of lantern rows met so far.
    int next = 0;
    for (const auto& row : kRows) {
        // A null flag marks a lantern row, the same mark that HintTest::passes goes by, so rows
        // that test a step are passed over wherever they stand.
        if (row.test.flag != nullptr) continue;
        // Ties the order of the rows to the values of the enumerators: Yellow 0, Pink 1, Orange 2,
        // Green 3, Blue 4. HintTest::passes uses the same value as an index into the saved hooks,
        // so reordering the enumerators alone stops the build here instead of quietly making a row
        // read another lantern's entry.
        if (row.test.lantern != static_cast<Lantern>(next)) return false;
        // Keeps other rows from coming between the lanterns: Orange is met with next at 2 and so
        // must be row 264. The 262 is a fixed position, so adding or removing rows above the
        // lanterns means changing it by as many.
        if (row.number != 262 + next) return false;
        ++next;
    }
    // The checks in the loop see only the rows that are there. If Blue's row were dropped, the
    // other four would still pass them and next would end at 4, so the total is checked as well.
    return next == 5;
}
// Row 267, which tests that the hooks puzzle is solved, follows Blue's row 266. This check does
// not look at it, so its place after the lanterns rests on the table alone.
static_assert(lanternsHungInTurn());

}  // namespace

// The keys are the enumerators' names with a small first letter, but they are written out as
// literals, so renaming an enumerator does not change its key. The view returned points at a
// literal and stays valid for the whole run.
std::string_view hintTypeKey(HintType type) {
    // Leaving out a default case lets compilers that check switches over enums warn when a new
    // HintType has no key here.
    switch (type) {
        case ItemCanBeFound: return "itemCanBeFound";
        case ItemCanBeUsed: return "itemCanBeUsed";
        case InteractWithObject: return "interactWithObject";
        case ClueCanBeUsed: return "clueCanBeUsed";
        case PuzzleToBeSolved: return "puzzleToBeSolved";
        case ClueCanBeFound: return "clueCanBeFound";
        case ItemAndClueCanBeUsed: return "itemAndClueCanBeUsed";
        // Row 127, castleGateWallGrapplingTaken, is the one row of this type, and the totals above
        // hold it to one.
        case ItemCanBeTaken: return "itemCanBeTaken";
        // No row can carry this type, since everyRowComplete forbids it, so a caller has to name
        // it outright rather than read it from a row.
        case GameCompleted: return "gameCompleted";
    }
    // Reached only by a value that is none of the nine above. It yields an empty key, because
    // running off the end of a function that must return a value is undefined behaviour.
    return "";
}

// Tells whether a single row is done, going only by the state passed in. A row has one of two
// sources: a flag in Steps or, when that pointer is null, a lantern's entry in Settings. Both are
// taken as arguments so that the search can treat the two kinds of row alike.
bool HintTest::passes(const Steps& steps, const Settings& settings) const {
    // The flag is a pointer to a member, so steps.*flag reads that member of the object given. A
    // flag row returns here and leaves the lantern and the settings unread. The null test has to
    // come first, as reading through a null member pointer is undefined.
    if (flag != nullptr) return steps.*flag;
    // A damaged file may hold fewer entries than lanterns: a missing entry is a lantern on no hook.
    const auto& hooks = settings.puzzleSkyGardenPagodaHooks;
    // The lantern's value is its index in the saved list, from 0 for Yellow to 4 for Blue.
    const auto entry = static_cast<std::size_t>(lantern);
    // The size is tested first so that no entry past the end is read. NaN needs a test of its own
    // because it compares unequal to zero and would otherwise pass as hung. With a saved list of
    // 3, 0, Yellow passes, Pink fails on its zero, and Orange, Green and Blue fail because indexes
    // 2 to 4 lie past the end. Any other number passes: this asks whether the lantern hangs, not
    // where, and leaves the solution to row 267's flag.
    return entry < hooks.size() && hooks[entry] != 0 && !std::isnan(hooks[entry]);
}

// Gives a view of the table, not a copy. The rows are constant and live as long as the program, so
// the span and pointers into it may be kept. The length is part of the span's type, so it is known
// while callers compile.
std::span<const HintRow, kHintRowCount> hintSequence() { return kRows; }

// The pointer returned leads into the constant table, so it stays valid and must not be freed. As
// the search begins at row 1 each time, nothing here needs resetting when another saved game is
// loaded. The cost is at most 272 short tests a call.
const HintRow* firstFailingHintRow(const Steps& steps, const Settings& settings) {
    // An earlier row wins, whatever order the player did things in. If the wood handle of row 35
    // is taken before the brass key of row 34, the hint stays at 34, and taking the key then moves
    // it past 35. It can also go back: a lantern's entry set to 0 again stops the search at that
    // lantern's row, even when row 267's flag is set. The loop variable must be a reference, since
    // its address is returned and a copy would be gone by then.
    for (const auto& row : kRows)
        if (!row.test.passes(steps, settings)) return &row;
    // Here nullptr means that every row has passed and the walkthrough is finished, so callers
    // must test for it before they read a row.
    return nullptr;
}

}  // namespace velmorra::game
