/*
 * Exercises the dynamic variables, a list of names and text values kept in parallel slots counted
 * from 1. Setting, reading and deleting go through the same name look-up, and setting also moves
 * clips bound to a variable. TARGET and DRAGGED_ITEM are special: reading them answers from the
 * task's event list or the inventory, not from the stored slots.
 */
#include "engine/DynamicVariables.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/RootTestHost.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"

namespace {

using TestHost = RootTestHost;

// The engine state is global, so it is reset on both sides of a test, and the host is detached
// before this object and its host member go away.
class DynamicVariablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        SetEngineHost(&host);
    }
    void TearDown() override {
        SetEngineHost(nullptr);
        ResetEngine();
    }
    TestHost host;
};

// REEL takes slot 1 and OTHER slot 2. Setting REEL again replaces a number with text in slot 1, so
// the count stays 2.
TEST_F(DynamicVariablesTest, SettingAgainKeepsTheSlotAndTakesTheLaterValue) {
    SetDynamicVarNumber("REEL", 2.5);
    SetDynamicVar("OTHER", "x");
    SetDynamicVar("REEL", "BAT");
    EXPECT_EQ(Engine.nDynamicVars, 2);
    EXPECT_EQ(FindDynamicVar("REEL"), 1);
    EXPECT_EQ(Engine.DynamicVarsValue[1], "BAT");
    EXPECT_EQ(Engine.DynamicVars[0], "");  // slot 0 stays empty
}

// A whole number is written without a decimal part, so 10 reads back as "10".
TEST_F(DynamicVariablesTest, ValuesAreStoredAsText) {
    SetDynamicVarNumber("WHOLE", 10);
    SetDynamicVarNumber("HALF", 2.5);
    SetDynamicVarBool("FLAG", true);
    EXPECT_EQ(GetDynamicVar("WHOLE"), "10");
    EXPECT_EQ(GetDynamicVar("HALF"), "2.5");
    EXPECT_EQ(GetDynamicVar("FLAG"), "true");
}

// Callers must tell nullopt, meaning not set, from an empty text that was set.
TEST_F(DynamicVariablesTest, NamesAreCaseSensitiveAndUnsetDiffersFromEmpty) {
    EXPECT_EQ(GetDynamicVar("CODE"), std::nullopt);
    SetDynamicVar("CODE", "");
    EXPECT_EQ(GetDynamicVar("CODE"), "");
    EXPECT_EQ(GetDynamicVar("code"), std::nullopt);
}

// C moves from slot 3 to slot 2, so a slot number kept from before a deletion may be stale.
// Deleting an unknown name changes nothing.
TEST_F(DynamicVariablesTest, DeletingMovesLaterSlotsDown) {
    SetDynamicVar("A", "1");
    SetDynamicVar("B", "2");
    SetDynamicVar("C", "3");
    DeleteDynamicVar("B");
    DeleteDynamicVar("MISSING");
    EXPECT_EQ(Engine.nDynamicVars, 2);
    EXPECT_EQ(FindDynamicVar("C"), 2);
    EXPECT_EQ(Engine.DynamicVarsValue[2], "3");
    EXPECT_EQ(FindDynamicVar("B"), std::nullopt);
}

TEST_F(DynamicVariablesTest, BoundVariableSurvivesDeleteAndMovesItsClip) {
    rt::Library library;
    rt::SymbolDef def;
    def.name = "Dial";
    def.frames = 5;
    def.labels.insert({4, "Open"});
    library.define(def);
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::ClipPtr dial = library.instantiate("Dial");
    dial->setName("mcDial");
    root->addChild(dial);
    // The binding names the clip by its path, mcDial, which is found below the host's root.
    host.root = root.get();
    Engine.VarClipBindings.push_back({"mcDial", "DIAL"});
    Engine.nVarClipBindings = 1;

    // A numeric text goes to that frame, and other text is taken as a frame label; Open sits on
    // frame 4.
    SetDynamicVar("DIAL", "3");  // before any scene: no clip conditions, bound clips still follow
    EXPECT_EQ(dial->currentFrame(), 3);
    SetDynamicVar("DIAL", "Open");
    EXPECT_EQ(dial->currentFrame(), 4);
    // The variable is bound to a clip, so the deletion leaves it with its last value.
    DeleteDynamicVar("DIAL");
    EXPECT_EQ(GetDynamicVar("DIAL"), "Open");
}

TEST_F(DynamicVariablesTest, NameIsResolvedLiteralOnly) {
    SetDynamicVar("CURRENT", "SIMBOLO_2");
    SetDynamicVar("POINTER", "TARGET_VAR");
    // The part in angle brackets is replaced by the variable's value, giving SIMBOLO_2_INDEX,
    // while a leading star takes the whole name from the variable, giving TARGET_VAR. Both are
    // resolved when set, so the later change of CURRENT does not rename the slot.
    SetDynamicVar("<CURRENT>_INDEX", "4");
    SetDynamicVar("*POINTER", "5");
    SetDynamicVar("CURRENT", "SIMBOLO_3");  // a plain name is not looked up
    EXPECT_EQ(GetDynamicVar("SIMBOLO_2_INDEX"), "4");
    EXPECT_EQ(GetDynamicVar("TARGET_VAR"), "5");
    EXPECT_EQ(GetDynamicVar("CURRENT"), "SIMBOLO_3");
}

TEST_F(DynamicVariablesTest, PseudoNamesAnswerFromTheTasksEventList) {
    auto door = std::make_shared<Item>(nullptr, "DOOR", "W");
    auto key = std::make_shared<Item>(nullptr, "KEY", "W");
    Friend list("KEY");
    list.TargetItem = door.get();
    list.DragItem = key.get();
    // The task reaches the target and dragged item through its event list, which is why the list
    // is filled in first.
    Task task("USE", "VAR", "SET", std::string("X"), &list, "");

    SetDynamicVar("TARGET", "stored");  // can be set, never read
    const struct {
        const char* name;
        Task* task;
        const char* expected;
        const char* message;
    } rows[] = {
        {"TARGET", &task, "DOOR", "target of the event list"},
        {"TARGET_ITEM", &task, "DOOR", "alias of TARGET"},
        {"DRAGGED_ITEM", &task, "KEY", "dragged item of the event list"},
        {"TARGET", nullptr, "", "without a task the target is empty"},
        {"DRAGGED_ITEM", nullptr, "", "without a task and no inventory use"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GetDynamicVar(row.name, row.task), row.expected) << row.message;
    }
    // Without a target the answer is an empty text; the value "stored" set above must not show
    // through.
    list.TargetItem = nullptr;
    EXPECT_EQ(GetDynamicVar("TARGET", &task), "");

    // The inventory's last use or tap stands in when no event list names a dragged item.
    auto umbrella = std::make_shared<Item>(nullptr, "UMBRELLA", "W");
    // The inventory keeps a plain pointer to the item, so ResetInventario must drop it before the
    // umbrella is destroyed at the end of the test.
    Inventario.LastItemDragged = umbrella.get();
    EXPECT_EQ(GetDynamicVar("DRAGGED_ITEM", nullptr), "UMBRELLA");
    EXPECT_EQ(FindItem("DRAGGED_ITEM", nullptr), umbrella.get());
    EXPECT_EQ(GetDynamicVar("DRAGGED_ITEM", &task), "KEY") << "the event list's own item comes first";
    // From here the two look-ups differ: the text falls back to the inventory, while FindItem with
    // a task does not.
    list.DragItem = nullptr;
    EXPECT_EQ(GetDynamicVar("DRAGGED_ITEM", &task), "UMBRELLA");
    EXPECT_EQ(FindItem("DRAGGED_ITEM", &task), nullptr) << "with a task the look-up is the list's own";
    ResetInventario();
}

}  // namespace
