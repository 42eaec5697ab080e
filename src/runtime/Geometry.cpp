/*
 * Turns shape definitions into flattened points and answers bounds and hit tests from them, next
 * to the rectangle and matrix arithmetic that the display list needs. WalkOutline produces the
 * points of a shape in order and hands them to a sink, so one walk serves two uses: OutlineSink
 * stores polylines for ShapeOutline, and BoundsSink only grows a box for ShapeBounds.
 * ShapeContains tests a point against the stored polylines. Since both sinks see the same
 * flattened points, boxes and hits follow the same approximated curves.
 */
#include "runtime/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

// A rectangle without area still counts: uniting {0, 0, 0, 0} with {5, 5, 1, 1} gives {0, 0, 6,
// 6}. BoundsSink relies on this to grow its box by single points.
Rect Rect::united(const Rect& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Matrix Matrix::transform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    double rad = rotationDeg * std::numbers::pi / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    // Exact values for the right angles, so that a turned box stays exact.
    if (std::fmod(rotationDeg, 90.0) == 0) {
        // Without rounding, the cosine of 90 degrees comes out near 6e-17 instead of 0. Negative
        // turns get here too, as fmod(-90, 90) is -0.0, which equals 0.
        cs = std::round(cs);
        sn = std::round(sn);
    }
    // The first pair is where the x unit vector lands, the second where the y unit vector lands.
    // With scales 2 and 3 and a turn of 90 degrees this is {0, 2, -3, 0}, so (1, 0) maps to (0,
    // 2), downwards on screen.
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Rect Matrix::apply(const Rect& r) const {
    // All four corners are needed, since a turn can make any of them the extreme one. A quarter
    // turn maps {0, 0, 2, 1} to the box {-1, 0, 1, 2}.
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                  apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), b = std::max(b, q.y);
    }
    return {l, t, rr - l, b - t};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

bool Matrix::invertible() const {
    double det = a * d - b * c;
    // The limit is absolute: a scale of 1e-7 on both axes has a determinant near 1e-14 and counts
    // as singular. A NaN or infinite determinant is refused as well.
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

Matrix Matrix::inverse() const {
    double det = a * d - b * c;
    if (!invertible()) return {};
    Matrix r{d / det, -b / det, -c / det, a / det, 0, 0};
    // The offset is undone through the inverted linear part, so a to d must be set first. For a
    // scale of 2 with tx 10, r.a is 0.5 and r.tx is -5: the point 2 maps to 14, and 14 * 0.5 - 5
    // is 2 again.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

namespace {

// Segments per quarter turn and per quadratic curve. 90 / 16 and 360 / 64 are both 5.625 degrees,
// so round corners and ellipses are equally smooth.
constexpr int kCurveSteps = 16;
constexpr int kEllipseSteps = 64;

// The unit circle at the outline's sample angles, computed once: the same
// numbers every outline and every box is made of.
struct UnitCircle {
    Point ellipse[kEllipseSteps];
    Point corners[4][kCurveSteps + 1];  // quarter turns from -90, 0, 90, 180 degrees

    UnitCircle() {
        // The start point is not repeated at the end, because the ellipse is closed by its sink.
        // The corner arcs below do include both ends, as straight edges join them.
        for (int i = 0; i < kEllipseSteps; ++i) {
            double t = 2 * std::numbers::pi * i / kEllipseSteps;
            ellipse[i] = {std::cos(t), std::sin(t)};
        }
        const double starts[4] = {-90, 0, 90, 180};
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i <= kCurveSteps; ++i) {
                double t = (starts[c] + 90.0 * i / kCurveSteps) * std::numbers::pi / 180.0;
                corners[c][i] = {std::cos(t), std::sin(t)};
            }
    }
};

// Built on the first call; the language makes the initialisation of a local static safe across
// threads.
const UnitCircle& Circle() {
    static const UnitCircle circle;
    return circle;
}

template <class Sink>
void WalkRoundRect(const ShapeDef& s, Sink& sink) {
    const double x = s.x, y = s.y, w = s.w, h = s.h;
    // The radius is held to half the shorter side: 30 on a box of 100 by 40 becomes 20. A negative
    // radius or size gives 0, which takes the plain four-corner branch.
    const double r = std::max(0.0, std::min({s.radius, w / 2, h / 2}));
    if (r == 0) {
        sink.point({x, y}), sink.point({x + w, y}), sink.point({x + w, y + h}), sink.point({x, y + h});
    } else {
        // Top right, bottom right, bottom left, top left: the order must match the start angles in
        // UnitCircle, or the arcs would bulge around the wrong centres.
        const Point centres[4] = {
            {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
        for (int c = 0; c < 4; ++c)
            for (const Point& u : Circle().corners[c])
                sink.point({centres[c].x + r * u.x, centres[c].y + r * u.y});
    }
    sink.end(true, true);
}

// A path's commands as polylines: a move starts one, a close ends one
// closed; a command without its numbers ends the walk.
template <class Sink>
class PathWalk {
  public:
    PathWalk(const ShapeDef& s, Sink& sink) : s_(s), sink_(sink) {}

    void Walk() {
        for (char op : s_.ops)
            if (!Step(op)) break;
        // Runs after a broken command too, so what was drawn before it still reaches the sink.
        Finish(false);
    }

  private:
    bool Step(char op) {
        if (op == 'M' && Has(2)) {
            Finish(false);
            pen_ = {s_.args[ai_], s_.args[ai_ + 1]};
            ai_ += 2;
            Add(pen_);
        } else if (op == 'L' && Has(2)) {
            // A line right after a close, or before the first move, has no open polyline, so one
            // is started at the pen.
            if (count_ == 0) Add(pen_);
            pen_ = {s_.args[ai_], s_.args[ai_ + 1]};
            ai_ += 2;
            Add(pen_);
        } else if (op == 'Q' && Has(4)) {
            Curve();
        } else if (op == 'Z') {
            // Must be read before Finish, which resets count_. With no open polyline first_ may be
            // left from an earlier one, so the pen stays where it is.
            Point start = count_ == 0 ? pen_ : first_;
            Finish(true);
            pen_ = start;
        } else {
            return false;
        }
        return true;
    }

    void Curve() {
        if (count_ == 0) Add(pen_);
        Point c{s_.args[ai_], s_.args[ai_ + 1]}, e{s_.args[ai_ + 2], s_.args[ai_ + 3]};
        ai_ += 4;
        // Starts at 1 because the curve's start is already in the polyline. pen_ is that start in
        // every step and may only move after the loop. Halfway, the weights are 0.25, 0.5 and
        // 0.25.
        for (int i = 1; i <= kCurveSteps; ++i) {
            double t = double(i) / kCurveSteps, u = 1 - t;
            Add({u * u * pen_.x + 2 * u * t * c.x + t * t * e.x,
                 u * u * pen_.y + 2 * u * t * c.y + t * t * e.y});
        }
        pen_ = e;
    }

    bool Has(size_t n) const { return ai_ + n <= s_.args.size(); }

    void Add(Point p) {
        if (count_++ == 0) first_ = p;
        sink_.point(p);
    }

    void Finish(bool closed) {
        // A move with nothing drawn after it is dropped, while a move followed by a close is kept
        // as a single dot.
        sink_.end(closed, count_ > 1 || (closed && count_ > 0));
        count_ = 0;
    }

    const ShapeDef& s_;
    Sink& sink_;
    size_t ai_ = 0;
    size_t count_ = 0;  // points of the current polyline
    Point pen_, first_;
};

// Walks the outline of a shape, curves flattened, handing each point to
// sink.point and the end of each polyline to sink.end(closed, kept): a
// polyline that is not kept adds nothing to the outline.
template <class Sink>
void WalkOutline(const ShapeDef& s, Sink& sink) {
    switch (s.kind) {
        case ShapeDef::Kind::Rect:
            sink.point({s.x, s.y}), sink.point({s.x + s.w, s.y});
            sink.point({s.x + s.w, s.y + s.h}), sink.point({s.x, s.y + s.h});
            sink.end(true, true);
            return;
        case ShapeDef::Kind::RoundRect:
            return WalkRoundRect(s, sink);
        case ShapeDef::Kind::Ellipse: {
            double rx = s.w / 2, ry = s.h / 2, cx = s.x + rx, cy = s.y + ry;
            for (const Point& u : Circle().ellipse) sink.point({cx + rx * u.x, cy + ry * u.y});
            sink.end(true, true);
            return;
        }
        case ShapeDef::Kind::Polygon:
        case ShapeDef::Kind::Line:
            // An unpaired last number is ignored. With fewer than two numbers no point is sent,
            // yet the polyline is kept, so users of the outline must cope with an empty one.
            for (size_t i = 0; i + 1 < s.points.size(); i += 2) sink.point({s.points[i], s.points[i + 1]});
            sink.end(s.kind == ShapeDef::Kind::Polygon, true);
            return;
        case ShapeDef::Kind::Path:
            return PathWalk<Sink>(s, sink).Walk();
    }
}

// Projects p onto the line and clamps to the ends. For p (5, 3) and the segment (0, 0) to (4, 0),
// t is 1.25, clamped to 1, and the distance is the root of 10. A segment of no length measures to
// its one point.
double SegmentDistance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

// Collects the outline as polylines.
struct OutlineSink {
    std::vector<Polyline> out;
    Polyline cur;
    void point(Point p) { cur.points.push_back(p); }
    void end(bool closed, bool kept) {
        cur.closed = closed;
        if (kept) out.push_back(std::move(cur));
        cur = {};
    }
};

// Unites the points of the kept polylines in outline order, without
// building them. A polyline's first point waits until the polyline is kept.
struct BoundsSink {
    std::optional<Rect> box;
    Point first;
    size_t count = 0;
    void unite(Point p) {
        Rect pr{p.x, p.y, 0, 0};
        box = box ? box->united(pr) : pr;
    }
    void point(Point p) {
        if (count == 0) {
            first = p;
        } else {
            // A second point proves that the polyline will be kept, since PathWalk::Finish keeps
            // anything longer than one point. Changing that rule means changing this sink.
            if (count == 1) unite(first);
            unite(p);
        }
        ++count;
    }
    void end(bool, bool kept) {
        if (kept && count == 1) unite(first);
        count = 0;
    }
};

}  // namespace

std::vector<Polyline> ShapeOutline(const ShapeDef& s) {
    OutlineSink sink;
    WalkOutline(s, sink);
    // The move is spelled out because a member of a local is not moved by itself on return.
    return std::move(sink.out);
}

std::optional<Rect> ShapeBounds(const ShapeDef& s) {
    BoundsSink sink;
    WalkOutline(s, sink);
    std::optional<Rect> r = sink.box;
    if (r && s.stroke && s.strokeWidth > 0) {
        // Half the stroke lies on each side: width 4 turns {0, 0, 10, 10} into {-2, -2, 14, 14}.
        // UnderStroke uses the same half width.
        double h = s.strokeWidth / 2;
        *r = {r->x - h, r->y - h, r->width + 2 * h, r->height + 2 * h};
    }
    return r;
}

namespace {

// The even-odd crossing rule over every polyline of the outline.
bool CrossingsInside(const std::vector<Polyline>& outline, Point p) {
    // One flag runs across all polylines, so a square inside a square cuts a hole: a point in the
    // inner one crosses two edges to its right and ends up outside.
    bool inside = false;
    for (auto& pl : outline) {
        auto& v = pl.points;
        // For an empty polyline j wraps round, but the loop body does not run and j stays unused.
        // The y test skips horizontal edges, which also keeps the division away from zero.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
    }
    return inside;
}

// The crossing rule leaves out some edges; the outline itself counts as inside.
bool OnOutline(const std::vector<Polyline>& outline, Point p) {
    // The index wraps, so the edge closing an open path counts here, as it does for the fill. The
    // small tolerance absorbs rounding.
    for (auto& pl : outline) {
        auto& v = pl.points;
        for (size_t i = 0; i < v.size(); ++i)
            if (SegmentDistance(p, v[i], v[(i + 1) % v.size()]) <= 1e-9) return true;
    }
    return false;
}

// Unlike the fill, an open polyline gets no closing edge. A single point acts as a round dot, and
// a closed pair needs no extra edge because its one segment already covers it.
bool UnderStroke(const std::vector<Polyline>& outline, double half, Point p) {
    for (auto& pl : outline) {
        auto& v = pl.points;
        if (v.size() == 1 && SegmentDistance(p, v[0], v[0]) <= half) return true;
        for (size_t i = 0; i + 1 < v.size(); ++i)
            if (SegmentDistance(p, v[i], v[i + 1]) <= half) return true;
        if (pl.closed && v.size() > 2 && SegmentDistance(p, v.back(), v.front()) <= half) return true;
    }
    return false;
}

}  // namespace

bool ShapeContains(const ShapeDef& s, Point p) {
    auto outline = ShapeOutline(s);
    // A fill closes every polyline; a Line never fills. A shape with neither
    // fill nor stroke is an invisible hit area: its inside counts as filled.
    const bool hitArea = !s.fill && !s.stroke;
    if ((s.fill || hitArea) && s.kind != ShapeDef::Kind::Line) {
        if (CrossingsInside(outline, p) || OnOutline(outline, p)) return true;
    }
    // Reached by points the fill missed, by unfilled frames and by lines. A line without a stroke
    // is therefore not hit anywhere.
    return s.stroke && s.strokeWidth > 0 && UnderStroke(outline, s.strokeWidth / 2, p);
}

}  // namespace rt
