/*
 * Turns touches on candles into answers and feeds each lighting to a LastNLock, which alone
 * decides when the altar is solved. Flames, ever-lit flags and the lock share the same candle
 * numbers, counted from 1, and the constructor restores them together. Once the lock is solved,
 * every further touch answers Nothing.
 */
#include "game/puzzles/candle_altar.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace velmorra::game::puzzles {

namespace {
// Candle 1 sits at index 0. Callers check isCandle first, since candle 0 would wrap to a huge
// index.
std::size_t at(int candle) { return static_cast<std::size_t>(candle - 1); }
}  // namespace

// Both flag lists get one entry per lock target; a negative count is raised to 0 before the cast,
// which would otherwise make it a huge size.
CandleAltar::CandleAltar(const LastNLock::Values& lock, const std::vector<double>& flames,
                         const std::vector<double>& lightings, std::vector<bool> everLit, bool solved)
    : lock_{lock, lightings, solved},
      burning_(static_cast<std::size_t>(std::max(lock.targets, 0)), false),
      everLit_{std::move(everLit)} {
    for (std::size_t i = 0; i < burning_.size() && i < flames.size(); ++i) burning_[i] = flames[i] == 1;
    everLit_.resize(burning_.size(), false);
}

CandleAltar::Answer CandleAltar::touch(int candle, Tool tool) {
    if (!isCandle(candle) || lock_.isSolved()) return Answer::Nothing;
    if (tool == Tool::Lighter && !burning(candle)) {
        burning_[at(candle)] = true;
        everLit_[at(candle)] = true;
        // A burning candle cannot be lit again, so the lock's own wait for feedback has no use.
        LastNLock::Press press = lock_.press(candle);
        lock_.feedbackOver(candle);
        return press == LastNLock::Press::Solved ? Answer::LitAndSolved : Answer::Lit;
    }
    if (tool == Tool::Snuffer && burning(candle)) {
        burning_[at(candle)] = false;
        return Answer::PutOut;
    }
    if (tool != Tool::None) return Answer::WrongItem;
    return everLit(candle) ? Answer::Nothing : Answer::NeverLit;
}

bool CandleAltar::burning(int candle) const { return isCandle(candle) && burning_[at(candle)]; }
bool CandleAltar::everLit(int candle) const { return isCandle(candle) && everLit_[at(candle)]; }

std::vector<double> CandleAltar::savedFlames() const {
    std::vector<double> out;
    for (bool b : burning_) out.push_back(b ? 1 : 0);
    return out;
}

}  // namespace velmorra::game::puzzles
