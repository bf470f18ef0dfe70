#pragma once
// The parent's side of a solved puzzle: the reveal, played once. When its puzzle is solved and the
// reveal not yet played, the reveal flag is set and saved at once, and after a pause its cues play.
// The overlays held back by the puzzle's return come back with the reveal's last cue (or with its
// first), and also when the player leaves before then — or, for a reveal that runs on after
// leaving, only at that time.

#include <vector>

#include "game/kit/cues.hpp"

namespace velmorra::game {

struct Reveal {
    // Whether the puzzle is solved (its Solved flag, or what stands for it).
    bool solved = false;
    // Set the moment the reveal begins; a later visit shows the revealed state from its own step.
    StepFlag revealed = nullptr;
    engine::Millis pause = 600;
    // From the end of the pause.
    std::vector<Cue> cues;
    // The overlays come back as the reveal starts, not with its last cue.
    bool popupsAtStart = false;
    // Leaving does not cut the reveal short: its wait and the cues' game parts run on, and the
    // overlays come back at their own time, not at once; what the cues do to the view happens
    // only while the place is shown.
    bool runsOnAfterLeaving = false;
};

// Call it on show "did". Answers whether the reveal will play.
bool playReveal(GameScene& scene, Reveal reveal);

}  // namespace velmorra::game
