/*
 * Checks that pausing puts playing clips back on their recorded frame and stops them, and that the
 * timer widgets are copied into the engine's state.
 */
#include "world/ClipUtilities.h"

#include <gtest/gtest.h>

#include "screens/ScreenWorld.h"

namespace {

struct ClipUtilities : ::testing::Test, ScreenWorld {};

TEST_F(ClipUtilities, ThePauseFreezesOnlyTheClipsThatPlayed) {
    rt::Clip* container = scene->Movie;
    rt::ClipPtr playing = host->library.instantiate("ScreenTestReel");
    rt::ClipPtr still = host->library.instantiate("ScreenTestReel");
    playing->setName("mcPlaying");
    still->setName("mcStill");
    container->addChild(still);
    container->addChild(playing);
    still->gotoAndStop(3);
    playing->gotoAndPlay(2);
    // The inner clips are stopped so that the outer reel is the one clip the pause counts.
    playing->childByName("mcInner")->stop();
    still->childByName("mcInner")->stop();

    Engine.RecordedClipIndex = 0;
    RecordClipFrames(container, 1);
    host->stage.tick();
    host->stage.tick();
    ASSERT_EQ(playing->currentFrame(), 4);
    // The second pass must start from the same index as the first, because clips are matched to
    // their recorded frames by the order of the walk. Recorded on frame 2 and moved to 4 by two
    // ticks, the reel is sent back to 2; the paused lists count from 1.
    Engine.RecordedClipIndex = 0;
    Engine.nPausedClips = 0;
    RecordClipFrames(container, 2);

    ASSERT_EQ(Engine.nPausedClips, 1);
    EXPECT_EQ(Engine.PausedClips[1], playing.get());
    EXPECT_EQ(Engine.PausedClipFrames[1], 2);
    EXPECT_EQ(playing->currentFrame(), 2);
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_EQ(still->currentFrame(), 3);
}

TEST_F(ClipUtilities, TimerWidgetsAreCopiedForTheSavedGame) {
    rt::Clip* timer = host->Child("mcTimer");
    rt::ClipPtr text = rt::Clip::createText(rt::TextDef{}, "txtTimer");
    text->textField()->setText("0:42");
    timer->addChild(text);
    timer->setVisible(true);
    timer->setAlpha(0.5);
    host->Child("mcTimer2")->setVisible(false);
    SnapshotTimerWidgets();
    EXPECT_TRUE(Engine.mcTimerVisible);
    EXPECT_FALSE(Engine.mcTimerVisible2);
    EXPECT_EQ(Engine.mcTimerAlpha.value_or(0), 0.5);
    EXPECT_EQ(Engine.mcTimerText, "0:42");
    EXPECT_FALSE(Engine.mcTimerBVisible) << "no mcTimerB at all";
}

}  // namespace
