/*
 * Shows the turning logo and fades to the main menu once both the logo animation and any picture
 * download are over. Creating the scene starts the download; showing it starts the music, the
 * download listener and the animation. Whichever of the two ends last calls leave, and a timer set
 * at the end of the animation calls it if the download drags on.
 */
#include "game/app/launch.hpp"

namespace velmorra::game {

using namespace std::chrono_literals;
using engine::Easing;

namespace {
constexpr engine::Millis kTurn = 2500;
// Growing and shrinking end together with the turn: 500 + 1000 + 1000 = 2500 ms. With the 5000 ms
// wait added, the last call to leave comes about 7.5 s after the show.
constexpr engine::Millis kGrowDelay = 500;
constexpr engine::Millis kGrow = 1000;
constexpr double kGrowth = 1.15;
constexpr engine::Millis kFadeToMenu = 650;
// However the download goes, the player is not kept on the launch screen longer than this.
constexpr engine::Millis kLongestWaitForPicture = 5000;
}  // namespace

Launch::Launch(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

void Launch::onCreate(const engine::Params&) {
    game.newGameNotice.getServerVariableAndImage();
    const double cx = engine::Stage::centerX(), cy = engine::Stage::centerY();
    logo_ = display.image(view(), "images/objects_core/launch_logo.png", cx, 328);
    title_ = display.image(view(), "images/objects_core/launch_text.png", cx, 536);
    if (game.config.publishOnDesktop) {
        baseScale_ = 0.5;
        logo_->setScale(baseScale_);
        title_->setScale(baseScale_);
        logo_->y = cy - 20;
        title_->y = cy + 90;
    }
}

void Launch::onShowDid(const engine::Params&) {
    core.playAudioMain();
    onEvent(NewGameNotice::kDownloadedEvent, [this](const engine::AppEvent&) {
        if (logoDone_) leave();
    });
    tween(logo_, {.rotation = 360.0}, {.time = kTurn, .easing = Easing::InOutCubic});
    tween(logo_, {.xScale = baseScale_ * kGrowth, .yScale = baseScale_ * kGrowth},
          {.time = kGrow, .delay = kGrowDelay, .easing = Easing::InQuad, .onComplete = [this] {
               tween(logo_, {.xScale = baseScale_, .yScale = baseScale_},
                     {.time = kGrow, .easing = Easing::OutQuad, .onComplete = [this] { logoDone(); }});
           }});
}

void Launch::logoDone() {
    logoDone_ = true;
    if (!game.newGameNotice.downloadingNewGameImage()) {
        leave();
        return;
    }
    after(kLongestWaitForPicture, [this] { leave(); });
}

void Launch::leave() {
    if (leaving_) return;
    // Keeps what fadeToScene answers: while that is false, a later call tries again.
    leaving_ = core.fadeToScene("ui.main_menu", kFadeToMenu);
}

}  // namespace velmorra::game
