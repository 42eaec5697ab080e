/*
 * Steps the flow scheduler one pass at a time and compares task and list states after each pass.
 * The flow tests build a task list, link it, start it with ::Run and then call ProcessFlows, which
 * shows the exact pass in which a task starts or a list ends. Later fixtures drive a scene change
 * frame by frame and check how event watchers arm.
 */
#include "engine/FlowScheduler.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/TapListTest.h"
#include "screens/PanelTexts.h"
#include "world/InventoryTestWorld.h"

namespace {

struct FlowScheduler : TapListTest {
    // The predecessor comes before action and value here, unlike in AddTask. Tasks go to whatever
    // list points at, so a second list needs that pointer moved first.
    Task* Add(const std::string& name, const std::string& category, const std::string& after,
              const std::string& action = "", const TaskValue& value = std::string()) {
        return list->AddTask(name, category, action, value, after);
    }
    std::vector<int> States() const {
        std::vector<int> s;
        for (const Task* t : list->Tasks) s.push_back(t->State);
        return s;
    }
};

// A DUMMY finishes as it starts, so A is at 3 before any pass. The pass then meets each task after
// its predecessor: B sees A done, C sees B done, and so on to E.
TEST_F(FlowScheduler, AChainInListOrderRunsInOnePassAndEndsOnTheSecond) {
    Add("A", "DUMMY", "START");
    Add("B", "DUMMY", "A");
    Add("C", "DUMMY", "B");
    Add("D", "DUMMY", "C");
    Add("E", "DUMMY", "D");
    Link();
    ::Run(list);
    EXPECT_EQ(States(), (std::vector<int>{3, 0, 0, 0, 0})) << "the tap runs the entry task";
    EXPECT_TRUE(Engine.MouseBlocked);
    ProcessFlows();
    EXPECT_EQ(States(), (std::vector<int>{3, 3, 3, 3, 3}));
    EXPECT_EQ(list->State, 1);
    ProcessFlows();
    EXPECT_EQ(list->State, 0);
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
    EXPECT_FALSE(Engine.MouseBlocked);
}

// In the first pass E, D and C are met before their predecessors finish, and only B finds A done.
// A pass that started something must not count as idle, or the list would end with links still to
// run.
TEST_F(FlowScheduler, AChainInReverseOrderAdvancesOneLinkPerPassAndDoesNotEndEarly) {
    Add("E", "DUMMY", "D");
    Add("D", "DUMMY", "C");
    Add("C", "DUMMY", "B");
    Add("B", "DUMMY", "A");
    Add("A", "DUMMY", "START");
    Link();
    ::Run(list);
    const std::vector<std::vector<int>> perPass = {
        {0, 0, 0, 3, 3}, {0, 0, 3, 3, 3}, {0, 3, 3, 3, 3}, {3, 3, 3, 3, 3}};
    for (size_t pass = 0; pass < perPass.size(); ++pass) {
        ProcessFlows();
        EXPECT_EQ(States(), perPass[pass]) << "pass " << pass + 1;
        EXPECT_EQ(list->State, 1) << "pass " << pass + 1;
    }
    ProcessFlows();
    EXPECT_EQ(list->State, 0) << "the pass after the last link ends it";
}

// With a wait of 3, passes 1 to 3 bring the count to 1, 2 and 3, and pass 4 finishes A and starts
// B, so A is held for one pass more than its number.
TEST_F(FlowScheduler, EndWaitsCountOneFramePerPassThenStartTheSuccessor) {
    for (int wait : {3, 20}) {
        list = item->AddFriend("WAIT" + std::to_string(wait));
        Task* a = Add("A", "DUMMY", "START");
        Task* b = Add("B", "DUMMY", "A");
        a->WaitFramesAtEnd = wait;
        item->InitFriendDefaults();
        Link();
        ::Run(list);
        ASSERT_EQ(a->State, 4) << wait;
        for (int pass = 1; pass <= wait; ++pass) {
            ProcessFlows();
            EXPECT_EQ(a->State, 4) << wait << " pass " << pass;
            EXPECT_EQ(a->curWaitFramesAtEnd, pass) << wait;
        }
        ProcessFlows();
        EXPECT_EQ(a->State, 3) << wait;
        EXPECT_EQ(b->State, 3) << "the successor starts in the pass that ends the wait";
        ProcessFlows();
        ProcessFlows();
        EXPECT_EQ(list->State, 0);
    }
}

// State 10 is a task checked again on each pass, which keeps the list from going idle. The pass
// that sees the flag and finishes W already counts as the first idle one.
TEST_F(FlowScheduler, ATaskFinishedInsideThePassEndsItsListOnTheNextPass) {
    Task* w = Add("W", "WAIT_FOR_ACTION", "START", "", std::string("FLAG_READY"));
    Link();
    ::Run(list);
    EXPECT_EQ(w->State, 10);
    ProcessFlows();
    ProcessFlows();
    EXPECT_EQ(list->State, 1) << "a per-frame task keeps its list alive";
    AddAction("FLAG_READY");
    ProcessFlows();
    EXPECT_EQ(w->State, 3);
    EXPECT_EQ(list->State, 1) << "idle once";
    ProcessFlows();
    EXPECT_EQ(list->State, 0) << "idle twice";
}

// States 1 and 2 come before 3, one step per pass, and B waits for 3. It starts in that same pass
// because it stands after A in the list.
TEST_F(FlowScheduler, TerrainRefreshTakesTwoMorePassesBeforeTheSuccessor) {
    Task* a = Add("A", "DUMMY", "START");
    Task* b = Add("B", "DUMMY", "A");
    a->SetRefreshTerrain(true);
    Link();
    ::Run(list);
    EXPECT_EQ(a->State, 1) << "done, terrain refresh due";
    ProcessFlows();
    EXPECT_EQ(a->State, 2);
    EXPECT_EQ(b->State, 0);
    ProcessFlows();
    EXPECT_EQ(a->State, 3);
    EXPECT_EQ(b->State, 3) << "its successor starts in the same pass";
}

TEST_F(FlowScheduler, LinkRulesDecideWhatThePassStarts) {
    Task* a = Add("A", "DUMMY", "START");
    Task* lunch = Add("L", "DUMMY", "");  // launch-only: never started by the pass
    Task* any = Add("ANY", "DUMMY", "");
    any->AddAfterAnyTask("A");
    any->AddAfterAnyTask("NOBODY");
    Task* missing = Add("M", "DUMMY", "NOBODY");  // its predecessor does not exist
    Task* both = Add("BOTH", "DUMMY", "A");
    // The count is kept apart from the names, so both must grow, and before Link resolves them.
    // Standing after ANY lets BOTH start in the pass that finishes ANY.
    both->AfterNames.push_back("ANY");
    ++both->AfterCount;
    Link();
    ::Run(list);
    ProcessFlows();
    EXPECT_EQ(a->State, 3);
    EXPECT_EQ(lunch->State, 0);
    EXPECT_EQ(any->State, 3) << "one after-any predecessor suffices";
    EXPECT_EQ(missing->State, 0);
    EXPECT_EQ(both->State, 3) << "all after-all predecessors done, in list order";
    ProcessFlows();
    EXPECT_EQ(list->State, 0) << "tasks waiting for what never comes do not keep the list";
}

TEST_F(FlowScheduler, FreeFlowsRunAfterTheMainFlowAndFromTheNextFrame) {
    Task* w = Add("W", "WAIT_FOR_ACTION", "START", "", std::string("NEVER"));
    Friend* mainList = list;
    list = item->AddFriend("SIDE");
    Add("S1", "DUMMY", "START");
    Task* s2 = Add("S2", "DUMMY", "S1");
    Link();
    ::Run(mainList);
    ::Run(list, nullptr, nullptr, true);
    EXPECT_EQ(Engine.nFreeFlows, 1);
    // S1 is done within the run, so this pass finishes S2 and the next ends the side list, while W
    // holds the main flow.
    ProcessFlows();
    EXPECT_EQ(Engine.nRunningFlows, 2);
    EXPECT_EQ(s2->State, 3);
    ProcessFlows();
    EXPECT_EQ(Engine.nFreeFlows, 0) << "the free flow ended by the idle rule";
    EXPECT_EQ(Engine.curFlowFriend, mainList);
    EXPECT_EQ(w->State, 10);
}

struct FlowEndCaption : ::testing::Test, InventoryTestWorld {};

TEST_F(FlowEndCaption, TheBoxUnderThePointerShowsItsCaptionWhenAFlowEnds) {
    inv->velmora = false;
    Item* lamp = Gain({"LAMP"})[0];
    Friend* list = inventoryObject->AddFriend("TAP");
    list->AddTask("A", "DUMMY", "", std::string(), "START");
    LinkAll();
    PointAt(BoxX(0) + 25, BoxY(0) + 25);
    ::Run(list);
    ProcessFlows();
    EXPECT_TRUE(captions.empty()) << "the flow is still running";
    ProcessFlows();
    ASSERT_EQ(list->State, 0);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].text, lamp->CurText());
    EXPECT_EQ(captions[0].source, "INV");
    ProcessFlows();
    EXPECT_EQ(captions.size(), 1u) << "only the end shows it";
}

// The pointer is on SHELF while ItemRolled is set to LAMP, so the outcomes differ: LAMP would mean
// nothing was cleared, null that it was, SHELF that the pointer was looked up again.
TEST_F(FlowEndCaption, AnEndedFlowForgetsTheRolledItemAndOutsideTheMakersLookLooksAgain) {
    Item* shelf = Thing("SHELF", "InvTestSpot", 300, 100);
    shelf->HasMouseEvents = true;
    shelf->RefreshPanel = true;
    Item* lamp = Thing("LAMP");
    Friend* list = inventoryObject->AddFriend("TAP");
    list->AddTask("W", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
    LinkAll();
    PointAt(310, 110);
    for (bool makersLook : {true, false}) {
        SCOPED_TRACE(makersLook ? "maker's look" : "default look");
        inv->velmora = makersLook;
        ::Run(list);
        Inventario.ItemRolled = lamp;
        EndFlow();
        EXPECT_EQ(Inventario.ItemRolled, makersLook ? nullptr : shelf)
            << "cleared, then found again under the pointer only outside the maker's look";
    }
}

// The step is the percentage a fade moves per frame, so NORMAL at 10 needs about 100 / 10 = 10
// frames. An empty or unknown word falls back to 10.
TEST(FadeStepPercent, MapsTheSpeedWords) {
    struct Row {
        const char* word;
        int step;
    } rows[] = {{"ULTRA_SLOW", 1}, {"SUPER_SLOW", 2}, {"SLOW", 5},        {"NORMAL", 10},
                {"", 10},          {"FAST", 15},      {"SUPER_FAST", 25}, {"WARP", 10}};
    for (const auto& r : rows) EXPECT_EQ(FadeStepPercent(r.word), r.step) << r.word;
}

struct SceneChange : ::testing::Test, FlowTestWorld {
    Scene* from = nullptr;
    Scene* to = nullptr;
    void SetUp() override {
        host->sceneNames = {"CUARTO_A", "CUARTO_B"};
        from = MakeScene("CUARTO_A");
        to = MakeScene("CUARTO_B");
        Reset();
    }
    // Puts both scenes where a change starts: the old one opaque, the new one shown at alpha 0. It
    // must run before each further change, since a finished one leaves the old scene hidden.
    void Reset() {
        Engine.PrevScene = from;
        Engine.curScene = to;
        from->Movie->setVisible(true);
        from->Movie->setAlpha(1);
        to->Movie->setVisible(true);
        to->Movie->setAlpha(0);
        host->root->childByName("mcBlackFade")->setVisible(false);  // as the engine set-up leaves it
    }
    // Frames until the change completes, or -1.
    int Frames(Task& t) {
        t.State = Task::StateStarted;
        // The limit stops a change that never finishes; the slowest case expects at most 102
        // frames, and -1 fails the lower bound.
        for (int f = 1; f <= 500; ++f) {
            SceneChangeStep(t);
            if (t.State == Task::StateDone) return f;
        }
        return -1;
    }
};

TEST_F(SceneChange, CutsAtOnceOrFadesOverFramesOfItsSpeed) {
    Task cut("GO", "SCENE", "CHANGE", std::string("CUARTO_B"), nullptr, "");
    EXPECT_EQ(Frames(cut), 1);

    // At 10 percent a frame a fade takes 10 frames, at 1 percent 100. Through black, 25 percent
    // takes 4 frames out and 4 in, hence 8. The upper bounds allow two frames more.
    struct Row {
        const char* speed;
        bool black;
        int minFrames, maxFrames;
    } rows[] = {{"NORMAL", false, 10, 12}, {"ULTRA_SLOW", false, 100, 102}, {"SUPER_FAST", true, 8, 10}};
    for (const auto& r : rows) {
        Reset();
        Task fade("GO", "SCENE", "CHANGE", std::string("CUARTO_B"), nullptr, "");
        fade.SceneChange().Transition = true;
        fade.SceneChange().TransitionSpeed = r.speed;
        fade.SceneChange().TransitionFade = r.black;
        if (r.black) fade.SceneChange().BlackFadeStep = "ON";
        const int frames = Frames(fade);
        EXPECT_GE(frames, r.minFrames) << r.speed;
        EXPECT_LE(frames, r.maxFrames) << r.speed;
        EXPECT_FALSE(from->Movie->visible()) << r.speed;
        EXPECT_TRUE(to->Movie->visible()) << r.speed;
        EXPECT_DOUBLE_EQ(to->Movie->alpha(), 1) << r.speed;
        EXPECT_FALSE(host->root->childByName("mcBlackFade")->visible()) << r.speed;
    }
}

TEST_F(FlowScheduler, NoCurrentSceneHaltsTheEngine) {
    Engine.curScene = nullptr;
    ProcessFlows();
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_NE(LastTrace().find("no current scene"), std::string::npos) << LastTrace();
}

}  // namespace

namespace {

struct Watchers : ::testing::Test, FlowTestWorld {
    Scene* here = nullptr;
    Scene* there = nullptr;
    // MakeItem puts the clip into the current scene, so the scene is switched first and stays
    // switched; a test must set curScene again afterwards.
    Task* AddWatcher(Scene* s, const std::string& name) {
        Engine.curScene = s;
        Item* item = MakeItem(name);
        Task* w = item->AddFriend("WATCH")->AddTask(name, "CHECK_EVENT", "FLAG", std::string(), "");
        w->Watch().EnableFlag = name + "_ON";
        return w;
    }
    void SetUp() override {
        here = MakeScene("CUARTO_HERE");
        there = MakeScene("CUARTO_THERE");
        Engine.TriggerScenes = {nullptr, here, there};
        Engine.nTriggerScenes = 2;
    }
};

// Arming needs the watcher's scene to be current, so AWAY keeps its request for later. Disarming
// does not: GONE loses Waiting and its request while in another scene.
TEST_F(Watchers, OnlyTheCurrentScenesWatchersArmAndAreTested) {
    Task* away = AddWatcher(there, "AWAY");
    Task* gone = AddWatcher(there, "GONE");
    Task* home = AddWatcher(here, "HOME");
    Engine.curScene = here;
    away->HasEnableAction = true;
    gone->HasDisableAction = true;
    gone->Waiting = true;
    home->HasEnableAction = true;
    AddAction("HOME_ON");
    ProcessFlows();
    EXPECT_TRUE(away->HasEnableAction) << "a watcher of another scene waits for its scene";
    EXPECT_FALSE(away->Waiting);
    EXPECT_FALSE(gone->Waiting) << "disarmed while away";
    EXPECT_FALSE(gone->HasDisableAction);
    EXPECT_TRUE(home->Waiting) << "armed";
    EXPECT_FALSE(HasAction("HOME_ON")) << "arming removes its flags";
}

}  // namespace
