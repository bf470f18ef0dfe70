#pragma once
// A cut-scene that crosses scenes (a lever pulled in one room opens a door in the next, then the
// player is brought back) is a step in each scene, driven by the progress: a step is due while its
// flags say so, and its scene plays it on any arrival while it is due. A game closed half-way thus
// picks the cut-scene up at the next arrival where a step is still due, and a step whose flags
// were saved as it began is not played again.

#include <optional>
#include <vector>

#include "game/kit/cues.hpp"
#include "game/kit/scene.hpp"
#include "game/tables/names.hpp"

namespace velmorra::game {

struct CutSceneStep {
    // Due while every flag of `dueWhen` is set and none of `dueUnless`.
    std::vector<StepFlag> dueWhen{};
    std::vector<StepFlag> dueUnless{};
    // Set and cleared, and saved, the moment the step begins.
    std::vector<StepFlag> setsAtStart{};
    std::vector<StepFlag> clearsAtStart{};
    // What this scene shows, timed from the start; they end with the visit.
    std::vector<Cue> cues{};
    // Where the step leads on, and when: a change of scene that comes even if something else has
    // taken the player from the scene first, since it is handed only the game.
    std::optional<SceneName> leadsTo{};
    engine::Millis leadsAt = 0;
    // False for the step that hands the scene back (the player brought back where the cut-scene
    // began): its flags are set and saved, its cues play, and the touch areas and the heads-up
    // display stay as the arrival leaves them.
    bool holdsPlayer = true;
};

// Whether the progress says the step is due.
[[nodiscard]] bool isDue(const CutSceneStep& step, const Steps& steps);
// Plays the step now: every touch area of the scene is off and the heads-up display stays hidden
// for the rest of the visit, unless the step holds no player. Call it from show "did" before the
// scene's contract shows the display, or from a touch that starts the cut-scene (after hiding the
// display).
void playCutSceneStep(GameScene& scene, const CutSceneStep& step);
// On show "did": plays the step when it is due. Answers whether it plays.
bool playIfDue(GameScene& scene, const CutSceneStep& step);

}  // namespace velmorra::game
