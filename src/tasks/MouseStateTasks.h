#pragma once
// MOUSE_STATE tasks: write the input-block set that the pointer dispatcher and
// the inventory read, globally or for one walking character.

class Task;

void ExecMouseState(Task& task);
