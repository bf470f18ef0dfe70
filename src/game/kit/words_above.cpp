/*
 * Finds by repeated tries the first size and wrap at which title and words clear each other,
 * measuring the texts anew after each style change.
 */
#include "game/kit/words_above.hpp"

#include <algorithm>

namespace velmorra::game {

bool fitWordsAbove(engine::Text& title, engine::Text& words, const WordsAbove& at) {
    auto style = words.style();
    style.width = at.width;
    style.size = at.size;
    const double widest = std::max(at.width, at.widest);
    for (;;) {
        words.setStyle(style);
        const double half = words.height / 2;
        words.y = std::min(at.wordsY, at.floor - at.gap - half);
        const double titleHalf = title.height / 2;
        title.y = std::max(at.ceiling + titleHalf, std::min(at.titleY, words.y - half - at.gap - titleHalf));
        if (title.y + titleHalf + at.gap <= words.y - half + 0.01) return true;
        if (style.size <= at.smallest) return false;
        // Width goes first. With the defaults it is already widest, so the sizes tried are 22, 20,
        // 18 and 16.
        if (style.width < widest)
            style.width = widest;
        else
            style.size = std::max(at.smallest, style.size - 2);
    }
}

}  // namespace velmorra::game
