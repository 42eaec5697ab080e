/*
 * Fills a number of registries and settings and then checks that ResetEngine returns them to their
 * starting values. Many other tests rely on this reset to separate them from each other.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include "engine/Factories.h"
#include "support/SceneFixture.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

TEST(EngineTest, ResetEmptiesEveryRegistryAndRestoresTheDefaults) {
    SceneFixture fixture;
    RegisterDummyRecords();
    AddScene("FIXTURE_ROOM", fixture.room.get(), "");
    Engine.GameState = Engine.GameStatePlaying;
    Engine.BlockIdsText += "B1|";
    Engine.Actions.push_back("DOOR_OPEN");
    Engine.nActions = 1;
    Engine.LanguageIndex = 3;

    ResetEngine();

    EXPECT_EQ(Engine.nScenes, 0);
    EXPECT_EQ(Engine.nItems, 0);
    EXPECT_EQ(Engine.nFriends, 0);
    EXPECT_EQ(Engine.nTasks, 0);
    // Slot 0 is a placeholder because records are counted from 1, so a reset registry has size 1
    // while its counter is 0.
    for (size_t size : {Engine.Scenes.size(), Engine.Items.size(), Engine.Friends.size(), Engine.Tasks.size(),
                        Engine.MovieCharacters.size(), Engine.SortRules.size(), Engine.SceneGroups.size(),
                        Engine.Minigames.size()}) {
        EXPECT_EQ(size, 1u) << "only the empty slot 0 is left";
    }
    EXPECT_EQ(Engine.curScene, nullptr);
    EXPECT_EQ(Engine.DummyItem, nullptr);
    EXPECT_FALSE(Engine.AnyItemAdded);
    EXPECT_EQ(Engine.ItemIdsText, "");
    EXPECT_EQ(Engine.SceneNamesText, "");
    // This text starts with a separator, unlike the item and scene texts, which start empty.
    // Appending "B1|" above therefore gave "|B1|".
    EXPECT_EQ(Engine.BlockIdsText, "|");
    EXPECT_TRUE(Engine.Actions.empty());
    EXPECT_EQ(Engine.GameState, 100);
    EXPECT_EQ(Engine.LanguageIndex, 0);
    EXPECT_EQ(Engine.LoadStepIndex, 1);
    EXPECT_EQ(Engine.curWalking, -1);
    EXPECT_EQ(Engine.PlayerName, "Player1");
}

}  // namespace
