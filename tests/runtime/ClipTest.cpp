/*
 * Exercises Clip through its public calls: the order of its children, lookup by name, reparenting,
 * measuring, masks, dynamic fields, references, operations and drawing. Most table-driven cases
 * pair a call with the state it must leave, and a failure prints the row's label or input. Calls
 * that refuse their arguments are checked twice over, for the result they return and for the tree
 * they leave untouched. Where a fast path exists, as in name lookup and the local matrix, the
 * answer is compared with one worked out the plain way. Clips are held by ClipPtr, while parents,
 * masked clips and childNamed answer with raw pointers, hence the get() calls.
 */
#include "runtime/Clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/Library.h"

namespace rt {
namespace {

// Joins the names from index 0 upwards, so with one-letter names each letter's position in the
// string is that child's index.
std::string Order(const ClipPtr& parent) {
    std::string s;
    for (auto& c : parent->children()) s += c->name();
    return s;
}

// Gives a new parent with a, b, c and d at indices 0 to 3; the expected orders below all start
// from "abcd".
ClipPtr Holder() {
    ClipPtr p = Clip::create(ClipKind::Container, "p");
    for (const char* n : {"a", "b", "c", "d"}) p->addChild(Clip::create(ClipKind::MovieClip, n));
    return p;
}

TEST(ClipTest, ChildIndexOperations) {
    // ok is what the operation must return and order is the list it must leave, so a refused
    // operation expects "abcd" again.
    struct Row {
        const char* what;
        std::function<bool(Clip&)> op;
        bool ok;
        const char* order;
    };
    // Looks the child up when the row runs, because the rows are built before any holder exists.
    auto ch = [](Clip& p, const char* n) { return p.childByName(n); };
    // An index means the final position: moving a to 2 takes it out, leaving bcd, and puts it back
    // as bcad. With four children setChildIndex refuses 4, as the last place is 3, but addChildAt
    // accepts 4 for a new child, since that appends, and refuses 5.
    std::vector<Row> rows = {
        {"bring to front", [&](Clip& p) { return p.bringToFront(ch(p, "a")); }, true, "bcda"},
        {"send to back", [&](Clip& p) { return p.sendToBack(ch(p, "d")); }, true, "dabc"},
        {"set index", [&](Clip& p) { return p.setChildIndex(ch(p, "a"), 2); }, true, "bcad"},
        {"set index past the end", [&](Clip& p) { return p.setChildIndex(ch(p, "a"), 4); }, false, "abcd"},
        {"swap", [&](Clip& p) { return p.swapChildren(ch(p, "a"), ch(p, "c")); }, true, "cbad"},
        {"swap at", [&](Clip& p) { return p.swapChildrenAt(1, 3); }, true, "adcb"},
        {"swap at out of range", [&](Clip& p) { return p.swapChildrenAt(1, 9); }, false, "abcd"},
        {"swap with a stranger", [&](Clip& p) { return p.swapChildren(ch(p, "a"), Clip::create()); }, false,
         "abcd"},
        {"add existing child on top", [&](Clip& p) { return p.addChild(ch(p, "b")) != nullptr; }, true,
         "acdb"},
        {"add at index",
         [&](Clip& p) { return p.addChildAt(Clip::create(ClipKind::Shape, "x"), 1) != nullptr; }, true,
         "axbcd"},
        {"add at the end index",
         [&](Clip& p) { return p.addChildAt(Clip::create(ClipKind::Shape, "x"), 4) != nullptr; }, true,
         "abcdx"},
        {"add past the end",
         [&](Clip& p) { return p.addChildAt(Clip::create(ClipKind::Shape, "x"), 5) != nullptr; }, false,
         "abcd"},
        {"remove", [&](Clip& p) { return p.removeChild(ch(p, "b")); }, true, "acd"},
        {"remove at", [&](Clip& p) { return p.removeChildAt(3) != nullptr; }, true, "abc"},
        {"remove a stranger", [&](Clip& p) { return p.removeChild(Clip::create()); }, false, "abcd"},
    };
    for (auto& r : rows) {
        // A new holder for each row keeps one row's changes out of the next.
        ClipPtr p = Holder();
        EXPECT_EQ(r.op(*p), r.ok) << r.what;
        EXPECT_EQ(Order(p), r.order) << r.what;
        // The parent links must agree with the list after refused operations as well as successful
        // ones.
        for (auto& c : p->children()) EXPECT_EQ(c->parent(), p.get()) << r.what;
    }
    ClipPtr p = Holder();
    EXPECT_EQ(p->getChildIndex(p->childByName("c")), 2);
    // A clip that is not a child gives -1, and an index past the end gives null.
    EXPECT_EQ(p->getChildIndex(Clip::create()), -1);
    EXPECT_EQ(p->childAt(3)->name(), "d");
    EXPECT_EQ(p->childAt(4), nullptr);
    std::string reversed;
    for (auto it = p->children().rbegin(); it != p->children().rend(); ++it) reversed += (*it)->name();
    EXPECT_EQ(reversed, "dcba");
}

// A clip of many children finds them by name through an index it keeps: the
// index must follow every change of the list and of the children's names,
// and give the first child of a name, as a walk of the list does.
TEST(ClipTest, LookupByNameFollowsEveryChangeInAClipOfManyChildren) {
    // Makes 41 children: n0 to n39, each at the index of its number, and the second n3 at index
    // 40.
    auto many = [] {
        ClipPtr p = Clip::create(ClipKind::Container, "p");
        for (int i = 0; i < 40; ++i) p->addChild(Clip::create(ClipKind::MovieClip, "n" + std::to_string(i)));
        p->addChild(Clip::create(ClipKind::MovieClip, "n3"));  // a second "n3", behind the first
        return p;
    };
    // The reference answer: a plain walk from index 0, which returns the first match or null.
    auto walk = [](const Clip& p, const std::string& name) -> Clip* {
        for (auto& c : p.children())
            if (c->name() == name) return c.get();
        return nullptr;
    };
    struct Row {
        const char* what;
        std::function<void(Clip&)> op;
    };
    // Outlives the rows, so the child moved here keeps an owner and a parent other than p.
    ClipPtr elsewhere = Clip::create(ClipKind::Container, "elsewhere");
    std::vector<Row> rows = {
        {"nothing changed", [](Clip&) {}},
        {"a child renamed", [](Clip& p) { p.childAt(5)->setName("renamed"); }},
        {"a child renamed to an earlier child's name", [](Clip& p) { p.childAt(9)->setName("n1"); }},
        {"the first of two names renamed", [](Clip& p) { p.childAt(3)->setName("other"); }},
        {"the second of two names sent to the back", [](Clip& p) { p.sendToBack(p.childAt(40)); }},
        {"the first of two names brought to the front", [](Clip& p) { p.bringToFront(p.childAt(3)); }},
        {"two swapped", [](Clip& p) { p.swapChildrenAt(3, 40); }},
        {"the first of two names removed", [](Clip& p) { p.removeChildAt(3); }},
        {"a child added in front of the list",
         [](Clip& p) { p.addChildAt(Clip::create(ClipKind::Shape, "n7"), 0); }},
        {"a child taken by another parent", [&](Clip& p) { elsewhere->addChild(p.childAt(7)); }},
        {"every child removed", [](Clip& p) { p.removeChildren(); }},
    };
    for (auto& r : rows) {
        ClipPtr p = many();
        // Without a lookup before the change there might be no index yet, and one that fails to
        // follow the change would go unnoticed.
        ASSERT_EQ(p->childNamed("n3"), p->childAt(3).get()) << r.what;  // the index is made
        r.op(*p);
        // The names cover both the old and the new holders. After childAt(9) is renamed to n1, for
        // example, n1 must still give the child at index 1 and n9 must give null; after index 3 is
        // removed, n3 must give the second n3.
        for (const std::string name :
             {"n0", "n1", "n3", "n5", "n7", "n9", "n39", "renamed", "other", "none"}) {
            EXPECT_EQ(p->childNamed(name), walk(*p, name)) << r.what << ": " << name;
            EXPECT_EQ(p->childByName(name).get(), walk(*p, name)) << r.what << ": " << name;
        }
    }
}

// The children a timeline places and takes away as its frames change.
TEST(ClipTest, LookupByNameFollowsTheChildrenOfTheFrames) {
    // The children here come from a symbol's definition, so the list changes through frame moves
    // and not through addChild or removeChild calls.
    Library lib;
    SymbolDef def;
    def.name = "Many";
    def.frames = 3;
    for (int i = 0; i < 40; ++i) {
        ChildDef c;
        c.name = "k" + std::to_string(i);
        def.children.push_back(c);
    }
    ChildDef late;
    late.name = "late";
    // Places this child in frame 2 alone, out of the three frames.
    late.fromFrame = 2, late.toFrame = 2;
    def.children.push_back(late);
    lib.define(def);
    ClipPtr clip = lib.instantiate("Many");
    // Stops the timeline so that the gotoAndStop calls below decide the frame.
    clip->stop();
    // Looking up in the first frame, before late is placed, means the later lookups must notice
    // its arrival.
    ASSERT_NE(clip->childNamed("k39"), nullptr);
    EXPECT_EQ(clip->childNamed("late"), nullptr);
    clip->gotoAndStop(2);
    ASSERT_NE(clip->childNamed("late"), nullptr);
    EXPECT_EQ(clip->childNamed("late")->parent(), clip.get());
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->childNamed("late"), nullptr);
    // The children that stay keep their places after late has come and gone.
    EXPECT_EQ(clip->childNamed("k39"), clip->childAt(39).get());
}

TEST(ClipTest, AddingRefusesCyclesAndLeafKinds) {
    ClipPtr top = Clip::create(ClipKind::Container, "top");
    ClipPtr mid = top->addChild(Clip::create(ClipKind::MovieClip, "mid"));
    ClipPtr low = mid->addChild(Clip::create(ClipKind::MovieClip, "low"));
    // top already holds low through mid, so accepting it would close the tree into a loop. A
    // refusal returns null and leaves the parents as they were, which the checks after the loop
    // confirm.
    EXPECT_EQ(low->addChild(top), nullptr) << "an ancestor";
    EXPECT_EQ(mid->addChild(mid), nullptr) << "itself";
    EXPECT_EQ(mid->addChild(nullptr), nullptr);
    for (ClipKind k : {ClipKind::Shape, ClipKind::Text, ClipKind::Bitmap})
        EXPECT_EQ(Clip::create(k)->addChild(Clip::create()), nullptr) << ClipKindName(k);
    EXPECT_EQ(low->parent(), mid.get());
    EXPECT_EQ(top->parent(), nullptr);

    ClipPtr other = Clip::create(ClipKind::Container, "other");
    other->addChild(low);
    EXPECT_EQ(low->parent(), other.get()) << "a child moves from its old parent";
    EXPECT_EQ(mid->numChildren(), 0u);
    // The first call detaches the clip and returns true; the second finds no parent and returns
    // false.
    EXPECT_TRUE(low->removeFromParent());
    EXPECT_FALSE(low->removeFromParent());

    // The clip given as the old parent's own entry, which the move erases.
    ClipPtr from = Holder();
    // Both passes draw on the same holder: the first moves a and leaves bcd, the second moves b
    // and leaves cd.
    for (bool atTheEnd : {false, true}) {
        ClipPtr to = Clip::create(ClipKind::Container, "to");
        // Must stay a reference, not a copy. Erasing a from the old list shifts b into this slot,
        // so an add that read its argument again after the erase would move the wrong clip.
        const ClipPtr& entry = from->children()[0];
        ClipPtr moved = atTheEnd ? to->addChild(entry) : to->addChildAt(entry, 0);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(Order(to), atTheEnd ? "b" : "a") << "the clip asked for moves, not the one after it";
        EXPECT_EQ(moved->parent(), to.get());
    }
    EXPECT_EQ(Order(from), "cd");
}

TEST(ClipTest, NamesPathsAndLookups) {
    // The number in a default name comes from a counter shared between clips, so it is reset here
    // to make the names independent of tests that ran earlier.
    Clip::resetInstanceNames();
    ClipPtr unnamed = Clip::create();
    EXPECT_EQ(unnamed->name(), "instance1");
    EXPECT_EQ(Clip::create()->name(), "instance2");
    EXPECT_EQ(Clip::create(ClipKind::MovieClip, "mcMain")->name(), "mcMain");

    ClipPtr root = Clip::create(ClipKind::MovieClip, "root");
    ClipPtr box = root->addChild(Clip::create(ClipKind::MovieClip, "mcBox1"));
    ClipPtr fondo = box->addChild(Clip::create(ClipKind::MovieClip, "mcFondo"));
    // A path leaves out the topmost clip's own name, which is why the root's path is empty.
    EXPECT_EQ(fondo->path(), "mcBox1.mcFondo");
    EXPECT_EQ(root->path(), "");
    // Dots and slashes both separate names. An unknown name, an empty name between two dots and an
    // empty path each find nothing.
    EXPECT_EQ(root->descendant("mcBox1.mcFondo"), fondo);
    EXPECT_EQ(root->descendant("mcBox1/mcFondo"), fondo);
    EXPECT_EQ(root->descendant("mcBox1.mcNada"), nullptr);
    EXPECT_EQ(root->descendant("mcBox1..mcFondo"), nullptr);
    EXPECT_EQ(root->descendant(""), nullptr);
    EXPECT_TRUE(root->contains(fondo.get()));
    EXPECT_FALSE(fondo->contains(root.get()));
}

TEST(ClipTest, WidthAndHeightMeasureAndRescale) {
    ClipPtr c = Clip::create(ClipKind::MovieClip, "c");
    EXPECT_EQ(c->width(), 0);
    // With a measured width of 0 there is no ratio to scale by, so the scale stays 1.
    c->setWidth(50);
    EXPECT_EQ(c->scaleX(), 1) << "an empty clip cannot be stretched";
    c->graphics().beginFill(0);
    // Spans x from -10 to 30, so the width of 40 differs from the right edge and an origin off the
    // corner is covered.
    c->graphics().drawRect(-10, 0, 40, 20);
    c->graphics().endFill();

    struct Row {
        const char* what;
        double sx, sy, rot;
        double w, h;
    };
    // Sizes are those of the box after scaling and turning: 40 x 20 scaled by 2 and 0.5 gives 80 x
    // 10, mirroring keeps sizes positive, and a quarter turn swaps them.
    const Row rows[] = {
        {"plain", 1, 1, 0, 40, 20},
        {"scaled", 2, 0.5, 0, 80, 10},
        {"mirrored", -1, 1, 0, 40, 20},
        {"turned a quarter", 1, 1, 90, 20, 40},
    };
    for (auto& r : rows) {
        c->setScaleX(r.sx);
        c->setScaleY(r.sy);
        c->setRotation(r.rot);
        // The tolerance is for the quarter turn, whose sine and cosine are not exact in floating
        // point.
        EXPECT_NEAR(c->width(), r.w, 1e-9) << r.what;
        EXPECT_NEAR(c->height(), r.h, 1e-9) << r.what;
    }
    // The last row leaves the clip turned by 90 degrees, which would swap the sides measured
    // below.
    c->setRotation(0);
    c->setScaleX(-1);
    c->setScaleY(1);
    // The new scale is the wanted size over the unscaled one, with the old sign kept: 100 / 40
    // gives 2.5, stored as -2.5, and 10 / 20 gives 0.5.
    c->setWidth(100);
    c->setHeight(10);
    EXPECT_DOUBLE_EQ(c->scaleX(), -2.5) << "stays mirrored";
    EXPECT_DOUBLE_EQ(c->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(c->width(), 100);

    ClipPtr holder = Clip::create(ClipKind::Container);
    holder->addChild(c);
    c->setVisible(false);
    EXPECT_DOUBLE_EQ(holder->width(), 100) << "hidden children count";
}

// Every number of a clip's matrix, signs of zeros included, is what the
// transform of its place, scale and turn gives.
TEST(ClipTest, LocalMatrixIsTheTransformOfItsPlaceScaleAndTurn) {
    // Negative and zero scales combined with these turns produce zeros of both signs among the
    // matrix's numbers.
    const double scales[] = {1, -1, 0.5, -2.25, 0};
    const double turns[] = {0, 90, -90, 30, 180};
    ClipPtr c = Clip::create(ClipKind::Container);
    c->setX(12.5), c->setY(-3);
    for (double sx : scales)
        for (double sy : scales)
            for (double turn : turns) {
                c->setScaleX(sx), c->setScaleY(sy), c->setRotation(turn);
                // Takes the turn back from the clip, so both matrices start from the same stored
                // angle.
                Matrix want = Matrix::transform(12.5, -3, sx, sy, c->rotation()), got = c->localMatrix();
                // Compares bytes because == treats 0.0 and -0.0 as equal.
                EXPECT_EQ(std::memcmp(&want, &got, sizeof(Matrix)), 0) << sx << " " << sy << " " << turn;
            }
}

TEST(ClipTest, RotationIsKeptWithinHalfATurn) {
    ClipPtr c = Clip::create();
    // Whole turns are taken off or added until the angle fits: 190 - 360 is -170. Both ends of the
    // range stay as given, so 180 and -180 are not folded into one.
    const double rows[][2] = {{190, -170}, {-190, 170}, {180, 180}, {-180, 180}, {720, 0}, {45, 45}};
    for (auto& r : rows) {
        c->setRotation(r[0]);
        EXPECT_DOUBLE_EQ(c->rotation(), r[1]) << r[0];
    }
}

TEST(ClipTest, OneMaskMasksOneClip) {
    ClipPtr a = Clip::create(ClipKind::MovieClip, "a"), b = Clip::create(ClipKind::MovieClip, "b");
    ClipPtr m = Clip::create(ClipKind::MovieClip, "m");
    a->setMask(m);
    EXPECT_EQ(a->mask(), m);
    EXPECT_EQ(m->maskedClip(), a.get());
    // The link is kept on both sides, so giving m to b must also clear a's mask, and m must then
    // name b.
    b->setMask(m);
    EXPECT_EQ(a->mask(), nullptr) << "taken from the first clip";
    EXPECT_EQ(b->mask(), m);
    EXPECT_EQ(m->maskedClip(), b.get());
    b->setMask(nullptr);
    EXPECT_EQ(m->maskedClip(), nullptr);
    a->setMask(a);
    EXPECT_EQ(a->mask(), nullptr) << "a clip cannot mask itself";
}

TEST(ClipTest, FiltersAreAddedAndCleared) {
    ClipPtr c = Clip::create();
    EXPECT_FALSE(c->hasFilters());
    GlowFilter g{0x000000, 1, 8, 8, 20, 1, false, false};
    c->addGlow(g);
    ASSERT_TRUE(c->hasFilters());
    // std::get throws if the stored filter is of another type, so this checks the type as well as
    // the fifth value, 20.
    EXPECT_EQ(std::get<GlowFilter>(c->filters()[0]).strength, 20);
    c->clearFilters();
    EXPECT_FALSE(c->hasFilters());
}

TEST(ClipTest, DynamicFieldsKeepTheirOrderAndHoldClipsWeakly) {
    ClipPtr c = Clip::create(ClipKind::MovieClip, "c");
    c->set("Tipo", "W");
    c->set("IniXScale", 1.5);
    c->set("IsPlaying", true);
    c->set("Parent", c);  // a field naming the clip itself must not keep it alive
    // Setting a field again replaces its value but keeps its first place in the order.
    c->set("Tipo", "S");
    EXPECT_EQ(c->fieldNames(), (std::vector<std::string>{"Tipo", "IniXScale", "IsPlaying", "Parent"}));
    EXPECT_EQ(c->get("Tipo").asString(), "S");
    EXPECT_EQ(c->get("IniXScale").asNumber(), 1.5);
    EXPECT_TRUE(c->get("IsPlaying").asBool());
    EXPECT_EQ(c->get("Parent").asClip(), c);
    EXPECT_TRUE(c->get("Missing").isNull());
    EXPECT_EQ(c->get("Tipo").asNumber(7), 7) << "a wrong-typed read gives the fallback";
    EXPECT_TRUE(c->erase("IniXScale"));
    EXPECT_FALSE(c->has("IniXScale"));
    EXPECT_FALSE(c->erase("IniXScale"));

    std::weak_ptr<Clip> gone = c;
    // Neither this value nor the clip's own Parent field counts as an owner, so c is the last
    // strong reference.
    Value v = c;
    c.reset();
    EXPECT_TRUE(gone.expired());
    // The value keeps its kind after the clip is gone and gives null when read.
    EXPECT_TRUE(v.isClip());
    EXPECT_EQ(v.asClip(), nullptr);
    // Numbers compare by value whichever type they were made from, but a string holding a digit
    // does not equal the number.
    EXPECT_EQ(Value(2), Value(2.0));
    EXPECT_EQ(Value(size_t{3}).asNumber(), 3) << "every number type is a number";
    EXPECT_TRUE(Value(false).isBool());
    EXPECT_FALSE(Value("2") == Value(2));
}

TEST(ClipTest, TypedReferencesAnswerOnlyForTheirType) {
    struct Scene {
        int id;
    };
    struct Item {};
    Scene s{7};
    ClipPtr c = Clip::create();
    c->setRef("Scene", &s);
    ASSERT_NE(c->ref<Scene>("Scene"), nullptr);
    EXPECT_EQ(c->ref<Scene>("Scene")->id, 7);
    // The name matches but the type does not, so the answer is null and not the pointer read as
    // another type.
    EXPECT_EQ(c->ref<Item>("Scene"), nullptr);
    EXPECT_EQ(c->ref<Scene>("Item"), nullptr);
    c->clearRef("Scene");
    EXPECT_FALSE(c->hasRef("Scene"));
}

TEST(ClipTest, AReferenceSetAgainAnswersItsLatestAndLeavesTheOthers) {
    struct Task {
        int id;
    };
    Task first{1}, second{2};
    ClipPtr c = Clip::create();
    c->setRef("Task", &first);
    // A second name holding the same pointer shows that replacing or clearing Task works by name.
    c->setRef("Parent", &first);
    c->setRef("Task", &second);
    ASSERT_NE(c->ref<Task>("Task"), nullptr);
    EXPECT_EQ(c->ref<Task>("Task")->id, 2) << "the later of two sets";
    c->setRef<Task>("Task", nullptr);
    // ref() gives null both for a null reference and for one that was never set; only hasRef tells
    // them apart.
    EXPECT_TRUE(c->hasRef("Task")) << "a null reference is still one";
    EXPECT_EQ(c->ref<Task>("Task"), nullptr);
    c->clearRef("Task");
    EXPECT_FALSE(c->hasRef("Task"));
    ASSERT_NE(c->ref<Task>("Parent"), nullptr);
    EXPECT_EQ(c->ref<Task>("Parent")->id, 1) << "clearing one leaves the other";
}

TEST(ClipTest, NamedOperations) {
    ClipPtr c = Clip::create(ClipKind::MovieClip, "mcCuartoTouch");
    // The result is optional: an empty one means no such operation, which differs from an
    // operation that returns a null value.
    EXPECT_FALSE(c->callOp("ManageDots").has_value()) << "a missing operation is reported";
    // The operation receives the clip it is called on, so the reply joins that clip's name with
    // the count of two arguments.
    c->registerOp("ManageDots", [](Clip& self, const std::vector<Value>& args) {
        return Value(self.name() + ":" + std::to_string(args.size()));
    });
    EXPECT_TRUE(c->hasOp("ManageDots"));
    auto r = c->callOp("ManageDots", {1, "x"});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->asString(), "mcCuartoTouch:2");
    // Registering a null function removes the operation.
    c->registerOp("ManageDots", nullptr);
    EXPECT_FALSE(c->hasOp("ManageDots"));
}

// Queries and removals must also work on a clip that was never given a reference, an operation or
// a frame script.
TEST(ClipTest, AClipGivenNoLookupsAnswersNone) {
    struct Scene {};
    ClipPtr c = Clip::create();
    EXPECT_FALSE(c->hasRef("Scene"));
    EXPECT_EQ(c->ref<Scene>("Scene"), nullptr);
    c->clearRef("Scene");
    EXPECT_FALSE(c->hasOp("Reset"));
    c->registerOp("Reset", nullptr);
    EXPECT_FALSE(c->hasFrameScript(1));
    c->addFrameScript(1, nullptr);
    EXPECT_FALSE(c->hasFrameScript(1)) << "removing what is not there leaves nothing";
    c->addFrameScript(2, [](Clip&) {});
    EXPECT_TRUE(c->hasFrameScript(2));
    EXPECT_FALSE(c->hasOp("Reset")) << "a frame script is no operation";
}

TEST(ClipTest, DrawingCommandsBecomeShapes) {
    ClipPtr c = Clip::create();
    Graphics& g = c->graphics();
    g.lineStyle(2, 0x112233);
    // The line style set before the fill stays in force after endFill, so the later line is
    // stroked too.
    g.beginFill(0xCC0000, 0.3);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    g.curveTo(20, 5, 10, 10);
    g.lineTo(0, 10);
    g.endFill();
    // Drawing after endFill goes into a second shape, so it adds nothing to the filled one's
    // commands.
    g.moveTo(50, 50);
    g.lineTo(60, 50);
    ASSERT_EQ(g.shapes().size(), 2u);
    const ShapeDef& fill = g.shapes()[0];
    // One letter per command: move, line, curve, line, and the Z that closes the fill.
    EXPECT_EQ(fill.ops, "MLQLZ");
    ASSERT_TRUE(fill.fill && fill.stroke);
    EXPECT_EQ(fill.fill->r, 0xCC);
    EXPECT_DOUBLE_EQ(fill.fill->a, 0.3);
    EXPECT_EQ(fill.stroke->g, 0x22);
    EXPECT_FALSE(g.shapes()[1].fill) << "a line outside a fill only strokes";
    // The curve runs from (10, 0) to (10, 10) with its control point at (20, 5), so it reaches x =
    // 15 at y = 5. The point at 14 lies inside it, though beyond the straight line between its
    // ends.
    EXPECT_TRUE(c->hitTestPoint(14, 5, true)) << "inside the curve";
    EXPECT_FALSE(c->hitTestPoint(30, 5, true));
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_EQ(c->width(), 0);
}

}  // namespace
}  // namespace rt
