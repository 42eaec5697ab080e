// The bar: filling the boxes from the list, showing and moving the bar, and
// the captions of the boxes.

#include <cstdlib>

#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "runtime/Library.h"
#include "world/ClipLookup.h"
#include "world/Inventario.h"
#include "world/InventoryCalls.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/VisibilityConditions.h"

namespace {

// Owner rule of the refresh.
bool OwnerAdmits(const Item& item, bool displayOwner) {
    rt::Clip* character = Engine.curScene ? Engine.curScene->Personaje : nullptr;
    // With no character to compare against, the plain bar admits every item, even one with
    // ForceOwner, and the owner view admits none.
    if (!character) return !displayOwner;
    const bool owned = item.Owner && *item.Owner == character->name();
    // Outside the owner view, only items with ForceOwner need to belong to the current character.
    // In the owner view each item must belong to him unless AllOwners is set.
    if (!displayOwner) return !item.ForceOwner || owned;
    return owned || item.AllOwners;
}

// Sends an mcGraph to a frame given as a label or a number; false on failure.
bool GotoGraphFrame(rt::Clip& graph, const std::string& frame) {
    char* end = nullptr;
    const long n = std::strtol(frame.c_str(), &end, 10);
    // The text counts as a number only if strtol consumed all of it: "12" goes to frame 12, while
    // "12b" is looked up as a label. An empty text would also leave end at the terminator, so it
    // is excluded first.
    if (!frame.empty() && end && *end == '\0') return graph.gotoAndStop(static_cast<int>(n));
    return graph.gotoAndStop(frame);
}

// One copy of an item's box graphic, sized to the box; null after a halt.
rt::ClipPtr MakeBoxGraph(Item& item, const std::string& suffix, double width, double height) {
    rt::Library* library = Inventario.SymbolLibrary;
    rt::ClipPtr graph =
        library && library->has(item.ExportMovieName) ? library->instantiate(item.ExportMovieName) : nullptr;
    if (!graph) {
        HaltEngine("inventory: item " + item.ID + " names no library symbol \"" + item.ExportMovieName +
                   "\"");
        return nullptr;
    }
    graph->setName(item.mc->name() + suffix);
    if (!graph->gotoAndStop("Inventory")) {
        HaltEngine("inventory: symbol " + item.ExportMovieName + " of item " + item.ID +
                   " has no frame \"Inventory\"");
        return nullptr;
    }
    graph->setHeight(height);
    graph->setWidth(width);
    rt::ClipPtr mcGraph = graph->childByName("mcGraph");
    if (!mcGraph) {
        HaltEngine("inventory: symbol " + item.ExportMovieName + " of item " + item.ID + " has no mcGraph");
        return nullptr;
    }
    if (mcGraph->totalFrames() > 1) {
        mcGraph->setRef<Task>("Task", Engine.DummyTask);
        GotoGraphFrame(*mcGraph, item.curGraphFrame);
    }
    // The drop area is hidden but stays in the graph, because OverHeldItem and FindFallbackTarget
    // look it up by name for their hit tests.
    if (rt::ClipPtr drag = graph->childByName("mcDrag")) drag->setVisible(false);
    // The background is made transparent instead of being removed: StartBoxDrag and SelectItem use
    // it as the anchor of the caption.
    if (rt::ClipPtr fondo = graph->childByName("mcFondo")) fondo->setAlpha(0);
    return graph;
}

void RemoveGraph(rt::ClipPtr& graph) {
    if (graph) graph->removeFromParent();
    graph = nullptr;
}

}  // namespace

void InventarioState::RefreshBoxes(int firstBox, int firstIndex) {
    if (!Refresh) return;
    // The items are detached from the boxes first and filled in anew below. Boxes before firstBox
    // keep what they show.
    ClearBoxItems(firstBox);
    int next = firstBox;
    const int count = static_cast<int>(Items.size());
    // Each pass walks the list from firstIndex and goes on filling where the last one stopped. A
    // list of a plain item A, an always-first item B and an always-second item C thus shows as B,
    // C, A.
    for (int pass = 1; pass <= 4; ++pass) {
        if (pass == 4 && !Engine.curScene) {
            HaltEngine("inventory: refresh of the boxes without a current scene");
            return;
        }
        for (int k = firstIndex; k < count && next < nBoxes; ++k) {
            Item* item = Items[k];
            // Used entries remain in Items, so they have to be skipped here; k is still the index
            // in the full list and is stored as such in the box.
            if (!item || !item->mc || item->Used) continue;
            const bool inPass = pass == 1   ? item->AlwaysFirstInInventory
                                : pass == 2 ? item->AlwaysSecondInInventory
                                : pass == 3
                                    ? item->AlwaysThirdInInventory
                                    : !item->AlwaysFirstInInventory && !item->AlwaysSecondInInventory &&
                                          !item->AlwaysThirdInInventory;
            if (!inPass || !OwnerAdmits(*item, DisplayOwner)) continue;
            FillBox(next++, k);
            // FillBox reports a missing symbol or frame only by halting the engine, so the halt is
            // checked after each fill.
            if (Engine.GameOver) return;
        }
    }
    nBoxesVisible = next;
    for (int b = next; b < nBoxes; ++b) EmptyBox(b);

    // The screen check comes first: once it has hidden the bar, the test below fails and the boxes
    // stay hidden. Hiding also drops the selection.
    if (Engine.ScreenTask) SetInventoryVisible(false);
    if (rt::Clip* bar = RootChild("mcFondoInventario"); bar && bar->visible()) SetInventoryVisible(true);
    // The selected box may now show a different item, which only becomes known after all boxes are
    // filled.
    ValidateSelection();
}

void InventarioState::FillBox(int b, int index) {
    rt::Clip* box = Box(b);
    if (!box || index < 0 || index >= static_cast<int>(Items.size()) || !Items[index]) return;
    Item& item = *Items[index];
    rt::Clip* show = ShowBoxes[b];
    rt::Clip* drag = DragBoxes[b];
    // The graphs of an earlier fill are taken out first; otherwise the new ones would be added on
    // top of them.
    RemoveGraph(BoxGraphs[b]);
    RemoveGraph(DragGraphs[b]);

    // ClearBoxItems has hidden the counters, so only a stack of two or more brings its own back.
    if (rt::Clip* counter = ChildClip(box, "txtCounter");
        counter && item.IsMultiple && item.InvMultipleCount > 1) {
        counter->setVisible(true);
        if (rt::TextField* field = counter->textField())
            field->setText(std::to_string(item.InvMultipleCount));
    }

    // Measured in the box's own coordinates, after the old graph has gone and before the new one
    // is added, so a previous item's picture does not affect the size.
    const rt::Rect size = show->getBounds(show);
    rt::ClipPtr graph = MakeBoxGraph(item, "_x", size.width, size.height);
    if (!graph) return;
    graph->set("Parent", box->shared_from_this());
    item.InventoryGraph = graph.get();
    // Index and graph are kept on the item too, since SelectItem starts from an item and needs its
    // box.
    item.BoxIndex = b;
    box->setRef<Item>("Item", &item);
    box->set("ItemIndex", index);
    BoxGraphs[b] = graph;
    show->addChild(graph);

    rt::ClipPtr copy = MakeBoxGraph(item, "_y", size.width, size.height);
    if (!copy) return;
    DragGraphs[b] = copy;
    drag->addChild(copy);
    drag->setX(show->x());
    drag->setY(show->y());
    drag->setHeight(show->height());
    drag->setWidth(show->width());

    if (rt::Clip* fondo = ChildClip(box, "mcFondo")) fondo->setVisible(true);
    RefreshVisibility(item);
}

void InventarioState::EmptyBox(int b) {
    rt::Clip* box = Box(b);
    // A null drag graph means the box was never filled or is already empty, and there is nothing
    // to undo.
    if (!box || !DragGraphs[b]) return;
    box->setRef<Item>("Item", nullptr);
    box->set("ItemIndex", -1);
    RemoveGraph(BoxGraphs[b]);
    RemoveGraph(DragGraphs[b]);
    if (!Host().Velmora()) {
        if (rt::Clip* fondo = ChildClip(box, "mcFondo")) fondo->setVisible(false);
    }
}

void InventarioState::ClearBoxItems(int firstBox) {
    // Graphs and ItemIndex stay as they are; FillBox or EmptyBox replaces them right after in a
    // refresh.
    for (int b = std::max(firstBox, 0); b < static_cast<int>(Boxes.size()); ++b) {
        Boxes[b]->setRef<Item>("Item", nullptr);
        if (rt::Clip* counter = ChildClip(Boxes[b], "txtCounter")) counter->setVisible(false);
    }
}

void InventarioState::SetInventoryVisible(bool visible, bool remember) {
    if (rt::Clip* bar = RootChild("mcFondoInventario")) bar->setVisible(visible);
    // With remember false, the bar changes while Visible keeps the earlier setting.
    if (remember) Visible = visible;
    if (!visible) ClearSelection();
    for (rt::Clip* box : Boxes) box->setVisible(visible);
}

void InventarioState::ShiftBoxRows(bool down) {
    // Both directions use the same distance, so a move down and a move up cancel out. ShowOneRow
    // and ShowTwoRows test SlotsDown first, so calling either twice shifts the bar only once.
    const double offset = down ? 75 : -75;
    if (rt::Clip* bar = RootChild("mcFondoInventario")) bar->setY(bar->y() + offset);
    for (rt::Clip* box : Boxes) box->setY(box->y() + offset);
}

void InventarioState::ShowOneRow() {
    if (SlotsDown) return;
    ShiftBoxRows(true);
    SlotsDown = true;
}

void InventarioState::ShowTwoRows() {
    if (!SlotsDown) return;
    ShiftBoxRows(false);
    SlotsDown = false;
}

void InventarioState::ShowBoxTexts(bool forced) {
    const bool velmora = Host().Velmora();
    if (velmora && !forced) return;
    if (Engine.MouseDisabled && Engine.Blocks.MenuSceneBlocked && Engine.Blocks.WalkBlocked) return;
    auto& show = InventoryServices().ShowPopUp;
    rt::Clip* selected = ItemDragged ? Box(BoxDragged) : nullptr;
    // With Velmora() true, captions appear only on a forced call, and then only for the selected
    // item, wherever the pointer is.
    if (velmora) {
        if (selected) show(ItemDragged->CurText(), "INV", "A", ChildClip(selected, "mcFondo"));
        return;
    }
    const rt::Point p = PointerPosition();
    if (selected) {
        rt::Clip* borde = ChildClip(selected, "mcBorde");
        // A selected item suppresses the captions of the other boxes, even when the pointer is
        // outside its border and no caption is shown at all.
        const bool anyShown = nBoxesVisible > 0 && selected->visible();
        if (anyShown && borde && borde->hitTestPoint(p.x, p.y, false))
            show(ItemDragged->CurText(), "INV", "A", ChildClip(selected, "mcFondo"));
        return;
    }
    // Filled boxes come first in index order, so the search can end at nBoxesVisible. The pointer
    // must touch the picture's shape, not just its rectangle.
    for (int b = 0; b < nBoxesVisible; ++b) {
        rt::Clip* box = Box(b);
        Item* item = box ? BoxItem(*box) : nullptr;
        if (!item || !box->visible()) continue;
        if (ShowBoxes[b]->hitTestPoint(p.x, p.y, true))
            show(item->CurText(), "INV", "A", ChildClip(box, "mcFondo"));
    }
}
