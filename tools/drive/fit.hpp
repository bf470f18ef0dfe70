#pragma once
// Whether the game's words fit where they are shown: a text's words, as laid out, must keep to
// the box its style gives them (its wrap width and its height), to the screen, and to the panel,
// button or bar drawn behind it. A longer translation shows here as words that spill out.

#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/stage.hpp"

namespace velmorra::drive {

struct Overflow {
    std::string key;   // the language key the text was made from ("" when the game gave none)
    std::string text;
    std::string why;
};

// The box on the stage that the words of a text take as laid out, placed by its alignment.
[[nodiscard]] engine::Box laidOutBox(const engine::Text& text);

// Why a text does not fit (empty when it does): words wider than its wrap width, taller than
// its height, or reaching out of `room`, a box on the stage, when one is given.
[[nodiscard]] std::string overflowOf(const engine::Text& text, const engine::Box* room);

// Every visible text on the stage whose words reach beyond their own box, the screen, or the
// picture or shape drawn right behind the text's anchor point (one smaller than the screen),
// inside its border.
[[nodiscard]] std::vector<Overflow> overflowingTexts(const engine::Stage& stage);

}  // namespace velmorra::drive
