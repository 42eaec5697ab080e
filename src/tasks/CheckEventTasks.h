#pragma once
// The CHECK_EVENT task: a watcher that the scheduler polls every frame while
// it is armed. When its test holds it fires: its event list is launched as a
// DELAY launches one, the running flows are aborted and its flags are added.
// A TIMER watcher counts down and fires at 0.

class Task;

void ExecCheckEvent(Task& t);
