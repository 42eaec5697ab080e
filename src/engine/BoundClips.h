#pragma once
// Clips whose frame shows a dynamic variable ("the clue of solution n is
// frame n"). A bound clip registers itself once from its first frame; the
// engine keeps the pair by the clip's dotted path from the root clip and
// re-applies the frame whenever the variable is set, after every scene script
// has built its scene, and at the end of loading a saved game. The list only
// grows and is not saved.

#include <optional>
#include <string>

namespace rt {
class Clip;
}

// Test builds refuse a clip left unnamed in the content (its name holds
// "instance"): the clip stops and the engine halts. Otherwise the binding is
// added once; before any scene exists the clip stops where it is, later it
// takes the variable's frame at once.
void BindClipFrameToVariable(rt::Clip& clip, const std::string& variable);

// Stops the clip at the frame the variable's value names (a number is a frame
// number, any other text a label) and gives that value. Without a value,
// while playing, a test build stops the clip at frame 1 and a build with the
// task log halts; nothing is given.
std::optional<std::string> ApplyBoundFrame(rt::Clip& clip, const std::string& variable);

// Every binding of the variable, or every binding when none is named.
void RefreshBoundClips(const std::optional<std::string>& variable = std::nullopt);

bool IsBoundVariable(const std::string& variable);
void AddVarClipBinding(const std::string& path, const std::string& variable);
bool HasVarClipBinding(const std::string& path, const std::string& variable);
