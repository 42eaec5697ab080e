// What a player hears through the first scenes: the introduction's music,
// then the room's, and the sounds of what is tapped.

#include <gtest/gtest.h>

#include "runtime/Mixer.h"
#include "scenes/RoomPlay.h"
#include "tasks/Task.h"

namespace {

struct GameSounds : RoomPlay {
    // Gives "(none)" both when there is no ambient channel and when it has stopped, so a silent
    // scene fails the comparison with a readable value instead of a null access.
    static std::string Music() {
        return Engine.AmbientSoundChannel && Engine.AmbientSoundChannel->isPlaying()
                   ? Engine.AmbientSoundChannel->sound().name
                   : "(none)";
    }
};

TEST_F(GameSounds, TheMusicOfEachSceneAndTheSoundsOfTapsPlay) {
    ASSERT_EQ(
        PlayText("wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
                 "wait 20\nexpect IN_SCENE@CUARTO_INTRO\n",
                 "intro.txt"),
        0)
        << Why();
    EXPECT_TRUE(Engine.AudioWorks) << "the probe completed though the game began at once";
    EXPECT_EQ(Music(), "loop_velmora_intro");
    // The story flags pace the taps: each further tap on the button comes only after the flag of
    // the page before it, and the last wait is for the door scene itself.
    ASSERT_EQ(
        PlayText(
            "wait 100\nidle 40\ntap BOTON_SIGUIENTE_INTRO\nuntil HAVE@INTRO_STORY1 60\nidle 10\n"
            "tap BOTON_SIGUIENTE_INTRO\nuntil HAVE@INTRO_STORY2 90\nidle 10\ntap BOTON_SIGUIENTE_INTRO\n"
            "until HAVE@INTRO_STORY3 90\nidle 10\ntap BOTON_SIGUIENTE_INTRO\nuntil HAVE@INTRO_STORY4 90\n"
            "idle 10\ntap BOTON_SIGUIENTE_INTRO\nuntil IN_SCENE@CUARTO_DOOR 40\nidle 500\n",
            "to_the_door.txt"),
        0)
        << Why();
    EXPECT_EQ(Music(), "loop_velmora_juego");
    // The wait after the drawer is kept short because the checks below need its sound still
    // playing.
    ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap AUX_TOP_DRAWER\nwait 2\n", "drawer.txt"), 0) << Why();
    ASSERT_TRUE(Engine.SoundTask);
    EXPECT_EQ(Engine.SoundTask->SoundName, "puerta_intenta_abrir_fino") << "the locked drawer rattles";
    ASSERT_TRUE(Engine.SoundTask->SoundChannel);
    EXPECT_TRUE(Engine.SoundTask->SoundChannel->isPlaying());
    // The tap's sound has its own channel in SoundTask, apart from AmbientSoundChannel, so both
    // can be checked at the same moment.
    EXPECT_EQ(Music(), "loop_velmora_juego") << "the room's music plays on";
}

}  // namespace
