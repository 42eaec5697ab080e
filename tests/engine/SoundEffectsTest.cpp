/*
 * Plays sounds through a test mixer and checks how effects, music and the audio probe share the
 * channels and the audio fields of Engine. Until the probe started by DetectAudio has played to
 * its end, AudioWorks stays false and PlaySound refuses what is neither the probe nor forced. The
 * calls that stop every sound spare the probe, and its end sets AudioWorks and starts the music
 * held back meanwhile. Time moves only by frames of 40 ms.
 */
#include "engine/SoundEffects.h"

#include <gtest/gtest.h>

#include "engine/AudioProbe.h"
#include "engine/DynamicVariables.h"
#include "engine/GameStates.h"
#include "tasks/Tasks7World.h"

namespace {

// The world begins with AudioWorks true, which the tests that play unforced sounds without setting
// it rely on.
struct SoundEffects : ::testing::Test, Tasks7World {};

TEST_F(SoundEffects, OnlyTheProbeAndForcedSoundsPlayBeforeTheProbeHasCompleted) {
    Engine.AudioWorks = false;
    EXPECT_FALSE(PlaySound("door"));
    // The third argument forces the sound past the check of AudioWorks.
    EXPECT_TRUE(PlaySound("door", {}, true));
    EXPECT_TRUE(PlaySound(kAudioProbeSound));
    Engine.AudioWorks = true;
    EXPECT_TRUE(PlaySound("door"));
}

TEST_F(SoundEffects, TheNameIsResolvedAndAnUnknownOneIsLoggedAndPlaysNothing) {
    SetDynamicVar("STEP", "page");
    auto c = PlaySound("<STEP>");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sound().name, "page");
    EXPECT_FALSE(PlaySound(""));
    EXPECT_FALSE(PlaySound("no_such_sound"));
    EXPECT_NE(LastTrace().find("no_such_sound"), std::string::npos);
    // A wrong sound name is a logged miss, not a halt of the game.
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(SoundEffects, EffectsAreMutedWhileTheOptionIsOffAndMusicIsNot) {
    Engine.SoundEffectsOn = false;
    auto effect = PlaySound("page", {}, false, 0, true);
    auto music = PlaySound("loop_a", 9999);
    ASSERT_TRUE(effect && music);
    EXPECT_EQ(effect->volume(), 0);
    EXPECT_EQ(music->volume(), 1);
    // 24 frames are 960 ms and the sound still runs; the 25th brings it to 1000 ms, where it ends.
    // Muting therefore changes the volume but not the timing.
    Frames(24);
    EXPECT_TRUE(effect->isPlaying()) << "a muted effect still runs its whole length";
    Frame();
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(SoundEffects, LoopsStartAtTheGivenPosition) {
    auto c = PlaySound("page", 2, false, 600);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->positionMs(), 600);
    EXPECT_EQ(c->loops(), 2);
}

TEST_F(SoundEffects, StopAllAudioSilencesEverythingAndForgetsTheMusic) {
    auto a = PlaySound("page");
    Engine.AmbientSoundChannel = PlaySound("loop_a", 9999);
    Engine.PlayingSceneMusic = true;
    Engine.MenuMusicOn = true;
    StopAllAudio();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    EXPECT_FALSE(Engine.PlayingSceneMusic);
    EXPECT_FALSE(Engine.MenuMusicOn);
    EXPECT_EQ(mixer->playingCount(), 0u);
}

TEST_F(SoundEffects, TheProbeSetsAudioWorksWhenItHasPlayedToItsEnd) {
    Engine.AudioWorks = false;
    DetectAudio();
    ASSERT_TRUE(Engine.AudioProbeChannel);
    Frames(4);  // 160 of 200 ms
    EXPECT_FALSE(Engine.AudioWorks);
    // The fifth frame reaches 200 ms, the length of the probe, and only then is audio known to
    // work.
    Frame();
    EXPECT_TRUE(Engine.AudioWorks);
}

TEST_F(SoundEffects, TheProbeOutlivesStopAllAudioAndThenStartsTheMusicItHeldBack) {
    Engine.AudioWorks = false;
    DetectAudio();
    ASSERT_TRUE(Engine.AudioProbeChannel);
    // The game begins at once: its first music stops all audio and is refused.
    Engine.GameState = Engine.GameStatePlaying;
    // The remembered name and the flag are what the end of the probe uses to start the right
    // music.
    Engine.PrevAmbSound = "loop_a";
    Engine.PlayingSceneMusic = true;
    StopAllAudio();
    // StopAllAudio has just cleared the flag, so it is set again to mean music before the refused
    // request.
    Engine.PlayingSceneMusic = true;
    EXPECT_FALSE(PlaySound("loop_a", 9999));
    EXPECT_TRUE(Engine.AudioProbeChannel->isPlaying()) << "nobody hears the probe; it plays on";
    Frames(5);
    EXPECT_TRUE(Engine.AudioWorks);
    ASSERT_TRUE(Engine.AmbientSoundChannel) << "the music meant since the start plays";
    EXPECT_EQ(Engine.AmbientSoundChannel->sound().name, "loop_a");
}

TEST_F(SoundEffects, EveryWayOfStoppingEverySoundLetsTheProbeEnd) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing and act on the
        // global engine.
        void (*stop)();
    };
    const Case cases[] = {
        {"stopping all audio", [] { StopAllAudio(); }},
        {"stopping every channel", [] { StopAllChannels(); }},
        {"a pause taken at once", [] { PauseGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world, so the success of the case before has to be undone or the
        // last check would pass without a probe.
        Engine.AudioWorks = false;
        DetectAudio();
        // Forced, since an ordinary effect would be refused while AudioWorks is false and there
        // would be nothing to stop.
        auto effect = PlaySound("page", {}, true);
        ASSERT_TRUE(Engine.AudioProbeChannel && effect);
        c.stop();
        EXPECT_FALSE(effect->isPlaying());
        Frames(5);
        EXPECT_TRUE(Engine.AudioWorks) << "a pause in the first 200 ms would silence the whole run";
    }
}

// Unlike StopAllAudio, StopAllChannels drops the channel but leaves PlayingSceneMusic set.
TEST_F(SoundEffects, StoppingEveryChannelKeepsTheMusicMeant) {
    Engine.AmbientSoundChannel = PlaySound("loop_a", 9999);
    Engine.PlayingSceneMusic = true;
    StopAllChannels();
    EXPECT_FALSE(Engine.AmbientSoundChannel);
    EXPECT_TRUE(Engine.PlayingSceneMusic) << "leaving a continued game's pause starts it again";
    EXPECT_EQ(mixer->playingCount(), 0u);
}

TEST_F(SoundEffects, AProbeThatCannotPlayLeavesAudioOff) {
    Engine.AudioWorks = false;
    SetSoundMixer(nullptr);
    DetectAudio();
    // Ten frames are 400 ms, twice the length of the probe, so a late success would show.
    Frames(10);
    EXPECT_FALSE(Engine.AudioWorks);
}

TEST_F(SoundEffects, TheTitleMusicStartsOncePerRunAndIsMeantEvenWithMusicOff) {
    Engine.AudioWorks = false;
    Engine.AmbientSoundOn = false;
    StartMenuMusic("loop_b");
    EXPECT_FALSE(Engine.MenuMusicChannel);
    EXPECT_TRUE(Engine.MenuMusicOn);
    EXPECT_TRUE(host->root->get("TitleMusicStarted").asBool());

    // The mark on the root clip is what limits the title music to one start per run. Clearing it
    // lets the test go through the start again, this time with music on.
    host->root->set("TitleMusicStarted", false);
    Engine.AmbientSoundOn = true;
    auto effect = PlaySound("page", {}, true);
    StartMenuMusic("loop_b");
    ASSERT_TRUE(Engine.MenuMusicChannel) << "forced past the probe";
    EXPECT_FALSE(effect->isPlaying()) << "every other sound stopped first";
    auto first = Engine.MenuMusicChannel;
    StartMenuMusic("loop_b");
    EXPECT_EQ(Engine.MenuMusicChannel, first);
}

}  // namespace
