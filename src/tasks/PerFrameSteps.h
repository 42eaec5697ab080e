#pragma once
// The per-frame steps of the item and clip tasks, called through Task::Process
// by the scheduler: the tweens of a task in state 10 and the step of an ITEM
// play waiting in state 1.

class Task;

// Runs the task's step; false when the task's category and action have none
// here.
bool RunClipTaskStep(Task& task);

// The timed screen: finishes on the pass after its counter reaches ScreenFrames.
void ProcessScreen(Task& task);
// A "TWEEN" move: steps towards the target and ends exactly on it.
void ProcessMove(Task& task);
// The typewriter text on the root's mcXFiles: one character (a whole UTF-8
// sequence) per CharXFileDelay + 1 passes, a hold, then the fade out.
void ProcessXFiles(Task& task);

// Every pass of an ITEM "GOTOANDPLAY" (or "GOTOANDPLAYMC") in state 1. A
// synchronous play whose clip reaches its last frame, or stops, without having
// called the task back finishes there, with a trace-log line, so that a clip
// authored without its key frame cannot hold the event list for ever.
void ProcessItemPlay(Task& task);
