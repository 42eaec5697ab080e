#pragma once
// The engine's small registries and services offered to content, to the
// saved-game code and to testers: moved item bases, forced ambient sounds,
// the frame rate and the tester switches. Registries are 1-based with a
// count, like the engine's.

#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "save/CodeStore.h"

class Item;
class Scene;

struct MovedItemBase {
    Item* item = nullptr;
    Scene* clipScene = nullptr;  // the scene whose saved clip tree held the item's clip
    Scene* ownScene = nullptr;
};

// The state of these services that the engine record does not hold.
struct RegistryState {
    std::vector<MovedItemBase> MovedItemBases = std::vector<MovedItemBase>(1);
    int nMovedItemBases = 0;
    std::vector<std::string> ForcedAmbientSounds = std::vector<std::string>(1);
    int nForcedAmbientSounds = 0;
};
RegistryState& Registries();
void ResetRegistries();

// Appends unless an entry for an item of the same ID exists.
void AddMovedItemBase(Item* item, Scene* clipScene, Scene* ownScene);
bool IsMovedItemBase(const Item* item);
// For every entry whose item blocks with its base: free its cells in the
// first scene, block them in the second.
void RefreshItemWalkBases();

bool IsForcedAmbientSound(const std::string& name);

// Sets the stage's frame rate when it differs, remembering it in
// GameFrameRate; test builds take DefaultFrameRate for the authored rate.
void SetFrameRate(double rate);

// Tester buttons.
// Test builds: the switches along the top of the game frame get their click
// handlers (the pause pair, the panel and testing pairs, the flow abort, the
// walk-grid map); the display buttons that nothing answers are hidden. Once,
// after the engine's set-up has shown the switches.
void AttachTesterSwitches();
void OnAbortFlowButton();
void OnFastTestingButton();
void OnNormalTestingButton();
void OnNormalPanelButton();
void OnFastPanelButton();
