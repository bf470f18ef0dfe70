/*
 * Keeps a window of the latest taps and looks for each unsolved sequence at its end. The
 * constructor filters and trims the kept history, `record` extends it and tests it, and `saved`
 * gives it back in the form the constructor reads. The solved flags are not in `saved`.
 * Demonstrations are worked out apart from this state, as a plain list of timed beats.
 */
#include "game/puzzles/tap_sequences.hpp"

#include <algorithm>
#include <cmath>

namespace velmorra::game::puzzles {

TapSequences::TapSequences(Values values, const std::vector<double>& history, const std::vector<bool>& solved)
    : values_{std::move(values)}, solved_(values_.sequences.size(), false) {
    for (double t : history)
        if (std::floor(t) == t && t >= 1 && t <= values_.targets) history_.push_back(static_cast<int>(t));
    // The oldest taps go first. `record` drops one tap only when the size equals `historyLength`,
    // so the history must never start out longer.
    if (history_.size() > values_.historyLength)
        history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(values_.historyLength));
    for (std::size_t i = 0; i < solved_.size() && i < solved.size(); ++i) solved_[i] = solved[i];
}

bool TapSequences::endsWith(const std::vector<int>& sequence) const {
    // The size test must come first, because the backward comparison reads as many taps as the
    // sequence has.
    return history_.size() >= sequence.size() && std::equal(sequence.rbegin(), sequence.rend(), history_.rbegin());
}

std::optional<std::size_t> TapSequences::record(int target) {
    if (target < 1 || target > values_.targets || values_.historyLength == 0) return std::nullopt;
    if (history_.size() == values_.historyLength) history_.erase(history_.begin());
    history_.push_back(target);
    // One tap solves at most one sequence, the first that matches. With {2, 3} listed before {1,
    // 2, 3}, the taps 1, 2, 3 solve the shorter one, and the longer has to be tapped again.
    for (std::size_t i = 0; i < solved_.size(); ++i) {
        if (solved_[i] || !endsWith(values_.sequences[i])) continue;
        solved_[i] = true;
        return i;
    }
    return std::nullopt;
}

bool TapSequences::allSolved() const {
    return std::all_of(solved_.begin(), solved_.end(), [](bool s) { return s; });
}

std::vector<double> TapSequences::saved() const { return {history_.begin(), history_.end()}; }

std::vector<Beat> demonstrationOf(const std::vector<int>& sequence, DemonstrationTiming timing) {
    std::vector<Beat> beats;
    int at = timing.leadIn;
    for (int target : sequence) {
        beats.push_back({Beat::Kind::Light, at, target});
        at += timing.step;
    }
    // The hold counts from the last target's lighting, which takes a step like the others.
    at += timing.hold;
    // With leadIn 500, step 400, hold 300 and fadeOut 200, two targets light at 500 and 900,
    // Darken comes at 1600 and Over at 1800.
    beats.push_back({Beat::Kind::Darken, at, 0});
    beats.push_back({Beat::Kind::Over, at + timing.fadeOut, 0});
    return beats;
}

}  // namespace velmorra::game::puzzles
