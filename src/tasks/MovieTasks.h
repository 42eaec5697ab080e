#pragma once
// MOVIE tasks: the visual actions on any clip named by a path.

class Task;

void ExecMovie(Task& task);
// Finds the clip of MovieName (from the root, else from the current scene)
// into CurrentMovie. On false the task has been finished when finishOnFail is
// set.
bool ResolveClip(Task& task, bool finishOnFail);
