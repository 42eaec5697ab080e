#pragma once
// Small operations on authored clips: the pause's record of playing clips,
// the countdown clips' copy for the saved game, drawn bounds, the pointer
// over the two menus, and closing the two pop-up text boxes.

#include <string>

#include "runtime/Geometry.h"

namespace rt {
class Clip;
}

// Visits the container's children from the front down, depth first, and
// numbers the timeline clips. Mode 1 records their frames; mode 2 sends every
// clip whose frame moved since mode 1 back to it, stopped, and lists it in
// PausedClips. The display tree must not change between the two passes.
void RecordClipFrames(rt::Clip* container, int mode);

// Copies the countdown clips' visibility, alpha and text into the engine.
void SnapshotTimerWidgets();

struct ClipBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};
// The clip's bounds in root coordinates.
ClipBounds VisibleBounds(const rt::Clip& clip);

bool IsMouseOverSceneMenu();
bool IsMouseOverInventoryMenu();

// Closes pop-up 1 (pop-up 2 with freeFlow) unless it shows a PANEL text and
// the source is not "PANEL"; returns 0 when refused, 1 otherwise.
int ClosePopUp(const char* source = "", bool freeFlow = false);
// Hides the pop-up and clears its source and saved visibility.
void HidePopUp(bool freeFlow = false);

// Which way a character standing at its clip's origin faces to look at the
// target ("FRONT", "BACK", "LEFT" or "RIGHT").
std::string DirectionTo(const rt::Clip& character, const rt::Clip& target);
