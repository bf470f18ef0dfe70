#include "game/ui/how_to_play.hpp"

#include <algorithm>
#include <string>

#include "game/kit/words_above.hpp"

namespace velmorra::game {

using engine::Easing;
using engine::Stage;
using engine::Vec2;

namespace {
constexpr double kCentreX = Stage::centerX();

struct SlideSpec {
    const char* base;
    const char* after;
    Vec2 handStart;
    Vec2 pressAt;
    engine::Millis afterFadeIn;
};
// Points in the slide's own units: a 1024 by 768 picture centred on (512, 384).
constexpr std::array<SlideSpec, HowToPlay::kSlides> kSlideSpecs{{
    {"scene_1.jpg", "scene_1_door_open.jpg", {810, 390}, {790, 390}, 1000},
    {"scene_2.jpg", "scene_2_box_open.jpg", {790, 380}, {760, 380}, 1000},
    {"scene_3.jpg", "scene_3_item_taken.jpg", {590, 380}, {560, 380}, 500},
    {"scene_4.jpg", "scene_4_after_back.jpg", {180, 480}, {130, 480}, 1000},
    {"scene_5.jpg", "scene_5_open_inventory.jpg", {160, 580}, {100, 660}, 1000},
    {"scene_5_open_inventory.jpg", "scene_6_item_selected.jpg", {490, 580}, {430, 660}, 1000},
    {"scene_7.jpg", "scene_7_clue.jpg", {240, 230}, {210, 230}, 1000},
    {"scene_5_open_inventory.jpg", "scene_8_camera.jpg", {310, 580}, {250, 680}, 1000},
    {"scene_9.jpg", "scene_9_postcard_1.jpg", {230, 580}, {170, 660}, 1000},
    {"scene_9.jpg", "scene_10_hint.jpg", {360, 580}, {310, 660}, 1000},
    {"scene_9.jpg", "scene_10_map.jpg", {860, 580}, {1000, 660}, 1000},
    {"scene_10_map.jpg", "scene_12_fast_travel.jpg", {620, 290}, {580, 290}, 1000},
}};
constexpr const char* kSlideFolder = "images/scenes_howtoplay/";
constexpr const char* kPostcardShared = "images/scenes_howtoplay/scene_9_postcard_2.jpg";

// Slide 6: after choosing the matches the hand touches the candle, which lights.
constexpr Vec2 kCandleAbove{610, 400};
constexpr double kCandleX = 580;
// Slide 9: the second press, on the card's share button.
constexpr Vec2 kShareAt{400, 500};

constexpr double kPressedScale = 0.8;
constexpr double kBorder = 3;
constexpr double kDotRadius = 16;
constexpr engine::Millis kPress = 300;
}  // namespace

HowToPlay::HowToPlay(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

void HowToPlay::onCreate(const engine::Params&) {
    display.image(view(), "images/scenes_core/scene_howtoplay.jpg", kCentreX, Stage::centerY());

    strip_ = display.group(view());
    strip_->setPosition(stripXFor(1), kStripY);
    for (int n = 1; n <= kSlides; ++n) buildSlide(n);

    previous_ = display.hitArea(view(), 100, 405, 200, 330, "previous");
    next_ = display.hitArea(view(), 924, 405, 200, 330, "next");

    title_ = display.text(view(), game.texts.getLangText("btnHowToPlay"), kCentreX, 0,
                          {.font = game.fonts.georgiaBold, .size = 45, .width = 800,
                           .align = engine::TextStyle::Align::Centre});
    title_->key = "btnHowToPlay";
    title_->fill = engine::Paint::gradient({1, 1, 1, 1}, engine::Color::grey(0.82));
    title_->emboss = engine::Emboss{engine::Color::grey(0.25), engine::Color::grey(0.25)};
    slideText_ = display.text(view(), "", kCentreX, 0,
                              {.font = game.fonts.georgia, .size = 24, .width = kTextWidth,
                               .align = engine::TextStyle::Align::Centre});
    slideText_->fill = engine::Paint::solid({1, 1, 1, 1});

    for (int n = 1; n <= kSlides; ++n) {
        auto dot = display.circle(view(), kCentreX - 440 + 80 * (n - 1), 0, kDotRadius);
        dot->stroke = {{1, 1, 1, 1}, 4};
        dot->name = "dot " + std::to_string(n);
        dots_.push_back(dot);
    }
    back_ = display.image(view(), "images/hud/hud_btn_back.png");
    back_->name = "back";

    current_ = 1;
    place(false);
    markSlide();
}

void HowToPlay::buildSlide(int n) {
    const SlideSpec& spec = kSlideSpecs[static_cast<std::size_t>(n - 1)];
    Slide slide;
    slide.group = display.group(*strip_);
    slide.group->setPosition(kPitch * (n - 1), 0);
    slide.group->setScale(kSlideScale);
    const double cx = 512, cy = 384;
    auto base = display.image(*slide.group, std::string{kSlideFolder} + spec.base, cx, cy);
    // As thick on the stage as the border of the other screens' pictures.
    base->stroke = {{1, 1, 1, 1}, kBorder / kSlideScale};
    slide.after = display.image(*slide.group, std::string{kSlideFolder} + spec.after, cx, cy);
    slide.after->alpha = 0;
    if (n == 9) {
        slide.secondAfter = display.image(*slide.group, kPostcardShared, cx, cy);
        slide.secondAfter->alpha = 0;
    }
    if (n == 6) {
        slide.flames = display.sprite(*slide.group, "images/animations/flames.png", {100, 180}, 15,
                                      {{.name = "flames", .start = 1, .count = 14, .time = 2000, .loopCount = 0}});
        slide.flames->setPosition(560, 350);
        slide.flames->xScale = 1.2;
        slide.flames->isVisible = false;
    }
    slide.hand = display.image(*slide.group, "images/objects_core/hand.png", spec.handStart.x, spec.handStart.y);
    slides_.push_back(std::move(slide));
}

void HowToPlay::onShowWill(const engine::Params&) {
    current_ = 1;
    demonstrate(1);
}

void HowToPlay::onShowDid(const engine::Params&) {
    onEvent("resize", [this](const engine::AppEvent&) { place(true); });
    onTap(back_, [this] { back(); });
    onKey([this](const engine::KeyEvent& key) {
        if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
        back();
        return true;
    });
    for (int n = 1; n <= kSlides; ++n) {
        onTap(dots_[static_cast<std::size_t>(n - 1)], [this, n] {
            if (n == current_) {
                game.engine.log("Same slide number");
                return;
            }
            goToSlide(n);
        });
    }
    onTap(next_, [this] {
        if (current_ < kSlides) goToSlide(current_ + 1);
    });
    onTap(previous_, [this] {
        if (current_ > 1) goToSlide(current_ - 1);
    });
}

void HowToPlay::place(bool onResize) {
    const double top = stage.screenTop();
    const double bottom = stage.screenBottom();
    double dotsY = bottom - 60;
    if (game.device.isWide || game.config.publishOnDesktop) {
        titleY_ = top + 35;
        textY_ = top + 80;
        textSize_ = 22;
        dotsY = bottom - 30;
        back_->setScale(0.7);
        back_->setPosition(stage.screenLeft() + 85, top + 50);
    } else if (onResize) {
        back_->setPosition(stage.screenLeft() + 70, top + 70);
        titleY_ = top + 70;
        arrange();
        return;
    } else {
        titleY_ = top + 50;
        textY_ = top + 110;
        if (stage.screenHeight() > 750) {
            textY_ = top + 160;
            dotsY = bottom - 120;
        }
        back_->setScale(0.8);
        back_->setPosition(stage.screenLeft() + 70, top + 70);
    }
    for (auto& dot : dots_) dot->y = dotsY;
    arrange();
}

void HowToPlay::arrange() {
    // The slides keep their size and place wherever every slide's words find room above them.
    // Where they do not (a screen much wider than high shows too little height), the slides are
    // drawn smaller, all alike, between the words and the page dots, so the title and the words
    // keep a readable size and moving between slides does not change the slides' size.
    const std::string shown = slideText_->text();
    bool fits = true;
    auto style = slideText_->style();
    style.width = kTextWidth;
    style.size = textSize_;
    tallestWords_ = 0;
    for (int n = 1; n <= kSlides; ++n) {
        slideText_->setText(game.texts.getLangText("howToPlayText" + std::to_string(n)));
        fits = fits && fitAboveSlides();
        slideText_->setStyle(style);
        tallestWords_ = std::max(tallestWords_, slideText_->height);
    }
    slideText_->setText(shown);

    smallSlides_ = !fits;
    slideScale_ = 1;
    stripY_ = kStripY;
    if (smallSlides_) {
        const double titleHalf = title_->height / 2;
        const double titleBottom = std::max(titleY_, stage.screenTop() + titleHalf) + titleHalf;
        const double bandTop = titleBottom + kFitGap + tallestWords_ + 2 * kFitGap;
        // A resize leaves the dots of a screen that is not wide where they were, maybe out of sight.
        const double dotsTop = dots_.front()->y - kDotRadius - dots_.front()->stroke.width / 2;
        const double band = std::min(dotsTop, stage.screenBottom()) - 2 * kFitGap - bandTop;
        const double slideHeight = Stage::kHeight * kSlideScale;
        slideScale_ = std::clamp(band / slideHeight, kSmallestSlideScale, 1.0);
        stripY_ = bandTop + std::max(0.0, (band - slideHeight * slideScale_) / 2);
    }
    placeStrip();
    fitSlideText();
}

void HowToPlay::placeStrip() {
    strip_->setScale(slideScale_);
    strip_->y = stripY_;
    // A strip on its way to a slide goes on to where that slide now stands.
    if (stripMove_ && game.engine.tweens.cancel(*stripMove_))
        moveStrip(current_);
    else
        strip_->x = stripXNow(current_);
}

double HowToPlay::stripXNow(int slide) const {
    // Smaller slides keep the current one's centre where the full-size slide has it.
    const double halfSlide = Stage::kWidth * kSlideScale / 2;
    return kStripX + (1 - slideScale_) * halfSlide - slideScale_ * kPitch * (slide - 1);
}

void HowToPlay::fitSlideText() {
    if (smallSlides_) {
        // Smaller slides stand below the tallest words: each slide's words hang under the title.
        auto style = slideText_->style();
        style.width = kTextWidth;
        style.size = textSize_;
        slideText_->setStyle(style);
        const double titleHalf = title_->height / 2;
        title_->y = std::max(titleY_, stage.screenTop() + titleHalf);
        slideText_->y = title_->y + titleHalf + kFitGap + slideText_->height / 2;
        return;
    }
    // Every slide's words were found room above the slides when the slides were sized.
    fitAboveSlides();
}

double HowToPlay::clearOfBack() const {
    // Centred words wider than the room between the back button and its mirror image would run
    // under the button, which stands at the height of the title and the words.
    return 2 * (kCentreX - back_->stageBounds().right() - kFitGap);
}

bool HowToPlay::fitAboveSlides() {
    // The slides stand at a fixed height while the title and the words follow the screen's top:
    // on a short screen, and with a long translation, the words would run over the slides. They
    // then stand on the slides' top edge with the title above them; where even that leaves no
    // room, they take the screen's width, and then a smaller size.
    return fitWordsAbove(*title_, *slideText_,
                         {.titleY = titleY_,
                          .wordsY = textY_,
                          .size = textSize_,
                          .width = kTextWidth,
                          .widest = std::min(stage.screenWidth() - 2 * kFitMargin, clearOfBack()),
                          .smallest = kSmallestTextSize,
                          .ceiling = stage.screenTop(),
                          .floor = kStripY,
                          .gap = kFitGap});
}

void HowToPlay::goToSlide(int n) {
    current_ = n;
    if (stripMove_) game.engine.tweens.cancel(*stripMove_);
    moveStrip(n);
    markSlide();
}

void HowToPlay::moveStrip(int n) {
    stripMove_ = tween(strip_, {.x = stripXNow(n)},
                       {.time = kStripMove, .easing = Easing::OutCubic, .onComplete = [this, n] { demonstrate(n); }});
}

void HowToPlay::markSlide() {
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        dots_[i]->fill = static_cast<int>(i) + 1 == current_ ? engine::Paint::solid({1, 1, 1, 1}) : engine::Paint::none();
    }
    slideText_->key = "howToPlayText" + std::to_string(current_);
    slideText_->setText(game.texts.getLangText(slideText_->key));
    fitSlideText();
}

void HowToPlay::back() {
    if (leaving_) return;
    core.playSoundFX("menuButtonClick", 0, 1);
    leaving_ = core.fadeToScene("ui.main_menu");
}

// ---------------------------------------------------------------- the demonstrations

void HowToPlay::atStep(int n, int step, engine::Millis delay, std::function<void()> fn) {
    game.engine.after(delay, std::move(fn),
                      {.tag = "slide" + std::to_string(n) + "timer" + std::to_string(step), .owner = visit()});
}

void HowToPlay::press(Slide& slide, Vec2 at, Vec2 backTo, engine::Millis each, bool fadeOut) {
    auto hand = slide.hand;
    tween(hand, {.x = at.x, .y = at.y, .xScale = kPressedScale, .yScale = kPressedScale},
          {.time = each, .onComplete = [this, hand, backTo, each, fadeOut] {
               engine::TweenTo to{.x = backTo.x, .y = backTo.y, .xScale = 1.0, .yScale = 1.0};
               if (fadeOut) to.alpha = 0.0;
               tween(hand, to, {.time = each});
           }});
}

void HowToPlay::demonstrate(int n) {
    if (n == 6) {
        demonstrateSelectingAnItem();
        return;
    }
    if (n == 9) {
        demonstratePostcard();
        return;
    }
    const SlideSpec& spec = kSlideSpecs[static_cast<std::size_t>(n - 1)];
    Slide& slide = slides_[static_cast<std::size_t>(n - 1)];
    slide.hand->x = spec.handStart.x;
    slide.hand->alpha = 1;
    slide.after->alpha = 0;
    atStep(n, 1, 1000, [this, &slide, spec] { press(slide, spec.pressAt, spec.handStart, kPress, true); });
    atStep(n, 2, 1500, [this, &slide, spec] { tween(slide.after, {.alpha = 1.0}, {.time = spec.afterFadeIn}); });
    atStep(n, 3, 4000, [this, n] {
        if (current_ == n) demonstrate(n);
    });
}

void HowToPlay::demonstrateSelectingAnItem() {
    const SlideSpec& spec = kSlideSpecs[5];
    Slide& slide = slides_[5];
    slide.flames->isVisible = false;
    display.pause(*slide.flames);
    slide.hand->setPosition(spec.handStart.x, spec.handStart.y);
    slide.hand->alpha = 1;
    slide.after->alpha = 0;
    // The matches chosen in the satchel...
    atStep(6, 1, 1000, [this, &slide, spec] { press(slide, spec.pressAt, spec.handStart, kPress, false); });
    atStep(6, 3, 1500, [this, &slide] { tween(slide.after, {.alpha = 1.0}, {.time = 1000}); });
    // ...then used on the candle, which lights.
    atStep(6, 2, 2100, [this, &slide] {
        auto hand = slide.hand;
        auto flames = slide.flames;
        tween(hand, {.x = kCandleAbove.x, .y = kCandleAbove.y, .xScale = 1.0, .yScale = 1.0},
              {.time = kPress, .onComplete = [this, hand, flames] {
                   tween(hand, {.x = kCandleX, .xScale = kPressedScale, .yScale = kPressedScale},
                         {.time = kPress, .onComplete = [this, hand, flames] {
                              flames->isVisible = true;
                              display.play(*flames);
                              tween(hand, {.x = kCandleAbove.x, .xScale = 1.0, .yScale = 1.0, .alpha = 0.0},
                                    {.time = kPress});
                          }});
               }});
    });
    atStep(6, 4, 4000, [this] {
        if (current_ == 6) demonstrateSelectingAnItem();
    });
}

void HowToPlay::demonstratePostcard() {
    const SlideSpec& spec = kSlideSpecs[8];
    Slide& slide = slides_[8];
    slide.hand->setPosition(spec.handStart.x, spec.handStart.y);
    slide.hand->alpha = 1;
    slide.after->alpha = 0;
    slide.secondAfter->alpha = 0;
    atStep(9, 1, 1000, [this, &slide, spec] { press(slide, spec.pressAt, spec.handStart, kPress, false); });
    atStep(9, 2, 1500, [this, &slide] { tween(slide.after, {.alpha = 1.0}, {.time = 1000}); });
    atStep(9, 3, 3500, [this, &slide, spec] { press(slide, kShareAt, spec.handStart, 400, true); });
    atStep(9, 4, 4100, [this, &slide] { tween(slide.secondAfter, {.alpha = 1.0}, {.time = 1000}); });
    atStep(9, 5, 6600, [this] {
        if (current_ == 9) demonstratePostcard();
    });
}

}  // namespace velmorra::game
