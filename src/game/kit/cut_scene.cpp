/*
 * Plays one step in a fixed order: hold the player, change and save the flags, start the cues,
 * then book the change of scene.
 */
#include "game/kit/cut_scene.hpp"

#include "game/kit/item_cases.hpp"

namespace velmorra::game {

bool isDue(const CutSceneStep& step, const Steps& steps) { return flagsHold(step.dueWhen, step.dueUnless, steps); }

void playCutSceneStep(GameScene& scene, const CutSceneStep& step) {
    if (step.holdsPlayer) {
        scene.freezeTouches(true);
        scene.keepHudHidden();
    }
    if (!step.setsAtStart.empty() || !step.clearsAtStart.empty()) {
        for (StepFlag f : step.setsAtStart) scene.steps.*f = true;
        // Clearing comes after setting, so a flag named in both lists ends false.
        for (StepFlag f : step.clearsAtStart) scene.steps.*f = false;
        scene.game.saveSteps();
    }
    // A cue at 0 runs inside this call and already finds the flags changed.
    playCues(scene, step.cues);
    if (step.leadsTo) scene.afterEvenIfLeft(step.leadsAt, [to = *step.leadsTo](Game& g) { g.core.fadeToScene(to); });
}

bool playIfDue(GameScene& scene, const CutSceneStep& step) {
    if (!isDue(step, scene.steps)) return false;
    playCutSceneStep(scene, step);
    return true;
}

}  // namespace velmorra::game
