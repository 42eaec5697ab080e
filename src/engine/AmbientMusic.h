#pragma once
// The audio switch for the music that belongs to the moment (scene music in
// play, the title music on the title screen and while the game loader shows)
// and the master volume of the sound button.

#include <string>

// Starts that music unless its channel already exists; keeps an existing
// scene-music channel at the current scene's volume.
void StartAmbientMusic();
// Drops that music's channel; which music is meant is kept.
void StopAmbientMusic();
// 0 or 1. Unless the game is over, writes the settings and stops (0) or
// starts (1) the music.
void SetMasterVolume(double volume);
double MasterVolume();
// The volume the settings file kept, back at start-up: nothing is written and
// no music starts or stops.
void RestoreMasterVolume(double volume);
// The sound button btnAudio: toggles the master volume and shows frame 2
// while silent, frame 1 otherwise.
void ToggleAudio();
// Sends btnAudio to the frame of the current volume.
void ShowAudioButtonState();
// The master volume back at 1 (a new game, a test).
void ResetAmbientMusic();
