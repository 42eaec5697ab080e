#include "runtime/TextLayout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

TextStyle Style(double size = 15, double wrap = 0) {
    TextStyle s;
    s.size = size;
    s.wrapWidth = wrap;
    return s;
}

TEST(TextLayoutTest, MeasuresEveryLanguagesLetters) {
    struct Row {
        const char* lang;
        const char* text;
    };
    const Row rows[] = {
        {"Spanish", "¿Dónde está la llave? Añade más"},
        {"Portuguese", "Não há saída, coração"},
        {"French", "Où est la clé ? Ça suffit, garçon"},
        {"German", "Schlüssel für die Tür, groß"},
        {"Italian", "Perché è così difficile"},
        {"Russian", "Где ключ? Это дверь, съешь ещё"},
        {"English", "Where is the key"},
    };
    double height = 0;
    for (auto& r : rows) {
        TextMetrics m = MeasureText(r.text, Style());
        EXPECT_GT(m.width, 100) << r.lang;
        EXPECT_EQ(m.lines.size(), 1u) << r.lang;
        if (height == 0) height = m.height;
        EXPECT_NEAR(m.height, height, 1) << r.lang << ": one line of one font";
    }
    EXPECT_GT(MeasureText("ключ", Style(30)).width, MeasureText("ключ", Style(15)).width * 1.8);
    TextStyle bold = Style();
    bold.bold = true;
    EXPECT_GT(MeasureText("Bold words here", bold).width, MeasureText("Bold words here", Style()).width);
}

TEST(TextLayoutTest, WrapsAtWordsWithinTheWidthAndBreaksOnNewlines) {
    const std::string text = "uno dos tres cuatro cinco seis siete ocho nueve diez";
    TextMetrics one = MeasureText(text, Style());
    TextMetrics wrapped = MeasureText(text, Style(15, 120));
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_GT(wrapped.lines.size(), 2u);
    for (auto& l : wrapped.lines) EXPECT_LE(l.width, 120.5);
    EXPECT_NEAR(wrapped.height, wrapped.lines.back().y + wrapped.lines.back().height, 0.01);
    EXPECT_EQ(MeasureText("a\nb\rc", Style()).lines.size(), 3u);
}

TEST(TextLayoutTest, BrokenUtf8IsRepairedNotRefused) {
    TextMetrics m = MeasureText("abc\xff\xfe def", Style());
    EXPECT_GT(m.width, MeasureText("abc", Style()).width);
}

TEST(TextFieldTest, AutoSizeFitsTheTextAndKeepsItsEdge) {
    ClipPtr c = Clip::create(ClipKind::Text, "txtPopUp");
    TextField& f = *c->textField();
    c->setX(100);
    f.setWidth(300);
    f.setText("Hola");
    EXPECT_EQ(f.width(), 300) << "no auto-size: the box stays";
    f.setAutoSize(AutoSize::Left);
    EXPECT_NEAR(f.width(), f.textWidth() + 4, 1e-9);
    EXPECT_NEAR(f.height(), f.textHeight() + 4, 1e-9);
    EXPECT_EQ(c->x(), 100) << "auto-size left keeps the left edge";
    double w = f.width();
    f.setWidth(500);
    EXPECT_EQ(f.width(), w) << "setting the width of an auto-sized single line changes nothing";
    EXPECT_NEAR(c->width(), w, 1e-9);

    f.setAutoSize(AutoSize::None);
    f.setWidth(200);
    f.setAutoSize(AutoSize::Center);
    EXPECT_NEAR(c->x() + f.width() / 2, 200, 1e-9) << "auto-size center keeps the centre";

    f.setAutoSize(AutoSize::Left);
    f.setWordWrap(true);
    f.setWidth(80);
    f.setText("una frase bastante larga para varias líneas");
    EXPECT_EQ(f.width(), 80) << "a wrapping field keeps its width";
    EXPECT_GT(f.numLines(), 2);
    EXPECT_NEAR(f.height(), f.textHeight() + 4, 1e-9);
    double tall = f.height();
    f.setWidth(400);
    EXPECT_LT(f.height(), tall) << "a wider field needs fewer lines";
}

TEST(TextFieldTest, ScrollsByWholeLines) {
    ClipPtr c = Clip::createText(TextDef{});
    TextField& f = *c->textField();
    f.setWordWrap(false);
    std::string text;
    for (int i = 1; i <= 10; ++i) text += "line " + std::to_string(i) + (i < 10 ? "\n" : "");
    f.setText(text);
    ASSERT_EQ(f.numLines(), 10);
    double lineH = f.lines()[1].y - f.lines()[0].y;
    f.setHeight(4 + 3 * lineH + 1);  // room for three lines
    EXPECT_EQ(f.scrollV(), 1);
    EXPECT_EQ(f.bottomScrollV(), 3);
    EXPECT_EQ(f.maxScrollV(), 8);
    f.setScrollV(99);
    EXPECT_EQ(f.scrollV(), 8) << "clamped";
    EXPECT_EQ(f.bottomScrollV(), 10);
    f.setScrollV(-3);
    EXPECT_EQ(f.scrollV(), 1);

    f.setScrollV(4);
    struct Row {
        double x, y;
        int line;
    };
    const Row rows[] = {{5, 5, 3}, {5, 2 + lineH + 1, 4}, {5, 2 + 2.5 * lineH, 5}, {-1, 5, -1}, {5, 500, -1}};
    for (auto& r : rows) EXPECT_EQ(f.lineIndexAtPoint(r.x, r.y), r.line) << r.x << "," << r.y;

    f.setText("short");
    EXPECT_EQ(f.scrollV(), 1) << "less text, less scrolling";
    EXPECT_EQ(f.maxScrollV(), 1);
}

TEST(TextFieldTest, FieldsFromTheirDefinition) {
    TextDef d;
    d.text = "VERSION";
    d.color = Color{0x50, 0x00, 0x00};
    d.size = 17;
    d.align = "right";
    d.width = 120;
    d.height = 30;
    d.wordWrap = false;
    d.autoSize = "none";
    ClipPtr c = Clip::createText(d, "txtVersion");
    const TextField& f = *c->textField();
    EXPECT_EQ(f.color(), 0x500000u);
    EXPECT_EQ(f.align(), TextAlign::Right);
    EXPECT_EQ(f.size(), 17);
    EXPECT_EQ(c->width(), 120);
    EXPECT_EQ(c->height(), 30);
    EXPECT_NEAR(DrawOffsetX(f, f.textWidth()) + f.textWidth(), 118, 1e-9)
        << "right-aligned within the gutter";
    EXPECT_TRUE(c->hitTestPoint(119, 29, true)) << "a field is hit anywhere in its box";
}

TEST(TextFieldTest, DrawingPutsInkInsideTheField) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 40);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    ClipPtr c = Clip::createText(TextDef{});
    TextField& f = *c->textField();
    f.setWidth(100);
    f.setHeight(40);
    f.setText("Ключ ñ");
    DrawTextField(cr, f);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    int inkLeft = 0, inkRight = 0;
    for (int y = 0; y < 40; ++y) {
        auto row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                               y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < 200; ++x)
            if (row[x] != 0xFFFFFFFFu) ++(x < 100 ? inkLeft : inkRight);
    }
    cairo_surface_destroy(s);
    EXPECT_GT(inkLeft, 50);
    EXPECT_EQ(inkRight, 0) << "clipped to the field";
}

}  // namespace
}  // namespace rt
