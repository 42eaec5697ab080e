#pragma once
// A scene remembers where its clip was and how large it was drawn, so that a
// scene change (and the zoom task) can leave it and find it again.

class Scene;

// Turns the scene clip's pointer input off and remembers its position and scale.
void SaveViewState(Scene& scene);
// Puts the clip back where it was remembered and turns its pointer input on.
void RestoreViewState(Scene& scene);
