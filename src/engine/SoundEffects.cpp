#include "engine/SoundEffects.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "runtime/Mixer.h"
#include "tasks/Task.h"

namespace {

rt::Mixer* gMixer = nullptr;

}  // namespace

void SetSoundMixer(rt::Mixer* mixer) {
    gMixer = mixer;
}

rt::Mixer* SoundMixer() {
    return gMixer;
}

std::shared_ptr<rt::SoundChannel> PlaySound(const std::string& name, std::optional<int> loops, bool force,
                                            double startTime, bool asEffect, Task* task) {
    if (name.empty()) return nullptr;
    if (!force && !Engine.AudioWorks && name != kAudioProbeSound) return nullptr;
    const std::string resolved = ResolveText(name, task);
    if (resolved.empty() || !gMixer) return nullptr;

    const bool muted = asEffect && !Engine.SoundEffectsOn && !(task && task->IgnoreSoundVolume);
    const double volume = muted ? 0 : 1;
    std::shared_ptr<rt::SoundChannel> channel;
    try {
        channel =
            loops ? gMixer->play(resolved, startTime, *loops, volume) : gMixer->play(resolved, 0, 1, volume);
    } catch (const std::exception& e) {
        if (Host().TestBuild()) HaltEngine("PlaySound: " + resolved + " could not start: " + e.what());
        return nullptr;
    }
    if (!channel) TraceLog("PlaySound: no sound named \"" + resolved + "\"");
    return channel;
}

void StopAllAudio() {
    StopAllChannels();
    EndSoundTasks();
    Engine.PlayingSceneMusic = false;
    Engine.MenuMusicOn = false;
}

void StopAllChannels() {
    // The probe only finds out whether sound works, and nobody hears it; cut
    // short it would never complete, and no sound would play for the rest of
    // the run (the game's first music stops all audio, often within the
    // probe's 200 ms).
    if (gMixer) gMixer->stopAll(Engine.AudioProbeChannel.get());
    // Stopped channels are gone: a later start of the music makes new ones.
    Engine.AmbientSoundChannel.reset();
    Engine.MenuMusicChannel.reset();
}

void EndSoundTasks() {
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        Task* t = Engine.SoundTasks[k];
        if (!t || !t->PlayingSound) continue;
        const bool sync = t->Action == "SINCRONO";
        if (t->SoundChannel) {
            if (sync) t->RemoveSoundListener();
            t->SoundChannel->stop();
            t->SoundChannel.reset();
        }
        if (sync) t->FinishTask();
        t->PlayingSound = false;
    }
}

void PauseTaskSounds() {
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        if (Task* t = Engine.SoundTasks[k]; t && t->PlayingSound) t->StopSound();
    }
}

void ResumeTaskSounds() {
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        if (Task* t = Engine.SoundTasks[k]; t && t->PlayingSound) t->ResumeSound();
    }
}
