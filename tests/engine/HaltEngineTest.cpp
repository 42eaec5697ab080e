/*
 * Checks that a halt removes the frame handlers first, then blocks the pointer, empties the item
 * lists, sets GameOver and logs its reason once. Engine, the trace log and the handler hooks are
 * global, so the fixture restores them around each test.
 */
#include "engine/HaltEngine.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/TraceLog.h"

namespace {

class HaltEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        ClearTraceLog();
    }
    void TearDown() override {
        // The hooks set by a test capture its locals by reference, so they must be gone before
        // anything calls them again.
        SetHaltHandlers({});
        SetTraceLogSink({});
        ResetEngine();
    }
};

TEST_F(HaltEngineTest, HaltBlocksThePointerAndLogsTheReason) {
    // The lists are filled beforehand so that finding them empty later proves that the halt
    // cleared them.
    Engine.Blocks.EnabledMenuItems = "DOOR;KEY";
    Engine.Blocks.DisabledInventoryDragItems = "KEY";
    std::vector<std::string> sunk;
    SetTraceLogSink([&](const std::string& line) { sunk.push_back(line); });
    bool handlersRemoved = false;
    SetHaltHandlers([&] {
        EXPECT_FALSE(Engine.GameOver) << "handlers go before the halt state is set";
        handlersRemoved = true;
    });

    HaltEngine("scene CUARTO_DOOR: item DOOR is missing");

    EXPECT_TRUE(handlersRemoved);
    EXPECT_TRUE(Engine.GameOver);
    for (bool block :
         {Engine.Blocks.WalkBlocked, Engine.Blocks.MenuSceneBlocked, Engine.Blocks.InventoryBlocked,
          Engine.MouseDisabled, Engine.Blocks.SceneDragBlocked, Engine.Blocks.InventoryDragBlocked}) {
        EXPECT_TRUE(block);
    }
    EXPECT_EQ(Engine.Blocks.EnabledMenuItems, "");
    EXPECT_EQ(Engine.Blocks.DisabledInventoryDragItems, "");
    ASSERT_EQ(TraceLogLines().size(), 1u);
    EXPECT_EQ(TraceLogLines()[0], "HaltEngine: scene CUARTO_DOOR: item DOOR is missing");
    // The sink must have received the same single line that the log holds.
    EXPECT_EQ(sunk, TraceLogLines());
}

TEST_F(HaltEngineTest, SetAllBlocksFalseClearsTheSwitchesAndTheLists) {
    SetAllBlocks(true);
    Engine.Blocks.EnabledInventoryItems = "KEY";
    SetAllBlocks(false);
    EXPECT_FALSE(Engine.Blocks.WalkBlocked);
    EXPECT_FALSE(Engine.Blocks.InventoryDragBlocked);
    EXPECT_EQ(Engine.Blocks.EnabledInventoryItems, "");
    // Setting the blocks alone does not end the game; that mark belongs to the halt.
    EXPECT_FALSE(Engine.GameOver);
}

}  // namespace
