/*
 * Plays and stops the sounds of SOUND tasks. `ExecSound` starts a sound through `PlayAsync`, which
 * finishes its task at once, or `PlaySync`, which leaves it open until the channel's listener
 * calls `OnSoundComplete`. SoundChannel and PlayingSound in the task tell whether it still has a
 * sound, and `StopTaskSounds` finds its targets by them. StopSound keeps the position that
 * ResumeSound later plays on from.
 */
#include "tasks/SoundTasks.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "engine/SceneMusic.h"
#include "engine/SoundEffects.h"
#include "engine/ValueResolution.h"
#include "runtime/Mixer.h"
#include "tasks/ClipFrames.h"
#include "tasks/Task.h"
#include "world/Scene.h"

namespace {

void AttachListener(Task& t) {
    if (!t.SoundChannel) return;
    Task* task = &t;
    // The listener holds a bare pointer to the task, so it must be detached before the task is
    // destroyed.
    t.SoundChannel->onComplete = [task] { OnSoundComplete(*task); };
}

void StopTaskSounds(Task& t) {
    const std::string wanted = ResolveText(t.SoundName, &t);
    bool stopped = false;
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        // The list counts from 1; both its counter and its real size bound the loop.
        Task* other = Engine.SoundTasks[k];
        if (!other || !other->PlayingSound || !other->SoundChannel) continue;
        if (ResolveText(other->SoundName, other) != wanted) continue;
        // Detached before the stop, so that the listener cannot finish the task as well; the task
        // is finished once, below.
        other->SoundChannel->onComplete = nullptr;
        other->SoundChannel->stop();
        other->SoundChannel.reset();
        other->PlayingSound = false;
        other->FinishTask();
        stopped = true;
    }
    Scene* cur = Engine.curScene;
    // Scene music is stopped only when no task sound had the name.
    if (!stopped && Engine.PlayingSceneMusic && cur && cur->AmbientalSound == t.SoundName)
        StopSceneMusic(*cur);
}

void PlayAsync(Task& t) {
    Engine.SoundTask = &t;
    t.SoundChannel = PlaySound(t.SoundName, t.SoundLoops, false, 0, true, &t);
    t.PlayingSoundID = t.SoundName;
    // Stays set after the task has finished, so that a later "STOP" still finds the sound.
    t.PlayingSound = true;
    AttachListener(t);
    t.FinishTask();
}

void PlaySync(Task& t) {
    // Cleared so that a task run again does not carry over a stall counted in its last run.
    t.StalledFrames = 0;
    t.LastSoundPosition = -1;
    Engine.SoundTask = &t;
    t.SoundChannel = PlaySound(t.SoundName, t.SoundLoops, false, 0, true);
    t.PlayingSoundID = t.SoundName;
    t.PlayingSound = true;
    if (t.SoundChannel) {
        AttachListener(t);
        return;
    }
    // Missing content must not hold the event list: the task goes on, and
    // only test builds stop on it.
    t.PlayingSound = false;
    t.FinishTask();
    if (Host().TestBuild()) HaltEngine("SOUND SINCRONO " + t.ID + ": no sound \"" + t.SoundName + "\"");
}

}  // namespace

void ExecSound(Task& t) {
    if (!Engine.AudioWorks) {
        // Without audio, SilentWait lengthens the wait at the end in place of the sound.
        if (t.SilentWait > 0) t.EndWaitFrames += t.SilentWait;
        t.FinishTask();
        return;
    }
    if (t.StopAllAudio) StopAllAudio();
    if (t.Action == "ASINCRONO") {
        PlayAsync(t);
    } else if (t.Action == "SINCRONO") {
        PlaySync(t);
    } else if (t.Action == "SCENE_VOLUME") {
        Engine.SceneMusicVolume = ValueAsNumber(t.val);
        if (Engine.AmbientSoundChannel && Engine.AmbientSoundChannel->volume() != Engine.SceneMusicVolume)
            Engine.AmbientSoundChannel->setVolume(Engine.SceneMusicVolume);
        t.FinishTask();
    } else if (t.Action == "STOP") {
        StopTaskSounds(t);
        t.FinishTask();
    } else {
        // No script writes another action; finishing keeps its list from
        // waiting for ever.
        t.FinishTask();
    }
}

void OnSoundComplete(Task& t) {
    if (t.SoundChannel) t.SoundChannel->onComplete = nullptr;
    t.PlayingSound = false;
    t.SoundChannel.reset();
    // An "ASINCRONO" task finished when its sound began. The state test keeps a "SINCRONO" task
    // already done from finishing twice.
    if (t.Action == "SINCRONO" && t.State != Task::StateDone) t.FinishTask();
}

void Task::RemoveSoundListener() {
    if (SoundChannel) SoundChannel->onComplete = nullptr;
}

void Task::StopSound() {
    if (SoundChannel) {
        // Read while the channel is still there; it is released below.
        PlayingSoundPosition = SoundChannel->positionMs();
        SoundChannel->onComplete = nullptr;
        SoundChannel->stop();
    }
    SoundChannel.reset();
}

// A sound played once goes on from the saved position; one with another loop count starts again at
// 0 with its full count.
void Task::ResumeSound() {
    // A sound that played when the game paused (or was saved) plays on, also
    // before a continued game's audio probe has ended; one that cannot play
    // again counts as ended, so that no list waits for it.
    if (SoundLoops == 1)
        SoundChannel = PlaySound(SoundName, 1, true, PlayingSoundPosition, true);
    else
        SoundChannel = PlaySound(SoundName, SoundLoops, true, 0, true);
    if (!SoundChannel) {
        OnSoundComplete(*this);
        return;
    }
    AttachListener(*this);
}
