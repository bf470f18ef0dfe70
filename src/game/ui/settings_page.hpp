#pragma once
// What the settings screens share: the background, the large title, the back button in the
// upper-left corner, drawn buttons with a language key for a label, the click every control
// answers with, and the analytics category they report under.

#include <memory>
#include <string>
#include <string_view>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

class SettingsPage : public GameScene {
public:
    explicit SettingsPage(Game& game);

    static constexpr std::string_view kAnalyticsCategory = "Settings Scene";

protected:
    struct ButtonLook {
        double x = 0;
        double y = 0;
        double width = 250;
        double height = 54;
        engine::Color fill = kPlainFill;
        double labelSize = 20;
        std::string name;
    };
    // The accent of a button that goes on, the grey of one that goes back, and the plain fill.
    static constexpr engine::Color kAccentFill = engine::Color::rgb255(196, 128, 40);
    static constexpr engine::Color kGreyFill = engine::Color::rgb255(110, 110, 110);
    static constexpr engine::Color kPlainFill = engine::Color::rgb255(40, 70, 100);

    void addBackground();
    // The title of the screen, large, centred across x at its place from the top of the screen.
    std::shared_ptr<engine::Text> addTitle(std::string_view key, double x, double belowTop);
    // How far below the top a page's title stands: closer on a wide screen, which shows less height.
    [[nodiscard]] double titleBelowTop() const { return game.device.isWide ? 40 : 80; }
    // The back button in the upper-left corner of what is visible.
    std::shared_ptr<engine::Image> addBackButton(double scale = 0.8, double fromLeft = 70, double belowTop = 70);
    void placeBackButton(double scale, double fromLeft, double belowTop);
    // A drawn button labelled with the text of a language key (or, with an empty key, with `label`
    // as it stands); it acts on release, after its click.
    std::shared_ptr<engine::Button> addButton(engine::Group& parent, const ButtonLook& look, std::string_view key,
                                              std::function<void()> onRelease, const std::string& label = {});
    // Sets a text from a language key, remembering the key.
    void say(engine::Text& text, std::string_view key);
    void say(engine::Button& button, std::string_view key);

    void click();
    void logEvent(std::string_view action) const;

    std::shared_ptr<engine::Image> back_;

private:
    std::shared_ptr<engine::Text> title_;
};

}  // namespace velmorra::game
