/*
 * Compares the actions, variables and masks sections of the state dump with exact texts, line ends
 * included. The sections are built from the global Engine, so the fixture resets it before and
 * after each test, and each test fills in just the state it needs.
 */
#include "engine/GameStateDump.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/Flags.h"
#include "runtime/Clip.h"

namespace {

class GameStateDumpTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
};

TEST_F(GameStateDumpTest, ActionsSectionLeavesOutEngineFlags) {
    EXPECT_EQ(BuildActionsLog(), "---ACTIONS\r\n---ACTIONS\r\n");
    AddAction("LOCAL_MODE");
    AddAction("DOOR_OPEN");
    AddAction("ENGINE_SHOW_FACEBOOK_SHARE");
    AddAction("KEY_TAKEN");
    EXPECT_EQ(BuildActionsLog(), "---ACTIONS\r\nDOOR_OPEN\r\nKEY_TAKEN\r\n---ACTIONS\r\n");
}

TEST_F(GameStateDumpTest, VarsSectionListsNameAndValueInOrder) {
    EXPECT_EQ(BuildVarsLog(), "---VARS\r\n---VARS\r\n");
    SetDynamicVarNumber("COUNT", 3);
    SetDynamicVar("LIST", "A;B");
    // A semicolon inside a value is written as it stands, so only the first one on a line
    // separates name from value.
    EXPECT_EQ(BuildVarsLog(), "---VARS\r\nCOUNT;3\r\nLIST;A;B\r\n---VARS\r\n");
}

TEST_F(GameStateDumpTest, MasksSectionWritesPathsOrNoMask) {
    EXPECT_EQ(BuildMasksLog(), "MASK_TIT\rNum=0\r-\rNO_MASK\r-\r");

    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::ClipPtr scene = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuarto");
    rt::ClipPtr door = rt::Clip::create(rt::ClipKind::MovieClip, "mcDoor");
    rt::ClipPtr shape = rt::Clip::create(rt::ClipKind::MovieClip, "instance7");
    root->addChild(scene);
    scene->addChild(door);
    scene->addChild(shape);
    Engine.MaskClips.push_back(door.get());
    Engine.MaskTargets.push_back(shape.get());
    // The count is set along with the two vectors. Each path leaves out the root and ends every
    // name with a bar, and the shape called instance7 comes out as NO_NAME.
    Engine.nMasks = 1;
    EXPECT_EQ(BuildMasksLog(), "MASK_TIT\rNum=1\r-\rmcCuarto|mcDoor|;mcCuarto|NO_NAME|\r-\r");
}

}  // namespace
