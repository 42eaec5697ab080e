#pragma once
// What the load of a saved game asks of the layers above it (the pop-ups,
// the screens and the shell's registries). The application installs its
// own at start-up (SetLoadHooks); until then each call does nothing.

class Item;
class Scene;

class LoadHooks {
  public:
    virtual ~LoadHooks() = default;

    // An item whose clip the clip tree found under another scene's clip.
    virtual void AddMovedItemBase(Item*, Scene* /*clipScene*/, Scene* /*ownScene*/) {}
    virtual void RefreshItemWalkBases() {}
    virtual void RestorePopUps() {}
    virtual void AfterLoadGameFixes() {}
    virtual void BeforeLoadGame() {}
};

LoadHooks& SavedGameLoadHooks();
// Installs the hooks (none: back to the default). They must outlive their use.
void SetLoadHooks(LoadHooks* hooks);
