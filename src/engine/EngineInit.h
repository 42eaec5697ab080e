#pragma once
// The engine's one-time set-up at the moment play can begin: overlays hidden,
// the dummy item, event list and task registered first, the frame loop's
// handlers added to mcMain last. A second call stops the engine.

#include <string>
#include <vector>

// The root children without which the engine cannot run.
const std::vector<std::string>& MandatoryRootClips();

void EngineInit();
