#pragma once
// What the title screen, the story letters and the thank-you screen share: the gold words they
// are worded with, and the maker's pages on the four outside services they link to.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "game/app/game.hpp"

namespace velmorra::game {

// The text of a language key in capitals, as the player's language writes them.
[[nodiscard]] std::string capitals(Game& game, std::string_view key);

// A word of the menus: the capitals of a language key's text in the title face, embossed, with a
// gold gradient. It remembers its key, so a later change of language can be followed.
std::shared_ptr<engine::Text> addGoldWord(Game& game, engine::Group& parent, std::string_view key, double x,
                                          double y, double size);

// One of the maker's pages, with the icon that opens it and what the tap reports.
struct MakerPage {
    const char* name;
    const char* icon;
    std::string BuildConfig::*page;
    const char* action;
};
inline const std::array<MakerPage, 4> kMakerPages{{
    {"facebook", "images/buttons/btn_facebook.png", &BuildConfig::facebookPage, "Pressed Facebook button"},
    {"twitter", "images/buttons/btn_twitter.png", &BuildConfig::twitterPage, "Pressed Twitter button"},
    {"instagram", "images/buttons/btn_instagram.png", &BuildConfig::instagramPage, "Pressed Instagram button"},
    {"youtube", "images/buttons/btn_youtube.png", &BuildConfig::youtubeChannel, "Pressed Youtube button"},
}};

// The maker's newsletter sign-up page.
[[nodiscard]] std::string newsletterPage(const BuildConfig& config);

}  // namespace velmorra::game
