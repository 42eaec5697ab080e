#pragma once
// Frame go-tos by a resolved frame text: a whole number is a frame number,
// anything else a label. A frame the clip lacks changes nothing.

#include <string>

#include "tasks/Task.h"

namespace rt {
class Clip;
}

bool GotoClipFrame(rt::Clip& clip, const std::string& frame, bool play);
// The clip's playing mark (the engine's own, beside the runtime's state).
void MarkPlaying(rt::Clip& clip, bool playing);

// A clip by path: "Main.Root." paths and plain dotted paths from the root
// clip, else from the current scene's clip.
rt::Clip* FindClipByPath(const std::string& path);

// The task value as the handlers read it.
bool ValueAsBool(const TaskValue& v);
double ValueAsNumber(const TaskValue& v);
std::string ValueAsText(const TaskValue& v);
