#pragma once
// The tutorial: twelve small pictures of play, side by side on a strip, each showing a pointing
// hand that presses and the picture after the press, over and over while the slide is the
// current one. Two side areas and a row of page dots move between slides, with no wrap at either
// end. It writes no settings; its back button and keys return to the main menu.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/kit/scene.hpp"

namespace velmorra::game {

class HowToPlay final : public GameScene {
public:
    explicit HowToPlay(Game& game);

    static constexpr int kSlides = 12;
    static constexpr double kStripX = 239;
    static constexpr double kStripY = 200;
    // A slide's scaled width (1024 x 0.53) and the gap between two slides.
    static constexpr double kSlideScale = 0.53;
    static constexpr double kPitch = 1024 * kSlideScale + 70;
    static constexpr engine::Millis kStripMove = 800;

    // Where the strip stands with slide n in the middle of the stage.
    [[nodiscard]] static double stripXFor(int slide) { return kStripX - kPitch * (slide - 1); }
    [[nodiscard]] int currentSlide() const { return current_; }
    // How much smaller than usual the slides are drawn: 1 but on a screen too short for them
    // and the words above them, such as a very wide window.
    [[nodiscard]] double slideScale() const { return slideScale_; }

private:
    struct Slide {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> after;
        std::shared_ptr<engine::Image> secondAfter;   // slide 9
        std::shared_ptr<engine::Sprite> flames;       // slide 6
        std::shared_ptr<engine::Image> hand;
    };

    void onCreate(const engine::Params&) override;
    void onShowWill(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;

    void buildSlide(int n);
    void goToSlide(int n);
    void markSlide();
    // Keeps the slide text off the slides and clear of the title (see the .cpp).
    void fitSlideText();
    // The title and the current slide's words above the slides at their usual place: false
    // when even the smallest words find no room there.
    bool fitAboveSlides();
    // The widest the words may grow and stay clear of the back button.
    [[nodiscard]] double clearOfBack() const;
    // Chooses the slides' size for this screen and language, and places the strip.
    void arrange();
    void placeStrip();
    [[nodiscard]] double stripXNow(int slide) const;
    void moveStrip(int slide);
    static constexpr double kTextWidth = 760;
    static constexpr double kFitMargin = 32;
    static constexpr double kFitGap = 6;
    static constexpr double kSmallestTextSize = 16;
    // Smaller slides than this would show too little of the play they picture.
    static constexpr double kSmallestSlideScale = 0.4;
    double slideScale_ = 1;
    double stripY_ = kStripY;
    bool smallSlides_ = false;
    double tallestWords_ = 0;   // the tallest slide text of the language
    // Where the layout puts the title and the slide text before they are fitted, and its size.
    double titleY_ = 0;
    double textY_ = 0;
    double textSize_ = 24;
    void place(bool onResize);
    void back();

    // One demonstration of a slide; it starts the next while its slide stays the current one.
    void demonstrate(int n);
    void demonstrateSelectingAnItem();
    void demonstratePostcard();
    // The hand shrinks onto a point and comes back to its start, fading out or staying visible.
    void press(Slide& slide, engine::Vec2 at, engine::Vec2 backTo, engine::Millis each, bool fadeOut);
    // A timer of a slide's demonstration, tagged with the slide and its step ("slide6timer2").
    void atStep(int n, int step, engine::Millis delay, std::function<void()> fn);

    int current_ = 1;
    std::shared_ptr<engine::Group> strip_;
    std::vector<Slide> slides_;   // by slide number minus 1
    std::vector<std::shared_ptr<engine::CircleShape>> dots_;
    std::shared_ptr<engine::RectShape> previous_;
    std::shared_ptr<engine::RectShape> next_;
    std::shared_ptr<engine::Text> title_;
    std::shared_ptr<engine::Text> slideText_;
    std::shared_ptr<engine::Image> back_;
    std::optional<engine::TweenId> stripMove_;
    bool leaving_ = false;
};

}  // namespace velmorra::game
