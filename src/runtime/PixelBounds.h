#pragma once
// Bounds of what a clip actually paints: the box around the pixels of its
// rendering that are not pure opaque white, on a white opaque bitmap. The
// drawing itself is the painter's; it installs itself here.

#include <functional>
#include <optional>

#include "runtime/Clip.h"
#include "runtime/Geometry.h"

typedef struct _cairo cairo_t;

namespace rt {

// Paints clip and its subtree on cr with `toDevice` mapping the clip's own
// coordinates to the surface. The clip's own visible and alpha are ignored (it
// is drawn as a picture of itself); those of its descendants apply.
using ClipPainterFn = std::function<void(cairo_t* cr, const Clip& clip, const Matrix& toDevice)>;

void SetClipPainter(ClipPainterFn fn);
bool HasClipPainter();

// The drawn-pixel bounds of clip in targetSpace's coordinates (null: stage).
// nullopt when nothing but white is drawn, when the clip is empty, or when no
// painter is installed. `scale` > 1 measures on a finer bitmap.
std::optional<Rect> DrawnPixelBounds(const Clip& clip, const Clip* targetSpace, double scale = 1);

}  // namespace rt
