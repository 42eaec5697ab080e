/*
 * Runs MOVIE tasks against clips of a fixture room and checks the clip's properties, the task's
 * state and the frame count. The fixture binds an item to mcBooks, and its helper adds a task
 * there and sets the clip path. Tests fill in the remaining fields, call Link, then start the task
 * through its list with Run or directly with Execute. Tweens and synchronous plays advance by
 * Frame, so their tests count frames until the task is done.
 */
#include "tasks/MovieTasks.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "engine/Flows.h"
#include "tasks/Tasks7World.h"

namespace {

struct MovieTasks : ::testing::Test, Tasks7World {
    Item* books = nullptr;
    rt::Clip* box = nullptr;
    MovieTasks() {
        MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom");
        books = BindItem("mcBooks", "BOOKS");
        box = scene->Movie->childByName("mcBox").get();
    }
    Task* Movie(const std::string& action, const std::string& path, const TaskValue& value = std::string()) {
        Task* t = AddTask(books, "MOVIE", action, value, "L" + std::to_string(Engine.nFriends));
        t->MovieName = path;
        return t;
    }
    // Returns 0 when the task finishes during Run itself, and limit when it has not finished by
    // then, so a stuck task ends in a failed expectation and not in an endless loop.
    int RunToEnd(Task* t, int limit = 50) {
        Link();
        ::Run(t->ParentFriend, nullptr, nullptr, true);
        int frames = 0;
        while (t->State != Task::StateDone && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MovieTasks, RotateTweenTurnsEvenStepsAndEndsExactlyOnTheTurn) {
    box->setRotation(30);
    Task* t = Movie("ROTATE_TWEEN", "Main.Root.mcCUARTO_ROOM.mcBox");
    // Ten frames for -90 degrees give -9 a frame: 30 becomes 21 after the first, and 30 - 90 = -60
    // after the tenth.
    t->Movie().RotationAmount = -90;
    t->Movie().AlphaFrames = 10;
    Link();
    ::Run(t->ParentFriend, nullptr, nullptr, true);
    Frame();
    EXPECT_DOUBLE_EQ(box->rotation(), 21);
    int frames = 1;
    while (t->State != Task::StateDone && frames < 20) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_DOUBLE_EQ(box->rotation(), -60);
}

TEST_F(MovieTasks, AlphaTweenWithAPresetPercentStepEndsExactlyOnItsTarget) {
    Task* t = Movie("ALPHA_TWEEN", "mcBox");
    t->Movie().AlphaFrom = 0;
    t->Movie().AlphaTo = 100;
    // The step is in percent while the clip's alpha runs from 0 to 1, so 5 adds 0.05 a frame and
    // 100 / 5 takes 20 frames. Adding 0.05 repeatedly need not give exactly 1, so the exact check
    // at the end needs the last step to land on the target.
    t->DeltaAlpha = 5;
    Link();
    ::Run(t->ParentFriend, nullptr, nullptr, true);
    EXPECT_EQ(box->alpha(), 0);
    Frame();
    EXPECT_DOUBLE_EQ(box->alpha(), 0.05);
    int frames = 1;
    while (t->State != Task::StateDone && frames < 40) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(box->alpha(), 1);
}

TEST_F(MovieTasks, RotationWithoutLengthOrAmountHaltsTheEngine) {
    Task* t = Movie("ROTATE_DIRECT", "mcBox");
    t->Movie().RotationAmount = 45;
    Link();
    t->Execute();
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(MovieTasks, APathToNoClipFinishesAtOnce) {
    // The value false would hide a clip that was found. The box staying visible shows that a
    // broken path is not resolved by its last name alone.
    Task* t = Movie("VISIBLE", "Main.Root.mcNothing.mcBox", false);
    Link();
    t->Execute();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_TRUE(box->visible());
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(MovieTasks, InstantActions) {
    struct Row {
        const char* action;
        TaskValue value;
        std::function<bool()> changed;
    };
    const Row rows[] = {
        {"VISIBLE", false, [&] { return !box->visible(); }},
        {"ALPHA_DIRECT", 25.0, [&] { return box->alpha() == 0.25; }},
        {"ORIENTATION", std::string("NEGATIVE"), [&] { return box->scaleX() < 0; }},
        {"BRING_FORWARD", std::string(),
         [&] { return box->parent()->getChildIndex(box) == int(box->parent()->numChildren()) - 1; }},
        {"SEND_BACKWARD", std::string(), [&] { return box->parent()->getChildIndex(box) == 0; }},
    };
    // The rows share one box and are not reset between turns, so each check runs right after its
    // own task. SEND_BACKWARD therefore starts with the box on top, where BRING_FORWARD left it.
    for (const Row& row : rows) {
        Task* t = Movie(row.action, "mcBox", row.value);
        EXPECT_LE(RunToEnd(t), 1) << row.action;
        EXPECT_TRUE(row.changed()) << row.action;
    }
}

TEST_F(MovieTasks, GotoAndStopTakesItsFrameFromAVariable) {
    SetDynamicVar("SOLUTION_INDEX", "3");
    MakeFixtureScene("CUARTO_HALL", "mcCuartoHall");
    rt::Clip* panel = scene->Movie->childByName("mcPanel").get();
    Task* t = Movie("GOTOANDSTOP", "mcPanel");
    t->FrameLabel = "<SOLUTION_INDEX>";
    Link();
    t->Execute();
    EXPECT_EQ(panel->currentFrame(), 3);
    EXPECT_EQ(t->State, Task::StateDone);
}

TEST_F(MovieTasks, SyncPlayOfAPathWaitsForTheClipsCallBack) {
    Task* t = Movie("GOTOANDPLAY", "Main.Root.mcCUARTO_ROOM.mcBooks.mcGraph");
    t->FrameLabel = "Cae";
    t->Movie().PlayMode = "SYNC";
    Link();
    ::Run(t->ParentFriend, nullptr, nullptr, true);
    // A SYNC play keeps the task started while the clip runs; it is done only on the fifth frame,
    // with the clip on frame 8.
    Frames(4);
    EXPECT_EQ(t->State, Task::StateStarted);
    Frame();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_EQ(books->mc->childByName("mcGraph")->currentFrame(), 8);
}

}  // namespace
