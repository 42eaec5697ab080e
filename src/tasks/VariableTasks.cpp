/*
 * Carries out the tasks that change script variables and on-screen text fields. For VAR, ExecVar
 * works out the variable's name and ApplyVarAction offers the action to SetValue, SaveFact,
 * Calculate and EditText in turn. A helper returns true once it recognises the action, even when
 * bad input made it store nothing. Input that is not a number is logged and leaves the variable as
 * it was.
 */
#include "tasks/VariableTasks.h"

#include <cmath>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/HaltEngine.h"
#include "engine/NumberText.h"
#include "engine/RandomDraws.h"
#include "engine/TraceLog.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"

namespace {

// A value that holds none of these three types reads as empty text, which ExecVar then reports as
// naming no variable.
std::string ValueText(const TaskValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return NumberToText(*d);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return {};
}

void LogNotANumber(const Task& task, const std::string& what, const std::string& text) {
    TraceLog("VAR " + task.Action + " in task " + task.ID + ": " + what + " is not a number: \"" + text +
             "\"; the variable is left unchanged");
}

// Stores current (op) operand when both read as numbers and the result is a
// number; otherwise logs and stores nothing.
void Arithmetic(Task& task, const std::string& name, const std::string& current,
                const std::function<double(double)>& op) {
    std::optional<double> number = ParseNumber(current);
    if (!number) return LogNotANumber(task, "the value of " + name, current);
    const double result = op(*number);
    // Adding 1e308 to 1e308 overflows to infinity and is refused here. The log shows the value
    // before the operation, not the result.
    if (!std::isfinite(result)) return LogNotANumber(task, "the result for " + name, NumberToText(*number));
    SetDynamicVarNumber(name, result);
}

// Logs a failure itself, so the caller only has to stop when it gets no number.
std::optional<double> Operand(Task& task) {
    const std::string text = ResolveText(task.VarValue, &task);
    std::optional<double> number = ParseNumber(text);
    if (!number) LogNotANumber(task, "the operand", text);
    return number;
}

// SET and SET_RANDOM; false for another action.
bool SetValue(Task& task, const std::string& name) {
    const std::string& action = task.Action;
    if (action == "SET") {
        SetDynamicVar(name, ResolveText(task.VarValue, &task));
    } else if (action == "SET_RANDOM") {
        // The range is parsed as written, without the ResolveText call that SET makes, so it must
        // be a literal number.
        std::optional<double> n = ParseNumber(task.VarValue);
        if (!n) {
            LogNotANumber(task, "the range", task.VarValue);
            // True although nothing was stored: the action was recognised. Returning false would
            // let ApplyVarAction go on to its last line and store a value in a variable called
            // SET_RANDOM.
            return true;
        }
        // Gives whole numbers from 1: a range of 6 and a draw of 0.5 give floor(3) + 1 = 4.
        SetDynamicVarNumber(name, std::floor(*n * RandomUniform()) + 1);
    } else {
        return false;
    }
    return true;
}

// The SAVE_ actions keep a fact of the game; false for another action.
bool SaveFact(Task& task, const std::string& name) {
    const std::string& action = task.Action;
    if (action == "SAVE_STOCK") {
        // When the item is not found the variable keeps its old value, and the action still counts
        // as handled. The scene, group, graph and character lookups below follow the same rule.
        if (const Item* item = FindItem(ResolveText(task.ItemName.value_or(""), &task), &task)) {
            SetDynamicVarNumber(name, item->InvMultipleCount);
        }
    } else if (action == "SAVE_FAMILY_CURRENT_SCENE") {
        if (const SceneGroup* group = FindSceneGroup(ResolveText(task.SceneChange().FamilyName, &task))) {
            // A group that exists but has no current scene stores the word "undefined", which
            // scripts can tell apart from a variable left unchanged.
            SetDynamicVar(name, group->CurrentScene.value_or("undefined"));
        }
    } else if (action == "SAVE_ITEM_GRAPH_FRAME") {
        const Item* item = FindItem(ResolveText(task.ItemName.value_or(""), &task), &task);
        rt::ClipPtr graph = item && item->mc ? item->mc->childByName("mcGraph") : nullptr;
        if (graph) SetDynamicVarNumber(name, graph->currentFrame());
    } else if (action == "SAVE_DRAGGED_ITEM") {
        // Unlike the lookups around it, this one overwrites the variable with empty text when
        // DRAGGED_ITEM is not set, so an earlier item's name does not linger.
        SetDynamicVar(name, GetDynamicVar("DRAGGED_ITEM").value_or(""));
    } else if (action == "SAVE_CURRENT_SCENE") {
        if (Engine.curScene) SetDynamicVar(name, Engine.curScene->Name);
    } else if (action == "SAVE_CURRENT_CHARACTER") {
        if (Engine.curScene && Engine.curScene->Personaje)
            SetDynamicVar(name, Engine.curScene->Personaje->name());
    } else if (action == "SAVE_INVENTORY_VISIBLE") {
        SetDynamicVarBool(name, Inventario.Visible);
    } else {
        return false;
    }
    return true;
}

// INC, DEC, ADD and ABS_DIFF; false for another action.
bool Calculate(Task& task, const std::string& name, const std::string& current) {
    const std::string& action = task.Action;
    if (action == "INC") {
        Arithmetic(task, name, current, [](double v) { return v + 1; });
    } else if (action == "DEC") {
        Arithmetic(task, name, current, [](double v) { return v - 1; });
    } else if (action == "ADD" || action == "ABS_DIFF") {
        // The current value is tested before the operand is resolved, so when both are bad only
        // the variable's own value is logged.
        if (!ParseNumber(current)) {
            LogNotANumber(task, "the value of " + name, current);
            return true;
        }
        std::optional<double> operand = Operand(task);
        if (!operand) return true;
        // ABS_DIFF stores the distance between the two numbers: 3 with an operand of 10 gives 7,
        // as does 10 with 3.
        const bool add = action == "ADD";
        Arithmetic(task, name, current,
                   [&](double v) { return add ? v + *operand : std::fabs(v - *operand); });
    } else {
        return false;
    }
    return true;
}

// CONCAT, REMOVE_SEMICOLON and DELETE; false for another action.
bool EditText(Task& task, const std::string& name, const std::string& current) {
    const std::string& action = task.Action;
    if (action == "CONCAT") {
        SetDynamicVar(name, current + ResolveText(task.VarValue, &task));
    } else if (action == "REMOVE_SEMICOLON") {
        // Takes off one semicolon at most: "a;b;" becomes "a;b" and "a;;" becomes "a;". The empty
        // test must come first because back() needs at least one character.
        if (!current.empty() && current.back() == ';')
            SetDynamicVar(name, current.substr(0, current.size() - 1));
    } else if (action == "DELETE") {
        DeleteDynamicVar(name);
    } else {
        return false;
    }
    return true;
}

// Any other action names a variable that takes the task's value as written.
void ApplyVarAction(Task& task, const std::string& raw, const std::string& name) {
    // An unset variable reads as its own name. INC on an unset "coins" thus finds the text
    // "coins", logs that it is not a number and stores nothing, so a counter has to be SET first.
    const std::string current = GetDynamicVar(name, &task).value_or(name);
    // The chain stops at the first helper that knows the action, so no more than one of them acts
    // on a task.
    if (SetValue(task, name) || SaveFact(task, name) || Calculate(task, name, current) ||
        EditText(task, name, current))
        return;
    // Stores the unresolved text: action SCORE with value "5" puts "5" into the variable SCORE.
    SetDynamicVar(task.Action, raw);
}

}  // namespace

void ExecVar(Task& task) {
    const std::string raw = ValueText(task.val);
    // Tested on the raw text, before resolving could replace the placeholder. A value such as
    // "<hero>" halts the engine, and the task is deliberately left unfinished on this path.
    if (raw.size() >= 2 && raw.front() == '<' && raw.back() == '>') {
        HaltEngine("VAR task " + task.ID + " names its variable by a placeholder: " + raw);
        return;
    }
    const std::string name = ResolveText(raw, &task, true);
    if (name.empty()) {
        TraceLog("VAR " + task.Action + " in task " + task.ID + " names no variable");
    } else {
        ApplyVarAction(task, raw, name);
    }
    // Reached after a missing name or a refused calculation too, so a bad VAR task does not hold
    // up its list.
    task.FinishTask();
}

void ExecDynamicText(Task& task) {
    ScriptValue target = ResolveValue(ValueText(task.val), &task);
    // The target must resolve to a clip that has a text field. Otherwise the problem is logged and
    // the task still finishes.
    rt::TextField* field = target.IsClip() ? target.clip->textField() : nullptr;
    if (!field) {
        TraceLog("DYNAMIC_TEXT in task " + task.ID + ": no text field at " + ValueText(task.val));
    } else {
        // Resolved before the action is looked at, so this happens for CLEAR as well, which does
        // not use it. An action other than these three leaves the field as it is.
        const std::string operand = ResolveText(ValueText(task.Movie().SecondValue), &task);
        if (task.Action == "CONCAT") {
            field->appendText(operand);
        } else if (task.Action == "SET") {
            field->setText(operand);
        } else if (task.Action == "CLEAR") {
            field->setText("");
        }
    }
    task.FinishTask();
}

// Writes nothing and finishes at once, so the tasks after it can go on.
void ExecWriteLog(Task& task) {
    task.FinishTask();
}
