#pragma once
// A scene remembers where its clip was and how large it was drawn, so that a
// scene change (and the zoom task) can leave it and find it again.

#include <string>

namespace rt {
class Clip;
}

class Scene;

// Turns the scene clip's pointer input off and remembers its position and scale.
void SaveViewState(Scene& scene);
// Puts the clip back where it was remembered and turns its pointer input on.
void RestoreViewState(Scene& scene);

class Item;
class Task;

// Turns a character to a facing by sending its clip to the frame label of the
// action and facing ("Stand_Front", "Walk_Lateral", ...), mirroring it when
// the side frames face the other way. Without an item, the scene's active
// character. A frozen item keeps its pose unless forced.
void SetOrientation(Scene& scene, const std::string& direction, Item* item = nullptr, bool force = false,
                    const std::string& action = "Stand", Task* task = nullptr);

// Places a character item at start-up: its expression, shown and turned in
// its character's start scene, hidden elsewhere.
void PlaceCharacter(const std::string& itemName, const std::string& expression, const std::string& direction,
                    rt::Clip* startPoint, const std::string& startScaleSign);
