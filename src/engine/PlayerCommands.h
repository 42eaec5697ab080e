#pragma once
// What the headless player asks of the engine: tapping an item by its ID,
// testing a condition of the condition language, and whether the engine is
// idle or halted. The script commands themselves are in
// frontend/EngineScriptCommands.h.

#include <optional>
#include <string>

// Starts the item's tap event list as a tap does. The reason when it cannot:
// no such item, not in the current scene, hidden, nothing to run, blocked.
std::optional<std::string> TapItem(const std::string& id);

// A name that no item has but a clip on the root has ("btnAudio"): the
// player taps it as a clip.
bool NamesRootClipOnly(const std::string& name);

// The condition holds now ("HAVE@FLAG", "IN_SCENE@CUARTO_DOOR", ...).
bool ConditionHolds(const std::string& condition);

// No flow runs and none waits to be launched.
bool EngineIdle();

// "the engine halted: <its last trace-log line>", or nothing while it runs.
std::optional<std::string> EngineHaltReason();
