#pragma once
// The application around the engine for tests that need only a root clip and
// the test-build switch.

#include "engine/EngineHost.h"
#include "runtime/Clip.h"

class RootTestHost : public EngineHost {
  public:
    rt::Clip* root = nullptr;
    bool testVersion = false;
    rt::Clip* Root() override { return root; }
    bool TestVersion() override { return testVersion; }
};
