#pragma once
// Pieces on the places of a ring, swapped two at a time: a tap selects a piece, a tap on it again
// lets it go, a tap on another swaps the two. The two turn into each other's places for a moment,
// during which the ring is busy and takes no tap; their new places are recorded as the swap
// starts, so the saved ring is always the one the turn ends in. The ring is won, at the end of a
// swap, when every piece stands at home. A reset while a swap turns is refused: the turning pieces
// would end at the swap's places and the view and the saved ring would part.

#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class WedgeSwap {
public:
    struct Values {
        std::vector<double> home;   // the place of each piece when won, piece 1 first
        std::vector<double> start;  // where each piece stands at first, and after a reset
    };
    enum class Tap { Ignored, Selected, Released, Swapped };
    struct Swap {
        int selected = 0;  // from 1: the piece selected first, now turning to `tapped`'s place
        int tapped = 0;
        double selectedFrom = 0;
        double tappedFrom = 0;
    };

    // `saved` holds each piece's place; a list that is no rearrangement of the home places gives
    // the start. `solved` is the Solved flag: a solved ring takes no tap.
    WedgeSwap(Values values, const std::vector<double>& saved, bool solved = false);

    Tap tap(int piece);
    // The end of the running swap's turn: answers true when the ring is won now.
    bool swapEnded();
    // Back to the start with nothing selected; refused (false) while a swap turns.
    bool reset();

    [[nodiscard]] double place(int piece) const { return places_.at(static_cast<std::size_t>(piece - 1)); }
    [[nodiscard]] int pieces() const { return static_cast<int>(places_.size()); }
    [[nodiscard]] int selected() const { return selected_; }  // 0 for none
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] bool isSolved() const { return solved_; }
    [[nodiscard]] const Swap& lastSwap() const { return lastSwap_; }
    [[nodiscard]] const std::vector<double>& saved() const { return places_; }

    [[nodiscard]] static bool isRearrangement(const std::vector<double>& home, const std::vector<double>& places);

private:
    Values values_;
    std::vector<double> places_;
    int selected_ = 0;
    bool busy_ = false;
    bool solved_ = false;
    Swap lastSwap_{};
};

}  // namespace velmorra::game::puzzles
