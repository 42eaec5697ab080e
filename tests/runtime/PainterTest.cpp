/*
 * Renders small trees of clips and reads pixels back from the Painter to see what was drawn. Shape
 * tests build anonymous symbols, hang their clips under a fresh root, call render() and look at
 * points inside and outside the expected figure. Text is judged by the extent of its ink or by
 * comparing whole images, since glyph shapes depend on the fonts. The painter is often used for
 * several renders in one test, so each render must replace the picture before it. Tests that
 * measure with DrawnPixelBounds call InstallClipPainter() first.
 */
#include "runtime/Painter.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Library.h"
#include "runtime/PixelBounds.h"

namespace rt {
namespace {

// Packed as 0xRRGGBB, the layout that Rgb() takes apart.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// The narrowing to uint8_t drops the higher bits: for 0xFF8040 the shift by 8 gives 0xFF80, of
// which 0x80 is kept as green.
Color Rgb(uint32_t rgb, double a = 1) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}

// Also the starting point for other kinds of shape: a test changes the kind and adds points or
// path data, keeping the fill.
ShapeDef FilledRect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    ShapeDef s;
    s.kind = ShapeDef::Kind::Rect;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.fill = Rgb(rgb, alpha);
    return s;
}

// Clips are built from anonymous symbols, as the library builds authored ones.
struct PainterTest : ::testing::Test {
    Library lib;
    Painter painter;

    // The definition goes to the library directly and not by a name, so each call makes a symbol
    // of its own. The optional name is given to the clip, not to the symbol.
    ClipPtr clipWith(std::vector<ShapeDef> shapes, const std::string& name = {}) {
        auto def = std::make_shared<SymbolDef>();
        def->shapes = std::move(shapes);
        ClipPtr c = lib.instantiate(def);
        if (!name.empty()) c->setName(name);
        return c;
    }
    ClipPtr root() { return Clip::create(ClipKind::MovieClip, "root"); }
};

// The tolerance is in levels of 0 to 255 for each channel and takes up rounding in the blending.
// Alpha is not compared.
void ExpectColor(const Painter& p, int x, int y, uint32_t rgb, const char* what, int tolerance = 3) {
    Color c = p.pixel(x, y);
    Color want = Rgb(rgb);
    EXPECT_NEAR(c.r, want.r, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, tolerance) << what << " at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, tolerance) << what << " at " << x << "," << y;
}

TEST_F(PainterTest, TransformsPlaceTheShape) {
    // A 50x20 red rect at the clip's origin, under each transform; one point
    // inside and one just outside where the untransformed rect would be.
    struct Case {
        const char* what;
        double x, y, sx, sy, rot;
        int inX, inY, outX, outY;
    };
    // The points follow from the transform. Scaled by 2 at (100, 100), the rect covers 100..200 by
    // 100..140, so (190, 130) is inside and (210, 110) outside. Rotated by 90, a local point (x,
    // y) lands at (200 - y, 100 + x), so the rect covers 180..200 by 100..150. A negative scale
    // extends it to the left of or above its origin.
    const Case cases[] = {
        {"translated", 100, 100, 1, 1, 0, 125, 110, 95, 110},
        {"scaled twice", 100, 100, 2, 2, 0, 190, 130, 210, 110},
        {"mirrored", 200, 100, -1, 1, 0, 175, 110, 225, 110},
        {"flipped", 200, 200, 1, -1, 0, 225, 190, 225, 210},
        {"rotated 90", 200, 100, 1, 1, 90, 190, 140, 225, 110},
    };
    for (const Case& c : cases) {
        ClipPtr r = root();
        ClipPtr box = clipWith({FilledRect(0, 0, 50, 20, kRed)});
        box->setX(c.x), box->setY(c.y), box->setScaleX(c.sx), box->setScaleY(c.sy), box->setRotation(c.rot);
        r->addChild(box);
        painter.render(*r);
        ExpectColor(painter, c.inX, c.inY, kRed, c.what);
        ExpectColor(painter, c.outX, c.outY, Painter::kWhite, c.what);
    }
}

TEST_F(PainterTest, ShapeKindsFillWhatTheyOutline) {
    ShapeDef ellipse = FilledRect(0, 0, 100, 60, kBlue);
    ellipse.kind = ShapeDef::Kind::Ellipse;
    ShapeDef round = FilledRect(0, 0, 100, 60, kBlue);
    round.kind = ShapeDef::Kind::RoundRect;
    // With a radius of 20 the corner's arc is centred on (20, 20). The probe at (2, 2) is about 25
    // away from there, so it must stay white.
    round.radius = 20;
    ShapeDef triangle = FilledRect(0, 0, 0, 0, kBlue);
    triangle.kind = ShapeDef::Kind::Polygon;
    triangle.points = {0, 0, 100, 0, 0, 60};
    ShapeDef curve = FilledRect(0, 0, 0, 0, kBlue);  // a hump: a quadratic arch over a base line
    curve.kind = ShapeDef::Kind::Path;
    // M takes one point, Q a control point and an end point, and Z none, so the three letters use
    // up the six numbers. The arch is highest at its middle, where y = 0.25 * 60 + 0.5 * -60 +
    // 0.25 * 60 = 0. That puts (50, 30) inside it and (10, 10) above it.
    curve.ops = "MQZ";
    curve.args = {0, 60, 50, -60, 100, 60};
    ShapeDef line;
    line.kind = ShapeDef::Kind::Line;
    line.points = {0, 30, 100, 30};
    line.stroke = Rgb(kBlue);
    // The stroke is centred on y = 30 and covers 27 to 33, so the probe at y = 40 lies clear of
    // it.
    line.strokeWidth = 6;
    line.fill = Rgb(kRed);  // a line has no area: never filled

    struct Case {
        const char* what;
        ShapeDef shape;
        int inX, inY, outX, outY;
    };
    const Case cases[] = {
        {"ellipse", ellipse, 50, 30, 3, 3},    {"round rect", round, 50, 30, 2, 2},
        {"polygon", triangle, 20, 20, 80, 50}, {"quadratic path", curve, 50, 30, 10, 10},
        {"line", line, 50, 30, 50, 40},
    };
    for (const Case& c : cases) {
        ClipPtr r = root();
        ClipPtr clip = clipWith({c.shape});
        clip->setX(100), clip->setY(100);
        r->addChild(clip);
        painter.render(*r);
        ExpectColor(painter, 100 + c.inX, 100 + c.inY, kBlue, c.what);
        ExpectColor(painter, 100 + c.outX, 100 + c.outY, Painter::kWhite, c.what);
    }
}

TEST_F(PainterTest, AlphaMultipliesDownTheTree) {
    ClipPtr r = root();
    ClipPtr parent = Clip::create();
    // Here the opacity sits in the fill. The other square has an opaque fill and gets its opacity
    // from its clip and the parent.
    ClipPtr half = clipWith({FilledRect(0, 0, 40, 40, kRed, 0.5)});  // a half-opaque fill
    ClipPtr quarter = clipWith({FilledRect(0, 0, 40, 40, kRed)});
    quarter->setX(100);
    quarter->setAlpha(0.5);
    parent->setAlpha(0.5);
    r->addChild(half);
    r->addChild(parent);
    parent->addChild(quarter);
    painter.render(*r);
    Color c = painter.pixel(20, 20);
    // Red at half opacity over white leaves green at 255 * 0.5, about 128, while red stays at 255
    // in both layers.
    EXPECT_NEAR(c.g, 128, 3);
    EXPECT_EQ(c.r, 255);
    c = painter.pixel(120, 20);
    // An opacity of 0.25 lets three quarters of the white through: 255 * 0.75 is about 191.
    EXPECT_NEAR(c.g, 191, 3) << "0.5 of 0.5";

    parent->setAlpha(0);
    painter.render(*r);
    ExpectColor(painter, 120, 20, Painter::kWhite, "alpha 0");
}

TEST_F(PainterTest, HiddenClipsAndTheirChildrenAreNotDrawn) {
    ClipPtr r = root();
    ClipPtr parent = clipWith({FilledRect(0, 0, 40, 40, kRed)});
    ClipPtr child = clipWith({FilledRect(100, 0, 40, 40, kBlue)});
    r->addChild(parent);
    parent->addChild(child);
    child->setVisible(false);
    painter.render(*r);
    ExpectColor(painter, 20, 20, kRed, "visible parent");
    ExpectColor(painter, 120, 20, Painter::kWhite, "hidden child");
    child->setVisible(true);
    // The child is visible by its own setting again, so it can be missing from the picture only
    // because of its parent.
    parent->setVisible(false);
    painter.render(*r);
    ExpectColor(painter, 120, 20, Painter::kWhite, "child of a hidden parent");
}

TEST_F(PainterTest, LaterChildrenDrawInFront) {
    ClipPtr r = root();
    ClipPtr back = clipWith({FilledRect(0, 0, 40, 40, kRed)});
    ClipPtr front = clipWith({FilledRect(20, 0, 40, 40, kBlue)});
    r->addChild(back);
    r->addChild(front);
    painter.render(*r);
    // The two rects overlap from x = 20 to 40, and the probe at 30 shows which one is on top.
    ExpectColor(painter, 30, 20, kBlue, "overlap");
    r->swapChildren(back, front);
    painter.render(*r);
    ExpectColor(painter, 30, 20, kRed, "overlap after the swap");
}

TEST_F(PainterTest, MaskClipsItsClipAndIsNotDrawnItself) {
    ClipPtr r = root();
    ClipPtr maskee = clipWith({FilledRect(0, 0, 200, 100, kRed)});
    // The mask's fill is blue and faint: neither its colour nor its alpha shows.
    ClipPtr mask = clipWith({FilledRect(0, 0, 50, 50, kBlue, 0.2)});
    // The mask now covers 100..150 by 0..50 on the stage. The three probes lie inside it, to its
    // left and below it, all within the red rect.
    mask->setX(100);
    mask->setVisible(false);  // a hidden mask still masks
    r->addChild(maskee);
    r->addChild(mask);
    maskee->setMask(mask);
    painter.render(*r);
    ExpectColor(painter, 125, 25, kRed, "inside the mask");
    ExpectColor(painter, 50, 25, Painter::kWhite, "outside the mask");
    ExpectColor(painter, 125, 75, Painter::kWhite, "below the mask");

    // Without its mask role the clip is an ordinary child again. It was hidden above, so it has to
    // be made visible before it can show.
    maskee->setMask(nullptr);
    mask->setVisible(true);
    painter.render(*r);
    ExpectColor(painter, 50, 25, kRed, "mask removed");
    Color c = painter.pixel(125, 25);
    // Blue at 0.2 over red gives 255 * 0.2 = 51, just above the limit. Bare red would give 0.
    EXPECT_GT(c.b, 40) << "the former mask draws as a clip again";
}

TEST_F(PainterTest, MaskLiesWhereItIsOnTheStage) {
    // The masked clip sits in a moved, scaled parent; the mask elsewhere in
    // the tree. The mask's own place on the stage decides what shows.
    InstallClipPainter();
    ClipPtr r = root();
    ClipPtr parent = Clip::create();
    // The scale doubles the width alone, so the 100 by 50 rect inside becomes 200 by 50 on the
    // stage.
    parent->setX(100), parent->setY(100), parent->setScaleX(2);
    ClipPtr maskee = clipWith({FilledRect(0, 0, 100, 50, kRed)});  // stage 100..300 x 100..150
    ClipPtr holder = Clip::create();
    holder->setX(200);
    ClipPtr mask = clipWith({FilledRect(0, 0, 40, 200, kBlue)});  // stage 220..260 x 50..250
    mask->setX(20), mask->setY(50);
    r->addChild(parent);
    parent->addChild(maskee);
    r->addChild(holder);
    holder->addChild(mask);
    maskee->setMask(mask);
    painter.render(*r);
    ExpectColor(painter, 240, 125, kRed, "under the mask");
    ExpectColor(painter, 150, 125, Painter::kWhite, "left of the mask");
    ExpectColor(painter, 280, 125, Painter::kWhite, "right of the mask");
    ExpectColor(painter, 240, 200, Painter::kWhite, "mask below the clip");

    // Measured on its own bitmap, the masked clip shows only the masked part.
    auto box = DrawnPixelBounds(*maskee, nullptr);
    ASSERT_TRUE(box.has_value());
    // The box is the overlap of the two stage areas: 100..300 by 100..150 and 220..260 by 50..250
    // share 220..260 by 100..150. The numbers are in stage coordinates.
    EXPECT_NEAR(box->x, 220, 1);
    EXPECT_NEAR(box->width, 40, 1);
    EXPECT_NEAR(box->y, 100, 1);
    EXPECT_NEAR(box->height, 50, 1);
}

TEST_F(PainterTest, ZeroScaledClipDrawsNothingAndSparesTheRest) {
    ClipPtr r = root();
    ClipPtr flat = clipWith({FilledRect(0, 0, 40, 40, kBlue)});
    // A scale of zero cannot be inverted. A cairo context given such a matrix goes into an error
    // state and ignores later drawing, so the sibling drawn afterwards is the real check.
    flat->setScaleX(0);
    ClipPtr after = clipWith({FilledRect(100, 0, 40, 40, kRed)});
    r->addChild(flat);
    r->addChild(after);
    painter.render(*r);
    ExpectColor(painter, 120, 20, kRed, "drawn after a zero-scaled sibling");
    ExpectColor(painter, 0, 20, Painter::kWhite, "zero-scaled clip");
}

TEST_F(PainterTest, VectorDrawingCommandsFillAndStroke) {
    ClipPtr r = root();
    ClipPtr c = Clip::create();
    Graphics& g = c->graphics();
    g.lineStyle(2, kBlue);
    g.beginFill(kGreen);
    g.moveTo(100, 100);
    g.lineTo(200, 100);
    // The curve's control point is (250, 150), and the curve itself reaches x = 0.25 * 200 + 0.5 *
    // 250 + 0.25 * 200 = 225 at its middle. So 212 is inside the fill, and 235 is outside even
    // with the outline added.
    g.curveTo(250, 150, 200, 200);
    g.lineTo(100, 200);
    g.endFill();
    r->addChild(c);
    painter.render(*r);
    ExpectColor(painter, 150, 150, kGreen, "fill");
    ExpectColor(painter, 212, 150, kGreen, "inside the curve");
    // The line is only two pixels wide, so the larger tolerance leaves room for some fill or
    // background to mix into its colour.
    ExpectColor(painter, 150, 100, kBlue, "outline", 60);
    ExpectColor(painter, 235, 150, Painter::kWhite, "outside the curve");
    g.clear();
    painter.render(*r);
    ExpectColor(painter, 150, 150, Painter::kWhite, "cleared");
}

TEST_F(PainterTest, GlowSpreadsTheGlowColourAroundTheClip) {
    ClipPtr r = root();
    ClipPtr c = clipWith({FilledRect(100, 100, 100, 50, kRed)});
    r->addChild(c);
    GlowFilter glow;
    glow.color = 0x000000;
    // The high strength multiplies the faint edge of the blur, so the probe two pixels outside the
    // rect comes out dark. The one 20 pixels away is beyond a blur of 8.
    glow.alpha = 1, glow.blurX = 8, glow.blurY = 8, glow.strength = 20;
    c->addGlow(glow);
    painter.render(*r);
    ExpectColor(painter, 150, 125, kRed, "the clip stays on top");
    Color near = painter.pixel(98, 125);
    EXPECT_LT(near.r, 100) << "dark just outside the edge";
    ExpectColor(painter, 80, 125, Painter::kWhite, "beyond the glow's reach");
    c->clearFilters();
    painter.render(*r);
    ExpectColor(painter, 98, 125, Painter::kWhite, "filters removed");
}

// Pixel statistics of the ink of text drawn black on white.
struct Ink {
    int count = 0;
    // The start values are reversed extremes, so the first dark pixel sets all four. They describe
    // a real box only when count is above zero.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool boxed = false;  // the ink's bounding box has an unbroken frame, as a missing-glyph box has
};

// Scans the picture once for the bounding box of its dark pixels, then looks along the four sides
// of that box to tell a framed box from a glyph.
Ink InkOf(const Painter& p) {
    Ink ink;
    // One channel is enough, as black on white has equal channels, and 128 splits the antialiased
    // greys in the middle.
    auto dark = [&](int x, int y) { return p.pixel(x, y).r < 128; };
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (dark(x, y)) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            }
    // Without ink the loops below would not run at all, and each side would count as full, so an
    // empty picture would pass as boxed.
    if (ink.count == 0) return ink;
    // A light pixel in the outermost row is forgiven if its neighbour one row further in is dark.
    // A frame that is blurred or rounded at its edge still counts as unbroken.
    auto rowFull = [&](int y) {
        for (int x = ink.x0; x <= ink.x1; ++x)
            if (!dark(x, y) && !dark(x, y + (y == ink.y0 ? 1 : -1))) return false;
        return true;
    };
    auto colFull = [&](int x) {
        for (int y = ink.y0; y <= ink.y1; ++y)
            if (!dark(x, y) && !dark(x + (x == ink.x0 ? 1 : -1), y)) return false;
        return true;
    };
    // All four sides must be full. A letter with a straight stem may fill one side and still not
    // count as a box.
    ink.boxed = rowFull(ink.y0) && rowFull(ink.y1) && colFull(ink.x0) && colFull(ink.x1);
    return ink;
}

TEST_F(PainterTest, TextDrawsGlyphsOfEveryLanguage) {
    // Draws the text alone on a new root, in a field at (20, 20), and measures the picture at
    // once, because the next call paints over it.
    auto render = [&](const std::string& text) {
        TextDef def;
        def.text = text;
        def.size = 40;
        def.width = 700, def.height = 80;
        def.color = Rgb(0);
        ClipPtr r = root();
        ClipPtr t = Clip::createText(def, "txtSample");
        t->setX(20), t->setY(20);
        r->addChild(t);
        painter.render(*r);
        return InkOf(painter);
    };
    // A character no font has draws as a box: the detector must see it.
    Ink tofu = render("\xEE\x80\x80");  // U+E000, private use
    // If this sample leaves no ink or is not seen as a box, the checks on real letters prove
    // nothing, so the test stops here.
    ASSERT_GT(tofu.count, 0);
    ASSERT_TRUE(tofu.boxed) << "a missing glyph draws as a framed box";

    // Cyrillic and accented Latin letters, which a font limited to ASCII would lack.
    const char* samples[] = {"Ж", "Я", "ф", "ñ", "ç", "ß", "é"};
    for (const char* s : samples) {
        Ink ink = render(s);
        EXPECT_GT(ink.count, 20) << s << " draws ink";
        EXPECT_FALSE(ink.boxed) << s << " draws a glyph, not a box";
    }
    Ink word = render("Привет, мир");
    EXPECT_GT(word.x1 - word.x0, 150) << "a Cyrillic phrase spans its width";
    // The field starts at (20, 20), so no ink may lie further left or higher.
    EXPECT_GE(word.x0, 20);
    EXPECT_GE(word.y0, 20);
}

// A field painted, then changed, paints as a field made with the change.
TEST_F(PainterTest, AChangedTextFieldPaintsAsANewOneWithTheChange) {
    // Both fields in each case are made from this one definition, so apart from their names they
    // differ in when the change is made.
    TextDef def;
    def.text = "Hola mundo, una frase larga";
    def.size = 24;
    def.width = 300, def.height = 120;
    def.color = Rgb(0);
    struct Case {
        const char* what;
        std::function<void(TextField&)> change;
    };
    const Case cases[] = {
        {"text", [](TextField& f) { f.setText("Adiós, hasta luego"); }},
        {"appended text", [](TextField& f) { f.appendText(" y más"); }},
        {"size", [](TextField& f) { f.setSize(32); }},
        {"bold", [](TextField& f) { f.setBold(true); }},
        {"alignment", [](TextField& f) { f.setAlign(TextAlign::Right); }},
        {"wrapping", [](TextField& f) { f.setWordWrap(true); }},
        {"width of a wrapping field",
         [](TextField& f) {
             // The width decides the line breaks only when the field wraps, so wrapping is turned
             // on first.
             f.setWordWrap(true);
             f.setWidth(120);
         }},
        {"colour", [](TextField& f) { f.setColor(0x0000FF); }},
    };
    auto picture = [&](const ClipPtr& field) {
        ClipPtr r = root();
        field->setX(20), field->setY(20);
        r->addChild(field);
        painter.render(*r);
        // The bytes are copied because the next render writes into the same painter. Without the
        // copy, both pictures would show the later field.
        std::vector<uint8_t> pixels(painter.data(),
                                    painter.data() + size_t(painter.stride()) * painter.height());
        r->removeChild(field);
        return pixels;
    };
    for (const Case& c : cases) {
        ClipPtr changed = Clip::createText(def, "txtChanged");
        // This first painting is thrown away. It gives the field a chance to keep something, such
        // as a finished layout, that the change must then renew. The fresh field gets the same
        // change before it is painted at all.
        picture(changed);
        c.change(*changed->textField());
        ClipPtr fresh = Clip::createText(def, "txtFresh");
        c.change(*fresh->textField());
        // The pictures are compared byte for byte with no tolerance, so a shift of one pixel in
        // one glyph fails the case.
        EXPECT_TRUE(picture(changed) == picture(fresh)) << c.what;
    }
}

TEST_F(PainterTest, SelectedTextLiesOnAHighlightAndOnlyItsPartDoes) {
    TextDef def;
    def.text = "Hola mundo";
    def.size = 30;
    def.width = 400, def.height = 60;
    def.color = Rgb(0);
    ClipPtr r = root();
    ClipPtr t = Clip::createText(def, "txtLog");
    r->addChild(t);
    // Counts the pixels in one column whose blue is more than 60 above their red. Black text,
    // white ground and the greys between them have equal channels and do not count. The 60 rows
    // are the height of the field, which lies at the origin.
    auto blueAt = [&](int x) {
        int blue = 0;
        for (int y = 0; y < 60; ++y) {
            const Color c = painter.pixel(x, y);
            if (c.b > c.r + 60) ++blue;
        }
        return blue;
    };
    painter.render(*r);
    EXPECT_EQ(blueAt(10), 0) << "no selection, no highlight";
    // The end index is exclusive: 0 to 4 takes the four letters and leaves the space out.
    t->textField()->setSelection(0, 4);  // "Hola"
    painter.render(*r);
    EXPECT_GT(blueAt(10), 10) << "the selected word lies on the highlight";
    // The field starts at x = 0, so this column falls near the end of the last word.
    EXPECT_EQ(blueAt(t->textField()->textWidth() - 4), 0) << "the rest of the text does not";
    t->textField()->setText("Adios");
    painter.render(*r);
    EXPECT_EQ(blueAt(10), 0) << "a new text drops the selection";
}

TEST_F(PainterTest, PngHoldsTheImage) {
    ClipPtr r = root();
    r->addChild(clipWith({FilledRect(0, 0, 40, 40, kRed)}));
    // A blue background differs from the white used elsewhere, so the file must hold the colour
    // passed here.
    painter.render(*r, 0x0000FF);
    std::string dir = ::testing::TempDir();
    std::string path = dir + "/painter_test.png";
    std::string error;
    ASSERT_TRUE(painter.writePng(path, &error)) << error;
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    // cairo reports a failed load through the status of the surface and not by returning null, so
    // this has to come before the pixels are read.
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    // 800 by 500 is the size of a Painter made without arguments, as the fixture makes it.
    EXPECT_EQ(cairo_image_surface_get_width(back), 800);
    EXPECT_EQ(cairo_image_surface_get_height(back), 500);
    auto at = [&](int x, int y) {
        const uint8_t* d = cairo_image_surface_get_data(back);
        // The stride counts bytes and a pixel takes four. cairo stores each as a 32-bit word in
        // the machine's own byte order with alpha or an unused byte on top. The mask drops that
        // byte and leaves 0xRRGGBB, which compares directly with kRed and kBlue.
        return *reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(back) + x * 4) &
               0xFFFFFF;
    };
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(100, 100), kBlue) << "the background colour";
    // The caller owns a surface that cairo creates, so it is released here.
    cairo_surface_destroy(back);
    unlink(path.c_str());

    // The folder does not exist, so the write must fail, and the message must name the path that
    // was tried.
    EXPECT_FALSE(painter.writePng(dir + "/no/such/folder/x.png", &error));
    EXPECT_NE(error.find("no/such/folder/x.png"), std::string::npos) << error;
}

// The image is made when it is first used: whatever comes first finds a
// clear image of the painter's size.
TEST_F(PainterTest, AnUnpaintedPainterHoldsAClearImageOfItsSize) {
    // The first entry does nothing, which leaves the data() call in the loop as the first use of
    // that painter.
    const std::vector<std::pair<const char*, std::function<void(Painter&)>>> firstUses = {
        {"pixels read", [](Painter&) {}},
        {"region repainted",
         [this](Painter& p) {
             ClipPtr r = root();
             r->addChild(clipWith({FilledRect(0, 0, 40, 40, kRed)}));
             DamageRegion region;
             // The region is smaller than the red rect on purpose. Pixel (30, 30) lies inside the
             // rect but outside the region, so it must stay clear.
             region.rects.push_back({0, 0, 20, 20});
             p.renderRegion(*r, region);
         }},
    };
    for (const auto& [what, use] : firstUses) {
        // Each way of first use gets a painter of its own, as an image made by one would hide a
        // fault in the next.
        Painter fresh(64, 32);
        use(fresh);
        ASSERT_NE(fresh.data(), nullptr) << what;
        // A row may be longer than its 64 pixels of four bytes, so the stride is only given a
        // lower limit.
        EXPECT_GE(fresh.stride(), 64 * 4) << what;
        EXPECT_EQ(fresh.pixel(30, 30).a, 0) << what << ": untouched pixels stay clear";
        std::string path = ::testing::TempDir() + "/painter_fresh.png", error;
        EXPECT_TRUE(fresh.writePng(path, &error)) << what << ": " << error;
        unlink(path.c_str());
    }
}

TEST_F(PainterTest, DrawnPixelBoundsUseThePainter) {
    InstallClipPainter();
    ClipPtr r = root();
    // The white square is far larger than the dot. If it counted as drawn, the box would be 300
    // wide and start at 100.
    ClipPtr holder = clipWith({FilledRect(0, 0, 300, 300, 0xFFFFFF)});  // white counts as empty
    ClipPtr dot = clipWith({FilledRect(10, 20, 30, 40, kRed)});
    holder->setX(100), holder->setY(50);
    r->addChild(holder);
    holder->addChild(dot);
    auto box = DrawnPixelBounds(*holder, nullptr);
    ASSERT_TRUE(box.has_value());
    // The holder's place adds to that of the dot inside it: 100 + 10 = 110 across and 50 + 20 = 70
    // down.
    EXPECT_NEAR(box->x, 110, 1);
    EXPECT_NEAR(box->y, 70, 1);
    EXPECT_NEAR(box->width, 30, 1);
    EXPECT_NEAR(box->height, 40, 1);
}

}  // namespace
}  // namespace rt
