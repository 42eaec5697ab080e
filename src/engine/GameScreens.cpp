/*
 * Keeps one unowned pointer to the installed screens; null selects the do-nothing defaults.
 */
#include "engine/GameScreens.h"

namespace {
GameScreens* installed = nullptr;
}  // namespace

GameScreens& Screens() {
    static GameScreens none;
    return installed ? *installed : none;
}

void SetGameScreens(GameScreens* screens) {
    installed = screens;
}
