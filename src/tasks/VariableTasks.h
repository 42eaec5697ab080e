#pragma once
// Handlers of the categories "VAR", "DYNAMIC_TEXT" and "WRITE_LOG". Each does
// its whole work when the task is executed and finishes the task at once.

#include <functional>

class Task;

void ExecVar(Task& task);
void ExecDynamicText(Task& task);
void ExecWriteLog(Task& task);

// The uniform [0, 1) source of "SET_RANDOM"; a seeded one makes runs
// reproducible. An empty function restores the default source.
void SetVariableRandomSource(std::function<double()> uniform);
