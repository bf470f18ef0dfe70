#pragma once
// A round lock of pins standing in slots about a centre, numbered clockwise from straight up. The
// knob turns every pin that is not pushed one slot on, the last slot going round to the first. A pin
// standing alone in a slot where pins can be pushed is pushed outward by a tap on that slot, and
// pulled back by the next; a tap on a slot with several pins, or on a slot where no pin is ever
// pushed, only jiggles its highest-numbered pin. So a pushed pin never shares its slot with another
// pushed one, and it stays put while the knob turns the rest. The lock opens when the pins named by
// the solution stand in their slots, pushed or not as it says; the other pins may stand anywhere.
//
// Turns, pushes and pulls are moves that take time: while one runs the dial is busy and takes no
// other, but a jiggle does not make it busy. The end of every move, a jiggle's too, is where the
// lock is tested, so a lock left winning by a move the player never saw end opens on the next one.

#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class PinDial {
public:
    struct Pin {
        int slot = 1;
        bool pushed = false;
        friend bool operator==(const Pin&, const Pin&) = default;
    };
    struct Wanted {
        int pin = 1;  // from 1
        Pin at;
    };
    struct Values {
        int slots = 8;
        std::vector<int> pushable;  // the slots where a pin can be pushed
        std::vector<Pin> start;     // pin 1 first; what a damaged save gives
        std::vector<Wanted> solution;
    };
    // As saved: a pair {slot, pushed 0 or 1} a pin, pin 1 first.
    using Saved = std::vector<std::vector<double>>;

    enum class Tap { Nothing, Jiggle, Push, Pull };
    struct SlotTap {
        Tap what = Tap::Nothing;
        int pin = 0;  // the pin it moves, from 1; 0 for nothing
    };

    // A save that breaks the rules above (a pin pushed where none can be, two pushed in one slot, a
    // slot that does not exist, a pin too many or too few) gives the start. `open` is the lock's
    // Solved flag: an open dial takes no move.
    PinDial(Values values, const Saved& saved, bool open = false);

    // The knob: the pins it turns, from 1, each now standing in its new slot. Nothing while busy or
    // open; with every pin pushed the knob still turns (the dial is busy until `moveEnded`), moving none.
    std::optional<std::vector<int>> turn();
    // A tap on a slot, from 1. Push and pull make the dial busy and are recorded at once; nothing
    // happens while busy, when open, or on an empty slot.
    SlotTap tap(int slot);
    // The end of a move: the dial is no longer busy, and answers true when the lock opens now.
    bool moveEnded();

    [[nodiscard]] const Pin& pin(int pin) const { return pins_.at(static_cast<std::size_t>(pin - 1)); }
    [[nodiscard]] int pins() const { return static_cast<int>(pins_.size()); }
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] bool holdsSolution() const;
    [[nodiscard]] Saved saved() const;
    // Whether a save keeps the rules of this dial.
    [[nodiscard]] static bool isSound(const Values& values, const Saved& saved);

private:
    [[nodiscard]] bool isPushable(int slot) const;

    Values values_;
    std::vector<Pin> pins_;
    bool busy_ = false;
    bool open_ = false;
};

}  // namespace velmorra::game::puzzles
