#pragma once
// An altar of candles lit with one item and put out with another. Only lightings are recorded, in a
// window of the last lightings as long as the solution (the sequence lock of the island's pumps and
// tree), so putting a candle out never breaks an order and never completes one; a candle lit again
// after it was put out counts again. Which candles burn is kept beside the window, and both come
// back from the settings, so a half-lit altar is found as it was left.

#include <vector>

#include "game/puzzles/last_n_lock.hpp"

namespace velmorra::game::puzzles {

class CandleAltar {
public:
    // What the player holds over a candle.
    enum class Tool { None, Lighter, Snuffer, Other };
    enum class Answer {
        Nothing,       // solved, or an empty hand on a candle that has burned before
        Lit,           // the candle burns; flames and window are to be saved
        LitAndSolved,  // lit, and the window now holds the solution
        PutOut,        // the candle is dark; the flames are to be saved
        WrongItem,     // the lighter on a burning candle, the snuffer on a dark one, anything else
        NeverLit,      // an empty hand on a candle that has never burned: its describing text
    };

    // `lock` numbers the candles 1 to `targets`. `flames` holds 1 for a burning candle, `lightings`
    // the window, `everLit` whether each candle (from 1, at index 0) has burned in this game; what
    // is missing or not 1 reads as dark, or never lit. `solved` is the altar's Solved flag.
    CandleAltar(const LastNLock::Values& lock, const std::vector<double>& flames, const std::vector<double>& lightings,
                std::vector<bool> everLit, bool solved);

    Answer touch(int candle, Tool tool);

    [[nodiscard]] int candles() const { return static_cast<int>(burning_.size()); }
    [[nodiscard]] bool burning(int candle) const;
    [[nodiscard]] bool everLit(int candle) const;
    [[nodiscard]] bool isSolved() const { return lock_.isSolved(); }
    // As the settings hold them: one entry a candle, and the window.
    [[nodiscard]] std::vector<double> savedFlames() const;
    [[nodiscard]] std::vector<double> savedLightings() const { return lock_.saved(); }
    // One flag a candle, from candle 1: what the progress flags hold.
    [[nodiscard]] const std::vector<bool>& everLitFlags() const { return everLit_; }

private:
    [[nodiscard]] bool isCandle(int candle) const { return candle >= 1 && candle <= candles(); }

    LastNLock lock_;
    std::vector<bool> burning_;
    std::vector<bool> everLit_;
};

}  // namespace velmorra::game::puzzles
