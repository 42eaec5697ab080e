#pragma once
// Visibility conditions of items and characters: each binds a sub-clip of
// the owner's clip to a ClipCondition, and a refresh shows the sub-clip
// exactly while its condition holds.

#include <string>

class Item;
class Scene;
class MovieCharacter;

// path separates instance names with "." ("mcGraph.mcTopDrawer"). An item
// without a clip ignores the call. The owner joins the engine's condition
// lists (and an item its scene's) once.
void AddVisibleCondition(Item& item, const std::string& path, const std::string& conditionText);
void AddVisibleCondition(MovieCharacter& character, const std::string& path,
                         const std::string& conditionText);

// Applies the owner's conditions to its clips now. An item whose clip is
// hidden applies them to its two copies in the inventory bar (the drag copy
// and the box copy of the box that shows it), or not at all when it is not
// in the inventory; a character item also to its clip in the previous scene.
void RefreshVisibility(Item& item);
void RefreshVisibility(MovieCharacter& character);

// The scene's own condition items, in list order.
void RefreshSceneClipConditions(Scene& scene);

void AddConditionItem(Item* item);
void AddConditionCharacter(MovieCharacter* character);

// The flag test of dialog options: "" holds; HAVE and DONTHAVE terms test
// upper-cased flag names; every other kind holds.
bool CheckHaveCondition(const std::string& conditionText);
