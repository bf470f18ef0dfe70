// Collect-and-place: things laid in any order, each on its own place, the last one completing.

#include <gtest/gtest.h>

#include "game/puzzles/collect_and_place.hpp"
#include "game/puzzles/desert.hpp"

namespace velmorra::game::puzzles {
namespace {

using Outcome = CollectAndPlace::Outcome;

const std::vector<std::string> kCards{"card_1", "card_2", "card_3"};

TEST(CollectAndPlace, EveryOrderCompletesOnTheLastThingAndNotBefore) {
    const std::vector<std::vector<std::string>> orders{
        {"card_1", "card_2", "card_3"}, {"card_3", "card_1", "card_2"}, {"card_2", "card_3", "card_1"}};
    for (const auto& order : orders) {
        CollectAndPlace table{kCards};
        for (std::size_t i = 0; i < order.size(); ++i) {
            Outcome expected = i + 1 == order.size() ? Outcome::Completed : Outcome::Laid;
            EXPECT_EQ(table.lay(order[i]), expected) << order[i];
            EXPECT_TRUE(table.isPlaced(*table.placeOf(order[i])));
        }
        EXPECT_TRUE(table.isSolved());
    }
}

TEST(CollectAndPlace, AThingWithNoPlaceChangesNothing) {
    CollectAndPlace table{kCards, {true, false, true}};
    for (const char* stranger : {"gold_key", "", "card_4", "Card_2"}) {
        EXPECT_EQ(table.lay(stranger), Outcome::NotOurs) << stranger;
        EXPECT_EQ(table.placed(), (std::vector<bool>{true, false, true}));
    }
    EXPECT_EQ(table.lay("card_2"), Outcome::Completed);
}

TEST(CollectAndPlace, TheSavedFlagsAreThePuzzlesStateBothWays) {
    // A half-laid table opens as it was left, and what it holds after a move is what is saved.
    CollectAndPlace table{kCards, {false, true, false}};
    EXPECT_FALSE(table.isSolved());
    EXPECT_EQ(table.lay("card_3"), Outcome::Laid);
    EXPECT_EQ(table.placed(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(CollectAndPlace(kCards, table.placed()).lay("card_1"), Outcome::Completed);

    // Fewer saved flags than places: the missing ones are not laid.
    CollectAndPlace shortSave{kCards, {true}};
    EXPECT_EQ(shortSave.placed(), (std::vector<bool>{true, false, false}));
    // All laid when saved but never finished: the next thing laid completes it, or it would stay
    // stuck for good.
    CollectAndPlace full{kCards, {true, true, true}};
    EXPECT_TRUE(full.isSolved());
    EXPECT_EQ(full.lay("card_2"), Outcome::Completed);
}

TEST(CollectAndPlace, LayingAThingTwiceKeepsItsPlaceAndCountsOnce) {
    CollectAndPlace table{kCards};
    EXPECT_EQ(table.lay("card_2"), Outcome::Laid);
    EXPECT_EQ(table.lay("card_2"), Outcome::Laid);
    EXPECT_EQ(table.lay("card_1"), Outcome::Laid) << "the second card_2 must not count as card_3";
    EXPECT_EQ(table.lay("card_3"), Outcome::Completed);
}

// The dish door's slots are shaped: a dish held to another dish's slot is not ours there, even
// though the door has a place for it, and stays in the satchel.
TEST(CollectAndPlace, AShapedSlotTakesOnlyItsOwnThing) {
    struct Case {
        std::size_t slot;
        const char* dish;
        Outcome outcome;
        std::vector<bool> placed;  // the dish flags after the move
    };
    CollectAndPlace door{puzzles::desert::kDishDoor};
    const std::vector<Case> moves{
        {0, "wind_dish", Outcome::NotOurs, {false, false, false, false}},
        {1, "wind_dish", Outcome::Laid, {false, true, false, false}},
        {3, "lantern", Outcome::NotOurs, {false, true, false, false}},
        {9, "earth_dish", Outcome::NotOurs, {false, true, false, false}},
        {2, "fire_dish", Outcome::Laid, {false, true, true, false}},
        {0, "earth_dish", Outcome::Laid, {true, true, true, false}},
        {3, "water_dish", Outcome::Completed, {true, true, true, true}},
    };
    for (const auto& m : moves) {
        EXPECT_EQ(door.layOn(m.slot, m.dish), m.outcome) << m.dish << " on " << m.slot;
        EXPECT_EQ(door.placed(), m.placed) << m.dish << " on " << m.slot;
        // The flags are the door's saved state: a later visit builds the same door from them.
        EXPECT_EQ(CollectAndPlace(puzzles::desert::kDishDoor, door.placed()).placed(), m.placed);
    }
}

// The temple's pipes each take a shard, whichever: the pipe tapped is filled, any shard fills it, a
// filled pipe takes no second shard, and the fourth pipe filled completes it, whatever the shards'
// numbers and the order.
TEST(CollectAndPlace, AnyShardFillsAnyPipeOnce) {
    struct Case {
        std::size_t pipe;
        const char* held;
        Outcome outcome;
        std::vector<bool> filled;  // the pipe flags after the move
    };
    CollectAndPlace pipes{puzzles::desert::kShards};
    const std::vector<Case> moves{
        {2, "crystal_shard_4", Outcome::Laid, {false, false, true, false}},
        {2, "crystal_shard_1", Outcome::NotOurs, {false, false, true, false}},
        {0, "fire_dish", Outcome::NotOurs, {false, false, true, false}},
        {7, "crystal_shard_1", Outcome::NotOurs, {false, false, true, false}},
        {0, "crystal_shard_1", Outcome::Laid, {true, false, true, false}},
        {3, "crystal_shard_3", Outcome::Laid, {true, false, true, true}},
        {1, "crystal_shard_2", Outcome::Completed, {true, true, true, true}},
        {1, "crystal_shard_2", Outcome::NotOurs, {true, true, true, true}},
    };
    for (const auto& m : moves) {
        EXPECT_EQ(pipes.fill(m.pipe, m.held), m.outcome) << m.held << " in " << m.pipe;
        EXPECT_EQ(pipes.placed(), m.filled) << m.held << " in " << m.pipe;
        EXPECT_EQ(CollectAndPlace(puzzles::desert::kShards, pipes.placed()).placed(), m.filled);
    }
    // A room saved with three pipes filled completes on the fourth, with any shard.
    CollectAndPlace resumed{puzzles::desert::kShards, {true, true, false, true}};
    EXPECT_EQ(resumed.fill(2, "crystal_shard_2"), Outcome::Completed);
}

}  // namespace
}  // namespace velmorra::game::puzzles
