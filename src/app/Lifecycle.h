#pragma once
// The application's life-cycle: going to the background and back, closing,
// the device back key (and the window's Escape, the same pause key), and the
// privacy-consent window. Also the one place where the states, screens and
// settings files are wired into the shell.

namespace rt {
struct Services;
class Stage;
}  // namespace rt

// Fills the shell's calls (storage, settings, title, panel, end screen,
// hints, privacy window, listeners), the settings writer of the audio switch
// and the screens' handlers that the pointer dispatcher serves by name.
// Call before the document class is constructed.
void InstallGameStates(rt::Services& services);

// The title, panel, end-screen, gear and hint-button handlers that the
// screens' pointer dispatcher serves by name.
void RegisterStatesControls();

// Key listeners on the stage and the application's events.
void InitAppListeners();
void OnAppActivate();
void OnAppDeactivate();
void OnAppExiting();
// key: "Back" or "Escape"; nowMs: the clock.
void OnBackKeyDown(const char* key, double nowMs);
void OnBackKeyUp(const char* key);
void PauseOnDeactivate();

void InitPrivacyWindow();
void OnPrivacyAccepted();
void OnPrivacyPolicyLink();

// Back to the start (listeners forgotten).
void ResetLifecycle();
