/*
 * Builds the rating prompt and carries out the player's choice. The star row and the three buttons
 * all lead to answer(), which takes the first choice only, saves what it means for later prompts,
 * closes the overlay and, for a rating, opens the store. When the overlay begins to hide, the
 * controls built in onCreate() are switched off.
 */
#include "game/overlays/rate_app.hpp"

namespace velmorra::game {

using engine::Stage;

namespace {
constexpr auto kCentred = engine::TextStyle::Align::Centre;
constexpr double kStarSpacing = 120;
constexpr double kButtonsBelow = 150;
constexpr double kButtonSpacing = 250;
const engine::Color kBlue = engine::Color::rgb255(40, 110, 200);
const engine::Color kDarkGrey = engine::Color::grey(0.25);
}  // namespace

RateApp::RateApp(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

void RateApp::onCreate(const engine::Params&) {
    const double cx = Stage::centerX(), cy = Stage::centerY();
    auto veil = display.rect(view(), cx, cy, Stage::kWidth, Stage::kHeight);
    veil->fill = engine::Paint::solid({0, 0, 0, 1});
    veil->alpha = 0.9;

    auto text = [&](const char* key, double y, double size) {
        auto t = display.text(view(), game.texts.getLangText(key), cx, y,
                              {.font = game.fonts.georgia, .size = size, .width = 700, .align = kCentred});
        t->key = key;
        t->fill = engine::Paint::solid({1, 1, 1, 1});
    };
    text("rateAppTitle", cy - 180, 36);
    text("rateAppText", cy - 110, 22);

    // Five stars, centred 240 units to the left of the middle up to 240 to the right. The hit area
    // below is 580 wide, so it reaches 50 units past the centre of each outer star.
    for (int i = -2; i <= 2; ++i) display.image(view(), kStar, cx + i * kStarSpacing, cy)->setScale(0.8);
    // One area over the whole row: whichever star is hit, it is a rating.
    stars_ = display.hitArea(view(), cx, cy, 580, 150, "stars");
    // Only the start of a touch counts; the other phases are left unhandled.
    stars_->addTouchListener([this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchEvent::Phase::Began) return false;
        answer(Answer::Stars);
        return true;
    });

    button("btnRateApp", cx - kButtonSpacing, kBlue, "rate")->onRelease = [this] { answer(Answer::Rate); };
    button("btnRemindMe", cx, kDarkGrey, "remind me")->onRelease = [this] { answer(Answer::RemindMe); };
    button("btnNoThanks", cx + kButtonSpacing, kDarkGrey, "no thanks")->onRelease = [this] {
        answer(Answer::NoThanks);
    };
}

// Makes one button of the row and keeps it in buttons_, so that onHideWill() can disable it. The
// caller sets onRelease on the button returned. The width of 220 against a spacing of 250 leaves
// 30 units between neighbours.
std::shared_ptr<engine::Button> RateApp::button(const char* key, double x, engine::Color fill, const char* name) {
    auto b = engine::Button::create(game.engine, {.x = x,
                                                  .y = Stage::centerY() + kButtonsBelow,
                                                  .width = 220,
                                                  .height = 60,
                                                  .cornerRadius = 3,
                                                  .fill = engine::Paint::solid(fill),
                                                  .stroke = {{1, 1, 1, 1}, 1},
                                                  .label = game.texts.getLangText(key),
                                                  .labelStyle = {.font = game.fonts.georgia, .size = 20, .align = kCentred},
                                                  .labelColor = {1, 1, 1, 1},
                                                  .name = name});
    b->labelText().key = key;
    view().insert(b->view());
    buttons_.push_back(b);
    return b;
}

void RateApp::answer(Answer a) {
    // One answer: a second tap while the prompt fades out changes nothing.
    if (answered_) return;
    answered_ = true;
    // Indexed by the value of Answer, so the order here must follow the order of the enumerators.
    static constexpr const char* kActions[] = {"Pressed stars image", "Pressed Rate App button",
                                               "Pressed Remind Me button", "Pressed No Thanks button"};
    game.analytics.logEvent("Rate App Overlay", kActions[static_cast<int>(a)]);
    if (a == Answer::RemindMe) {
        // Only the count is reset; overlayRateAppClosed is left as it was. The other three answers
        // set that flag and leave the count alone.
        settings.overlayRateAppSceneCount = 0;
    } else {
        settings.overlayRateAppClosed = true;
    }
    // Comes after the change above, so that the saved settings include the answer, and before the
    // store is opened.
    game.saveSettings();
    core.playSoundFX("menuButtonClick", 0, 1);
    core.hideOverlay(kClose);
    // Brings the heads-up display back only if the settings record that it was open.
    if (settings.overlayWasHUDOpen) hud.show();
    // Last, once the answer is saved and the overlay told to close. The link itself may be missing
    // in this build, and then openRateAppURL() opens nothing.
    if (a == Answer::Stars || a == Answer::Rate) game.urls.openRateAppURL();
}

void RateApp::onHideWill() {
    stars_->removeTouchListeners();
    for (auto& b : buttons_) b->setEnabled(false);
}

}  // namespace velmorra::game
