/*
 * Draws and colours the background of a pop-up bubble from the size of its mcBarFondo2 bar.
 * SetPopUpStyle picks the look from the root's Velmora flag and the singleLine argument, then
 * either draws a box through DrawPopUpBackground or stretches the ready-made mcFondoVelmora clip.
 * The bar must have its final place and size before styling, because every background is measured
 * from it.
 */
#include "screens/PopUpStyle.h"

#include <cmath>
#include <cstring>

#include "engine/EngineHost.h"
#include "runtime/Clip.h"

// A balloon overhangs the text box and has round corners, while the other two shapes keep radius
// 0. A 100 by 40 box at (50, 50) gives a balloon of 104 by 41.8 at (48, 47.6), since the margin is
// 2. As a caption it gives 100 by 20 at (53, 53).
PopUpBox FitPopUpBox(const BoxRect& box, bool balloon, bool caption) {
    PopUpBox out;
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

// Each cast keeps only the low eight bits, so 0xFFFFCC becomes 255, 255, 204.
rt::Color ColorOf(uint32_t rgb, double alpha) {
    return rt::Color{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                     static_cast<uint8_t>(rgb), alpha};
}

rt::ShapeDef RoundedBoxShape(double w, double h, double r, double lineWidth, uint32_t lineColor,
                             double lineAlpha, uint32_t fillColor, double fillAlpha) {
    rt::ShapeDef s;
    s.kind = rt::ShapeDef::Kind::Path;
    // M and L each take two numbers from args and Q takes four, 26 in all, so ops and args must
    // change together. With r at 0 each Q starts and ends on its corner.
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

// The caption test comes first, so a caption is black even for kind "A". A null kind counts as any
// other kind.
uint32_t PopUpFillColor(const char* kind, bool caption) {
    if (caption) return 0x000000;
    if (kind && std::strcmp(kind, "A") == 0) return 0xFFFFCC;
    return 0xFFFFFF;
}

namespace {

// The root's own flag: a root without it gets the plain look.
bool Velmora() {
    rt::Clip* root = Host().Root();
    return root && root->get("Velmora").asBool();
}

void SetTextColor(rt::Clip& popUp, uint32_t rgb) {
    if (rt::ClipPtr t = popUp.childByName("txtPopUp"))
        if (rt::TextField* f = t->textField()) f->setColor(rgb);
}

void ClearShapes(rt::Clip& popUp) {
    for (const char* n : {"mc_globe_mcx", "mc_globe_mcx2"})
        if (rt::ClipPtr c = popUp.childByName(n)) c->graphics().clear();
}

// The maker-look background hidden and shrunk to a point.
void HideMakerBackground(rt::Clip& popUp) {
    rt::ClipPtr fondo = popUp.childByName("mcFondoVelmora");
    if (!fondo) return;
    fondo->setVisible(false);
    fondo->setWidth(1);
    fondo->setHeight(1);
    fondo->setX(1);
    fondo->setY(1);
}

}  // namespace

void DrawRoundedBox(rt::Clip& popUp, rt::Clip& shape, double w, double h, double r, double lineWidth,
                    uint32_t lineColor, double lineAlpha, uint32_t fillColor, double fillAlpha) {
    // Both shape clips are emptied because a pop-up may change between balloon and plain box, and
    // the other clip would still show its old drawing.
    ClearShapes(popUp);
    rt::Graphics& g = shape.graphics();
    g.clear();
    g.lineStyle(lineWidth, lineColor, lineAlpha);
    g.beginFill(fillColor, fillAlpha);
    g.moveTo(r, 0);
    g.lineTo(w - r, 0);
    g.curveTo(w, 0, w, r);
    g.lineTo(w, h - r);
    g.curveTo(w, h, w - r, h);
    g.lineTo(r, h);
    g.curveTo(0, h, 0, h - r);
    g.lineTo(0, r);
    g.curveTo(0, 0, r, 0);
    g.endFill();
}

void DrawPopUpBackground(rt::Clip& popUp, const std::string& kind, bool balloon, bool /*freeFlow*/,
                         bool label) {
    // The balloon and the plain box live on separate clips. Without the chosen clip or the bar
    // nothing is drawn.
    rt::ClipPtr shape = popUp.childByName(balloon ? "mc_globe_mcx" : "mc_globe_mcx2");
    rt::ClipPtr bar = popUp.childByName("mcBarFondo2");
    if (!shape || !bar) return;
    PopUpBox box = FitPopUpBox({bar->x(), bar->y(), bar->width(), bar->height()}, balloon, label);
    DrawRoundedBox(popUp, *shape, box.width, box.height, box.radius, 2, 0x000000, 1,
                   PopUpFillColor(kind.c_str(), label), 1);
    shape->setX(box.place.x);
    shape->setY(box.place.y);
}

void SetPopUpStyle(rt::Clip& popUp, const std::string& kind, bool balloon, bool singleLine, bool freeFlow) {
    const bool velmora = Velmora();
    // A single line becomes a boxed label only under the flag. Without the flag it is white text
    // with a black glow and no box.
    const bool label = singleLine && velmora;
    if (singleLine && !label) {
        HideMakerBackground(popUp);
        // The glow is added only when no filter is present, so repeated captions don't stack
        // glows.
        if (!popUp.hasFilters()) {
            rt::GlowFilter glow;
            glow.color = 0x000000;
            glow.alpha = 1;
            glow.blurX = glow.blurY = 8;
            glow.strength = 20;
            glow.quality = 1;
            popUp.addGlow(glow);
        }
        SetTextColor(popUp, 0xFFFFFF);
        ClearShapes(popUp);
        return;
    }
    ClearShapes(popUp);
    // A caption shown earlier may have left its glow on the clip, and the boxed looks do without
    // it.
    popUp.clearFilters();
    if (velmora) {
        if (label) {
            DrawPopUpBackground(popUp, kind, balloon, freeFlow, true);
            // The label has its own drawn box, so the stretched background must not show behind
            // it.
            HideMakerBackground(popUp);
        } else if (rt::ClipPtr fondo = popUp.childByName("mcFondoVelmora")) {
            if (rt::ClipPtr bar = popUp.childByName("mcBarFondo2")) {
                fondo->setVisible(true);
                fondo->setWidth(bar->width());
                fondo->setHeight(bar->height());
                // The same shift of 3 and 5 pixels that FitPopUpBox gives a plain box.
                fondo->setX(bar->x() - 3);
                fondo->setY(bar->y() - 5);
            }
        }
        SetTextColor(popUp, 0xEFE5D7);
    } else {
        SetTextColor(popUp, 0x000000);
        DrawPopUpBackground(popUp, kind, balloon, freeFlow, false);
        if (rt::ClipPtr fondo = popUp.childByName("mcFondoVelmora")) fondo->setVisible(false);
    }
}
