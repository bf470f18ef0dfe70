#pragma once
// The screens of the player's keepsakes: the camera's slideshow of clue photos and the viewer of
// one clue item. Neither records itself, so both return to the scene named by
// `settings.currentScene`, the place from which they were opened.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/scene.hpp"

namespace velmorra::game {

// The place the player left for a screen of the heads-up display; a name this build cannot show
// leads to the main menu, never to a screen that cannot be left.
SceneName placeToReturnTo(Game& game);

// ui.camera
class CameraSlideshow final : public GameScene {
public:
    explicit CameraSlideshow(Game& game);

    static constexpr engine::Millis kTurn = 300;
    static constexpr engine::Millis kNoMoreIn = 200;
    static constexpr engine::Millis kNoMoreStays = 3000;
    static constexpr engine::Millis kNoMoreOut = 1500;
    // "images/camera/slideshow/<photo>.jpg"
    [[nodiscard]] static std::string pictureOf(const std::string& photo);

    // What the tests look at.
    [[nodiscard]] int current() const { return current_; }
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Image>>& photos() const { return photos_; }
    [[nodiscard]] const engine::Text& counter() const { return *counter_; }
    [[nodiscard]] const engine::Image& noMorePhotos() const { return *noMore_; }

private:
    void onCreate(const engine::Params&) override;
    void onShowWill(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;

    void next();
    void previous();
    void showNoMorePhotos();
    // The sound of a touch on either area; true when there is a page to turn to (with one photo
    // there is none, and the no-more-photos picture says so).
    bool beginTurn();
    // Ends a page turn still running: every photo as the current number says.
    void settle();
    void turnedTo(int number);
    void writeCounter();
    void placeClose();
    void close();

    std::shared_ptr<engine::Group> content_;
    std::shared_ptr<engine::Group> stack_;
    std::vector<std::shared_ptr<engine::Image>> photos_;
    std::shared_ptr<engine::Image> noMore_;
    std::shared_ptr<engine::Text> counter_;
    std::shared_ptr<engine::RectShape> nextArea_;
    std::shared_ptr<engine::RectShape> previousArea_;
    std::shared_ptr<engine::Image> close_;
    int current_ = 1;
    bool leaving_ = false;
};

// ui.clues, with the parameter `clue`: the item's name.
class ClueViewer final : public GameScene {
public:
    explicit ClueViewer(Game& game);

    static constexpr engine::Millis kTranslationFade = 500;
    // "images/clues/<item>.jpg"
    [[nodiscard]] static std::string pictureOf(const std::string& item);
    // The language key of a clue's text, for the clues that have one.
    [[nodiscard]] static std::optional<std::string> translationOf(const std::string& item);

    [[nodiscard]] const engine::Group& translation() const { return *box_; }
    [[nodiscard]] const engine::Text& translationText() const { return *text_; }

private:
    void onCreate(const engine::Params&) override;
    void onShowWill(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void placeClose();
    void close();

    std::string clue_;
    std::shared_ptr<engine::Group> box_;
    std::shared_ptr<engine::Text> text_;
    std::shared_ptr<engine::Image> close_;
    bool leaving_ = false;
};

}  // namespace velmorra::game
