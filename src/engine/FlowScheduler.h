#pragma once
// The per-frame pass over the running flows: watchers, the delayed launch,
// then every running flow's tasks (the main flow first, then the free flows
// in start order), the link pass and the idle rule.

#include <string>

class Task;

// Called once per processed frame of play by the frame loop.
void ProcessFlows();

// Opacity step of a scene-change fade per frame, in percent.
int FadeStepPercent(const std::string& speed);

// One frame of a running scene change (a task of category "SCENE" in state 1).
void SceneChangeStep(Task& task);
