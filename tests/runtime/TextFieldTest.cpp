/*
 * Checks how a text field's box, scrolling and selection follow its text. Each test builds a clip,
 * takes the field out of it and changes one setting at a time, so later checks in a test depend on
 * the state left by earlier ones. Box sizes are compared with the measured text plus 4, a gutter
 * of 2 on each side, so the checks don't depend on the font's exact widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Clip.h"
#include "runtime/TextLayout.h"

namespace rt {
namespace {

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
    // The box was x 100 and width 200, so its centre is 100 + 200 / 2 = 200. Shrinking to the text
    // has to move x right to hold that point.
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
    // The 4 is the gutter above and below, and the extra 1 keeps rounding from losing the third
    // line. With 10 lines and 3 in view, the last scroll position is 10 - 3 + 1 = 8.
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
    // Scroll positions count from 1 but line indexes from 0, so at scroll 4 the top line has index
    // 3. Points outside the box give -1.
    const Row rows[] = {{5, 5, 3}, {5, 2 + lineH + 1, 4}, {5, 2 + 2.5 * lineH, 5}, {-1, 5, -1}, {5, 500, -1}};
    for (auto& r : rows) EXPECT_EQ(f.lineIndexAtPoint(r.x, r.y), r.line) << r.x << "," << r.y;

    f.setText("short");
    EXPECT_EQ(f.scrollV(), 1) << "less text, less scrolling";
    EXPECT_EQ(f.maxScrollV(), 1);
}

TEST(TextFieldTest, ASelectionHoldsWholeLettersWithinTheText) {
    ClipPtr c = Clip::createText(TextDef{});
    TextField& f = *c->textField();
    f.setText("Ñandú");  // Ñ and ú are two bytes each
    f.selectAll();
    EXPECT_EQ(f.selectedText(), "Ñandú");
    // In bytes, Ñ is 0-1, a 2, n 3, d 4 and ú 5-6. Start 1 moves back to 0, and end 5 is
    // exclusive.
    f.setSelection(1, 5);  // inside Ñ .. inside ú
    EXPECT_EQ(f.selectionBegin(), 0u);
    EXPECT_EQ(f.selectedText(), "Ñand");
    f.setSelection(4, 99);
    EXPECT_EQ(f.selectedText(), "dú");
    f.setSelection(5, 2);
    EXPECT_FALSE(f.hasSelection()) << "an end before the start selects nothing";
    f.selectAll();
    f.appendText("!");
    EXPECT_EQ(f.selectedText(), "Ñandú") << "text added after keeps the selection";
    f.setText("x");
    EXPECT_FALSE(f.hasSelection());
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
    // The right edge is the width 120 less the gutter of 2.
    EXPECT_NEAR(DrawOffsetX(f, f.textWidth()) + f.textWidth(), 118, 1e-9)
        << "right-aligned within the gutter";
    EXPECT_TRUE(c->hitTestPoint(119, 29, true)) << "a field is hit anywhere in its box";
}

}  // namespace
}  // namespace rt
