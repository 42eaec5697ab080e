/*
 * Plays SOUND tasks through a silent mixer on a hand-stepped clock and checks when each task
 * finishes and what becomes of its channel. A case puts its tasks on one item, links and runs
 * their lists, then steps frames where time matters. A frame lasts 40 ms, so a sound of 1000 ms
 * takes 25 frames. A completion reaches its task when the mixer is polled and the queue drained at
 * the end of a frame, after the scheduler's pass.
 */
#include "tasks/SoundTasks.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "engine/Flows.h"
#include "engine/SceneMusic.h"
#include "tasks/Tasks7World.h"

namespace {

struct SoundTasks : ::testing::Test, Tasks7World {
    Item* books = nullptr;
    SoundTasks() {
        MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom");
        books = BindItem("mcBooks", "BOOKS");
    }
    Task* Sound(const std::string& action, const std::string& name) {
        // The list name carries the running list count, so each sound gets a list of its own, is
        // its START task and can be run by itself. Under a shared name the second sound would wait
        // for the first.
        Task* t = AddTask(books, "SOUND", action, std::string(), "L" + std::to_string(Engine.nFriends));
        t->SoundName = name;
        return t;
    }
    // Links again on each start, because tasks may have been added since the last one. With free
    // false the list becomes Engine.curFlowFriend; with true it runs beside the main flow, so
    // several can play at once.
    void Start(Task* t, bool free = true) {
        Link();
        ::Run(t->ParentFriend, nullptr, nullptr, free);
    }
};

TEST_F(SoundTasks, SincronoHoldsItsListUntilTheCompletionEvent) {
    Task* t = Sound("SINCRONO", "page");  // 1000 ms: 25 frames
    Start(t, false);
    ASSERT_TRUE(t->SoundChannel);
    // 24 frames make 960 ms, one frame short of the end; the 25th reaches 1000 ms and delivers the
    // completion within that same frame.
    Frames(24);
    EXPECT_EQ(t->State, Task::StateStarted);
    EXPECT_EQ(Engine.curFlowFriend, t->ParentFriend);
    Frame();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_FALSE(t->PlayingSound);
    EXPECT_FALSE(t->SoundChannel) << "finished by the completion event, not the watchdog";
}

TEST_F(SoundTasks, SincronoWithEffectsOffStillWaitsTheWholeSoundSilently) {
    Engine.SoundEffectsOn = false;
    Task* t = Sound("SINCRONO", "page");
    Start(t);
    ASSERT_TRUE(t->SoundChannel);
    EXPECT_EQ(t->SoundChannel->volume(), 0);
    Frames(24);
    EXPECT_EQ(t->State, Task::StateStarted);
    Frame();
    EXPECT_EQ(t->State, Task::StateDone);
}

TEST_F(SoundTasks, AsincronoGoesOnWhileItsSoundPlays) {
    Engine.SoundEffectsOn = false;
    Task* t = Sound("ASINCRONO", "page");
    t->IgnoreSoundVolume = true;
    Start(t);
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_TRUE(t->PlayingSound);
    ASSERT_TRUE(t->SoundChannel);
    EXPECT_EQ(t->SoundChannel->volume(), 1) << "IgnoreSoundVolume plays it at full volume";
    Frames(25);
    EXPECT_FALSE(t->PlayingSound);
}

TEST_F(SoundTasks, StopEndsEveryTaskSoundOfTheResolvedName) {
    SetDynamicVar("CREAK", "door");
    // <CREAK> resolves to door, so this task and the next play the same sound under different
    // texts. STOP has to compare resolved names to end both.
    Task* a = Sound("SINCRONO", "<CREAK>");
    Task* b = Sound("ASINCRONO", "door");
    Task* other = Sound("ASINCRONO", "page");
    Task* stop = Sound("STOP", "door");
    Start(a);
    Start(b);
    Start(other);
    ASSERT_TRUE(a->PlayingSound && b->PlayingSound);
    Start(stop);
    EXPECT_EQ(stop->State, Task::StateDone);
    EXPECT_EQ(a->State, Task::StateDone);
    EXPECT_FALSE(a->PlayingSound);
    EXPECT_FALSE(b->PlayingSound);
    EXPECT_TRUE(other->PlayingSound);
    // The door sound lasts 400 ms, or 10 frames, so 12 frames run past the point where it would
    // have ended by itself.
    Frames(12);  // the stopped channels deliver no completion
    EXPECT_EQ(a->State, Task::StateDone);
}

TEST_F(SoundTasks, StopOfTheSceneMusicNameStopsTheMusicWhenNoTaskPlaysIt) {
    scene->AmbientalSound = "loop_a";
    PlaySceneMusic(*scene);
    ASSERT_TRUE(Engine.AmbientSoundChannel);
    Task* stop = Sound("STOP", "loop_a");
    Start(stop);
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    EXPECT_FALSE(Engine.PlayingSceneMusic);
}

TEST_F(SoundTasks, MissingSincronoSoundFinishesAtOnceAndHaltsOnlyTestBuilds) {
    for (bool testBuild : {false, true}) {
        Engine.GameOver = false;
        host->testVersion = testBuild;
        Task* t = Sound("SINCRONO", "no_such_sound");
        Start(t);
        EXPECT_EQ(t->State, Task::StateDone) << testBuild;
        EXPECT_EQ(Engine.GameOver, testBuild);
        bool logged = false;
        for (const auto& line : TraceLogLines()) logged |= line.find("no_such_sound") != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST_F(SoundTasks, WithoutWorkingAudioASoundTaskFinishesAfterItsSilentWait) {
    Engine.AudioWorks = false;
    Task* t = Sound("SINCRONO", "page");
    // With no channel there is no completion to wait for, so a countdown in frames ends the task
    // instead: it sits in StateEndWait until the 3 frames have run out.
    t->SilentWait = 3;
    Start(t);
    EXPECT_FALSE(t->SoundChannel);
    EXPECT_EQ(t->State, Task::StateEndWait);
    Frames(4);
    EXPECT_EQ(t->State, Task::StateDone);
}

TEST_F(SoundTasks, PauseAndResumeContinuesASingleLoopAndRestartsSeveral) {
    Task* once = Sound("ASINCRONO", "page");
    Task* thrice = Sound("ASINCRONO", "loop_a");
    thrice->SoundLoops = 3;
    Start(once);
    Start(thrice);
    Frames(10);  // 400 ms in
    // StopSound drops the channel but keeps PlayingSound and the position, which ResumeSound needs
    // to start a new channel.
    once->StopSound();
    thrice->StopSound();
    EXPECT_FALSE(once->SoundChannel);
    EXPECT_TRUE(once->PlayingSound) << "kept for resumption";
    EXPECT_DOUBLE_EQ(once->PlayingSoundPosition, 400);
    once->ResumeSound();
    thrice->ResumeSound();
    ASSERT_TRUE(once->SoundChannel && thrice->SoundChannel);
    EXPECT_DOUBLE_EQ(once->SoundChannel->positionMs(), 400);
    EXPECT_DOUBLE_EQ(thrice->SoundChannel->positionMs(), 0);
    Frames(15);  // the remaining 600 ms
    EXPECT_FALSE(once->PlayingSound);
}

TEST_F(SoundTasks, StopAllAudioReleasesAWaitingSincronoTask) {
    Task* t = Sound("SINCRONO", "page");
    Task* next = AddTask(books, "DUMMY", "", std::string(), t->ParentFriend->Name);
    Start(t, false);
    StopAllAudio();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_FALSE(t->PlayingSound);
    // StopAllAudio finishes the waiting task itself, but successors are started by the scheduler,
    // hence one more frame.
    Frame();
    EXPECT_EQ(next->State, Task::StateDone) << "its successor starts on the next pass";
}

}  // namespace

namespace {

TEST_F(SoundTasks, TheWatchdogReleasesASincronoTaskWhoseSoundStoppedWithoutCompleting) {
    Task* t = Sound("SINCRONO", "page");
    Start(t, false);
    Frames(3);
    // Only 120 of the 1000 ms have played, so the finish seen one frame later cannot be the
    // sound's natural end.
    mixer->stopAll();  // the device's own stop delivers no completion
    Frame();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_FALSE(t->PlayingSound);
}

}  // namespace

namespace {

TEST_F(SoundTasks, APausedSincronoTaskKeepsWaitingAndEndsWithItsResumedSound) {
    Task* t = Sound("SINCRONO", "page");
    Task* idle = Sound("ASINCRONO", "door");
    Start(t, false);
    Frames(10);  // 400 ms in
    PauseTaskSounds();
    EXPECT_FALSE(t->SoundChannel);
    // Thirty frames' worth of time is 1200 ms, twice what the sound has left. Polling and draining
    // by hand afterwards would deliver a completion if the paused sound had raised one.
    for (int k = 0; k < 30; ++k) host->stage.tick();  // paused: no scheduler passes
    mixer->poll();
    queue.drain();
    EXPECT_EQ(t->State, Task::StateStarted) << "a paused sound holds its task";
    ResumeTaskSounds();
    EXPECT_FALSE(idle->SoundChannel) << "a task whose sound is not playing stays silent";
    // From 400 ms there are 600 left, or 15 frames: after 14 the sound is at 960 ms and the task
    // still waits.
    Frames(14);
    EXPECT_EQ(t->State, Task::StateStarted);
    Frame();
    EXPECT_EQ(t->State, Task::StateDone);
}

}  // namespace
