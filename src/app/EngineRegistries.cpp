#include "app/EngineRegistries.h"

#include "app/Main.h"
#include "app/ShellCalls.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "runtime/Stage.h"
#include "world/Item.h"

namespace {
RegistryState gRegistries;

rt::Clip* RootChild(const char* name) {
    rt::Clip* root = Main::State().Root;
    return root ? root->childByName(name).get() : nullptr;
}

void Show(const char* name, bool visible) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(visible);
}
}  // namespace

RegistryState& Registries() {
    return gRegistries;
}
void ResetRegistries() {
    gRegistries = RegistryState();
}

bool IsMovedItemBase(const Item* item) {
    if (!item) return false;
    for (int i = 1; i <= gRegistries.nMovedItemBases; ++i)
        if (gRegistries.MovedItemBases[i].item && gRegistries.MovedItemBases[i].item->ID == item->ID)
            return true;
    return false;
}

void AddMovedItemBase(Item* item, Scene* clipScene, Scene* ownScene) {
    if (!item || IsMovedItemBase(item)) return;
    gRegistries.MovedItemBases.push_back({item, clipScene, ownScene});
    ++gRegistries.nMovedItemBases;
}

void RefreshItemWalkBases() {
    auto& update = Shell().UpdateWalkBase;
    if (!update) return;
    for (int i = 1; i <= gRegistries.nMovedItemBases; ++i) {
        const MovedItemBase& e = gRegistries.MovedItemBases[i];
        if (!e.item || !e.item->BaseBlocked) continue;
        update(e.clipScene, e.item, false, false);
        update(e.ownScene, e.item, true, false);
    }
}

bool IsForcedAmbientSound(const std::string& name) {
    for (int i = 1; i <= gRegistries.nForcedAmbientSounds; ++i)
        if (gRegistries.ForcedAmbientSounds[i] == name) return true;
    return false;
}

void SetFrameRate(double rate) {
    rt::Stage* stage = Main::GameStage();
    if ((Switches().TestVersion || Switches().ShowTaskLog) && rate == Main::State().AuthoredFrameRate)
        rate = Engine.DefaultFrameRate;
    if (!stage || stage->frameRate() == rate) return;
    Engine.GameFrameRate = rate;
    stage->setFrameRate(rate);
}

void OnAbortFlowButton() {
    Engine.AbortFlowRequested = true;
}

void OnFastTestingButton() {
    if (rt::Clip* root = Main::State().Root) root->set("FastTesting", true);
    Engine.FastTestingOn = true;
    Show("btnFastTesting", false);
    Show("btnNormalTesting", true);
}

void OnNormalTestingButton() {
    if (rt::Clip* root = Main::State().Root) root->set("FastTesting", false);
    Show("btnFastTesting", true);
    Show("btnNormalTesting", false);
}

void OnNormalPanelButton() {
    Engine.FastPanel = true;
    Show("btnFastPanel", true);
    Show("btnNormalPanel", false);
}

void OnFastPanelButton() {
    Engine.FastPanel = false;
    Show("btnFastPanel", false);
    Show("btnNormalPanel", true);
}
