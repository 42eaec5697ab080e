/*
 * Executes VAR and DYNAMIC_TEXT tasks by calling ExecVar and ExecDynamicText directly, without the
 * flow scheduler, and reads the outcome from the dynamic variables, the trace log or a text clip.
 * Those variables are global, so the fixture resets the engine around each case, and some tables
 * reset it again for each row. Besides the arithmetic, the cases pin down how names and operands
 * are resolved, which differs between the two task kinds and between actions.
 */
#include "tasks/VariableTasks.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/RandomDraws.h"
#include "engine/RootTestHost.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

using TestHost = RootTestHost;

class VariableTasksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        ClearTraceLog();
        SetEngineHost(&host);
        list = std::make_shared<Friend>("MOUSE");
    }
    void TearDown() override {
        // An empty source brings the default draws back, so a fixed one set by a case does not
        // reach the next.
        SetRandomSource({});
        // The host is a member of this fixture and is destroyed with it, so the engine must let go
        // of the pointer first.
        SetEngineHost(nullptr);
        ResetEngine();
    }
    TestHost host;

    // Runs one VAR task and returns it.
    std::shared_ptr<Task> RunVar(const std::string& action, const std::string& name,
                                 const std::string& operand = "") {
        // The variable's name travels as the task's value and the operand in VarValue. The
        // predecessor can stay empty because the task is executed directly and never waits for
        // another.
        auto task = std::make_shared<Task>("SET_IT", "VAR", action, name, list.get(), "");
        task->VarValue = operand;
        ExecVar(*task);
        return task;
    }

    // The marker tells a missing variable from one that holds an empty text, which the tables
    // below treat differently.
    std::string Var(const std::string& name) { return GetDynamicVar(name).value_or("<unset>"); }

    // Tasks are given a raw pointer to this list, so the fixture owns it for as long as a case
    // runs.
    std::shared_ptr<Friend> list;
};

// Each row starts with STEP at 3 and, unless before is null, with V set. ADD takes the operand as
// <STEP> or as the bare name, and both give 7 + 3 = 10. SET with <STEP>0 puts the 3 in front of
// the 0 and gives 30. On a missing variable INC creates nothing, whereas CONCAT creates V.
TEST_F(VariableTasksTest, ActionsChangeTheNamedVariable) {
    const struct {
        const char* before;  // value of V before, or nullptr for unset
        const char* action;
        const char* operand;
        const char* after;  // value of V after, "<unset>" when absent
        const char* message;
    } rows[] = {
        {"9", "INC", "", "10", "increment"},
        {"0", "DEC", "", "-1", "decrement below zero"},
        {"2.5", "INC", "", "3.5", "fractions"},
        {"7", "ADD", "<STEP>", "10", "operand in brackets"},
        {"7", "ADD", "STEP", "10", "operand naming a variable"},
        {"3", "ABS_DIFF", "10", "7", "absolute difference"},
        {nullptr, "INC", "", "<unset>", "a missing variable is not created"},
        {"A;B;", "REMOVE_SEMICOLON", "", "A;B", "trailing semicolon removed"},
        {"A;B", "REMOVE_SEMICOLON", "", "A;B", "nothing to remove"},
        {"AB", "CONCAT", "C", "ABC", "concatenation"},
        {nullptr, "CONCAT", "A;", "VA;", "concatenation onto a missing variable starts from its name"},
        {"old", "SET", "new", "new", "set a text"},
        {"old", "SET", "STEP", "3", "set copies a named variable"},
        {"old", "SET", "<STEP>0", "30", "set resolves templates"},
        {"old", "DELETE", "", "<unset>", "delete"},
        {nullptr, "DELETE", "", "<unset>", "deleting a missing variable is no error"},
    };
    for (const auto& row : rows) {
        ResetEngine();
        SetDynamicVar("STEP", "3");
        if (row.before) SetDynamicVar("V", row.before);
        auto task = RunVar(row.action, "V", row.operand);
        EXPECT_EQ(Var("V"), row.after) << row.message;
        // The task is done even where nothing changed, so a missing variable does not hold up a
        // list.
        EXPECT_EQ(task->State, Task::StateDone) << row.message;
    }
}

// The whole text has to be a number, so 12abc is refused instead of being read as 12. The result
// is checked too: 1e308 + 1e308 is beyond what a double can hold. A refused operation leaves the
// old value in place.
TEST_F(VariableTasksTest, ArithmeticOnTextLeavesTheVariableAndLogs) {
    const struct {
        const char* before;
        const char* action;
        const char* operand;
        const char* message;
    } rows[] = {
        {"ONE", "INC", "", "a word"},
        {"12abc", "INC", "", "a numeric prefix is no number"},
        {"", "DEC", "", "the empty text"},
        {"5", "ADD", "FIVE", "an operand that is no number"},
        {"5", "ABS_DIFF", "", "an empty operand"},
        {"1e308", "ADD", "1e308", "a result beyond the number range"},
    };
    for (const auto& row : rows) {
        ResetEngine();
        // The log is emptied for each row, so that the last line read below was written by this
        // row's task.
        ClearTraceLog();
        SetDynamicVar("V", row.before);
        RunVar(row.action, "V", row.operand);
        EXPECT_EQ(Var("V"), row.before) << row.message;
        // V is the only variable set, so a count of 1 shows that an operand such as FIVE was not
        // created on the way.
        EXPECT_EQ(Engine.nDynamicVars, 1) << row.message;
        ASSERT_FALSE(TraceLogLines().empty()) << row.message;
        EXPECT_NE(TraceLogLines().back().find("not a number"), std::string::npos) << row.message;
    }
}

// VAMPIRE_REEL_<SAFE_REEL> becomes VAMPIRE_REEL_ONE, whose 4 is raised to 5, and *POINTER leads to
// TARGET_VAR. A plain SAFE_REEL is not replaced by its value ONE, although a SET operand that
// names a variable would be.
TEST_F(VariableTasksTest, NameIsResolvedLiteralOnly) {
    SetDynamicVar("SAFE_REEL", "ONE");
    SetDynamicVar("VAMPIRE_REEL_ONE", "4");
    SetDynamicVar("CURRENT_SIMBOLO", "SIMBOLO_2");
    SetDynamicVar("POINTER", "TARGET_VAR");
    RunVar("INC", "VAMPIRE_REEL_<SAFE_REEL>");
    RunVar("SET", "<CURRENT_SIMBOLO>_INDEX", "8");
    RunVar("SET", "*POINTER", "9");
    RunVar("SET", "SAFE_REEL", "TWO");
    EXPECT_EQ(Var("VAMPIRE_REEL_ONE"), "5");
    EXPECT_EQ(Var("SIMBOLO_2_INDEX"), "8");
    EXPECT_EQ(Var("TARGET_VAR"), "9");
    EXPECT_EQ(Var("SAFE_REEL"), "TWO") << "a plain name is the variable itself";
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(VariableTasksTest, PlaceholderAsTheWholeNameHalts) {
    // The second name has plain text between its placeholders and still halts, unlike
    // <CURRENT_SIMBOLO>_INDEX above, which ends in plain text and is accepted.
    for (const char* raw : {"<CURRENT_SIMBOLO>", "<A>_<B>"}) {
        ResetEngine();
        auto task = RunVar("SET", raw, "1");
        EXPECT_TRUE(Engine.GameOver) << raw;
        EXPECT_NE(task->State, Task::StateDone) << raw << ": the task does nothing more";
        EXPECT_EQ(Engine.nDynamicVars, 0) << raw;
    }
}

TEST_F(VariableTasksTest, SetRandomGivesOneToN) {
    const struct {
        double r;
        const char* expected;
    } rows[] = {{0.0, "1"}, {0.5, "4"}, {0.999999, "6"}};
    // With 6 sides a draw of 0.5 gives 3, and adding 1 makes 4. A draw just below 1 gives 5.99,
    // cut to 5, and so 6.
    for (const auto& row : rows) {
        SetRandomSource([r = row.r] { return r; });
        RunVar("SET_RANDOM", "DIE", "6");
        EXPECT_EQ(Var("DIE"), row.expected) << "r = " << row.r;
    }
    SetRandomSource({});
    // These draws come from the default source, so only the range can be checked, not the values.
    for (int k = 0; k < 200; ++k) {
        RunVar("SET_RANDOM", "DIE", "6");
        const int v = std::stoi(Var("DIE"));
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    RunVar("SET_RANDOM", "DIE", "SIX");
    EXPECT_NE(TraceLogLines().back().find("not a number"), std::string::npos);
}

// An action word that is not one of the known actions is itself the variable's name, and the
// task's value is what gets stored. A mistyped action therefore writes a variable instead of
// failing. LEVEL_NAME holds X, yet LEVEL receives the text LEVEL_NAME, where SET would have copied
// X.
TEST_F(VariableTasksTest, OtherActionWordSetsTheVariableOfThatName) {
    RunVar("LEVEL", "3");
    EXPECT_EQ(Var("LEVEL"), "3");
    SetDynamicVar("LEVEL_NAME", "X");
    RunVar("LEVEL", "LEVEL_NAME");
    EXPECT_EQ(Var("LEVEL"), "LEVEL_NAME") << "the value is taken unresolved";
}

TEST_F(VariableTasksTest, SaveActionsReadTheWorld) {
    rt::Library library;
    rt::SymbolDef def;
    def.name = "Reel";
    def.frames = 4;
    library.define(def);
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::ClipPtr sceneClip = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuarto");
    root->addChild(sceneClip);
    rt::ClipPtr reel = rt::Clip::create(rt::ClipKind::MovieClip, "mcReel");
    sceneClip->addChild(reel);
    rt::ClipPtr graph = library.instantiate("Reel");
    graph->setName("mcGraph");
    reel->addChild(graph);
    // The frame is set on mcGraph, a child of the item's clip, and that is the frame
    // SAVE_ITEM_GRAPH_FRAME has to report, not one of mcReel itself.
    graph->gotoAndStop(3);
    rt::ClipPtr hero = rt::Clip::create(rt::ClipKind::MovieClip, "mcHero");
    sceneClip->addChild(hero);
    hero->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcGraph"));

    Scene* scene = AddScene("CUARTO_SAFE", sceneClip.get(), "");
    Item* reelItem = AddItem(reel.get(), "REEL", "W");
    Engine.ResolveCacheText = "|";
    Engine.BatchIndex = 1;
    // The index is built after the item has been added; one built earlier would not contain REEL.
    BuildItemIndex([] { return false; });
    reelItem->InvMultipleCount = 7;
    scene->Personaje = hero.get();
    SetDynamicVar("WHICH", "REEL");

    auto saveStock = std::make_shared<Task>("S1", "VAR", "SAVE_STOCK", std::string("STOCK"), list.get(), "");
    // The item is named through a variable here, WHICH holding REEL, while the frame task below
    // gives the id directly.
    saveStock->ItemName = "WHICH";
    ExecVar(*saveStock);
    auto saveFrame =
        std::make_shared<Task>("S2", "VAR", "SAVE_ITEM_GRAPH_FRAME", std::string("FRAME"), list.get(), "");
    saveFrame->ItemName = "REEL";
    ExecVar(*saveFrame);
    auto missing = std::make_shared<Task>("S3", "VAR", "SAVE_STOCK", std::string("NONE"), list.get(), "");
    missing->ItemName = "NO_ITEM";
    ExecVar(*missing);
    RunVar("SAVE_CURRENT_SCENE", "SCENE");
    RunVar("SAVE_CURRENT_CHARACTER", "CHAR");
    Inventario.Visible = false;
    RunVar("SAVE_INVENTORY_VISIBLE", "BAR");
    // Inventario is a global of its own that TearDown does not name, so the hidden state is undone
    // here.
    ResetInventario();

    EXPECT_EQ(Var("STOCK"), "7");
    EXPECT_EQ(Var("FRAME"), "3");
    // An unknown item leaves the target variable unset instead of storing an empty text or a 0,
    // and the task still finishes.
    EXPECT_EQ(Var("NONE"), "<unset>");
    EXPECT_EQ(missing->State, Task::StateDone);
    EXPECT_EQ(Var("SCENE"), "CUARTO_SAFE");
    EXPECT_EQ(Var("CHAR"), "mcHero");
    EXPECT_EQ(Var("BAR"), "false");
}

TEST_F(VariableTasksTest, DynamicTextWritesTheNamedField) {
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::TextDef def;
    def.text = "12";
    rt::ClipPtr field = rt::Clip::createText(def, "txtCode");
    root->addChild(field);
    // Paths that begin with Main.Root are looked up from this clip, so it has to be set before a
    // task runs.
    host.root = root.get();
    SetDynamicVar("FIELD", "Main.Root.txtCode");
    SetDynamicVar("DIGIT", "3");

    // The rows share one field and run in order, each starting from the text the one before left:
    // 12 becomes 123, then 9, then 33. Moving a row changes what the others should expect. Unlike
    // the name of a VAR task, a target may be a single placeholder such as <FIELD>.
    const struct {
        const char* action;
        const char* target;
        const char* operand;
        const char* expected;
        const char* message;
    } rows[] = {
        {"CONCAT", "Main.Root.txtCode", "DIGIT", "123", "append the resolved operand"},
        {"SET", "*FIELD", "9", "9", "field through a variable"},
        {"SET", "<FIELD>", "<DIGIT><DIGIT>", "33", "field through a placeholder"},
        {"OTHER", "Main.Root.txtCode", "x", "33", "other actions change nothing"},
        {"CLEAR", "Main.Root.txtCode", "", "", "clear"},
    };
    for (const auto& row : rows) {
        auto task =
            std::make_shared<Task>("T", "DYNAMIC_TEXT", row.action, std::string(row.target), list.get(), "");
        // A text task reads its operand from the Movie record's SecondValue, not from VarValue as
        // a VAR task does.
        task->Movie().SecondValue = std::string(row.operand);
        ExecDynamicText(*task);
        EXPECT_EQ(field->textField()->text(), row.expected) << row.message;
        EXPECT_EQ(task->State, Task::StateDone) << row.message;
    }
}

}  // namespace
