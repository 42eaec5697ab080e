/*
 * Connects the game core to the screens through one object whose overrides hand each call to a
 * free function. InstallGameScreens registers that object with the core; InstallScreenServices
 * does the same and then attaches the release and press handlers to the stage it is given. The
 * object holds no data, so whatever a call changes lives behind the functions it reaches.
 */
#include "screens/ScreenServices.h"

#include "engine/GameScreens.h"
#include "screens/DialogOptions.h"
#include "screens/Menus.h"
#include "screens/OptionsPanel.h"
#include "screens/PanelTexts.h"
#include "screens/PointerDispatcher.h"
#include "screens/PopUps.h"
#include "screens/TaskScreens.h"
#include "world/ClipUtilities.h"

namespace {

class ScreenLayer final : public GameScreens {
  public:
    int ShowPopUp(const std::string& text, rt::Clip* anchor, const std::string& source,
                  const std::string& kind, bool freeFlow,
                  const std::optional<std::string>& placement) override {
        // The leading :: picks the free function, since the bare name finds this override. Task
        // stays null and rounded unset, as the core's call carries neither.
        return ::ShowPopUp({.text = text,
                            .anchor = anchor,
                            .source = source,
                            .kind = kind,
                            .freeFlow = freeFlow,
                            .placement = placement});
    }
    // Without the :: this would call itself without end, as would the other overrides that share
    // name and parameters with their function.
    int TextDuration(const std::string& text) override { return ::TextDuration(text); }
    void UnhookOptionClick(rt::Clip& option, rt::Clip* button) override {
        ::UnhookOptionClick(option, button);
    }
    void HookOptionClick(rt::Clip& option, rt::Clip* button) override { ::HookOptionClick(option, button); }
    void UpdateHeads() override { ::UpdateHeads(); }
    void ShowPanelText(Task& task) override { ::ShowPanelText(task); }
    void CancelPanel() override { ::CancelPanel(); }
    void CancelPanelFreeFlow() override { ::CancelPanelFreeFlow(); }
    void ProcessPopUpTimers() override { ::ProcessPopUpTimers(); }
    void FixPopUpOverlap() override { ::FixPopUpOverlap(); }
    void ShowScreenTask(Task& task) override { ::ShowScreenTask(task); }
    void ShowSceneMenu(Item* target, Task& task) override { ::ShowSceneMenu(target, task); }
    void ShowInventoryMenu(Friend* list, Task& task) override { ::ShowInventoryMenu(list, task); }
    void ShowOptionsPanel() override { ::ShowOptionsPanel(); }
    void ShowPanelButtons(bool visible) override { ::ShowPanelButtons(visible); }
    void RequestSave() override { ::RequestSave(); }
    void AttachPressHandler(rt::Stage& stage) override { ::AttachPressHandler(stage); }
    void RemovePressHandler() override { ::RemovePressHandler(); }
    void ClickTerrain(rt::Clip& clip) override { ClickTerrainClip(clip); }
    void UpdateHoverCaption() override { ::UpdateHoverCaption(); }
};

}  // namespace

void InstallGameScreens() {
    // Being static, the object outlives this call, so the pointer handed to the core stays valid
    // and a repeated call hands over the same object.
    static ScreenLayer screens;
    SetGameScreens(&screens);
}

void InstallScreenServices(rt::Stage& stage) {
    InstallGameScreens();
    AttachReleaseHandler(stage);
    AttachPressHandler(stage);
}
