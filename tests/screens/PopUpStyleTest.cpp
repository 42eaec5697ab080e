/*
 * Pins the layout helpers of the pop-up boxes to fixed numbers: the box fitted around a text, the
 * path of a rounded outline and the fill colour. The helpers take plain values and return their
 * result, so no game world is set up.
 */
#include "screens/PopUpStyle.h"

#include <gtest/gtest.h>

namespace {
TEST(PopUpStyleTest, BoxFittingPerCase) {
    const BoxRect box{10, 20, 200, 60};
    struct Row {
        bool balloon, caption;
        double x, y, w, h, radius;
        const char* why;
    } rows[] = {
        {true, false, 8, 17.6, 204, 60.8, 20, "balloon: 2 px margin, 0.95 height, 2.4 above"},
        {true, true, 8, 17.6, 204, 60.8, 20, "a balloon wins over the caption form"},
        {false, true, 7, 23, 200, 30, 0, "caption: half height, 3 px below the top"},
        {false, false, 7, 15, 200, 60, 0, "square box: 3 left, 5 above"},
    };
    // For the balloon the margin is added before the scaling: 60 + 2 * 2 = 64, and 64 * 0.95 =
    // 60.8.
    for (const auto& r : rows) {
        PopUpBox b = FitPopUpBox(box, r.balloon, r.caption);
        EXPECT_DOUBLE_EQ(b.place.x, r.x) << r.why;
        EXPECT_DOUBLE_EQ(b.place.y, r.y) << r.why;
        EXPECT_DOUBLE_EQ(b.width, r.w) << r.why;
        EXPECT_DOUBLE_EQ(b.height, r.h) << r.why;
        EXPECT_DOUBLE_EQ(b.radius, r.radius) << r.why;
    }
}

TEST(PopUpStyleTest, RoundedBoxOutlineIsClosedAndStaysInsideItsSize) {
    rt::ShapeDef s = RoundedBoxShape(100, 40, 20, 2, 0x000000, 1, 0xFFFFCC, 1);
    ASSERT_EQ(s.kind, rt::ShapeDef::Kind::Path);
    ASSERT_EQ(s.ops, "MLQLQLQLQZ");
    // One point for M, then four pairs of a line (2 numbers) and a corner curve (4 numbers): 2 + 4
    // * 6 = 26.
    ASSERT_EQ(s.args.size(), 2u + 4 * (2 + 4));
    EXPECT_DOUBLE_EQ(s.args.front(), 20);
    EXPECT_DOUBLE_EQ(s.args[1], 0);
    EXPECT_DOUBLE_EQ(s.args[s.args.size() - 2], 20) << "ends where it started";
    EXPECT_DOUBLE_EQ(s.args.back(), 0);
    // The pairs include the curves' control points; a quadratic curve stays within the hull of its
    // points, so this bounds the whole outline.
    for (size_t i = 0; i < s.args.size(); i += 2) {
        EXPECT_GE(s.args[i], 0);
        EXPECT_LE(s.args[i], 100);
        EXPECT_GE(s.args[i + 1], 0);
        EXPECT_LE(s.args[i + 1], 40);
    }
    ASSERT_TRUE(s.fill.has_value());
    EXPECT_EQ(s.fill->r, 0xFF);
    EXPECT_EQ(s.fill->b, 0xCC);
    EXPECT_DOUBLE_EQ(s.strokeWidth, 2);
}

TEST(PopUpStyleTest, FillColours) {
    EXPECT_EQ(PopUpFillColor("A", false), 0xFFFFCCu);
    EXPECT_EQ(PopUpFillColor("B", false), 0xFFFFFFu);
    EXPECT_EQ(PopUpFillColor("", false), 0xFFFFFFu);
    EXPECT_EQ(PopUpFillColor("A", true), 0x000000u);
}
}  // namespace
