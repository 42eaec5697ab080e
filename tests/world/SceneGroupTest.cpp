/*
 * Checks the groups that tie scenes and characters together. Rows added with AddSceneGroup() are
 * gathered by group id in the global Engine, the Find functions search those rows, and a group
 * remembers its current and previous scene. BindSceneGroups() is a separate later step that writes
 * the group names into the registered scenes.
 */
#include "world/SceneGroup.h"

#include <gtest/gtest.h>

#include "runtime/Clip.h"
#include "world/Scene.h"

namespace {

class SceneGroupTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
};

TEST_F(SceneGroupTest, RowsGoToOneGroupPerId) {
    AddSceneGroup("HALL", "HALL_A", "mcHero", true);
    AddSceneGroup("HALL", "HALL_B", "mcCat");
    AddSceneGroup("ATTIC", "ATTIC_A", "mcHero");
    EXPECT_EQ(Engine.nSceneGroups, 2);
    EXPECT_EQ(Engine.SceneGroupNamesText, "HALL|ATTIC|");
    SceneGroup* hall = FindSceneGroup("HALL");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->Index, 1);
    EXPECT_EQ(hall->nScenes, 2);
    EXPECT_EQ(hall->CurrentScene, "HALL_A") << "the first scene added stays current";
    EXPECT_FALSE(hall->PreviousScene.has_value());
    EXPECT_EQ(FindSceneGroupOf("mcCat", "HALL_B"), hall);
    // Character and scene must match in the same row. Both "mcCat" and "HALL_A" occur in this
    // group, but in different rows.
    EXPECT_EQ(FindSceneGroupOf("mcCat", "HALL_A"), nullptr);
    // "mcHero" is in both groups, and the one registered first is returned.
    EXPECT_EQ(FindSceneGroupOfCharacter("mcHero"), hall);
    EXPECT_EQ(FindSceneGroupWithScene("ATTIC_A"), FindSceneGroup("ATTIC"));
    EXPECT_EQ(SceneGroupCurrentScene("ATTIC"), "ATTIC_A");
    EXPECT_FALSE(SceneGroupCurrentScene("CELLAR").has_value());
}

TEST_F(SceneGroupTest, DelayedIntroFlags) {
    AddSceneGroup("HALL", "HALL_A", "mcHero", true);
    AddSceneGroup("HALL", "HALL_A", "mcCat", true);
    AddSceneGroup("HALL", "HALL_B", "mcCat", false);
    SceneGroup* hall = FindSceneGroup("HALL");
    EXPECT_TRUE(hall->CallDelayIntroOf("HALL_A"));
    EXPECT_TRUE(hall->CurrentCallDelayIntro());
    EXPECT_FALSE(hall->CallDelayIntroOf("HALL_B"));
    EXPECT_FALSE(hall->CallDelayIntroOf("CELLAR"));
    hall->ClearCallDelayIntro("HALL_A");
    // Rows count from 1. The first two both name "HALL_A", one for each character, so clearing by
    // scene name has to reach both.
    EXPECT_FALSE(hall->CallDelayIntros[1]);
    EXPECT_FALSE(hall->CallDelayIntros[2]) << "every row of the scene";
    EXPECT_FALSE(hall->CurrentCallDelayIntro());
}

TEST_F(SceneGroupTest, SetCurrentSceneKeepsThePreviousOneAndTheGroupUsed) {
    AddSceneGroup("HALL", "HALL_A", "mcHero");
    AddSceneGroup("HALL", "HALL_B", "mcHero");
    SceneGroup* hall = FindSceneGroup("HALL");
    // The group starts in "HALL_A". This call makes "HALL_B" current, and the next one moves
    // "HALL_B" to the previous scene.
    hall->SetCurrentScene("HALL_B");
    hall->SetCurrentScene("HALL_A");
    EXPECT_EQ(hall->PreviousScene, "HALL_B");
    EXPECT_EQ(hall->CurrentScene, "HALL_A");
    EXPECT_EQ(Engine.LastSceneGroupUsed, "HALL");
}

TEST_F(SceneGroupTest, GroupForASceneChange) {
    AddSceneGroup("HALL", "HALL_A", "mcHero");
    AddSceneGroup("ATTIC", "ATTIC_A", "mcCat");
    // Without an active character the last group used decides.
    EXPECT_EQ(FindSceneGroupForScene("HALL_A"), nullptr);
    Engine.LastSceneGroupUsed = "ATTIC";
    EXPECT_EQ(FindSceneGroupForScene("HALL_A"), nullptr) << "that group lacks the scene";
    EXPECT_EQ(FindSceneGroupForScene("ATTIC_A"), FindSceneGroup("ATTIC"));

    auto clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcHall");
    auto hero = rt::Clip::create(rt::ClipKind::MovieClip, "mcHero");
    Scene current("HALL_A", clip.get(), "");
    current.Personaje = hero.get();
    Engine.curScene = &current;
    // With a current scene that has a character, the hero's group is used and LastSceneGroupUsed,
    // still "ATTIC", is ignored. That is why "ATTIC_A" is no longer found.
    EXPECT_EQ(FindSceneGroupForScene("HALL_A"), FindSceneGroup("HALL"));
    EXPECT_EQ(FindSceneGroupForScene("ATTIC_A"), nullptr) << "the character decides";
    // The scene is a local and is destroyed before TearDown() runs, so the global pointer must not
    // keep its address.
    Engine.curScene = nullptr;
}

TEST_F(SceneGroupTest, BindSceneGroupsNamesTheMemberScenes) {
    auto clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcHall");
    auto scene = std::make_shared<Scene>("HALL_A", clip.get(), "");
    scene->Index = ++Engine.nScenes;
    Engine.Scenes.push_back(scene);
    AddSceneGroup("HALL", "HALL_A", "mcHero");
    // No scene of this name is registered; binding has to pass over such a row.
    AddSceneGroup("HALL", "HALL_GONE", "mcHero");
    EXPECT_FALSE(scene->SceneGroupName.has_value());
    BindSceneGroups();
    EXPECT_EQ(scene->SceneGroupName, "HALL");
}

}  // namespace
