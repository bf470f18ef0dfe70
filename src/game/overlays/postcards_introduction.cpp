#include "game/overlays/postcards_introduction.hpp"

#include "game/kit/words_above.hpp"

namespace velmorra::game {

using engine::Stage;

namespace {
constexpr auto kCentred = engine::TextStyle::Align::Centre;
const engine::Color kWhite{1, 1, 1, 1};
constexpr const char* kBase = "images/scenes_howtoplay/scene_9.jpg";
constexpr const char* kFirstAfter = "images/scenes_howtoplay/scene_9_postcard_1.jpg";
constexpr const char* kSecondAfter = "images/scenes_howtoplay/scene_9_postcard_2.jpg";
constexpr const char* kHand = "images/objects_core/hand.png";
constexpr double kDemoScale = 0.53;
constexpr double kPressedScale = 0.8;
// The first press on the satchel's postcard button, the second on the card's share button.
constexpr engine::Vec2 kFirstPress{170, 660};
constexpr engine::Vec2 kSecondPress{400, 500};
constexpr const char* kTimerTags[] = {"timer1", "timer2", "timer3", "timer4", "timer5"};
constexpr double kTitleY = Stage::centerY() - 240;
constexpr double kWordsY = Stage::centerY() - 190;
constexpr double kMargin = 32;
constexpr double kGap = 6;
}  // namespace

PostcardsIntroduction::PostcardsIntroduction(Game& g)
    : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

void PostcardsIntroduction::onCreate(const engine::Params&) {
    const double cx = Stage::centerX(), cy = Stage::centerY();
    auto backdrop = display.rect(view(), cx, cy, Stage::kWidth, Stage::kHeight);
    backdrop->fill = engine::Paint::solid({0, 0, 0, 1});
    backdrop->alpha = 0.9;
    // Modal: nothing beneath is touched.
    backdrop->addTouchListener([](const engine::TouchEvent&) { return true; });

    // Everything but the backdrop, so that a wide screen can shrink it as one.
    auto content = display.group(view());
    auto demo = display.group(*content);
    demo->setScale(kDemoScale);
    demo->setPosition(cx - 270, cy - 200);
    auto base = display.image(*demo, kBase, 512, 384);
    base->stroke = {kWhite, 1};
    firstAfter_ = display.image(*demo, kFirstAfter, 512, 384);
    firstAfter_->alpha = 0;
    secondAfter_ = display.image(*demo, kSecondAfter, 512, 384);
    secondAfter_->alpha = 0;
    hand_ = display.image(*demo, kHand, kHandRest.x, kHandRest.y);

    auto text = [&](const char* key, double y, double size) {
        auto t = display.text(*content, game.texts.getLangText(key), cx, y,
                              {.font = game.fonts.georgia, .size = size, .width = 700, .align = kCentred});
        t->key = key;
        t->fill = engine::Paint::solid(kWhite);
        return t;
    };
    auto title = text("postcardDialogHeader", kTitleY, 36);
    auto words = text("howToPlayText9", kWordsY, 22);

    const engine::Color blue = engine::Color::rgb255(40, 110, 200);
    ok_ = engine::Button::create(game.engine,
                                 {.x = cx,
                                  .y = cy + 220,
                                  .width = 260,
                                  .height = 60,
                                  .cornerRadius = 3,
                                  .fill = engine::Paint::solid({blue.r, blue.g, blue.b, 0.6}),
                                  .overFill = engine::Paint::solid(blue),
                                  .stroke = {kWhite, 1},
                                  .label = game.texts.getLangText("btnOkay"),
                                  .labelStyle = {.font = game.fonts.georgia, .size = 20, .align = kCentred},
                                  .labelColor = kWhite,
                                  .name = "ok"});
    ok_->labelText().key = "btnOkay";
    content->insert(ok_->view());
    ok_->onRelease = [this] { ok(); };

    if (game.device.isWide) {
        content->setScale(0.8);
        content->setPosition(102, 77);
    }
    // Below the title, the words would reach down over the top of the picture, white on its
    // light ground: they end just above it instead, the title above them, both inside the screen.
    const double scale = content->xScale;
    fitWordsAbove(*title, *words,
                  {.titleY = kTitleY,
                   .wordsY = kWordsY,
                   .size = 22,
                   .width = 700,
                   .widest = (stage.screenWidth() - 2 * kMargin) / scale,
                   .ceiling = (stage.screenTop() - content->y) / scale,
                   .floor = demo->y,   // the picture's top: it fills the demonstration's 1024 by 768
                   .gap = kGap});
    // Modal to keys too, from the moment it opens: a close-up's back key beneath would leave for
    // its parent under the open overlay, and that place would show its heads-up display over it.
    onKey([](const engine::KeyEvent&) { return true; });
}

void PostcardsIntroduction::onShowDid(const engine::Params&) { demonstrate(); }

void PostcardsIntroduction::at(engine::Millis delay, const char* tag, std::function<void()> fn) {
    game.engine.after(delay, std::move(fn), {.tag = tag, .owner = visit()});
}

void PostcardsIntroduction::press(engine::Vec2 to, engine::Millis each, bool fadeOut) {
    tween(hand_, {.x = to.x, .y = to.y, .xScale = kPressedScale, .yScale = kPressedScale},
          {.time = each, .onComplete = [this, each, fadeOut] {
               engine::TweenTo back{.x = kHandRest.x, .y = kHandRest.y, .xScale = 1.0, .yScale = 1.0};
               if (fadeOut) back.alpha = 0.0;
               tween(hand_, back, {.time = each});
           }});
}

void PostcardsIntroduction::demonstrate() {
    game.engine.tweens.cancelNode(*hand_);
    game.engine.tweens.cancelNode(*firstAfter_);
    game.engine.tweens.cancelNode(*secondAfter_);
    hand_->setPosition(kHandRest.x, kHandRest.y);
    hand_->setScale(1);
    hand_->alpha = 1;
    firstAfter_->alpha = 0;
    secondAfter_->alpha = 0;
    at(1000, "timer1", [this] { press(kFirstPress, 300, false); });
    at(1500, "timer2", [this] { tween(firstAfter_, {.alpha = 1.0}, {.time = 1000}); });
    at(3500, "timer3", [this] { press(kSecondPress, 400, true); });
    at(4100, "timer4", [this] { tween(secondAfter_, {.alpha = 1.0}, {.time = 1000}); });
    at(kPass, "timer5", [this] { demonstrate(); });
}

void PostcardsIntroduction::ok() {
    // One answer: a second press while the overlay fades out changes nothing.
    if (answered_) return;
    answered_ = true;
    settings.overlayPostcardsFeatureClosed = true;
    game.saveSettings();
    core.playSoundFX("menuButtonClick", 0, 1);
    core.hideOverlay(kClose);
    if (settings.overlayWasHUDOpen) hud.show();
}

void PostcardsIntroduction::onHideWill() {
    game.engine.log("hiding overlay");
    for (const char* tag : kTimerTags) game.engine.timers.cancelTag(tag);
    ok_->setEnabled(false);
}

}  // namespace velmorra::game
