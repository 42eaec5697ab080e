#pragma once
// WALK tasks: send a walking character to the tapped point ("MOUSE"), beside
// another character ("CHARACTER") or to a target point ("TARGET", "ITEM",
// "MOVIE"). Without a walker (no named character and none in the scene) the
// walk ends its event list and nothing else happens.

class Task;

void ExecWalk(Task& t);
// The WALK wrap-up of FinishTask.
void FinishWalk(Task& t);
