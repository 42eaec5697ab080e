#pragma once
// Conditional branches: the condition language of CONDITIONAL tasks.
//
// A condition is terms joined by ";", all required, tested left to right;
// the first failing term ends the test. A term is a kind, "@" and a value, or
// a bare kind. "ELSE" as the whole condition is always taken.

#include <string>

class Task;
class ConditionBranch;

enum class ConditionResult {
    Holds,
    Fails,
    Halted,  // a content error stopped the engine
};

// Tests one branch's condition for the task (whose event list gives the
// target and dragged items). A term of no known kind halts the engine.
ConditionResult TestCondition(Task& task, ConditionBranch& branch);

// Runs a CONDITIONAL task: starts the target of the first branch that holds
// and finishes the task; with no such branch it finishes and halts the engine.
void ExecConditional(Task& task);
