#pragma once
// The frame loop: an enter-frame handler on mcMain arms the exit-frame
// handler, which does the frame's work once per displayed frame, after the
// clips' frame scripts. A second pair on mcMain2 serves the pause key while
// the title and the start-up load show.

#include <string>

// The save and load step machines and the pause that the autosave asks for;
// the saved-games code installs its own.
class ISaveMachine {
  public:
    virtual ~ISaveMachine() = default;
    // One step of a running save (empty name) or its start (a folder name).
    // Returns 2 on a fatal error.
    virtual int SaveGame(const std::string& folder) = 0;
    // One step of a running load, or its start; 2 means an older,
    // incompatible saved game.
    virtual int LoadGame(const std::string& folder) = 0;
    virtual void RejectIncompatibleSave() = 0;
    // Pauses, saves to the player's slot and resumes by itself.
    virtual void RequestAutoSave() = 0;
    // True while the autosave waits after a save that failed.
    virtual bool AutoSaveHeldBack() { return false; }
};
void SetSaveMachine(ISaveMachine* machine);

void OnEnterFrame();
void OnExitFrame();

// Once the walk grids are done (measured, read, or uploaded by a tester's
// build): caches every drawn item's bounds for the depth order, hides the
// loading clip and starts play.
void StartPlayAfterGrids();
void OnEnterFrame2();
void OnExitFrame2();

// Adds the pair to mcMain (the engine set-up's last act) and removes it (the
// halt, a save with exit). False when the root has no mcMain.
bool AddMainFrameHandlers();
void RemoveMainFrameHandlers();
bool MainFrameHandlersActive();
void AddSecondFrameHandlers();
void RemoveSecondFrameHandlers();
bool SecondFrameHandlersActive();

// The walk-grid phase after the load: one scene after another within the
// slice; starts the game after the last one.
void WalkGridPhase();

// The autosave rule; true when it started an autosave this frame.
bool CheckAutoSave();
