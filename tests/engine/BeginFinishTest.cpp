/*
 * Checks how a game ends and how a start fails. FinishGame turns the play time into a score and
 * its digit sum, hides the inventory, halts the engine and moves the root timeline to the end
 * frame; BeginGame halts with a trace when its start scene is unknown. Both act on global engine
 * state, which the tests prepare through a test world.
 */
#include "engine/BeginFinish.h"

#include <gtest/gtest.h>

namespace {

// The rows fit 120000 + 300000000 / frames: 45000 frames add 6667, giving 126667, whose digits sum
// to 28. Anything below 1 frame counts as 1 and gives 300120000.
TEST(ComputeScore, FollowsThePlayTime) {
    struct Row {
        double timer, play;
        int64_t score;
        int digits;
    } rows[] = {
        {45000, 0, 126667, 28},    // 30 minutes
        {15000, 0, 140000, 5},     // 10 minutes
        {1, 15000, 140000, 5},     // a timer of exactly 1 takes the play frames
        {0, 15000, 300120000, 6},  // below 1 counts as 1: no division by zero
        {1, 0, 300120000, 6},      // the fallback of 0 frames counts as 1 too
        {-5, 0, 300120000, 6},
    };
    for (const auto& r : rows) {
        const int64_t s = ComputeScore(r.timer, r.play);
        EXPECT_EQ(s, r.score) << "timer " << r.timer << " play " << r.play;
        EXPECT_EQ(ScoreDigitSum(s), r.digits) << s;
    }
    EXPECT_GT(ComputeScore(25 * 60 * 600, 0), 120000) << "long play approaches 120000 from above";
}

}  // namespace

#include "engine/FlowTestWorld.h"
#include "runtime/Library.h"
#include "world/InventoryTestWorld.h"

namespace {

// A root timeline of two scenes whose end frame is labelled "Ganaste".
rt::ClipPtr RootWithEndFrame(TestHost& host) {
    static rt::Library library;
    rt::SymbolDef def;
    def.name = "RootTimeline";
    def.frames = 40;
    def.scenes = {{"Scene 1", 1}, {"Scene 2", 30}};
    def.labels.insert({36, "Ganaste"});
    library.define(def);
    // The new root takes over the children of the host's old one. The loop relies on addChild
    // removing a child from its former parent; otherwise it would never end.
    rt::ClipPtr root = library.instantiate("RootTimeline");
    while (host.root->numChildren() > 0) root->addChild(host.root->childAt(0));
    root->stop();
    host.root = root;
    host.stage.setRoot(root);
    return root;
}

TEST(FinishGame, ScoresHaltsAndShowsTheEndFrameHoweverTheSceneIsWritten) {
    // Written with a space, without one or left empty, the reference must lead to the label's
    // frame 36, in the scene that starts at 30.
    for (const char* sceneRef : {"Scene 2", "Scene2", ""}) {
        FlowTestWorld w;
        rt::ClipPtr root = RootWithEndFrame(*w.host);
        // This field supplies the timer; the score lands in Puntaje and its digit sum in pais.
        Engine.NewVersion2 = 45000;
        Engine.EndFrame = "Ganaste";
        Engine.SceneRef = sceneRef;
        FinishGame();
        EXPECT_EQ(Engine.Puntaje, 126667) << sceneRef;
        EXPECT_EQ(Engine.pais, 28) << sceneRef;
        EXPECT_TRUE(Engine.GameOver) << sceneRef;
        EXPECT_EQ(root->currentFrame(), 36) << "scene \"" << sceneRef << "\"";
        EXPECT_FALSE(root->isPlaying());
    }
}

TEST(FinishGame, HidesTheBarAndDropsTheSelection) {
    InventoryTestWorld w;
    Item* lamp = w.Gain({"LAMP"})[0];
    Inventario.SelectItem(lamp);
    ASSERT_EQ(Inventario.ItemDragged, lamp);
    FinishGame();
    EXPECT_FALSE(w.bar->visible());
    EXPECT_FALSE(Inventario.Visible);
    EXPECT_FALSE(w.BoxClip(0)->visible());
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
}

TEST(BeginGame, HaltsWhenTheStartSceneDoesNotExist) {
    FlowTestWorld w;
    w.MakeScene();
    Engine.StartSceneName = "CUARTO_NOWHERE";
    BeginGame();
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_NE(w.LastTrace().find("CUARTO_NOWHERE"), std::string::npos) << w.LastTrace();
}

}  // namespace
