#pragma once
// Sequences found at the end of a history of taps: each tap is appended (the oldest dropped past
// the history's length) and every unsolved sequence is compared with the history's end. So taps
// made before a demonstration, or on an earlier visit, count, and a wrong tap only shifts the
// window. A demonstration plays a sequence to the player; it never touches the history.

#include <optional>
#include <vector>

namespace velmorra::game::puzzles {

class TapSequences {
public:
    struct Values {
        int targets = 0;  // numbered 1 to `targets`
        std::size_t historyLength = 0;
        std::vector<std::vector<int>> sequences;  // in the order they are tested
    };

    // `history` as kept (oldest first; entries that are no target are dropped, only the last
    // `historyLength` kept); `solved` one flag a sequence, missing ones not solved.
    TapSequences(Values values, const std::vector<double>& history = {}, const std::vector<bool>& solved = {});

    // A tap recorded: the sequence it solves (0-based), if any. A tap on no target records nothing.
    std::optional<std::size_t> record(int target);

    [[nodiscard]] bool isSolved(std::size_t sequence) const { return solved_.at(sequence); }
    [[nodiscard]] bool allSolved() const;
    [[nodiscard]] const std::vector<int>& history() const { return history_; }
    [[nodiscard]] std::vector<double> saved() const;
    [[nodiscard]] const std::vector<int>& sequence(std::size_t which) const { return values_.sequences.at(which); }

private:
    [[nodiscard]] bool endsWith(const std::vector<int>& sequence) const;

    Values values_;
    std::vector<int> history_;
    std::vector<bool> solved_;
};

// The beats of a demonstration, each at its time from the press: a lead-in, then a target lit
// every `step`, a hold after the last one lights, and the dark-again fade after which the board is
// free. Scenes play the beats with their own pictures and sounds.
struct DemonstrationTiming {
    int leadIn = 0;
    int step = 0;
    int hold = 0;
    int fadeOut = 0;
};
struct Beat {
    enum class Kind { Light, Darken, Over };
    Kind kind = Kind::Light;
    int at = 0;      // ms from the press
    int target = 0;  // the target lit; 0 for Darken and Over
    friend bool operator==(const Beat&, const Beat&) = default;
};
[[nodiscard]] std::vector<Beat> demonstrationOf(const std::vector<int>& sequence, DemonstrationTiming timing);

}  // namespace velmorra::game::puzzles
