#pragma once
// The pop-up, menu and sound calls of the inventory, in one table so that
// tests can watch them. The defaults are the game's own: the core's pop-up,
// menu and sound operations, and the screens' pop-ups through Screens().

#include <functional>
#include <string>

namespace rt {
class Clip;
}

struct InventoryCalls {
    // Shows text as a caption of the source ("INV", "DRAG") with the
    // background style, anchored at the clip.
    std::function<void(const std::string& text, const std::string& source, const std::string& background,
                       rt::Clip* anchor)>
        ShowPopUp;
    // Closes the main pop-up (the free flows' one with freeFlow) unless it
    // shows a panel text.
    std::function<void(bool freeFlow)> ClosePopUp;
    // Hides the main pop-up unconditionally.
    std::function<void()> HidePopUp;
    std::function<bool()> IsMouseOverSceneMenu;
    std::function<bool()> IsMouseOverInventoryMenu;
    // Plays a library sound once as an effect, even with effects off.
    std::function<void(const std::string& name)> PlayForcedSound;
};

InventoryCalls& InventoryServices();
// Puts the defaults back.
void ResetInventoryCalls();
