#pragma once
// The DIALOG task: hands a block name to the dialog controller and waits; the
// controller finishes the task when the conversation ends or is cancelled.

class Task;

void ExecDialog(Task& t);
// The window and its option clips hide; the pointer shows.
void FinishDialog(Task& t);
