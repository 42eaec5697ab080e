/*
 * Checks the game flags, called actions in the code, and what a change of flag sets off. A new
 * flag is first offered to the watcher tasks of the trigger scenes and is recorded only if none of
 * them takes it. Recorded flags drive visibility conditions, refreshed either for the current
 * scene or engine-wide. The last test covers the separate list of walking characters.
 */
#include "engine/Flags.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/VisibilityConditions.h"

namespace {

// Makes a movie clip and adds it to the parent if one is given. Condition paths such as
// mcGraph.mcDrawer follow these names.
rt::ClipPtr Named(const std::string& name, rt::Clip* parent = nullptr) {
    rt::ClipPtr clip = rt::Clip::create(rt::ClipKind::MovieClip, name);
    if (parent) parent->addChild(clip);
    return clip;
}

class FlagsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
    // The reset runs before the vectors below are destroyed, so the engine gives up its plain
    // pointers while the objects still exist.
    void TearDown() override { ResetEngine(); }

    // A scene with one watcher task in its watcher list, listed as a trigger scene.
    Task* AddWatcher(const std::string& enable, const std::string& disable) {
        auto scene = std::make_shared<Scene>("CUARTO_TRIGGERS_" + std::to_string(scenes.size()), nullptr, "");
        auto list = std::make_shared<Friend>("START");
        auto task = std::make_shared<Task>("WATCH", "CHECK_EVENT", "FLAG", std::string(), list.get(), "");
        task->Watch().EnableFlag = enable;
        task->Watch().DisableFlag = disable;
        scene->SceneTasks.push_back(task.get());
        scene->nSceneTasks = 1;
        // The engine, like the scene's task list, is handed a plain pointer; the vectors of this
        // fixture own the objects. The counter must be raised along with the list.
        Engine.TriggerScenes.push_back(scene.get());
        ++Engine.nTriggerScenes;
        scenes.push_back(scene);
        lists.push_back(list);
        tasks.push_back(task);
        return task.get();
    }

    std::vector<std::shared_ptr<Scene>> scenes;
    std::vector<std::shared_ptr<Friend>> lists;
    std::vector<std::shared_ptr<Task>> tasks;
};

TEST_F(FlagsTest, FlagsAreListedOnceInOrderAndComparedExactly) {
    AddAction("DOOR_OPEN");
    AddAction("DOOR_OPEN");
    AddActions("KEY_TAKEN;LIGHT_OFF");
    // An empty text adds no flag, whereas AddAction with an empty name does add an entry, as the
    // next test shows.
    AddActions("");
    EXPECT_EQ(Engine.nActions, 3);
    EXPECT_EQ(Engine.Actions, (std::vector<std::string>{"DOOR_OPEN", "KEY_TAKEN", "LIGHT_OFF"}));
    EXPECT_TRUE(HasAction("KEY_TAKEN"));
    EXPECT_FALSE(HasAction("key_taken"));

    // Names that are not set are skipped, and the remaining flags keep their order.
    RemoveActions("DOOR_OPEN;NOT_SET");
    EXPECT_EQ(Engine.Actions, (std::vector<std::string>{"KEY_TAKEN", "LIGHT_OFF"}));
    EXPECT_EQ(Engine.nActions, 2);
}

// The empty name takes up a place in the list, yet HasAction denies it, so the count and the
// look-up disagree here on purpose of the test.
TEST_F(FlagsTest, EmptyNameIsNeverPresent) {
    AddAction("");
    EXPECT_EQ(Engine.nActions, 1);
    EXPECT_FALSE(HasAction(""));
}

TEST_F(FlagsTest, WatcherFlagsAreHandedOverInsteadOfRecorded) {
    Task* first = AddWatcher("LIGHT_ON", "SAME");
    Task* second = AddWatcher("LIGHT_ON", "");
    AddAction("LIGHT_ON");
    EXPECT_TRUE(first->HasEnableAction) << "the first watcher in order takes the flag";
    EXPECT_FALSE(second->HasEnableAction);
    EXPECT_FALSE(HasAction("LIGHT_ON"));
    EXPECT_EQ(Engine.nActions, 0);

    Task* both = AddWatcher("SAME_FLAG", "SAME_FLAG");
    // FireSceneTrigger reports whether a watcher took the flag; true means there is nothing left
    // to record.
    EXPECT_TRUE(FireSceneTrigger("SAME_FLAG"));
    EXPECT_TRUE(both->HasEnableAction) << "the enable flag is tested before the disable flag";

    // SAME is the first watcher's disable flag. SAME_FLAG is a different name, since whole names
    // are compared.
    EXPECT_TRUE(FireSceneTrigger("SAME")) << "a disable flag is taken too";
    EXPECT_FALSE(FireSceneTrigger("NOBODY"));
}

TEST_F(FlagsTest, DisableFlagDisarmsTheWaitingWatcherAtOnce) {
    Task* watcher = AddWatcher("LIGHT_ON", "LIGHT_OFF");
    // Puts the watcher in the state that its disable flag has to end.
    watcher->Waiting = true;
    AddAction("LIGHT_OFF");
    EXPECT_FALSE(watcher->Waiting);
    EXPECT_FALSE(watcher->HasEnableAction);
    EXPECT_FALSE(HasAction("LIGHT_OFF"));
}

TEST_F(FlagsTest, FlagAlreadySetIsNotOfferedAgain) {
    // The flag is recorded before the watcher exists. The second AddAction finds it already set
    // and stops there, so the watcher does not get it.
    AddAction("LIGHT_ON");
    Task* watcher = AddWatcher("LIGHT_ON", "");
    AddAction("LIGHT_ON");
    EXPECT_FALSE(watcher->HasEnableAction);
    EXPECT_EQ(Engine.nActions, 1);
}

TEST_F(FlagsTest, FlagChangesRefreshTheCurrentScenesConditions) {
    rt::ClipPtr sceneClip = Named("mcCuarto");
    rt::ClipPtr dresser = Named("mcDresser", sceneClip.get());
    rt::ClipPtr graph = Named("mcGraph", dresser.get());
    rt::ClipPtr drawer = Named("mcDrawer", graph.get());
    drawer->setVisible(false);
    auto scene = std::make_shared<Scene>("CUARTO_DRESSER", sceneClip.get(), "");
    auto item = std::make_shared<Item>(dresser.get(), "DRESSER", "W");
    item->Scene = scene.get();
    // Without a current scene a flag change refreshes nothing, so the scene is set before the flag
    // is added.
    Engine.curScene = scene.get();
    AddVisibleCondition(*item, "mcGraph.mcDrawer", "HAVE@DRAWER_OPEN");

    AddAction("DRAWER_OPEN");
    EXPECT_TRUE(drawer->visible());
    RemoveAction("DRAWER_OPEN");
    EXPECT_FALSE(drawer->visible());
    // The scene is a local object that ends with this test, before TearDown resets the engine, so
    // the pointer is cleared here.
    Engine.curScene = nullptr;
}

TEST_F(FlagsTest, EngineWideRefreshTouchesPlayingClipsUnlessForced) {
    rt::ClipPtr lamp = Named("mcLamp");
    rt::ClipPtr graph = Named("mcGraph", lamp.get());
    rt::ClipPtr glow = Named("mcGlow", graph.get());
    auto item = std::make_shared<Item>(lamp.get(), "LAMP", "W");
    AddVisibleCondition(*item, "mcGraph.mcGlow", "HAVE@LAMP_ON");

    lamp->stop();
    graph->stop();
    // The flag is not set, so a refresh would hide the glow. It stays visible because both the
    // item clip and its drawing are stopped and the second argument does not force the refresh.
    RefreshClipConditions("AFTER_PERFORM", false);
    EXPECT_TRUE(glow->visible()) << "stopped clips are left alone";
    graph->play();
    RefreshClipConditions("AFTER_PERFORM", false);
    EXPECT_FALSE(glow->visible()) << "a playing drawing follows its conditions";
    graph->stop();
    AddAction("LAMP_ON");  // no current scene: nothing refreshed
    EXPECT_FALSE(glow->visible());
    // Forcing reaches the stopped clips as well, and LAMP_ON is set by now, so the glow appears.
    RefreshClipConditions("SCENE", true);
    EXPECT_TRUE(glow->visible());
    EXPECT_FALSE(Engine.GameOver);
}

// The item's clip has no mcGraph child; a forced refresh that meets such an item with a condition
// stops the engine.
TEST_F(FlagsTest, ConditionItemWithoutDrawingHaltsTheEngineWideRefresh) {
    rt::ClipPtr broken = Named("mcBroken");
    auto item = std::make_shared<Item>(broken.get(), "BROKEN", "W");
    AddVisibleCondition(*item, "mcPart", "HAVE@X");
    RefreshClipConditions("SCENE", true);
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(FlagsTest, WalkingCharactersAreListedOnceByClipName) {
    MovieCharacter hero("mcHero", nullptr);
    // A different object with the same clip name; it must not be listed a second time, so three
    // calls give two entries.
    MovieCharacter sameName("mcHero", nullptr);
    MovieCharacter other("mcCat", nullptr);
    Item heroItem(nullptr, "HERO", "W");
    // Removal marks the character's current item for a new scan of its base, so the hero needs one
    // here.
    hero.CurItem = &heroItem;
    AddWalkingCharacter(&hero);
    AddWalkingCharacter(&sameName);
    AddWalkingCharacter(&other);
    EXPECT_EQ(Engine.nWalkingMovieCharacters, 2);

    RemoveWalkingCharacter(&hero, "STOP_WALK");
    EXPECT_TRUE(heroItem.ReScanBase);
    ASSERT_EQ(Engine.nWalkingMovieCharacters, 1);
    // The list is counted from 1, and the cat moves down into the freed slot.
    EXPECT_EQ(Engine.WalkingMovieCharacters[1], &other);

    // Cleared again, so that the second removal has to set it itself.
    heroItem.ReScanBase = false;
    RemoveWalkingCharacter(&hero, "STOP_WALK");
    EXPECT_TRUE(heroItem.ReScanBase) << "an unlisted character still marks its item";
    EXPECT_EQ(Engine.nWalkingMovieCharacters, 1);
}

}  // namespace
