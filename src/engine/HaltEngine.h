#pragma once
// Stopping the engine on a content error or at the end of the story.

#include <functional>
#include <string>

// Sets GameOver, blocks every kind of pointer interaction (SetAllBlocks) and
// writes the reason to the trace log. The halt is not undone within a run.
void HaltEngine(const std::string& reason);
// The name the task checks use for the same operation.
inline void StopEngine(const std::string& reason) {
    HaltEngine(reason);
}

// The six pointer switches take the state; the eight item lists become "".
void SetAllBlocks(bool state);

// Runs at every halt before GameOver is set: the frame loop registers the
// removal of its frame handlers and of the root's pointer-down handler here.
void SetHaltHandlers(std::function<void()> removeHandlers);
