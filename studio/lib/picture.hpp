#pragma once
// The canvas the stand-in pictures are drawn on: a Cairo surface, colours, names written with Pango in
// the DejaVu fonts, and the writers of the two formats the game loads (PNG with alpha, JPEG).
//
// Everything here is deterministic: the font options are fixed rather than taken from the machine's
// fontconfig defaults, and neither writer stamps a time, so the same drawing gives the same bytes.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmorra::studio {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0 to 1
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb darker(Rgb c, double by = 0.35) { return mix(c, {0, 0, 0}, by); }
inline Rgb lighter(Rgb c, double by = 0.35) { return mix(c, {1, 1, 1}, by); }
// Dark ink on light colours, light ink on dark ones.
Rgb ink_on(Rgb background);
double luminance(Rgb c);

void set_colour(cairo_t* cr, Rgb c, double alpha = 1);

// A small PRNG seeded from a name, so a picture's scattered details are the same on every run.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform(double lo = 0, double hi = 1);  // [lo, hi)

private:
    std::uint64_t state_;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // The file's bytes, in the format its extension names (".png" or ".jpg").
    [[nodiscard]] std::string encode(std::string_view path) const;
    [[nodiscard]] std::string png() const;
    // Whatever is transparent is laid over white first: a JPEG has no alpha.
    [[nodiscard]] std::string jpeg(int quality = 85) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

enum class Align { left, centre, right };

struct TextStyle {
    const char* family = "DejaVu Sans";
    bool bold = false;
    double size = 16;      // pixels; shrunk when the text does not fit
    double min_size = 7;   // below this it is cut short with an ellipsis instead
    Rgb colour{1, 1, 1};
    double alpha = 1;
    bool halo = true;      // an outline of the contrasting ink, so a name reads on any background
    Align align = Align::centre;
    int max_lines = 2;
};

// Writes text inside the box (left, top, width, height), centred vertically, wrapped at word breaks,
// shrinking the font until it fits. Returns the height the text took.
double draw_text(cairo_t* cr, std::string_view text, const TextStyle& style, double left, double top, double width,
                 double height);

// How much of the box the text takes as draw_text lays it out there.
struct TextExtent {
    double width = 0, height = 0;
};
TextExtent measure_text(std::string_view text, const TextStyle& style, double width, double height);

// "pewter_key" reads as "pewter key".
std::string spaced(std::string_view name);

}  // namespace velmorra::studio
