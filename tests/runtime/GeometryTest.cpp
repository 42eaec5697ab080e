/*
 * Checks hit testing and bounding boxes at two levels: single shape definitions, then trees of
 * clips whose boxes pass through nested transforms. Shape results are compared with hand-worked
 * points and with a box rebuilt from the outline's points. The clip tests share a small fixture
 * tree, with a scaled branch, a hidden clip and a mirrored one, and convert points and boxes
 * between its coordinate spaces. Two further tests ask for boxes before and after a change,
 * because a clip may answer from a box it has kept. Such tests depend on order: the box has to be
 * asked for first, or there is nothing kept that could go stale.
 */
#include "runtime/Geometry.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/Clip.h"
#include "runtime/Library.h"

namespace rt {
namespace {

// Sets only the kind and an opaque black fill; the caller still has to give size, points and any
// stroke.
ShapeDef Filled(ShapeDef::Kind k) {
    ShapeDef s;
    s.kind = k;
    s.fill = Color{0, 0, 0, 1};
    return s;
}

TEST(GeometryTest, PointInShape) {
    ShapeDef rect = Filled(ShapeDef::Kind::Rect);
    rect.x = 10, rect.y = 10, rect.w = 20, rect.h = 10;
    ShapeDef round = Filled(ShapeDef::Kind::RoundRect);
    round.w = 100, round.h = 100, round.radius = 30;
    ShapeDef ellipse = Filled(ShapeDef::Kind::Ellipse);
    ellipse.w = 100, ellipse.h = 50;
    // The inner vertex (50, 50) cuts the notch. At y = 10 the left arm runs from x = 5 on the
    // outer edge to x = 10 on the inner one, so (8, 10) is inside, while (50, 20) lies above the
    // inner vertex and is outside.
    ShapeDef vee = Filled(ShapeDef::Kind::Polygon);  // concave: a V opening upwards
    vee.points = {0, 0, 50, 100, 100, 0, 50, 50};
    ShapeDef line;
    line.kind = ShapeDef::Kind::Line;
    line.points = {0, 0, 100, 0};
    line.stroke = Color{};
    // Half of the width counts on each side of the line: 1.9 is within 2 and 2.5 is not. The point
    // (103, 0) is 3 past the end, too far for any cap of half the width.
    line.strokeWidth = 4;
    ShapeDef bump = Filled(ShapeDef::Kind::Path);  // a quadratic arch over a base line
    // The curve peaks halfway to its control point, at y = -50, so the rows probe 10 units to
    // either side of that, at -40 and -60.
    bump.ops = "MQZ";
    bump.args = {0, 0, 50, -100, 100, 0};
    ShapeDef outline = Filled(ShapeDef::Kind::Rect);
    // With the fill gone only the stroke band takes hits: 1 unit to each side of the edge, so x =
    // 0.5 hits and the centre does not.
    outline.fill.reset();
    outline.stroke = Color{};
    outline.strokeWidth = 2;
    outline.w = 50, outline.h = 50;
    // A closed shape that paints nothing is still hit over its interior, whereas a line without a
    // stroke is not hit at all, even though its strokeWidth stays 4.
    ShapeDef area = vee;  // drawn with neither fill nor stroke
    area.fill.reset();
    ShapeDef bareLine = line;
    bareLine.stroke.reset();

    struct Row {
        const char* what;
        const ShapeDef& s;
        Point p;
        bool in;
    };
    // Two curved rows by number: round rect point (2, 2) is about 39.6 from the corner centre (30,
    // 30), beyond the radius of 30. For the ellipse, (5, 3) gives 0.81 + 0.77, more than 1, so it
    // is in the box but outside the curve.
    const Row rows[] = {
        {"rect inside", rect, {15, 15}, true},
        {"rect edge", rect, {30, 20}, true},
        {"rect outside", rect, {31, 15}, false},
        {"round rect cut corner", round, {2, 2}, false},
        {"round rect side", round, {2, 50}, true},
        {"ellipse centre", ellipse, {50, 25}, true},
        {"ellipse box corner", ellipse, {5, 3}, false},
        {"concave polygon arm", vee, {8, 10}, true},
        {"concave polygon body", vee, {50, 70}, true},
        {"concave polygon notch", vee, {50, 20}, false},
        {"line within half the stroke", line, {50, 1.9}, true},
        {"line beyond half the stroke", line, {50, 2.5}, false},
        {"line past its end", line, {103, 0}, false},
        {"curve under the arch", bump, {50, -40}, true},
        {"curve above the arch", bump, {50, -60}, false},
        {"outline on the stroke", outline, {0.5, 25}, true},
        {"outline hole", outline, {25, 25}, false},
        {"invisible area inside", area, {50, 70}, true},
        {"invisible area notch", area, {50, 20}, false},
        {"invisible area outside", area, {101, 1}, false},
        {"line without a stroke", bareLine, {50, 0.5}, false},
    };
    for (auto& r : rows) EXPECT_EQ(ShapeContains(r.s, r.p), r.in) << r.what;

    auto b = ShapeBounds(line);
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, (Rect{-2, -2, 104, 4})) << "strokes widen the bounds";
    ShapeDef broken = Filled(ShapeDef::Kind::Path);
    // One move and two lines need six numbers. With three given, the whole shape yields no box and
    // no hit, even at its valid starting point.
    broken.ops = "MLL";
    broken.args = {0, 0, 10};  // numbers missing
    EXPECT_FALSE(ShapeBounds(broken));
    EXPECT_FALSE(ShapeContains(broken, {0, 0}));
}

// The box is read without building the outline: it must be the very box of
// the outline's points (saved sizes are made of it), and leave out what the
// outline leaves out.
TEST(GeometryTest, BoundsAreTheBoxOfTheOutline) {
    auto shape = [](ShapeDef::Kind k, double x, double y, double w, double h) {
        ShapeDef s = Filled(k);
        s.x = x, s.y = y, s.w = w, s.h = h;
        return s;
    };
    ShapeDef round = shape(ShapeDef::Kind::RoundRect, 3.7, -11.3, 97.1, 41.9);
    round.radius = 13.3;
    ShapeDef square = round;
    square.radius = 0;
    ShapeDef ellipse = shape(ShapeDef::Kind::Ellipse, -7.1, 2.3, 33.3, 71.9);
    ShapeDef stroked = ellipse;
    stroked.stroke = Color{};
    stroked.strokeWidth = 3.3;
    ShapeDef lonePoint = Filled(ShapeDef::Kind::Polygon);
    lonePoint.points = {5, 6};
    ShapeDef path = Filled(ShapeDef::Kind::Path);  // a lone move, a curve, a closed dot, a line
    path.ops = "MMQZMZLL";
    // Each M and L takes two numbers, Q takes four and Z none, which makes 14 in all. The second M
    // starts the curve at (1.1, 2.2), and (900, 900) is the dot closed by the Z after it.
    path.args = {-500, -500, 1.1, 2.2, 40.7, -30.3, 80.9, 5.5, 900, 900, 20, 21, 22, 23};
    ShapeDef loneMove = Filled(ShapeDef::Kind::Path);
    loneMove.ops = "MLM";
    loneMove.args = {0, 0, 10, 10, 99, 99};

    struct Row {
        const char* what;
        const ShapeDef& s;
    };
    const Row rows[] = {{"round rect", round},
                        {"square corners", square},
                        {"ellipse", ellipse},
                        {"stroked ellipse", stroked},
                        {"one-point polygon", lonePoint},
                        {"path", path},
                        {"path ending in a move", loneMove}};
    for (const Row& r : rows) {
        // Stays empty when the outline has no points, so the comparison would then expect
        // ShapeBounds to give no box either. A zero-size Rect stands for each point, which lets
        // united() grow the box point by point.
        std::optional<Rect> box;
        for (const Polyline& pl : ShapeOutline(r.s))
            for (const Point& p : pl.points)
                box = box ? box->united(Rect{p.x, p.y, 0, 0}) : Rect{p.x, p.y, 0, 0};
        // The outline follows the shape's edge, not its stroke, so the expected box grows by half
        // the width on every side: 1.65 for the stroked ellipse.
        if (box && r.s.stroke) {
            const double h = r.s.strokeWidth / 2;
            box = Rect{box->x - h, box->y - h, box->width + 2 * h, box->height + 2 * h};
        }
        EXPECT_EQ(ShapeBounds(r.s), box) << r.what;
    }
    EXPECT_EQ(ShapeBounds(loneMove), (Rect{0, 0, 10, 10})) << "a move with nothing after it adds nothing";
    EXPECT_EQ(ShapeBounds(lonePoint), (Rect{5, 6, 0, 0}));
    const std::optional<Rect> p = ShapeBounds(path);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 1.1) << "the lone move to (-500, -500) is left out";
    EXPECT_DOUBLE_EQ(p->right(), 900) << "a closed one-point polyline counts";
}

TEST(GeometryTest, MatricesComposeAndInvert) {
    Matrix m = Matrix::transform(100, 50, -2, 3, 90);
    // The round trip mixes a move, a mirrored uneven scale and a quarter turn. The turn goes
    // through floating-point sine and cosine, hence the tolerance.
    Point p{4, 5};
    Point q = m.apply(p);
    Point back = m.inverse().apply(q);
    EXPECT_NEAR(back.x, 4, 1e-9);
    EXPECT_NEAR(back.y, 5, 1e-9);
    // Scaling first takes (1, 1) to (2, 2), then the move gives (3, 4). The opposite order would
    // give (4, 6).
    Matrix t = Matrix::translation(1, 2) * Matrix::transform(0, 0, 2, 2, 0);
    EXPECT_EQ(t.apply(Point{1, 1}), (Point{3, 4})) << "the right-hand matrix applies first";
    Matrix zero = Matrix::transform(0, 0, 0, 1, 0);
    EXPECT_FALSE(zero.invertible());
    EXPECT_EQ(zero.inverse().apply(Point{5, 5}), (Point{5, 5}))
        << "a singular matrix inverts to the identity";
}

// stage ─ scene (x 100, scale 2) ─ item (x 10, y 10, 20×10 box; hidden)
//       └ other (x 400, mirrored, 20×10 box)
struct BoundsFixture : ::testing::Test {
    ClipPtr stage = Clip::create(ClipKind::MovieClip, "root");
    ClipPtr scene = Clip::create(ClipKind::MovieClip, "scene");
    ClipPtr item = Clip::create(ClipKind::MovieClip, "item");
    ClipPtr other = Clip::create(ClipKind::MovieClip, "other");

    // Draws a filled box from the clip's own origin, so a negative scale extends it to the left of
    // the clip's x.
    static void box(const ClipPtr& c, double w, double h) {
        c->graphics().beginFill(0);
        c->graphics().drawRect(0, 0, w, h);
        c->graphics().endFill();
    }
    BoundsFixture() {
        stage->addChild(scene);
        stage->addChild(other);
        scene->addChild(item);
        scene->setX(100);
        scene->setScaleX(2);
        scene->setScaleY(2);
        item->setX(10);
        item->setY(10);
        box(item, 20, 10);
        item->setVisible(false);
        other->setX(400);
        other->setScaleX(-1);
        box(other, 20, 10);
    }
};

TEST_F(BoundsFixture, BoundsInAnyTargetSpaceIncludingHiddenClips) {
    EXPECT_EQ(item->getBounds(item.get()), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(item->getBounds(scene.get()), (Rect{10, 10, 20, 10}));
    // From item to stage: x = 100 + 2 * 10 = 120 and y = 2 * 10 = 20, and the 20 by 10 box doubles
    // to 40 by 20. A null target gives the same box as the root here.
    EXPECT_EQ(item->getBounds(nullptr), (Rect{120, 20, 40, 20}));
    EXPECT_EQ(item->getBounds(stage.get()), (Rect{120, 20, 40, 20}));
    EXPECT_EQ(other->getBounds(stage.get()), (Rect{380, 0, 20, 10})) << "mirrored extends left";
    // Between branches the box goes up to the stage and back down through scene's inverse: (380 -
    // 100) / 2 = 140, and the size is halved.
    EXPECT_EQ(other->getBounds(scene.get()), (Rect{140, 0, 10, 5}));
    // The hidden item still counts: x from 120 to 160 and y from 20 to 40, joined with 380 to 400
    // and 0 to 10.
    EXPECT_EQ(stage->getBounds(stage.get()), (Rect{120, 0, 280, 40}));
    ClipPtr empty = scene->addChild(Clip::create());
    empty->setX(5);
    EXPECT_EQ(empty->getBounds(nullptr), (Rect{110, 0, 0, 0})) << "an empty clip is its origin";
}

// A timeline of `frames` frames: a 10-px square on frame 1, then a w x h
// shape from frame 2 on.
std::shared_ptr<SymbolDef> SmallThenLarge(int frames, double w, double h) {
    auto def = std::make_shared<SymbolDef>();
    def->frames = frames;
    ShapeDef small, large;
    small.w = small.h = 10;
    // Frames count from 1 and both ends of a range are included, so the two shapes never stand on
    // the same frame.
    small.toFrame = 1;
    large.w = w, large.h = h;
    large.fromFrame = 2;
    def->shapes = {small, large};
    return def;
}

// A clip's box is measured again when its frame stands on other shapes.
TEST(ClipBoundsTest, TheBoxFollowsTheShapesOfTheFrame) {
    auto def = SmallThenLarge(3, 40, 20);
    Library lib;
    ClipPtr c = lib.instantiate(def);
    c->stop();
    // Frame 3 keeps the shapes of frame 2, and the return to frame 1 makes sure the box can shrink
    // again. Each frame is asked twice, since the second answer may come from the kept box.
    const struct {
        int frame;
        Rect box;
    } steps[] = {{1, {0, 0, 10, 10}}, {2, {0, 0, 40, 20}}, {3, {0, 0, 40, 20}}, {1, {0, 0, 10, 10}}};
    for (const auto& step : steps) {
        c->gotoAndStop(step.frame);
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(c->getBounds(c.get()), step.box) << "frame " << step.frame << ", asked " << again + 1;
    }
}

// A clip keeps its measured box: after any change under it, the box it
// gives is the one a fresh measure gives, on the clip and on its parent.
TEST(ClipBoundsTest, AKeptBoxFollowsEveryChangeUnderTheClip) {
    // mid's timeline: a small shape on frame 1, a larger one from frame 2, and
    // on frame 3 a placed child keyed to move on frame 4.
    auto def = SmallThenLarge(4, 100, 100);
    ChildDef placed;
    placed.inlineSymbol = std::make_shared<SymbolDef>();
    placed.inlineSymbol->shapes = {def->shapes[0]};
    placed.fromFrame = 3;
    placed.x = 50;
    KeyDef moved;
    moved.frame = 4;
    moved.x = 90;
    placed.keys = {KeyDef{}, moved};
    def->children = {placed};

    struct Tree {
        // Declared first and so destroyed last, after the clips instantiated from it.
        Library lib;
        ClipPtr top = Clip::create(ClipKind::MovieClip, "top");
        ClipPtr mid, leaf = Clip::create(ClipKind::MovieClip, "leaf");
        ClipPtr text = Clip::create(ClipKind::Text, "text");
        ClipPtr elsewhere = Clip::create(ClipKind::MovieClip, "elsewhere");
    };
    const struct {
        const char* what;
        std::function<void(Tree&)> change;
    } rows[] = {
        {"leaf moved", [](Tree& t) { t.leaf->setX(-30); }},
        {"leaf moved down", [](Tree& t) { t.leaf->setY(70); }},
        {"leaf scaled", [](Tree& t) { t.leaf->setScaleX(3); }},
        {"leaf scaled down", [](Tree& t) { t.leaf->setScaleY(0.5); }},
        {"leaf turned", [](Tree& t) { t.leaf->setRotation(30); }},
        {"leaf widened", [](Tree& t) { t.leaf->setWidth(100); }},
        {"leaf drawn on", [](Tree& t) { t.leaf->graphics().drawRect(0, 0, 60, 60); }},
        {"leaf drawing cleared", [](Tree& t) { t.leaf->graphics().clear(); }},
        {"leaf line drawn", [](Tree& t) { t.leaf->graphics().lineTo(-80, -5); }},
        {"text written", [](Tree& t) { t.text->textField()->setText("a longer line of text"); }},
        {"text widened",
         [](Tree& t) {
             t.text->textField()->setAutoSize(AutoSize::None);
             // Measured midway so that boxes are kept again after the auto-size change; the width
             // set next must then replace them by itself.
             t.top->localBounds();
             t.mid->localBounds();
             t.text->textField()->setWidth(300);
         }},
        {"mid moved", [](Tree& t) { t.mid->setX(12); }},
        {"mid on other shapes", [](Tree& t) { t.mid->gotoAndStop(2); }},
        {"mid places a child", [](Tree& t) { t.mid->gotoAndStop(3); }},
        {"mid's child keyed to move",
         [](Tree& t) {
             t.mid->gotoAndStop(3);
             // Measured on frame 3 for the same reason: the step to frame 4 has to start from kept
             // boxes.
             t.top->localBounds();
             t.mid->localBounds();
             t.mid->gotoAndStop(4);
         }},
        {"child added", [](Tree& t) { t.leaf->addChild(t.elsewhere); }},
        {"child removed", [](Tree& t) { t.mid->removeChild(t.leaf); }},
        {"child taken elsewhere", [](Tree& t) { t.elsewhere->addChild(t.leaf); }},
        {"children removed", [](Tree& t) { t.mid->removeChildren(); }},
    };
    for (const auto& row : rows) {
        // A new tree for each row, so no change carries over into the next; only the definition is
        // shared.
        Tree t;
        t.mid = t.lib.instantiate(def);
        t.mid->stop();
        t.top->addChild(t.mid);
        t.mid->addChild(t.leaf);
        t.mid->addChild(t.text);
        t.leaf->setX(20);
        t.leaf->graphics().beginFill(0);
        t.leaf->graphics().drawRect(0, 0, 30, 80);
        t.text->textField()->setAutoSize(AutoSize::Left);
        t.text->textField()->setText("x");
        // Lies outside the other boxes on purpose: added under leaf, which is at x = 20, it starts
        // at (-30, -50) in mid and must enlarge the result.
        t.elsewhere->graphics().drawRect(-50, -50, 5, 5);
        // These calls make the clips keep their boxes before the change. Without them the later
        // localBounds() would have nothing old to return, and the test would pass whatever the
        // change did.
        const std::optional<Rect> before = t.top->localBounds();
        t.mid->localBounds();
        t.leaf->localBounds();
        row.change(t);
        // Guards the row itself: if the change left top's box as it was, a stale box would match
        // too and prove nothing.
        EXPECT_NE(t.top->measureLocalBounds(), before) << row.what << ": the change shows in the box";
        for (const ClipPtr& c : {t.top, t.mid, t.leaf})
            EXPECT_EQ(c->localBounds(), c->measureLocalBounds()) << row.what << ", on " << c->name();
    }
}

TEST_F(BoundsFixture, LocalAndGlobalPoints) {
    EXPECT_EQ(item->localToGlobal({0, 0}), (Point{120, 20}));
    // The inverse of the item's path: (140 - 120) / 2 = 10 and (30 - 20) / 2 = 5.
    EXPECT_EQ(item->globalToLocal({140, 30}), (Point{10, 5}));
    EXPECT_EQ(other->localToGlobal({5, 0}), (Point{395, 0}));
    other->setRotation(90);
    Point p = other->localToGlobal({0, 5});  // mirrored, then turned clockwise: down becomes left
    EXPECT_NEAR(p.x, 395, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST_F(BoundsFixture, PointHitTestsByBoxAndByShapeIgnoreVisibilityAndAlpha) {
    ClipPtr ring = scene->addChild(Clip::create(ClipKind::MovieClip, "ring"));
    // Inside scene this puts the ring's origin at stage x = 100 + 2 * 100 = 300. Point (310, 60)
    // is then local (5, 30), in the upright arm, and (350, 60) is local (25, 30), in the box but
    // off the shape.
    ring->setX(100);
    ring->graphics().beginFill(0);
    ring->graphics().moveTo(0, 0);  // an L shape: its box corner is empty
    ring->graphics().lineTo(50, 0);
    ring->graphics().lineTo(50, 10);
    ring->graphics().lineTo(10, 10);
    ring->graphics().lineTo(10, 50);
    ring->graphics().lineTo(0, 50);
    ring->graphics().endFill();
    ring->setAlpha(0);

    struct Row {
        const char* what;
        ClipPtr clip;
        double x, y;
        bool box, shape;
    };
    const Row rows[] = {
        {"hidden item inside", item, 130, 25, true, true},
        {"hidden item outside", item, 119, 25, false, false},
        {"alpha 0 arm of the L", ring, 310, 60, true, true},
        {"alpha 0 empty corner of the L", ring, 350, 60, true, false},
        {"mirrored box", other, 385, 5, true, true},
        {"right of a mirrored origin", other, 405, 5, false, false},
    };
    for (auto& r : rows) {
        EXPECT_EQ(r.clip->hitTestPoint(r.x, r.y, false), r.box) << r.what;
        EXPECT_EQ(r.clip->hitTestPoint(r.x, r.y, true), r.shape) << r.what;
    }
    other->setRotation(90);  // now covers x 390..400, y -20..0
    EXPECT_TRUE(other->hitTestPoint(395, -15, true));
    EXPECT_FALSE(other->hitTestPoint(385, 5, true));
    // The point is on the line the item collapses to: x is 100 for all of it and y = 25 is within
    // 20 to 40, yet it must not hit.
    scene->setScaleX(0);
    EXPECT_FALSE(item->hitTestPoint(100, 25, true)) << "a flattened clip hits nothing";
}

TEST_F(BoundsFixture, ObjectHitTestIsBoxOverlap) {
    ClipPtr drag = stage->addChild(Clip::create(ClipKind::MovieClip, "drag"));
    box(drag, 10, 10);
    struct Row {
        double x, y;
        bool hit;
    };
    // Item covers x 120 to 160 and y 20 to 40 on the stage. At (115, 15) the 10-unit square
    // overlaps it by 5 each way; at x = 110 it ends exactly at 120, and at x = 160 it starts where
    // item ends. Both directions are asked, as overlap must be symmetric.
    const Row rows[] = {{115, 15, true}, {150, 35, true}, {110, 20, false}, {160, 20, false}, {0, 0, false}};
    for (auto& r : rows) {
        drag->setX(r.x);
        drag->setY(r.y);
        EXPECT_EQ(drag->hitTestObject(*item), r.hit) << r.x << "," << r.y << " (edges touching do not count)";
        EXPECT_EQ(item->hitTestObject(*drag), r.hit);
    }
    EXPECT_FALSE(drag->hitTestObject(*Clip::create())) << "an empty clip overlaps nothing";
}

}  // namespace
}  // namespace rt
