#include "game/lib/desert.hpp"

#include "game/app/game.hpp"

namespace velmorra::game {

bool Desert::go(desert::Direction direction) {
    auto& settings = game_.settings();
    auto& core = game_.core;
    // One move at a time: a second tap while a slide runs would move the player on without a
    // cell to show for it.
    if (core.changingScene()) return true;
    const auto before = settings.desertLocation;
    const desert::Move move = desert::move(settings, direction);
    // A cell whose place this build lacks stays out of reach: the player stays where they are.
    const auto to = Core::sceneNamed(move.scene);
    if (!to || !core.canEnter(*to)) {
        settings.desertLocation = before;
        return true;
    }
    if (move.save) game_.saveSettings();
    if (move.musicToMain) {
        core.fadeOutAudioPuzzle();
        core.playAudioMainDelay();
    }
    if (move.hideDesertButtons) game_.hud.hideDesertExitButton();
    if (move.flash) core.playSoundFX("flash4", 0, 1);
    switch (move.transition) {
        case desert::Transition::Fade: core.fadeToScene(*to); break;
        case desert::Transition::SlideRight: core.slideRightToScene(*to); break;
        case desert::Transition::SlideLeft: core.slideLeftToScene(*to); break;
    }
    return true;
}

}  // namespace velmorra::game
