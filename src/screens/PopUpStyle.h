#pragma once
// Geometry and colours of the pop-up bubble backgrounds, and the clip-side
// styling (SetPopUpStyle) that applies them to a pop-up clip's children.

#include <cstdint>
#include <string>

#include "runtime/SymbolDef.h"

namespace rt {
class Clip;
}

struct BoxRect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct PopUpBox {
    BoxRect place;  // where the shape clip is put, in the pop-up's coordinates
    double width = 0, height = 0, radius = 0;
};

// Size and place of the drawn background for a text box (mcBarFondo2's rect).
PopUpBox FitPopUpBox(const BoxRect& textBox, bool balloon, bool caption);

// The filled outline of a box with quadratic corners, from (radius, 0)
// clockwise; radius 0 gives a plain rectangle.
rt::ShapeDef RoundedBoxShape(double width, double height, double radius, double lineWidth, uint32_t lineColor,
                             double lineAlpha, uint32_t fillColor, double fillAlpha);

// Fill colour of the background: black for a caption, pale yellow for the
// speaking character's kind "A", white otherwise.
uint32_t PopUpFillColor(const char* kind, bool caption);

rt::Color ColorOf(uint32_t rgb, double alpha = 1.0);

// The pop-up clip's styling operation (also offered as the clip operation
// "SetPopUpStyle" with the same four arguments).
void SetPopUpStyle(rt::Clip& popUp, const std::string& kind, bool balloon, bool singleLine, bool freeFlow);
void DrawPopUpBackground(rt::Clip& popUp, const std::string& kind, bool balloon, bool freeFlow, bool label);
// Clears both shape clips of the pop-up, then draws the box on `shape`.
void DrawRoundedBox(rt::Clip& popUp, rt::Clip& shape, double width, double height, double radius,
                    double lineWidth, uint32_t lineColor, double lineAlpha, uint32_t fillColor,
                    double fillAlpha);
