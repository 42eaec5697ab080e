/*
 * Works out the size, outline and colours of a pop-up's background box. These are pure
 * calculations with no shared state: the caller fits the box, picks the fill, and builds the shape
 * from them.
 */
#include "app/PopUpStyle.h"

#include <cmath>
#include <cstring>

PopUpBox FitPopUpBox(const BoxRect& box, bool balloon, bool caption) {
    PopUpBox out;
    // Balloon wins when both flags are set. The radius of 20 gives a margin of 2, so a 100 by 50
    // box becomes 104 wide and 54 * 0.95 = 51.3 high, moved 2 left and 2.4 up.
    if (balloon) {
        out.radius = 20;
        double margin = std::round(out.radius * 0.1);
        out.width = box.width + 2 * margin;
        out.height = (box.height + 2 * margin) * 0.95;
        out.place = {box.x - margin, box.y - margin * 1.2, out.width, out.height};
    } else if (caption) {
        out.width = box.width;
        out.height = box.height * 0.5;
        out.place = {box.x - 3, box.y + 3, out.width, out.height};
    } else {
        out.width = box.width;
        out.height = box.height;
        out.place = {box.x - 3, box.y - 5, out.width, out.height};
    }
    return out;
}

rt::Color ColorOf(uint32_t rgb, double alpha) {
    // Each cast keeps the low eight bits: 0xFFFFCC gives 255, 255, 204.
    return rt::Color{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                     static_cast<uint8_t>(rgb), alpha};
}

rt::ShapeDef RoundedBoxShape(double w, double h, double r, double lineWidth, uint32_t lineColor,
                             double lineAlpha, uint32_t fillColor, double fillAlpha) {
    rt::ShapeDef s;
    s.kind = rt::ShapeDef::Kind::Path;
    // The letters consume args in order, two numbers for M or L and four for Q, 26 in all; change
    // both together.
    s.ops = "MLQLQLQLQZ";
    s.args = {r,     0,                          //
              w - r, 0,     w, 0, w,     r,      // top, top-right corner
              w,     h - r, w, h, w - r, h,      // right, bottom-right corner
              r,     h,     0, h, 0,     h - r,  // bottom, bottom-left corner
              0,     r,     0, 0, r,     0};     // left, top-left corner
    s.strokeWidth = lineWidth;
    s.stroke = ColorOf(lineColor, lineAlpha);
    s.fill = ColorOf(fillColor, fillAlpha);
    return s;
}

uint32_t PopUpFillColor(const char* kind, bool caption) {
    if (caption) return 0x000000;
    if (kind && std::strcmp(kind, "A") == 0) return 0xFFFFCC;
    return 0xFFFFFF;
}
