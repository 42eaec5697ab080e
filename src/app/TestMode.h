#pragma once
// The tester's design view. While it is on, the engine and the scene world
// leave their auxiliary clips visible and draw the walk map.

class TestMode {
  public:
    static bool TestModeActive();
    // On hides the root's mcFondoNegro and mcCortina, off shows them; a
    // missing clip is skipped.
    static void SetTestModeActive(bool on);
    static inline bool NoTerrainMap = false;
    static void Reset();

  private:
    static inline bool active_ = false;
};
