#pragma once
// The controls of test builds along the bottom of the root: the frame-rate
// buttons with their borders (the visible border marks the chosen rate) and
// the log panel's scroll buttons. Release builds hide them. The pointer
// dispatcher serves them by handler name.

namespace rt {
class Clip;
}

// The root-frame set-up of the title and game frames: the options panel and
// btnRestartGame hidden, btnShowLog only with ShowTaskLog, the frame-rate
// borders hidden but the normal rate's in test builds, the frame-rate
// buttons hidden outside them.
void HideTestControls(rt::Clip& root, bool testBuild);
void HideFpsBorders();
// The chosen rate's border alone, and the stage at that rate from now on,
// also after pauses. 0 stands for the rate the stage had at start-up.
void SelectTestFrameRate(double fps);

// Lines of txtLog on screen; its scroll buttons page by one less.
int LogLinesPerPage();
void OnScrollLogUp();
void OnScrollLogDown();

// Gives the dispatcher the handlers of the frame-rate and scroll buttons.
void InstallTestControlHandlers();
