/*
 * Runs SCENE tasks between a hall and a room and checks which scene is current, which is previous,
 * how both clips look and what music plays. Starting a task links the lists and runs its own; a
 * plain cut switches scenes within that call, while the task finishes on the next frame. Fades
 * carry on over further frames, so their tests step until the task is done. Later tests cover the
 * character that travels along and the inventory boxes that depend on it.
 */
#include "tasks/SceneTasks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/DynamicVariables.h"
#include "engine/Flows.h"
#include "tasks/Tasks7World.h"
#include "world/InventoryTestWorld.h"

namespace {

struct SceneTasks : ::testing::Test, Tasks7World {
    Scene* hall = nullptr;
    Scene* room = nullptr;
    Item* books = nullptr;
    SceneTasks() {
        // Both scenes get the same music, which the music tests rely on: a change between them has
        // no reason to restart the sound.
        hall = MakeFixtureScene("CUARTO_HALL", "mcCuartoHall", "loop_a");
        room = MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom", "loop_a");
        books = BindItem("mcBooks", "BOOKS");
        Engine.curScene = room;
        room->Movie->setVisible(true);
    }
    Task* Scene_(const std::string& action, const TaskValue& target) {
        // The list name contains the current friend count, so tasks added at different counts go
        // to different lists and can be run separately.
        return AddTask(books, "SCENE", action, target, "L" + std::to_string(Engine.nFriends));
    }
    void Start(Task* t) {
        Link();
        ::Run(t->ParentFriend, nullptr, nullptr, true);
    }
};

TEST_F(SceneTasks, CutMakesTheTargetCurrentAtOnceAndFinishesOnTheNextFrame) {
    Task* t = Scene_("CHANGE", std::string("CUARTO_HALL"));
    Start(t);
    EXPECT_EQ(Engine.curScene, hall);
    EXPECT_EQ(Engine.PrevScene, room);
    EXPECT_EQ(Engine.SceneChangeTask, t);
    EXPECT_FALSE(room->Movie->visible());
    EXPECT_EQ(room->Movie->alpha(), 0);
    EXPECT_TRUE(hall->Movie->visible());
    EXPECT_EQ(hall->Movie->alpha(), 1);
    // The scenes have already switched, yet the task stays started and registered in
    // SceneChangeTask until a frame passes. Anything that waits for the task therefore resumes a
    // frame after the cut.
    EXPECT_EQ(t->State, Task::StateStarted);
    Frame();
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_EQ(Engine.SceneChangeTask, nullptr);
}

TEST_F(SceneTasks, AChangeToTheSameSceneFinishesAtOnceAndKeepsThePreviousScene) {
    // Set beforehand to a scene other than the current one, because a change that wrongly recorded
    // the room as its own predecessor would otherwise go unnoticed.
    Engine.PrevScene = hall;
    Task* t = Scene_("CHANGE", std::string("CUARTO_ROOM"));
    Start(t);
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_EQ(Engine.curScene, room);
    EXPECT_EQ(Engine.PrevScene, hall);
}

TEST_F(SceneTasks, ChangePreviousGoesBackAndWithoutAPreviousSceneStays) {
    Task* stay = Scene_("CHANGE_PREVIOUS", std::string());
    Start(stay);
    EXPECT_EQ(stay->State, Task::StateDone);
    EXPECT_EQ(Engine.curScene, room);

    Task* go = Scene_("CHANGE", std::string("CUARTO_HALL"));
    Start(go);
    // A cut needs this frame to finish, so the way back starts with no change pending.
    Frame();
    Task* back = Scene_("CHANGE_PREVIOUS", std::string());
    Start(back);
    EXPECT_EQ(Engine.curScene, room);
    // Going back records the scene just left, so the two scenes trade places.
    EXPECT_EQ(Engine.PrevScene, hall);
}

TEST_F(SceneTasks, AVariableTargetIsResolvedAfreshOnEveryRun) {
    Task* t = Scene_("CHANGE", std::string("<NOTEBOOK_OUT>"));
    SetDynamicVar("NOTEBOOK_OUT", "CUARTO_HALL");
    Start(t);
    EXPECT_EQ(Engine.curScene, hall);
    Frames(3);
    // The task must keep the variable's name and not the scene it found first. Had the first run
    // stored CUARTO_HALL in the task, the second would stay in the hall.
    SetDynamicVar("NOTEBOOK_OUT", "CUARTO_ROOM");
    ::Run(t->ParentFriend, nullptr, nullptr, true);
    EXPECT_EQ(Engine.curScene, room);
}

TEST_F(SceneTasks, AnUnknownTargetChangesNothing) {
    Task* t = Scene_("CHANGE", std::string("CUARTO_NOWHERE"));
    Start(t);
    EXPECT_EQ(Engine.curScene, room);
    // A name that matches no scene is tolerated, whereas a change during a walk halts the engine.
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(SceneTasks, AChangeWhileACharacterWalksHaltsTheEngine) {
    // A single walking character is enough to refuse the change: the engine halts before the
    // current scene is replaced.
    Engine.nWalkingMovieCharacters = 1;
    Task* t = Scene_("CHANGE", std::string("CUARTO_HALL"));
    Start(t);
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_EQ(Engine.curScene, room);
}

TEST_F(SceneTasks, CrossFadeMovesBothOpacitiesByTheSpeedStepEachFrame) {
    struct Row {
        const char* speed;
        double step;
    };
    for (const Row& row : {Row{"SLOW", 0.05}, Row{"SUPER_FAST", 0.25}}) {
        Scene* from = Engine.curScene;
        // The first row leaves the hall current, so the second fades the other way, from hall to
        // room.
        Scene* to = from == room ? hall : room;
        Task* t = Scene_("CHANGE", to->Name);
        t->SceneChange().Transition = true;
        t->SceneChange().TransitionSpeed = row.speed;
        Start(t);
        EXPECT_EQ(from->Movie->alpha(), 1);
        EXPECT_EQ(to->Movie->alpha(), 0);
        Frame();
        EXPECT_NEAR(from->Movie->alpha(), 1 - row.step, 1e-9) << row.speed;
        EXPECT_NEAR(to->Movie->alpha(), row.step, 1e-9) << row.speed;
        int frames = 1;
        while (t->State != Task::StateDone && frames < 40) {
            Frame();
            ++frames;
        }
        // A step of 0.05 needs 20 frames and 0.25 needs 4. Rounding comes before the cast because
        // the cast alone cuts off the fraction, and a quotient just under 20 would become 19.
        const int steps = static_cast<int>(std::round(1 / row.step));
        EXPECT_GE(frames, steps) << row.speed;
        EXPECT_LE(frames, steps + 2) << row.speed;
        EXPECT_FALSE(from->Movie->visible());
        EXPECT_EQ(to->Movie->alpha(), 1);
    }
}

TEST_F(SceneTasks, FadeThroughBlackDarkensSwitchesBehindTheBlackAndLightens) {
    rt::Clip* black = host->root->childByName("mcBlackFade").get();
    black->setVisible(false);
    Task* t = Scene_("CHANGE", std::string("CUARTO_HALL"));
    t->SceneChange().Transition = true;
    t->SceneChange().TransitionFade = true;
    Start(t);
    EXPECT_EQ(t->SceneChange().BlackFadeStep, "ON");
    // Starts below any opacity, so that a first frame at 0 still counts as darker than before.
    double last = -1;
    int frames = 0;
    while (t->SceneChange().BlackFadeStep == "ON" && frames < 30) {
        Frame();
        ++frames;
        // The step is tested again because the frame just run may have turned it to OFF. That
        // frame has already begun to lighten and hidden the old scene, so neither check would hold
        // for it.
        if (t->SceneChange().BlackFadeStep == "ON") {
            EXPECT_GT(black->alpha(), last);
            last = black->alpha();
            EXPECT_TRUE(room->Movie->visible()) << "the old scene shows while it darkens";
        }
    }
    EXPECT_EQ(t->SceneChange().BlackFadeStep, "OFF");
    EXPECT_LT(black->alpha(), 1) << "the frame that turns to OFF already lightens";
    EXPECT_FALSE(room->Movie->visible());
    EXPECT_TRUE(hall->Movie->visible());
    // The count goes on from the first loop, so 60 limits both halves together and the minimum of
    // 20 below covers the whole fade.
    while (t->State != Task::StateDone && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_FALSE(black->visible());
    EXPECT_GE(frames, 20);
}

TEST_F(SceneTasks, TheArrivingCharacterStandsAtTheCentreOfTheArrivalClip) {
    rt::Clip* person = room->Movie->childByName("mcLamp").get();
    room->Personaje = person;
    // The target is the scene already current. No switch takes place, but the character is still
    // placed at the arrival clip.
    Task* t = Scene_("CHANGE", std::string("CUARTO_ROOM"));
    t->MovieName = "mcArrival";  // 21 by 11 at (600, 400)
    t->FrameLabel = "2";
    Start(t);
    // The centre is 600 + 21 / 2 = 610.5 across and 400 + 11 / 2 = 405.5 down, and both halves
    // round up, to 611 and 406.
    EXPECT_EQ(person->x(), 611);
    EXPECT_EQ(person->y(), 406);
}

TEST_F(SceneTasks, SceneMusicPlaysOnAcrossScenesWithTheSameMusic) {
    Engine.curScene = room;
    room->StartScene(true);
    // Keeps the channel itself and not the sound's name, since a restart of the same sound would
    // have the same name but another channel.
    auto first = Engine.AmbientSoundChannel;
    ASSERT_TRUE(first);
    Task* t = Scene_("CHANGE", std::string("CUARTO_HALL"));
    Start(t);
    EXPECT_EQ(Engine.AmbientSoundChannel, first) << "same music: no restart";
    // Changed while the hall is current, so it takes effect on the next arrival there: the trip to
    // the room and back must end with loop_b playing and the first channel stopped.
    hall->AmbientalSound = "loop_b";
    Frame();
    Task* back = Scene_("CHANGE", std::string("CUARTO_ROOM"));
    Start(back);
    Frame();
    Task* again = Scene_("CHANGE", std::string("CUARTO_HALL"));
    Start(again);
    ASSERT_TRUE(Engine.AmbientSoundChannel);
    EXPECT_EQ(Engine.AmbientSoundChannel->sound().name, "loop_b");
    EXPECT_FALSE(first->isPlaying());
}

TEST_F(SceneTasks, MusicActions) {
    room->StartScene(true);
    Task* stop = Scene_("STOP_MUSIC", std::string());
    Start(stop);
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    EXPECT_FALSE(Engine.PlayingSceneMusic);

    Task* resume = Scene_("RESUME_MUSIC", std::string());
    Start(resume);
    ASSERT_TRUE(Engine.AmbientSoundChannel);
    EXPECT_EQ(Engine.AmbientSoundChannel->sound().name, "loop_a");

    Task* elsewhere = Scene_("CHANGE_MUSIC", std::string("CUARTO_HALL"));
    elsewhere->SoundName = "loop_b";
    Start(elsewhere);
    EXPECT_EQ(hall->AmbientalSound, "loop_b");
    EXPECT_EQ(Engine.AmbientSoundChannel->sound().name, "loop_a") << "only recorded for the other scene";

    // Now the same task names the current scene. Its first run settled that it only records, and
    // that holds for later runs: the room's music is noted but the playing sound stays.
    elsewhere->SceneName = std::string("CUARTO_ROOM");
    ::Run(elsewhere->ParentFriend, nullptr, nullptr, true);
    EXPECT_EQ(room->AmbientalSound, "loop_b");
    EXPECT_EQ(Engine.AmbientSoundChannel->sound().name, "loop_a") << "the task stays a recording one";

    // Undoes what the previous task recorded, so that loop_b at the end must come from the next
    // one.
    room->AmbientalSound = "loop_a";
    // Without a scene name the task works on the current scene, so it both records the music and
    // switches to it.
    Task* here = Scene_("CHANGE_MUSIC", std::string());
    here->SoundName = "loop_b";
    Start(here);
    EXPECT_EQ(Engine.AmbientSoundChannel->sound().name, "loop_b");
    EXPECT_EQ(room->AmbientalSound, "loop_b");
}

}  // namespace

namespace {

TEST_F(SceneTasks, TheCurrentCharacterIsCarriedToASceneThatHoldsItsClip) {
    // Both scenes hold a clip named mcLamp: the room's is the character.
    rt::ClipPtr hallLamp = rt::Clip::create(rt::ClipKind::MovieClip, "mcLamp");
    hall->Movie->addChild(hallLamp);
    // The hall is made current just for the binding, so that mcLamp is taken from the hall and not
    // from the room, which has a clip of the same name.
    Engine.curScene = hall;
    Item* hallCharacter = BindItem("mcLamp", "LAMP_HALL");
    Engine.curScene = room;
    room->Personaje = room->Movie->childByName("mcLamp").get();
    // A value other than full opacity makes it visible that the opacity is carried over to the
    // hall's clip.
    room->Personaje->setAlpha(0.5);
    Task* t = Scene_("CHANGE", std::string("CUARTO_HALL"));
    Start(t);
    EXPECT_EQ(hall->Personaje, hallLamp.get());
    EXPECT_EQ(hall->CurCharacterItem, hallCharacter);
    EXPECT_EQ(hallLamp->alpha(), 0.5) << "the carried character keeps its opacity";
}

TEST_F(SceneTasks, ACarriedCharacterClipThatBelongsToNoObjectHaltsTheEngine) {
    // The clip is found by name as before, but here no item is bound to it, and a current
    // character without an item halts the engine.
    hall->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcLamp"));
    room->Personaje = room->Movie->childByName("mcLamp").get();
    Task* t = Scene_("CHANGE", std::string("CUARTO_HALL"));
    Start(t);
    EXPECT_TRUE(Engine.GameOver);
}

}  // namespace

namespace {

TEST_F(SceneTasks, AStarredTargetNamesTheVariableThatHoldsTheScene) {
    SetDynamicVar("DEST", "CUARTO_HALL");
    // The star is a second way to name a variable, beside the angle brackets: the text after it is
    // looked up, and the value found there is the scene.
    Task* t = Scene_("CHANGE", std::string("*DEST"));
    Start(t);
    EXPECT_EQ(Engine.curScene, hall);
}

// Each round builds a world of its own, so items and boxes from the first cannot affect the
// second. With DisplayOwner on, the lamp belongs to the arriving hero: no box shows it before the
// change and one does after. With it off, the lamp is set up so that a refill would remove it, and
// the count staying at 1 shows that none took place.
TEST(SceneTasksInventory, AChangeRefillsTheBoxesForTheNewCharacterWhenTheyShowOnlyItsItems) {
    for (bool displayOwner : {true, false}) {
        SCOPED_TRACE(displayOwner);
        InventoryTestWorld w;
        Scene* other = AddScene("CUARTO_OTHER", w.host->SceneClip("CUARTO_OTHER"), "");
        Engine.curScene = w.scene;  // the new scene does not become current
        other->Personaje = other->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcHero")).get();
        Item* lamp = w.Gain({"LAMP"})[0];
        // Shown after the change only by a refill, or only without one.
        lamp->Owner = displayOwner ? "mcHero" : "mcOther";
        lamp->ForceOwner = !displayOwner;
        Inventario.DisplayOwner = displayOwner;
        // Fills the boxes under the new setting before counting, so that any later difference
        // comes from the scene change.
        Inventario.RefreshBoxes(0, 0);
        const size_t before = w.Shown().size();
        Task* t = w.inventoryObject->AddFriend("GO")->AddTask("GO", "SCENE", "CHANGE",
                                                              std::string("CUARTO_OTHER"), "START");
        w.LinkAll();
        t->Execute();
        // Stops here if the scene did not change, since the counts below would then say nothing
        // about a refill.
        ASSERT_EQ(Engine.curScene, other);
        EXPECT_EQ(before, displayOwner ? 0u : 1u);
        EXPECT_EQ(w.Shown().size(), 1u) << (displayOwner ? "refilled" : "left as it was");
    }
}

}  // namespace
