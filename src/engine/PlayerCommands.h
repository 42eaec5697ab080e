#pragma once
// What the headless player asks of the engine: testing a condition of the
// condition language, and whether the engine is idle or halted. The script commands themselves are in
// frontend/EngineScriptCommands.h.

#include <optional>
#include <string>

// A name that no item has but a clip on the root has ("btnAudio"): the
// player taps it as a clip.
bool NamesRootClipOnly(const std::string& name);

// The condition holds now ("HAVE@FLAG", "IN_SCENE@CUARTO_DOOR", ...); the
// word END_SCREEN holds once the story has ended (StoryEnded).
bool ConditionHolds(const std::string& condition);

// Nothing to wait for: the loading before the title, the start-up load (or a
// saved game's) is over, no flow
// runs or waits to be launched, no scene change is under way and the pointer
// is not blocked.
bool EngineIdle();

// A tap would be ignored now: the pointer is blocked or an event list runs.
bool PointerBlocked();

// The story's end: FINISH_GAME stopped the engine and the root shows the end
// screen.
bool StoryEnded();

// The engine no longer runs: halted, or at the end of the story.
bool EngineStopped();

// "the engine halted: <its last trace-log line>", or nothing while it runs
// and at the end of the story.
std::optional<std::string> EngineHaltReason();
