#pragma once
// The credits, with links to the maker's website and to its pages on four outside services.

#include <memory>

#include "engine/controls.hpp"
#include "game/ui/settings_page.hpp"

namespace velmorra::game {

class CreditsScreen final : public SettingsPage {
public:
    explicit CreditsScreen(Game& game);

    static constexpr std::string_view kAnalyticsCategory = "Credits Scene";

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void placeForScreen();
    // The title at its distance below the top, or lower where its line would reach above it.
    void placeTitle(double belowTop);

    std::shared_ptr<engine::Text> title_;
    std::shared_ptr<engine::Button> website_;
};

}  // namespace velmorra::game
