/*
 * Runs walk tasks in a scene that has a walk range but no walking character, so no walk can begin.
 * Walk builds a short list, the case starts it, and the outcome is read from the flow state, the
 * flags and the last trace line. A walker that is simply absent ends the list quietly, while one
 * that is named but not found, or a missing range, stops the engine.
 */
#include "tasks/WalkTasks.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowTestWorld.h"
#include "engine/Flows.h"

namespace {

// A scene with a walk range and no walking character.
struct WalkTasks : ::testing::Test, FlowTestWorld {
    Item* chair = nullptr;
    WalkTasks() {
        MakeScene();
        rt::ClipPtr range = rt::Clip::create(rt::ClipKind::MovieClip, "mcWalkRange");
        range->graphics().drawRect(0, 250, 800, 100);
        scene->Movie->addChild(range);
        chair = MakeItem("CHAIR");
    }
    // A tap list: the walk, then a flag that shows whether anything came after.
    Task* Walk(const std::string& action) {
        Friend* list = chair->AddFriend("GO_" + action);
        Task* walk = list->AddTask("CAMINAR", "WALK", action, std::string(), "START");
        list->AddTask("ARRIVED", "ACTION", "ADD", std::string("ARRIVED"), "CAMINAR");
        Link();
        return walk;
    }
};

TEST_F(WalkTasks, WithoutAWalkerTheWalkEndsItsFlowAndNothingElseHappens) {
    struct Row {
        const char* action;
        bool walkable;
    } rows[] = {{"MOUSE", false}, {"MOUSE", true}, {"TARGET", false}, {"ITEM", false}, {"CHARACTER", false}};
    for (const Row& r : rows) {
        Engine.SkipWalkGrids = r.walkable;
        Task* walk = Walk(r.action);
        ::Run(walk->ParentFriend, nullptr, chair);
        // Four passes give the ARRIVED task time to run if the walk had merely finished. Its flag
        // staying unset shows that the list was ended rather than continued.
        for (int k = 0; k < 4; ++k) ProcessFlows();
        EXPECT_FALSE(Engine.GameOver) << r.action << ": " << LastTrace();
        EXPECT_EQ(Engine.curFlowFriend, nullptr) << r.action;
        EXPECT_EQ(walk->ParentFriend->State, 0) << r.action;
        EXPECT_FALSE(HasAction("ARRIVED")) << r.action;
        EXPECT_FALSE(Engine.MouseBlocked) << r.action;
    }
}

TEST_F(WalkTasks, AMissingWalkRangeOrNamedWalkerStopsTheEngine) {
    struct Row {
        const char* what;
        bool removeRange;
        const char* walker;
        const char* traced;
    } rows[] = {
        {"a named walker not in the scene", false, "mcGhost", "no walker mcGhost in scene CUARTO_TEST"},
        {"a named clip of no object", false, "mcWalkRange", "no walker mcWalkRange"},
        {"no walk range", true, "", "scene CUARTO_TEST has no mcWalkRange"},
    };
    for (const Row& r : rows) {
        // The row before halted the engine in the middle of a list, so both marks are cleared for
        // this one to start normally.
        Engine.GameOver = false;
        Engine.curFlowFriend = nullptr;
        // The range is not put back afterwards, so the row that removes it has to be the last.
        if (r.removeRange) scene->Movie->removeChild(scene->Movie->childByName("mcWalkRange"));
        Task* walk = Walk("TARGET");
        walk->CharacterMovieName = r.walker;
        ::Run(walk->ParentFriend);
        EXPECT_TRUE(Engine.GameOver) << r.what;
        EXPECT_NE(LastTrace().find(r.traced), std::string::npos) << r.what << ": " << LastTrace();
    }
}

}  // namespace
