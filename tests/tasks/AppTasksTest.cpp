/*
 * Runs short chains of tasks through the flow scheduler and checks what they leave behind in
 * Engine, in the recorded actions and on the clips under the host's root. A test adds tasks to
 * `list`, each waiting on START or on the ID of the task before it, and RunToEnd then links,
 * starts and steps them. A test that needs a second chain points `list` at a new one first, so the
 * finished tasks are not run again.
 */
#include "tasks/AppTasks.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowTestWorld.h"
#include "engine/Flows.h"
#include "engine/HintTable.h"

namespace {

struct AppTasks : ::testing::Test, FlowTestWorld {
    Item* item = nullptr;
    Friend* list = nullptr;
    void SetUp() override {
        host->PlaceOnGameFrame();
        MakeScene();
        item = MakeItem("BOX");
        list = item->AddFriend("TAP");
        for (const char* n : {"mcHintButton", "mcMarcoVelmora1", "mcMarcoVelmora2", "mcSetupGame",
                              "mcFastTestingBorder25", "mcFastTestingBorder50"})
            host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
    }
    Task* Add(const std::string& name, const std::string& category, const std::string& action,
              const TaskValue& value, const std::string& after) {
        return list->AddTask(name, category, action, value, after);
    }
    void RunToEnd() {
        Link();
        ::Run(list);
        // State 1 counts as still running. The limit of 50 steps lets a list that never ends reach
        // the expectations instead of hanging the test.
        for (int k = 0; k < 50 && list->State == 1; ++k) ProcessFlows();
    }
    bool Visible(const char* name) { return host->root->childByName(name)->visible(); }
};

// The count of 4 is read after both tasks, so it also shows that the unknown name in B marks
// nothing, and B must still finish.
TEST_F(AppTasks, PreviousHintActionsMarkEveryRowBeforeTheNamedOne) {
    RegisterHints();
    Add("A", "ADD_PREVIOUS_HINT_ACTIONS", "", std::string("HINT_OUTLET_MOVED"), "START");
    Add("B", "ADD_PREVIOUS_HINT_ACTIONS", "", std::string("NOT_A_HINT"), "A");
    RunToEnd();
    EXPECT_EQ(Engine.nActions, 4);
    EXPECT_TRUE(HasAction("HINT_COAT_SLEEVE"));
    EXPECT_TRUE(HasAction("HINT_LEFT_VC_OPEN"));
    EXPECT_FALSE(HasAction("HINT_OUTLET_MOVED"));
    for (const Task* t : list->Tasks) EXPECT_EQ(t->State, 3) << t->ID << " finishes";
}

TEST_F(AppTasks, FrameMasksFollowTheirTable) {
    struct Case {
        const char* action;
        bool small, large;
    } cases[] = {{"SMALL", true, false}, {"LARGE", false, true}, {"HIDE_ALL", false, false}};
    // The cases build on each other: LARGE runs with the small mask still showing from the case
    // before, and HIDE_ALL with the large one, so each must also put away what it finds.
    for (const Case& c : cases) {
        list = item->AddFriend(std::string("MASK_") + c.action);
        Add("M", "VELMORA_SHOW_MASK", c.action, std::string(), "START");
        RunToEnd();
        EXPECT_EQ(Visible("mcMarcoVelmora1"), c.small) << c.action;
        EXPECT_EQ(Visible("mcMarcoVelmora2"), c.large) << c.action;
        EXPECT_EQ(Engine.VelmoraSmallMaskVisible, c.small) << c.action;
        EXPECT_EQ(Engine.VelmoraLargeMaskVisible, c.large) << c.action;
    }
}

TEST_F(AppTasks, TheHintButtonAndTheScoreTimerSwitch) {
    Add("A", "HINT_BUTTON", "HIDE", std::string(), "START");
    Add("B", "SCORE_TIMER", "STOP", std::string(), "A");
    RunToEnd();
    EXPECT_FALSE(Visible("mcHintButton"));
    EXPECT_FALSE(Engine.IsHintButtonVisible);
    EXPECT_FALSE(Engine.ProcessScoreTimer);
}

// The text "50" must arrive as the number 50 in both the stage and Engine, and only the border of
// that rate may show.
TEST_F(AppTasks, FrameRateShowsItsBorderAndRunsTheStageAtIt) {
    Add("A", "FRAME_RATE", "", std::string("50"), "START");
    RunToEnd();
    EXPECT_TRUE(Visible("mcFastTestingBorder50"));
    EXPECT_FALSE(Visible("mcFastTestingBorder25"));
    EXPECT_EQ(host->stage.frameRate(), 50);
    EXPECT_EQ(Engine.GameFrameRate, 50);
}

TEST_F(AppTasks, SetupButtonShownTwiceAttachesOneHandler) {
    // Starts transparent, so that the alpha of 1 below can only come from SHOW.
    host->root->childByName("mcSetupGame")->setAlpha(0);
    Add("A", "SETUP_BUTTON", "SHOW", std::string(), "START");
    Add("B", "SETUP_BUTTON", "SHOW", std::string(), "A");
    RunToEnd();
    rt::ClipPtr gear = host->root->childByName("mcSetupGame");
    EXPECT_EQ(gear->alpha(), 1);
    EXPECT_TRUE(gear->hasPointerListener(rt::PointerEventType::Down));
    list = item->AddFriend("HIDE");
    Add("C", "SETUP_BUTTON", "HIDE", std::string(), "START");
    RunToEnd();
    EXPECT_EQ(gear->alpha(), 0);
    // hasPointerListener answers yes or no, not how many, so the count is judged here: after one
    // HIDE no listener may be left from the two SHOWs.
    EXPECT_FALSE(gear->hasPointerListener(rt::PointerEventType::Down));
}

TEST_F(AppTasks, WithoutAdvertisingTheAdTasksGoOnAtOnceAndTheBranchSkipsTheAd) {
    // Recorded beforehand, so that finding it gone shows that the chain removed it.
    AddAction("ADS_RETURNED");
    Add("REQ", "REQUEST_AD", "", std::string(), "START");
    Add("SHOW", "SHOW_AD", "", std::string(), "REQ");
    RunToEnd();
    EXPECT_FALSE(HasAction("ADS_RETURNED"));
    EXPECT_EQ(Engine.RequestAdTask, nullptr);
    EXPECT_EQ(Engine.ShowAdTask, nullptr);
    for (const Task* t : list->Tasks) EXPECT_EQ(t->State, 3) << t->ID;
}

TEST_F(AppTasks, DataAndThePauseTaskDoNotHoldTheirList) {
    host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "btnPauseGame"));
    host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "btnContinueGame"));
    Task* data = Add("A", "DATA", "REMOVE", std::string(), "START");
    // B waits on A, so it can only run if DATA lets the list go on.
    Task* pause = Add("B", "PAUSE_GAME", "", std::string(), "A");
    RunToEnd();
    EXPECT_EQ(data->State, 3);
    EXPECT_EQ(pause->State, 3);
    EXPECT_EQ(Engine.GameState, Engine.GameStatePaused);
    EXPECT_FALSE(host->root->childByName("mcExit")->visible()) << "a pause without the panel";
    EXPECT_FALSE(Visible("btnPauseGame"));
    EXPECT_TRUE(Visible("btnContinueGame"));
}

}  // namespace
