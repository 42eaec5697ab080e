/*
 * Switches which character is steered in a scene. The former one gets its pointer events back, is
 * hidden if it stands elsewhere and has its walk base updated; then the scene's character fields
 * are set together.
 */
#include "engine/CharacterPlacement.h"
#include "engine/Factories.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"

namespace {
bool StandsElsewhere(const Item& item, const Scene* scene) {
    return !item.MovieCharacter || item.MovieCharacter->CurrentScene != scene;
}
}  // namespace

void Scene::SetCurrentCharacter(const std::string& itemName, bool keepScene, bool refreshTerrain,
                                bool skipMouseState) {
    const bool isCurrentScene = Engine.curScene && Engine.curScene->Name == Name;
    // Choosing the character already set only moves it here, unless keepScene, and reapplies its
    // pointer limits.
    if (CurCharacter && *CurCharacter == itemName) {
        if (!keepScene && Personaje) MoveCharacterToScene(Personaje->name(), this);
        if (!skipMouseState && isCurrentScene) ApplyCharacterMouseState();
        return;
    }
    Item* item = ::FindItem(itemName);
    if (!item) return;
    if (refreshTerrain) UpdateWalkBase(*this, *item, false);
    // The steered character takes no pointer events itself; the former one regains them below if
    // it has a MouseFriend and is not blocked.
    item->RemoveMouseEvents();

    if (Item* old = CurCharacterItem) {
        if (!old->MouseClickBlocked && old->MouseFriend) old->AddMouseEvents();
        const Item* currentActive = Engine.curScene ? Engine.curScene->CurCharacterItem : nullptr;
        bool hide = false;
        if (!currentActive) {
            hide = StandsElsewhere(*old, this);
        } else if (old->ID != currentActive->ID && old->MovieCharacter && old->MovieCharacter->CurrentScene) {
            // A former character that is also the current scene's active one never gets here, so
            // it stays visible.
            hide = old->MovieCharacter->CurrentScene != this;
        }
        if (hide && old->mc) old->mc->setVisible(false);
        // Runs after the hiding above because the clip's visibility is passed on to the walk base.
        if (!old->AlwaysWalkable) UpdateWalkBase(*this, *old, old->mc && old->mc->visible());
        old->ActiveCharacter = false;
    }

    CurCharacter = itemName;
    CurCharacterItem = item;
    Personaje = item->mc;
    item->ActiveCharacter = true;
    if (!skipMouseState && isCurrentScene) ApplyCharacterMouseState();
}
