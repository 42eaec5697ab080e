#pragma once
// Dotted clip paths: the instance names from a child of the root clip down to
// a clip, joined by "." (mcBox3.mcFondo). Saved values name clips by them.

#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Clip;
}

// None for the root itself, for a clip outside the root's tree, and for a
// chain with an unnamed clip or a name holding "." (no path finds it again).
std::optional<std::string> DottedClipPath(const rt::Clip* clip, const rt::Clip* root);
// Walks the names from the root, child by instance name only; null as soon
// as one is missing or empty.
rt::Clip* ResolveDottedPath(rt::Clip* root, std::string_view path);
