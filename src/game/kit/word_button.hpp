#pragma once
// A dialog's button that is a picture with its word painted on in English and, in every other
// language, the word itself, pressed into the dialog. Both are made; the one the language does not
// use stays transparent and takes no touch.

#include <functional>
#include <memory>
#include <string>

#include "game/kit/scene.hpp"

namespace velmorra::game {

struct WordButton {
    std::string name;  // the short name the driver lists
    engine::Vec2 at{};
    std::string picture;  // the English button
    double pictureScale = 1;
    std::string key;  // the word, in the other languages
    double size = 50;
};

struct WordButtonPair {
    std::shared_ptr<engine::Image> picture;
    std::shared_ptr<engine::Text> text;
    // The one the language uses.
    [[nodiscard]] engine::Node& shown() const;
};

// In `within`; `fn` answers a tap on the shown one.
WordButtonPair addWordButton(GameScene& scene, engine::Group& within, const WordButton& button,
                             std::function<void()> fn);

}  // namespace velmorra::game
