#pragma once
// What the camera's clue photos show: each photo's one drawing, used by its three pictures (the clue
// scene, the viewfinder and the slideshow print), so that they cannot disagree. Each shows the signs,
// the order or the pattern its puzzle needs, with no words: the order reads from the left or from
// the top, and a mark shows which way is up.
//
// The signs are drawn from the sets below, which the puzzles' own pictures share. A clue item whose
// picture is a drawing (a tablet's signs, a parchment's grid) and a puzzle's piece that must match
// its clue (a cat of the cavern wall) are drawn here too, by the same name on every picture.

#include <cairo.h>

#include <array>
#include <string>
#include <string_view>

namespace velmorra::studio {

// The forest floor's eight wedges, by wedge number from 1.
inline constexpr std::array<const char*, 8> kForestFloorSigns{"●", "▲", "■", "✚", "♪", "☂", "✿", "⚑"};

bool is_clue_photo(std::string_view photo);
std::string clue_photo_names();  // for a message that lists what is allowed

// The photo's drawing, as large as fits and centred in the box (left, top, width, height).
void draw_clue_photo(cairo_t* cr, std::string_view photo, double left, double top, double width, double height);

}  // namespace velmorra::studio
