#pragma once
// The whole game's walkthrough as one ordered list of progress tests. The first test that fails
// names the next thing to do: what kind of thing it is, the number of the place where it is done,
// and the walkthrough video that shows it. The hint button reads it through `Hints::findNext`.
//
// Each row reads a flag through its `Steps` member, so a row that names a flag the game does not
// declare does not compile, and renaming a flag carries the hints along with it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/tables/settings.hpp"
#include "game/tables/steps.hpp"

namespace velmorra::game {

// What the next thing to do is; each names its text in the `hints` table of the languages.
enum class HintType : std::uint8_t {
    ItemCanBeFound,
    ItemCanBeUsed,
    InteractWithObject,
    ClueCanBeUsed,
    PuzzleToBeSolved,
    ClueCanBeFound,
    ItemAndClueCanBeUsed,
    ItemCanBeTaken,
    GameCompleted,  // no row has it: it is the answer once every row passes
};

// The key of the type's text in the languages' `hints` table ("itemCanBeFound", ...).
[[nodiscard]] std::string_view hintTypeKey(HintType type);

// The lanterns of the sky garden pagoda, in the order of `settings.puzzleSkyGardenPagodaHooks`,
// whose entries hold the hook each one hangs on (1 to 5), or 0 while it hangs on none.
enum class Lantern : std::uint8_t { Yellow, Pink, Orange, Green, Blue };

// What a row asks of the game: a progress flag that is true, or a lantern that hangs on a hook
// (any hook, right or wrong: putting the lanterns up is one task, getting them right the next).
struct HintTest {
    bool Steps::*flag = nullptr;
    Lantern lantern = Lantern::Yellow;  // read only when there is no flag

    [[nodiscard]] bool passes(const Steps& steps, const Settings& settings) const;
};

[[nodiscard]] constexpr HintTest flag(bool Steps::*member) { return {.flag = member}; }
[[nodiscard]] constexpr HintTest hung(Lantern lantern) { return {.flag = nullptr, .lantern = lantern}; }

struct HintRow {
    int number = 0;  // from 1, in walkthrough order
    HintTest test;
    HintType type = HintType::ItemCanBeFound;
    // The place number ("1" to "88"), or the docks the airship can be boarded from at that
    // point of the game ("8 or 31"). It follows the type text directly, so it reads as its end.
    std::string_view place;
    // The walkthrough video's identifier on the video host. Rows that one video covers together
    // share it.
    std::string_view video;
};

inline constexpr std::size_t kHintRowCount = 272;

// Every row, in walkthrough order.
[[nodiscard]] std::span<const HintRow, kHintRowCount> hintSequence();

// The first row whose test fails: the next thing to do. Nothing once every row passes.
[[nodiscard]] const HintRow* firstFailingHintRow(const Steps& steps, const Settings& settings);

}  // namespace velmorra::game
