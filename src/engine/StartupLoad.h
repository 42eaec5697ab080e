#pragma once
// The start-up load: nineteen steps run once per program, cut into slices of
// at most TimeSliceMs of work per frame. A slot of work (one scene, one item)
// is never interrupted; at least one is done per frame.

// Starts a new slice at the host clock's current time.
void StartTimeSlice();
// More than TimeSliceMs since the slice began (exactly the limit is not expired).
bool TimeSliceExpired();

// Runs as much of the load as fits into one slice, from LoadStepIndex on.
void LoadStep();
// Test builds on Windows run the start-up load and each save at 350 frames
// a second; nothing happens elsewhere.
void RaiseTestFrameRateOnWindows();

// The time-sliced steps; each returns true when its last slot is done.
bool RunSceneScripts();
bool PrepareSceneItems();
bool InitSceneGrids();
void CollectTriggerScenes();
// Load step 19: the pop-ups, the dialog window's options and the two menus
// made ready, all hidden; the pointer stays blocked until play begins.
void PrepareScreenClips();
void RefreshStartVisibility();
