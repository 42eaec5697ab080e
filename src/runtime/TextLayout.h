#pragma once
// The one place that turns a text field into a PangoLayout: used for
// measuring text fields and, by the painter, for drawing them, so that both
// agree to the pixel. Only runtime code includes this header.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Clip.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace rt {

struct TextStyle {
    std::string font = "DejaVu Sans";
    double size = 15;  // pixels
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double wrapWidth = 0;  // > 0: lines break at words within this width
};

struct TextMetrics {
    double width = 0, height = 0;  // the widest line; all lines
    std::vector<TextLineInfo> lines;
};

// The style a field lays out with (wrap width = field width less the gutters, when it wraps).
TextStyle StyleOf(const TextField& f);

// A layout of UTF-8 text on cr; the caller owns it (g_object_unref). Lines
// are aligned within the widest line; DrawOffsetX places it in a field.
PangoLayout* CreateTextLayout(cairo_t* cr, const std::string& text, const TextStyle& style);

// Measures on a scratch surface with the same settings as drawing.
TextMetrics MeasureText(const std::string& text, const TextStyle& style);

// Where the layout's left edge goes, in field coordinates, for the field's alignment.
double DrawOffsetX(const TextField& f, double layoutWidth);

// Draws the field's visible lines (from scrollV) in its colour, clipped to the
// field, in the clip's coordinates on cr. Used by the painter.
void DrawTextField(cairo_t* cr, const TextField& f, double alpha = 1);

}  // namespace rt
