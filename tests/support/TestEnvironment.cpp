// Set before any test runs: the window and sound open on SDL's offscreen and
// dummy drivers, and temporary files stay inside this build's folder, so two
// checkouts (or two builds) can run their tests at the same time.

#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TEST_TMPDIR", THIMBRAL_TEST_TMP, 0);
    return true;
}();

}  // namespace
