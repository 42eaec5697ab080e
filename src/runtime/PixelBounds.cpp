/*
 * Renders a clip through the one global painter onto a white bitmap, scans it for pixels that
 * differ from white, and maps their box back to target units.
 */
#include "runtime/PixelBounds.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
ClipPainterFn g_painter;
constexpr int kMaxSide = 4096;
constexpr double kPad = 2;  // room for antialiasing and strokes at the edges
}  // namespace

void SetClipPainter(ClipPainterFn fn) {
    g_painter = std::move(fn);
}
bool HasClipPainter() {
    return static_cast<bool>(g_painter);
}

std::optional<Rect> DrawnPixelBounds(const Clip& clip, const Clip* targetSpace, double scale) {
    // The negated comparison refuses a NaN scale as well as zero and negatives.
    if (!g_painter || !clip.localBounds() || !(scale > 0)) return std::nullopt;
    Matrix toTarget = clip.globalMatrix();
    if (targetSpace) toTarget = targetSpace->globalMatrix().inverse() * toTarget;
    Rect b = clip.getBounds(targetSpace);
    double ox = std::floor(b.x) - kPad, oy = std::floor(b.y) - kPad;
    // With b.x = 3.4, width 10 and scale 2, ox is 1 and w is ceil((13.4 - 1 + 2) * 2) = 29.
    int w = std::clamp(static_cast<int>(std::ceil((b.right() - ox + kPad) * scale)), 1, kMaxSide);
    int h = std::clamp(static_cast<int>(std::ceil((b.bottom() - oy + kPad) * scale)), 1, kMaxSide);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Applied right to left: the clip goes to target space first, then is scaled and shifted so
    // that (ox, oy) lands on pixel (0, 0).
    Matrix device = Matrix{scale, 0, 0, scale, -ox * scale, -oy * scale} * toTarget;
    g_painter(cr, clip, device);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        auto row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0xFFFFFFFFu) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    cairo_surface_destroy(surface);
    if (maxX < 0) return std::nullopt;
    // Both ends are inclusive, hence the + 1: columns 4 to 23 at scale 2 with ox = 1 give x = 3
    // and width 10.
    return Rect{ox + minX / scale, oy + minY / scale, (maxX - minX + 1) / scale, (maxY - minY + 1) / scale};
}

}  // namespace rt
