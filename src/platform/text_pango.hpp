#pragma once
// Text through Pango and Cairo: shaping, right-to-left, CJK line breaks and font fallback are
// theirs. Layout is done in stage units with unhinted metrics, so a text measured once keeps its
// size at every pixel scale it is later drawn at; only the glyphs are rendered at that scale.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/node.hpp"
#include "engine/ports.hpp"
#include "platform/render_pixels.hpp"

namespace velmorra::platform {

// How a text is coloured, and the box its gradient spans (the node's width and height).
struct TextLook {
    engine::Paint fill = engine::Paint::solid(engine::Color{});
    std::optional<engine::Emboss> emboss;
    engine::Size box{};
};

// A rendered text: straight-alpha pixels covering `area`, a box in stage units relative to the
// top-left corner of the text's own box (it reaches a little beyond it for emboss and overhangs).
struct TextBitmap {
    SurfacePtr surface;
    engine::Box area{};
};

class PangoText final : public engine::TextMeasurer {
public:
    PangoText();
    ~PangoText() override;
    PangoText(const PangoText&) = delete;
    PangoText& operator=(const PangoText&) = delete;

    // The language of the texts shown ("ja", "zh-Hans", "ar"), so shared Han characters take the
    // right regional forms. Empty leaves it to Pango.
    void setLanguage(std::string language);

    [[nodiscard]] engine::Size measure(const std::string& text, const engine::TextStyle& style) override;
    [[nodiscard]] std::string upper(const std::string& text, const std::string& locale) override;

    // Draws at `scale` pixels per stage unit. An empty surface is answered for an empty text.
    [[nodiscard]] TextBitmap render(const std::string& text, const engine::TextStyle& style, const TextLook& look,
                                    double scale);

    // How often `render` ran, for the tests that check the renderer's caching.
    [[nodiscard]] std::size_t renderCount() const { return renders_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t renders_ = 0;
};

// Upper and lower case as the player's language writes it: in Turkish and Azeri the dotted and
// dotless i are separate letters (i <-> İ, ı <-> I). `locale` is "tr", "tr-TR", "en_US" and so on.
[[nodiscard]] std::string toUpper(std::string_view text, std::string_view locale);
[[nodiscard]] std::string toLower(std::string_view text, std::string_view locale);

}  // namespace velmorra::platform
