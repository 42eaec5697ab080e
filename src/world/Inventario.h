#pragma once
// The game's one inventory: the ordered list of carried items, the 28 box
// clips of the bar that show them, stacks, owners, the selected item and the
// state of the last use. One record (`Inventario`); a new game and every test
// reset it with ResetInventario().
//
// `Items` is 0-based, newest entry first; box indices are 0-based in
// registration order (mcBox1 is box 0).

#include <optional>
#include <string>
#include <vector>

#include "runtime/ClipRef.h"

#include "engine/Engine.h"
#include "runtime/Clip.h"

namespace rt {
class Library;
}

class InventarioState {
  public:
    // ---- Saved fields, in their saved order ---------------------------
    bool SlotsDown = false;
    bool Refresh = true;
    bool FromRelease = false;
    int nBoxesVisible = 0;
    int ConMsgInvBorde = 0;
    bool LabelFromDragHit = false;
    bool AnulaBoxOnPress = false;
    bool AnularDragBoxOnPress = false;
    rt::ClipRef LastBoxPressed;
    bool AuxRelease = false;
    bool Dragging = false;
    int BoxDragged = -1;
    Item* RealItemDragged = nullptr;
    Item* RealTargetItem = nullptr;
    Item* ItemDragged = nullptr;
    Item* LastItemDragged = nullptr;
    Item* LastItemTargeted = nullptr;
    int FirstIndex = 0;
    int nItems = 0;
    int nBoxes = 0;
    bool DisplayOwner = false;
    Item* CurTargetItem = nullptr;
    Friend* CurFriend = nullptr;
    Item* ItemRolled = nullptr;
    bool Visible = true;
    std::vector<Item*> Items;  // 0-based
    std::optional<double> BoxRectLeft;

    // ---- Not saved ----------------------------------------------------
    bool SkipNextBoxClick = false;
    int MaxStack = 99;
    std::vector<rt::ClipRef> Boxes;  // the registered box clips, in box order
    std::vector<rt::ClipRef> ShowBoxes;
    std::vector<rt::ClipRef> DragBoxes;
    std::vector<rt::ClipPtr> BoxGraphs;
    std::vector<rt::ClipPtr> DragGraphs;
    // Where box graphics come from (symbols by export name). Set by the
    // document class; without it every fill is a content error.
    rt::Library* SymbolLibrary = nullptr;

    // ---- Model --------------------------------------------------------
    void AddBox(rt::Clip* box, const std::string& position);
    // Gains the item, or one unit of a stackable one.
    void AddItem(Item* item, std::optional<bool> moveFirst = {}, const std::optional<std::string>& owner = {},
                 bool refresh = true);
    void MoveItemFirst(Item* item);
    // Loses the item, or one unit of a stackable one.
    void RemoveItem(Item* item, bool refresh = true);
    void RemoveAllItems();
    void PurgeUsedItem(Item* item);
    void ReindexBoxes();
    int FindBoxOfItem(const Item* item) const;
    bool HasItemOwnedBy(const std::string& owner, const Item* item) const;

    // ---- Display ------------------------------------------------------
    void RefreshBoxes(int firstBox = 0, int firstIndex = 0);
    void FillBox(int box, int index);
    void EmptyBox(int box);
    void ClearBoxItems(int firstBox);
    void SetInventoryVisible(bool visible, bool remember = true);
    void ShowOneRow();
    void ShowTwoRows();
    void ShiftBoxRows(bool down);
    void ShowBoxTexts(bool forced = false);

    // ---- Selection and use --------------------------------------------
    // A release over the bar: taps the box under the pointer.
    void ProcessBoxClick();
    void HandleBoxTap(rt::Clip* background);
    // True when input may proceed; may stop a walk to a tapped spot.
    bool InterruptGroundWalk();
    void StartBoxDrag(rt::Clip* dragBox, bool forced);
    void SelectItem(Item* item, bool restoreCaption = false);
    void SelectLastDragged() { SelectItem(LastItemDragged); }
    bool CanSelectItem(const Item* item) const;
    void ApplyDraggableItems();
    // Every press during play (the dispatcher has reset AuxRelease first).
    void ProcessPress();
    // Resolves CurTargetItem and CurFriend under the pointer.
    void ProcessDrag();
    void FindFallbackTarget();
    void MarkDropTarget(Item* dragged, Item* target, Friend* list, bool fromDrag = false);
    // Starts the event list of a use (fromRelease false) or of a plain tap.
    void ProcessDrop(Item* dragged, Item* target, Friend* list, bool fromRelease);
    bool CanUseOn(const Item* target, const Item* dragged);
    void ClearSelection();
    void ValidateSelection();
    void ProcessRollOut();

    // The box clip of a box index, or none.
    rt::Clip* Box(int index) const;
};

extern InventarioState Inventario;

void ResetInventario();

// Start-up: registers mcBox1..mcBox14 ("UP") and mcBox15..mcBox28 ("DOWN")
// of the root clip. A missing box is a content error (the engine halts).
void RegisterInventoryBoxes(rt::Clip& root);

// The box fields kept on a box clip.
Item* BoxItem(const rt::Clip& box);
int BoxItemIndex(const rt::Clip& box);
