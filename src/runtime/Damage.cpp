#include "runtime/Damage.h"

#include <algorithm>
#include <cmath>

#include "runtime/Stage.h"

namespace rt {

namespace {

// Antialiasing, hairlines and rounding to whole pixels stay inside this margin.
constexpr double kEdge = 2;
// Past these the frame is repainted whole: cheaper than keeping count.
constexpr size_t kMaxRects = 128;
constexpr size_t kMaxChanged = 4096;
constexpr size_t kMaxRegionRects = 12;
// A display list never needs more steps up than this; a mask that masks its
// own ancestor would otherwise make the walk go round.
constexpr int kMaxSteps = 1000;

enum class Showing { Yes, HiddenSelf, HiddenAbove };

struct Place {
    Showing showing = Showing::Yes;
    Stage* stage = nullptr;
    double reach = 0;  // glows of the clips above, which spread this one's pixels
};

// Where c paints: whether it shows, on which stage, and how far the glows
// above it spread it. Inside a mask only visibility counts (a mask draws its
// coverage whatever its alpha, and the mask itself whatever its visibility);
// above a mask the clip it masks decides.
Place Locate(const Clip& c) {
    Place p;
    bool hiddenSelf = false, transparentSelf = false, transparentAbove = false;
    const Clip* n = &c;
    for (int step = 0; step < kMaxSteps; ++step) {
        if (Clip* masked = n->isMask() ? n->maskedClip() : nullptr) {
            transparentSelf = transparentAbove = false;
            n = masked;
            continue;
        }
        if (n != &c) p.reach += FilterReach(*n);
        bool self = n == &c;
        if (!n->visible()) {
            if (!self) {
                p.showing = Showing::HiddenAbove;
                return p;
            }
            hiddenSelf = true;
        }
        if (!(n->alpha() > 0)) (self ? transparentSelf : transparentAbove) = true;
        if (!n->parent()) {
            p.stage = n->stage();
            break;
        }
        n = n->parent();
    }
    if (transparentAbove)
        p.showing = Showing::HiddenAbove;
    else if (hiddenSelf || transparentSelf)
        p.showing = Showing::HiddenSelf;
    return p;
}

void Unite(std::optional<Rect>& acc, const Rect& r) {
    acc = acc ? acc->united(r) : r;
}

// The box around what c's subtree paints through m; reach collects the
// deepest glow spread on the way down.
void Collect(const Clip& c, const Matrix& m, bool inMask, double reachAbove, std::optional<Rect>& acc,
             double& reach) {
    double here = reachAbove + FilterReach(c);
    reach = std::max(reach, here);
    auto add = [&](const ShapeDef& s) {
        if (auto b = ShapePaintBox(s)) Unite(acc, m.apply(*b));
    };
    for (const ShapeDef* s : c.frameShapes())
        if (s) add(*s);
    for (const ShapeDef& s : c.graphics().shapes()) add(s);
    if (const TextField* f = c.textField(); f && !f->text().empty())
        Unite(acc, m.apply(Rect{0, 0, f->width(), f->height()}));
    for (const ClipPtr& k : c.children()) {
        if (!k || !k->visible() || k->isMask()) continue;
        if (!inMask && !(k->alpha() > 0)) continue;
        Collect(*k, m * k->localMatrix(), inMask, here, acc, reach);
    }
}

std::optional<Rect> AreaAt(const Clip& c, const Place& p) {
    std::optional<Rect> acc;
    double reach = 0;
    bool inMask = false;
    for (const Clip* n = &c; n && !inMask; n = n->parent()) inMask = n->isMask();
    Collect(c, c.globalMatrix(), inMask, 0, acc, reach);
    if (!acc) return std::nullopt;
    double e = kEdge + reach + p.reach;
    return Rect{acc->x - e, acc->y - e, acc->width + 2 * e, acc->height + 2 * e};
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

long Area(const PixelRect& r) {
    return long(r.w) * r.h;
}

bool Near(const PixelRect& a, const PixelRect& b) {
    constexpr int kGap = 8;
    return a.x <= b.right() + kGap && b.x <= a.right() + kGap && a.y <= b.bottom() + kGap &&
           b.y <= a.bottom() + kGap;
}

}  // namespace

PixelRect DamageRegion::bounds(int width, int height) const {
    if (full) return {0, 0, width, height};
    PixelRect b;
    for (size_t i = 0; i < rects.size(); ++i) b = b.united(rects[i]);
    return b;
}

std::optional<Rect> ShapePaintBox(const ShapeDef& s) {
    if (!s.fill && !s.stroke) return std::nullopt;
    using K = ShapeDef::Kind;
    std::optional<Rect> box;
    auto point = [&](double x, double y) { Unite(box, Rect{x, y, 0, 0}); };
    switch (s.kind) {
        case K::Rect:
        case K::RoundRect:
        case K::Ellipse:
            point(s.x, s.y);
            point(s.x + s.w, s.y + s.h);
            break;
        case K::Polygon:
        case K::Line:
            for (size_t i = 0; i + 1 < s.points.size(); i += 2) point(s.points[i], s.points[i + 1]);
            break;
        case K::Path:
            // The pen starts at the origin; control points bound the curves.
            point(0, 0);
            for (size_t i = 0; i + 1 < s.args.size(); i += 2) point(s.args[i], s.args[i + 1]);
            break;
    }
    if (!box || !Finite(*box)) return std::nullopt;
    if (s.stroke && s.strokeWidth > 0 && std::isfinite(s.strokeWidth)) {
        double h = s.strokeWidth / 2;
        *box = {box->x - h, box->y - h, box->width + 2 * h, box->height + 2 * h};
    }
    return box;
}

double FilterReach(const Clip& c) {
    double reach = 0;
    for (const Filter& f : c.filters())
        if (auto* g = std::get_if<GlowFilter>(&f)) reach += std::max({0.0, g->blurX, g->blurY});
    return reach;
}

std::optional<Rect> PaintedStageArea(const Clip& c) {
    Place p = Locate(c);
    if (p.showing != Showing::Yes || !p.stage) return std::nullopt;
    return AreaAt(c, p);
}

void DamageTracker::ClipChanging(Clip& c) {
    // Once a frame is enough: the first report holds the area painted last.
    // A clip that cannot show now needs no more reports this frame either:
    // showing its parent, or placing it, reports the subtree as it then is.
    c.damageGeneration_ = generation_;
    Place p = Locate(c);
    if (p.showing == Showing::HiddenAbove || !p.stage) return;
    DamageTracker& t = p.stage->damage();
    if (t.full_) return;
    if (t.changed_.size() >= kMaxChanged || t.rects_.size() >= kMaxRects) {
        t.invalidateAll();
        return;
    }
    t.changed_.push_back(c.weak_from_this());
    if (p.showing != Showing::Yes) return;
    if (auto area = AreaAt(c, p); area && Finite(*area)) t.rects_.push_back(*area);
}

void DamageTracker::invalidateAll() {
    full_ = true;
    rects_.clear();
    changed_.clear();
}

DamageRegion DamageTracker::take(int width, int height) {
    DamageRegion out;
    ++generation_;
    if (full_) {
        invalidateAll();
        full_ = false;
        out.full = true;
        return out;
    }
    for (const ClipWeak& w : changed_) {
        ClipPtr c = w.lock();
        if (!c) continue;
        Place p = Locate(*c);
        if (p.showing != Showing::Yes || !p.stage || &p.stage->damage() != this) continue;
        if (auto area = AreaAt(*c, p); area && Finite(*area)) rects_.push_back(*area);
    }
    changed_.clear();
    std::vector<PixelRect> rects;
    for (const Rect& r : rects_) {
        PixelRect px;
        double x0 = std::max(0.0, std::floor(r.x)), y0 = std::max(0.0, std::floor(r.y));
        double x1 = std::min(double(width), std::ceil(r.right())),
               y1 = std::min(double(height), std::ceil(r.bottom()));
        if (!(x1 > x0 && y1 > y0)) continue;
        px = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
        // Neighbours merge while the union costs little more than the two.
        for (;;) {
            auto it = std::find_if(rects.begin(), rects.end(), [&](const PixelRect& o) {
                if (!Near(px, o)) return false;
                return Area(px.united(o)) <= (Area(px) + Area(o)) * 3 / 2;
            });
            if (it == rects.end()) break;
            px = px.united(*it);
            rects.erase(it);
        }
        rects.push_back(px);
    }
    rects_.clear();
    if (rects.size() > kMaxRegionRects) {
        PixelRect b = rects[0];
        for (const PixelRect& r : rects) b = b.united(r);
        rects = {b};
    }
    long total = 0;
    for (const PixelRect& r : rects) total += Area(r);
    if (total * 10 >= long(width) * height * 7)
        out.full = true;
    else
        out.rects = std::move(rects);
    return out;
}

}  // namespace rt
