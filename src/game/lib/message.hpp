#pragma once
// The message bar: the game's one way of telling the player something in words during play (what
// an item is when taken, what a thing is when tapped, that an item does not fit). A dark band
// across the top of the screen with gold text, faded in, kept for its display time and faded
// out, or gone at once when tapped.
//
// The heads-up display builds the bar once, inside its root, so the bar goes and comes back with
// the display. A scene may build a bar of its own in its view (the closing cave does, while the
// display is hidden): that bar serves only while its scene is the one shown; every message
// after it goes to the display's bar again.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "game/lib/texts.hpp"

namespace velmorra::game {

class Message {
public:
    static constexpr engine::Millis kDisplayTime = 4000;
    static constexpr engine::Millis kFadeIn = 200;
    // After the display time, and when hidden (by a tap or a scene leaving).
    static constexpr engine::Millis kFadeOutAfterDisplay = 1000;
    static constexpr engine::Millis kFadeOutOnHide = 200;
    static constexpr double kBarHeight = 84;
    static constexpr double kFontSize = 26;

    // `font` is the game's name for the serif face the bar writes in.
    Message(engine::Engine& engine, const Texts& texts, std::string font);
    ~Message();
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    // Builds a bar in `parent`, on top of what it holds, as wide as the screen is now. Inside the
    // shown scene's view it is that visit's bar; anywhere else it is the heads-up display's,
    // replacing an earlier one.
    void load(engine::Group& parent);

    // Shows finished text for `time` ms. A bar already showing (or fading) takes the new text at
    // full opacity at once, with the full time again; a hidden bar fades in, unless the text is
    // empty. Answers true.
    bool show(std::string text, engine::Millis time = kDisplayTime);
    // The same with the text of a language key, looked up now; the bar remembers the key.
    bool showKey(std::string_view key, engine::Millis time = kDisplayTime);
    // Fades the bar out (the visit's bar too, while it is on screen).
    void hide();
    // One of the three answers to an item that does not fit, by chance. Answers true.
    bool wrongItem();

    // ---- what the player sees, for the driver and the tests ----
    // The bar in use is on screen: above alpha 0, inside a shown parent.
    [[nodiscard]] bool shown() const;
    // The text of the bar in use, and the language key it came from ("" for finished text).
    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] const std::string& key() const;
    // The bar in use (nothing before the first load), and whether it belongs to a scene.
    [[nodiscard]] engine::Group* bar() const;
    [[nodiscard]] bool sceneBarInUse() const;

private:
    struct Bar;
    std::shared_ptr<Bar> build(engine::Group& parent);
    void place(Bar& bar) const;
    // The visit's bar while its scene is shown, else the display's. Drops a visit's bar whose
    // scene is gone.
    std::shared_ptr<Bar> active();
    void forgetLeftScene();
    [[nodiscard]] const Bar* activeNow() const;
    void showOn(const std::shared_ptr<Bar>& bar, std::string text, std::string key, engine::Millis time);
    void fadeOut(Bar& bar, engine::Millis time);
    void cancelHideTimer(Bar& bar);
    void remove(std::shared_ptr<Bar>& bar);

    engine::Engine& engine_;
    const Texts& texts_;
    std::string font_;
    engine::OwnerId owner_;
    std::shared_ptr<Bar> home_;
    std::shared_ptr<Bar> scene_;
};

}  // namespace velmorra::game
