#pragma once
// Small value types shared by every part of the engine.

#include <cmath>
#include <cstdint>
#include <string>

namespace velmorra::engine {

// Game time in milliseconds. 64-bit: some waits run far beyond 2^31 ms.
using Millis = std::int64_t;

struct Vec2 {
    double x = 0;
    double y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Axis-aligned box given by its left, top, width and height.
struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    [[nodiscard]] double right() const { return left + width; }
    [[nodiscard]] double bottom() const { return top + height; }
    [[nodiscard]] Vec2 centre() const { return {left + width / 2, top + height / 2}; }
    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= left && p.x <= right() && p.y >= top && p.y <= bottom();
    }
};

// Colour components from 0 to 1.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color rgb255(int r, int g, int b, double a = 1) {
        return {r / 255.0, g / 255.0, b / 255.0, a};
    }
    static constexpr Color grey(double v, double a = 1) { return {v, v, v, a}; }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this * other: apply other first, then this.
    [[nodiscard]] Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    [[nodiscard]] double determinant() const { return a * d - b * c; }

    // Inverse; a degenerate transform (scale 0) maps everything to the origin and hits nothing.
    [[nodiscard]] bool invertible() const { return std::abs(determinant()) > 1e-12; }
    [[nodiscard]] Affine inverse() const {
        double det = determinant();
        if (std::abs(det) <= 1e-12) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // The axis-aligned box around a box carried through this transform.
    [[nodiscard]] Box mapBox(const Box& box) const {
        Vec2 c[4] = {apply({box.left, box.top}), apply({box.right(), box.top}), apply({box.left, box.bottom()}),
                     apply({box.right(), box.bottom()})};
        double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
        for (const auto& p : c) {
            minX = p.x < minX ? p.x : minX;
            maxX = p.x > maxX ? p.x : maxX;
            minY = p.y < minY ? p.y : minY;
            maxY = p.y > maxY ? p.y : maxY;
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotateDegrees(double deg) {
        double r = deg * 3.14159265358979323846 / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace velmorra::engine
