/*
 * Checks the bounds of what a clip really draws, with white counting as nothing, against a small
 * cairo painter. The fixture nests item in scene in root, with offsets and a stretch, so a box
 * measured in one clip's space differs from the same box in another's. The painter is set by a
 * call that names no clip, so it is shared state: the fixture installs it when built and clears it
 * when destroyed.
 */
#include "runtime/PixelBounds.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace rt {
namespace {

// A stand-in painter: fills the box of every drawn shape in its colour.
void PaintBoxes(cairo_t* cr, const Clip& clip, const Matrix& m) {
    for (const ShapeDef& s : clip.graphics().shapes()) {
        auto b = ShapeBounds(s);
        if (!b || !s.fill) continue;
        cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_set_matrix(cr, &cm);
        cairo_rectangle(cr, b->x, b->y, b->width, b->height);
        cairo_set_source_rgba(cr, s.fill->r / 255.0, s.fill->g / 255.0, s.fill->b / 255.0, s.fill->a);
        cairo_fill(cr);
    }
    // The child's own matrix applies first and m after it, so nested shapes land in the space m
    // maps to. A hidden child is skipped together with everything below it.
    for (auto& c : clip.children())
        if (c->visible()) PaintBoxes(cr, *c, m * c->localMatrix());
}

void Fill(const ClipPtr& c, uint32_t rgb, double x, double y, double w, double h) {
    c->graphics().beginFill(rgb);
    c->graphics().drawRect(x, y, w, h);
    c->graphics().endFill();
}

struct PixelBoundsFixture : ::testing::Test {
    ClipPtr root = Clip::create(ClipKind::MovieClip, "root");
    ClipPtr scene = root->addChild(Clip::create(ClipKind::MovieClip, "scene"));
    ClipPtr item = scene->addChild(Clip::create(ClipKind::MovieClip, "item"));

    PixelBoundsFixture() {
        SetClipPainter(PaintBoxes);
        scene->setX(50);
        scene->setScaleX(2);
        item->setX(10);
        item->setY(10);
        Fill(item, 0xFFFFFF, 0, 0, 100, 100);  // a white card
        Fill(item, 0x000000, 20, 30, 10, 5);   // a black mark on it
    }
    ~PixelBoundsFixture() override { SetClipPainter(nullptr); }
};

TEST_F(PixelBoundsFixture, WhiteCountsAsEmpty) {
    auto own = DrawnPixelBounds(*item, item.get());
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, (Rect{20, 30, 10, 5}));
    auto inRoot = DrawnPixelBounds(*item, root.get());
    ASSERT_TRUE(inRoot);
    // x is 50 + 2 * (10 + 20) = 110 and y is 10 + 30 = 40; only the width doubles, because scene
    // scales x alone.
    EXPECT_EQ(*inRoot, (Rect{110, 40, 20, 5})) << "measured in the target's space";
    EXPECT_EQ(item->getBounds(root.get()), (Rect{70, 10, 200, 100})) << "plain bounds include the white";
}

TEST_F(PixelBoundsFixture, NothingButWhiteOrNoPainterGivesNothing) {
    ClipPtr blank = scene->addChild(Clip::create());
    Fill(blank, 0xFFFFFF, 0, 0, 30, 30);
    EXPECT_FALSE(DrawnPixelBounds(*blank, root.get()));
    EXPECT_FALSE(DrawnPixelBounds(*Clip::create(), nullptr)) << "an empty clip";
    SetClipPainter(nullptr);
    EXPECT_FALSE(HasClipPainter());
    EXPECT_FALSE(DrawnPixelBounds(*item, root.get()));
}

TEST_F(PixelBoundsFixture, AFinerBitmapGivesFinerBounds) {
    ClipPtr dot = scene->addChild(Clip::create());
    Fill(dot, 0x000000, 0.25, 0.25, 0.5, 0.5);
    // At 4 the dot's edges, 0.25 and 0.75, fall on pixel edges 1 and 3, so the bounds come out
    // exact; at 1 the dot lies inside a single pixel.
    auto coarse = DrawnPixelBounds(*dot, dot.get(), 1);
    auto fine = DrawnPixelBounds(*dot, dot.get(), 4);
    ASSERT_TRUE(coarse && fine);
    EXPECT_EQ(*fine, (Rect{0.25, 0.25, 0.5, 0.5}));
    EXPECT_GE(coarse->width, 1);
}

}  // namespace
}  // namespace rt
