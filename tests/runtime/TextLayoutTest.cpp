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
