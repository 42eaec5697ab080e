/*
 * Checks how the text of a script argument becomes a text, a clip or nothing, and how the engine
 * finds items and grid cells. The first half calls ResolveValueWith on a fake host that records
 * lookups, halts and clip paths; the second half uses the global Engine with a small tree of
 * clips. Placeholders in angle brackets are replaced from the inside out, a leading star goes
 * through a variable, and a result that begins with Main.Root. is asked for as a clip. Every
 * character carries a mark telling whether it is literal, which keeps a player's typed text from
 * acting as brackets or as a path.
 */
#include "engine/ValueResolution.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Variables in a map; "CODE" holds text the player typed.
class FakeHost : public ResolveHost {
  public:
    std::map<std::string, std::string> vars;
    // Variables whose values the fake host reports as literal, as typed text is.
    std::set<std::string> literalNames;
    // Names in the order they were asked for, so that tests can check the order of expansion and
    // that no needless lookup happens.
    std::vector<std::string> lookups;
    std::vector<std::string> halts;
    std::vector<std::string> pathsAsked;
    bool testBuild = false;

    std::optional<VarLookup> Lookup(const std::string& name, Task*) override {
        lookups.push_back(name);
        auto it = vars.find(name);
        // A missing variable is reported apart from one with an empty value; the two resolve to
        // different kinds.
        if (it == vars.end()) return std::nullopt;
        return VarLookup{it->second, literalNames.count(name) > 0};
    }
    rt::Clip* EvalRootPath(const std::string& path) override {
        pathsAsked.push_back(path);
        // Every path is dead in this half, which lets the tests see what remains when no clip is
        // found. Paths that do lead to clips are tested against the engine further down.
        return nullptr;
    }
    bool TestBuild() override { return testBuild; }
    // Only records the reason and returns, so the value that resolution gives after a halt can
    // still be checked.
    void Halt(const std::string& reason) override { halts.push_back(reason); }
};

struct Row {
    const char* text;
    bool literalOnly;
    // Compared besides the text, because a missing variable and an empty value differ in kind
    // alone.
    ScriptValue::Kind kind;
    const char* expected;
    const char* message;
};

TEST(ValueResolutionTest, ResolvesEachFormOfArgument) {
    FakeHost host;
    host.vars = {{"SAFE_REEL", "2"},     {"VAMPIRE_REEL_2", "BAT"},
                 {"DIAL_POSITION", "7"}, {"POINTER", "SAFE_REEL"},
                 {"LEVEL", "3"},         {"EMPTY", ""},
                 {"OPEN", "<"}};
    // In the first row <SAFE_REEL> gives 2, which completes the name VAMPIRE_REEL_2, and that
    // gives BAT. In x<OPEN>LEVEL> the value of OPEN is an opening bracket, so the text turns into
    // x<LEVEL> and then x3: a value that is not literal may take part in further expansion.
    const Row rows[] = {
        {"Symbol<VAMPIRE_REEL_<SAFE_REEL>>", false, ScriptValue::Kind::Text, "SymbolBAT", "nested template"},
        {"<DIAL_POSITION>_DIAL", false, ScriptValue::Kind::Text, "7_DIAL", "template that begins with '<'"},
        {"A<LEVEL>B<LEVEL>", false, ScriptValue::Kind::Text, "A3B3", "two placeholders"},
        {"<LEVEL>", false, ScriptValue::Kind::Text, "3", "whole placeholder"},
        {"<NOPE>", false, ScriptValue::Kind::None, "", "whole placeholder of a missing variable"},
        {"<EMPTY>", false, ScriptValue::Kind::Text, "", "whole placeholder of an empty value"},
        {"LEVEL", false, ScriptValue::Kind::Text, "3", "plain variable name"},
        {"LEVEL", true, ScriptValue::Kind::Text, "LEVEL", "literal-only keeps a plain name"},
        {"WORD", false, ScriptValue::Kind::Text, "WORD", "a word that is no variable stands for itself"},
        {"*POINTER", false, ScriptValue::Kind::Text, "SAFE_REEL",
         "indirection gives the named variable's value"},
        {"*POINTER", true, ScriptValue::Kind::Text, "SAFE_REEL", "indirection applies in literal-only too"},
        {"*", false, ScriptValue::Kind::Text, "*", "a lone star is a plain name"},
        {"A<B", false, ScriptValue::Kind::Text, "A<B", "one bracket only is no template"},
        {"COUNT>3", false, ScriptValue::Kind::Text, "COUNT>3", "closing bracket only is no template"},
        {"A>B<LEVEL>", false, ScriptValue::Kind::Text, "A>B3", "a stray '>' stands for itself"},
        {"x<OPEN>LEVEL>", false, ScriptValue::Kind::Text, "x3", "a value may open an outer name"},
        {"<MISSING>_X", false, ScriptValue::Kind::Text, "_X",
         "missing variable inside a template stands for nothing"},
    };
    for (const auto& row : rows) {
        ScriptValue v = ResolveValueWith(host, row.text, nullptr, row.literalOnly);
        EXPECT_EQ(v.kind, row.kind) << row.message;
        EXPECT_EQ(v.AsText(), row.expected) << row.message;
        // There is one literal mark for each character; if the sizes drifted apart, the marks
        // would belong to the wrong characters.
        EXPECT_EQ(v.literal.size(), v.AsText().size()) << row.message;
    }
    EXPECT_TRUE(host.halts.empty());
}

TEST(ValueResolutionTest, NestedNamesAreLookedUpInsideOut) {
    FakeHost host;
    host.vars = {{"SAFE_REEL", "2"}, {"VAMPIRE_REEL_2", "BAT"}};
    ResolveValueWith(host, "Symbol<VAMPIRE_REEL_<SAFE_REEL>>", nullptr, false);
    EXPECT_EQ(host.lookups, (std::vector<std::string>{"SAFE_REEL", "VAMPIRE_REEL_2"}));
}

TEST(ValueResolutionTest, LiteralOnlyDoesNoLookupOfAPlainName) {
    FakeHost host;
    ResolveValueWith(host, "LEVEL", nullptr, true);
    EXPECT_TRUE(host.lookups.empty());
}

TEST(ValueResolutionTest, MissingTemplateVariableHaltsATestBuild) {
    FakeHost host;
    host.testBuild = true;
    // The same argument gives _X in an ordinary build. In a test build the halt comes with no text
    // at all.
    ScriptValue v = ResolveValueWith(host, "<MISSING>_X", nullptr, false);
    EXPECT_EQ(v.AsText(), "");
    ASSERT_EQ(host.halts.size(), 1u);
    EXPECT_NE(host.halts[0].find("MISSING"), std::string::npos);
}

TEST(ValueResolutionTest, RootPathsThatLeadNowhere) {
    const struct {
        const char* text;
        bool testBuild;
        ScriptValue::Kind kind;
        const char* expected;
        // A dead path halts only a test build, and once. The kind shows a second difference: a
        // path written out plainly keeps its text, while one that came from a variable or a
        // template gives nothing.
        size_t halts;
        const char* message;
    } rows[] = {
        {"Main.Root.mcNothing", false, ScriptValue::Kind::Text, "Main.Root.mcNothing", 0,
         "plain path keeps the text"},
        {"Main.Root.mcNothing", true, ScriptValue::Kind::Text, "Main.Root.mcNothing", 1, "test build halts"},
        {"<PATH>", false, ScriptValue::Kind::None, "", 0, "placeholder holding a dead path"},
        {"*PATH", true, ScriptValue::Kind::None, "", 1, "indirection to a dead path halts a test build"},
        {"Main.Root.<CLIP>", true, ScriptValue::Kind::None, "", 1, "template giving a dead path"},
    };
    for (const auto& row : rows) {
        FakeHost host;
        host.testBuild = row.testBuild;
        host.vars = {{"PATH", "Main.Root.mcGone"}, {"CLIP", "mcGone"}};
        ScriptValue v = ResolveValueWith(host, row.text, nullptr, false);
        EXPECT_EQ(v.kind, row.kind) << row.message;
        EXPECT_EQ(v.AsText(), row.expected) << row.message;
        EXPECT_EQ(host.halts.size(), row.halts) << row.message;
        // One resolution asks for the path exactly once.
        ASSERT_EQ(host.pathsAsked.size(), 1u) << row.message;
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // path begins with mc, with Main.Root. already cut off.
        EXPECT_EQ(host.pathsAsked[0].rfind("mc", 0), 0u)
            << row.message << ": path is asked without its prefix";
    }
}

TEST(ValueResolutionTest, PlayerTextIsTakenLiterally) {
    FakeHost host;
    host.literalNames = {"CODE"};
    host.vars = {{"LEVEL", "3"}, {"CODE_3", "OPEN"}};
    // The first five rows type something that would mean a path or a bracket if the content held
    // it. In the last row the typed 3 completes the name CODE_3, whose own value OPEN is then
    // looked up, so literal text may still be part of a name.
    const struct {
        const char* typed;
        const char* text;
        const char* expected;
        const char* message;
    } rows[] = {
        {"Main.Root.mcDoor", "<CODE>", "Main.Root.mcDoor", "a typed path stays text in a placeholder"},
        {"Main.Root.mcDoor", "*CODE", "Main.Root.mcDoor", "a typed path stays text behind a star"},
        {"Main.Root.mcDoor", "<CODE>x", "Main.Root.mcDoorx", "a typed path stays text in a template"},
        {"LEVEL>", "<CODE>", "LEVEL>", "typed brackets are text"},
        {"<LEVEL>", "A<CODE>", "A<LEVEL>", "a typed name in brackets is not looked up"},
        {"3", "<CODE_<CODE>>", "OPEN", "content may still build a name from the typed text"},
    };
    for (const auto& row : rows) {
        host.vars["CODE"] = row.typed;
        host.pathsAsked.clear();
        ScriptValue v = ResolveValueWith(host, row.text, nullptr, false);
        EXPECT_TRUE(v.IsText()) << row.message;
        EXPECT_EQ(v.AsText(), row.expected) << row.message;
        // Typed text that looks like a path must not even be asked for as a clip.
        EXPECT_TRUE(host.pathsAsked.empty()) << row.message;
    }
    host.vars["CODE"] = "12";
    ScriptValue v = ResolveValueWith(host, "CODE", nullptr, false);
    // Both characters of 12 are marked as literal, also when the variable is read by its plain
    // name.
    EXPECT_EQ(v.literal, std::vector<bool>(2, true));
}

}  // namespace

// ---- Against the engine ------------------------------------------------------

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/RootTestHost.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

using TestHost = RootTestHost;

// Builds the tree root, touch, dots around the global engine. The fixture owns both the clips and
// the host, while the engine and the host hold plain pointers to them.
class EngineResolveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine is global, so whatever an earlier test left in it has to go first.
        ResetEngine();
        root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
        touch = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuartoTouch");
        dots = rt::Clip::create(rt::ClipKind::MovieClip, "mcDots");
        root->addChild(touch);
        touch->addChild(dots);
        host.root = root.get();
        SetEngineHost(&host);
    }
    void TearDown() override {
        // Detaches the host before the fixture destroys it.
        SetEngineHost(nullptr);
        ResetEngine();
    }
    TestHost host;
    rt::ClipPtr root, touch, dots;
};

TEST_F(EngineResolveTest, RootPathsGiveClips) {
    SetDynamicVar("TOUCH", "Main.Root.mcCuartoTouch");
    SetDynamicVar("CHILD", "mcDots");
    EXPECT_EQ(ResolveValue("<TOUCH>").clip, touch.get()) << "placeholder holding a root path";
    EXPECT_EQ(ResolveValue("*TOUCH").clip, touch.get()) << "indirection to a root path";
    EXPECT_EQ(ResolveValue("Main.Root.mcCuartoTouch.mcDots").clip, dots.get()) << "dotted path";
    EXPECT_EQ(ResolveValue("Main.Root.mcCuartoTouch.<CHILD>").clip, dots.get()) << "template giving a path";
    // A plain variable name gives its value as text even when that value is a path; a placeholder
    // or a star is needed to reach the clip.
    EXPECT_EQ(ResolveValue("TOUCH").AsText(), "Main.Root.mcCuartoTouch") << "a plain name gives the text";
    EXPECT_EQ(ResolveText("Main.Root.mcCuartoTouch"), "") << "a clip has no text";
}

TEST_F(EngineResolveTest, LastLookupNameFollowsEveryLookup) {
    SetDynamicVar("SAFE_REEL", "2");
    SetDynamicVar("VAMPIRE_REEL_2", "BAT");
    EXPECT_EQ(ResolveText("Symbol<VAMPIRE_REEL_<SAFE_REEL>>"), "SymbolBAT");
    // The inner name was looked up first, so the outer one is what remains.
    EXPECT_EQ(Engine.LastVarLookupName, "VAMPIRE_REEL_2");
    ResolveValue("PLAIN", nullptr, true);
    EXPECT_EQ(Engine.LastVarLookupName, "VAMPIRE_REEL_2") << "literal-only does no lookup";
    ResolveValue("PLAIN");
    // The name is recorded although no such variable exists.
    EXPECT_EQ(Engine.LastVarLookupName, "PLAIN");
}

TEST_F(EngineResolveTest, KeypadCodeIsNeverAClipPath) {
    // The engine itself treats the value of this variable as typed text, so the path to an
    // existing clip stays text.
    SetDynamicVar(PlayerCodeVariable, "Main.Root.mcCuartoTouch");
    ScriptValue v = ResolveValue("<CLAVE_INGRESADA>");
    EXPECT_TRUE(v.IsText());
    EXPECT_EQ(v.text, "Main.Root.mcCuartoTouch");
}

TEST_F(EngineResolveTest, ItemIndexMapsIdsToSlots) {
    RegisterDummyRecords();  // the dummy item takes slot 1, "ANY" slot 2
    rt::ClipPtr sceneClip = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuarto");
    AddScene("CUARTO_TEST", sceneClip.get(), "");
    // Fills the list up to item 11, so that the slot of LAMP has two digits and ANY's has one,
    // which tests the padding at both widths.
    for (int k = static_cast<int>(Engine.nItems) + 1; k <= 11; ++k)
        AddItem(std::monostate{}, "FILL" + std::to_string(k), "W");
    AddItem(std::monostate{}, "START_OBJECT", "S");
    Item* twelfth = AddItem(std::monostate{}, "LAMP", "W");
    ASSERT_NE(twelfth, nullptr);
    // The index begins as a single bar and each entry adds its ID, a bar, the slot and "@|". Every
    // ID is thus enclosed in bars, which is what makes the search match whole IDs.
    Engine.ResolveCacheText = "|";
    Engine.BatchIndex = 1;
    // The function passed in tells whether the time slice has expired. As it answers no, the index
    // is finished in one call.
    EXPECT_TRUE(BuildItemIndex([] { return false; }));

    const int lampSlot = twelfth->Index;
    std::string slot = std::to_string(lampSlot);
    // Slots are right-aligned in four places, so 2 is written as three spaces and a 2.
    slot.insert(0, 4 - slot.size(), ' ');
    EXPECT_NE(Engine.ResolveCacheText->find("|LAMP|" + slot + "@|"), std::string::npos);
    EXPECT_TRUE(Engine.ResolveCacheText->starts_with("|"));
    EXPECT_NE(Engine.ResolveCacheText->find("|ANY|   2@|"), std::string::npos);
    EXPECT_EQ(FindItemIndex("LAMP"), lampSlot);
    EXPECT_EQ(FindItemIndex("ANY"), 2);
    EXPECT_EQ(FindItemIndex("START_OBJECT"), -1) << "start objects are not indexed";
    EXPECT_EQ(FindItemIndex("LAM"), -1) << "whole IDs only";
    EXPECT_EQ(FindItemIndex("NOTHING"), -1);
    EXPECT_EQ(FindItemByName("START_OBJECT")->Tipo, "S") << "the plain scan sees every item";

    // Takes the index away altogether, which is not the same as one without entries; the look-up
    // has to answer -1 for it too.
    Engine.ResolveCacheText.reset();
    EXPECT_EQ(FindItemIndex("LAMP"), -1) << "no index yet";
}

TEST_F(EngineResolveTest, ItemIndexAnswersFollowTheTextAsItChanges) {
    rt::ClipPtr sceneClip = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuarto");
    AddScene("CUARTO_TEST", sceneClip.get(), "");
    while (Engine.nItems < 6) AddItem(std::monostate{}, "I" + std::to_string(Engine.nItems + 1), "W");
    struct Case {
        const char* text;
        const char* name;
        int slot;
    };
    // The slot is read from the four characters before the first "@" that follows the start of the
    // match. That is why both X and Y find 2 in "|X|Y|   2@|", and why "|A|3@|" fails: its four
    // characters are "|A|3", which is no number. Six items exist, so slot 9 is out of range.
    const Case cases[] = {
        {"|A|   3@|B|   4@|A|   5@|", "A", 3},  // the first entry of an ID
        {"|A|   3@|B|   4@|A|   5@|", "B", 4},
        {"|A|   3@|B|   4@|A|   5@|", "C", -1},
        {"|A|   4@|B|   3@|A|   5@|", "A", 4},  // the same length, other slots
        {"|A|   4@|B|   3@|A|   5@|", "A|   4@", 4},
        {"|A|   4@|B|   3@|A|   9@|", "B", 3},
        {"|A|   9@|", "A", -1},   // past the last item
        {"|X|Y|   2@|", "Y", 2},  // an ID holding "|"
        {"|X|Y|   2@|", "X", 2},
        {"|A|3@|", "A", -1},  // no slot in the four places before "@"
        {"||   6@|", "", 6},
        {"|", "A", -1},
    };
    for (const Case& c : cases) {
        // The text is replaced while the engine stays the same, so an answer remembered from the
        // text before would show. The first and fourth rows have texts of equal length, which a
        // comparison by length would take for the same.
        Engine.ResolveCacheText = c.text;
        EXPECT_EQ(FindItemIndex(c.name), c.slot) << c.text << " " << c.name;
    }
}

TEST_F(EngineResolveTest, ItemIndexResumesAfterAnExpiredSlice) {
    rt::ClipPtr sceneClip = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuarto");
    AddScene("CUARTO_TEST", sceneClip.get(), "");
    AddItem(std::monostate{}, "A", "W");
    AddItem(std::monostate{}, "B", "W");
    Engine.ResolveCacheText = "|";
    Engine.BatchIndex = 1;
    // The slice counts as expired from the start, yet one item is indexed before the call gives up
    // and the batch index moves from 1 to 2. This progress on each call is what lets the loop
    // below end.
    EXPECT_FALSE(BuildItemIndex([] { return true; }));
    const int resumeAt = Engine.BatchIndex;
    EXPECT_EQ(resumeAt, 2);
    while (!BuildItemIndex([] { return true; })) {
    }
    // Copied out because the text is reset for the run in one piece.
    std::string full = *Engine.ResolveCacheText;
    Engine.ResolveCacheText = "|";
    Engine.BatchIndex = 1;
    EXPECT_TRUE(BuildItemIndex([] { return false; }));
    EXPECT_EQ(full, *Engine.ResolveCacheText) << "slicing gives the same index";
}

TEST_F(EngineResolveTest, GridCellsOfTheCurrentScene) {
    rt::ClipPtr sceneClip = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuarto");
    Scene* scene = AddScene("CUARTO_TEST", sceneClip.get(), "");
    // With the origin at 10, 20 and cells of 7 by 5, the column is the floor of (x - 10) / 7 and
    // the row the floor of (y - 20) / 5.
    scene->WalkRangeRect = SceneRect{10, 20, 710, 420};
    scene->CellWidth = 7;
    scene->CellHeight = 5;
    GridCellRecord cell;
    PointToCell(10, 20, cell);
    EXPECT_EQ(cell.Row, 0);
    EXPECT_EQ(cell.Col, 0);
    // One unit before the origin gives -1/7 and -1/5. Rounding towards zero would put the point
    // into cell 0, so the division has to round down.
    PointToCell(9, 19, cell);
    EXPECT_EQ(cell.Row, -1) << "above the origin is negative";
    EXPECT_EQ(cell.Col, -1);
    // The column comes from 20 / 7, about 2.86, and the row from 11 / 5, which is 2.2; both round
    // down to 2.
    PointToCell(30, 31, cell);
    EXPECT_EQ(cell.Row, 2);
    EXPECT_EQ(cell.Col, 2);
    // The way back gives the middle of the cell and not its corner: 10 + 3.5 and 20 + 2.5.
    CellToPoint(0, 0, cell);
    EXPECT_DOUBLE_EQ(cell.x, 13.5);
    EXPECT_DOUBLE_EQ(cell.y, 22.5);
}

TEST_F(EngineResolveTest, StopAllStopsEveryTimelineInside) {
    rt::ClipPtr inner = rt::Clip::create(rt::ClipKind::MovieClip, "mcInner");
    rt::ClipPtr deep = rt::Clip::create(rt::ClipKind::MovieClip, "mcDeep");
    // Makes a chain four clips deep, so that stopping only the given clip and its direct children
    // would leave the inner ones playing.
    dots->addChild(inner);
    inner->addChild(deep);
    stopAll(touch.get());
    for (rt::Clip* clip : {touch.get(), dots.get(), inner.get(), deep.get()}) {
        EXPECT_FALSE(clip->isPlaying()) << clip->name();
    }
}

}  // namespace
