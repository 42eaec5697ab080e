/*
 * Checks how a written category and action become a task, how an event list registers and links
 * its tasks, and which content errors it raises. The first two tests need only the category table;
 * the fixture tests share a scene, an item and an event list. AddTask rewrites the category and
 * records the task with the list, Engine and, for watchers, the scene. ResolveTaskLinks later
 * turns predecessor labels into pointers and fills defaults, so tasks are added first and linked
 * afterwards. Errors found while adding set a flag and a text, while link errors set
 * Engine.GameOver at once.
 */
#include "tasks/Friend.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Factories.h"
#include "support/SceneFixture.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// The match looks at the action as well as the category. CHANGE_SCENE_SOUND is rewritten with any
// action, but RESUME_SCENE_SOUND only with an empty one: with action X it keeps its text and
// becomes Unknown. The same holds for TALK, which turns into DIALOG only when its action is
// DIALOG.
TEST(TaskCategoryTest, WrittenCategoriesAreRewritten) {
    using K = TaskKind;
    // Each row holds the written pair, the expected pair and the kind. A pair that matches nothing
    // comes back unchanged with kind Unknown, as lower-case "walk" shows: names are compared with
    // their case.
    struct Case {
        const char* category;
        const char* action;
        const char* toCategory;
        const char* toAction;
        TaskKind kind;
    } cases[] = {
        {"INV", "ITEM", "INVENTORY", "ITEM", K::Inventory},
        {"INV", "SLOTS_VISIBLE", "INVENTORY", "VISIBLE", K::Inventory},
        {"INVENTORY", "SLOTS_VISIBLE", "INVENTORY", "SLOTS_VISIBLE", K::Inventory},
        {"MENUINV", "", "MENU_INVENTORY", "", K::MenuInventory},
        {"MOVIE_ITEM", "GOTOANDPLAY", "ITEM", "GOTOANDPLAY", K::Item},
        {"CHANGE_SCENE_SOUND", "", "SCENE", "CHANGE_MUSIC", K::Scene},
        {"CHANGE_SCENE_SOUND", "ANYTHING", "SCENE", "CHANGE_MUSIC", K::Scene},
        {"SCENE", "", "SCENE", "CHANGE", K::Scene},
        {"SCENE", "CHANGE_PREVIOUS", "SCENE", "CHANGE_PREVIOUS", K::Scene},
        {"TALK", "DIALOG", "DIALOG", "", K::Dialog},
        {"TALK", "OTHER", "TALK", "OTHER", K::Unknown},
        {"RESUME_SCENE_SOUND", "", "SCENE", "RESUME_MUSIC", K::Scene},
        {"RESUME_SCENE_SOUND", "X", "RESUME_SCENE_SOUND", "X", K::Unknown},
        {"CHAR_DIRECTION", "", "POSITION", "", K::Position},
        {"CHAR_DIRECTION", "LEFT", "CHAR_DIRECTION", "LEFT", K::Unknown},
        {"ITEM_PROPERTY", "ALPHA", "ITEM", "ALPHA", K::Item},
        {"CHANGE_SCENE", "", "FINISH_GAME", "", K::FinishGame},
        {"WALK", "MOUSE", "WALK", "MOUSE", K::Walk},
        {"DESTROY_EVENTS", "", "DESTROY_EVENTS", "", K::DestroyEvents},
        {"walk", "MOUSE", "walk", "MOUSE", K::Unknown},
        {"ZOOM", "", "ZOOM", "", K::Zoom},
        {"TELEPORT", "", "TELEPORT", "", K::Unknown},
        {"", "", "", "", K::Unknown},
    };
    for (const Case& c : cases) {
        const TaskCategory t = RewriteTaskCategory(c.category, c.action);
        EXPECT_EQ(t.Category, c.toCategory) << c.category << " " << c.action;
        EXPECT_EQ(t.Action, c.toAction) << c.category << " " << c.action;
        EXPECT_EQ(t.Kind, c.kind) << c.category << " " << c.action;
    }
}

// Walks the table itself, so a new row or alias is checked without editing this test. The list of
// names further down is kept by hand and has to grow when another category gets a handler.
TEST(TaskCategoryTest, EveryRowIsFoundByItsNameAndItsAliases) {
    std::set<std::string> names;
    for (const TaskKindRow& row : AllTaskKindRows()) {
        // Addresses are compared, not contents: KindRow must return the very row of the table, so
        // a table out of step with the enum fails here.
        EXPECT_EQ(&KindRow(row.kind), &row) << row.name;
        // Unknown is what a failed lookup returns, so its row has no category name to look up.
        if (row.kind == TaskKind::Unknown) continue;
        EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
        EXPECT_EQ(KindOfCategory(row.name), row.kind) << row.name;
        for (const TaskAlias& alias : row.aliases) {
            // An alias entry without a written form is an unused slot of the row.
            if (!alias.written) continue;
            // A null whenAction means the alias holds for any action, so an arbitrary "X" stands
            // in; otherwise the exact action the alias asks for is passed.
            const TaskCategory t =
                RewriteTaskCategory(alias.written, alias.whenAction ? alias.whenAction : "X");
            EXPECT_EQ(t.Kind, row.kind) << alias.written;
            EXPECT_EQ(t.Category, row.name) << alias.written;
            // An alias may repeat its own row's name to change just the action, as SCENE with no
            // action becomes SCENE CHANGE. Such a form is found by name; any other alias must be
            // rewritten first, because KindOfCategory does not know it.
            if (std::string(alias.written) != row.name) {
                EXPECT_EQ(KindOfCategory(alias.written), TaskKind::Unknown) << "a written form, not a name";
            }
        }
    }
    // The categories the scene scripts write run; the ones whose handlers are
    // still to come are named but cannot run.
    for (const char* name : {"ITEM",
                             "DUMMY",
                             "ACTION",
                             "SOUND",
                             "INVENTORY",
                             "CONDITIONAL",
                             "SCENE",
                             "VAR",
                             "PANEL",
                             "DELAY",
                             "WALK",
                             "HINT_BUTTON",
                             "DISABLE_EVENTS",
                             "DESTROY_EVENTS",
                             "LUNCHER",
                             "MOVIE",
                             "MOUSE_STATE",
                             "FUNCTION",
                             "VELMORA_SHOW_MASK",
                             "SHOW_AD",
                             "REQUEST_AD",
                             "FINISH_GAME",
                             "ENABLE_EVENTS",
                             "SCREEN",
                             "INV_DRAG",
                             "ADD_PREVIOUS_HINT_ACTIONS",
                             "MENUSCENE",
                             "MENU_INVENTORY",
                             "XFILESTEXT",
                             "CHECK_EVENT",
                             "DIALOG",
                             "MOVE",
                             "POOL",
                             "POSITION",
                             "ALIGN",
                             "EXPRESION",
                             "WATCH",
                             "CHARACTER",
                             "CHARACTER_POSITION",
                             "PROXIMITY",
                             "VISIBILITY",
                             "SORT_RULE",
                             "ZOOM"}) {
        // A row can run when its start handler is set. A misspelt name in the list fails here too
        // as long as the Unknown row has no handler.
        EXPECT_TRUE(KindRow(KindOfCategory(name)).start) << name;
    }
    // DUMMY_TASK is a name of its own beside DUMMY: the table knows it, but it has no start
    // handler.
    EXPECT_FALSE(KindRow(KindOfCategory("DUMMY_TASK")).start);
}

// The fixture's scene, door and list are plain pointers that are set anew before each test; the
// tests add their own tasks to the list.
class FriendTest : public ::testing::Test, public SceneFixture {
  protected:
    void SetUp() override {
        // The dummy records come first and take the first indexes. That is why the task id text in
        // the next test opens with the DUMMY_TASK entry before the entry of the first real task.
        RegisterDummyRecords();
        scene = AddScene("FIXTURE_ROOM", room.get(), "");
        door = AddItem(std::string("mcDoor"), "Door", "W");
        list = door->AddFriend("USE_KEY");
    }
    Scene* scene = nullptr;
    Item* door = nullptr;
    Friend* list = nullptr;
};

TEST_F(FriendTest, AddTaskRegistersTheRewrittenTask) {
    Task* t = list->AddTask("OPEN", "MOVIE_ITEM", "GOTOANDSTOP", std::string("Open"), "START");
    EXPECT_EQ(t->Category, "ITEM");
    EXPECT_EQ(t->ParentFriend, list);
    // The list counts its tasks from 0, while Engine.Tasks and Engine.SoundTasks count from 1: the
    // newest engine task stands at index nTasks, and the first sound task at index 1.
    EXPECT_EQ(list->nTasks, 1);
    EXPECT_EQ(list->Tasks[0], t);
    EXPECT_EQ(Engine.Tasks[Engine.nTasks].get(), t);
    EXPECT_EQ(t->Index, Engine.nTasks);
    // Each entry is the item's index, the list's index and the task label, joined by # and closed
    // by |. The entry of OPEN therefore follows the dummy entry directly.
    EXPECT_EQ(Engine.TaskIdsText,
              "1#1#DUMMY_TASK|" + std::to_string(door->Index) + "#" + std::to_string(list->Index) + "#OPEN|");
    EXPECT_EQ(list->FirstTask, t);

    Task* sound = list->AddTask("CLICK", "SOUND", "ASINCRONO", std::string("click"), "OPEN");
    ASSERT_EQ(Engine.nSoundTasks, 1);
    EXPECT_EQ(Engine.SoundTasks[1], sound);
}

// START and START_INV fill two separate entry slots, so A and B go together without an error. C
// asks for the START slot that A holds: A stays, and the trace line names the task, the list and
// the item.
TEST_F(FriendTest, SecondEntryTaskKeepsTheFirstAndRaisesTheContentError) {
    Task* first = list->AddTask("A", "ITEM", "VISIBLE", true, "START");
    Task* inv = list->AddTask("B", "ITEM", "VISIBLE", true, "START_INV");
    EXPECT_FALSE(Engine.ContentErrorFound);
    list->AddTask("C", "ITEM", "VISIBLE", true, "START");
    EXPECT_EQ(list->FirstTask, first);
    EXPECT_EQ(list->FirstInvTask, inv);
    EXPECT_TRUE(Engine.ContentErrorFound);
    ASSERT_EQ(TraceLogLines().size(), 1u);
    const std::string& line = TraceLogLines()[0];
    EXPECT_NE(line.find("task C"), std::string::npos) << line;
    EXPECT_NE(line.find("USE_KEY"), std::string::npos) << line;
    EXPECT_NE(line.find("DOOR"), std::string::npos) << line;
    EXPECT_FALSE(Engine.GameOver) << "the load halts after the scene script";
}

TEST_F(FriendTest, ACategoryThatCannotRunIsReportedWhenAdded) {
    struct Row {
        const char* category;
        const char* action;
        const char* kept;
        const char* reported;
    } rows[] = {
        {"TELEPORT", "", "TELEPORT", "unknown task category \"TELEPORT\" in task T"},
        {"TALK", "OTHER", "TALK", "unknown task category \"TALK\" in task T"},
        {"DUMMY_TASK", "", "DUMMY_TASK", "task category DUMMY_TASK is not built yet in task T"},
    };
    for (const Row& r : rows) {
        // Flag, text and trace are cleared for each row because only the first content error is
        // kept; without this the second row would still find the text of the first.
        Engine.ContentErrorFound = false;
        Engine.ContentErrorText.clear();
        ClearTraceLog();
        // A category that cannot run still yields a task at the end of the list. Adding goes on
        // after the error, so the caller gets a usable pointer for every row.
        Task* t = list->AddTask("T", r.category, r.action, std::string(), "");
        EXPECT_EQ(t->Category, r.kept) << "the text stays as written";
        EXPECT_EQ(list->Tasks.back(), t);
        EXPECT_TRUE(Engine.ContentErrorFound) << r.category;
        ASSERT_EQ(TraceLogLines().size(), 1u) << r.category;
        const std::string& line = TraceLogLines()[0];
        EXPECT_EQ(line, Engine.ContentErrorText);
        for (const char* part : {r.reported, "USE_KEY", "DOOR", "FIXTURE_ROOM"})
            EXPECT_NE(line.find(part), std::string::npos) << line;
        EXPECT_FALSE(Engine.GameOver) << "the load halts after the scene script";
    }
    // Nothing is cleared after the last row, so this further error meets one already recorded, and
    // the text must still name DUMMY_TASK, not TELEPORT.
    list->AddTask("U", "TELEPORT", "", std::string(), "");
    EXPECT_NE(Engine.ContentErrorText.find("DUMMY_TASK"), std::string::npos)
        << "the first error is the one named";
}

// Both watchers are entered in the scene's own list, which counts from 1. The timer starts in
// state "S" and not waiting, and the list's EventTask ends up as the flag watcher, not the timer
// added before it.
TEST_F(FriendTest, WatchersBelongToTheSceneBeingBuilt) {
    Task* timer = list->AddTask("W1", "CHECK_EVENT", "TIMER", std::string(), "");
    Task* flag = list->AddTask("W2", "CHECK_EVENT", "FLAG", std::string(), "");
    ASSERT_EQ(scene->nSceneTasks, 2);
    EXPECT_EQ(scene->SceneTasks[1], timer);
    EXPECT_EQ(timer->Watch().WatchScene, scene);
    EXPECT_EQ(timer->TimerState, "S");
    EXPECT_FALSE(timer->Waiting);
    EXPECT_EQ(list->EventTask, flag);
}

// Labels need not be unique: FindTask returns the task added first, and it respects case. HasTask
// takes a category and, if given, an action that must match as well, so ITEM alone is found while
// ITEM with ALPHA is not.
TEST_F(FriendTest, FindTaskAndHasTask) {
    Task* first = list->AddTask("SAME", "ITEM", "VISIBLE", true, "START");
    list->AddTask("SAME", "SOUND", "ASINCRONO", std::string("x"), "SAME");
    EXPECT_EQ(list->FindTask("SAME"), first);
    EXPECT_EQ(list->FindTask("same"), nullptr);
    EXPECT_TRUE(list->HasTask("SOUND"));
    EXPECT_TRUE(list->HasTask("ITEM", std::string("VISIBLE")));
    EXPECT_FALSE(list->HasTask("ITEM", std::string("ALPHA")));
    EXPECT_FALSE(list->HasTask("WALK"));
}

// A label that names no task is no error: the result is still 0 and a null pointer takes its
// place. The resolved vectors thus keep one entry per written label, as {next, nullptr} shows for
// "NEXT" and "".
TEST_F(FriendTest, ResolveTaskLinksFindsPredecessorsAndCompletesDefaults) {
    Task* open = list->AddTask("OPEN", "ITEM", "VISIBLE", true, "START");
    Task* next = list->AddTask("NEXT", "ITEM", "VISIBLE", true, "OPEN");
    Task* lost = list->AddTask("LOST", "ITEM", "VISIBLE", true, "NO_SUCH_TASK");
    Task* join = list->AddTask("JOIN", "ITEM", "VISIBLE", true, "");
    join->AddAfterAnyTask("NEXT");
    join->AddAfterAnyTask("");
    Task* walk = list->AddTask("GO", "WALK", "MOUSE", std::string(), "OPEN");
    Task* watch = list->AddTask("WATCH", "CHECK_EVENT", "FLAG", std::string(), "");
    watch->ItemName = "CURRENT_DELAY";
    // Set on the scene after the walk task was added. The task still ends with false, so the
    // default is read from the scene while linking, not while adding.
    scene->ReleaseNearBases = false;

    EXPECT_EQ(list->ResolveTaskLinks(), 0);
    EXPECT_EQ(next->AfterTasks, (std::vector<Task*>{open}));
    EXPECT_EQ(lost->AfterTasks, (std::vector<Task*>{nullptr}));
    EXPECT_EQ(join->AfterAnyTasks, (std::vector<Task*>{next, nullptr}));
    EXPECT_EQ(walk->ReleaseNearBases, false) << "from the scene";
    EXPECT_EQ(walk->FreeTargetPointIfBlocked, true) << "from the scene's default";
    // CURRENT_DELAY is a placeholder in a watcher's ItemName; linking replaces it with the ID of
    // the item that owns the list.
    EXPECT_EQ(watch->ItemName, "DOOR");
    EXPECT_FALSE(Engine.GameOver);
}

// A task may not wait on one that branches, because linking refuses it: the result is -2, the
// engine halts, the slot stays null and the trace names the waiting task.
TEST_F(FriendTest, WaitingOnABranchingTaskHaltsTheEngine) {
    for (const char* category : {"CONDITIONAL", "MENUSCENE", "MENU_INVENTORY"}) {
        Engine.GameOver = false;
        ClearTraceLog();
        // Each category gets an item and a list of its own, so the tasks of an earlier pass cannot
        // be found or reported again.
        Item* item = AddItem({}, std::string("LEVER_") + category, "W");
        ASSERT_NE(item, nullptr);
        Friend* f = item->AddFriend("MOUSE_LIST");
        f->AddTask("ASK", category, "", std::string(), "START");
        Task* after = f->AddTask("AFTER", "ITEM", "VISIBLE", true, "ASK");
        EXPECT_EQ(f->ResolveTaskLinks(), -2) << category;
        EXPECT_TRUE(Engine.GameOver) << category;
        EXPECT_EQ(after->AfterTasks, (std::vector<Task*>{nullptr})) << category;
        ASSERT_EQ(TraceLogLines().size(), 1u) << category;
        EXPECT_NE(TraceLogLines()[0].find("AFTER"), std::string::npos) << TraceLogLines()[0];
    }
}

TEST_F(FriendTest, HitWatcherNeedsItsClipInTheScene) {
    Task* hit = list->AddTask("HIT", "CHECK_EVENT", "HIT_CHAR", std::string(), "");
    hit->Watch().HitMovieName = "mcDoor.mcTarget";
    // Shown beforehand, so that the check after linking proves that ResolveTaskLinks hides the
    // target clip.
    Child(room, "mcDoor.mcTarget")->setVisible(true);
    EXPECT_EQ(list->ResolveTaskLinks(), 0);
    EXPECT_FALSE(Child(room, "mcDoor.mcTarget")->visible());

    // The same task is linked a second time with a clip name the scene does not have. Linking can
    // be repeated, and now it halts the engine and names the clip in the last trace line.
    hit->Watch().HitMovieName = "mcNoSuchClip";
    EXPECT_EQ(list->ResolveTaskLinks(), -2);
    EXPECT_TRUE(Engine.GameOver);
    ASSERT_FALSE(TraceLogLines().empty());
    EXPECT_NE(TraceLogLines().back().find("mcNoSuchClip"), std::string::npos);
}

// Languages count from 1. With two texts, index 2 gives the second, while 0 and 3 lie outside the
// range and fall back to the first; Message and Message2 follow the same rule.
TEST_F(FriendTest, MessagesFallBackToTheBaseLanguage) {
    Friend drag("KEY", std::string("Usar llave"), std::string("con"));
    drag.Messages.push_back("Use key");
    drag.Messages2.push_back("with");
    // The count is a field of its own that push_back does not touch, so it has to be raised by
    // hand along with the two vectors.
    drag.nMessages = 2;
    struct Case {
        int language;
        const char* message;
        const char* message2;
    } cases[] = {
        {0, "Usar llave", "con"}, {1, "Usar llave", "con"}, {2, "Use key", "with"}, {3, "Usar llave", "con"}};
    for (const Case& c : cases) {
        Engine.LanguageIndex = c.language;
        EXPECT_EQ(drag.Message(), c.message) << c.language;
        EXPECT_EQ(drag.Message2(), c.message2) << c.language;
    }
}

}  // namespace

namespace {

// The written lists are split at the semicolon when the tasks are linked: "DOOR;KEY" becomes two
// entries. An empty text leaves the optional without a value, which is not the same as an empty
// list.
TEST_F(FriendTest, WatcherSkipListsAreParsedWhenLinked) {
    Task* quiet = list->AddTask("QUIET", "CHECK_EVENT", "FLAG", std::string(), "");
    quiet->Watch().SkipDuringItems = "DOOR;KEY";
    quiet->Watch().SkipDuringDelays = "DELAY_FIXTURE_ROOM_INTRO";
    Task* plain = list->AddTask("PLAIN", "CHECK_EVENT", "FLAG", std::string(), "");
    ASSERT_EQ(list->ResolveTaskLinks(), 0);
    EXPECT_EQ(quiet->Watch().SkipItemList, (std::vector<std::string>{"DOOR", "KEY"}));
    EXPECT_FALSE(plain->Watch().SkipItemList.has_value());
    EXPECT_FALSE(plain->Watch().SkipDelayList.has_value());

    EXPECT_FALSE(quiet->InSkipItem()) << "no blocking flow";
    // The item check compares the owner of the list whose flow is blocking, here DOOR, and the
    // delay check compares that list's own name. With no current flow neither of them applies.
    Engine.curFlowFriend = list;  // owned by DOOR
    EXPECT_TRUE(quiet->InSkipItem());
    EXPECT_FALSE(quiet->InSkipDelay());
    Friend intro("DELAY_FIXTURE_ROOM_INTRO");
    Engine.curFlowFriend = &intro;
    EXPECT_TRUE(quiet->InSkipDelay());
    EXPECT_FALSE(quiet->InSkipItem()) << "a flow without an item";
    EXPECT_FALSE(plain->InSkipDelay());
    // Engine holds a plain pointer to the local list intro, so it is cleared before intro goes out
    // of scope.
    Engine.curFlowFriend = nullptr;
}

}  // namespace

namespace {

// Three things must hold for a clip to be paused: a play action, a state between start and end
// (StateStarted, StatePerFrame or StateEndWait), and the clip's IsPlaying mark. The last four rows
// each break one of them.
TEST_F(FriendTest, StopFlowClipsPausesOnlyTheClipsOfRunningPlayTasks) {
    struct Case {
        const char* action;
        int state;
        bool markedPlaying;
        bool paused;
    } cases[] = {
        {"GOTOANDPLAY", Task::StateStarted, true, true},   {"PLAY", Task::StatePerFrame, true, true},
        {"GOTOANDPLAYMC", Task::StateEndWait, true, true}, {"GOTOANDPLAY", Task::StateDone, true, false},
        {"GOTOANDPLAY", Task::StateIdle, true, false},     {"GOTOANDPLAY", Task::StateStarted, false, false},
        {"GOTOANDSTOP", Task::StateStarted, true, false},
    };
    for (const Case& c : cases) {
        Friend flow("FLOW");
        Task* task = flow.AddTask("PLAYING", "ITEM", c.action, std::string(), "START");
        auto clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcAnim");
        clip->set("IsPlaying", c.markedPlaying);
        clip->play();
        // The task gets a raw pointer, so the local clip must live until both StopFlowClips calls
        // are done.
        task->AniMovieTarget = clip.get();
        task->State = c.state;
        flow.StopFlowClips(true);
        EXPECT_EQ(!clip->isPlaying(), c.paused) << c.action << " " << c.state;
        // Stopping every clip by hand gives all rows the same start. A clip that plays after the
        // next call was started by it, so the resume must pick the same clips as the pause did.
        clip->stop();
        flow.StopFlowClips(false);
        EXPECT_EQ(clip->isPlaying(), c.paused) << "resumed: " << c.action << " " << c.state;
        // The mark is separate from the clip's real play state. It has to survive the pause, since
        // the resume depends on it to tell which clips were playing.
        EXPECT_EQ(clip->get("IsPlaying").asBool(), c.markedPlaying) << "the mark stays";
    }
}

}  // namespace
