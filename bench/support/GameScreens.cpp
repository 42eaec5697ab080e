// Every benchmark runs the game core with the game's screens above it, as
// the game's start-up installs them; a benchmark that builds the whole game
// installs them again on the way.
#include "screens/ScreenServices.h"

namespace {
const bool kScreensInstalled = (InstallGameScreens(), true);
}  // namespace
