#pragma once
// Looking up clips by name and reading the pointer, for code that may run
// without a stage.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/Geometry.h"

namespace rt {
class Clip;
}

// The clip's direct child by instance name; null when the clip is null or has
// no such child.
rt::Clip* ChildClip(rt::Clip* clip, std::string_view name);

// Dotted clip paths: the instance names from a child of the root clip down to
// a clip, joined by "." (mcBox3.mcFondo). None for the root itself, for a clip
// outside the root's tree, and for a chain with an unnamed clip or a name
// holding "." (no path finds it again).
std::optional<std::string> DottedClipPath(const rt::Clip* clip, const rt::Clip* root);
// Walks the names from the root, child by instance name only; null as soon
// as one is missing or empty.
rt::Clip* ResolveDottedPath(rt::Clip* root, std::string_view path);

// The stage's pointer; the origin when there is no stage.
rt::Point PointerPosition();
