/*
 * Starts and stops the scene music and the title music, and applies the master volume that
 * silences or revives them. The two are never allowed at once, since one needs TitleMoment and the
 * other its opposite. A filled channel in Engine marks music as started, so repeated starts don't
 * layer a second copy.
 */
#include "engine/AmbientMusic.h"

#include "engine/AudioProbe.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/SoundEffects.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "world/Scene.h"

namespace {

double gMasterVolume = 1;  // used while no mixer is attached

bool LoaderShows() {
    rt::Clip* loader = RootChild("mcGameLoader");
    return loader && loader->visible();
}

bool TitleMoment() {
    return Engine.GameState == Engine.GameStateIntro || LoaderShows();
}

bool SceneMusicAllowed() {
    if (TitleMoment() || !Engine.PlayingSceneMusic) return false;
    // A forced sound plays even with AmbientSoundOn off.
    return Engine.AmbientSoundOn || Host().IsForcedAmbientSound(Engine.PrevAmbSound);
}

bool TitleMusicAllowed() {
    return TitleMoment() && Engine.MenuMusicOn && Engine.AmbientSoundOn;
}

}  // namespace

void ResetAmbientMusic() {
    gMasterVolume = 1;
}

void StartAmbientMusic() {
    if (SceneMusicAllowed() && !Engine.AmbientSoundChannel)
        Engine.AmbientSoundChannel = PlaySound(Engine.PrevAmbSound, kSceneMusicLoops);
    if (TitleMusicAllowed() && !Engine.MenuMusicChannel)
        Engine.MenuMusicChannel = PlaySound(Host().TitleMusic(), kTitleMusicLoops, true);
    // Also reached when the music was already playing, so a repeated call adopts a new scene's
    // volume.
    if (Engine.AmbientSoundChannel && Engine.curScene &&
        Engine.AmbientSoundChannel->volume() != Engine.curScene->MusicVolume)
        Engine.AmbientSoundChannel->setVolume(Engine.curScene->MusicVolume);
}

void StopAmbientMusic() {
    // The tests read the present state, so stop the music before changing a switch or state they
    // depend on.
    if (SceneMusicAllowed() && Engine.AmbientSoundChannel) {
        Engine.AmbientSoundChannel->stop();
        Engine.AmbientSoundChannel.reset();
    }
    if (TitleMusicAllowed() && Engine.MenuMusicChannel) {
        Engine.MenuMusicChannel->stop();
        Engine.MenuMusicChannel.reset();
    }
}

double MasterVolume() {
    if (rt::Mixer* m = SoundMixer()) return m->masterVolume();
    return gMasterVolume;
}

void SetMasterVolume(double volume) {
    gMasterVolume = volume;
    if (rt::Mixer* m = SoundMixer()) m->setMasterVolume(volume);
    // After the game is over the volume still changes, but is neither saved nor allowed to start
    // or stop music.
    if (Engine.GameOver) return;
    Host().SaveSettings();
    if (volume == 0)
        StopAmbientMusic();
    else
        StartAmbientMusic();
}

void RestoreMasterVolume(double volume) {
    gMasterVolume = volume;
    if (rt::Mixer* m = SoundMixer()) m->setMasterVolume(volume);
}

void ToggleAudio() {
    // Any volume other than 1 goes to full first: 0.5 becomes 1, and the next toggle gives 0.
    SetMasterVolume(MasterVolume() == 1 ? 0 : 1);
    ShowAudioButtonState();
}

void ShowAudioButtonState() {
    if (rt::Clip* root = Host().Root()) {
        if (auto button = root->descendant("btnAudio")) button->gotoAndStop(MasterVolume() == 0 ? 2 : 1);
    }
}
