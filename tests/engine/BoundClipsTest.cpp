/*
 * Tests clips that show a dynamic variable's value as their frame. A binding stores the clip's
 * path with the variable's name; SetDynamicVar then moves the clip, while values written straight
 * into the engine's array need RefreshBoundClips. What a missing value does depends on the kind of
 * build the host reports. Bindings live in the global engine, so the fixture resets it before and
 * after each test.
 */
#include "engine/BoundClips.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/RootTestHost.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"

namespace {

struct BindHost : RootTestHost {
    bool taskLog = false;
    bool ShowTaskLog() override { return taskLog; }
};

// A clue of four frames, the fourth labelled "Open", at root.mcBoard.mcClue.
struct BoundClips : ::testing::Test {
    BindHost host;
    rt::Library library;
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::ClipPtr board = rt::Clip::create(rt::ClipKind::MovieClip, "mcBoard");
    rt::ClipPtr clue;

    void SetUp() override {
        ResetEngine();
        SetEngineHost(&host);
        // The host gets a plain pointer; the fixture's own root keeps the clip alive.
        host.root = root.get();
        rt::SymbolDef def;
        def.name = "Clue";
        def.frames = 4;
        def.labels.insert({4, "Open"});
        library.define(def);
        clue = library.instantiate("Clue");
        clue->setName("mcClue");
        root->addChild(board);
        board->addChild(clue);
        // The clip starts out playing so that the stop made by a binding can be seen.
        clue->play();
    }
    void TearDown() override {
        SetEngineHost(nullptr);
        ResetEngine();
    }
};

TEST_F(BoundClips, ABoundClipFollowsItsVariableFromItsBinding) {
    BindClipFrameToVariable(*clue, "SOLUTION_INDEX_PADLOCK");
    EXPECT_FALSE(clue->isPlaying()) << "before any scene the clip stops where it is";
    EXPECT_EQ(clue->currentFrame(), 1);
    ASSERT_EQ(Engine.nVarClipBindings, 1);
    // Slots count from 1, and the stored path leaves out the root's own name.
    EXPECT_EQ(Engine.VarClipBindings[1].ClipPath, "mcBoard.mcClue");
    BindClipFrameToVariable(*clue, "SOLUTION_INDEX_PADLOCK");
    EXPECT_EQ(Engine.nVarClipBindings, 1) << "a binding is kept once";

    SetDynamicVar("SOLUTION_INDEX_PADLOCK", "3");
    EXPECT_EQ(clue->currentFrame(), 3);
    SetDynamicVar("SOLUTION_INDEX_PADLOCK", "Open");
    EXPECT_EQ(clue->currentFrame(), 4) << "a label names its frame";
    DeleteDynamicVar("SOLUTION_INDEX_PADLOCK");
    EXPECT_EQ(GetDynamicVar("SOLUTION_INDEX_PADLOCK"), "Open") << "a bound variable is not deleted";

    // A restored game brings the variables back wholesale; the refresh
    // after the load shows them.
    Engine.DynamicVarsValue[1] = "2";
    // The direct write to slot 1 went past SetDynamicVar, so this call has to bring the clip to
    // frame 2.
    RefreshBoundClips();
    EXPECT_EQ(clue->currentFrame(), 2);
    EXPECT_EQ(ApplyBoundFrame(*clue, "SOLUTION_INDEX_PADLOCK"), "2");
}

TEST_F(BoundClips, OnceScenesExistABindingShowsTheValueAtOnce) {
    SetDynamicVar("SOLUTION_INDEX_TOUCHDOOR", "4");
    // Before any scene a binding only stops the clip; with a scene count above 0 it also applies
    // the value.
    Engine.nScenes = 1;
    BindClipFrameToVariable(*clue, "SOLUTION_INDEX_TOUCHDOOR");
    EXPECT_EQ(clue->currentFrame(), 4);
    EXPECT_FALSE(clue->isPlaying());
}

TEST_F(BoundClips, AMissingValueWhilePlayingDependsOnTheBuild) {
    // With the value unset during play, an ordinary build stays on frame 3, a test build goes to
    // frame 1, and a build showing the task log stays on 3 but halts.
    struct Row {
        bool test, taskLog;
        int frame;
        bool halts;
    } rows[] = {{false, false, 3, false}, {true, false, 1, false}, {false, true, 3, true}};
    for (const Row& r : rows) {
        // The reset takes the engine out of play and clears the previous row's halt, so the first
        // ApplyBoundFrame runs before play.
        ResetEngine();
        host.testVersion = r.test;
        host.taskLog = r.taskLog;
        clue->gotoAndStop(3);
        EXPECT_EQ(ApplyBoundFrame(*clue, "UNSET"), std::nullopt);
        EXPECT_EQ(clue->currentFrame(), 3) << "before play nothing happens";
        Engine.GameState = Engine.GameStatePlaying;
        ApplyBoundFrame(*clue, "UNSET");
        EXPECT_EQ(clue->currentFrame(), r.frame) << r.test << r.taskLog;
        EXPECT_EQ(Engine.GameOver, r.halts) << r.test << r.taskLog;
    }
}

TEST_F(BoundClips, TestBuildsRefuseUnnamedClipsAndLostPaths) {
    host.testVersion = true;
    // A clip without a given name gets a generated one containing "instance"; a test build halts
    // on it and stores no binding.
    rt::ClipPtr unnamed = library.instantiate("Clue");
    board->addChild(unnamed);
    ASSERT_NE(unnamed->name().find("instance"), std::string::npos);
    BindClipFrameToVariable(*unnamed, "V");
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_EQ(Engine.nVarClipBindings, 0);

    ResetEngine();
    // The binding is added by path alone, so it can name a clip that does not exist; the refresh
    // is what finds out.
    AddVarClipBinding("mcBoard.mcGone", "V");
    RefreshBoundClips("V");
    EXPECT_TRUE(Engine.GameOver) << "a bound clip that is gone before any scene exists";
}

}  // namespace
