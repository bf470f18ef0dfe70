#pragma once
// A title and the words under it, kept clear of each other and of a picture below them. The words
// stand at their usual place, or higher so that they end just above the picture; the title above
// them, no higher than the screen lets it. Where that leaves no room, the words wrap wider, then
// get smaller, down to a size still easy to read.

#include "engine/node.hpp"

namespace velmorra::game {

struct WordsAbove {
    // In the units of the texts' parent.
    double titleY = 0;  // where the title's and the words' centres usually stand
    double wordsY = 0;
    double size = 22;  // the words' usual size and wrap width
    double width = 700;
    double widest = 700;  // the widest wrap the words may take
    double smallest = 16;
    double ceiling = 0;  // the highest the title's top may reach
    double floor = 0;    // the lowest the words' bottom may reach
    double gap = 6;
};

// Places both texts and sets the words' size and wrap. Answers false, leaving the smallest try in
// place, when even the smallest words find no room between the ceiling and the floor.
bool fitWordsAbove(engine::Text& title, engine::Text& words, const WordsAbove& at);

}  // namespace velmorra::game
