#pragma once
// Stopping the engine on a content error.

#include <string>

// Sets the halt state (GameOver, pointer blocked) and writes the reason to
// the trace log. The frame loop completes it with the removal of its frame
// handlers.
void HaltEngine(const std::string& reason);
