#pragma once
// A scene's music on the engine's one ambient channel. A change to a scene
// with the music already playing lets it play on without a restart.

#include <optional>
#include <string>

class Scene;

// Plays `sound` (the scene's own music when none is given; nothing when the
// scene has none) unless it is already the chosen music and not forced. With
// keepAsSceneMusic the sound becomes the scene's own music. The very first
// music of a run stops every other sound first.
void PlaySceneMusic(Scene& scene, const std::optional<std::string>& sound = {}, bool keepAsSceneMusic = false,
                    bool force = false);
// Stops the music when this scene is current and its music is meant to play;
// the chosen music is kept, so only a forced play restarts it.
void StopSceneMusic(Scene& scene);
// Names the scene's music without starting or stopping anything.
void SetAmbientalSound(Scene& scene, const std::string& sound);
