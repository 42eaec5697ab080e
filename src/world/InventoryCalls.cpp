#include "world/InventoryCalls.h"

namespace {

InventoryCalls Defaults() {
    InventoryCalls c;
    c.ShowPopUp = [](const std::string&, const std::string&, const std::string&, rt::Clip*) {};
    c.ClosePopUp = [](bool) {};
    c.HidePopUp = [] {};
    c.IsMouseOverSceneMenu = [] { return false; };
    c.IsMouseOverInventoryMenu = [] { return false; };
    c.PlayForcedSound = [](const std::string&) {};
    return c;
}

InventoryCalls calls = Defaults();

}  // namespace

InventoryCalls& InventoryServices() {
    return calls;
}

void ResetInventoryCalls() {
    calls = Defaults();
}
