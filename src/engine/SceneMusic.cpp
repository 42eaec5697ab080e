/*
 * Starts, swaps and stops scene music on Engine.AmbientSoundChannel. PrevAmbSound holds the chosen
 * sound, and while it is empty the next play counts as the first. StopSceneMusic leaves it set, so
 * asking for the same sound again starts nothing unless forced.
 */
#include "engine/SceneMusic.h"

#include "engine/AudioProbe.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/SoundEffects.h"
#include "runtime/Mixer.h"
#include "world/Scene.h"

namespace {

void RestartChannel(const std::string& sound) {
    if (Engine.AmbientSoundChannel) {
        Engine.AmbientSoundChannel->stop();
        Engine.AmbientSoundChannel.reset();
    }
    // With AmbientSoundOn off the channel stays empty, yet the music still counts as playing.
    if (Engine.AmbientSoundOn) Engine.AmbientSoundChannel = PlaySound(sound, kSceneMusicLoops);
    Engine.PlayingSceneMusic = true;
}

}  // namespace

void PlaySceneMusic(Scene& scene, const std::optional<std::string>& soundArg, bool keepAsSceneMusic,
                    bool force) {
    std::string sound;
    if (soundArg) {
        sound = *soundArg;
    } else {
        if (scene.AmbientalSound.empty()) return;
        sound = scene.AmbientalSound;
    }
    const bool skip = Host().SkipAudioDetect();
    if (!Engine.PrevAmbSound.empty()) {
        if (sound != Engine.PrevAmbSound || force) {
            if (!skip) RestartChannel(sound);
            Engine.PrevAmbSound = sound;
            if (keepAsSceneMusic) scene.AmbientalSound = sound;
        }
    } else {
        // StopAllAudio clears PlayingSceneMusic, so it has to run before RestartChannel sets it.
        StopAllAudio();
        Engine.PrevAmbSound = sound;
        if (!skip) RestartChannel(sound);
        if (keepAsSceneMusic) scene.AmbientalSound = sound;
    }
    // The volume comes from the current scene, which need not be the one passed in, and is matched
    // even when the music plays on.
    if (Engine.AmbientSoundChannel && Engine.curScene &&
        Engine.AmbientSoundChannel->volume() != Engine.curScene->MusicVolume) {
        Engine.AmbientSoundChannel->setVolume(Engine.curScene->MusicVolume);
    }
}

void StopSceneMusic(Scene& scene) {
    if (!Engine.curScene || Engine.curScene->Name != scene.Name || !Engine.PlayingSceneMusic) return;
    if (Engine.AmbientSoundChannel) {
        Engine.AmbientSoundChannel->stop();
        Engine.AmbientSoundChannel.reset();
    }
    Engine.PlayingSceneMusic = false;
}

void SetAmbientalSound(Scene& scene, const std::string& sound) {
    scene.AmbientalSound = sound;
}
