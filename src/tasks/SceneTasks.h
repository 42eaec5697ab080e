#pragma once
// SCENE tasks: scene changes (a cut, a cross-fade or a fade through black,
// stepped by the scheduler) and the scene-music actions.

class Task;

void ExecScene(Task& task);
