/*
 * Measures and draws text with Pango and Cairo, and changes its case. Measuring and drawing both
 * build their layout in makeLayout from contexts set up alike, which is what keeps their line
 * breaks the same. One font map is shared by a lasting context for measuring and a fresh context
 * for each drawing. The case functions stand apart and settle the Turkic letters before GLib does
 * the rest.
 */
#include "platform/text_pango.hpp"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/font_table.hpp"

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps a few process-wide allocations until exit by design; the sanitizer builds
// (tests, driver) would otherwise fail on them at every exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace velmorra::platform {

namespace {

// Gives up one GObject reference; the object itself lives on while something else, such as a
// layout holding its context, still refers to it.
struct ObjectUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, ObjectUnref>;
using ContextPtr = std::unique_ptr<PangoContext, ObjectUnref>;

void setupContext(PangoContext* context, const std::string& language) {
    // Unhinted metrics and unrounded positions: layout then scales linearly, so the wrap found when
    // measuring in stage units is the wrap drawn at any pixel scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    if (!language.empty()) pango_context_set_language(context, pango_language_from_string(language.c_str()));
}

// Builds the layout for both measure and render, so a change here moves both together. The text
// has to be set before the direction check near the end, since the direction is resolved from it.
LayoutPtr makeLayout(PangoContext* context, const std::string& text, const engine::TextStyle& style) {
    LayoutPtr layout{pango_layout_new(context)};
    PangoFontDescription* font = pango_font_description_from_string(fontDescriptionFor(style.font).c_str());
    // An absolute size does not depend on the screen's resolution setting. Pango counts in 1/1024
    // units, so size 24 becomes 24576; sizes below 1 are raised to 1.
    pango_font_description_set_absolute_size(font, std::max(1.0, style.size) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    // Without a width, lines break only where the text itself has breaks. With one, they wrap
    // between words, and inside a word only when it does not fit on a line.
    if (style.width > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(std::lround(style.width * PANGO_SCALE)));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    switch (style.align) {
        case engine::TextStyle::Align::Left: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT); break;
        case engine::TextStyle::Align::Centre: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER); break;
        case engine::TextStyle::Align::Right: pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT); break;
    }
    // Invalid UTF-8 (a damaged text table) must still draw something rather than nothing.
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout.get(), valid, -1);
    g_free(valid);
    // Left and right are the sides of the box. Pango reads them as the start and the end of a line
    // in a right-to-left paragraph, and would put right-aligned Arabic on the left: it flips them
    // back for such a text.
    if (style.align != engine::TextStyle::Align::Centre && pango_layout_get_line_count(layout.get()) > 0 &&
        pango_layout_get_line_readonly(layout.get(), 0)->resolved_dir == PANGO_DIRECTION_RTL) {
        // The first line's direction decides for the whole text, even if later paragraphs run the
        // other way.
        pango_layout_set_alignment(layout.get(), style.align == engine::TextStyle::Align::Left ? PANGO_ALIGN_RIGHT
                                                                                                : PANGO_ALIGN_LEFT);
    }
    return layout;
}

// The caller owns the pattern and must destroy it. Gradient ends are in the units of the text's
// box, and `color` sits at the end the direction starts from: for Up that is the bottom, y0 =
// height and y1 = 0.
cairo_pattern_t* makePattern(const engine::Paint& paint, engine::Size box) {
    if (paint.kind == engine::Paint::Kind::Gradient) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        switch (paint.direction) {
            case engine::Paint::Direction::Down: y1 = box.height; break;
            case engine::Paint::Direction::Up: y0 = box.height; break;
            case engine::Paint::Direction::Right: x1 = box.width; break;
            case engine::Paint::Direction::Left: x0 = box.width; break;
        }
        // A box with no extent along the gradient puts both ends on one point and leaves it no
        // direction. Right with width 0 becomes a line from (0, 0) to (0, 1).
        if (x0 == x1 && y0 == y1) y1 = y0 + 1;
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(p, 0, paint.color.r, paint.color.g, paint.color.b, paint.color.a);
        cairo_pattern_add_color_stop_rgba(p, 1, paint.to.r, paint.to.g, paint.to.b, paint.to.a);
        return p;
    }
    return cairo_pattern_create_rgba(paint.color.r, paint.color.g, paint.color.b, paint.color.a);
}

bool isTurkic(std::string_view locale) {
    if (locale.size() < 2) return false;
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::string lang{lower(locale[0]), lower(locale[1])};
    if (lang != "tr" && lang != "az") return false;
    // The third character must be a separator, so "tr-TR" and "az_AZ" match but a three-letter
    // code such as "trv" does not.
    return locale.size() == 2 || locale[2] == '-' || locale[2] == '_';
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, as that would match everywhere.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The result can differ in length from the input: "ß" in upper case is "SS". Both GLib strings are
// allocated here and freed once the copy is made.
std::string changeCase(std::string text, bool upper) {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    gchar* changed = upper ? g_utf8_strup(valid, -1) : g_utf8_strdown(valid, -1);
    std::string out{changed};
    g_free(changed);
    g_free(valid);
    return out;
}

}  // namespace

// The font map is declared before the context because members are initialised in that order and
// the context is made from the map.
struct PangoText::Impl {
    PangoFontMap* fontMap = nullptr;
    ContextPtr measuring;
    std::string language;

    Impl() : fontMap{pango_cairo_font_map_new()}, measuring{pango_font_map_create_context(fontMap)} {
        setupContext(measuring.get(), language);
    }
    ~Impl() {
        measuring.reset();
        g_object_unref(fontMap);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
};

PangoText::PangoText() : impl_{std::make_unique<Impl>()} {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PangoText::~PangoText() = default;

// Takes effect for the next measure and render; bitmaps already rendered keep the forms they were
// drawn with.
void PangoText::setLanguage(std::string language) {
    impl_->language = std::move(language);
    setupContext(impl_->measuring.get(), impl_->language);
}

engine::Size PangoText::measure(const std::string& text, const engine::TextStyle& style) {
    LayoutPtr layout = makeLayout(impl_->measuring.get(), text, style);
    PangoRectangle logical{};
    // The logical extents count advances and line heights, not the inked pixels. A wrapped text
    // answers its widest line, which may be narrower than style.width.
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

TextBitmap PangoText::render(const std::string& text, const engine::TextStyle& style, const TextLook& look,
                             double scale) {
    ++renders_;
    TextBitmap out;
    // Keeps the scale above zero for the divisions below.
    scale = std::clamp(scale, 0.01, 64.0);

    // Drawing writes the target's transform into its context further down. Doing that to the
    // measuring context would let one drawing's scale reach later measurements.
    ContextPtr context{pango_font_map_create_context(impl_->fontMap)};
    setupContext(context.get(), impl_->language);
    LayoutPtr layout = makeLayout(context.get(), text, style);

    PangoRectangle ink{}, logical{};
    pango_layout_get_extents(layout.get(), &ink, &logical);
    auto units = [](int v) { return static_cast<double>(v) / PANGO_SCALE; };
    double boxW = look.box.width > 0 ? look.box.width : units(logical.width);
    double boxH = look.box.height > 0 ? look.box.height : units(logical.height);

    // The layout's origin is the top-left of the text's box; the bitmap covers the box and whatever
    // ink, emboss and antialiasing reach past it.
    double lift = look.emboss ? 1.0 : 0.0;
    // One pixel expressed in stage units. At scale 2 it is 0.5, so a box 100 wide with its ink
    // inside runs from -0.5 to 100.5 and takes 202 pixels.
    double margin = 1.0 / scale;
    double left = std::min(0.0, units(ink.x)) - margin;
    double right = std::max(boxW, units(ink.x + ink.width)) + margin;
    double top = std::min(0.0, units(ink.y) - lift) - margin;
    double bottom = std::max(boxH, units(ink.y + ink.height) + lift) + margin;
    if (style.height > 0) {
        // A text given a height is cut off there, as a fixed text box does.
        top = 0;
        bottom = style.height;
    }
    int pw = std::max(1, static_cast<int>(std::ceil((right - left) * scale)));
    int ph = std::max(1, static_cast<int>(std::ceil((bottom - top) * scale)));
    // Keep a pathological text from asking for gigabytes.
    pw = std::min(pw, 8192);
    ph = std::min(ph, 8192);
    // Computed from the final pixel counts, after rounding and capping, so a pixel stays exactly 1
    // / scale units wide: a capped text is cropped, not squeezed.
    out.area = {left, top, pw / scale, ph / scale};

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, scale, scale);
    // Coming after the scale, this shift is in stage units and puts the point (left, top) on the
    // bitmap's first pixel.
    cairo_translate(cr, -left, -top);
    // Has to follow the scaling, since it copies the transform of `cr` into the context. The
    // layout is then told to drop what it computed under the old one.
    pango_cairo_update_context(cr, context.get());
    pango_layout_context_changed(layout.get());
    if (style.height > 0) {
        // The bitmap's height is rounded up, so the clip makes the cut exact: height 10.2 at scale
        // 1 has 11 rows, and the last is covered only in part.
        cairo_rectangle(cr, left, 0, right - left, style.height);
        cairo_clip(cr);
    }
    auto show = [&](double dy, cairo_pattern_t* pattern) {
        cairo_set_source(cr, pattern);
        cairo_move_to(cr, 0, dy);
        pango_cairo_show_layout(cr, layout.get());
    };
    if (look.emboss) {
        const auto& e = *look.emboss;
        cairo_pattern_t* hi = cairo_pattern_create_rgba(e.highlight.r, e.highlight.g, e.highlight.b, e.highlight.a);
        cairo_pattern_t* sh = cairo_pattern_create_rgba(e.shadow.r, e.shadow.g, e.shadow.b, e.shadow.a);
        // The highlight goes one stage unit up and the shadow one down, matching `lift` above. The
        // fill comes last and covers both except at the edges.
        show(-1, hi);
        show(1, sh);
        cairo_pattern_destroy(hi);
        cairo_pattern_destroy(sh);
    }
    if (look.fill.visible()) {
        cairo_pattern_t* fill = makePattern(look.fill, {boxW, boxH});
        show(0, fill);
        cairo_pattern_destroy(fill);
    }
    cairo_destroy(cr);
    // Cairo requires a flush before its pixels are read directly. They belong to `target`, so the
    // conversion comes before the surface is destroyed.
    cairo_surface_flush(target);
    out.surface = fromPremultiplied(cairo_image_surface_get_data(target), pw, ph, cairo_image_surface_get_stride(target));
    cairo_surface_destroy(target);
    return out;
}

std::string toUpper(std::string_view text, std::string_view locale) {
    std::string s{text};
    // GLib would make a plain "I" of "i", so the dotted capital goes in first: "izmir" becomes
    // "İZMİR".
    if (isTurkic(locale)) s = replaceAll(std::move(s), "i", "\xC4\xB0");
    return changeCase(std::move(s), true);
}

std::string PangoText::upper(const std::string& text, const std::string& locale) { return toUpper(text, locale); }

std::string toLower(std::string_view text, std::string_view locale) {
    std::string s{text};
    if (isTurkic(locale)) {
        // Both letters are settled before the general change, which would turn "I" into a dotted
        // "i". Neither replacement yields a capital for the other to catch: "Iİ" becomes "ıi".
        s = replaceAll(std::move(s), "\xC4\xB0", "i");
        s = replaceAll(std::move(s), "I", "\xC4\xB1");
    }
    return changeCase(std::move(s), false);
}

}  // namespace velmorra::platform
