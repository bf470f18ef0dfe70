#include "game/ui/main_menu.hpp"

namespace velmorra::game {

void MainMenu::onCreate(const engine::Params& params) {
    // Created after a reset (or with any parameters), the periodic save starts again.
    if (!params.empty()) game.savePeriodically();
    auto background = display.rect(view(), engine::Stage::centerX(), engine::Stage::centerY(),
                                   engine::Stage::kWidth, engine::Stage::kHeight);
    background->fill = engine::Paint::gradient(engine::Color::rgb255(24, 52, 40), engine::Color::rgb255(8, 20, 16));
    display.text(view(), game.config.appTitle, engine::Stage::centerX(), engine::Stage::centerY(),
                 {.font = game.fonts.georgiaBold, .size = 64, .align = engine::TextStyle::Align::Centre});
    // The new-game badge, built afresh from the stored notice on every visit.
    game.newGameNotice.loadNewGameNotification(view(), stage.screenRight() - 130, stage.screenBottom() - 130, 5);
}

void MainMenu::onShowDid(const engine::Params&) { game.newGameNotice.animateIn(); }

void MainMenu::onHideWill() { game.newGameNotice.remove(); }

}  // namespace velmorra::game
