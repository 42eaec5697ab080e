#pragma once
// A test fixture over the flow test world: one item in the current scene with
// an empty tap list for the test to fill.

#include <gtest/gtest.h>

#include "engine/FlowTestWorld.h"

struct TapListTest : ::testing::Test, FlowTestWorld {
    Item* item = nullptr;
    Friend* list = nullptr;

    void SetUp() override {
        MakeScene();
        item = MakeItem("BOWL");
        list = item->AddFriend("TAP");
    }
};
