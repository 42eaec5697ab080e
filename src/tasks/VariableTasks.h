#pragma once
// Handlers of the categories "VAR", "DYNAMIC_TEXT" and "WRITE_LOG". Each does
// its whole work when the task is executed and finishes the task at once.

class Task;

void ExecVar(Task& task);
void ExecDynamicText(Task& task);
void ExecWriteLog(Task& task);
