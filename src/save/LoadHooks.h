#pragma once
// What the load of a saved game asks of the layers above it (the pop-ups,
// the screens and the shell's registries); the application fills these at
// start-up, and each does nothing until then.

#include <functional>

class Item;
class Scene;

struct LoadHooks {
    // An item whose clip the clip tree found under another scene's clip.
    std::function<void(Item*, Scene* clipScene, Scene* ownScene)> AddMovedItemBase;
    std::function<void()> RefreshItemWalkBases;
    std::function<void()> RestorePopUps;
    std::function<void()> AfterLoadGameFixes;
    std::function<void()> BeforeLoadGame;
};
LoadHooks& SavedGameLoadHooks();
