#pragma once
// The item sub-steps run after an ITEM action (new texts, graph frame, owner)
// and the per-frame tween steps of alpha, rotation and size. A tween ends
// exactly on its target and finishes its task in that frame.

class Task;

void ItemInfoStep(Task& task);
void ItemOwnerStep(Task& task);
void ProcessAlpha(Task& task);
void ProcessRotate(Task& task);
void ProcessResize(Task& task);

// One step of a two-value tween (a move or a resize): the task's current
// values advance by their deltas; each value to show stops on its target once
// reached, and the task should finish when both are done.
struct TargetStep {
    double x = 0, y = 0;
    bool xDone = false, yDone = false;
};
TargetStep StepTowardTarget(Task& task);
