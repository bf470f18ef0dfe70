#pragma once
// Shapes rasterised once with Cairo (antialiased, rounded corners, gradients, strokes) into small
// bitmaps that the renderer keeps as textures and draws as quads.

#include <string>
#include <vector>

#include "engine/node.hpp"
#include "platform/render_pixels.hpp"

namespace velmorra::platform {

struct ShapeSpec {
    enum class Kind { Rect, Ellipse, Polygon };
    Kind kind = Kind::Rect;
    engine::Box box{};                 // local coordinates
    double cornerRadius = 0;           // rect
    std::vector<engine::Vec2> points;  // polygon, local coordinates
    engine::Paint fill = engine::Paint::none();
    engine::Stroke stroke{};           // centred on the outline; width 0 draws none

    // The shape of a Rect, Circle or Polygon leaf, or the border (stroke only) of an Image's box.
    static ShapeSpec of(const engine::Leaf& leaf);
    // A cache key: equal for shapes that rasterise alike at this scale.
    [[nodiscard]] std::string key(double scale) const;
    [[nodiscard]] bool drawsAnything() const { return fill.visible() || stroke.width > 0; }
};

// `area` is the local box the bitmap covers (the shape's box plus room for stroke and antialiasing).
struct ShapeBitmap {
    SurfacePtr surface;
    engine::Box area{};
};

// A key for a paint, for the caches of what is drawn with it.
[[nodiscard]] std::string paintKey(const engine::Paint& paint);

// Draws at `scale` pixels per local unit, at most 4096 pixels a side.
ShapeBitmap rasterise(const ShapeSpec& shape, double scale);

}  // namespace velmorra::platform
