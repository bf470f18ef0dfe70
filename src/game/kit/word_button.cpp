/*
 * Makes a button as a picture and a text at one place and shows one of them by language: the
 * picture for English, the text otherwise. Both are built and both get the tap handler.
 */
#include "game/kit/word_button.hpp"

namespace velmorra::game {

namespace {
constexpr auto kWordColour = engine::Color::rgb255(148, 56, 4);
constexpr auto kHighlight = engine::Color::rgb255(223, 213, 171);
constexpr auto kShadow = engine::Color::rgb255(237, 233, 217);
}  // namespace

engine::Node& WordButtonPair::shown() const {
    // Tells the two apart by the alphas `addWordButton` sets, so a picture later faded to 0 makes
    // this answer the text.
    if (picture->alpha > 0) return *picture;
    return *text;
}

WordButtonPair addWordButton(GameScene& scene, engine::Group& within, const WordButton& button,
                             std::function<void()> fn) {
    const bool words = scene.game.texts.langNotEnglish();
    WordButtonPair pair;
    pair.picture = scene.display.image(within, button.picture, button.at.x, button.at.y);
    pair.picture->setScale(button.pictureScale);
    pair.picture->name = button.name;
    pair.text = scene.display.text(within, scene.game.texts.getLangText(button.key), button.at.x, button.at.y,
                                   {.font = scene.game.fonts.georgiaBold,
                                    .size = button.size,
                                    .align = engine::TextStyle::Align::Centre});
    pair.text->key = button.key;
    pair.text->name = button.name;
    pair.text->fill = engine::Paint::solid(kWordColour);
    pair.text->emboss = engine::Emboss{.highlight = kHighlight, .shadow = kShadow};
    pair.picture->alpha = words ? 0 : 1;
    pair.text->alpha = words ? 1 : 0;
    // Copied here and moved on the next line; moving it first could leave the text with an empty
    // handler.
    scene.onTap(pair.picture, fn);
    scene.onTap(pair.text, std::move(fn));
    return pair;
}

}  // namespace velmorra::game
