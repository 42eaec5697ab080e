#pragma once
// The audio probe that lets ordinary sounds play once the device has shown
// that it plays audio, and the title music that starts once per run.

#include <string>

// Plays the probe sound; its completion sets AudioWorks. A probe that cannot
// play leaves AudioWorks false (and every ordinary sound silent).
void DetectAudio();

// Starts the title loop once per run (marked on the root clip as
// TitleMusicStarted): stops all audio, plays `titleMusic` forced when ambient
// sound is on, and marks the title music as meant to play in any case.
void StartMenuMusic(const std::string& titleMusic);

// Loop counts of the two pieces of music.
inline constexpr int kSceneMusicLoops = 9999;
inline constexpr int kTitleMusicLoops = 9999999;
