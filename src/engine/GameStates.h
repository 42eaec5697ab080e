#pragma once
// The game states and the pause. A pause or resume request only raises a
// flag; PauseStep (play) or PauseKeyStep (title and start-up load) carry it
// out over the following frames: the panel shows first, the clips that were
// playing are found and frozen, and only then does the frame rate drop to 1.
// All state lives in the engine record (Engine.h, "Game states and pausing").

#include <string>

namespace rt {
class Clip;
}

// The saves that the pause and the panels ask for; the saved-games code
// installs its own. StartSave begins the save of a player's slot (it sets
// SavingGame; the frame loop carries it on).
class ISaveRequests {
  public:
    virtual ~ISaveRequests() = default;
    virtual void StartSave(const std::string& player) = 0;
    // Empties the saved game; SlotCount becomes 0.
    virtual void DiscardSavedGame() = 0;
};
void SetSaveRequests(ISaveRequests* requests);
ISaveRequests* SaveRequests();
// The save of "Player1" on the paused frame that PauseStep picks.
void StartSaveOnPause();

// Asks for a pause, or for its end when one is on. Ignored during a
// transition or while a save-on-pause waits.
void RequestPause();
// Repeats a deactivation pause that was not taken; run every processed frame.
void CheckResume();
// One step of the play-time machine; true when the frame belongs to the pause.
bool PauseStep();
// One step of the title-time machine; true while it handles a request.
bool PauseKeyStep();
// Enter and leave the pause at once.
void PauseGame();
void RestartGame();
// What the frame loop does when a save that went through the pause has
// ended (without exit): the panel comes back with its rows when the
// application is in the background or ShowMenuAfterSave is set, otherwise
// play resumes.
void EndSaveOnPause();

void ToggleExitMenu();
// The pause from the options or hint button, opened on the same tap when
// the engine runs.
void OpenPauseFromButton();
void OnSetupButton();
void OnHintButton();
// The tester's pause and continue buttons.
void OnTesterPauseButton();

// The root's pointer position on the clip (its shape with `shape`).
bool HitTest(rt::Clip* clip, bool shape = false);
// The pointer dispatcher's press handler on the stage.
void AddMouseDownListener();
void RemoveMouseDownListener();

void StopFlowClips(bool stop);
void PauseSceneClips(int mode);
void ResumePausedClips();
void StopSoundTasks();
void ResumeSoundTasks();
void FinishOpenMenus();
// Every voice whose line's sound plays stops it, and plays it on from there.
void PauseVoices();
void ResumeVoices();
