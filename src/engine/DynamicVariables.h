#pragma once
// The engine's named variables. Values are texts; the lists live in the
// engine record (DynamicVars, DynamicVarsValue, nDynamicVars), 1-based.

#include <optional>
#include <string>

class Task;

// Creates the variable or replaces its value, then refreshes what depends on
// it (the current scene's clip conditions, the characters', bound clips). The
// name is resolved literal-only first ("<X>" pieces, "*X").
void SetDynamicVar(const std::string& name, const std::string& value);
// A number is stored as its text, a Boolean as "true" or "false".
void SetDynamicVarNumber(const std::string& name, double value);
void SetDynamicVarBool(const std::string& name, bool value);

// The value, the answer for the pseudo-names "DRAGGED_ITEM", "TARGET" and
// "TARGET_ITEM" (from the task's event list), or nothing when not set.
std::optional<std::string> GetDynamicVar(const std::string& name, Task* task = nullptr);

// Removes the variable unless a clip is bound to it; later slots move down.
void DeleteDynamicVar(const std::string& name);

// The variable's 1-based slot, or nothing.
std::optional<int> FindDynamicVar(const std::string& name);

// The variable that holds the code the player typed on the keypad. Its value
// is player text: it is never resolved as a name or a clip path.
inline constexpr const char* PlayerCodeVariable = "CLAVE_INGRESADA";
bool HoldsPlayerText(const std::string& name);
