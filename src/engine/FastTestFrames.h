#pragma once
// The tester's fast mode with its skip-animations switch (the root flags
// FastTesting and FastTestingSkipAnimations): clips that a task would play
// go straight to the frame registered for them and stop there.

#include <string>

// The frame registered for the key "<scene clip>|<clip>|<frame label>", or -1.
int FastTestFrame(const std::string& sceneClip, const std::string& clip, const std::string& frameLabel);
// Registers (or replaces) the frame that the key stands for.
void AddFastTestFrame(const std::string& sceneClip, const std::string& clip, const std::string& frameLabel,
                      int frame);
// Both root switches are on.
bool SkipAnimations();
