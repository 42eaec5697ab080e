#pragma once
// What changed on a stage since it was last painted. A clip about to change
// (transform, visibility, alpha, frame, drawing, text, children, mask,
// filters) reports itself; the tracker keeps the stage area it covered then
// and the clip itself, whose area after its changes is added when the damage
// is taken. The painter then repaints only that area, and the window shows a
// new picture only when there is one.
//
// A change that cannot show (the clip lies under a hidden or fully
// transparent parent, or off every stage) costs no area.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Geometry.h"

namespace rt {

// A whole-pixel rectangle of the stage image.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    // The box around both; an empty one adds nothing.
    PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(right(), o.right()) - x0, std::max(bottom(), o.bottom()) - y0};
    }
    bool operator==(const PixelRect&) const = default;
};

struct DamageRegion {
    bool full = false;             // the whole image
    std::vector<PixelRect> rects;  // otherwise these parts, not overlapping much
    bool empty() const { return !full && rects.empty(); }
    // The box around the region (the whole image when full).
    PixelRect bounds(int width, int height) const;
};

class DamageTracker {
  public:
    // Clip::touch's work: c will change now (or has just been placed). A clip
    // reports itself once per frame: generation() moves on at every take.
    static void ClipChanging(Clip& c);
    static uint64_t generation() { return generation_; }
    // The generation in which c last reported a change (or was placed); a
    // clip unchanged since generation g answers less than g.
    static uint64_t changedIn(const Clip& c) { return c.damageGeneration_; }
    // The next take() answers the whole image.
    void invalidateAll();
    // The area changed since the last take, within a width x height image,
    // and a fresh start for the next frame.
    DamageRegion take(int width, int height);
    bool pending() const { return full_ || !rects_.empty() || !changed_.empty(); }

  private:
    static inline uint64_t generation_ = 1;
    bool full_ = true;  // nothing painted yet
    std::vector<Rect> rects_;
    std::vector<ClipWeak> changed_;
};

// A box around every pixel a shape paints, in its clip's coordinates, strokes
// included (a hairline adds a device pixel, which callers leave room for).
// Cheaper than ShapeBounds: curves are bounded by their control points.
std::optional<Rect> ShapePaintBox(const ShapeDef& s);

// The reach of a clip's glow filters beyond its content, in device pixels.
double FilterReach(const Clip& c);

// The stage area that the clip's subtree paints now, margins for
// antialiasing and glows included; nullopt when it paints nothing (hidden,
// transparent, empty) or is on no stage.
std::optional<Rect> PaintedStageArea(const Clip& c);

}  // namespace rt
