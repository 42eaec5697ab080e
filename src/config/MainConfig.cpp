/*
 * Keeps the run's two configuration records; a reset assigns the defaults in place, so references
 * already handed out stay valid.
 */
#include "config/MainConfig.h"

namespace {
MainSwitches gSwitches;
FirstFrameConfig gFrameConfig;
}  // namespace

MainSwitches& Switches() {
    return gSwitches;
}
FirstFrameConfig& FrameConfig() {
    return gFrameConfig;
}
void ResetMainConfig() {
    gSwitches = MainSwitches();
    gFrameConfig = FirstFrameConfig();
}
