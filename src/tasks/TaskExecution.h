#pragma once
// The task execution cycle: Task::Execute, Task::FinishTask, Task::Process and
// Task::LaunchTask are defined with it. This header names the categories and
// the shared helpers of the handlers.

#include <string>

#include "tasks/Task.h"

class Task;
class Item;

// Shows a face on the head clip of a character or object.
void ApplyExpression(Task& task, const std::string* face = nullptr, bool keep = false,
                     Item* object = nullptr);

// The one reading of a task value as text ("" for none; numbers in the
// fixed number form; true/false as words).
std::string TaskValueText(const TaskValue& value);
