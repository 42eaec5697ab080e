#include "runtime/Damage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "runtime/Library.h"
#include "runtime/Painter.h"
#include "runtime/Stage.h"

namespace rt {
namespace {

Color Rgb(uint32_t rgb, double a = 1) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}

ShapeDef Box(ShapeDef::Kind kind, double x, double y, double w, double h, uint32_t fill, double alpha = 1) {
    ShapeDef s;
    s.kind = kind;
    s.x = x, s.y = y, s.w = w, s.h = h, s.radius = 6;
    s.fill = Rgb(fill, alpha);
    s.stroke = Rgb(0x202020);
    s.strokeWidth = 3;
    return s;
}

TextDef Caption(const std::string& text) {
    TextDef t;
    t.text = text;
    t.size = 16;
    t.width = 220, t.height = 30;
    return t;
}

// Whether p's picture is what `plain`, keeping nothing, draws of root's
// stage of 800 x 500 now; a failure names `what` and the first row that
// differs.
bool DrawnAsWhole(const Painter& p, Painter& plain, const Clip& root, const std::string& what) {
    plain.renderClip(root, root.localMatrix());
    for (int y = 0; y < 500; ++y)
        if (std::memcmp(p.data() + size_t(y) * p.stride(), plain.data() + size_t(y) * plain.stride(),
                        800 * 4) != 0) {
            ADD_FAILURE() << what << ": differs from a picture drawn whole in row " << y;
            return false;
        }
    return true;
}

// A stage of every kind of thing the painter draws; the window's painter
// repaints what the tracker says and must match a full repaint exactly.
struct DamageTest : ::testing::Test {
    using K = ShapeDef::Kind;
    Library lib;
    Stage stage;
    Painter damaged, full;
    ClipPtr root, wall, item, hiddenBox, inHidden, blink, caption, window, frame, popup, popupText, rack,
        speck;

    ClipPtr clip(std::vector<ShapeDef> shapes, const std::string& name) {
        auto def = std::make_shared<SymbolDef>();
        def->shapes = std::move(shapes);
        ClipPtr c = lib.instantiate(def);
        c->setName(name);
        return c;
    }

    void SetUp() override {
        root = Clip::create(ClipKind::MovieClip, "root");
        wall = root->addChild(
            clip({Box(K::Rect, 0, 0, 800, 420, 0x6b5a4a), Box(K::Rect, 0, 420, 800, 80, 0x2a2a3a)}, "wall"));
        item = root->addChild(clip(
            {Box(K::RoundRect, 0, 0, 40, 30, 0xa08060), Box(K::Ellipse, 5, 5, 20, 15, 0x405060)}, "item"));
        item->setX(100), item->setY(100);
        hiddenBox = root->addChild(clip({Box(K::Rect, 0, 0, 60, 60, 0x30a030)}, "hiddenBox"));
        hiddenBox->setX(600), hiddenBox->setY(60), hiddenBox->setVisible(false);
        inHidden = hiddenBox->addChild(clip({Box(K::Ellipse, 0, 0, 20, 20, 0xc0c000)}, "inHidden"));
        // Two frames, each with its own drawing and its own child.
        auto blinkDef = std::make_shared<SymbolDef>();
        blinkDef->frames = 2;
        ShapeDef on = Box(K::Ellipse, 0, 0, 30, 30, 0xffd040), off = Box(K::Polygon, 0, 0, 0, 0, 0x303030);
        on.fromFrame = on.toFrame = 1;
        off.points = {0, 30, 15, 0, 30, 30};
        off.fromFrame = off.toFrame = 2;
        blinkDef->shapes = {on, off};
        ChildDef spark;
        spark.name = "spark";
        spark.inlineSymbol = std::make_shared<SymbolDef>();
        spark.inlineSymbol->shapes = {Box(K::Rect, 0, 0, 8, 8, 0xff0000)};
        spark.x = 36;
        spark.fromFrame = spark.toFrame = 2;
        blinkDef->children = {spark};
        blink = root->addChild(lib.instantiate(blinkDef));
        blink->setName("blink");
        blink->setX(300), blink->setY(300);
        blink->stop();
        caption = root->addChild(Clip::createText(Caption("Pulsa aquí, ñandú"), "caption"));
        caption->setX(420), caption->setY(30);
        // A masked window and a glowing pop-up with text.
        window = root->addChild(clip({Box(K::Rect, 0, 0, 200, 150, 0x7090c0)}, "window"));
        frame = root->addChild(clip({Box(K::Ellipse, 0, 0, 180, 130, 0x000000)}, "frame"));
        window->setX(300), window->setY(120), frame->setX(310), frame->setY(130);
        window->setMask(frame);
        popup = root->addChild(clip({Box(K::RoundRect, 0, 0, 200, 70, 0xf5ecd8)}, "popup"));
        popupText = popup->addChild(Clip::createText(Caption("Necesitas una llave."), "txt"));
        popupText->setX(10), popupText->setY(10);
        popup->setX(40), popup->setY(300);
        GlowFilter glow;
        glow.color = 0, glow.blurX = 16, glow.blurY = 16, glow.strength = 4;
        popup->addGlow(glow);
        rack = root->addChild(clip({Box(K::Rect, 0, 0, 120, 10, 0x503020)}, "rack"));
        rack->setX(620), rack->setY(200);
        // A small clip beside the pop-up, where its glow shows.
        speck = root->addChild(clip({Box(K::Rect, 0, 0, 2, 2, 0x00ff00)}, "speck"));
        speck->setX(26), speck->setY(340);
        stage.setRoot(root);
    }

    // Paints the damage as the window does and checks it against a full
    // repaint, pixel for pixel; returns the region painted.
    DamageRegion paint(const std::string& step) {
        DamageRegion region = stage.damage().take(800, 500);
        damaged.renderRegion(*root, region);
        full.render(*root);
        for (int y = 0; y < 500; ++y) {
            const uint8_t* a = damaged.data() + size_t(y) * damaged.stride();
            const uint8_t* b = full.data() + size_t(y) * full.stride();
            if (std::memcmp(a, b, 800 * 4) == 0) continue;
            int x = 0;
            while (std::memcmp(a + 4 * x, b + 4 * x, 4) == 0) ++x;
            ADD_FAILURE() << step << ": the repainted picture differs from a full repaint at " << x << ","
                          << y;
            break;
        }
        return region;
    }
};

long Area(const DamageRegion& r) {
    long a = 0;
    for (const PixelRect& p : r.rects) a += long(p.w) * p.h;
    return r.full ? 800 * 500 : a;
}

TEST_F(DamageTest, RepaintingWhatChangedMatchesAFullRepaint) {
    ASSERT_TRUE(paint("first frame").full);
    struct Step {
        const char* what;
        std::function<void()> change;
        long maxArea;  // the region stays about as small as the change
    };
    ClipPtr added;
    const Step steps[] = {
        {"move a small clip", [&] { item->setX(130); }, 2 * 60 * 50},
        {"rotate and scale it", [&] { item->setRotation(30), item->setScaleX(1.5); }, 2 * 90 * 90},
        {"hide it", [&] { item->setVisible(false); }, 90 * 90},
        {"show it", [&] { item->setVisible(true); }, 90 * 90},
        {"fade it", [&] { item->setAlpha(0.4); }, 90 * 90},
        {"go to the other frame", [&] { blink->gotoAndStop(2); }, 2 * 50 * 40},
        {"and back", [&] { blink->gotoAndStop(1); }, 2 * 50 * 40},
        {"edit a text", [&] { caption->textField()->setText("Привет, мир"); }, 2 * 230 * 40},
        {"recolour it", [&] { caption->textField()->setColor(0xaa0000); }, 230 * 40},
        {"move the mask", [&] { frame->setX(340); }, 2 * 200 * 150},
        {"move the masked clip", [&] { window->setY(140); }, 2 * 220 * 180},
        {"drop the mask", [&] { window->setMask(nullptr); }, 2 * 220 * 180},
        {"mask another clip", [&] { rack->setMask(frame); }, 2 * 220 * 180},
        {"move the glowing pop-up", [&] { popup->setY(320); }, 2 * 240 * 120},
        {"edit the text under the glow", [&] { popupText->textField()->setText("Ya está."); }, 240 * 120},
        {"move a speck in the glow", [&] { speck->setY(350); }, 240 * 120},
        {"glow the item", [&] { item->addGlow(GlowFilter{}); }, 140 * 140},
        {"clear the glow", [&] { item->clearFilters(); }, 140 * 140},
        {"add a child",
         [&] {
             added = clip({Box(K::Rect, 0, 0, 25, 25, 0x00c0c0)}, "added");
             added->setX(500), added->setY(250);
             root->addChild(added);
         },
         40 * 40},
        {"draw on it",
         [&] { added->graphics().beginFill(0x000000), added->graphics().drawRect(5, 5, 10, 10); }, 40 * 40},
        {"put it behind the wall", [&] { root->setChildIndex(added, 0); }, 40 * 40},
        {"bring it back to the front", [&] { root->setChildIndex(added, root->numChildren() - 1); }, 40 * 40},
        {"swap two clips", [&] { root->swapChildren(item, blink); }, 2 * 90 * 90},
        {"remove the child", [&] { root->removeChild(added); }, 40 * 40},
        {"change inside a hidden clip", [&] { inHidden->setX(20); }, 0},
        {"show the hidden clip", [&] { hiddenBox->setVisible(true); }, 90 * 90},
        {"move a clip twice in one frame", [&] { item->setX(200), item->setX(260); }, 2 * 150 * 150},
        {"nothing", [] {}, 0},
    };
    for (const Step& s : steps) {
        s.change();
        DamageRegion r = paint(s.what);
        EXPECT_FALSE(r.full) << s.what;
        EXPECT_LE(Area(r), s.maxArea) << s.what;
        if (s.maxArea > 0) {
            EXPECT_GT(Area(r), 0) << s.what;
        }
    }
}

// The painters keep the picture of the bottom of the draw order that has
// stood still and draw only the rest on it: each change to a clip there, to
// the clips drawn there or to their order, must show, in a repainted part
// and in a full repaint alike, as a painter that keeps nothing draws it.
TEST_F(DamageTest, RepaintsOverTheStillBottomOfTheDrawOrderShowEachChangeInIt) {
    Painter plain;
    auto same = [&](const Painter& p, const std::string& what) { DrawnAsWhole(p, plain, *root, what); };
    // Frames in which only a clip above the bottom moves, long enough for
    // the painters to keep the bottom.
    auto standStill = [&] {
        for (int f = 0; f < 40; ++f) {
            speck->setX(f % 2 ? 27 : 26);
            paint("standing still");
        }
    };
    ClipPtr added;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"move a clip at the bottom", [&] { item->setX(140); }},
        {"fade the wall", [&] { wall->setAlpha(0.5); }},
        {"go to the other frame", [&] { blink->gotoAndStop(2); }},
        {"edit a text", [&] { caption->textField()->setText("Otra vez"); }},
        {"show a hidden clip", [&] { hiddenBox->setVisible(true); }},
        {"move inside it", [&] { inHidden->setY(30); }},
        {"put a new clip first",
         [&] {
             added = clip({Box(K::Rect, 0, 0, 300, 300, 0x00c0c0)}, "added");
             root->addChildAt(added, 0);
         }},
        {"swap two clips", [&] { root->swapChildren(item, blink); }},
        {"remove a clip and put another in its place",
         [&] {
             root->removeChild(added);
             root->setChildIndex(caption, 0);
         }},
        {"remove a clip", [&] { root->removeChild(item); }},
        {"move the whole stage", [&] { root->setX(10); }},
    };
    for (const Step& s : steps) {
        standStill();
        s.change();
        paint(s.what);
        same(damaged, std::string(s.what) + ", repainted");
        full.render(*root);
        same(full, std::string(s.what) + ", repainted whole");
    }
    // A change that is painted only many frames later.
    standStill();
    wall->setAlpha(1);
    for (int f = 0; f < 40; ++f) stage.damage().take(800, 500);
    full.render(*root);
    same(full, "a change painted late");
}

TEST_F(DamageTest, PlayingClipsDamageOnlyWhereTheyShow) {
    paint("first frame");
    blink->play();
    stage.tick();
    DamageRegion shown = paint("a playing clip");
    EXPECT_GT(Area(shown), 0);
    EXPECT_LE(Area(shown), 2 * 50 * 40);

    // The same clip under a hidden parent plays on and costs nothing.
    hiddenBox->setVisible(false);
    hiddenBox->addChild(blink);
    paint("moved under the hidden clip");
    stage.tick();
    EXPECT_TRUE(paint("a hidden playing clip").empty());

    // A clip that is on no stage reports nothing.
    ClipPtr loose = clip({Box(K::Rect, 0, 0, 10, 10, 0)}, "loose");
    loose->setX(5);
    EXPECT_TRUE(paint("a loose clip").empty());
}

TEST_F(DamageTest, ANewRootOrTooManyChangesRepaintEverything) {
    paint("first frame");
    for (int i = 0; i < 300; ++i) {
        ClipPtr dot = clip({Box(K::Rect, 0, 0, 2, 2, 0x000000)}, "dot");
        dot->setX(i * 2.6), dot->setY(i % 7 * 60);
        root->addChild(dot);
    }
    EXPECT_TRUE(paint("many changes").full);
    stage.setRoot(root);
    EXPECT_TRUE(paint("the root placed again").full);
    EXPECT_TRUE(paint("then nothing").empty());
}

// The painter keeps the picture of clips drawn on an opaque bar (a rectangle
// filled on whole pixels wipes what lies under it) and copies it in their
// place while they draw as before: every change to them, to the bar or to
// their order must show, in region repaints and full repaints alike, as a
// picture drawn whole shows it; a change under the bar must not.
TEST(CoveredRun, PicturesOfClipsOnAnOpaqueBarShowEachChangeToThem) {
    using K = ShapeDef::Kind;
    Library lib;
    Stage stage;
    Painter window, plain;
    auto symbol = [&](std::vector<ShapeDef> shapes, int frames = 1) {
        auto def = std::make_shared<SymbolDef>();
        def->shapes = std::move(shapes);
        def->frames = frames;
        return def;
    };
    ClipPtr root = Clip::create(ClipKind::MovieClip, "root");
    ShapeDef day = Box(K::Rect, 0, 0, 800, 500, 0x6b5a4a), night = Box(K::Rect, 0, 0, 800, 500, 0x101830);
    day.fromFrame = day.toFrame = 1, night.fromFrame = night.toFrame = 2;
    ClipPtr wall = root->addChild(lib.instantiate(symbol({day, night}, 2)));
    wall->stop();
    ClipPtr bar = root->addChild(lib.instantiate(symbol({Box(K::Rect, 0, 340, 800, 160, 0x3a3a50)})));
    std::vector<ClipPtr> slots;
    for (int k = 0; k < 6; ++k) {
        ShapeDef plainSlot = Box(K::RoundRect, 0, 0, 52, 52, 0xd8cfc0),
                 lit = Box(K::RoundRect, 0, 0, 52, 52, 0xf0e0a0);
        plainSlot.fromFrame = plainSlot.toFrame = 1, lit.fromFrame = lit.toFrame = 2;
        ClipPtr slot = root->addChild(lib.instantiate(symbol({plainSlot, lit}, 2)));
        slot->stop();
        slot->setX(8 + 56 * k), slot->setY(350);
        slots.push_back(slot);
    }
    TextDef count;
    count.text = "3";
    count.size = 12, count.width = 20, count.height = 18;
    ClipPtr counter = slots[1]->addChild(Clip::createText(count, "counter"));
    counter->setX(30), counter->setY(32);
    // Drawn after the slots, over the top of the bar and above it.
    ClipPtr pointer = root->addChild(lib.instantiate(symbol({Box(K::Ellipse, 0, 0, 30, 30, 0xc03030)})));
    pointer->setX(500), pointer->setY(325);
    stage.setRoot(root);

    auto check = [&](const Painter& p, const std::string& what) { DrawnAsWhole(p, plain, *root, what); };
    // A frame as the window paints it, then a full repaint, each checked.
    auto frame = [&](const std::string& what) {
        window.renderRegion(*root, stage.damage().take(800, 500));
        check(window, what + ", repainted");
        Painter full;
        full.render(*root);
        check(full, what + ", repainted whole");
    };
    frame("first frame");
    ClipPtr added;
    GlowFilter glow;
    const struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"move the pointer over the bar", [&] { pointer->setX(200); }},
        {"change the wall under the bar", [&] { wall->gotoAndStop(2); }},
        {"move a slot", [&] { slots[2]->setX(slots[2]->x() + 3); }},
        {"and back", [&] { slots[2]->setX(slots[2]->x() - 3); }},
        {"light a slot", [&] { slots[3]->gotoAndStop(2); }},
        {"hide a slot", [&] { slots[4]->setVisible(false); }},
        {"show it", [&] { slots[4]->setVisible(true); }},
        {"fade a slot", [&] { slots[0]->setAlpha(0.5); }},
        {"count on", [&] { counter->textField()->setText("4"); }},
        {"draw on a slot",
         [&] { slots[5]->graphics().beginFill(0x000000), slots[5]->graphics().drawRect(10, 10, 8, 8); }},
        {"swap two slots", [&] { root->swapChildren(slots[1], slots[2]); }},
        {"add a slot",
         [&] {
             added = lib.instantiate(symbol({Box(K::RoundRect, 0, 0, 52, 52, 0x80c0a0)}));
             added->setX(400), added->setY(350);
             root->addChildAt(added, root->getChildIndex(pointer.get()));
         }},
        {"lift a slot off the bar", [&] { added->setY(320); }},
        {"put it back", [&] { added->setY(350); }},
        {"glow a slot", [&] { slots[3]->addGlow(glow); }},
        {"clear the glow", [&] { slots[3]->clearFilters(); }},
        {"remove a slot", [&] { root->removeChild(added); }},
        {"move the bar", [&] { bar->setY(1); }},
        {"and back", [&] { bar->setY(0); }},
        {"fade the bar", [&] { bar->setAlpha(0.9); }},
    };
    for (const Step& s : steps) {
        // Frames in which only the pointer moves, beside the slots.
        for (int f = 0; f < 3; ++f) {
            pointer->setY(f % 2 ? 326 : 325);
            frame(std::string(s.what) + ", before");
        }
        s.change();
        frame(s.what);
    }
}

// A region repaint draws on an image of its own no wider than what it
// draws: a shape, a text or a glow crossing the region reaches beyond it,
// and an image side cutting it anywhere but along a straight top or bottom
// moves edges by a level, far from the side as near it. A speck moves along
// each long thing, a repaint each step, each checked against a picture drawn
// whole.
TEST(NarrowRepaint, ThingsReachingPastTheRegionComeOutAsDrawnWhole) {
    using K = ShapeDef::Kind;
    ShapeDef slant = Box(K::Polygon, 0, 0, 0, 0, 0x406080);
    slant.points = {10, 200, 790, 212, 790, 230, 10, 214};
    ShapeDef curve = Box(K::Path, 0, 0, 0, 0, 0x806040);
    curve.ops = "MQQZ";
    curve.args = {20, 260, 400, 150, 780, 262, 400, 300, 20, 260};
    ShapeDef lean = Box(K::Line, 0, 0, 0, 0, 0);
    lean.points = {0, 205, 800, 222};
    lean.fill.reset();
    ShapeDef rounded = Box(K::RoundRect, 30, 180, 740, 60, 0xa04060, 0.7);
    rounded.radius = 30;
    const struct Case {
        const char* what;
        std::vector<ShapeDef> shapes;
        double rotation = 0;
        bool glow = false, text = false;
    } cases[] = {
        {"a slanting polygon", {slant}},
        {"a curved path", {curve}},
        {"a leaning line", {lean}},
        {"a wide ellipse", {Box(K::Ellipse, 5, 170, 790, 80, 0x60a040, 0.6)}},
        {"a rounded box", {rounded}},
        {"a turned box", {Box(K::Rect, -300, -6, 600, 12, 0x204020)}, 1.5},
        {"a glowing bar", {Box(K::Rect, 40, 205, 720, 10, 0xe0e0e0)}, 0, true},
        {"a long text", {}, 0, false, true},
    };
    for (const Case& c : cases) {
        Library lib;
        Stage stage;
        Painter window, plain;
        auto clip = [&](std::vector<ShapeDef> shapes) {
            auto def = std::make_shared<SymbolDef>();
            def->shapes = std::move(shapes);
            return lib.instantiate(def);
        };
        ClipPtr root = Clip::create(ClipKind::MovieClip, "root");
        root->addChild(clip({Box(K::Rect, 0, 0, 800, 500, 0x6b5a4a)}));
        ClipPtr speck = root->addChild(clip({Box(K::Ellipse, 0, 0, 6, 6, 0xffd040)}));
        ClipPtr along;
        if (c.text) {
            TextDef t = Caption("A long line of words that runs right across the whole of the stage, Ñ ü");
            t.width = 780, t.size = 22;
            along = root->addChild(Clip::createText(t, "line"));
            along->setX(10), along->setY(200);
        } else {
            along = root->addChild(clip(c.shapes));
            if (c.rotation != 0) along->setX(400), along->setY(210), along->setRotation(c.rotation);
        }
        if (c.glow) {
            GlowFilter glow;
            glow.color = 0x000000, glow.blurX = 12, glow.blurY = 12, glow.strength = 2;
            along->addGlow(glow);
        }
        // Drawn over the long thing: the repaints begin at it.
        root->setChildIndex(speck, root->numChildren() - 1);
        stage.setRoot(root);
        window.render(*root);
        stage.damage().take(800, 500);
        int wrong = 0;
        for (int x = 20; x < 780 && wrong == 0; x += 23) {
            speck->setX(x), speck->setY(200 + (x / 23) % 20);
            const DamageRegion region = stage.damage().take(800, 500);
            ASSERT_FALSE(region.full) << c.what;
            window.renderRegion(*root, region);
            if (!DrawnAsWhole(window, plain, *root, std::string(c.what) + ", speck at " + std::to_string(x)))
                ++wrong;
        }
    }
}

}  // namespace
}  // namespace rt
