/*
 * Gives the menus their shared look and wording: a language key becomes capitals in the player's
 * language, and those become a centred gold word added to the caller's group.
 */
#include "game/ui/menu_words.hpp"

namespace velmorra::game {

namespace {
const engine::Paint kGold =
    engine::Paint::gradient(engine::Color::rgb255(255, 236, 160), engine::Color::rgb255(196, 136, 40));
const engine::Emboss kGoldEmboss{{1, 1, 0.9, 0.5}, engine::Color::grey(0.1, 0.8)};
}  // namespace

std::string capitals(Game& game, std::string_view key) {
    // Turkish has its own capital of the dotted i.
    const std::string locale = game.settings().language == "turkish" ? "tr" : "";
    return game.engine.display.measurer().upper(game.texts.getLangText(key), locale);
}

std::shared_ptr<engine::Text> addGoldWord(Game& game, engine::Group& parent, std::string_view key, double x,
                                          double y, double size) {
    auto word = game.engine.display.text(parent, capitals(game, key), x, y,
                                         {.font = game.fonts.phosphate, .size = size,
                                          .align = engine::TextStyle::Align::Centre});
    // The key is kept as it was given, while the text shown is its translation in capitals.
    word->key = std::string{key};
    word->fill = kGold;
    word->emboss = kGoldEmboss;
    return word;
}

std::string newsletterPage(const BuildConfig& config) {
    // The path begins with its own slash, so a host that ended in one would give two in a row.
    return config.newsletterHost + "/h/i/" + config.newsletterListId;
}

}  // namespace velmorra::game
