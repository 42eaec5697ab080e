#pragma once
// The engine's one sound player and the stop of all audio. Every sound of the
// game goes through PlaySound, which refuses ordinary sounds until the audio
// probe has completed and mutes effects while the player has them off.

#include <memory>
#include <optional>
#include <string>

namespace rt {
class Mixer;
class SoundChannel;
}  // namespace rt

class Task;

// The device's mixer; none (the default, and after a reset) plays nothing.
// The mixer must outlive its use.
void SetSoundMixer(rt::Mixer* mixer);
rt::Mixer* SoundMixer();

// The library name that plays before the audio probe has succeeded.
inline constexpr const char* kAudioProbeSound = "detect_audio";

// Plays the library sound whose name `name` resolves to. Without loops it plays
// once from the start; with loops it starts at startTime (milliseconds) and
// repeats. An effect is muted while SoundEffectsOn is off unless the task
// ignores the volume. None when nothing plays: an empty name, audio not yet
// proven (unless forced or the probe sound), or no library sound of that name
// (written to the trace log). A start the runtime refuses halts test builds.
std::shared_ptr<rt::SoundChannel> PlaySound(const std::string& name, std::optional<int> loops = {},
                                            bool force = false, double startTime = 0, bool asEffect = false,
                                            Task* task = nullptr);

// Stops every sound, ends the sound tasks and forgets that scene or title
// music is meant to play.
void StopAllAudio();
// Stops every sound and drops the music channels; which music is meant
// stays, and the sound tasks keep what they play and where, so that both
// can play on.
void StopAllChannels();
// The sound-task part of StopAllAudio: a waiting "SINCRONO" task finishes.
void EndSoundTasks();

// The pause and resume of every task sound that plays: a paused sound keeps
// its position and its PlayingSound mark, and resumes on a new channel.
void PauseTaskSounds();
void ResumeTaskSounds();
