#pragma once
// Things gathered all over the game, each laid on a place of its own, in any order; the last one
// laid completes the puzzle. The place is given by the thing, not by the point tapped, so one area
// takes them all. Rules only: the scene binds each place to its picture and its progress flag.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmorra::game::puzzles {

class CollectAndPlace {
public:
    // What laying a thing did. Whether a finished puzzle still takes things is its scene's
    // business (most answer nothing once their Solved flag is set).
    enum class Outcome {
        NotOurs,     // the thing has no place here: nothing changes
        Laid,        // on its place, others still missing
        Completed,   // on its place, and now every place is taken
    };

    // The things, one place each in this order; `placed` says which are down already (the saved
    // state), missing entries counting as not placed.
    explicit CollectAndPlace(std::vector<std::string> things, const std::vector<bool>& placed = {});

    Outcome lay(std::string_view thing);
    // A thing held to one place that takes only its own thing (a door of shaped slots): any other
    // thing, and a thing of another place, is not ours there.
    Outcome layOn(std::size_t place, std::string_view thing);
    // A thing held to a place that takes any of the things (pipes that each take a shard,
    // whichever): the place is filled. A thing not of this puzzle, a place already filled and a
    // place that is not there are not ours. The things here are interchangeable, so what counts
    // is which places are filled, not which thing went where.
    Outcome fill(std::size_t place, std::string_view thing);

    // The place of a thing, if it has one here.
    [[nodiscard]] std::optional<std::size_t> placeOf(std::string_view thing) const;
    [[nodiscard]] bool isPlaced(std::size_t place) const { return placed_.at(place); }
    [[nodiscard]] bool isSolved() const;
    [[nodiscard]] std::size_t size() const { return things_.size(); }
    [[nodiscard]] const std::string& thing(std::size_t place) const { return things_.at(place); }
    // One flag a place, in the order of the things: what the progress flags hold.
    [[nodiscard]] const std::vector<bool>& placed() const { return placed_; }

private:
    std::vector<std::string> things_;
    std::vector<bool> placed_;
};

}  // namespace velmorra::game::puzzles
