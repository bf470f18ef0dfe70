#pragma once
// The screens that open and close the story: the letter that begins a new game and leads into
// the island, the letter that ends it, and the thank-you screen after the offer of related games.
// The two letters are twins: a desk, two things laid on it, the letter over them and a Continue
// word that rises once the letter has been read; in a language other than English a box gives the
// letter's words. Neither letter answers the back keys, and each Continue answers only once.

#include <memory>
#include <string>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

// What the two letters do not share.
struct LetterLook {
    std::string background;
    std::string itemsInside;
    std::string itemsAbove;
    std::string photo;   // empty: none
    std::string letter;
    double continueX = 0;
    std::string translationKey;
    double wideBoxHeight = 0;
};

class StoryLetter : public GameScene {
public:
    static constexpr engine::Millis kFirstItemAt = 800;
    static constexpr engine::Millis kSecondItemAt = 3000;
    static constexpr engine::Millis kLetterAt = 5000;
    static constexpr engine::Millis kContinueAt = 6000;
    static constexpr double kContinueAboveBottom = 70;

protected:
    StoryLetter(Game& game, LetterLook look);

    void onCreate(const engine::Params&) override;
    void onShowWill(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;

    // What the letter's Continue does; called once.
    virtual void closeLetter() = 0;
    // The intro letter uncovers its photo when the Continue word rises.
    virtual void continueRises() {}

    void placeContinue();
    // Where the Continue word stands across: the letter's place, or further in for a long word.
    [[nodiscard]] double continueX() const;

    LetterLook look_;
    std::shared_ptr<engine::Image> itemsInside_;
    std::shared_ptr<engine::Image> itemsAbove_;
    std::shared_ptr<engine::Image> photo_;
    std::shared_ptr<engine::Image> letter_;
    std::shared_ptr<engine::Group> continue_;
    std::shared_ptr<engine::Group> translation_;

private:
    double continueHalfWidth_ = 0;
    bool risen_ = false;
    bool closing_ = false;
};

// ui.story_intro
class StoryIntro final : public StoryLetter {
public:
    explicit StoryIntro(Game& game);
    // From the Continue: the zoom into the photo, then the island.
    static constexpr engine::Millis kZoomAt = 2000;
    static constexpr engine::Millis kLeaveAt = 2600;

private:
    void closeLetter() override;
    void continueRises() override;
};

// ui.story_exit
class StoryExit final : public StoryLetter {
public:
    explicit StoryExit(Game& game);

private:
    void onShowWill(const engine::Params&) override;
    void closeLetter() override;
};

// ui.thank_you
class ThankYou final : public GameScene {
public:
    explicit ThankYou(Game& game);
    static constexpr const char* kAnalyticsCategory = "Thank You Scene";

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    std::shared_ptr<engine::Button> addRowButton(std::string_view key, const std::string& label, double x, double y,
                                                 std::string name);
    void click();

    std::vector<std::shared_ptr<engine::Image>> icons_;
    // The controls live as long as the screen holds them.
    std::vector<std::shared_ptr<engine::Button>> buttons_;
    bool leaving_ = false;
};

}  // namespace velmorra::game
