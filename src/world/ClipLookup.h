#pragma once
// Looking up clips by name and reading the pointer, for code that may run
// without a stage.

#include <string_view>

#include "runtime/Geometry.h"

namespace rt {
class Clip;
}

// The clip's direct child by instance name; null when the clip is null or has
// no such child.
rt::Clip* ChildClip(rt::Clip* clip, std::string_view name);

// The stage's pointer; the origin when there is no stage.
rt::Point PointerPosition();
