/*
 * Plays, stops and restarts scene music in a world of two scenes and checks the state this leaves
 * in the shared Engine record. PlaySceneMusic takes a scene and optionally another sound, and
 * records its result in AmbientSoundChannel, PrevAmbSound and PlayingSceneMusic, which the stop
 * and start calls then act on. The channel tells what sounds now and the flag tells that music is
 * meant, so a stop can clear the first and keep the second. The later tests set GameState by hand,
 * because the audio switch acts on the scene music during play and on the title music on the
 * title.
 */
#include "engine/SceneMusic.h"

#include <gtest/gtest.h>

#include "engine/AmbientMusic.h"
#include "tasks/Tasks7World.h"

namespace {

// Both scenes carry loop_a, so moving between them does not by itself change the music. A test
// that needs a change passes loop_b or edits the scene.
struct SceneMusic : ::testing::Test, Tasks7World {
    Scene* hall = nullptr;
    Scene* room = nullptr;
    SceneMusic() {
        hall = MakeFixtureScene("CUARTO_HALL", "mcCuartoHall", "loop_a");
        room = MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom", "loop_a");
    }
};

TEST_F(SceneMusic, TheFirstMusicOfARunStopsEveryOtherSoundFirst) {
    auto effect = PlaySound("page");
    PlaySceneMusic(*room);
    EXPECT_FALSE(effect->isPlaying());
    ASSERT_TRUE(Engine.AmbientSoundChannel);
    EXPECT_EQ(Engine.AmbientSoundChannel->loops(), 9999);
    EXPECT_EQ(Engine.PrevAmbSound, "loop_a");
    EXPECT_TRUE(Engine.PlayingSceneMusic);
}

TEST_F(SceneMusic, TheSameMusicPlaysOnAndOnlyItsVolumeFollowsTheScene) {
    PlaySceneMusic(*room);
    // Kept to compare identity later: a restarted loop would have the same sound name but be
    // another channel.
    auto channel = Engine.AmbientSoundChannel;
    hall->MusicVolume = 0.5;
    Engine.curScene = hall;
    PlaySceneMusic(*hall);
    EXPECT_EQ(Engine.AmbientSoundChannel, channel);
    EXPECT_EQ(channel->volume(), 0.5);
}

TEST_F(SceneMusic, ASceneWithoutMusicChangesNothingNotEvenTheVolume) {
    PlaySceneMusic(*room);
    hall->AmbientalSound = "";
    // Differs from the channel's volume of 1, so a volume update that ran in spite of the missing
    // music would show.
    hall->MusicVolume = 0.2;
    Engine.curScene = hall;
    PlaySceneMusic(*hall);
    EXPECT_EQ(Engine.AmbientSoundChannel->volume(), 1);
}

TEST_F(SceneMusic, WithTheMusicSettingOffANewSoundStopsTheOldAndStartsNothing) {
    PlaySceneMusic(*room);
    auto old = Engine.AmbientSoundChannel;
    // Written directly while the old loop still plays, so it is the next play request itself that
    // has to stop it. That request still records loop_b and keeps the music meant, though no
    // channel results.
    Engine.AmbientSoundOn = false;
    PlaySceneMusic(*room, std::string("loop_b"));
    EXPECT_FALSE(old->isPlaying());
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    EXPECT_EQ(Engine.PrevAmbSound, "loop_b");
    EXPECT_TRUE(Engine.PlayingSceneMusic);
}

TEST_F(SceneMusic, StopOnlyActsOnTheCurrentSceneAndOnlyAForcedPlayRestarts) {
    PlaySceneMusic(*room);
    // The hall is not the current scene, so this stop must leave the room's channel alone.
    StopSceneMusic(*hall);
    EXPECT_TRUE(Engine.AmbientSoundChannel);
    StopSceneMusic(*room);
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    // An ordinary request for the music that was just stopped starts nothing; the last argument of
    // the call after it forces a new channel.
    PlaySceneMusic(*room);
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    PlaySceneMusic(*room, std::nullopt, false, true);
    EXPECT_TRUE(Engine.AmbientSoundChannel);
}

TEST_F(SceneMusic, KeepingASoundMakesItTheScenesOwnMusic) {
    // The third argument makes the passed sound replace the room's own loop_a.
    PlaySceneMusic(*room, std::string("loop_b"), true);
    EXPECT_EQ(room->AmbientalSound, "loop_b");
    SetAmbientalSound(*hall, "loop_b");
    EXPECT_EQ(hall->AmbientalSound, "loop_b");
}

TEST_F(SceneMusic, SkippingTheAudioDetectionTouchesNoChannel) {
    struct SkippingHost : TestHost {
        bool SkipAudioDetect() override { return true; }
    } skipping;
    SetEngineHost(&skipping);
    PlaySceneMusic(*room);
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    EXPECT_EQ(Engine.PrevAmbSound, "loop_a");
    // The skipping host is a local of this test, so the fixture's host has to be back in place
    // before the local is destroyed, or the engine would keep a dangling pointer.
    SetEngineHost(host.get());
}

// Gives the tests of the audio switch a suite name of their own over the same two scenes.
struct AmbientMusic : SceneMusic {};

TEST_F(AmbientMusic, TheAudioSwitchStopsAndRestartsTheSceneMusicDuringPlay) {
    Engine.GameState = Engine.GameStatePlaying;
    PlaySceneMusic(*room);
    StopAmbientMusic();
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    EXPECT_TRUE(Engine.PlayingSceneMusic);
    StartAmbientMusic();
    ASSERT_TRUE(Engine.AmbientSoundChannel);
    auto channel = Engine.AmbientSoundChannel;
    // Starting while a channel exists must reuse it; a second one would play the loop twice at
    // once.
    StartAmbientMusic();
    EXPECT_EQ(Engine.AmbientSoundChannel, channel) << "no second channel";
}

TEST_F(AmbientMusic, OnTheTitleTheSwitchActsOnTheTitleMusicOnly) {
    Engine.GameState = Engine.GameStateIntro;
    Engine.MenuMusicOn = true;
    host->titleMusic = "loop_b";
    // Scene music is marked as meant, with its name, to show that the start on the title leaves it
    // alone and opens the menu channel only.
    Engine.PlayingSceneMusic = true;
    Engine.PrevAmbSound = "loop_a";
    StartAmbientMusic();
    EXPECT_TRUE(Engine.MenuMusicChannel);
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    StopAmbientMusic();
    EXPECT_FALSE(Engine.MenuMusicChannel);
    EXPECT_TRUE(Engine.MenuMusicOn);
}

TEST_F(AmbientMusic, WithMusicOffOnlyAForcedAmbientSoundComesBack) {
    Engine.GameState = Engine.GameStatePlaying;
    PlaySceneMusic(*room);
    StopAmbientMusic();
    Engine.AmbientSoundOn = false;
    StartAmbientMusic();
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    // The host is asked by sound name. The remembered loop_a matches, so it comes back although
    // the music setting is still off.
    host->forcedAmbient = [](const std::string& n) { return n == "loop_a"; };
    StartAmbientMusic();
    EXPECT_TRUE(Engine.AmbientSoundChannel);
}

TEST_F(AmbientMusic, StartKeepsAnExistingChannelAtTheScenesVolume) {
    Engine.GameState = Engine.GameStatePlaying;
    PlaySceneMusic(*room);
    // Changed after the channel was opened, so only the following start can have carried 0.3 over
    // to it.
    room->MusicVolume = 0.3;
    StartAmbientMusic();
    EXPECT_NEAR(Engine.AmbientSoundChannel->volume(), 0.3, 1e-12);
}

TEST_F(AmbientMusic, TogglingTheSoundButtonTwiceWritesTheSettingsTwiceAndRestartsTheMusic) {
    Engine.GameState = Engine.GameStatePlaying;
    rt::ClipPtr button = rt::Clip::create(rt::ClipKind::MovieClip, "btnAudio");
    host->root->addChild(button);
    const int& saves = host->settingsSaves;
    PlaySceneMusic(*room);
    // Moves the loop away from its beginning; without these frames the position of 0 at the end
    // would not tell a restart from a loop that played on.
    Frames(5);
    ToggleAudio();
    EXPECT_EQ(MasterVolume(), 0);
    EXPECT_EQ(mixer->masterVolume(), 0);
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    ToggleAudio();
    EXPECT_EQ(MasterVolume(), 1);
    EXPECT_EQ(saves, 2);
    ASSERT_TRUE(Engine.AmbientSoundChannel);
    EXPECT_DOUBLE_EQ(Engine.AmbientSoundChannel->positionMs(), 0) << "from its beginning";
}

TEST_F(AmbientMusic, AfterAHaltTheVolumeStillChangesButNothingElse) {
    Engine.GameState = Engine.GameStatePlaying;
    PlaySceneMusic(*room);
    const int& saves = host->settingsSaves;
    // Stands for a halt. The mixer still follows the new volume, but no settings are written and
    // the music channel stays, unlike the toggle during play.
    Engine.GameOver = true;
    SetMasterVolume(0);
    EXPECT_EQ(mixer->masterVolume(), 0);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(Engine.AmbientSoundChannel);
}

}  // namespace
