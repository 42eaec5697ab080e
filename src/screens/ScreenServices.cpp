#include "screens/ScreenServices.h"

#include "screens/PanelTexts.h"
#include "screens/PointerDispatcher.h"
#include "screens/PopUps.h"
#include "world/ClipUtilities.h"
#include "world/InventoryCalls.h"

void InstallScreenServices(rt::Stage& stage) {
    InventoryCalls& calls = InventoryServices();
    calls.ShowPopUp = [](const std::string& text, const std::string& source, const std::string& kind,
                         rt::Clip* anchor) { ShowPopUp(text, anchor, source, kind); };
    calls.ClosePopUp = [](bool freeFlow) { ClosePopUp("", freeFlow); };
    calls.HidePopUp = [] { HidePopUp(); };
    calls.IsMouseOverSceneMenu = IsMouseOverSceneMenu;
    calls.IsMouseOverInventoryMenu = IsMouseOverInventoryMenu;
    calls.UpdateHoverCaption = [] { UpdateHoverCaption(); };
    AttachReleaseHandler(stage);
    AttachPressHandler(stage);
}
