/*
 * Keeps the ordered list of carried items and the boxes of the bar that show them. A gained item
 * goes to the front of Items; a lost one is marked Used and stays in the list until PurgeUsedItem
 * erases it, so a regained item can take up its old entry. List membership goes by ID, not by
 * pointer. Boxes remember an item and its list index, which RefreshBoxes rewrites and ReindexBoxes
 * repairs after an erase. The boxes have to be registered before a refresh can show anything.
 */
#include "world/Inventario.h"

#include <algorithm>

#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "engine/HintTable.h"
#include "world/InventoryCalls.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"

InventarioState Inventario;

void ResetInventario() {
    Inventario = InventarioState{};
}

Item* BoxItem(const rt::Clip& box) {
    return box.ref<Item>("Item");
}

int BoxItemIndex(const rt::Clip& box) {
    // A box without an ItemIndex reads as -1, the same value that AddBox and EmptyBox store for a
    // box that shows nothing.
    return static_cast<int>(box.get("ItemIndex").asNumber(-1));
}

rt::Clip* InventarioState::Box(int index) const {
    if (index < 0 || index >= static_cast<int>(Boxes.size())) return nullptr;
    return Boxes[index];
}

void RegisterInventoryBoxes(rt::Clip& root) {
    for (int n = 1; n <= 28; ++n) {
        const std::string name = "mcBox" + std::to_string(n);
        rt::ClipPtr box = root.childByName(name);
        if (!box) {
            HaltEngine("inventory: the root clip has no " + name);
            return;
        }
        Inventario.AddBox(box.get(), n <= 14 ? "UP" : "DOWN");
        // AddBox halts the engine when a box lacks a part and returns normally, so the loop has to
        // look at GameOver to stop registering.
        if (Engine.GameOver) return;
    }
}

namespace {

// An entry in Items alone does not mean the item is carried, since used items stay listed; both
// flags have to agree.
bool Held(const Item& item) {
    return item.InInventory && !item.Used;
}

bool InList(const Item* item) {
    return std::any_of(Inventario.Items.begin(), Inventario.Items.end(),
                       [&](const Item* e) { return e && e->ID == item->ID; });
}

void FreeWalkBase(Item& item) {
    if (item.Scene) UpdateWalkBase(*item.Scene, item, false);
}

void HideSceneClip(Item& item) {
    if (item.mc) item.mc->setVisible(false);
}

}  // namespace

void InventarioState::AddBox(rt::Clip* box, const std::string& position) {
    rt::ClipPtr show = box->childByName("mcShowBox");
    rt::ClipPtr drag = box->childByName("mcDragBox");
    rt::ClipPtr fondo = box->childByName("mcFondo");
    rt::ClipPtr borde = box->childByName("mcBorde");
    if (!show || !drag || !fondo || !borde) {
        HaltEngine("inventory: box " + box->name() + " lacks mcShowBox, mcDragBox, mcFondo or mcBorde");
        return;
    }
    ++nBoxes;
    // The index is 0-based while nBoxes is already counted up: the first box gets 0 and nBoxes
    // becomes 1.
    box->set("BoxIndex", nBoxes - 1);
    box->setRef<Item>("Item", nullptr);
    box->set("ItemIndex", -1);

    if (rt::ClipPtr counter = box->childByName("txtCounter")) {
        counter->setVisible(false);
        counter->setMouseEnabled(false);
    }

    rt::ClipPtr self = box->shared_from_this();
    fondo->set("Position", position);
    // The three children point back to their box through "Parent", which is how a tap on a
    // background finds the box it belongs to.
    for (const rt::ClipPtr& c : {show, drag, fondo}) c->set("Parent", self);
    box->setRef<InventarioState>("Parent", this);

    if (rt::ClipPtr border = drag->childByName("mcBorder")) border->setVisible(false);
    // The drag copy lies over the box's picture; with touch, selecting an item
    // hides it for good, so it starts hidden: a new game and a continued one
    // show the bar alike.
    drag->setVisible(false);
    borde->setVisible(false);
    fondo->setVisible(Host().Velmora());
    if (rt::Clip* msg = RootChild("mcMsgInvBorde")) msg->setVisible(false);

    for (const rt::ClipPtr& c : {show, drag, borde, fondo}) {
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
    }

    // Boxes, ShowBoxes, DragBoxes, BoxGraphs and DragGraphs share one index, so each registration
    // must append to all five. The two graph entries start null, which marks the box as not yet
    // filled.
    Boxes.push_back(box);
    ShowBoxes.push_back(show.get());
    BoxGraphs.push_back(nullptr);
    DragGraphs.push_back(nullptr);
    drag->setWidth(show->width());
    drag->setHeight(show->height());
    drag->setX(show->x());
    drag->setY(show->y());
    DragBoxes.push_back(drag.get());
}

void InventarioState::AddItem(Item* item, std::optional<bool> moveFirst,
                              const std::optional<std::string>& owner, bool refresh) {
    if (!item || !item->mc || !item->mc->hasLabel("Inventory")) return;
    // Without an explicit wish, a single item moves to the front, while a stack does so only when
    // its count is 0; a further unit leaves the order as it was.
    const bool first = moveFirst.value_or(!item->IsMultiple || item->InvMultipleCount == 0);
    if (first) MoveItemFirst(item);

    if (!item->IsMultiple && Held(*item)) {
        if (refresh) RefreshBoxes(0, 0);
        return;
    }
    if (item->IsMultiple) {
        // The held state is read before the count changes. A stack already carried only grows, up
        // to MaxStack: 98 becomes 99, and 99 stays 99.
        const bool wasHeld = Held(*item);
        item->InvMultipleCount = std::min(item->InvMultipleCount + 1, MaxStack);
        if (wasHeld) {
            if (refresh) RefreshBoxes(0, 0);
            return;
        }
    }

    if (owner) {
        item->Owner = owner;
    } else if (Engine.curScene && Engine.curScene->Personaje) {
        item->Owner = Engine.curScene->Personaje->name();
    }

    // A used item that is still listed is revived in place. Inserting it again would list its ID
    // twice.
    if (item->Used && InList(item)) {
        item->InInventory = true;
        item->Used = false;
        HideSceneClip(*item);
        if (refresh) RefreshBoxes(0, 0);
        FreeWalkBase(*item);
        return;
    }

    Items.insert(Items.begin(), item);
    nItems = static_cast<int>(Items.size());
    HideSceneClip(*item);
    FreeWalkBase(*item);
    item->InInventory = true;
    item->Used = false;
    RefreshBoxes(0, 0);
    MarkHintsByInventory();
}

void InventarioState::MoveItemFirst(Item* item) {
    if (!item) return;
    auto it = std::find_if(Items.begin(), Items.end(), [&](const Item* e) { return e && e->ID == item->ID; });
    if (it == Items.end()) return;
    // The pointer is saved before the erase, which invalidates the iterator.
    Item* entry = *it;
    Items.erase(it);
    Items.insert(Items.begin(), entry);
}

void InventarioState::RemoveItem(Item* item, bool refresh) {
    if (!item || !item->InInventory) return;
    if (item->Used && (!item->IsMultiple || item->InvMultipleCount == 0)) return;

    // Shown in a box or not (beyond the 28th entry, or filtered by owner), a
    // loss takes one unit: marking a hidden stack used would hide its other
    // units and count the next gain on top of the lost one.
    if (item->IsMultiple) item->InvMultipleCount = std::max(0, item->InvMultipleCount - 1);
    // A stack of 3 drops to 2 and stays carried; a stack of 1 drops to 0 and is marked used like a
    // single item.
    if (!item->IsMultiple || item->InvMultipleCount == 0) {
        item->Used = true;
        item->InInventory = false;
    }
    if (refresh) RefreshBoxes(0, 0);

    // After the refresh fewer boxes may be filled. With three left, a selection in box 3 now
    // points at an empty box, which ValidateSelection lets pass, so it is cleared here.
    if (ItemDragged && BoxDragged >= nBoxesVisible) ClearSelection();
}

void InventarioState::RemoveAllItems() {
    const std::vector<Item*> entries = Items;  // RemoveItem may refresh; the list stays
    for (Item* e : entries) {
        if (e && e->InInventory) RemoveItem(e, false);
    }
    RefreshBoxes(0, 0);
}

void InventarioState::PurgeUsedItem(Item* item) {
    // An item that is carried, or was not used up, keeps its entry.
    if (!item || !item->Used || item->InInventory) return;
    const size_t before = Items.size();
    std::erase_if(Items, [&](const Item* e) { return e && e->ID == item->ID; });
    if (Items.size() != before) {
        item->Used = false;
        item->InInventory = false;
        item->InventoryGraph = nullptr;
        // The count follows the list even if an ID was listed twice.
        nItems = static_cast<int>(Items.size());
    }
    // Erasing an entry shifts the later ones: what stood at index 3 may now stand at 2, and the
    // boxes still hold the old number.
    ReindexBoxes();
}

void InventarioState::ReindexBoxes() {
    for (size_t k = 0; k < Items.size(); ++k) {
        if (!Items[k]) continue;
        for (rt::Clip* box : Boxes) {
            const Item* shown = BoxItem(*box);
            if (BoxItemIndex(*box) != -1 && shown && shown->ID == Items[k]->ID)
                box->set("ItemIndex", static_cast<int>(k));
        }
    }
}

int InventarioState::FindBoxOfItem(const Item* item) const {
    if (!item) return -1;
    for (size_t b = 0; b < Boxes.size(); ++b) {
        const int index = BoxItemIndex(*Boxes[b]);
        // ItemIndex can be -1 or point past a list that has shrunk, so the range is tested before
        // the lookup.
        if (index < 0 || index >= static_cast<int>(Items.size())) continue;
        if (Items[index] && Items[index]->ID == item->ID) return static_cast<int>(b);
    }
    return -1;
}

bool InventarioState::HasItemOwnedBy(const std::string& owner, const Item* item) const {
    return item && Held(*item) && item->Owner && *item->Owner == owner;
}
