#pragma once
// SOUND tasks: "ASINCRONO" plays and goes on, "SINCRONO" holds its event list
// until the sound ends, "STOP" stops the task sounds of a name (or the scene
// music of that name), "SCENE_VOLUME" sets the scene music's volume.
// Task::StopSound, ResumeSound and RemoveSoundListener are defined here.

class Task;

void ExecSound(Task& task);
// The completion listener of a task's channel.
void OnSoundComplete(Task& task);
