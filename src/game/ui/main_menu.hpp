#pragma once
// The title screen. Behind a dark panel with the menu words stands the castle's airship dock,
// where the airship lands on the first showing of each run. It starts a new game (once per
// installation offering the tutorial first), continues the saved one with its music, or, once the
// game is completed, offers only the reset; it also leads to the tutorial, the other games and the
// settings, opens the maker's pages, shows the new-game badge and quits. It records nothing and
// starts no music of its own: the main music is already playing when it is reached.

#include <memory>
#include <vector>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

class MainMenu final : public GameScene {
public:
    explicit MainMenu(Game& game) : GameScene{game, {.storesCurrentScene = false, .showsHud = false}} {}

    static constexpr const char* kAnalyticsCategory = "Main Menu Scene";
    // The shared value that opens the settings screen's reset confirmation at once.
    static constexpr const char* kResetFromMainMenu = "resetGameFromMainMenu";

    // The word that begins the menu, chosen from the saved game.
    enum class FirstWord { Start, Continue, Reset };
    [[nodiscard]] FirstWord firstWord() const { return firstWord_; }

private:
    void onCreate(const engine::Params& params) override;
    void onShowWill(const engine::Params& params) override;
    void onShowDid(const engine::Params& params) override;
    void onHideWill() override;

    void buildBackdrop();
    void buildPanel();
    void buildTitle();
    // The title under the top edge and the panel under it, at every showing and resize.
    void placeTitleAndPanel();
    void buildExitButton();
    void buildIcons();
    void buildOffer();
    void chooseFirstWord();

    // --- motions
    void land();
    void bob();
    void turnRings();
    void sinkOrnament();
    void rockBall();
    void slideIn();
    void placeForScreen();
    [[nodiscard]] double iconRestX() const;
    [[nodiscard]] double iconY(std::size_t fromBottom) const;
    [[nodiscard]] double exitRestY() const { return stage.screenTop() + 38; }

    // --- what the controls do
    void start();
    void startSequence();
    void continueSequence();
    void openOffer();
    void goTo(SceneName scene);
    void askToQuit();
    void click();
    // Every control that leads away ends the menu's answers: one press, one change of scene.
    [[nodiscard]] bool leaving() const { return leaving_; }

    FirstWord firstWord_ = FirstWord::Start;
    bool leaving_ = false;

    std::shared_ptr<engine::Group> backdrop_;
    std::shared_ptr<engine::Group> airship_;
    std::shared_ptr<engine::Image> propeller_;
    std::shared_ptr<engine::Group> title_;
    std::shared_ptr<engine::Image> titleArt_;
    std::shared_ptr<engine::Group> menu_;
    std::shared_ptr<engine::RectShape> panel_;
    std::shared_ptr<engine::Group> ornament_;
    std::shared_ptr<engine::Image> ringOne_;
    std::shared_ptr<engine::Image> ringTwo_;
    std::shared_ptr<engine::Image> ball_;
    std::shared_ptr<engine::Text> startWord_;
    std::shared_ptr<engine::Text> continueWord_;
    std::shared_ptr<engine::Text> resetWord_;
    std::shared_ptr<engine::Text> howToPlayWord_;
    std::shared_ptr<engine::Text> moreGamesWord_;
    std::shared_ptr<engine::Text> settingsWord_;
    std::shared_ptr<engine::Button> exit_;
    std::vector<std::shared_ptr<engine::Image>> icons_;
    std::shared_ptr<engine::Group> offer_;
    std::shared_ptr<engine::RectShape> offerBackground_;
    std::shared_ptr<engine::Button> okay_;
    std::shared_ptr<engine::Button> noThanks_;
};

}  // namespace velmorra::game
