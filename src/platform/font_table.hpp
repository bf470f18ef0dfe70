#pragma once
// The faces the game names are commercial ones we do not ship; this one table says which free face
// stands in for each. Glyphs a face lacks (Chinese, Japanese, Arabic) come from fontconfig's
// fallback, so only the Latin look is chosen here.

#include <string>
#include <string_view>

namespace velmorra::platform {

// A Pango font description ("DejaVu Serif Bold") for a font name the game uses
// ("GeorgiaBold.ttf", "Georgia", "system", ""). Unknown names get the plain sans face.
[[nodiscard]] std::string fontDescriptionFor(std::string_view gameFont);

}  // namespace velmorra::platform
