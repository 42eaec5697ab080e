/*
 * Checks how flows are started, refused, delayed, ended and aborted. One main flow at a time sits
 * in Engine.curFlowFriend, while free flows run beside it and are counted in nFreeFlows. The tests
 * start lists with ::Run and end them with EndFlow, AbortFlows or idle passes of ProcessFlows; a
 * test that runs several main flows in turn must end each one first, since a second is refused.
 */
#include "engine/Flows.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowTestWorld.h"

namespace {

struct Flows : ::testing::Test, FlowTestWorld {
    Item* bowl = nullptr;
    Item* door = nullptr;
    void SetUp() override {
        MakeScene();
        bowl = MakeItem("BOWL");
        door = MakeItem("DOOR");
    }
    // A list whose entry task waits for a flag, so that it keeps running.
    Friend* Waiting(Item* item, const std::string& name, const std::string& flag = "NEVER") {
        Friend* f = item->AddFriend(name);
        f->AddTask("W", "WAIT_FOR_ACTION", "", std::string(flag), "START");
        return f;
    }
    // The task is done when ::Run returns, but the list stays current until EndFlow or an idle
    // pass ends it.
    Friend* Instant(Item* item, const std::string& name) {
        Friend* f = item->AddFriend(name);
        f->AddTask("D", "DUMMY", "", std::string(), "START");
        return f;
    }
};

// FINISH_MAIN_FLOW ends the flow inside ::Run itself, and only then is the rolled item dropped; a
// flow that goes on, or a free one, must leave the pointer state as it was.
TEST_F(Flows, AMainFlowThatEndsAsItStartsRollsThePointerOutOfTheBar) {
    struct Case {
        const char* name;
        const char* entryCategory;
        bool asFreeFlow;
        bool rolledOut;
    };
    const Case cases[] = {
        {"main flow ended by its entry task", "FINISH_MAIN_FLOW", false, true},
        {"main flow still running", "WAIT_FOR_ACTION", false, false},
        {"free flow", "DUMMY", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Friend* f = bowl->AddFriend(c.name);
        f->AddTask("E", c.entryCategory, "", std::string("NEVER"), "START");
        Link();
        Inventario.ItemRolled = door;
        Engine.SobreItem = true;
        ::Run(f, nullptr, nullptr, c.asFreeFlow);
        EXPECT_EQ(Inventario.ItemRolled == nullptr, c.rolledOut);
        EXPECT_EQ(!Engine.SobreItem, c.rolledOut);
        AbortFlows();
    }
}

TEST_F(Flows, ASecondMainFlowIsRefusedAndAFreeFlowIsNot) {
    Friend* first = Waiting(bowl, "TAP");
    Friend* second = Waiting(door, "TAP");
    ::Run(first);
    ::Run(second);
    EXPECT_EQ(Engine.curFlowFriend, first);
    EXPECT_EQ(second->State, 0);
    EXPECT_EQ(second->Tasks[0]->State, 0) << "a refused start touches nothing";
    ::Run(second, nullptr, nullptr, true);
    EXPECT_EQ(second->State, 1);
    EXPECT_EQ(Engine.nFreeFlows, 1);
    EXPECT_TRUE(IsFreeFlowRunning(second));
}

TEST_F(Flows, ADelayedListWaitsForTheMainFlowAndStartsInTheFrameItEnds) {
    Friend* delayed = Instant(door, "LATER");
    Friend* tap = Waiting(bowl, "TAP", "GO");
    // DELAY_IT follows W in both link and list order, so the pass that sees GO also runs it. A
    // delay of 0 still does not start LATER while TAP is the main flow; the list waits in
    // FriendToLunch until the second pass ends TAP.
    Task* delay = tap->AddTask("DELAY_IT", "DELAY", "", std::string("0"), "W");
    delay->ItemName = "DOOR";
    delay->FriendToLunch = "LATER";
    Link();
    ::Run(tap);
    AddAction("GO");
    ProcessFlows();  // the wait finishes, the delay hands LATER to the pending slot
    EXPECT_EQ(Engine.FriendToLunch, delayed);
    EXPECT_EQ(delayed->State, 0);
    EXPECT_EQ(Engine.curFlowFriend, tap);
    ProcessFlows();
    EXPECT_EQ(Engine.curFlowFriend, delayed) << "the main flow ended and the pending list took its place";
    EXPECT_EQ(Engine.FriendToLunch, nullptr);
    EXPECT_TRUE(Engine.MouseBlocked);
}

// A started list leaves the pending slot, so it does not run a second time later; a refused one
// must stay there, or the delayed start would be lost.
TEST_F(Flows, ARunOfThePendingListCancelsTheDelayUnlessItIsRefused) {
    Friend* pending = Instant(door, "LATER");
    Friend* blocker = Waiting(bowl, "TAP");
    Engine.FriendToLunch = pending;
    ::Run(blocker);
    ::Run(pending);  // refused: a main flow runs
    EXPECT_EQ(Engine.FriendToLunch, pending);
    ::Run(pending, nullptr, nullptr, true);
    EXPECT_EQ(Engine.FriendToLunch, nullptr);
}

TEST_F(Flows, ARestrictionLetsOnlyAllowedItemsStart) {
    Friend* replacement = Instant(door, "NOT_NOW");
    Friend* doorTap = Instant(door, "TAP");
    Friend* bowlTap = Instant(bowl, "TAP");
    Task restriction("R", "ITEM_RESTRICTION", "START", std::string(), nullptr, "");
    restriction.ItemName = "DOOR";
    restriction.FriendToLunch = "NOT_NOW";
    Engine.TaskItemRestriction = &restriction;
    Link();

    ::Run(bowlTap);
    EXPECT_EQ(bowlTap->Tasks[0]->State, 0) << "refused";
    EXPECT_EQ(replacement->Tasks[0]->State, 3) << "the restriction's own list ran instead";
    // The replacement holds the main slot, so without this the next run would be refused for that
    // reason and not by the restriction.
    EndFlow();

    ::Run(doorTap);
    EXPECT_EQ(doorTap->Tasks[0]->State, 3) << "the restriction's item stays allowed";
    EndFlow();

    ListName("bo%");
    ::Run(bowlTap);
    EXPECT_EQ(bowlTap->Tasks[0]->State, 3) << "a listed prefix allows it";
}

// A trailing % makes the entry a prefix: BOX_% takes BOX_ with nothing after it, but not the
// shorter BOX. Emptied slots are not reused, so after Door, BOX_% and one removal the next name
// goes to slot 3.
TEST(AllowedNames, MatchExactlyOrByPrefixInAnyCase) {
    ResetEngine();
    ListName("Door");
    ListName("DOOR");
    ListName("BOX_%");
    EXPECT_EQ(Engine.nItemsEnabled, 2) << "a listed name in any case adds nothing";
    struct Row {
        const char* id;
        bool allowed;
    } rows[] = {{"door", true},    {"DOOR2", false}, {"BOX_", true},
                {"box_red", true}, {"BOX", false},   {"", false}};
    for (const auto& r : rows) EXPECT_EQ(MatchesListedName(r.id), r.allowed) << r.id;
    UnlistName("door");
    EXPECT_FALSE(MatchesListedName("DOOR"));
    EXPECT_EQ(Engine.ItemsEnabled[1], "") << "the slot stays, emptied";
    ListName("DOOR");
    EXPECT_EQ(Engine.nItemsEnabled, 3) << "listed again in a new slot";
    ResetEngine();
}

// A task with no predecessor named START is not an entry task, so nothing starts and the flow ends
// inside ::Run without a pass.
TEST_F(Flows, AMainFlowWithoutEntryTaskAbortsItself) {
    Friend* empty = bowl->AddFriend("TAP");
    empty->AddTask("L", "DUMMY", "", std::string(), "");
    ::Run(empty);
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
    EXPECT_EQ(empty->State, 0);
    EXPECT_FALSE(Engine.MouseBlocked);
    Friend* freeEmpty = door->AddFriend("SIDE");
    ::Run(freeEmpty, nullptr, nullptr, true);
    EXPECT_EQ(Engine.nFreeFlows, 0) << "nor does a free one linger";
}

TEST_F(Flows, AStartTaskNameBeginsThereOrStartsNothing) {
    Friend* f = bowl->AddFriend("TAP");
    f->AddTask("A", "DUMMY", "", std::string(), "START");
    Task* b = f->AddTask("B", "DUMMY", "", std::string(), "");
    ::Run(f, std::string("B"));
    EXPECT_EQ(b->State, 3);
    EXPECT_EQ(f->Tasks[0]->State, 0);
    EXPECT_EQ(Engine.curFlowFriend, f);
    EndFlow();
    ::Run(f, std::string("NOBODY"));
    EXPECT_EQ(Engine.curFlowFriend, f) << "enlisted; the idle rule ends it";
    // Unlike a list with no entry task, a run with an unknown start name stays the main flow until
    // two idle passes end it.
    ProcessFlows();
    ProcessFlows();
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
}

TEST_F(Flows, EndingAFreeFlowLeavesThePointerAndThePendingListAlone) {
    Friend* side = Waiting(bowl, "SIDE");
    Friend* pending = Instant(door, "LATER");
    ::Run(side, nullptr, nullptr, true);
    // Set by hand to stand for a block held by something else, which the end of a free flow must
    // not lift.
    Engine.MouseBlocked = true;
    Engine.FriendToLunch = pending;
    EndFlow(side);
    EXPECT_EQ(Engine.nFreeFlows, 0);
    EXPECT_TRUE(Engine.MouseBlocked);
    EXPECT_EQ(Engine.FriendToLunch, pending);
}

// The flag both tasks wait for is not set, so state 3 shows that the abort itself finished them.
TEST_F(Flows, AbortWithoutAFlowEndsEveryFlowAndFinishesStartedTasks) {
    Friend* main = Waiting(bowl, "TAP");
    Friend* side = Waiting(door, "SIDE");
    ::Run(main);
    ::Run(side, nullptr, nullptr, true);
    AbortFlows();
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
    EXPECT_EQ(Engine.nFreeFlows, 0);
    EXPECT_EQ(main->Tasks[0]->State, 3);
    EXPECT_EQ(side->Tasks[0]->State, 3);
    EXPECT_FALSE(Engine.MouseBlocked);
}

TEST_F(Flows, BlockInputWhileRunningHoldsTheFourBlocksUntilTheEnd) {
    Friend* f = Waiting(bowl, "TAP", "GO");
    f->BlockInputWhileRunning = true;
    ::Run(f);
    EXPECT_TRUE(Engine.MouseDisabled && Engine.Blocks.MenuSceneBlocked && Engine.Blocks.InventoryBlocked &&
                Engine.Blocks.WalkBlocked);
    EndFlow();
    EXPECT_FALSE(Engine.MouseDisabled || Engine.Blocks.MenuSceneBlocked || Engine.Blocks.InventoryBlocked ||
                 Engine.Blocks.WalkBlocked);
}

}  // namespace

namespace {

TEST_F(Flows, AbortingAFadeThroughBlackLeavesTheNewSceneShowing) {
    host->sceneNames = {"CUARTO_TEST", "CUARTO_NEXT"};
    // MakeScene overwrites scene, so the old one is saved before the new one is made current.
    Scene* from = scene;
    Scene* to = MakeScene("CUARTO_NEXT");
    Friend* f = bowl->AddFriend("GO");
    // A DUMMY lets ::Run take the list without starting a real scene change; the task is then
    // turned into one at mid-fade by hand.
    Task* change = f->AddTask("GO", "DUMMY", "", std::string(), "START");
    Link();
    ::Run(f);
    change->SetCategory("SCENE");  // stands for a scene change under way
    change->Action = "CHANGE";
    change->State = Task::StateStarted;
    Engine.SceneChangeTask = change;
    Engine.PrevScene = from;
    Engine.curScene = to;
    host->root->childByName("mcBlackFade")->setVisible(true);
    to->Movie->setAlpha(0.3);
    // The abort must finish the change rather than undo it: from alpha 0.3 the new scene goes to
    // 1, and the old scene and black cover are hidden.
    AbortFlows(f);
    EXPECT_EQ(change->State, 3);
    EXPECT_EQ(Engine.SceneChangeTask, nullptr);
    EXPECT_FALSE(from->Movie->visible());
    EXPECT_TRUE(to->Movie->visible());
    EXPECT_EQ(to->Movie->alpha(), 1);
    EXPECT_FALSE(host->root->childByName("mcBlackFade")->visible());
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
}

}  // namespace
