#pragma once
// WALK tasks: send a walking character to the tapped point ("MOUSE"), beside
// another character ("CHARACTER") or to a target point ("TARGET", "ITEM",
// "MOVIE"). The task runs until the walk ends; a walk that cannot start
// finishes it (with "NOT_WALKABLE") or aborts its flow. Without a walker (no
// named character and none in the scene) the walk ends its event list.

class Item;
class Task;

void ExecWalk(Task& t);
// The WALK wrap-up of FinishTask.
void FinishWalk(Task& t);

// The current scene's grid is blocked where the object's clip stands.
bool IsWalkerBlocked(const Item& item);
// Frees the walker's own base when it stands on blocked cells; the bases
// that lifts stay lifted with the task's ReleaseNearBases.
void ReleaseWalkerBase(Item& item, const Task& t);
