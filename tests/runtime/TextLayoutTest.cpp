/*
 * Checks text measuring, drawing through cairo, and the layouts fields keep between draws.
 * Measuring tests compare results with each other rather than with fixed sizes, since exact widths
 * depend on the installed fonts. Drawing tests paint onto a white image in memory and read its
 * pixels back.
 */
#include "runtime/TextLayout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Damage.h"

namespace rt {
namespace {

// A wrap width of 0 means no wrapping: lines then end just at line breaks in the text.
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
        // The first row sets the height the others are held to, so a script drawn from a taller
        // substitute font would show up here.
        if (height == 0) height = m.height;
        EXPECT_NEAR(m.height, height, 1) << r.lang << ": one line of one font";
    }
    // Twice the size should give about twice the width; 1.8 leaves room for rounding of glyph
    // widths.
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
    // The bytes 0xff and 0xfe never occur in valid UTF-8. A width above that of "abc" shows that
    // measuring did not stop at the first of them.
    TextMetrics m = MeasureText("abc\xff\xfe def", Style());
    EXPECT_GT(m.width, MeasureText("abc", Style()).width);
}

TEST(TextFieldTest, DrawingPutsInkInsideTheField) {
    // The image is twice as wide as the field, so ink that escapes the clip lands in the right
    // half and is counted there.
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
    // Cairo asks for a flush before the pixels of a surface are read directly.
    cairo_surface_flush(s);
    int inkLeft = 0, inkRight = 0;
    for (int y = 0; y < 40; ++y) {
        // The stride is in bytes and may exceed 4 * width, so the row's address is worked out on
        // the byte pointer before the cast to pixels.
        auto row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                               y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < 200; ++x)
            if (row[x] != 0xFFFFFFFFu) ++(x < 100 ? inkLeft : inkRight);
    }
    cairo_surface_destroy(s);
    EXPECT_GT(inkLeft, 50);
    EXPECT_EQ(inkRight, 0) << "clipped to the field";
}

// The field drawn alone on a white image: its pixels.
std::vector<uint8_t> DrawnAlone(const TextField& f) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    DrawTextField(cr, f);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    // The pixels belong to the surface, so they are copied out before it is destroyed.
    std::vector<uint8_t> pixels(data, data + size_t(cairo_image_surface_get_stride(s)) * 30);
    cairo_surface_destroy(s);
    return pixels;
}

// The tracker is local, yet its takes age the layouts of fields it knows nothing about, so the
// count they are aged by must outlive it.
void PassGenerations(int n) {
    DamageTracker frames;
    for (int i = 0; i < n; ++i) frames.take(1, 1);
}

TEST(TextFieldTest, LayoutsOfFieldsLeftUndrawnAreLetGoAndDrawTheSameAgain) {
    auto field = [](const char* text) {
        ClipPtr c = Clip::createText(TextDef{});
        c->textField()->setWidth(120);
        c->textField()->setHeight(30);
        c->textField()->setText(text);
        return c;
    };
    ClipPtr a = field("Ключ ñ"), b = field("door"), gone = field("gone");
    const std::vector<uint8_t> first = DrawnAlone(*a->textField());
    DrawnAlone(*b->textField());
    DrawnAlone(*gone->textField());
    EXPECT_NE(a->textField()->paintCache(), nullptr);
    gone.reset();  // a field let go with its layout kept leaves nothing behind

    PassGenerations(3);
    // Drawing b before looking at a gives the cache a chance to drop old layouts during a draw;
    // the test doesn't require the passing of frames alone to do it.
    DrawnAlone(*b->textField());
    EXPECT_NE(a->textField()->paintCache(), nullptr) << "drawn a few frames ago";
    PassGenerations(1000);
    DrawnAlone(*b->textField());
    EXPECT_EQ(a->textField()->paintCache(), nullptr) << "not drawn for many frames";
    EXPECT_NE(b->textField()->paintCache(), nullptr) << "just drawn";
    // The layout is built afresh here, and every byte must match the first drawing.
    EXPECT_EQ(DrawnAlone(*a->textField()), first);
    EXPECT_NE(a->textField()->paintCache(), nullptr);
}

}  // namespace
}  // namespace rt
