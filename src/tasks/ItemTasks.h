#pragma once
// ITEM tasks: show, hide, play and stop a scene object's clips, fade, resize
// and flag it. A "SYNC" play finishes when the object's graphic calls its
// task back from a key frame.

class Task;

void ExecItem(Task& task);
// Finds the object and its clips (mcTarget, CurrentMovie) and rewrites the
// GOTOAND actions for whole-clip objects. On false the task has been finished
// when finishOnFail is set.
bool ResolveItem(Task& task, bool finishOnFail);
