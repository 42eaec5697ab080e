#pragma once
// What the game core asks of the screens above it: the pop-up bubbles and
// PANEL texts, the clips of SCREEN tasks, the two menus, the options panel
// of the pause and the pointer's press handler. The screens install theirs
// at start-up (InstallGameScreens); until then every call does nothing and
// shows nothing.

#include <optional>
#include <string>

namespace rt {
class Clip;
class Stage;
}  // namespace rt
class Friend;
class Item;
class Task;

class GameScreens {
  public:
    virtual ~GameScreens() = default;

    // A text of the source ("INV", "DRAG", "DIALOG", "PANEL") in the kind's
    // style at the anchor, in the free flow's pop-up and at a placement when
    // given; 1 when shown.
    virtual int ShowPopUp(const std::string& /*text*/, rt::Clip* /*anchor*/, const std::string& /*source*/,
                          const std::string& /*kind*/, bool /*freeFlow*/ = false,
                          const std::optional<std::string>& /*placement*/ = {}) {
        return 0;
    }
    // The frames a text stays on screen.
    virtual int TextDuration(const std::string& /*text*/) { return 0; }

    // The PANEL task's text in its flow's slot, and the end of either slot's
    // text; per frame, the slots' timers and the bubbles kept off the gear.
    virtual void ShowPanelText(Task&) {}
    virtual void CancelPanel() {}
    virtual void CancelPanelFreeFlow() {}
    virtual void ProcessPopUpTimers() {}
    virtual void FixPopUpOverlap() {}

    // The clip a SCREEN task names, and the menus a MENU task waits on.
    virtual void ShowScreenTask(Task&) {}
    virtual void ShowSceneMenu(Item*, Task&) {}
    virtual void ShowInventoryMenu(Friend*, Task&) {}

    // A dialog option's clip stops or starts taking taps; per frame, the
    // characters' heads show their expressions.
    virtual void UnhookOptionClick(rt::Clip& /*option*/, rt::Clip* /*button*/) {}
    virtual void HookOptionClick(rt::Clip& /*option*/, rt::Clip* /*button*/) {}
    virtual void UpdateHeads() {}

    // The options panel as the pause shows it, and the save it arms.
    virtual void ShowOptionsPanel() {}
    virtual void ShowPanelButtons(bool) {}
    virtual void RequestSave() {}

    // A click on a terrain object's clip (test builds): the walk there,
    // unless the release that made the click has served it already.
    virtual void ClickTerrain(rt::Clip&) {}

    // The caption of what lies under a resting pointer, brought up to date.
    virtual void UpdateHoverCaption() {}

    // The pointer dispatcher's press handler on the stage.
    virtual void AttachPressHandler(rt::Stage&) {}
    virtual void RemovePressHandler() {}
};

GameScreens& Screens();
// Installs the screens (none: back to the default). They must outlive their use.
void SetGameScreens(GameScreens* screens);
