#pragma once
// The second page of the settings: the credits, the support and privacy pages, the hint
// cooldown's switch, the game's version, and the developer tools' button, hidden until the version
// has been tapped five times and guarded by an access code.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/controls.hpp"
#include "game/ui/settings_page.hpp"

namespace velmorra::game {

class MoreSettingsScreen final : public SettingsPage {
public:
    explicit MoreSettingsScreen(Game& game);

    static constexpr int kTapsToReveal = 5;
    static constexpr engine::Millis kFieldDelay = 300;
    static constexpr engine::Millis kShakeStep = 100;

    // Whether typed text opens the developer tools: its letters lowered, it must equal the code
    // exactly; nothing is trimmed, so a blank before or after it is refused.
    [[nodiscard]] static bool accessCodeMatches(std::string_view typed, std::string_view code);

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void onHideWill() override;

    void buildButtons();
    void buildCooldownSwitch();
    void buildVersion();
    void buildDialog();
    void placeForScreen();

    void tapVersion();
    void pressDeveloperTools();
    void openDialog();
    void createField();
    void removeField();
    void refreshField();
    void checkAccess();
    void shakeField();
    void shakeStep(std::size_t move);
    void cancelDialog();
    void openDeveloperTools();
    void leave();

    [[nodiscard]] bool fieldWanted() const { return game.config.publishForAppStore != 5; }

    std::shared_ptr<engine::Text> title_;
    std::shared_ptr<engine::Button> credits_;
    std::shared_ptr<engine::Button> support_;
    std::shared_ptr<engine::Button> privacy_;
    std::shared_ptr<engine::Button> developerTools_;
    std::shared_ptr<engine::Switch> cooldownSwitch_;
    std::shared_ptr<engine::Text> cooldownLabel_;
    std::shared_ptr<engine::Text> version_;
    std::shared_ptr<engine::RectShape> versionArea_;

    // The developer tools' dialog, on top of everything.
    std::shared_ptr<engine::Group> dialog_;
    std::shared_ptr<engine::RectShape> dialogBackdrop_;
    std::shared_ptr<engine::Button> btnContinue_;
    std::shared_ptr<engine::Button> btnCancel_;
    bool dialogOpen_ = false;
    // The field the code is typed into: pending for its first 300 ms, then drawn here while the
    // system holds what is typed.
    std::optional<engine::TimerId> fieldPending_;
    std::shared_ptr<engine::Group> field_;
    std::shared_ptr<engine::Text> fieldText_;
    std::optional<engine::TimerId> fieldRefresh_;
};

}  // namespace velmorra::game
