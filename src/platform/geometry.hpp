// Points, boxes and transforms. The y axis points down, so positive angles turn clockwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvane {

// Small value types for two-dimensional layout, without shared state: each operation answers a new
// value and leaves its operands alone. Matrix takes angles in degrees and converts them here, then
// carries points and boxes from one coordinate system to another. Boxes with no area count as
// empty, which intersection and union rely on.
constexpr double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}
constexpr double toDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::hypot(x, y); }
    // The same direction at another length; zero stays zero.
    Point withLength(double wanted) const { return *this == Point{} ? Point{} : *this * (wanted / length()); }

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    // Compares exactly, so results that differ by rounding are unequal.
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges belong to the box, the right and bottom ones do not, so a point on
    // the border of two adjoining boxes is in just one of them.
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    // Boxes that only share an edge do not intersect.
    bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }

    // Boxes from 0 to 10 and from 5 to 15 on both axes share {5, 5, 5, 5}. Boxes apart would give
    // a negative size, which is answered as the zero box.
    Rect intersection(const Rect& other) const {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        const Rect overlap{left, top, std::min(right(), other.right()) - left,
                           std::min(bottom(), other.bottom()) - top};
        return overlap.isEmpty() ? Rect{} : overlap;
    }

    // An empty box adds nothing. Otherwise a default one would stretch the result to the origin.
    Rect united(const Rect& other) const {
        if (isEmpty() || other.isEmpty()) {
            return isEmpty() ? other : *this;
        }
        const double left = std::min(x, other.x);
        const double top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }

    // A negative margin shrinks the box, possibly to a negative size, which isEmpty() counts as
    // empty.
    Rect inflated(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    // At 90 degrees (1, 0) goes to (0, 1), which is downwards, give or take rounding.
    static Matrix rotation(double degrees) {
        const double cosine = std::cos(toRadians(degrees));
        const double sine = std::sin(toRadians(degrees));
        return {cosine, sine, -sine, cosine, 0, 0};
    }

    // The factor by which areas grow; negative when the transform mirrors, 0 when it flattens.
    double determinant() const { return a * d - b * c; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const {
        // The centre maps to the centre of the new box, and absolute values add up the reach of
        // both sides whatever their direction. A 4 by 2 box turned by 90 degrees becomes 2 by 4.
        const Point middle = apply(r.center());
        const double width = std::abs(a) * r.width + std::abs(c) * r.height;
        const double height = std::abs(b) * r.width + std::abs(d) * r.height;
        return {middle.x - width / 2, middle.y - height / 2, width, height};
    }

    // A flattened transform has no inverse; it answers one that maps everything to the origin.
    Matrix inverted() const {
        const double det = determinant();
        if (det == 0) {
            return scaling(0, 0);
        }
        // Scaling by (2, 4) and moving by (6, 8) has determinant 8. Its inverse scales by (0.5,
        // 0.25) and moves by (-3, -2), taking (8, 12) back to (1, 1).
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    // `inner` first, then this.
    Matrix operator*(const Matrix& inner) const {
        // The order matters: translation(5, 0) * scaling(2, 2) takes (1, 1) to (7, 2), and the
        // other way round to (12, 2).
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    bool operator==(const Matrix&) const = default;
};

} // namespace zorvane
