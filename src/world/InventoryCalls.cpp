/*
 * Holds the one table through which the inventory reaches pop-ups, menus and sounds, filled with
 * the game's own operations at start-up and again on reset.
 */
#include "world/InventoryCalls.h"

#include "engine/GameScreens.h"
#include "engine/SoundEffects.h"
#include "world/ClipUtilities.h"

namespace {

InventoryCalls Defaults() {
    InventoryCalls c;
    // The screen call takes the anchor second, whereas the table passes it last.
    c.ShowPopUp = [](const std::string& text, const std::string& source, const std::string& background,
                     rt::Clip* anchor) { Screens().ShowPopUp(text, anchor, source, background); };
    c.ClosePopUp = [](bool freeFlow) { ::ClosePopUp("", freeFlow); };
    c.HidePopUp = [] { ::HidePopUp(); };
    c.IsMouseOverSceneMenu = [] { return ::IsMouseOverSceneMenu(); };
    c.IsMouseOverInventoryMenu = [] { return ::IsMouseOverInventoryMenu(); };
    c.PlayForcedSound = [](const std::string& name) { PlaySound(name, {}, true, 0, true); };
    return c;
}

InventoryCalls calls = Defaults();

}  // namespace

// The reference gives callers the live table, so a replaced entry works from the next call on.
InventoryCalls& InventoryServices() {
    return calls;
}

void ResetInventoryCalls() {
    calls = Defaults();
}
