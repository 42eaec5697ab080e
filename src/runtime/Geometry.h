#pragma once
// Plane geometry of the display list: points, rectangles, affine matrices and
// the point-in-shape tests used by shape-accurate hit testing.

#include <optional>
#include <vector>

#include "runtime/SymbolDef.h"

namespace rt {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Edges count as inside.
    bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
    // True when the two rectangles share an area; touching edges do not count.
    bool intersects(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    Rect united(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix transform(double x, double y, double scaleX, double scaleY, double rotationDeg);
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed corners of r.
    Rect apply(const Rect& r) const;
    // this applied after m: (this * m)(p) == this(m(p)).
    Matrix operator*(const Matrix& m) const;
    // A singular matrix yields the identity, so that a zero scale never divides by zero.
    Matrix inverse() const;
    bool invertible() const;
};

// Bounds of one shape in its clip's coordinates, strokes included.
std::optional<Rect> ShapeBounds(const ShapeDef& s);

// True when p (in the shape's coordinates) lies in the filled area (even-odd
// rule) or within half the stroke width of the outline. A shape with neither
// fill nor stroke is an invisible hit area (walk ranges, touch areas): its
// inside counts as filled. An outline without fill takes hits on its stroke
// only, so a frame lets taps through to what it frames.
bool ShapeContains(const ShapeDef& s, Point p);

// The outline of a shape as closed or open polylines: curves flattened.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};
std::vector<Polyline> ShapeOutline(const ShapeDef& s);

}  // namespace rt
