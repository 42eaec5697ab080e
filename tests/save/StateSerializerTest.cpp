/*
 * Checks how state values become tagged text and come back. A value is written as a tag letter,
 * the separator _% and its content; live objects are written by index or by clip path and looked
 * up again on reading. Records are lines ended by CR LF, which ReadField picks by position.
 * Reading depends on shared state: the index maps in Engine, the registries and the clip tree,
 * while the static DesignCheck changes what is written for some clips.
 */
#include "save/StateSerializer.h"

#include <cmath>

#include "SaveWorld.h"
#include "world/ClipLookup.h"

namespace {

using SS = StateSerializer;

using StateSerializerTest = EveryKindWorld;

// Undefined, null and an empty optional share the text U_%, so they read back as the same value; a
// filled optional is written as its plain number.
TEST_F(StateSerializerTest, PlainValuesEncodeAndDecodeAsTheFormatGivesThem) {
    struct Case {
        StateValue value;
        const char* text;
    } cases[] = {
        {StateValue(), "U_%"},
        {StateValue(nullptr), "U_%"},
        {StateValue(12), "N_%12"},
        {StateValue(-3), "N_%-3"},
        {StateValue(2.5), "N_%2.5"},
        {StateValue(std::string()), "S_%"},
        {StateValue("Hola, ¿qué tal?"), "S_%Hola, ¿qué tal?"},
        {StateValue(true), "B_%t"},
        {StateValue(false), "B_%f"},
        {StateValue(std::optional<double>()), "U_%"},
        {StateValue(std::optional<double>(4)), "N_%4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SS::EncodeValue(c.value), c.text);
        EXPECT_EQ(SS::DecodeValue(c.text), c.value) << c.text;
    }
}

TEST_F(StateSerializerTest, DecodingTakesWhatTheTextGivesAndNothingElse) {
    EXPECT_TRUE(std::isnan(SS::DecodeValue("N_%NaN").asNumber()));
    // The whole content must be a number: trailing letters give NaN rather than 12, while an empty
    // content counts as 0, as with Number() in ECMAScript.
    EXPECT_TRUE(std::isnan(SS::DecodeValue("N_%12abc").asNumber()));
    EXPECT_EQ(SS::DecodeValue("N_%"), StateValue(0));
    EXPECT_EQ(SS::DecodeValue("N_%12_%x"), StateValue(12)) << "later pieces are ignored";
    // The content need not be t to read as true; an unknown or even an empty one does too.
    EXPECT_EQ(SS::DecodeValue("B_%x"), StateValue(true));
    EXPECT_EQ(SS::DecodeValue("B_%"), StateValue(true));
    EXPECT_EQ(SS::DecodeValue("S_%a_%b_%c"), StateValue("a_%b_%c"))
        << "a text keeps every separator it holds";
    // The second argument replaces the separator. List elements use _& so that the _% of the
    // enclosing record stays unambiguous.
    EXPECT_EQ(SS::DecodeValue("S_&x_&y", "_&"), StateValue("x_&y"));
    // The whole first piece must equal a known tag, with its case, so NN and u fail. The words
    // DESIGN, FUNCTION and ERROR, which the writer puts in place of a value, also read as
    // undefined.
    for (const char* undefinedText : {"", "U", "DESIGN", "FUNCTION", "ERROR", "X_%1", "NN_%1", "_%", "u_%"})
        EXPECT_TRUE(SS::DecodeValue(undefinedText).isUndefined()) << undefinedText;
    EXPECT_EQ(SS::EncodeValue(std::nan("")), "N_%NaN");
    EXPECT_TRUE(std::isinf(SS::DecodeValue(SS::EncodeValue(HUGE_VAL)).asNumber()));
}

TEST_F(StateSerializerTest, ReferencesAreWrittenByIndexAndReadBackAsTheLiveObjects) {
    struct Case {
        // Voices and dialog lines carry their id after the index, as in V_%1_%HELLO; the other
        // kinds are written by index alone. A typed null pointer falls back to the undefined form.
        StateValue value;
        std::string text;
    } cases[] = {
        {StateValue(item), "I_%" + std::to_string(item->Index)},
        {StateValue(scene), "E_%1"},
        {StateValue(task), "T_%" + std::to_string(task->Index)},
        {StateValue(list), "F_%" + std::to_string(list->Index)},
        {StateValue(rule), "L_%1"},
        {StateValue(character), "O_%1"},
        {StateValue(group), "Z_%1"},
        {StateValue(block), "K_%1"},
        {StateValue(voice), "V_%1_%HELLO"},
        {StateValue(line), "D_%1_%LINE1"},
        {StateValue(gesture), "G_%1"},
        {StateValue(static_cast<Item*>(nullptr)), "U_%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SS::EncodeValue(c.value), c.text);
        EXPECT_EQ(SS::DecodeValue(c.text), c.value) << c.text;
    }
}

TEST_F(StateSerializerTest, ReferencesGoThroughTheIndexMapsOfTheLoad) {
    Item* second = NewItem("MATCHES", scene);
    // The saved index is a position in this map and the entry there is the index in the running
    // game. Zero means that the saved object has no counterpart now.
    Engine.ItemIndexMap.assign(10, 0);
    Engine.ItemIndexMap[7] = second->Index;
    EXPECT_EQ(SS::DecodeValue("I_%7").as<Item>(), second) << "saved 7 is now the item at its mapped index";
    Engine.ItemIndexMap[7] = 0;
    EXPECT_TRUE(SS::DecodeValue("I_%7").isUndefined()) << "an item the build no longer has";
    Engine.SceneGroupIndexMap.assign(4, 0);
    Engine.SceneGroupIndexMap[3] = group->Index;
    EXPECT_EQ(SS::DecodeValue("Z_%3").as<SceneGroup>(), group);
    // Two lookups happen, first in the map and then in the registry, and both need a bounds check:
    // 7 lies inside the ten-entry map, but the 99 it yields lies outside the registry.
    Engine.ItemIndexMap[7] = 99;
    EXPECT_TRUE(SS::DecodeValue("I_%7").isUndefined()) << "a map entry beyond the registry finds nothing";
    EXPECT_TRUE(SS::DecodeValue("E_%2").isUndefined()) << "beyond the map";
}

TEST_F(StateSerializerTest, VoiceDialogAndGestureReferencesAreBoundsCheckedAndMatchedByTheirId) {
    // Indices start at 1 and must be whole numbers in range, so 0, -1, 1.5 and 1e9 find nothing.
    // An id may be left out, as in V_%1, but one that is given must match: V_%1_%BYE fails
    // although voice 1 exists.
    struct Case {
        const char* text;
        bool found;
    } cases[] = {
        {"V_%1_%HELLO", true},
        {"V_%1", true},
        {"V_%1_%BYE", false},
        {"V_%0", false},
        {"V_%2", false},
        {"V_%-1", false},
        {"V_%1.5", false},
        {"V_%abc", false},
        {"D_%1_%LINE1", true},
        {"D_%1_%LINE2", false},
        {"D_%mcPanel.txtCodigo", false},
        {"G_%1", true},
        {"G_%2", false},
        {"G_%1e9", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!SS::DecodeValue(c.text).isUndefined(), c.found) << c.text;
}

TEST_F(StateSerializerTest, ClipsAreWrittenAsDottedPathsAndFoundByInstanceNameOnly) {
    rt::ClipPtr box = NewClip(*host.root, "mcBox3");
    rt::ClipPtr back = NewClip(*box, "mcFondo");
    rt::ClipPtr field = NewClip(*box, "txtCodigo", rt::ClipKind::Text);
    rt::ClipPtr button = NewClip(*box, "btnOk", rt::ClipKind::Button);
    box->set("mcHidden", rt::Value(back));  // a clip variable is no child
    EXPECT_EQ(SS::EncodeValue(box.get()), "M_%mcBox3");
    EXPECT_EQ(SS::EncodeValue(back.get()), "M_%mcBox3.mcFondo");
    EXPECT_EQ(SS::DecodeValue("M_%mcBox3.mcFondo").as<rt::Clip>(), back.get());
    // Text fields share the tag D with dialog lines, and buttons share B with booleans. Their
    // paths can therefore be written but not read back: the field is looked up as a dialog index
    // and fails, and the button comes back as true.
    EXPECT_EQ(SS::EncodeValue(field.get()), "D_%mcBox3.txtCodigo");
    EXPECT_TRUE(SS::DecodeValue("D_%mcBox3.txtCodigo").isUndefined()) << "read as a dialog line";
    EXPECT_EQ(SS::EncodeValue(button.get()), "B_%mcBox3.btnOk");
    EXPECT_EQ(SS::DecodeValue("B_%mcBox3.btnOk"), StateValue(true));
    // A path is followed strictly through child names. An empty step from a doubled, leading or
    // trailing dot fails, a slash does not separate, and a clip held only in a variable is not
    // found.
    for (const char* missing : {"M_%mcBox3.mcHidden", "M_%mcBox3..mcFondo", "M_%.mcBox3", "M_%mcBox3.",
                                "M_%mcBox3/mcFondo", "M_%", "M_%mcNothing"})
        EXPECT_TRUE(SS::DecodeValue(missing).isUndefined()) << missing;
    EXPECT_EQ(SS::EncodeValue(host.root.get()), "U_%") << "the root has no path";
    // The path is worked out from the live parent chain when the value is written, so a detached
    // clip has none even while a pointer keeps it alive.
    box->removeChild(back);
    EXPECT_EQ(SS::EncodeValue(back.get()), "U_%") << "off the display list";
    rt::ClipPtr shape = NewClip(*box, "shape", rt::ClipKind::Shape);
    // A shape has no tag of its own, and the writer marks it as ERROR instead of U_%.
    EXPECT_EQ(SS::EncodeValue(shape.get()), "ERROR");
}

TEST_F(StateSerializerTest, DesignPartsAreWrittenAsDesignOnlyWhileTheCheckIsOn) {
    rt::ClipPtr itemClip = NewClip(*host.root, "mcCandle");
    rt::ClipPtr blockClip = NewClip(*itemClip, "mcBlock");
    rt::ClipPtr sincro = NewClip(*itemClip, "mcSincro");
    rt::ClipPtr graph = NewClip(*itemClip, "mcGraph");
    rt::ClipPtr field = NewClip(*itemClip, "txtName", rt::ClipKind::Text);
    // The flag is static and outlives the call, so it has to be set back, as is done further down.
    SS::DesignCheck = true;
    EXPECT_EQ(SS::EncodeValue(blockClip.get()), "DESIGN");
    EXPECT_EQ(SS::EncodeValue(sincro.get()), "DESIGN");
    EXPECT_EQ(SS::EncodeValue(graph.get()), "M_%mcCandle.mcGraph");
    // For this text field the name passed as second argument decides, not the name of the clip:
    // the same clip gives DESIGN under txtName and its path under other.
    EXPECT_EQ(SS::EncodeValue(field.get(), "txtName"), "DESIGN");
    EXPECT_EQ(SS::EncodeValue(field.get(), "other"), "D_%mcCandle.txtName");
    SS::DesignCheck = false;
    EXPECT_EQ(SS::EncodeValue(blockClip.get()), "M_%mcCandle.mcBlock");
    EXPECT_EQ(SS::EncodeValue(field.get(), "txtName"), "D_%mcCandle.txtName");
}

TEST_F(StateSerializerTest, ListsAreOneLevelOfTaggedElements) {
    const StateValue mixed(StateList{StateValue(), StateValue("x"), StateValue(4)});
    // Inside a list _# parts the elements and _& replaces _% within them. The undefined first
    // element still takes its place as U_&, so the positions of the others hold.
    EXPECT_EQ(SS::EncodeValue(mixed), "A_%U_&_#S_&x_#N_&4");
    EXPECT_EQ(SS::DecodeValue("A_%U_&_#S_&x_#N_&4"), mixed);
    EXPECT_EQ(SS::EncodeValue(StateList{}), "A_%");
    // An empty content must give no elements; a plain split would yield one empty piece and so a
    // list of one undefined value.
    const StateValue empty = SS::DecodeValue("A_%");
    ASSERT_TRUE(empty.isList());
    EXPECT_TRUE(empty.list()->empty());

    const StateValue refs(StateList{StateValue(item), StateValue(scene)});
    EXPECT_EQ(SS::DecodeValue(SS::EncodeValue(refs)), refs);

    // A function spoils only its own element, which reads back as undefined with the list still
    // two long. An unsupported value or a nested list turns the whole list into ERROR.
    EXPECT_EQ(SS::EncodeValue(StateList{StateValue(1), StateValue(FunctionValue{})}), "A_%N_&1_#FUNCTION");
    const StateValue withFunction = SS::DecodeValue("A_%N_&1_#FUNCTION");
    ASSERT_EQ(withFunction.list()->size(), 2u);
    EXPECT_TRUE((*withFunction.list())[1].isUndefined());
    EXPECT_EQ(SS::EncodeValue(StateList{StateValue(1), StateValue(UnsupportedValue{})}), "ERROR");
    EXPECT_EQ(SS::EncodeValue(StateList{StateValue(StateList{StateValue(1)})}), "ERROR")
        << "a list inside a list cannot be read back";
    EXPECT_TRUE(SS::DecodeValue("A_&N_&1", "_&").isUndefined()) << "no list inside a list element";
}

TEST_F(StateSerializerTest, AListIsReadIntoTheReuseListItIsGiven) {
    auto flags = std::make_shared<StateList>(StateList{StateValue("OLD")});
    // The list passed in is filled in place, so other holders of the same pointer see the loaded
    // elements; OLD must be gone, not followed by the new ones.
    const StateValue read = SS::DecodeValue("A_%S_&A_#S_&B", {}, flags);
    EXPECT_EQ(read.list(), flags) << "the same list object";
    EXPECT_EQ(*flags, (StateList{StateValue("A"), StateValue("B")})) << "emptied and refilled";
}

TEST_F(StateSerializerTest, TheWriterNeverWritesATextThatBreaksItsRecord) {
    // A CR LF would end the record line early, so it shrinks to LF, along with a run of CRs before
    // it: dropping just one from CR CR LF would leave a new CR LF. The mark _$ is broken
    // everywhere, but _# only inside a list, where it parts elements. In c__#d only the underscore
    // next to the # changes.
    struct Case {
        StateValue value;
        const char* text;
        bool logged;
    } cases[] = {
        {StateValue("one\r\ntwo"), "S_%one\ntwo", true},
        {StateValue("a\r\r\nb"), "S_%a\nb", true},
        {StateValue("cost_$5"), "S_%cost-$5", true},
        {StateValue(StateList{StateValue("a_#b"), StateValue("c__#d")}), "A_%S_&a-#b_#S_&c_-#d", true},
        {StateValue("lone\rcr"), "S_%lone\rcr", false},
        {StateValue("a_#b"), "S_%a_#b", false},
    };
    for (const Case& c : cases) {
        // Cleared per case, because a trace line is expected exactly where the text was altered.
        ClearTraceLog();
        const std::string written = SS::EncodeValue(c.value, "mcPopUp_texto");
        EXPECT_EQ(written, c.text);
        EXPECT_EQ(!TraceLogLines().empty(), c.logged) << c.text;
    }
}

TEST_F(StateSerializerTest, ReadFieldKeepsTheCurrentValueWhereTheSavedRecordHasNoLine) {
    // Three lines are written but four come out, since the last CR LF is followed by an empty one.
    // The lines are views, so the record must outlive them.
    const std::vector<std::string_view> lines = SS::SplitRecordLines("N_%1\r\nS_%two\r\nA_%S_&x\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(SS::ReadField(0, lines, {}, StateValue(9)), StateValue(1));
    EXPECT_EQ(SS::ReadField(1, lines, {}, StateValue()), StateValue("two"));
    EXPECT_EQ(SS::ReadField(-1, lines, {}, StateValue(9)), StateValue(9))
        << "the saved order lacks the field";
    EXPECT_EQ(SS::ReadField(7, lines, {}, StateValue(9)), StateValue(9)) << "a record shorter than its order";
    // ReadField hands the field's current list on for reuse, so the same object comes back filled.
    // A current value that is no list cannot be reused.
    auto current = std::make_shared<StateList>();
    EXPECT_EQ(SS::ReadField(2, lines, {}, StateValue(current)).list(), current);
    EXPECT_EQ(current->size(), 1u);
    EXPECT_TRUE(SS::ReadField(2, lines, {}, StateValue("not a list")).isList()) << "a new list";
}

// Lines end only at CR LF: a CR or an LF alone stays in its line, and the
// text after the last CR LF is a line of its own, empty or not.
TEST_F(StateSerializerTest, ARecordSplitsAtEachCrLfAndNowhereElse) {
    // Of CR CR LF only the last two characters are the line end, so the first CR stays with its
    // line.
    const struct {
        std::string_view record;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {""}},
        {"N_%1", {"N_%1"}},
        {"N_%1\r\n", {"N_%1", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"S_%a\nb\r\nN_%2", {"S_%a\nb", "N_%2"}},
        {"S_%a\r\r\nS_%\r", {"S_%a\r", "S_%\r"}},
        {"\n\r\n\n", {"\n", "\n"}},
        {"S_%\r\n\nx\r\n", {"S_%", "\nx", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SS::SplitRecordLines(c.record), c.lines) << testing::PrintToString(std::string(c.record));
        EXPECT_EQ(SS::SplitRecordLines(c.record, 1), c.lines) << "with room for fewer lines";
    }
}

TEST_F(StateSerializerTest, BindFieldMapsHandsTheReadersTheEnginesOwnMaps) {
    EXPECT_EQ(SS::FieldMap(SaveSection::Task), nullptr);
    // Before this call a section has no map. Afterwards the pointers lead to Engine's own maps,
    // not copies, so later changes there are seen without binding again.
    SS::BindFieldMaps();
    EXPECT_EQ(SS::FieldMap(SaveSection::Engine), &Engine.EngineFieldMap);
    EXPECT_EQ(SS::FieldMap(SaveSection::Task), &Engine.TaskFieldMap);
    EXPECT_EQ(SS::FieldMap(SaveSection::Block), &Engine.BlockFieldMap);
}

TEST(ClipPaths, ClipsWithoutARecoverablePathHaveNone) {
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::ClipPtr a = rt::Clip::create(rt::ClipKind::MovieClip, "mcA");
    rt::ClipPtr dotted = rt::Clip::create(rt::ClipKind::MovieClip, "mc.B");
    root->addChild(a);
    a->addChild(dotted);
    EXPECT_EQ(DottedClipPath(a.get(), root.get()), "mcA");
    // Written out, mcA.mc.B would be read as three steps, so no path is given rather than one that
    // leads nowhere.
    EXPECT_EQ(DottedClipPath(dotted.get(), root.get()), std::nullopt) << "a name holding the separator";
    EXPECT_EQ(DottedClipPath(a.get(), dotted.get()), std::nullopt) << "not under that root";
    EXPECT_EQ(ResolveDottedPath(nullptr, "mcA"), nullptr);
}

}  // namespace
