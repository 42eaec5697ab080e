// The event-list control tasks on the frame clock: delays, free flows.

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/Flows.h"
#include "tasks/Tasks7World.h"

namespace {

// Two items on one scene: lists on BOOKS launch lists that belong to LAMP. LATER and OTHER hold
// one DUMMY task each, so a finished first task shows that the list was launched.
struct EventListTasks : ::testing::Test, Tasks7World {
    Item* books = nullptr;
    Item* lamp = nullptr;
    Friend* later = nullptr;
    Friend* other = nullptr;
    EventListTasks() {
        MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom");
        books = BindItem("mcBooks", "BOOKS");
        lamp = BindItem("mcLamp", "LAMP");
        later = lamp->AddFriend("LATER");
        later->AddTask("LATER_1", "DUMMY", "", std::string(), "START");
        other = lamp->AddFriend("OTHER");
        other->AddTask("OTHER_1", "DUMMY", "", std::string(), "START");
    }
    // The task is named after its target, as in DELAY_LATER, which is the name a second delay uses
    // to follow it. The launched list is looked up on LAMP.
    Task* Delay(Friend* list, const std::string& target, double seconds, const std::string& after) {
        Task* t = list->AddTask("DELAY_" + target, "DELAY", "", seconds, after);
        t->ItemName = "LAMP";
        t->FriendToLunch = target;
        return t;
    }
    // One frame through the engine's own exit-frame work, which counts the
    // delay of the pending launch.
    void PlayFrame() {
        host->clock.advance(40);
        OnEnterFrame();
        OnExitFrame();
    }
    // Frames until the list starts, at most limit.
    int FramesUntilStarted(Friend* list, int limit) {
        // Puts the engine in play, with the load step and the grid scene index one past their last
        // values, before any frame is counted.
        Engine.GameState = Engine.GameStatePlaying;
        Engine.DialogWindowClip = host->root->childByName("mcDialogWindow").get();
        Engine.LoadStepIndex = Engine.LastLoadStep + 1;
        Engine.GridSceneIndex = Engine.nScenes + 1;
        for (int k = 1; k <= limit; ++k) {
            PlayFrame();
            // A list with a single DUMMY task can start and end within one frame, so looking for
            // state 1 alone could miss it.
            if (list->State == 1 || list->Tasks[0]->State == Task::StateDone) return k;
        }
        return -1;
    }
};

// The delay counts frames at 15 to the second: 2 x 15 = 30. The host clock moves 40 ms a frame,
// only 1.2 seconds in all, so it is not what measures the wait.
TEST_F(EventListTasks, ADelayOfTwoSecondsLaunchesItsListThirtyFramesLater) {
    Friend* tap = books->AddFriend("TAP");
    Delay(tap, "LATER", 2, "START");
    Link();
    ::Run(tap);
    const int frames = FramesUntilStarted(later, 40);
    EXPECT_EQ(frames, 30);
}

TEST_F(EventListTasks, OfTwoDelaysOnlyTheSecondListIsLaunched) {
    Friend* tap = books->AddFriend("TAP");
    Delay(tap, "LATER", 0, "START");
    // Follows the first delay, whose launch is still pending, and takes its place: just one launch
    // is held at a time.
    Delay(tap, "OTHER", 0, "DELAY_LATER");
    Link();
    ::Run(tap);
    FramesUntilStarted(other, 10);
    // Extra frames give LATER a chance to start, so its idle state is not merely a matter of
    // checking too soon.
    Frames(3);
    EXPECT_EQ(other->Tasks[0]->State, Task::StateDone);
    EXPECT_EQ(later->Tasks[0]->State, Task::StateIdle);
}

TEST_F(EventListTasks, FreeFlowStartsAListBesideTheMainFlowAndEndsIt) {
    Friend* loop = lamp->AddFriend("LOOP");
    // Waits for a flag that is not set, so the free flow lasts until FF_END stops it.
    loop->AddTask("LOOP_WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
    Friend* tap = books->AddFriend("TAP");
    Task* start = tap->AddTask("FF_START", "FREE_FLOW", "START", std::string(), "START");
    start->ItemName = "LAMP";
    start->FriendToLunch = "LOOP";
    Friend* stop = books->AddFriend("STOP");
    Task* end = stop->AddTask("FF_END", "FREE_FLOW", "END", std::string(), "START");
    end->ItemName = "LAMP";
    end->FriendToLunch = "LOOP";
    Link();
    ::Run(tap);
    EXPECT_TRUE(IsFreeFlowRunning(loop));
    Frames(3);
    EXPECT_TRUE(IsFreeFlowRunning(loop));
    ::Run(stop, nullptr, nullptr, true);
    EXPECT_FALSE(IsFreeFlowRunning(loop));
}

// The item exists and only the list is missing, so the halt comes from the list lookup.
TEST_F(EventListTasks, FreeFlowNamingAMissingListHaltsTheEngine) {
    Friend* tap = books->AddFriend("TAP");
    Task* start = tap->AddTask("FF_START", "FREE_FLOW", "START", std::string(), "START");
    start->ItemName = "LAMP";
    start->FriendToLunch = "NO_SUCH_LIST";
    Link();
    ::Run(tap);
    EXPECT_TRUE(Engine.GameOver);
}

}  // namespace
