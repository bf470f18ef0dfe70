/*
 * Draws on Cairo surfaces and turns them into PNG or JPEG bytes in memory, with colour helpers, a
 * repeatable random source and text fitted to boxes. Encoding copies Cairo's premultiplied pixels
 * into tightly packed rows, then passes them to a C library whose errors come back through longjmp
 * and are rethrown as exceptions once outside it. Text goes through one fitting routine shared by
 * measuring and drawing, so both follow the same wrapping and shrinking rules.
 */
#include "picture.hpp"

#include <pango/pangocairo.h>
#include <png.h>

// libjpeg's header needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps a few process-wide allocations until exit by design; the sanitizer builds would
// otherwise fail the studio, and so the build, at every exit. Weak, so that a program linking the
// game's own text drawing as well takes its copy of the same rule.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Stops LeakSanitizer from printing its list of matched suppressions at exit.
extern "C" __attribute__((weak)) const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace velmorra::studio {

// Linear in each channel: t = 0 gives a and t = 1 gives b. t is not clamped, so values outside
// that range overshoot the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The Rec. 709 weights add up to 1, so channels within 0..1 give a result within 0..1, with green
// counting most.
double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

// Dark ink on a bright background and light ink otherwise, including at exactly 0.5. draw_text
// also uses it to choose a halo that contrasts with the letters.
Rgb ink_on(Rgb background) { return luminance(background) > 0.5 ? hex(0x1c1a17) : hex(0xfbf7ee); }

void set_colour(cairo_t* cr, Rgb c, double alpha) {
    if (alpha >= 1)
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

std::uint64_t Dice::next() {
    // splitmix64: tiny, and the same sequence everywhere.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    // Unsigned overflow wraps, which the mixing relies on. The shifts and odd multipliers can be
    // undone, so different states never give the same output.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to 0 up to but not
// including 1. A draw of half the range between 0 and 10 gives 5.
double Dice::uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53; }

// cr_ is built from surface_, so the class must declare surface_ first: members are initialised in
// declaration order, not in the order written here.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo reports failure through an object in an error state instead of a null pointer, so both
    // must be asked. The destructor does not run when a constructor throws, hence the clean-up by
    // hand.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS || cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error(fmt::format("cannot make a picture of {}x{}", width, height));
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Returns the encoded bytes and writes nothing to disk; path only selects the format. The endings
// are case-sensitive, so ".PNG" and ".jpeg" throw.
std::string Canvas::encode(std::string_view path) const {
    if (path.ends_with(".png")) return png();
    if (path.ends_with(".jpg")) return jpeg();
    throw std::runtime_error(fmt::format("no picture format for '{}'", path));
}

namespace {

// The io pointer is the std::string that compress_png registers with png_set_write_fn.
void append_png(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Needed though it does nothing: given a null flush function, libpng may use its default, which
// treats the io pointer as a FILE.
void flush_png(png_structp) {}

// libpng requires that an error handler never returns. The limit of 200 must match the message
// buffer in Canvas::png.
[[noreturn]] void png_fail(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), 200, "%s", message);
    png_longjmp(png, 1);
}

void png_warning_ignored(png_structp, png_const_charp) {}

// Kept apart and free of C++ objects with destructors, because libpng reports errors by longjmp.
bool compress_png(const unsigned char* rgba, int width, int height, std::string* out, char* message) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, png_fail, png_warning_ignored);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Errors raised by the libpng calls below jump back here, so the write struct is released in
    // one place. message then holds libpng's text, but stays empty if only the info struct could
    // not be made.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_png, flush_png);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// mgr has to remain the first member: jpeg_fail gets a pointer to it and casts that back to the
// whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. The text is formatted before
// the jump, while the error details are still at hand.
[[noreturn]] void jpeg_fail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Kept apart and free of C++ objects with destructors, because libjpeg reports errors by longjmp.
bool compress_rgb(const unsigned char* rgb, int width, int height, int quality, unsigned char** out,
                  unsigned long* size, char* message) {
    // Zeroed so that jpeg_destroy_compress can be called even if jpeg_create_compress is what
    // failed.
    jpeg_compress_struct info{};
    JpegError err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_fail;
    // Must come before the first libjpeg call that can fail, since jpeg_fail jumps to whatever was
    // saved here.
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space, so that is set beforehand, and resets the other parameters, so quality
    // and optimize_coding come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<unsigned char*>(rgb + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::string Canvas::png() const {
    // Written with libpng rather than Cairo's writer, which leaves the alpha out of a picture that
    // happens to be opaque: every .png the game loads carries its alpha.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        // Stride is in bytes and may exceed width * 4, so rows are found through it. ARGB32 pixels
        // are native-endian words, so reading whole words makes the shifts below right on either
        // byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* o = rgba.data() + static_cast<std::size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128. Alpha 0 is handled apart to avoid dividing by zero, and the cap keeps the
            // result within a byte.
            auto straight = [a](unsigned c) {
                return static_cast<unsigned char>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            o[4 * x + 0] = straight((p >> 16) & 0xff);
            o[4 * x + 1] = straight((p >> 8) & 0xff);
            o[4 * x + 2] = straight(p & 0xff);
            o[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    std::string out;
    char message[200] = {};
    if (!compress_png(rgba.data(), width_, height_, &out, message))
        throw std::runtime_error(fmt::format("cannot write the PNG: {}", message));
    return out;
}

std::string Canvas::jpeg(int quality) const {
    // Finishes pending drawing, so that the pixels read directly below are up to date.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* o = rgb.data() + static_cast<std::size_t>(y) * width_ * 3;
        for (int x = 0; x < width_; ++x) {
            // Premultiplied, so laying it over white adds what the alpha leaves uncovered.
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            // A premultiplied channel is at most its alpha, so the sums stay within 255. With a =
            // 128 and c = 64 the result is 64 + 127 = 191; a fully transparent pixel becomes
            // white.
            unsigned rest = 255 - a;
            o[3 * x + 0] = static_cast<unsigned char>(((p >> 16) & 0xff) + rest);
            o[3 * x + 1] = static_cast<unsigned char>(((p >> 8) & 0xff) + rest);
            o[3 * x + 2] = static_cast<unsigned char>((p & 0xff) + rest);
        }
    }
    // Null tells jpeg_mem_dest to allocate the buffer itself. That memory comes from malloc, hence
    // std::free once the bytes are copied out.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    bool ok = compress_rgb(rgb.data(), width_, height_, quality, &buffer, &size, message);
    std::string out;
    if (ok) out.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    if (!ok) throw std::runtime_error(fmt::format("cannot write the JPEG: {}", message));
    return out;
}

namespace {

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};

void set_font(PangoLayout* layout, const TextStyle& s, double size) {
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, s.family);
    pango_font_description_set_weight(fd, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, not points, so the font's size does not depend on a
    // screen resolution. The layout copies the description, which can therefore be freed at once.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
}

}  // namespace

namespace {

// Owns the layout and carries the size finally used, which draw_text needs for the halo's width.
struct Fitted {
    std::unique_ptr<PangoLayout, LayoutDeleter> layout;
    double size = 0;
    PangoRectangle logical{};
};

// The text laid out in the box as draw_text writes it: wrapped, shrunk until it fits, cut short at
// the smallest size.
Fitted fit(cairo_t* cr, std::string_view text, const TextStyle& s, double width, double height) {
    Fitted out;
    out.layout.reset(pango_cairo_create_layout(cr));
    PangoLayout* layout = out.layout.get();
    // Fixed options, so the glyphs do not depend on the machine's font settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);

    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_alignment(layout, s.align == Align::left    ? PANGO_ALIGN_LEFT
                                       : s.align == Align::right ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_CENTER);
    double size = s.size;
    PangoRectangle logical{};
    // Shrinks by a tenth per round, with the last try at exactly min_size: from 20 with a minimum
    // of 17 it tries 20, 18 and 17. Wrapping is by word here, so a single word wider than the box
    // also forces a smaller size.
    while (true) {
        set_font(layout, s, size);
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        bool fits = logical.width <= width && logical.height <= height &&
                    pango_layout_get_line_count(layout) <= s.max_lines;
        if (fits) break;
        if (size <= s.min_size) {
            // Still too long at the smallest size: break inside words and cut the rest short.
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            // Estimates how many lines fit at 1.2 times the size: a height of 50 at size 12 gives
            // 50 / 14.4, so 3. At least one line is kept even in a very low box.
            int lines = std::max(1, std::min(s.max_lines, static_cast<int>(height / (size * 1.2))));
            // Pango reads a negative height as a number of lines instead of a length; the ellipsis
            // goes where that limit cuts the text.
            pango_layout_set_height(layout, -lines);
            pango_layout_get_pixel_extents(layout, nullptr, &logical);
            break;
        }
        size = std::max(s.min_size, size * 0.9);
    }
    out.size = size;
    out.logical = logical;
    return out;
}

}  // namespace

TextExtent measure_text(std::string_view text, const TextStyle& style, double width, double height) {
    // Empty text or a box under 2 units either way yields a zero extent, under the same condition
    // by which draw_text draws nothing.
    if (text.empty() || width < 2 || height < 2) return {};
    // Pango needs a Cairo context to lay text out; nothing is painted, so one pixel is enough.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    TextExtent e;
    {
        // The inner scope releases the layout before the context it was made from is destroyed.
        Fitted f = fit(cr, text, style, width, height);
        e.width = f.logical.width;
        e.height = f.logical.height;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return e;
}

double draw_text(cairo_t* cr, std::string_view text, const TextStyle& s, double left, double top, double width,
                 double height) {
    if (text.empty() || width < 2 || height < 2) return 0;
    Fitted f = fit(cr, text, s, width, height);
    PangoLayout* layout = f.layout.get();
    const double size = f.size;
    const PangoRectangle logical = f.logical;
    // Centres the text vertically; subtracting logical.y allows for a rectangle that does not
    // begin at the layout's origin. With top 10, height 100 and text 40 high from 0, y is 40.
    // Horizontal placement is left to the layout's width and alignment.
    const double y = top + (height - logical.height) / 2.0 - logical.y;
    cairo_save(cr);
    // The outline goes down first, so the letters painted afterwards cover its inner half. At size
    // 24 the stroke is 4.32 wide, of which 2.16 shows outside the glyphs; round joins avoid spikes
    // at sharp corners.
    if (s.halo) {
        cairo_move_to(cr, left, y);
        pango_cairo_layout_path(cr, layout);
        set_colour(cr, ink_on(s.colour), 0.85 * s.alpha);
        cairo_set_line_width(cr, std::max(1.5, size * 0.18));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Stroking clears the path and with it the current point, so the position is set again for the
    // fill.
    cairo_move_to(cr, left, y);
    set_colour(cr, s.colour, s.alpha);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    return logical.height;
}

// Works on a copy and turns each underscore into a space; the rest of the name is unchanged.
std::string spaced(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

}  // namespace velmorra::studio
