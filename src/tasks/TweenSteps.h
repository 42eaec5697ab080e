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
