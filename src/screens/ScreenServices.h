#pragma once
// Puts the screens behind the game core's calls to them, and the pointer
// dispatcher on the stage. The game's set-up calls InstallScreenServices once
// the stage has its root.

namespace rt {
class Stage;
}

// The screens that the core reaches through Screens(); a program that runs
// the core without the whole set-up (a test, a benchmark) calls this alone.
void InstallGameScreens();

void InstallScreenServices(rt::Stage& stage);
