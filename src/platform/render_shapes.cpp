/*
 * Turns a leaf of the stage tree into a bitmap through Cairo, on the processor alone. A leaf is
 * first flattened into a ShapeSpec that carries its box, paints, border and points, so the later
 * steps need no node. From that spec comes a text key for one pixel scale, and from the same spec
 * and scale the pixels, together with the area in the leaf's own units that they cover. Key and
 * pixels must depend on the same values, or a texture kept under a key would show an outdated
 * shape.
 */
#include "platform/render_shapes.hpp"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace velmorra::platform {

namespace {

// Longest side of a bitmap, in pixels.
constexpr int kMaxSide = 4096;

void setPaint(cairo_t* cr, const engine::Paint& paint, const engine::Box& box) {
    const auto& c = paint.color;
    if (paint.kind != engine::Paint::Kind::Gradient) {
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        return;
    }
    // The gradient runs from `color` at (x0, y0) to `to` at (x1, y1). For Up on a box with top 10
    // and height 20, y0 becomes 30 and y1 stays 10, so `color` lies at the bottom edge.
    double x0 = box.left, y0 = box.top, x1 = box.left, y1 = box.top;
    switch (paint.direction) {
        case engine::Paint::Direction::Down: y1 = box.bottom(); break;
        case engine::Paint::Direction::Up: y0 = box.bottom(); break;
        case engine::Paint::Direction::Right: x1 = box.right(); break;
        case engine::Paint::Direction::Left: x0 = box.right(); break;
    }
    // A box with no extent along the direction would give an axis of no length, so the end is
    // moved one unit away.
    if (x0 == x1 && y0 == y1) y1 += 1;
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, paint.to.r, paint.to.g, paint.to.b, paint.to.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one is given up here.
    cairo_pattern_destroy(p);
}

void tracePath(cairo_t* cr, const ShapeSpec& s) {
    const auto& b = s.box;
    switch (s.kind) {
        case ShapeSpec::Kind::Rect: {
            // The radius stops at half the shorter side: on a 100 by 40 box, 30 becomes 20 and the
            // short ends turn into half circles.
            double r = std::clamp(s.cornerRadius, 0.0, std::min(b.width, b.height) / 2);
            if (r <= 0) {
                cairo_rectangle(cr, b.left, b.top, b.width, b.height);
                return;
            }
            constexpr double q = 3.14159265358979323846 / 2;
            // Starts with no current point, so nothing is joined to the first arc. Each later arc
            // is joined to the one before by a straight line, which draws three sides, and closing
            // the path draws the left one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, b.right() - r, b.top + r, r, -q, 0);
            cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, q);
            cairo_arc(cr, b.left + r, b.bottom() - r, r, q, 2 * q);
            cairo_arc(cr, b.left + r, b.top + r, r, 2 * q, 3 * q);
            cairo_close_path(cr);
            return;
        }
        case ShapeSpec::Kind::Ellipse: {
            // Scaling by zero would put the Cairo context into an error state, and everything
            // drawn after it would be lost.
            if (b.width <= 0 || b.height <= 0) return;
            cairo_save(cr);
            cairo_translate(cr, b.left + b.width / 2, b.top + b.height / 2);
            cairo_scale(cr, b.width / 2, b.height / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
            // The path keeps its place when the scale is undone, and a border stroked afterwards
            // has the same width all round instead of being stretched with the ellipse.
            cairo_restore(cr);
            return;
        }
        case ShapeSpec::Kind::Polygon: {
            if (s.points.size() < 2) return;
            cairo_move_to(cr, s.points[0].x, s.points[0].y);
            for (std::size_t i = 1; i < s.points.size(); ++i) cairo_line_to(cr, s.points[i].x, s.points[i].y);
            cairo_close_path(cr);
            return;
        }
    }
}

}  // namespace

// Invisible paints all share one key, whatever their colours.
std::string paintKey(const engine::Paint& p) {
    if (!p.visible()) return "-";
    return fmt::format("{}:{:.4f},{:.4f},{:.4f},{:.4f}:{:.4f},{:.4f},{:.4f},{:.4f}:{}", static_cast<int>(p.kind),
                       p.color.r, p.color.g, p.color.b, p.color.a, p.to.r, p.to.g, p.to.b, p.to.a,
                       static_cast<int>(p.direction));
}

ShapeSpec ShapeSpec::of(const engine::Leaf& leaf) {
    ShapeSpec s;
    s.box = leaf.localBounds();
    s.fill = leaf.fill;
    s.stroke = leaf.stroke;
    switch (leaf.kind()) {
        case engine::NodeKind::Rect: s.cornerRadius = static_cast<const engine::RectShape&>(leaf).cornerRadius; break;
        case engine::NodeKind::Circle: s.kind = Kind::Ellipse; break;
        case engine::NodeKind::Polygon: {
            // The points are centred on their box; the anchor moves that box like any leaf's.
            s.kind = Kind::Polygon;
            // With a box left of 10 and width of 40, dx is 30, so a point at x -20 lands on the
            // left edge at 10.
            double dx = s.box.left + s.box.width / 2, dy = s.box.top + s.box.height / 2;
            for (const auto& p : static_cast<const engine::PolygonShape&>(leaf).points)
                s.points.push_back({p.x + dx, p.y + dy});
            break;
        }
        default:
            // Images and sprites: only the border around the picture.
            s.fill = engine::Paint::none();
            break;
    }
    return s;
}

// Holds every value that rasterise reads; a new field that changes the pixels must be added here
// too.
std::string ShapeSpec::key(double scale) const {
    std::string k = fmt::format("shape{}|{:.4f},{:.4f},{:.4f},{:.4f}|{:.4f}|{}|{:.4f},{:.4f},{:.4f},{:.4f},{:.4f}|{:.5f}",
                                static_cast<int>(kind), box.left, box.top, box.width, box.height, cornerRadius,
                                paintKey(fill), stroke.color.r, stroke.color.g, stroke.color.b, stroke.color.a,
                                stroke.width, scale);
    for (const auto& p : points) k += fmt::format("|{:.4f},{:.4f}", p.x, p.y);
    return k;
}

ShapeBitmap rasterise(const ShapeSpec& shape, double scale) {
    ShapeBitmap out;
    double strokeWidth = std::max(0.0, shape.stroke.width);
    // Half the border lies outside the box, and one more pixel leaves room for smoothed edges. A
    // 100 by 50 box with a border of 4 at scale 2 gets a pad of 2.5, so 105 by 55 units and 210 by
    // 110 pixels.
    double pad = strokeWidth / 2 + 1.0 / scale;
    engine::Box area{shape.box.left - pad, shape.box.top - pad, shape.box.width + 2 * pad, shape.box.height + 2 * pad};
    // A huge shape (a full-screen fade scaled up) is drawn coarser rather than enormous.
    scale = std::min({scale, kMaxSide / std::max(area.width, 1e-6), kMaxSide / std::max(area.height, 1e-6)});
    int pw = std::clamp(static_cast<int>(std::ceil(area.width * scale)), 1, kMaxSide);
    int ph = std::clamp(static_cast<int>(std::ceil(area.height * scale)), 1, kMaxSide);
    // Whole pixels may reach a little past the area asked for, so the size is worked out back from
    // them; otherwise the picture would be squeezed when drawn.
    out.area = {area.left, area.top, pw / scale, ph / scale};

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -area.left, -area.top);
    if (shape.fill.visible()) {
        tracePath(cr, shape);
        setPaint(cr, shape.fill, shape.box);
        cairo_fill(cr);
    }
    if (strokeWidth > 0) {
        // Filling used up the path, so it is traced again; the border's inner half covers the
        // fill.
        tracePath(cr, shape);
        cairo_set_line_width(cr, strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        const auto& c = shape.stroke.color;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Cairo must finish its drawing before the pixels are read, and they belong to `target`, so it
    // is destroyed only after the conversion.
    cairo_surface_flush(target);
    out.surface = fromPremultiplied(cairo_image_surface_get_data(target), pw, ph, cairo_image_surface_get_stride(target));
    cairo_surface_destroy(target);
    return out;
}

}  // namespace velmorra::platform
