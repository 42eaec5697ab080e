#pragma once
// The check Windows test builds make on the pipe paths of the clips the
// pause stopped before they are saved: a path names each level only by its
// instance name, so where two siblings bear the name it follows, a load
// would stop the other clip.

#include "save/StepResult.h"

namespace rt {
class Clip;
}

// Climbing from the clip up to the scene clip (the first ancestor whose name
// holds "mcCuarto") or the root, the first level whose parent has two
// children of that level's name; none when the path is clear.
const rt::Clip* AmbiguousPathLevel(const rt::Clip& clip);

// Test builds on Windows only: halts the engine and gives Failed, which
// abandons the save, when a paused clip's path is ambiguous; else Done.
StepResult CheckPausedClipPaths();
