/*
 * Keeps the 1-based tables of moved item bases and forced ambient sounds, and serves the frame
 * rate and the tester buttons. AddMovedItemBase fills the first table, and RefreshItemWalkBases
 * later goes through it to correct the walk grids. The tester buttons mostly set switches in
 * Engine or on the root, and AttachTesterSwitches connects them in test builds.
 */
#include "app/EngineRegistries.h"

#include "app/Main.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "engine/GameStates.h"
#include "runtime/Stage.h"
#include "world/Item.h"
#include "world/TerrainUpload.h"
#include "world/WalkGrid.h"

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
    // A fresh record also brings back the blank slot 0 that the 1-based loops rely on.
    gRegistries = RegistryState();
}

bool IsMovedItemBase(const Item* item) {
    if (!item) return false;
    // Items are compared by ID and not by address, so two objects with the same ID count as one
    // entry.
    for (int i = 1; i <= gRegistries.nMovedItemBases; ++i)
        if (gRegistries.MovedItemBases[i].item && gRegistries.MovedItemBases[i].item->ID == item->ID)
            return true;
    return false;
}

void AddMovedItemBase(Item* item, Scene* clipScene, Scene* ownScene) {
    if (!item || IsMovedItemBase(item)) return;
    // The vector's size stays one above the count: the first entry lands in slot 1 and the count
    // becomes 1.
    gRegistries.MovedItemBases.push_back({item, clipScene, ownScene});
    ++gRegistries.nMovedItemBases;
}

void RefreshItemWalkBases() {
    for (int i = 1; i <= gRegistries.nMovedItemBases; ++i) {
        const MovedItemBase& e = gRegistries.MovedItemBases[i];
        if (!e.item || !e.item->BaseBlocked) continue;
        // Freeing comes before blocking. If both scenes are the same one, the reverse order would
        // leave the item's cells free.
        if (e.clipScene) UpdateWalkBase(*e.clipScene, *e.item, false, false);
        if (e.ownScene) UpdateWalkBase(*e.ownScene, *e.item, true, false);
    }
}

bool IsForcedAmbientSound(const std::string& name) {
    for (int i = 1; i <= gRegistries.nForcedAmbientSounds; ++i)
        if (gRegistries.ForcedAmbientSounds[i] == name) return true;
    return false;
}

void SetFrameRate(double rate) {
    rt::Stage* stage = Main::GameStage();
    // The rate is replaced before it is compared with the stage's. If the authored rate were 24
    // and the default 30, a test build asked for 24 would set 30, while a request for 12 would
    // stay 12.
    if ((Switches().TestVersion || Switches().ShowTaskLog) && rate == Main::State().AuthoredFrameRate)
        rate = Engine.DefaultFrameRate;
    // An unchanged rate, or no stage, also leaves GameFrameRate as it was.
    if (!stage || stage->frameRate() == rate) return;
    Engine.GameFrameRate = rate;
    stage->setFrameRate(rate);
}

void AttachTesterSwitches() {
    if (!Switches().TestVersion && !Switches().ShowTaskLog) return;
    const std::pair<const char*, void (*)()> switches[] = {
        {"btnPauseGame", OnTesterPauseButton},   {"btnContinueGame", OnTesterPauseButton},
        {"btnFastPanel", OnFastPanelButton},     {"btnNormalPanel", OnNormalPanelButton},
        {"btnFastTesting", OnFastTestingButton}, {"btnNormalTesting", OnNormalTestingButton},
        {"btnAbortFlow", OnAbortFlowButton},     {"btnShowMap", [] { DrawTerrainMap(true); }},
    };
    for (const auto& [name, handler] : switches) {
        rt::Clip* button = RootChild(name);
        // The mark on the clip keeps a second call from adding a second listener, which would run
        // the handler twice per click. A newly made button has no mark and is connected.
        if (!button || button->has("TesterSwitchLive")) continue;
        button->set("TesterSwitchLive", true);
        button->setUseHandCursor(true);
        button->addPointerListener(rt::PointerEventType::Click, [fn = handler](rt::PointerEvent& e) {
            e.stopPropagation();
            fn();
        });
    }
    // These would show what this build does not record: a button that does
    // nothing is not offered.
    for (const char* name : {"btnShowActions", "btnShowVars", "btnShowMouse", "btnShowAux", "btnShowPanel",
                             "btnShowInv", "btnShowVis"})
        Show(name, false);
}

void OnAbortFlowButton() {
    // This only raises a request; no flow is ended inside the click itself.
    Engine.AbortFlowRequested = true;
}

void OnFastTestingButton() {
    if (rt::Clip* root = Main::State().Root) root->set("FastTesting", true);
    Engine.FastTestingOn = true;
    // One button of the pair is hidden as the other appears, so that a single one is on offer.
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
