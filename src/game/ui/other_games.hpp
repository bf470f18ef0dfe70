#pragma once
// The two screens that offer the maker's other games: the gallery of nine, reached from the main
// menu and the thank-you screen, and the offer of a series' two games that follows the closing
// letter. Both stand on the same look: the how-to-play background, a large spinner turning slowly
// in the middle and an embossed title at the top. Each picture opens that game's page in the
// build's store; a game the store does not have is not offered there.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

class OtherGamesScreen : public GameScene {
public:
    static constexpr const char* kBackground = "images/scenes_core/scene_howtoplay.jpg";
    static constexpr const char* kSpinner = "images/objects_core/spinner_1.png";
    static constexpr engine::Millis kSpinnerTurn = 48000;
    // "images/scenes_more_games/<key>.jpg"
    [[nodiscard]] static std::string pictureOf(std::string_view key);

protected:
    OtherGamesScreen(Game& game, SceneInfo info);

    // The background, the spinner and the title with the text of `titleKey`.
    void buildLook(std::string_view titleKey);
    // A white text of a language key, remembering the key.
    std::shared_ptr<engine::Text> say(std::string_view key, double x, double y, double size);
    // A translucent black button with a thin white border that answers when released.
    std::shared_ptr<engine::Button> button(std::string_view key, double width, std::string name);
    // A game's picture at a scale, with a white border of 3 units whatever the scale.
    std::shared_ptr<engine::Image> picture(engine::Group& parent, std::string_view key, double x, double y,
                                           double scale);
    // A wide screen or a desktop build: the title and the buttons sit closer to the top.
    [[nodiscard]] bool compact() const;

    void onShowWill(const engine::Params&) override;

    std::shared_ptr<engine::Text> title_;

private:
    void turnSpinner();
    std::shared_ptr<engine::Image> spinner_;
};

// ui.more_games
class MoreGames final : public OtherGamesScreen {
public:
    explicit MoreGames(Game& game);
    // Where the gallery's pictures stand: two rows, filled column by column.
    static constexpr double kColumnStep = 330;
    static constexpr double kTopRow = 315;
    static constexpr double kBottomRow = 515;
    static constexpr double kPictureScale = 0.3;

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void placeForResize();
    void back();

    std::string cameFrom_;
    // The touch that began on a picture, until it ends.
    struct Press {
        int touch = 0;
        engine::Vec2 at{};
        std::string game;
    };
    std::optional<Press> pressed_;
    std::shared_ptr<engine::ScrollView> gallery_;
    std::shared_ptr<engine::Button> allGames_;
    std::shared_ptr<engine::Image> back_;
};

// ui.related_games
class RelatedGames final : public OtherGamesScreen {
public:
    explicit RelatedGames(Game& game);
    static constexpr std::string_view kLeftGame = "pinewhistle";
    static constexpr std::string_view kRightGame = "pinewhistle_2";

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void place();

    std::shared_ptr<engine::Image> left_;
    std::shared_ptr<engine::Image> right_;
    std::shared_ptr<engine::Text> hint_;
    std::shared_ptr<engine::Button> noThanks_;
};

}  // namespace velmorra::game
