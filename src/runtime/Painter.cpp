#include "runtime/Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Damage.h"
#include "runtime/PixelBounds.h"
#include "runtime/RowRuns.h"
#include "runtime/Storage.h"
#include "runtime/TextLayout.h"

namespace rt {

namespace {

// A quadratic segment from (x0, y0) as the equivalent cubic.
void QuadTo(cairo_t* cr, double x0, double y0, double cx, double cy, double x, double y) {
    cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                   y + 2.0 / 3 * (cy - y), x, y);
}

void SetColor(cairo_t* cr, const Color& c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, std::clamp(c.a, 0.0, 1.0) * alpha);
}

bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Builds the outline of a shape as the current path. Returns false when the
// shape has no area or line to draw (degenerate or malformed data).
bool AppendRoundRect(cairo_t* cr, const ShapeDef& s) {
    if (!Finite({s.x, s.y, s.w, s.h, s.radius})) return false;
    double x = std::min(s.x, s.x + s.w), y = std::min(s.y, s.y + s.h);
    double w = std::abs(s.w), h = std::abs(s.h);
    double r = std::clamp(s.radius, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return true;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    return true;
}

bool AppendEllipse(cairo_t* cr, const ShapeDef& s) {
    if (!Finite({s.x, s.y, s.w, s.h}) || s.w == 0 || s.h == 0) return false;
    cairo_save(cr);
    cairo_translate(cr, s.x + s.w / 2, s.y + s.h / 2);
    cairo_scale(cr, std::abs(s.w) / 2, std::abs(s.h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    return true;
}

bool AppendPolyline(cairo_t* cr, const ShapeDef& s) {
    size_t n = s.points.size() / 2;
    if (n < 2) return false;
    for (double v : s.points)
        if (!std::isfinite(v)) return false;
    cairo_move_to(cr, s.points[0], s.points[1]);
    for (size_t i = 1; i < n; ++i) cairo_line_to(cr, s.points[2 * i], s.points[2 * i + 1]);
    if (s.kind == ShapeDef::Kind::Polygon) cairo_close_path(cr);
    return true;
}

// The vector drawing commands of a path shape; a command without its
// numbers (or with one that is not finite) ends the path there.
class PathPen {
  public:
    PathPen(cairo_t* cr, const ShapeDef& s) : cr_(cr), s_(s) {}

    // True when anything was drawn.
    bool Draw() {
        for (char op : s_.ops)
            if (!Step(op)) break;
        return any_;
    }

  private:
    bool Step(char op) {
        switch (op) {
            case 'M':
                if (!Take(2)) return false;
                px_ = s_.args[a_], py_ = s_.args[a_ + 1];
                cairo_move_to(cr_, px_, py_);
                a_ += 2;
                return true;
            case 'L':
                if (!Take(2)) return false;
                StartAtPen();
                px_ = s_.args[a_], py_ = s_.args[a_ + 1];
                cairo_line_to(cr_, px_, py_);
                a_ += 2;
                any_ = true;
                return true;
            case 'Q': {
                if (!Take(4)) return false;
                StartAtPen();
                double cx = s_.args[a_], cy = s_.args[a_ + 1], x = s_.args[a_ + 2], y = s_.args[a_ + 3];
                QuadTo(cr_, px_, py_, cx, cy, x, y);
                px_ = x, py_ = y;
                a_ += 4;
                any_ = true;
                return true;
            }
            case 'Z':
                if (cairo_has_current_point(cr_)) cairo_close_path(cr_);
                return true;
            default:
                return false;
        }
    }

    bool Take(size_t count) const {
        if (a_ + count > s_.args.size()) return false;
        for (size_t i = a_; i < a_ + count; ++i)
            if (!std::isfinite(s_.args[i])) return false;
        return true;
    }

    void StartAtPen() {
        if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, px_, py_);
    }

    cairo_t* cr_;
    const ShapeDef& s_;
    size_t a_ = 0;
    // The pen starts at the origin, as for the vector drawing commands.
    double px_ = 0, py_ = 0;
    bool any_ = false;
};

bool AppendShapePath(cairo_t* cr, const ShapeDef& s) {
    using K = ShapeDef::Kind;
    switch (s.kind) {
        case K::Rect:
            if (!Finite({s.x, s.y, s.w, s.h})) return false;
            cairo_rectangle(cr, s.x, s.y, s.w, s.h);
            return true;
        case K::RoundRect:
            return AppendRoundRect(cr, s);
        case K::Ellipse:
            return AppendEllipse(cr, s);
        case K::Polygon:
        case K::Line:
            return AppendPolyline(cr, s);
        case K::Path:
            return PathPen(cr, s).Draw();
    }
    return false;
}

bool Usable(const Matrix& m) {
    return Finite({m.a, m.b, m.c, m.d, m.tx, m.ty}) && m.invertible();
}

void SetMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

enum class Mode {
    Normal,
    MaskRoot,  // the mask clip itself: drawn whatever its visibility
    Mask,      // inside a mask: coverage only, alpha and colours ignored
};

// The rules every walk of the draw order shares with DrawNode: the alpha c
// is drawn with, or none when it shows nothing (hidden, wholly transparent,
// or a matrix that would break cairo). Inlined: every walk asks it of every
// clip it visits.
[[gnu::always_inline]] inline std::optional<double> DrawnAlpha(const Clip& c, const Matrix& m,
                                                               double inherited, Mode mode) {
    if (mode != Mode::MaskRoot && !c.visible()) return std::nullopt;
    const double alpha = mode != Mode::Normal ? 1 : inherited * std::clamp(c.alpha(), 0.0, 1.0);
    if (!(alpha > 0) || !Usable(m)) return std::nullopt;
    return alpha;
}

// The clip that masks c; a clip set as its own mask has none.
const Clip* OwnMask(const Clip& c) {
    const Clip* mask = c.mask().get();
    return mask == &c ? nullptr : mask;
}

// A child drawn with its parent; a mask only shapes the clip it masks.
bool DrawnWithParent(const ClipPtr& child, bool asMask) {
    return child && (asMask || !child->maskedClip());
}

// Drawing part of the draw order: up to a clip (the kept prefix), or from it.
struct Span {
    const Clip* stopAt = nullptr;  // not drawn, nor anything after it
    // From the root down to the clip drawing starts at; what comes before it
    // in the draw order is not drawn.
    std::vector<const Clip*> resumePath;
    size_t resumed = 0;  // how far down resumePath the drawing has come
    bool stopped = false;
};

struct CoveredRun;

struct Ctx {
    cairo_t* cr;
    Matrix base;        // stage coordinates to device
    Rect area;          // the device area drawn to; what lies wholly outside is skipped
    bool texts = true;  // false: text fields are left out
    Span* span = nullptr;
    // The painter's kept picture of clips drawn on an opaque cover, used
    // where it holds; null: none. `keep`: the device is the painter's whole
    // image, where a new one may be taken.
    CoveredRun* covered = nullptr;
    bool keep = false;
};

// The device area cr can draw to now.
Rect DrawArea(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawShape(cairo_t* cr, const ShapeDef& s, const Matrix& m, double alpha, bool asMask) {
    if (!s.fill && !s.stroke) return;
    SetMatrix(cr, m);
    cairo_new_path(cr);
    if (!AppendShapePath(cr, s)) {
        cairo_new_path(cr);
        return;
    }
    if (s.fill && s.kind != ShapeDef::Kind::Line) {
        if (asMask)
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
        else
            SetColor(cr, *s.fill, alpha);
        cairo_fill_preserve(cr);
    }
    if (s.stroke && std::isfinite(s.strokeWidth)) {
        if (asMask)
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
        else
            SetColor(cr, *s.stroke, alpha);
        if (s.strokeWidth <= 0) {  // a hairline: one device pixel whatever the scale
            cairo_identity_matrix(cr);
            cairo_set_line_width(cr, 1);
        } else {
            cairo_set_line_width(cr, s.strokeWidth);
        }
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

void DrawNode(Ctx& ctx, const Clip& c, const Matrix& m, double inherited, Mode mode);
void DrawChildren(Ctx& ctx, const Clip& c, const Matrix& m, double alpha, bool asMask, size_t first);

// Antialiasing and hairlines reach this far past a shape's box, in device pixels.
constexpr double kEdge = 2;

// False when the shape surely paints nothing in the area drawn to.
// The device box a shape may paint in, antialiasing included; none when
// malformed or with nothing to paint (DrawShape decides).
std::optional<Rect> PaintReach(const ShapeDef& s, const Matrix& m) {
    std::optional<Rect> box = ShapePaintBox(s);
    if (!box) return std::nullopt;
    Rect d = m.apply(*box);
    return Rect{d.x - kEdge, d.y - kEdge, d.width + 2 * kEdge, d.height + 2 * kEdge};
}

bool Reaches(const Rect& area, const ShapeDef& s, const Matrix& m) {
    std::optional<Rect> r = PaintReach(s, m);
    return !r || r->intersects(area);
}

// The text field c draws in area, if any.
const TextField* DrawnText(const Clip& c, const Matrix& m, const Rect& area) {
    const TextField* f = c.textField();
    if (!f || f->text().empty()) return nullptr;
    return m.apply(Rect{0, 0, f->width(), f->height()}).intersects(area) ? f : nullptr;
}

void DrawContent(Ctx& ctx, const Clip& c, const Matrix& m, double alpha, bool asMask) {
    cairo_t* cr = ctx.cr;
    size_t firstChild = 0;
    if (Span* span = ctx.span;
        span && span->resumed + 1 < span->resumePath.size() && span->resumePath[span->resumed] == &c) {
        // On the way down to where drawing resumes: c's own content and the
        // children before the way down are drawn already.
        const Clip* next = span->resumePath[++span->resumed];
        const auto& children = c.children();
        while (firstChild < children.size() && children[firstChild].get() != next) ++firstChild;
        DrawChildren(ctx, c, m, alpha, asMask, firstChild);
        return;
    }
    for (const ShapeDef* s : c.frameShapes())
        if (s && Reaches(ctx.area, *s, m)) DrawShape(cr, *s, m, alpha, asMask);
    for (const ShapeDef& s : c.graphics().shapes())
        if (Reaches(ctx.area, s, m)) DrawShape(cr, s, m, alpha, asMask);
    // Laying text out costs far more than culling it: scenes parked off
    // the stage keep their text fields.
    if (const TextField* f = ctx.texts ? DrawnText(c, m, ctx.area) : nullptr) {
        cairo_save(cr);
        SetMatrix(cr, m);
        DrawTextField(cr, *f, asMask ? 1 : alpha);
        cairo_restore(cr);
    }
    DrawChildren(ctx, c, m, alpha, asMask, firstChild);
}

// Draws children[i], an opaque cover, and the run of its next siblings that
// draw on it alone (see CoveredRun); returns the index of the last drawn.
size_t DrawCoveredRun(Ctx& ctx, const Clip& parent, size_t i, const Matrix& m, double alpha);

void DrawChildren(Ctx& ctx, const Clip& c, const Matrix& m, double alpha, bool asMask, size_t first) {
    const auto& children = c.children();
    for (size_t i = first; i < children.size(); ++i) {
        const ClipPtr& child = children[i];
        if (!DrawnWithParent(child, asMask)) continue;
        if (ctx.covered && ctx.texts && !asMask) {
            i = DrawCoveredRun(ctx, c, i, m, alpha);
        } else {
            DrawNode(ctx, *child, m * child->localMatrix(), alpha, asMask ? Mode::Mask : Mode::Normal);
        }
        if (ctx.span && ctx.span->stopped) return;
    }
}

// Outer glow: rings of copies of the content's coverage, offset up to half
// the blur size, in the glow colour; closer rings are more opaque, and the
// strength saturates them as it does a blurred edge.
void DrawGlow(cairo_t* cr, cairo_pattern_t* content, const GlowFilter& g) {
    constexpr int kRings = 3;
    constexpr int kDirections = 8;
    constexpr double kWeight[kRings] = {0.5, 0.25, 0.1};  // inner to outer
    double rx = std::max(0.0, g.blurX) / 2, ry = std::max(0.0, g.blurY) / 2;
    double r = ((g.color >> 16) & 0xFF) / 255.0, gr = ((g.color >> 8) & 0xFF) / 255.0,
           b = (g.color & 0xFF) / 255.0;
    for (int k = kRings - 1; k >= 0; --k) {
        double alpha = std::clamp(g.alpha, 0.0, 1.0) * std::clamp(g.strength * kWeight[k], 0.0, 1.0);
        if (alpha <= 0) continue;
        double f = double(k + 1) / kRings;
        cairo_push_group(cr);
        cairo_set_source_rgb(cr, r, gr, b);
        for (int d = 0; d < kDirections; ++d) {
            double angle = 2 * M_PI * d / kDirections;
            // Whole-pixel offsets keep the copies unfiltered: blending
            // shifted by fractions is many times slower.
            cairo_matrix_t shift;
            cairo_matrix_init_translate(&shift, -std::round(std::cos(angle) * rx * f),
                                        -std::round(std::sin(angle) * ry * f));
            cairo_pattern_set_matrix(content, &shift);
            cairo_mask(cr, content);
        }
        cairo_pattern_t* ring = cairo_pop_group(cr);
        cairo_set_source(cr, ring);
        cairo_paint_with_alpha(cr, alpha);
        cairo_pattern_destroy(ring);
    }
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_pattern_set_matrix(content, &identity);
}

// The device box that a clip drawn on its own takes: its content plus the
// reach of its glows.
std::optional<Rect> CompositeBox(const Clip& c, const Matrix& m) {
    std::optional<Rect> local = c.localBounds();
    if (!local) return std::nullopt;
    double margin = kEdge + FilterReach(c);
    Rect box = m.apply(*local);
    return Rect{box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
}

// Masks and filters need the clip drawn on its own first: into groups no
// larger than the clip's box on the device (plus the glow's reach).
void DrawComposited(Ctx& ctx, const Clip& c, const Matrix& m, double alpha, const Clip* mask) {
    cairo_t* cr = ctx.cr;
    std::optional<Rect> found = CompositeBox(c, m);
    if (!found) return;
    Rect box = *found;
    if (!box.intersects(ctx.area)) return;

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, std::floor(box.x), std::floor(box.y), std::ceil(box.width) + 1,
                    std::ceil(box.height) + 1);
    cairo_clip(cr);
    bool filtered = c.hasFilters();
    // Content with filters is drawn opaque; the clip's alpha then applies to
    // content and glow together.
    cairo_push_group(cr);
    // Inside a group nothing is drawn from or into the kept run.
    CoveredRun* const covered = std::exchange(ctx.covered, nullptr);
    DrawContent(ctx, c, m, filtered ? 1 : alpha, false);
    ctx.covered = covered;
    cairo_identity_matrix(cr);
    if (mask) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        Matrix mm = ctx.base * mask->globalMatrix();
        DrawNode(ctx, *mask, mm, 1, Mode::MaskRoot);
        cairo_identity_matrix(cr);
        cairo_pattern_t* coverage = cairo_pop_group(cr);
        cairo_push_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, coverage);
        cairo_pattern_destroy(coverage);
        cairo_pattern_destroy(content);
    }
    for (const Filter& f : c.filters()) {
        const auto* g = std::get_if<GlowFilter>(&f);
        if (!g) continue;
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        DrawGlow(cr, content, *g);
        cairo_set_source(cr, content);
        cairo_paint(cr);
        cairo_pattern_destroy(content);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, filtered ? alpha : 1);
    cairo_restore(cr);
}

void DrawNode(Ctx& ctx, const Clip& c, const Matrix& m, double inherited, Mode mode) {
    if (Span* span = ctx.span) {
        if (span->stopped) return;
        if (&c == span->stopAt) {
            span->stopped = true;
            return;
        }
    }
    const std::optional<double> alpha = DrawnAlpha(c, m, inherited, mode);
    if (!alpha) return;
    const bool asMask = mode != Mode::Normal;
    const Clip* mask = asMask ? nullptr : OwnMask(c);
    if (!mask && (asMask || !c.hasFilters())) {
        DrawContent(ctx, c, m, *alpha, asMask);
        return;
    }
    DrawComposited(ctx, c, m, *alpha, mask);
}

// The bottom of the draw order that has stood still: the clips DrawNode
// visits, in its order, before the first one that changed in or after
// generation `since` or that is drawn on its own (a mask or filters), which
// ends it.
struct StillPrefix {
    std::vector<const Clip*> clips;  // visited, hidden ones included
    std::weak_ptr<const Clip> end;   // the clip that ends it; none: the whole tree
    const Clip* endClip = nullptr;
};

// True when the prefix ends within c's subtree.
bool Walk(const Clip& c, const Matrix& m, double inherited, uint64_t since, StillPrefix& out) {
    const bool composited = OwnMask(c) || c.hasFilters();
    if (DamageTracker::changedIn(c) >= since || (composited && c.visible())) {
        out.end = c.weak_from_this();
        out.endClip = &c;
        return true;
    }
    out.clips.push_back(&c);
    const std::optional<double> alpha = DrawnAlpha(c, m, inherited, Mode::Normal);
    if (!alpha) return false;
    for (const ClipPtr& child : c.children())
        if (DrawnWithParent(child, false) && Walk(*child, m * child->localMatrix(), *alpha, since, out))
            return true;
    return false;
}

bool HasGlow(const Clip& c) {
    for (const Filter& f : c.filters())
        if (std::holds_alternative<GlowFilter>(f)) return true;
    return false;
}

// A glow spreads pixels from anywhere in its clip's box, so a region that
// touches a glowing clip takes its whole box: the glow then samples the same
// content as in a full repaint.
void WidenForGlows(const Clip& c, const Matrix& m, double inherited, const Rect& image,
                   std::vector<Rect>& region) {
    const std::optional<double> alpha = DrawnAlpha(c, m, inherited, Mode::Normal);
    if (!alpha) return;
    if (HasGlow(c))
        if (std::optional<Rect> box = CompositeBox(c, m)) {
            auto touches = [&](const Rect& r) { return r.intersects(*box); };
            auto holds = [&](const Rect& r) {
                return r.x <= box->x && r.y <= box->y && r.right() >= box->right() &&
                       r.bottom() >= box->bottom();
            };
            if (std::any_of(region.begin(), region.end(), touches) &&
                std::none_of(region.begin(), region.end(), holds)) {
                double x0 = std::max(image.x, std::floor(box->x)), y0 = std::max(image.y, std::floor(box->y));
                double x1 = std::min(image.right(), std::ceil(box->right()) + 1),
                       y1 = std::min(image.bottom(), std::ceil(box->bottom()) + 1);
                if (x1 > x0 && y1 > y0) region.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        }
    for (const ClipPtr& child : c.children())
        if (DrawnWithParent(child, false))
            WidenForGlows(*child, m * child->localMatrix(), *alpha, image, region);
}

}  // namespace

namespace {

bool SameMatrix(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool Composited(const Clip& c) {
    return OwnMask(c) || c.hasFilters();
}

bool Within(const Rect& r, const Rect& area) {
    return r.x >= area.x && r.y >= area.y && r.right() <= area.right() && r.bottom() <= area.bottom();
}

// A clip whose drawing of its own is its frame's shapes alone.
bool OnlyFrameShapes(const Clip& c) {
    const TextField* f = c.textField();
    return c.graphics().shapes().empty() && (!f || f->text().empty());
}

// What a part of the draw order drew: each clip that drew something of its
// own, with what it drew it with. The part draws the same again while the
// same clips draw, in the same order, each with the same transform and
// alpha, and unchanged since, or changed but drawing the same frame's shapes
// alone. Clips drawn on their own (a mask, filters) are not taken.
struct DrawnClips {
    struct Drawn {
        const Clip* clip;  // compared, never followed
        Matrix m;
        double alpha;
        size_t shapesAt, shapesEnd;  // its frame's shapes in `shapes`
        bool onlyFrameShapes;
    };
    std::vector<Drawn> drawn;
    std::vector<const ShapeDef*> shapes;
    uint64_t built = 0;  // the generation it was taken in

    // Takes in what c's subtree draws through m; false when some of it is
    // drawn on its own, is malformed or may paint outside `inside`.
    bool take(const Clip& c, const Matrix& m, double inherited, const Rect& inside) {
        double alpha = 0;
        bool draws = false;
        if (const Seen seen = Look(c, m, inherited, &inside, alpha, draws); seen != Seen::Drawn)
            return seen == Seen::Hidden;
        if (draws) {
            const size_t at = shapes.size();
            shapes.insert(shapes.end(), c.frameShapes().begin(), c.frameShapes().end());
            drawn.push_back({&c, m, alpha, at, shapes.size(), OnlyFrameShapes(c)});
        }
        for (const ClipPtr& child : c.children())
            if (DrawnWithParent(child, false) && !take(*child, m * child->localMatrix(), alpha, inside))
                return false;
        return true;
    }

    // True when c's subtree draws as what was taken from drawn[next] on.
    bool same(const Clip& c, const Matrix& m, double inherited, size_t& next) const {
        double alpha = 0;
        bool draws = false;
        if (const Seen seen = Look(c, m, inherited, nullptr, alpha, draws); seen != Seen::Drawn)
            return seen == Seen::Hidden;
        if (draws) {
            if (next == drawn.size()) return false;
            const Drawn& d = drawn[next++];
            if (d.clip != &c || !SameMatrix(d.m, m) || d.alpha != alpha) return false;
            if (DamageTracker::changedIn(c) >= built &&
                !(d.onlyFrameShapes && OnlyFrameShapes(c) &&
                  std::equal(shapes.begin() + long(d.shapesAt), shapes.begin() + long(d.shapesEnd),
                             c.frameShapes().begin(), c.frameShapes().end())))
                return false;
        }
        for (const ClipPtr& child : c.children())
            if (DrawnWithParent(child, false) && !same(*child, m * child->localMatrix(), alpha, next))
                return false;
        return true;
    }

  private:
    enum class Seen { Drawn, Hidden, Refused };
    // How DrawNode would draw c: not at all, or drawn with `alpha` (`draws`:
    // something of its own); refused for a clip drawn on its own, a
    // malformed shape, or what may paint outside *inside.
    static Seen Look(const Clip& c, const Matrix& m, double inherited, const Rect* inside, double& alpha,
                     bool& draws) {
        if (Composited(c) && c.visible()) return Seen::Refused;
        const std::optional<double> drawn = DrawnAlpha(c, m, inherited, Mode::Normal);
        if (!drawn) return Seen::Hidden;
        alpha = *drawn;
        auto within = [&](const Rect& r) {
            draws = true;
            return !inside ||
                   Within({r.x - kEdge, r.y - kEdge, r.width + 2 * kEdge, r.height + 2 * kEdge}, *inside);
        };
        // A shape without a box paints nothing, unless it is malformed.
        auto reach = [&](const ShapeDef& s) {
            std::optional<Rect> r = ShapePaintBox(s);
            return r ? within(m.apply(*r)) : !s.fill && !s.stroke;
        };
        // A text is drawn clipped to its field.
        if (const TextField* f = c.textField();
            f && !f->text().empty() && !within(m.apply(Rect{0, 0, f->width(), f->height()})))
            return Seen::Refused;
        for (const ShapeDef* s : c.frameShapes())
            if (s && !reach(*s)) return Seen::Refused;
        for (const ShapeDef& s : c.graphics().shapes())
            if (!reach(s)) return Seen::Refused;
        return Seen::Drawn;
    }
};

// The pixels c fills opaque with a rectangle on whole device pixels within
// a width x height image: whatever lay under them, they hold that fill's
// colour once c has drawn it. Empty when c fills none of at least 64 x 16
// and at most half the image.
PixelRect OpaqueCover(const Clip& c, const Matrix& m, double inherited, int width, int height) {
    const std::optional<double> alpha = DrawnAlpha(c, m, inherited, Mode::Normal);
    if (!alpha || *alpha < 1 || m.b != 0 || m.c != 0 || Composited(c)) return {};
    for (const ShapeDef* s : c.frameShapes()) {
        if (!s || s->kind != ShapeDef::Kind::Rect || !s->fill || s->fill->a < 1 ||
            !Finite({s->x, s->y, s->w, s->h}))
            continue;
        const Rect d = m.apply(Rect{s->x, s->y, s->w, s->h});
        const double x0 = std::max(0.0, d.x), y0 = std::max(0.0, d.y);
        const double x1 = std::min(double(width), d.right()), y1 = std::min(double(height), d.bottom());
        const bool whole = d.x == std::floor(d.x) && d.y == std::floor(d.y) &&
                           d.right() == std::floor(d.right()) && d.bottom() == std::floor(d.bottom());
        if (whole && x1 - x0 >= 64 && y1 - y0 >= 16 && (x1 - x0) * (y1 - y0) * 2 <= double(width) * height)
            return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    }
    return {};
}

// The picture of a run of clips drawn on an opaque cover (OpaqueCover): the
// cover's pixels once the cover and the next siblings after it, which draw
// on those pixels alone, have drawn. Drawn from the same clips it comes out
// the same whatever lies under the cover, so while the cover and the run
// draw as they did (DrawnClips) it is copied in their place (the cover
// itself is still drawn, for its edges). Taken when the painter draws its
// whole image; one per painter, which owns it: another cover's run takes
// its place only when it draws as many clips, or when this one no longer
// holds where its cover is drawn.
struct CoveredRun {
    int width = 0, height = 0;     // the painter's image, where device pixels lie
    const Clip* parent = nullptr;  // compared, never followed
    const Clip* cover = nullptr;
    std::vector<const Clip*> run;  // the siblings after the cover
    PixelRect area;
    DrawnClips drawn;   // the cover's subtree, then the run's
    RowRuns pixels;     // area's pixels
    bool stale = true;  // nothing kept, or found not to hold
};

// Whether c lies in the subtree of one of run.
bool InRun(const Clip* c, const Clip& parent, const std::vector<const Clip*>& run) {
    for (; c && c != &parent; c = c->parent())
        if (c->parent() == &parent) return std::find(run.begin(), run.end(), c) != run.end();
    return false;
}

// Copies area's pixels between the kept picture and the image cr draws on
// (its device offset applied); `in`: into the image, the rows of area that
// lie in it. False, copying nothing, when area's columns (or, taking the
// picture, its rows) do not lie within that image.
bool CopyCovered(cairo_t* cr, const PixelRect& area, RowRuns& kept, bool in) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    double dx = 0, dy = 0;
    cairo_surface_get_device_offset(target, &dx, &dy);
    uint8_t* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target), h = cairo_image_surface_get_height(target);
    const int x = area.x + int(dx), top = area.y + int(dy);
    if (!data || x < 0 || x + area.w > cairo_image_surface_get_width(target)) return false;
    if (!in) {
        if (top < 0 || top + area.h > h) return false;
        kept.code(data + size_t(top) * stride + size_t(x) * 4, size_t(stride), area.w, area.h);
        return true;
    }
    const int first = std::max(0, -top), end = std::min(area.h, h - top);
    if (first < end)
        kept.decode(0, first, area.w, end - first, data + size_t(top + first) * stride + size_t(x) * 4,
                    size_t(stride));
    cairo_surface_mark_dirty(target);
    return true;
}

size_t DrawCoveredRun(Ctx& ctx, const Clip& parent, size_t i, const Matrix& m, double alpha) {
    const auto& children = parent.children();
    const Clip& cover = *children[i];
    const Matrix cm = m * cover.localMatrix();
    DrawNode(ctx, cover, cm, alpha, Mode::Normal);
    CoveredRun& k = *ctx.covered;
    const Clip* stopAt = ctx.span ? ctx.span->stopAt : nullptr;
    if ((ctx.span && ctx.span->stopped) || (k.cover != &cover && !ctx.keep)) return i;
    const PixelRect area = OpaqueCover(cover, cm, alpha, k.width, k.height);
    if (area.empty()) return i;
    if (k.cover == &cover && k.parent == &parent && k.area == area && i + k.run.size() < children.size() &&
        std::equal(k.run.begin(), k.run.end(), children.begin() + long(i) + 1,
                   [](const Clip* a, const ClipPtr& b) { return a == b.get(); }) &&
        !InRun(stopAt, parent, k.run)) {
        size_t next = 0;
        bool same = k.drawn.same(cover, cm, alpha, next);
        for (const Clip* c : k.run) same = same && k.drawn.same(*c, m * c->localMatrix(), alpha, next);
        // Where the picture cannot be copied in, the run is drawn.
        if (same && next == k.drawn.drawn.size() && CopyCovered(ctx.cr, area, k.pixels, true))
            return i + k.run.size();
    }
    if (k.cover == &cover) k.stale = true;
    if (!ctx.keep) return i;
    DrawnClips drawn;
    const Rect everywhere{-1e300, -1e300, 2e300, 2e300};
    if (!drawn.take(cover, cm, alpha, everywhere)) return i;
    const size_t coverDrawn = drawn.drawn.size();
    const Rect inside{double(area.x), double(area.y), double(area.w), double(area.h)};
    std::vector<const Clip*> run;
    for (size_t j = i + 1; j < children.size(); ++j) {
        const Clip* c = children[j].get();
        if (!DrawnWithParent(children[j], false) || InRun(stopAt, parent, {c})) break;
        const size_t drawnBefore = drawn.drawn.size(), shapesBefore = drawn.shapes.size();
        if (!drawn.take(*c, m * c->localMatrix(), alpha, inside)) {
            drawn.drawn.resize(drawnBefore);
            drawn.shapes.resize(shapesBefore);
            break;
        }
        run.push_back(c);
    }
    if (drawn.drawn.size() == coverDrawn || (!k.stale && drawn.drawn.size() < k.drawn.drawn.size())) return i;
    for (const Clip* c : run) DrawNode(ctx, *c, m * c->localMatrix(), alpha, Mode::Normal);
    drawn.built = DamageTracker::generation();
    k.parent = &parent;
    k.cover = &cover;
    k.run = std::move(run);
    k.area = area;
    k.drawn = std::move(drawn);
    k.stale = false;
    if (!CopyCovered(ctx.cr, area, k.pixels, false)) {  // nothing taken: nothing to copy in later
        k.cover = nullptr;
        k.stale = true;
    }
    return i + k.run.size();
}

// PaintClip, skipping what lies wholly outside `area` (device pixels).
void PaintClipIn(cairo_t* cr, const Clip& clip, const Matrix& toDevice, const Rect& area, bool texts = true,
                 Span* span = nullptr, CoveredRun* covered = nullptr, bool keep = false) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Curves flattened to a quarter pixel: indistinguishable from cairo's
    // default tenth and much cheaper to fill and stroke.
    cairo_set_tolerance(cr, 0.25);
    Ctx ctx{cr, toDevice * clip.globalMatrix().inverse(), area, texts, span, covered, keep};
    DrawNode(ctx, clip, toDevice, 1, Mode::Normal);
    cairo_restore(cr);
}

}  // namespace

void PaintClip(cairo_t* cr, const Clip& clip, const Matrix& toDevice) {
    if (cr) PaintClipIn(cr, clip, toDevice, DrawArea(cr));
}

void InstallClipPainter() {
    SetClipPainter(
        [](cairo_t* cr, const Clip& clip, const Matrix& toDevice) { PaintClip(cr, clip, toDevice); });
}

namespace {

// Generations a clip stays unchanged before the kept prefix takes it in:
// what moves every frame or so stays out of it, and the prefix is drawn
// again at most once in this many frames by region repaints.
constexpr uint64_t kQuiet = 16;

// The picture of a stage's still prefix (StillPrefix) drawn on the cleared
// background: the first part of every repaint of that stage while the
// prefix stands still, so repaints draw only the rest. It holds for one
// root, transform and background, as long as the walk visits the same
// clips before the same end and none of them has changed since it was
// drawn. Kept, checked and drawn again only by the Painter. It is drawn on
// an image of the stage's size and kept coded by rows (mostly flat walls
// and panels code small); repaints decode the parts they need.
struct KeptPrefix {
    RowRuns pixels;  // the stage image's pixels
    std::weak_ptr<const Clip> root;
    Matrix toDevice;
    uint32_t background = 0;
    std::vector<const Clip*> clips;
    std::weak_ptr<const Clip> end;
    bool whole = false;  // the prefix is the whole tree
    bool drawn = false;
    uint64_t built = 0;  // the generation it was drawn in

    bool holds(const Clip& r, const Matrix& m, uint32_t bg, const StillPrefix& now) const {
        if (!drawn || root.lock().get() != &r || !SameMatrix(toDevice, m) || background != bg) return false;
        const size_t n = clips.size();
        if (now.clips.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (now.clips[i] != clips[i] || DamageTracker::changedIn(*clips[i]) >= built) return false;
        if (whole) return now.clips.size() == n && !now.endClip;
        const Clip* e = end.lock().get();
        return e && (n < now.clips.size() ? now.clips[n] : now.endClip) == e;
    }
};

StillPrefix WalkStill(const Clip& root, const Matrix& toDevice) {
    const uint64_t g = DamageTracker::generation();
    StillPrefix p;
    Walk(root, toDevice, 1, g > kQuiet ? g - kQuiet : 0, p);
    return p;
}

// From root down to c; empty when c is not under root.
std::vector<const Clip*> PathTo(const Clip& root, const Clip* c) {
    std::vector<const Clip*> path;
    for (; c; c = c->parent()) {
        path.push_back(c);
        if (c == &root) {
            std::reverse(path.begin(), path.end());
            return path;
        }
    }
    return {};
}

}  // namespace

struct Painter::Impl {
    // The image, made at its first use (a painter kept for screenshots that
    // never come holds none) and kept from then on; see Painter::made().
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    KeptPrefix prefix;
    uint64_t prefixTried = 0;  // the generation the prefix was last drawn in
    CoveredRun covered;
    // The rows a region repaint draws on (see renderRegion). A repaint
    // first writes its parts (from the kept picture or the background) and
    // copies only those back, so the rows are never cleared. Kept for the
    // next repaint while they are few, as a frame's small changes are, so a
    // frame does not make them again; a taller band is let go after use.
    std::unique_ptr<uint8_t[]> band;
    size_t bandBytes = 0;
    uint8_t* bandOf(size_t bytes) {
        if (bytes > bandBytes) {
            band = std::make_unique_for_overwrite<uint8_t[]>(bytes);
            bandBytes = bytes;
        }
        return band.get();
    }

    // The kept prefix for root as the stage stands now, drawn again first
    // when it no longer holds or has grown (if `redraw`); null when there
    // is none to use. It is drawn on `on` when given (a context on an image
    // of the painter's size, which then holds it: *drawnOn is set), else on
    // an image of its own let go once the prefix is coded.
    const KeptPrefix* usablePrefix(const Clip& root, const Matrix& toDevice, uint32_t background, int width,
                                   int height, bool redraw, std::vector<const Clip*>& resumePath,
                                   cairo_t* on = nullptr, bool* drawnOn = nullptr);
    ~Impl() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
};

Painter::Painter(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), impl_(std::make_unique<Impl>()) {
    impl_->covered.width = width_;
    impl_->covered.height = height_;
}

Painter::Impl& Painter::made() const {
    if (!impl_->surface) {
        impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        impl_->cr = cairo_create(impl_->surface);
    }
    return *impl_;
}

Painter::~Painter() = default;

namespace {
// The pixels of a region's part that lie in a width x height image; empty
// when the part starts outside it.
PixelRect ImagePart(const Rect& r, int width, int height) {
    PixelRect px{int(r.x), int(r.y), int(r.width), int(r.height)};
    px.w = std::min(px.w, width - px.x), px.h = std::min(px.h, height - px.y);
    if (px.x < 0 || px.y < 0) return {};
    return px;
}

constexpr int kBandMargin = 4;
// A band this tall or less is kept for the next region repaint.
constexpr int kKeptBandRows = 64;

// Copies the pixels of px between two images of rows `stride` bytes long
// whose first rows are image rows fromTop and toTop.
void CopyPart(const PixelRect& px, const uint8_t* from, int fromTop, uint8_t* to, int toTop, int stride) {
    if (px.empty()) return;
    for (int y = px.y; y < px.bottom(); ++y) {
        const size_t x = size_t(px.x) * 4;
        std::memcpy(to + size_t(y - toTop) * stride + x, from + size_t(y - fromTop) * stride + x,
                    size_t(px.w) * 4);
    }
}

PixelRect UnitedPixels(const std::vector<Rect>& parts, int width, int height) {
    PixelRect box;
    for (const Rect& r : parts) box = box.united(ImagePart(r, width, height));
    return box;
}

void Clear(cairo_t* cr, uint32_t rgb) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}
}  // namespace

const KeptPrefix* Painter::Impl::usablePrefix(const Clip& root, const Matrix& toDevice, uint32_t background,
                                              int width, int height, bool redraw,
                                              std::vector<const Clip*>& resumePath, cairo_t* on,
                                              bool* drawnOn) {
    const StillPrefix now = WalkStill(root, toDevice);
    if (now.clips.empty()) return nullptr;
    const bool holds = prefix.holds(root, toDevice, background, now);
    if (!holds && !redraw) return nullptr;
    if (redraw && (!holds || now.clips.size() > prefix.clips.size())) {
        prefixTried = DamageTracker::generation();
        const int stride = cairo_image_surface_get_stride(surface);
        std::unique_ptr<uint8_t[]> scratch;
        cairo_t* pcr = on;
        if (!pcr) {
            scratch = std::make_unique_for_overwrite<uint8_t[]>(size_t(stride) * height);
            cairo_surface_t* target = cairo_image_surface_create_for_data(scratch.get(), CAIRO_FORMAT_ARGB32,
                                                                          width, height, stride);
            pcr = cairo_create(target);
            cairo_surface_destroy(target);  // pcr holds it
        }
        Clear(pcr, background);
        Span span;
        span.stopAt = now.endClip;
        PaintClipIn(pcr, root, toDevice, DrawArea(pcr), true, &span, &covered, true);
        cairo_surface_t* target = cairo_get_target(pcr);
        cairo_surface_flush(target);
        prefix.pixels.code(cairo_image_surface_get_data(target), size_t(stride), width, height);
        if (pcr != on) {
            cairo_destroy(pcr);  // and its image, before scratch goes
        } else if (drawnOn) {
            *drawnOn = true;
        }
        prefix.root = root.weak_from_this();
        prefix.toDevice = toDevice;
        prefix.background = background;
        prefix.clips = now.clips;
        prefix.end = now.end;
        prefix.whole = !now.endClip;
        prefix.built = DamageTracker::generation();
        prefix.drawn = true;
    }
    resumePath.clear();
    if (!prefix.whole) {
        resumePath = PathTo(root, prefix.end.lock().get());
        if (resumePath.empty()) return nullptr;
    }
    return &prefix;
}

void Painter::render(const Clip& root, uint32_t background) {
    made();
    const Matrix toDevice = root.localMatrix();
    std::vector<const Clip*> resumePath;
    bool drawn = false;  // the prefix was drawn again, on the image itself
    const KeptPrefix* kept =
        impl_->usablePrefix(root, toDevice, background, width_, height_, true, resumePath, impl_->cr, &drawn);
    if (!kept) {
        Clear(impl_->cr, background);
        PaintClipIn(impl_->cr, root, toDevice, DrawArea(impl_->cr), true, nullptr, &impl_->covered, true);
        cairo_surface_flush(impl_->surface);
        return;
    }
    // The kept picture, then the rest of the draw order on it.
    if (!drawn) {
        cairo_surface_flush(impl_->surface);
        kept->pixels.decode(0, 0, width_, height_, cairo_image_surface_get_data(impl_->surface),
                            size_t(cairo_image_surface_get_stride(impl_->surface)));
        cairo_surface_mark_dirty(impl_->surface);
    }
    if (!resumePath.empty()) {
        Span span;
        span.resumePath = std::move(resumePath);
        PaintClipIn(impl_->cr, root, toDevice, DrawArea(impl_->cr), true, &span, &impl_->covered, true);
    }
    cairo_surface_flush(impl_->surface);
}

void Painter::renderWithoutTexts(const Clip& root, uint32_t background) {
    made();
    Clear(impl_->cr, background);
    if (impl_->cr)
        PaintClipIn(impl_->cr, root, root.localMatrix(), DrawArea(impl_->cr), false, nullptr, &impl_->covered,
                    true);
    cairo_surface_flush(impl_->surface);
}

PixelRect Painter::renderRegion(const Clip& root, const DamageRegion& region, uint32_t background,
                                bool texts) {
    if (region.full) {
        if (texts) {
            render(root, background);
        } else {
            renderWithoutTexts(root, background);
        }
        return {0, 0, width_, height_};
    }
    if (region.rects.empty()) return {};
    Rect image{0, 0, double(width_), double(height_)};
    std::vector<Rect> parts;
    for (const PixelRect& r : region.rects)
        parts.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    Matrix toDevice = root.localMatrix();
    // Each widening can reach another glow; a few rounds settle any real scene.
    for (int round = 0; round < 8; ++round) {
        size_t before = parts.size();
        WidenForGlows(root, toDevice, 1, image, parts);
        if (parts.size() == before) break;
    }
    // A clip makes cairo cut paths and strokes, which moves antialiased
    // edges by a level here and there; so does an image's left or right
    // edge, where cairo splits the edges that cross it. So nothing is
    // clipped: the rows that hold the parts, and a few beyond them where the
    // image's top and bottom edges could still move a level, are drawn whole
    // on an image of their own, the band of those rows, and only the parts
    // are copied from it.
    const PixelRect united = UnitedPixels(parts, width_, height_);
    if (united.empty()) return {};
    PixelRect box{0, std::max(0, united.y - kBandMargin), width_, 0};
    box.h = std::min(height_, united.bottom() + kBandMargin) - box.y;
    // Only the parts are copied from the box: what reaches none of them is
    // left out.
    const Rect partsArea{double(united.x), double(united.y), double(united.w), double(united.h)};
    const int stride = cairo_image_surface_get_stride(made().surface);
    uint8_t* band = impl_->bandOf(size_t(stride) * box.h);
    cairo_surface_t* boxSurface =
        cairo_image_surface_create_for_data(band, CAIRO_FORMAT_ARGB32, box.w, box.h, stride);
    cairo_surface_set_device_offset(boxSurface, -box.x, -box.y);
    cairo_t* cr = cairo_create(boxSurface);
    // Region repaints draw the kept prefix again at most once in kQuiet
    // frames: a stage whose bottom keeps changing is painted without it.
    std::vector<const Clip*> resumePath;
    const KeptPrefix* kept =
        texts ? impl_->usablePrefix(root, toDevice, background, width_, height_,
                                    DamageTracker::generation() >= impl_->prefixTried + kQuiet, resumePath)
              : nullptr;
    if (kept) {
        for (const Rect& r : parts) {
            const PixelRect px = ImagePart(r, width_, height_);
            if (!px.empty())
                kept->pixels.decode(px.x, px.y, px.w, px.h,
                                    band + size_t(px.y - box.y) * stride + size_t(px.x) * 4, size_t(stride));
        }
        cairo_surface_mark_dirty(boxSurface);
        if (!resumePath.empty()) {
            Span span;
            span.resumePath = std::move(resumePath);
            PaintClipIn(cr, root, toDevice, partsArea, texts, &span, &impl_->covered);
        }
    } else {
        cairo_new_path(cr);
        for (const Rect& r : parts) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                             (background & 0xFF) / 255.0);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        PaintClipIn(cr, root, toDevice, partsArea, texts, nullptr, &impl_->covered);
    }
    cairo_destroy(cr);
    cairo_surface_finish(boxSurface);
    cairo_surface_destroy(boxSurface);
    cairo_surface_flush(impl_->surface);
    uint8_t* to = cairo_image_surface_get_data(impl_->surface);
    PixelRect painted;
    for (const Rect& r : parts) {
        PixelRect px = ImagePart(r, width_, height_);
        if (px.empty()) continue;
        CopyPart(px, band, box.y, to, 0, stride);
        cairo_surface_mark_dirty_rectangle(impl_->surface, px.x, px.y, px.w, px.h);
        painted = painted.united(px);
    }
    if (box.h > kKeptBandRows) {
        impl_->band.reset();
        impl_->bandBytes = 0;
    }
    return painted;
}

void Painter::renderClip(const Clip& clip, const Matrix& toDevice, uint32_t background, bool texts) {
    made();
    Clear(impl_->cr, background);
    // Nothing kept is used: the picture drawn whole.
    if (impl_->cr) PaintClipIn(impl_->cr, clip, toDevice, DrawArea(impl_->cr), texts);
    cairo_surface_flush(impl_->surface);
}

const uint8_t* Painter::data() const {
    return cairo_image_surface_get_data(made().surface);
}

int Painter::stride() const {
    return cairo_image_surface_get_stride(made().surface);
}

Color Painter::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !data()) return {0, 0, 0, 0};
    uint32_t p = *reinterpret_cast<const uint32_t*>(data() + size_t(y) * stride() + size_t(x) * 4);
    uint32_t a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    auto un = [a](uint32_t v) { return uint8_t(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
    return {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a / 255.0};
}

bool Painter::writePng(const std::string& path, std::string* error) const {
    cairo_surface_flush(made().surface);
    // Encoded in memory first, so that a full disk leaves no half picture.
    std::string png;
    cairo_status_t st = cairo_surface_write_to_png_stream(
        impl_->surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    if (st != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot write '" + path + "': " + cairo_status_to_string(st);
        return false;
    }
    StorageResult written = WriteFileAtomically(path, png);
    if (!written.ok && error) *error = "cannot write '" + path + "': " + written.error;
    return written.ok;
}

}  // namespace rt
