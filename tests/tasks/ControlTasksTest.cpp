/*
 * Drives event lists through the flow engine and checks what single control tasks leave behind. A
 * test adds tasks to a list, calls Link once they are set up, then runs the list, either through
 * RunToEnd or through Run alone when the state before a scheduler pass matters. Results are read
 * from the task states, where 3 means finished, from the global Engine and Inventario, and from
 * the last trace. Content errors show as Engine.GameOver together with a trace that names the
 * culprit. The ClipPaths test checks the path lookup by itself, without a task list.
 */
#include "tasks/ControlTasks.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/Flows.h"
#include "engine/TapListTest.h"
#include "tasks/PathEval.h"
#include "world/Inventario.h"

namespace {

struct ControlTasks : TapListTest {
    // The last argument names the task to follow, and START makes it an entry of the list. Left
    // empty, the task has no predecessor and has to be started another way, such as
    // AddAfterAnyTask or LaunchTask.
    Task* Add(const std::string& name, const std::string& category, const std::string& action,
              const TaskValue& value, const std::string& after = "") {
        return list->AddTask(name, category, action, value, after);
    }
    // Runs the list from its entry and lets the scheduler finish it.
    void RunToEnd() {
        // Linking waits until here so that a test can add tasks and set their fields first.
        Link();
        ::Run(list);
        // State 1 is a running list. The cap of 50 passes turns a list that never ends into failed
        // expectations instead of a hang.
        for (int k = 0; k < 50 && list->State == 1; ++k) ProcessFlows();
    }
};

TEST_F(ControlTasks, ActionAddsAndDropsListsOfFlags) {
    SetDynamicVar("WHICH", "FLAG_FROM_VAR");
    Add("A", "ACTION", "ADD", std::string("FLAG_1;FLAG_2"), "START");
    Add("B", "ACTION", "ADD", std::string(""), "A");
    Add("C", "ACTION", "ADD", std::string("<WHICH>"), "B");
    // NOT_THERE was never added, so this also shows that dropping an absent flag does no harm and
    // the task still finishes.
    Add("D", "ACTION", "DROP", std::string("FLAG_1;NOT_THERE"), "C");
    RunToEnd();
    EXPECT_FALSE(HasAction("FLAG_1"));
    EXPECT_TRUE(HasAction("FLAG_2"));
    EXPECT_TRUE(HasAction("FLAG_FROM_VAR"));
    // FLAG_1, FLAG_2 and FLAG_FROM_VAR make three, less the dropped FLAG_1 leaves two. A flag
    // stored for the empty value of B would make it three.
    EXPECT_EQ(Engine.nActions, 2);
    for (const Task* t : list->Tasks) EXPECT_EQ(t->State, 3) << t->ID;
}

// ROLLMSG puts its second value in place of the text of the list that its
// value names (or its friend name, once given), on its own list's object.
TEST_F(ControlTasks, RollMessageReplacesTheTextOfTheListItsValueNames) {
    Friend* look = item->AddFriend("LOOK");
    Friend* use = item->AddFriend("USE");
    list->TargetItem = item;
    Task* byValue = Add("A", "MODIFY_SELF_FRIEND", "ROLLMSG", look->Name, "START");
    byValue->Movie().SecondValue = std::string("A broken bowl");
    // The value still names LOOK. If the friend name did not win, this second task would overwrite
    // the text that A has just put there, and both checks below would fail.
    Task* byName = Add("B", "MODIFY_SELF_FRIEND", "ROLLMSG", look->Name, "A");
    byName->Movie().FriendName = use->Name;
    byName->Movie().SecondValue = std::string("Nothing to use");
    RunToEnd();
    // Index 1 is read next, so a shorter list of messages must end the test here.
    ASSERT_GE(look->Messages.size(), 2u);
    EXPECT_EQ(look->Messages[1], "A broken bowl");
    ASSERT_GE(use->Messages.size(), 2u);
    EXPECT_EQ(use->Messages[1], "Nothing to use");
}

// One follower is tied by its after name, the other by AddAfterAnyTask. Both must be done when Run
// returns, because ProcessFlows is not called here.
TEST_F(ControlTasks, LuncherStartsItsFollowersAtOnceInListOrder) {
    Add("GO", "LUNCHER", "", std::string(), "START");
    Task* first = Add("MUESTRA_BOWL_ZOOM", "DUMMY", "", std::string(), "GO");
    Task* second = Add("MUESTRA_BOWL", "DUMMY", "", std::string(), "");
    second->AddAfterAnyTask("GO");
    Link();
    ::Run(list);
    EXPECT_EQ(first->State, 3) << "before any scheduler pass";
    EXPECT_EQ(second->State, 3);
}

TEST_F(ControlTasks, FunctionCustomCallsTheNamedOperationOnce) {
    auto lock = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcCuartoCandado"));
    int calls = 0;
    // The operation counts through a reference to the local, which outlives the run. The path
    // below is read as the root, then the child clip, then this operation's name.
    lock->registerOp("ValidaSolucionCandado", [&](rt::Clip&, const std::vector<rt::Value>&) {
        ++calls;
        return rt::Value();
    });
    Task* t = Add("CHECK", "FUNCTION", "CUSTOM", std::string(), "START");
    t->Call().FunctionName = "Main.Root.mcCuartoCandado.ValidaSolucionCandado";
    Task* none = Add("NONE", "FUNCTION", "CUSTOM", std::string(), "CHECK");
    none->Call().FunctionName = "Main.Root.mcNowhere.Nothing";
    RunToEnd();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->State, 3);
    EXPECT_EQ(none->State, 3) << "a path to nothing calls nothing and finishes";
    EXPECT_FALSE(Engine.GameOver);
}

// mcFront is added first and so starts beneath mcBack, which forces ORDER to change the depths.
// AGAIN then meets a pair already in order and must leave it, since a blind swap would put mcBack
// on top again.
TEST_F(ControlTasks, FunctionDepthOrderAndTheMisspelledSwapHalts) {
    rt::Clip* sc = scene->Movie;
    auto front = sc->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcFront"));
    auto back = sc->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcBack"));
    Task* order = Add("ORDER", "FUNCTION", "ORDER_DEPTHS", std::string(), "START");
    order->Call().FrontClipName = "mcFront";
    order->Call().BackClipName = "mcBack";
    Task* again = Add("AGAIN", "FUNCTION", "ORDER_DEPTHS", std::string(), "ORDER");
    again->Call().FrontClipName = "mcFront";
    again->Call().BackClipName = "mcBack";
    // Placed last because it halts the engine; the two ordering tasks must have run by then.
    Add("BAD", "FUNCTION", "SWAPDEPTHS", std::string(), "AGAIN");
    RunToEnd();
    EXPECT_GT(sc->getChildIndex(front), sc->getChildIndex(back)) << "front in front, and left there";
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_NE(LastTrace().find("SWAPDEPTHS"), std::string::npos) << LastTrace();
}

TEST_F(ControlTasks, FreezeAndRestrictionChangeEngineState) {
    Task* freeze = Add("F", "FREEZE", "START", std::string(), "START");
    freeze->ItemName = "BOWL";
    // The pattern ends in a wildcard and ignores case: door_% covers DOOR_LEFT, with % standing
    // for LEFT.
    Add("R", "ITEM_RESTRICTION", "ADD", std::string("door_%"), "F");
    RunToEnd();
    EXPECT_TRUE(item->Frozen);
    EXPECT_TRUE(MatchesListedName("DOOR_LEFT"));
}

TEST_F(ControlTasks, WaitForActionGivesUpAfterItsLimit) {
    // No task sets the flag NEVER, so only the frame limit can end the wait.
    Task* w = Add("W", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
    w->MaxWaitForActionFrames = 3;
    Link();
    ::Run(list);
    int checks = 0;
    // State 10 is the waiting state. With a limit of 3, checks one to three leave the task waiting
    // and the fourth finishes it. The bound of 10 keeps a wait without end from hanging the test.
    while (w->State == 10 && checks < 10) {
        ProcessFlows();
        ++checks;
    }
    EXPECT_EQ(checks, 4) << "finishes on its fourth per-frame check";
}

// The drag selection is cleared only when the task finds no main flow to finish. In the first case
// the list itself is the main flow, in the second BLOCKING holds it and is aborted from a free
// flow, and in the third there is none, so the dragged item is let go.
TEST_F(ControlTasks, FinishMainFlowAbortsTheBlockingFlowOrElseClearsTheSelection) {
    struct Case {
        const char* name;
        bool mainFlowRuns;  // another list holds the main flow
        bool asFreeFlow;
        bool selectionKept;
    };
    const Case cases[] = {
        {"from the main flow itself", false, false, true},
        {"from a free flow beside a main flow", true, true, true},
        {"from a free flow with no main flow", false, true, false},
    };
    // Waits for a flag that is not set, so it still holds the main flow when the free flow starts.
    Friend* blocking = item->AddFriend("BLOCKING");
    blocking->AddTask("WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
    Add("END", "FINISH_MAIN_FLOW", "", std::string(), "START");
    Link();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again on each pass, as the last case clears it and a kept selection must be told
        // from a leftover one.
        Inventario.ItemDragged = item;
        Inventario.Dragging = true;
        if (c.mainFlowRuns) ::Run(blocking);
        ::Run(list, nullptr, nullptr, c.asFreeFlow);
        EXPECT_EQ(Engine.curFlowFriend, nullptr);
        EXPECT_EQ(Inventario.ItemDragged == item, c.selectionKept);
        EXPECT_EQ(Inventario.Dragging, c.selectionKept);
        // Ends what is still running so that one case cannot supply the main flow of the next.
        AbortFlows();
    }
}

TEST_F(ControlTasks, EventSwitchesSilenceAndRestoreAnItem) {
    Task* off = Add("OFF", "DISABLE_EVENTS", "", std::string(), "START");
    off->ItemName = "BOWL";
    Link();
    ::Run(list);
    EXPECT_TRUE(item->MouseClickBlocked);
    // The first flow is closed before another list is run as the main flow.
    EndFlow();
    Friend* on = item->AddFriend("ON");
    Task* enable = on->AddTask("ON", "ENABLE_EVENTS", "", std::string(), "START");
    enable->ItemName = "BOWL";
    // The list ON was added after the first Link, so linking is repeated before it runs.
    Link();
    ::Run(on);
    EXPECT_FALSE(item->MouseClickBlocked);
}

TEST_F(ControlTasks, ContentErrorsOfControlTasksHalt) {
    struct Row {
        const char* category;
        const char* action;
        const char* item;
        const char* list;
        const char* traced;
    } rows[] = {
        {"FREE_FLOW", "START", "NOBODY", "TAP", "no item NOBODY"},
        {"FREE_FLOW", "START", "BOWL", "NO_LIST", "no event list NO_LIST"},
        {"NO_SUCH_CATEGORY", "", "", "", "unknown task category \"NO_SUCH_CATEGORY\""},
    };
    for (const auto& r : rows) {
        // The previous row halted the engine. Without this reset the GameOver check would pass
        // whatever the current row did.
        Engine.GameOver = false;
        Engine.curFlowFriend = nullptr;
        // Category and list name together give each row its own list, for example
        // CASE_FREE_FLOWTAP and CASE_FREE_FLOWNO_LIST.
        Friend* f = item->AddFriend(std::string("CASE_") + r.category + r.list);
        Task* t = f->AddTask("T", r.category, r.action, std::string(), "START");
        // An empty column leaves the task's field untouched.
        if (*r.item) t->ItemName = r.item;
        if (*r.list) t->FriendToLunch = r.list;
        Link();
        ::Run(f);
        EXPECT_TRUE(Engine.GameOver) << r.category;
        EXPECT_NE(LastTrace().find(r.traced), std::string::npos) << LastTrace();
    }
}

TEST_F(ControlTasks, FinishTaskIsIdempotentAndTheDummyTaskIgnoresIt) {
    Task* d = Add("D", "DUMMY", "", std::string(), "START");
    d->UnblockMouseOnFinish = true;
    Link();
    ::Run(list);
    // The run has already finished D and applied its unblock option. Blocking the mouse by hand
    // shows whether a second FinishTask applies it again.
    Engine.MouseBlocked = true;
    d->FinishTask();
    EXPECT_EQ(d->State, 3);
    EXPECT_TRUE(Engine.MouseBlocked) << "the finish options applied once, at the first finish";
    // This is the task whose name is DUMMY_TASK, with no parent list. It stays in state 1, unlike
    // tasks of category DUMMY, which do finish.
    Task dummy("DUMMY_TASK", "DUMMY_TASK", "", std::string(), nullptr, "");
    dummy.State = 1;
    dummy.FinishTask();
    EXPECT_EQ(dummy.State, 1);
}

TEST_F(ControlTasks, LaunchTaskRestartsADoneTaskAndIgnoresUnknownNames) {
    Task* a = Add("A", "ACTION", "ADD", std::string("COUNT"), "START");
    Task* b = Add("B", "DUMMY", "", std::string(), "");
    Link();
    ::Run(list);
    // The flag is taken away first, so its return can only come from A's handler running a second
    // time.
    RemoveAction("COUNT");
    b->LaunchTask("A");
    EXPECT_TRUE(HasAction("COUNT")) << "the done task ran its handler again";
    EXPECT_EQ(a->State, 3);
    b->LaunchTask("NOBODY");
    EXPECT_FALSE(Engine.GameOver);
}

struct ClipPaths : ::testing::Test, FlowTestWorld {};

// Main.Root and _root start at the stage root whatever clip is passed; other paths start at the
// given clip. The result carries a clip, an operation name or a value, or is nothing.
TEST_F(ClipPaths, NameClipsOperationsAndFieldsFromTheRightStart) {
    MakeScene();
    auto lock = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcCuartoCandado"));
    // The dot belongs to the name. It would split a dotted path, so this clip is reached with
    // slashes.
    auto dial = lock->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcDial.Part"));
    lock->registerOp("ManageDots", [](rt::Clip&, const std::vector<rt::Value>&) { return rt::Value(); });
    lock->set("Code", "1234");
    auto guide = scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcGuia.Panel"));
    rt::Clip* other = scene->Movie;

    EXPECT_EQ(PathEval::eval(other, "Main.Root.mcCuartoCandado").clip, lock.get());
    EXPECT_EQ(PathEval::eval(other, "Main.Root").clip, host->root.get());
    EXPECT_EQ(PathEval::eval(other, "_root").clip, host->root.get());
    EXPECT_EQ(PathEval::eval(other, "_root/mcCuartoCandado/mcDial.Part").clip, dial.get())
        << "a path with '/' keeps its dots";
    EXPECT_EQ(PathEval::eval(other, "mcGuia.Panel").clip, guide.get())
        << "a child of the scene, by its whole name";
    EXPECT_EQ(PathEval::eval(lock.get(), "ManageDots").operation, "ManageDots");
    // A null start is enough here because the path begins at the root.
    EXPECT_EQ(PathEval::eval(nullptr, "Main.Root.mcCuartoCandado.Code").value->asString(), "1234");
    EXPECT_TRUE(PathEval::eval(other, "mcNowhere").IsNothing());
    // ManageDots exists on mcCuartoCandado, but the missing clip mcNo in between must void the
    // path rather than be skipped.
    EXPECT_TRUE(PathEval::eval(other, "Main.Root.mcCuartoCandado.mcNo.ManageDots").IsNothing());
}

}  // namespace

namespace {

// mcHero is a bare clip with no children. The same list runs twice, and only the touch mode
// differs, so the halt comes from finishing the flow and not from the DUMMY task.
TEST_F(ControlTasks, FinishingWithACharacterWithoutItsDrawingHaltsInTouchMode) {
    auto hero = scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcHero"));
    scene->Personaje = hero.get();
    Add("A", "DUMMY", "", std::string(), "START");
    Link();
    ::Run(list);
    EXPECT_FALSE(Engine.GameOver) << "outside touch mode there is nothing to hide";
    EndFlow();
    Engine.TouchMode = true;
    ::Run(list);
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_NE(LastTrace().find("mcHero"), std::string::npos) << LastTrace();
}

TEST_F(ControlTasks, EnablingAMissingItemHaltsOnlyInTestBuilds) {
    Task* on = Add("ON", "ENABLE_EVENTS", "", std::string(), "START");
    on->ItemName = "NOBODY";
    Link();
    ::Run(list);
    EXPECT_FALSE(Engine.GameOver);
    EXPECT_EQ(on->State, 3);
    EndFlow();
    // Switched on after the first run, so the same linked list shows both outcomes: the missing
    // item passed over, then the halt.
    host->testVersion = true;
    ::Run(list);
    EXPECT_TRUE(Engine.GameOver);
}

}  // namespace
