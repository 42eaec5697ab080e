/*
 * Runs ITEM tasks on clips in fixture scenes and on items carried in the inventory, and checks
 * frames, fields and the task's state. Plays and tweens go through Start, which links and runs the
 * event list, and then advance frame by frame; most instant actions are linked and executed
 * directly. A play can end by a signal from a key frame of the clip, which reaches the task
 * through the clip's "Task" reference, so many tests count frames between a label and that key
 * frame. The later tests use a second world where the same actions must also keep the inventory's
 * boxes, order and captions up to date.
 */
#include "tasks/ItemTasks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/FastTestFrames.h"
#include "engine/Flows.h"
#include "tasks/Tasks7World.h"
#include "world/InventoryTestWorld.h"

namespace {

struct ItemTasks : ::testing::Test, Tasks7World {
    Item* books = nullptr;
    Item* lamp = nullptr;
    ItemTasks() {
        MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom");
        books = BindItem("mcBooks", "BOOKS");
        lamp = BindItem("mcLamp", "LAMP");
    }
    rt::Clip* BooksGraph() { return books->mc->childByName("mcGraph").get(); }
    // Only builds the task: the list runs once Start is called, so a test can still change the
    // scene in between. PlayMode SYNC makes the task wait for the clip, ASYNC lets it finish at
    // once.
    Task* Play(Item* item, const std::string& label, const std::string& mode) {
        Task* t = AddTask(item, "ITEM", "GOTOANDPLAY", std::string());
        t->FrameLabel = label;
        t->Movie().PlayMode = mode;
        t->ItemName = item->ID;
        return t;
    }
    void Start(Task* t) {
        // Linking comes before running, so predecessors and defaults are resolved when the list
        // starts. Run is written with :: because testing::Test has a member of that name that
        // would be found first.
        Link();
        ::Run(t->ParentFriend);
    }
};

TEST_F(ItemTasks, SyncPlayFinishesOnTheSignallingFrameAndStaysThere) {
    Task* t = Play(books, "Cae", "SYNC");
    Start(t);
    // The label "Cae" is frame 3 and the key frame that signals is frame 8. The task therefore
    // waits through frames 4 to 7 and is done in the fifth frame after the start.
    ASSERT_EQ(BooksGraph()->currentFrame(), 3);
    for (int frame = 4; frame < 8; ++frame) {
        Frame();
        EXPECT_EQ(BooksGraph()->currentFrame(), frame);
        EXPECT_EQ(t->State, Task::StateStarted) << "still waiting at frame " << frame;
    }
    Frame();
    EXPECT_EQ(BooksGraph()->currentFrame(), 8);
    EXPECT_EQ(t->State, Task::StateDone);
    // Five more frames would bring a running clip to frame 13 or round to its start; it must stay
    // on 8, with its mark cleared.
    Frames(5);
    EXPECT_EQ(BooksGraph()->currentFrame(), 8) << "the clip halts on its key frame";
    EXPECT_FALSE(BooksGraph()->get("IsPlaying").asBool());
}

TEST_F(ItemTasks, AsyncPlayFinishesAtOnceAndTheClipStillHaltsOnItsKeyFrame) {
    Task* t = Play(books, "Cae", "ASYNC");
    Start(t);
    EXPECT_EQ(t->State, Task::StateDone);
    // Eight frames from frame 3 would pass frame 8 if the clip ran on. The task is long done, but
    // it is still the clip's "Task", and that is what stops the clip on the key frame.
    Frames(8);
    EXPECT_EQ(BooksGraph()->currentFrame(), 8);
    EXPECT_EQ(BooksGraph()->ref<Task>("Task"), t) << "the play stays the clip's call-back";
}

TEST_F(ItemTasks, FastTestingThatSkipsAnimationsStopsAtTheRegisteredFrame) {
    // Two switches are set here, one on the host and one on the root clip, both before the play
    // starts. The cast relies on the fixture's host being an AudioHost.
    static_cast<AudioHost&>(*host).fastTesting = true;
    host->root->set("FastTestingSkipAnimations", true);
    AddFastTestFrame(scene->Movie->name(), "mcGraph", "Cae", 8);
    Task* t = Play(books, "Cae", "SYNC");
    Start(t);
    EXPECT_EQ(BooksGraph()->currentFrame(), 8);
    EXPECT_FALSE(BooksGraph()->isPlaying());
    EXPECT_EQ(t->State, Task::StateDone) << "nothing left to wait for";
    // The frames are registered per scene, clip name and label; a label without an entry gives -1.
    EXPECT_EQ(FastTestFrame(scene->Movie->name(), "mcGraph", "Sube"), -1);
    Task* other = Play(lamp, "Cae", "ASYNC");
    Start(other);
    EXPECT_NE(lamp->mc->childByName("mcGraph")->currentFrame(), 8) << "a clip with no frame registered plays";
}

// "Glow" is frame 2, and no key frame lies between it and the last frame, 5. Reaching the end
// finishes the task, since the list would otherwise wait on it forever; a trace line records it,
// and the engine goes on.
TEST_F(ItemTasks, SyncPlayWithoutKeyFrameEndsOnTheLastFrameWithATraceLine) {
    Task* t = Play(lamp, "Glow", "SYNC");
    Start(t);
    Frames(2);  // frames 3 and 4
    EXPECT_EQ(t->State, Task::StateStarted);
    Frame();  // frame 5, the last
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_NE(LastTrace().find("without calling its task back"), std::string::npos) << LastTrace();
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(ItemTasks, DummyTaskOnTheClipLetsTheKeyFramePass) {
    // The clip is played directly, without a play task. Five frames lead from 3 to 8, and with
    // nothing to call back the key frame does not hold it.
    BooksGraph()->gotoAndPlay("Cae");
    Frames(5);
    EXPECT_EQ(BooksGraph()->currentFrame(), 8);
    Frame();
    EXPECT_EQ(BooksGraph()->currentFrame(), 9) << "no task: the clip plays on";
}

TEST_F(ItemTasks, KeyFramesDoNothingWhileASavedGameLoads) {
    Task* t = Play(books, "Cae", "SYNC");
    Start(t);
    // Set after the start, so the play begins as usual and only the call-back is suppressed: the
    // clip reaches frame 8, but the task stays in StateStarted.
    Engine.LoadingGame = true;
    Frames(5);
    EXPECT_EQ(t->State, Task::StateStarted);
    EXPECT_EQ(BooksGraph()->currentFrame(), 8);
    // Cleared again so that the loading state does not outlast this test.
    Engine.LoadingGame = false;
}

// All rows act on the same BOOKS, one after the other, and earlier changes stay: the clip is
// hidden from the first row on. Each check therefore looks only at the field its own action
// changes.
TEST_F(ItemTasks, InstantActionsFinishAtOnceAndChangeTheirField) {
    struct Row {
        const char* action;
        TaskValue value;
        std::function<bool(Item&)> changed;
    };
    // ALPHA is written in percent, so 40 becomes a clip alpha of 0.4. NEGATIVE mirrors the clip by
    // a negative x scale, and SEND_BACKWARD puts it at child index 0.
    const Row rows[] = {
        {"VISIBLE", false, [](Item& i) { return !i.mc->visible(); }},
        {"MOUSE_DISABLED", std::string(), [](Item& i) { return i.MouseBlocked; }},
        {"DROP_DISABLED", std::string(), [](Item& i) { return i.DropBlocked; }},
        {"ALWAYS_WALKABLE", true, [](Item& i) { return i.AlwaysWalkable; }},
        {"ALWAYS_FORWARD", true, [](Item& i) { return i.AlwaysForward; }},
        {"FORCE_OWNER", true, [](Item& i) { return i.ForceOwner; }},
        {"ORIENTATION", std::string("NEGATIVE"), [](Item& i) { return i.mc->scaleX() < 0; }},
        {"SEND_BACKWARD", std::string(), [](Item& i) { return i.mc->parent()->getChildIndex(i.mc) == 0; }},
        {"ALPHA", 40.0, [](Item& i) { return i.mc->alpha() == 0.4; }},
        {"CHANGE_OWNER", std::string("mcHero"), [](Item& i) { return i.Owner == "mcHero"; }},
    };
    for (const Row& row : rows) {
        Task* t = AddTask(books, "ITEM", row.action, row.value, std::string("L_") + row.action);
        t->ItemName = "BOOKS";
        Link();
        ::Run(t->ParentFriend, nullptr, nullptr, true);
        // The change is checked before any frame passes, the end of the task only after two.
        EXPECT_TRUE(row.changed(*books)) << row.action;
        // Some actions pass through the walk-grid refresh on the next passes.
        Frames(2);
        EXPECT_EQ(t->State, Task::StateDone) << row.action;
    }
}

TEST_F(ItemTasks, GotoAndStopPutsTheGraphOnTheFrameAndIgnoresAMissingLabel) {
    Task* t = AddTask(books, "ITEM", "GOTOANDSTOP", std::string());
    t->ItemName = "BOOKS";
    t->FrameLabel = "Abierto";
    Link();
    t->Execute();
    EXPECT_EQ(BooksGraph()->currentFrame(), 10);
    EXPECT_EQ(books->curGraphFrame, "Abierto");
    // After a stop the clip refers to the dummy task, so no earlier play is left to be called back
    // by a key frame.
    EXPECT_EQ(BooksGraph()->ref<Task>("Task"), Engine.DummyTask);

    // The same task runs again with an unknown label. Graph and curGraphFrame keep their values,
    // and the task still finishes, so its followers are not held up.
    t->FrameLabel = "NoSuchLabel";
    t->Execute();
    EXPECT_EQ(BooksGraph()->currentFrame(), 10);
    EXPECT_EQ(books->curGraphFrame, "Abierto");
    EXPECT_EQ(t->State, Task::StateDone);
}

TEST_F(ItemTasks, MissingObjectFinishesAtOnceAndChangesNothing) {
    Task* t = AddTask(books, "ITEM", "VISIBLE", false);
    // The list belongs to BOOKS, but a name that is not found does not fall back to the owner:
    // BOOKS stays visible.
    t->ItemName = "NO_SUCH_ITEM";
    Link();
    t->Execute();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_TRUE(books->mc->visible());
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(ItemTasks, AlphaTweenEndsExactlyOnTargetInTheFrameTheNextStepWouldPassIt) {
    Task* t = AddTask(books, "ITEM", "ALPHA", std::string());
    t->ItemName = "BOOKS";
    t->Movie().AlphaMode = "TWEEN";
    t->Movie().AlphaFrom = 100;
    t->Movie().AlphaTo = 0;
    t->Movie().AlphaFrames = 30;
    Start(t);
    EXPECT_EQ(t->State, Task::StatePerFrame);
    // The start sets only AlphaFrom; the first step is made in the next frame. Going from 100 to 0
    // in 30 frames is about 3.33 a step, a sum that need not hit 0 exactly, so the target itself
    // is set at the end.
    EXPECT_EQ(books->mc->alpha(), 1);
    int frames = 0;
    // The limit of 40 ends the loop even if the tween never does; the count check below then
    // fails.
    while (t->State == Task::StatePerFrame && frames < 40) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(books->mc->alpha(), 0);
    EXPECT_EQ(frames, 30);
}

TEST_F(ItemTasks, ResizeTweenShrinksBothSidesToHalfByPercentOrFraction) {
    // The target size is measured from the initial size, so it is stored here before the tween
    // starts.
    books->InitialWidth = books->mc->width();
    books->InitialHeight = books->mc->height();
    Task* t = AddTask(books, "ITEM", "RESIZE_TWEEN", std::string());
    t->ItemName = "BOOKS";
    // 50 and 0.5 mean the same half: one side is given in percent, the other as a fraction.
    // AlphaFrames also sets the length of this tween.
    t->Movie().ResizeScaleX = 50;
    t->Movie().ResizeScaleY = 0.5;
    t->Movie().AlphaFrames = 4;
    Start(t);
    Frames(3);
    EXPECT_EQ(t->State, Task::StatePerFrame);
    Frame();
    // After the fourth of 4 frames the stepping must be over, but the check leaves open which
    // state follows.
    EXPECT_NE(t->State, Task::StatePerFrame);
    EXPECT_DOUBLE_EQ(books->mc->width(), books->InitialWidth / 2);
    EXPECT_DOUBLE_EQ(books->mc->height(), books->InitialHeight / 2);
}

TEST_F(ItemTasks, InfoReplacesTheObjectTexts) {
    // Texts count from 1 and index 0 is a filler. The task brings two texts, its value and one
    // translation, so nMessages drops from 4 to 2 and the old third and fourth no longer count.
    books->Messages = {"", "uno", "dos", "tres", "cuatro"};
    books->nMessages = 4;
    Task* t = AddTask(books, "ITEM", "INFO", std::string("libros"));
    t->AddTranslation("books");
    t->ItemName = "BOOKS";
    Link();
    t->Execute();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_EQ(books->nMessages, 2);
    EXPECT_EQ(books->Messages[1], "libros");
    EXPECT_EQ(books->Messages[2], "books");
}

TEST_F(ItemTasks, GraphFrameStopsTheGraphOnTheFrame) {
    // GRAPH_FRAME takes the label from the task's value, where GOTOANDSTOP takes it from
    // FrameLabel.
    Task* t = AddTask(books, "ITEM", "GRAPH_FRAME", std::string("Abierto"));
    t->ItemName = "BOOKS";
    Link();
    t->Execute();
    EXPECT_EQ(BooksGraph()->currentFrame(), 10);
    EXPECT_EQ(books->curGraphFrame, "Abierto");
    EXPECT_EQ(t->State, Task::StateDone);
}

}  // namespace

namespace {

TEST_F(ItemTasks, ASyncPlayInASceneThatIsNotShownStillEnds) {
    Task* t = Play(books, "Cae", "SYNC");
    // The task belongs to the first scene, which is now neither current nor visible. Its clip must
    // still advance the five frames from 3 to 8, or a SYNC play there would never end.
    MakeFixtureScene("CUARTO_HALL", "mcCuartoHall");  // now current
    books->Scene->Movie->setVisible(false);
    Start(t);
    Frames(5);
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_EQ(BooksGraph()->currentFrame(), 8);
}

TEST_F(ItemTasks, AWholeClipObjectTakesTheFrameActionsOnItsOwnClip) {
    MakeFixtureScene("CUARTO_HALL", "mcCuartoHall");
    Item* panel = BindItem("mcPanel", "PANEL");  // three frames, no mcGraph
    Task* t = AddTask(panel, "ITEM", "GOTOANDSTOP", std::string());
    t->ItemName = "PANEL";
    t->FrameLabel = "Open";
    Link();
    t->Execute();
    // An item without an mcGraph has its action changed to the MC form when it runs, so the frame
    // is set on the item's own clip. The label is still kept in curGraphFrame.
    EXPECT_EQ(t->Action, "GOTOANDSTOPMC");
    EXPECT_EQ(panel->mc->currentFrame(), 3);
    EXPECT_EQ(panel->curGraphFrame, "Open");
}

TEST_F(ItemTasks, ShowingAnObjectMovedWhileHiddenInTheSameFrameHaltsTestBuildsOnly) {
    rt::ClipPtr base = rt::Clip::create(rt::ClipKind::MovieClip, "mcBase");
    books->mc->addChild(base);
    for (bool testBuild : {false, true}) {
        Engine.GameOver = false;
        host->testVersion = testBuild;
        books->mc->setVisible(false);
        // Gives the clip the engine's current NewVersion as the mark of its last move while
        // hidden, which makes that move count as made in this very frame.
        books->mc->set("mcMoveInvisibleFrameCounter", Engine.NewVersion);
        Task* t = AddTask(books, "ITEM", "VISIBLE", true, testBuild ? "LT" : "LR");
        t->ItemName = "BOOKS";
        Link();
        t->Execute();
        EXPECT_EQ(Engine.GameOver, testBuild);
        // The halt comes before the clip is shown, so a test build leaves it hidden, while the
        // other build shows it and runs on.
        EXPECT_EQ(books->mc->visible(), !testBuild);
    }
}

}  // namespace

namespace {

TEST_F(ItemTasks, ShowingAndHidingAnObjectWithABaseMarksAndFreesItsCells) {
    // A walk range of one row of two cells at the scene's corner; the base
    // covers the second cell.
    scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcWalkRange"));
    scene->WalkRangeRect = SceneRect{0, 0, 13, 4};
    scene->CellWidth = 7;
    scene->CellHeight = 5;
    scene->nRows = 1;
    scene->nCols = 2;
    auto base = books->mc->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcBase"));
    // The second cell begins at x = 7 in the scene. The base is drawn in the item's own
    // coordinates, so the point goes through global space first; otherwise the rectangle would be
    // off by the item's position.
    const rt::Point at = books->mc->globalToLocal(scene->Movie->localToGlobal(rt::Point{7, 0}));
    base->graphics().beginFill(0x000000);
    base->graphics().drawRect(at.x, at.y, 7, 5);
    // Both maps start with every cell free, which is 1. The base then sets its cell to 0 when the
    // item is shown and gives back 1 when it is hidden.
    scene->WalkMap = {{1, 1}};
    scene->BaseWalkMap = {{1, 1}};
    struct Row {
        bool show;
        int cell;
    };
    // Showing the item twice in a row must leave the cell at 0, and the first cell must keep its 1
    // throughout.
    for (const Row& row : {Row{false, 1}, Row{true, 0}, Row{true, 0}}) {
        Task* t = AddTask(books, "ITEM", "VISIBLE", row.show, "L" + std::to_string(Engine.nFriends));
        t->ItemName = "BOOKS";
        Link();
        t->Execute();
        EXPECT_EQ(books->mc->visible(), row.show);
        EXPECT_EQ(scene->WalkMap[0][1], row.cell) << row.show;
        EXPECT_EQ(scene->WalkMap[0][0], 1);
    }
}

}  // namespace

namespace {

TEST_F(ItemTasks, AnAsyncPlayFromAKeyFrameRunsOnToTheNextOne) {
    // The clip is parked on frame 1 so that arriving on frame 8 is the work of the play. The label
    // "8" leads to the frame of that number.
    BooksGraph()->gotoAndStop(1);
    Task* t = Play(books, "8", "ASYNC");
    Start(t);
    EXPECT_EQ(BooksGraph()->currentFrame(), 8);
    Frame();
    EXPECT_EQ(BooksGraph()->currentFrame(), 9) << "started on the key frame: it plays on";
}

}  // namespace

namespace {

// LAMP and COIN carried in the fixture bar; ITEM tasks on an event list of BOX.
struct CarriedItemsWorld : InventoryTestWorld {
    Item* lamp = nullptr;
    Item* coin = nullptr;
    Friend* list = nullptr;
    int taskCount = 0;
    // LinkAll comes last, after both items and the list on BOX exist. Neither item is carried yet;
    // each test adds what it needs.
    CarriedItemsWorld() {
        lamp = Thing("LAMP");
        coin = Thing("COIN");
        list = Thing("BOX", "InvTestSpot", 100, 100)->AddFriend("TAP");
        LinkAll();
    }
    Task* ItemTask(const std::string& action, const TaskValue& value, Item* item) {
        Task* t = list->AddTask("T" + std::to_string(++taskCount), "ITEM", action, value, "START");
        t->ItemName = item->ID;
        return t;
    }
    // The argument is a box's copy of the item; the frame that an action changes is that of the
    // mcGraph inside it, not that of the copy itself.
    static int GraphFrame(const rt::ClipPtr& boxGraph) {
        return boxGraph->childByName("mcGraph")->currentFrame();
    }
};

struct ItemTasksInInventory : ::testing::Test, CarriedItemsWorld {};

TEST_F(ItemTasksInInventory, GraphFrameMovesBothBoxCopiesOfAHeldItem) {
    struct Case {
        const char* mode;
        int sceneFrame;  // the scene graphic is left alone unless the mode stops
        bool copiesPlay;
    };
    for (const Case& c : {Case{"STOP", 3, false}, Case{"PLAY", 1, true}}) {
        SCOPED_TRACE(c.mode);
        // Each mode gets a new world, so the second starts with the scene graphic back on frame 1
        // and not where STOP left it.
        CarriedItemsWorld w;
        Inventario.AddItem(w.lamp);
        Task* t = w.ItemTask("GRAPH_FRAME", std::string("Broken"), w.lamp);
        t->Movie().GraphFrameMode = c.mode;
        t->Execute();
        EXPECT_EQ(t->State, Task::StateDone);
        EXPECT_EQ(w.lamp->curGraphFrame, "Broken");
        EXPECT_EQ(w.lamp->Graph()->currentFrame(), c.sceneFrame);
        // A carried item has two copies per box, one resting and one for dragging, and both must
        // follow. "Broken" is frame 3 in them; PLAY lets them run on from there, while STOP holds
        // them.
        for (const rt::ClipPtr* copy : {&Inventario.BoxGraphs[0], &Inventario.DragGraphs[0]}) {
            EXPECT_EQ(GraphFrame(*copy), 3);
            EXPECT_EQ((*copy)->childByName("mcGraph")->isPlaying(), c.copiesPlay);
            EXPECT_EQ((*copy)->currentFrame(), 2) << "the box graphic stays on its Inventory frame";
        }
    }
}

TEST_F(ItemTasksInInventory, GraphFrameWithMoveToFrontRefillsTheBoxesInTheNewOrder) {
    Inventario.AddItem(lamp);
    Inventario.AddItem(coin);
    ASSERT_THAT(Shown(), ::testing::ElementsAre("COIN", "LAMP"));
    Task* t = ItemTask("GRAPH_FRAME", std::string("Lit"), lamp);
    t->Inventory().MoveToFront = true;
    t->Execute();
    // ListIds gives the order of the item list and Shown what the boxes display. Both must change,
    // or the next refill would bring the old order back.
    EXPECT_THAT(ListIds(), ::testing::ElementsAre("LAMP", "COIN"));
    EXPECT_THAT(Shown(), ::testing::ElementsAre("LAMP", "COIN"));
    EXPECT_EQ(GraphFrame(Inventario.BoxGraphs[0]), 2) << "the refill draws the new frame";
}

TEST_F(ItemTasksInInventory, ShowingAUsedUpItemAgainTakesItOutOfTheList) {
    Inventario.AddItem(lamp);
    Inventario.AddItem(coin);
    // Using up LAMP marks it Used and hides its clip. Showing it again makes it an ordinary scene
    // item, so it must leave the list and lose the mark.
    Inventario.RemoveItem(lamp);
    ASSERT_TRUE(lamp->Used);
    ASSERT_FALSE(lamp->mc->visible());

    ItemTask("VISIBLE", true, lamp)->Execute();
    EXPECT_TRUE(lamp->mc->visible());
    EXPECT_THAT(ListIds(), ::testing::ElementsAre("COIN"));
    EXPECT_FALSE(lamp->Used);
    EXPECT_EQ(Inventario.nItems, 1);
}

TEST(ItemTasksInInventoryOwner, ChangeOwnerRefillsTheBoxesUnlessToldNotTo) {
    for (bool refresh : {true, false}) {
        SCOPED_TRACE(refresh);
        CarriedItemsWorld w;
        // With DisplayOwner set, the boxes hold only items owned by the scene's character, so the
        // clip's name must equal the new owner, "mcHero". The parent clip keeps it alive, as
        // Personaje is a plain pointer.
        w.scene->Personaje =
            w.scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcHero")).get();
        Inventario.DisplayOwner = true;
        Inventario.AddItem(w.lamp);
        w.lamp->Owner = "mcOther";
        // Owner was changed by hand, which redraws nothing, so the boxes are refilled to start
        // empty. After the task LAMP belongs to mcHero in both cases but appears only if
        // RefreshInventory is true.
        Inventario.RefreshBoxes(0, 0);
        ASSERT_TRUE(w.Shown().empty());

        Task* t = w.ItemTask("CHANGE_OWNER", std::string("mcHero"), w.lamp);
        t->Movie().RefreshInventory = refresh;
        t->Execute();
        EXPECT_EQ(w.lamp->Owner, "mcHero");
        EXPECT_EQ(w.Shown().size(), refresh ? 1u : 0u);
    }
}

TEST_F(ItemTasksInInventory, InfoShowsTheNewCaptionOfTheSelectedItem) {
    Inventario.AddItem(lamp);
    Inventario.SelectItem(lamp);
    // Drops the caption that selecting LAMP may have shown, so the last one recorded must come
    // from the INFO task.
    captions.clear();
    Task* t = ItemTask("INFO", std::string("farol roto"), lamp);
    t->Execute();
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back().text, lamp->CurText());
    EXPECT_EQ(captions.back().source, "INV");
}

}  // namespace
