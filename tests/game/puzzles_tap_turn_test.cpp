// Tap-to-turn tiles: the cavern's pipe wall played tap by tap, each ended turn saved and read back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/puzzles/seaside.hpp"
#include "puzzle_saves.hpp"

namespace velmorra::game::puzzles {
namespace {

struct Move {
    enum Kind { Tap, End } kind;
    int tile;
    std::optional<int> turnsTo{};  // Tap: the angle it turns to, or refused
    bool wins = false;             // End: the board is won with it
};
Move tap(int tile, std::optional<int> to) { return {Move::Tap, tile, to}; }
Move end(int tile, bool wins = false) { return {.kind = Move::End, .tile = tile, .wins = wins}; }

struct PipeCase {
    const char* name;
    std::vector<double> from;
    std::vector<Move> moves;
    std::vector<double> saved;  // at the end
};

// Every counted tile at its angle; the decoys 4, 5, 6, 9, 14, 19 and 20 at 0.
const std::vector<double> kWon{90, 270, 0, 0, 0, 0, 180, 0, 0, 270, 270, 270, 0, 0, 180, 0, 180, 90, 0, 0, 180, 90, 90};
std::vector<double> wonBut(int tile, double angle) {
    auto v = kWon;
    v[static_cast<std::size_t>(tile - 1)] = angle;
    return v;
}

class PipeWall : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipeWall, EachEndedTurnIsSavedAndReadBack) {
    const auto& c = GetParam();
    Settings s;
    s.puzzleCavernRoom2Wall = c.from;
    TapTurn wall{seaside::kPipeWall, s.puzzleCavernRoom2Wall};
    int n = 0;
    for (const auto& m : c.moves) {
        SCOPED_TRACE("move " + std::to_string(++n));
        if (m.kind == Move::Tap)
            EXPECT_EQ(wall.tap(m.tile), m.turnsTo);
        else
            EXPECT_EQ(wall.turnEnded(m.tile), m.wins);
        s.puzzleCavernRoom2Wall = wall.saved();
        // What a new start reads is what the wall shows, turning tiles at their old angles.
        EXPECT_EQ(TapTurn(seaside::kPipeWall, testing::savedAndReadBack(s).puzzleCavernRoom2Wall).saved(),
                  wall.saved());
    }
    EXPECT_EQ(s.puzzleCavernRoom2Wall, c.saved);
}

const std::vector<double> kDefault = Settings{}.puzzleCavernRoom2Wall;

INSTANTIATE_TEST_SUITE_P(
    Cavern, PipeWall,
    ::testing::Values(
        // A turn counts when it ends; a tap while it runs is refused; 270 turns on to 0.
        PipeCase{
            "aQuarterATap",
            kDefault,
            {tap(1, 90), tap(1, std::nullopt), end(1), tap(1, 180), end(1), tap(1, 270), end(1), tap(1, 0), end(1)},
            kDefault},
        // Tiles turn on their own, several at once.
        PipeCase{"severalAtOnce",
                 kDefault,
                 {tap(2, 0), tap(3, 0), end(3), tap(3, 90), end(2), end(3)},
                 [] {
                     auto v = kDefault;
                     v[1] = 0;
                     v[2] = 90;
                     return v;
                 }()},
        // 90 and 270 both count for the straight tiles 1, 22 and 23.
        PipeCase{"eitherWayForAStraightPipe", wonBut(23, 0), {tap(23, 90), end(23, true)}, wonBut(23, 90)},
        PipeCase{"theOtherWayToo", wonBut(1, 180), {tap(1, 270), end(1, true)}, wonBut(1, 270)},
        // A decoy turning across the win does not win a second time; a won wall takes no tap.
        PipeCase{"aDecoyEndingAfterTheWin",
                 wonBut(18, 0),
                 {tap(4, 90), tap(18, 90), end(18, true), end(4, false), tap(5, std::nullopt)},
                 wonBut(4, 90)},
        // A tile still turning counts with its angle before the turn.
        PipeCase{"aTurningTileCountsWithItsOldAngle",
                 wonBut(7, 90),
                 {tap(7, 180), tap(4, 90), end(4, false), end(7, true)},
                 wonBut(4, 90)},
        PipeCase{"noSuchTile", kDefault, {tap(0, std::nullopt), tap(24, std::nullopt), end(24)}, kDefault}),
    [](const auto& p) { return std::string{p.param.name}; });

TEST(TapTurn, TheDefaultIsNotWonAndADamagedEntryTakesItsStart) {
    TapTurn wall{seaside::kPipeWall, kDefault};
    EXPECT_FALSE(wall.holdsSolution());
    EXPECT_EQ(wall.saved(), kDefault);
    // Tiles 2, 10 and 18 already stand right in the default.
    EXPECT_EQ(wall.angle(2), 270);
    EXPECT_EQ(wall.angle(10), 270);
    EXPECT_EQ(wall.angle(18), 90);
    auto damaged = kWon;
    damaged[0] = 45;
    damaged[1] = 360;
    damaged[2] = -90;
    damaged.pop_back();
    EXPECT_EQ(TapTurn(seaside::kPipeWall, damaged).saved(), [] {
        auto v = kWon;
        v[0] = kDefault[0];
        v[1] = kDefault[1];
        v[2] = kDefault[2];
        v[22] = kDefault[22];
        return v;
    }());
    // Shown with its Solved flag the wall takes no tap.
    TapTurn won{seaside::kPipeWall, kDefault, true};
    EXPECT_EQ(won.tap(1), std::nullopt);
    EXPECT_FALSE(won.turnEnded(1));
}

}  // namespace
}  // namespace velmorra::game::puzzles
