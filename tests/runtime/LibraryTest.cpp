/*
 * Checks how a symbol library turns definitions into trees of clips. The fixture defines two
 * symbols, a leaf and a container that places it, and collects the library's error messages in a
 * list that the tests compare by count and content. Definitions are looked up when an instance is
 * built, not when they are defined, so the tests can define symbols in any order, replace them,
 * leave them missing or have them read later. Behaviours run while the instance is built, and
 * frame scripts wait until a stage has it as root.
 */
#include "runtime/Library.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Stage.h"

namespace rt {
namespace {

// The errors pile up over a test, so the expected counts are running totals.
struct LibraryFixture : ::testing::Test {
    Library lib;
    std::vector<std::string> errors, log;

    LibraryFixture() {
        lib.setErrorHandler([this](const std::string& m) { errors.push_back(m); });
        SymbolDef item;
        item.name = "ItemGraph";
        item.frames = 3;
        // The label sits on frame 3, one past the last frame with a drawing, so going to it by
        // name also changes the width.
        item.labels = {{3, "Inventory"}};
        ShapeDef s;
        s.w = 30, s.h = 20;
        s.fill = Color{};
        s.toFrame = 2;  // the drawing of frames 1-2 only
        item.shapes = {s};
        lib.define(item);

        SymbolDef box;
        // Box holds one child of each sort: a placed symbol with its own properties, a text field,
        // a symbol defined inline, and a child without a name.
        box.name = "Box";
        box.kind = "container";
        ChildDef graph;
        graph.name = "mcGraph";
        graph.symbol = "ItemGraph";
        graph.x = 5;
        graph.scaleX = -1;
        graph.alpha = 0.5;
        graph.visible = false;
        ChildDef counter;
        counter.name = "txtCounter";
        counter.text = TextDef{};
        counter.text->text = "2";
        // This definition is held by the child itself and is never given to the library, so it has
        // no name to be looked up by.
        auto fondo = std::make_shared<SymbolDef>();
        fondo->frames = 2;
        ChildDef inl;
        inl.name = "mcFondo";
        inl.inlineSymbol = fondo;
        ChildDef unnamed;
        unnamed.symbol = "ItemGraph";
        box.children = {graph, counter, inl, unnamed};
        lib.define(box);
    }
};

// A symbol holding one child of the given name, placed of `symbol`.
SymbolDef Holding(const std::string& name, const std::string& child, const std::string& symbol) {
    SymbolDef d;
    d.name = name;
    ChildDef c;
    c.name = child;
    c.symbol = symbol;
    d.children = {c};
    return d;
}

TEST_F(LibraryFixture, InstancesCarryTheirExportNameKindAndChildren) {
    EXPECT_TRUE(lib.has("Box"));
    // The names come sorted: Box was defined after ItemGraph but is listed first.
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"Box", "ItemGraph"}));
    ClipPtr box = lib.instantiate("Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->exportName(), "Box");
    EXPECT_EQ(box->kind(), ClipKind::Container);
    ASSERT_EQ(box->numChildren(), 4u);

    ClipPtr graph = box->childByName("mcGraph");
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->exportName(), "ItemGraph");
    EXPECT_EQ(graph->kind(), ClipKind::MovieClip);
    EXPECT_EQ(graph->totalFrames(), 3);
    EXPECT_EQ(graph->x(), 5);
    EXPECT_EQ(graph->scaleX(), -1);
    EXPECT_EQ(graph->alpha(), 0.5);
    EXPECT_FALSE(graph->visible());
    // The shape is 30 wide and the clip's scaleX is -1; a mirrored clip still has a positive
    // width.
    EXPECT_EQ(graph->width(), 30);
    graph->gotoAndStop("Inventory");
    EXPECT_EQ(graph->width(), 0) << "frame 3 has no drawing";

    ClipPtr counter = box->childByName("txtCounter");
    ASSERT_TRUE(counter && counter->textField());
    EXPECT_EQ(counter->kind(), ClipKind::Text);
    EXPECT_EQ(counter->textField()->text(), "2");

    ClipPtr fondo = box->childByName("mcFondo");
    ASSERT_TRUE(fondo);
    EXPECT_EQ(fondo->totalFrames(), 2);
    EXPECT_EQ(fondo->exportName(), "");

    // The fourth child was given no name, so it has to be found by position; it receives a
    // generated name that begins with "instance".
    ClipPtr unnamed = box->childAt(3);
    EXPECT_EQ(unnamed->name().rfind("instance", 0), 0u) << unnamed->name();

    ClipPtr second = lib.instantiate("Box");
    EXPECT_NE(second->childByName("mcGraph"), graph) << "every instance builds its own tree";
    EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryFixture, UnknownSymbolsAreReported) {
    // An unknown symbol asked for directly gives null and one error naming it.
    EXPECT_EQ(lib.instantiate("Nada"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nada"), std::string::npos);

    lib.define(Holding("Broken", "mcGhost", "Missing"));
    // A child with an unknown symbol does not make its parent fail: the parent is built, and the
    // error names both the child and the missing symbol.
    ClipPtr b = lib.instantiate("Broken");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->childByName("mcGhost")) << "a placeholder keeps the path reachable";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("mcGhost"), std::string::npos);
    EXPECT_NE(errors[1].find("Missing"), std::string::npos);
}

// Symbols defined later are read once, at their first need, all of one
// read together; a read that fails is reported and leaves them unknown.
TEST_F(LibraryFixture, SymbolsDefinedLaterAreReadAtTheirFirstNeed) {
    int reads = 0;
    // Makes a reader that counts its calls. The names and the fault are copied into it because it
    // runs after this call has returned, while the counter is shared by reference with the test.
    auto readOf = [&reads](std::vector<std::string> names, std::string fault) -> ReadSymbols {
        return [&reads, names, fault](std::string* error) {
            ++reads;
            std::vector<std::shared_ptr<const SymbolDef>> defs;
            for (const std::string& n : names) {
                auto d = std::make_shared<SymbolDef>();
                d->name = n;
                d->frames = 4;
                defs.push_back(d);
            }
            *error = fault;
            // A reader reports failure through the error text, and then hands over no definitions.
            return fault.empty() ? defs : std::vector<std::shared_ptr<const SymbolDef>>{};
        };
    };
    struct Case {
        const char* need;  // how the first of Later's names is asked for
        std::function<bool(Library&)> ask;
    } cases[] = {
        {"has", [](Library& l) { return l.has("LaterA"); }},
        {"find", [](Library& l) { return l.find("LaterA") != nullptr; }},
        {"instantiate", [](Library& l) { return l.instantiate("LaterA") != nullptr; }},
        {"a child",
         [](Library& l) {
             ClipPtr holder = l.instantiate("Holder");
             return holder && holder->childByName("mcLater") &&
                    holder->childByName("mcLater")->totalFrames() == 4;
         }},
    };
    lib.define(Holding("Holder", "mcLater", "LaterA"));
    for (const Case& c : cases) {
        reads = 0;
        // Every round registers both names afresh, although an earlier round has already read
        // them, and expects exactly one new read.
        lib.defineLater({"LaterA", "LaterB"}, readOf({"LaterA", "LaterB"}, ""));
        EXPECT_EQ(reads, 0) << c.need;
        // Listing the names includes the unread ones and does not cause a read.
        EXPECT_EQ(lib.names(), (std::vector<std::string>{"Box", "Holder", "ItemGraph", "LaterA", "LaterB"}))
            << c.need;
        EXPECT_TRUE(c.ask(lib)) << c.need;
        EXPECT_TRUE(lib.has("LaterB")) << c.need;
        EXPECT_EQ(reads, 1) << c.need << ": both come of one read";
    }
    EXPECT_TRUE(errors.empty());

    // A symbol defined meanwhile stands; the read gives only the others.
    reads = 0;
    lib.defineLater({"LaterA", "LaterB"}, readOf({"LaterA", "LaterB"}, ""));
    SymbolDef own;
    own.name = "LaterB";
    lib.define(own);
    // Asking for LaterA triggers the read, which also offers a LaterB with 4 frames. The test's
    // own LaterB stays, as its default of 1 frame shows.
    EXPECT_EQ(lib.find("LaterA")->frames, 4);
    EXPECT_EQ(lib.find("LaterB")->frames, 1);

    lib.defineLater({"Faulty"}, readOf({"Faulty"}, "scenes/F.json: Faulty: unknown key 'z'"));
    EXPECT_EQ(lib.instantiate("Faulty"), nullptr);
    EXPECT_FALSE(lib.has("Faulty"));
    // The counter was at 1 after LaterA, and the failed read makes it 2. The has() call after it
    // adds neither a read nor an error: the two errors are the read's fault and the unknown symbol
    // from instantiate.
    EXPECT_EQ(reads, 2) << "a failed read is not tried again";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "scenes/F.json: Faulty: unknown key 'z'");
    EXPECT_NE(errors[1].find("Faulty"), std::string::npos);
}

TEST_F(LibraryFixture, ASymbolThatHoldsItselfIsCutAndReported) {
    SymbolDef a = Holding("A", "mcB", "B");
    a.sourceFile = "a.json";
    lib.define(a);
    // A can name B before B is defined, because children are looked up when an instance is built.
    lib.define(Holding("B", "mcA", "A"));
    ClipPtr clip = lib.instantiate("A");
    ASSERT_TRUE(clip);
    // Building goes A, B, then A again, where it is cut: the inner A exists and can be reached by
    // its path, but has no children.
    ClipPtr inner = clip->descendant("mcB.mcA");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->numChildren(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'A' contains itself (a.json)"), std::string::npos) << errors[0];
    EXPECT_TRUE(lib.instantiate("B")) << "the library still works afterwards";
}

TEST_F(LibraryFixture, BehavioursRunPerInstanceInnerFirstAndBeforeAnyFrameScript) {
    // Box contains ItemGraph twice, as mcGraph and as the unnamed child, so this runs two times
    // for one Box.
    lib.bindBehaviour("ItemGraph", [&](Clip& c) {
        log.push_back("graph behaviour");
        c.registerOp("Reset", [](Clip& self, const std::vector<Value>&) {
            self.gotoAndStop(1);
            return Value();
        });
        c.addFrameScript(1, [&](Clip&) { log.push_back("graph frame 1"); });
    });
    lib.bindBehaviour("Box", [&](Clip& c) {
        // Children are complete before their parent's behaviour runs, so the op registered above
        // is already there; to_string turns the true into 1.
        log.push_back("box behaviour, graph op: " + std::to_string(c.childByName("mcGraph")->hasOp("Reset")));
    });
    // A second binding to the same symbol is added to the first, and they run in the order they
    // were bound.
    lib.bindBehaviour("Box", [&](Clip&) { log.push_back("second box behaviour"); });
    ClipPtr box = lib.instantiate("Box");
    EXPECT_EQ(log, (std::vector<std::string>{"graph behaviour", "graph behaviour",
                                             "box behaviour, graph op: 1", "second box behaviour"}));
    // Clearing here separates the two phases: what follows in the log comes from putting the clip
    // on the stage, not from building it.
    log.clear();
    Stage stage;
    stage.setRoot(box);
    EXPECT_EQ(log, (std::vector<std::string>{"graph frame 1", "graph frame 1"}));
}

TEST_F(LibraryFixture, RedefiningASymbolAffectsLaterInstancesOnly) {
    ClipPtr before = lib.instantiate("ItemGraph");
    SymbolDef d;
    d.name = "ItemGraph";
    d.frames = 7;
    lib.define(d);
    // The new definition replaces the old under the same name, while the clip built before keeps
    // its 3 frames and its label.
    EXPECT_EQ(lib.instantiate("ItemGraph")->totalFrames(), 7);
    EXPECT_EQ(before->totalFrames(), 3);
    EXPECT_EQ(before->labels().size(), 1u);
}

// A child's text field definition is held apart from the child: copies of
// a symbol (define takes one) and of a child must not share it.
TEST_F(LibraryFixture, CopiesOfATextChildKeepTheirOwnText) {
    SymbolDef sign;
    sign.name = "Sign";
    ChildDef label;
    label.name = "txtLabel";
    label.text = TextDef{};
    label.text->text = "OPEN";
    ChildDef frame = label;  // a copy made a clip child
    frame.name = "mcFrame";
    // Clears the text of the copy alone; the end of the test checks that label still has its own.
    frame.text = std::nullopt;
    frame.symbol = "ItemGraph";
    sign.children = {label, frame};
    ASSERT_TRUE(sign.children[0].text) << "a copied text child keeps its text";
    lib.define(sign);
    // The library must have taken its own copy in define, so this change does not reach it and the
    // instance still shows OPEN.
    sign.children[0].text->text = "CLOSED";  // the caller's copy, after define

    ClipPtr clip = lib.instantiate("Sign");
    ASSERT_TRUE(clip);
    ClipPtr shown = clip->childByName("txtLabel");
    ASSERT_TRUE(shown && shown->textField());
    EXPECT_EQ(shown->textField()->text(), "OPEN");
    ClipPtr graph = clip->childByName("mcFrame");
    ASSERT_TRUE(graph);
    EXPECT_FALSE(graph->textField());
    EXPECT_EQ(graph->exportName(), "ItemGraph");
    ASSERT_TRUE(label.text) << "clearing the copy leaves the original its text";
    EXPECT_EQ(label.text->text, "OPEN");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LibraryFixture, InstancesOutliveTheirLibrary) {
    ClipPtr box;
    {
        Library temp;
        SymbolDef d;
        d.name = "Flip";
        d.frames = 2;
        ChildDef c;
        c.name = "late";
        // The child starts on frame 2, so it is not built with the instance while the library
        // still exists, but would be due at the jump below.
        c.fromFrame = 2;
        d.children = {c};
        temp.define(d);
        box = temp.instantiate("Flip");
    }
    // The jump itself succeeds although the library has been destroyed; the child that would
    // appear is simply left out.
    EXPECT_TRUE(box->gotoAndStop(2)) << "children of a gone library are not built, nothing crashes";
    EXPECT_EQ(box->childByName("late"), nullptr);
}

}  // namespace
}  // namespace rt
