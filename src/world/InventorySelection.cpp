// Taps on the bar select an item; the next press resolves what it is used
// on; a use or a plain tap starts the matching event list.

#include "engine/CharacterRegistry.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "runtime/TextUtil.h"
#include "tasks/Friend.h"
#include "tasks/ReplyPool.h"
#include "tasks/Task.h"
#include "world/ClipLookup.h"
#include "world/Inventario.h"
#include "world/InventoryCalls.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"

namespace {

double LeftInRoot(rt::Clip& clip) {
    // Without a root clip the edge is measured in the clip's own coordinates.
    rt::Clip* root = Host().Root();
    return clip.getBounds(root ? root : &clip).left();
}

// The box clip that holds a box child (its "Parent" field).
rt::Clip* ParentBox(rt::Clip& child) {
    return child.get("Parent").asClip().get();
}

bool IsWalkRange(const Item* item) {
    return item && item->mc && item->mc->name() == "mcWalkRange";
}

// Finishes the task of a menu that is open while the pointer is elsewhere.
bool CloseMenuOutside(const char* menuName, bool (*over)()) {
    rt::Clip* menu = RootChild(menuName);
    Task* task = menu ? menu->ref<Task>("Task") : nullptr;
    // A menu that is hidden, has no task or lies under the pointer is left alone, and the false
    // result lets the caller go on with the press.
    if (!task || !menu->visible() || over()) return false;
    task->FinishTask();
    return true;
}

// CloseMenuOutside takes a plain function pointer, which cannot hold the table's std::function.
// This wrapper and the next read the table when called, so a replaced entry is respected.
bool OverSceneMenu() {
    return InventoryServices().IsMouseOverSceneMenu();
}
bool OverInventoryMenu() {
    return InventoryServices().IsMouseOverInventoryMenu();
}

void ClosePopUp(bool freeFlow = false) {
    InventoryServices().ClosePopUp(freeFlow);
}

}  // namespace

void InventarioState::ProcessBoxClick() {
    rt::Clip* first = Box(0);
    rt::Clip* firstFondo = ChildClip(first, "mcFondo");
    // The first box stands for the whole bar: while it is hidden, no box can be tapped.
    if (!first || !first->visible() || !firstFondo) return;
    const rt::Point p = PointerPosition();
    // A pointer more than 2 units above the origin of the first background, in that clip's own
    // coordinates, is taken as off the bar: -1 is still searched, -3 is not.
    if (firstFondo->globalToLocal(p).y < -2) return;
    for (rt::Clip* box : Boxes) {
        Item* item = BoxItem(*box);
        rt::Clip* fondo = ChildClip(box, "mcFondo");
        if (item && item->InInventory && fondo && fondo->hitTestPoint(p.x, p.y, false)) {
            HandleBoxTap(fondo);
            return;
        }
    }
}

// Handles a tap in a fixed order: a selected item is deselected or exchanged, otherwise an open
// panel is closed, and otherwise the tapped item is selected, provided no list is running. A
// pause, or a running list that InterruptGroundWalk cannot stop, ends the tap before any of this.
void InventarioState::HandleBoxTap(rt::Clip* background) {
    if (!background || Engine.GameState == Engine.GameStatePaused) return;
    if (!InterruptGroundWalk()) return;
    rt::Clip* box = ParentBox(*background);
    if (!box) return;
    rt::Clip* dragBox = ChildClip(box, "mcDragBox");

    if (ItemDragged) {
        Item* shown = BoxItem(*box);
        if (!shown) return;
        // ClearSelection sets ItemDragged to null, so the ID is copied beforehand. Tapping the
        // selected item again therefore only deselects it, while another item takes its place.
        const std::string selectedId = ItemDragged->ID;
        ClearSelection();
        if (shown->ID != selectedId) {
            LastBoxPressed = background;
            StartBoxDrag(dragBox, false);
        }
        return;
    }

    if (Task* panel = Engine.PanelTask; panel && panel->ParentFriend) {
        Friend* list = panel->ParentFriend;
        rt::Clip* popUp = RootChild("mcPopUp");
        // A tap closes the panel only when its list has passed more than two frames and the panel
        // is unlocked. It must also allow closing by click, unless fast panels or fast testing is
        // on.
        if (list->PassedFrames <= 2 || panel->Panel().PanelLocked) return;
        if (!panel->Panel().PanelClickClose && !Engine.FastPanel && !Host().FastTesting()) return;
        if (!popUp || !popUp->visible()) return;
        InventoryServices().HidePopUp();
        Engine.curDelayTexto = Engine.curDelay + 1;
        panel->FinishTask();
        Engine.PanelTask = nullptr;
        // Only with PanelCloseMode is the list ended here, after which the same tap can go on to
        // select the box. In other modes the tap is used up by closing the panel.
        if (!panel->Panel().PanelCloseMode) return;
        EndFlow(list);
    }

    // Any list still running at this point keeps the tap from starting a selection.
    if (Engine.curFlowFriend) return;
    LastBoxPressed = background;
    StartBoxDrag(dragBox, false);
}

namespace {

// A walk to a tapped spot may be stopped when its walk may stop, or when
// nothing else of its list has run or branches.
bool GroundWalkStoppable(const Friend& flow) {
    // The flags are gathered over all tasks before deciding, because one task cannot settle it. A
    // running walk with CanStopMode 2 and a true CanStop() may stop even if another task is done.
    // A running walk of another mode may stop only when no conditional or dummy task is running
    // and no other kind of task is done.
    bool walking = false, mayStop = false, mustNotStop = false, branching = false, otherDone = false;
    for (const Task* t : flow.Tasks) {
        if (!t || t->Kind == TaskKind::CheckEvent) continue;
        const bool running = t->State != Task::StateIdle && t->State != Task::StateDone;
        if (t->Kind == TaskKind::Walk) {
            if (!running) continue;
            walking = true;
            // The conditional expression chooses which flag receives the true, so a walk that
            // refuses to stop is recorded apart from walks without this mode.
            if (t->CanStopMode == 2) (t->CanStop() ? mayStop : mustNotStop) = true;
        } else if (t->Kind == TaskKind::Conditional || t->Kind == TaskKind::Dummy) {
            if (running) branching = true;
        } else if (t->State == Task::StateDone) {
            otherDone = true;
        }
    }
    return walking && (mayStop || !(branching || otherDone || mustNotStop));
}

// The walker stops where it is and its list is aborted.
void StopGroundWalk(Friend* flow) {
    // The walker is taken off the register and its task finished before the list is aborted.
    // WalkTask is cleared only afterwards, since FinishTask is reached through it. If no character
    // is walking, the list is aborted all the same.
    MovieCharacter* walker = FindWalkingCharacter();
    if (walker) {
        walker->swWalking = false;
        RemoveWalkingCharacter(walker, "INVENTORY");
        if (walker->WalkTask) walker->WalkTask->FinishTask();
    }
    AbortFlows(flow, true);
    if (walker) {
        walker->WalkTask = nullptr;
        walker->curWalking = -1;
        walker->LastWalkMode = rt::text::Upper(walker->curWalkMode);
        RefreshClipConditions("WALK_CANCELED", true, walker);
    }
}

}  // namespace

bool InventarioState::InterruptGroundWalk() {
    Friend* flow = Engine.curFlowFriend;
    if (!flow) return true;
    // A list without a target item cannot be a walk to a spot, so input has to wait for it.
    if (!flow->TargetItem) return false;

    Scene* scene = Engine.curScene;
    // A ground walk is recognised by two signs together: the list bears the ID of the scene's
    // MouseItem, and its target is the walk range clip.
    const bool groundWalk =
        scene && scene->MouseItem && flow->Name == scene->MouseItem->ID && IsWalkRange(flow->TargetItem);
    if (groundWalk && GroundWalkStoppable(*flow)) StopGroundWalk(flow);
    // The field is read again instead of assuming success: input proceeds only if the abort has
    // left no current list.
    return Engine.curFlowFriend == nullptr;
}

void InventarioState::StartBoxDrag(rt::Clip* dragBox, bool forced) {
    if (!dragBox) return;
    // A blocked inventory still lets the call through while some items are enabled; CanSelectItem
    // then judges the item itself.
    if (Engine.Blocks.InventoryBlocked && Engine.Blocks.EnabledInventoryItems.empty()) return;
    rt::Clip* box = ParentBox(*dragBox);
    if (!box) return;
    // Stored before the item checks, so a tap on an empty box or a refused item updates it too.
    BoxRectLeft = LeftInRoot(*box);
    Item* item = BoxItem(*box);
    if (!item || !CanSelectItem(item) || ItemDragged) return;
    // A forced call passes over the mouse blocks here and the item's own list below, but not
    // CanSelectItem or an existing selection.
    if (!forced && (Engine.MouseBlocked || Engine.MouseDisabled)) return;

    // An item with its own list is not selected: the tap runs that list. Its fields are filled in
    // before Run so that they are in place when the list starts.
    if (!forced && item->InventoryFriend) {
        Friend* list = item->InventoryFriend;
        list->DragMovie = dragBox;
        list->TargetItem = item;
        list->DragItem = item->Scene ? item->Scene->InventoryItem : nullptr;
        Run(list, nullptr, item);
        return;
    }

    // Brings the box in front of its sibling boxes. Each sibling at a higher position swaps with
    // it, so a box at depth 4 with siblings at 5 and 6 moves to 5 and then to 6. Boxes under
    // another parent are left out, as their depths are not comparable.
    if (rt::Clip* parent = box->parent()) {
        for (rt::Clip* other : Boxes) {
            if (other == box || other->parent() != parent) continue;
            if (parent->getChildIndex(other) >= parent->getChildIndex(box))
                parent->swapChildren(other->shared_from_this(), box->shared_from_this());
        }
    }
    if (rt::Clip* borde = ChildClip(box, "mcBorde")) borde->setVisible(true);
    dragBox->setVisible(false);
    // A caption left by another box is closed before the new one is shown; done later, this would
    // close the new caption.
    if (Engine.LastPopUpSource == "INV") ClosePopUp();
    const int index = static_cast<int>(box->get("BoxIndex").asNumber(-1));
    // These three fields describe the selection together and are reset together in ClearSelection.
    // ShowBoxTexts reads BoxDragged and ItemDragged, so they must be set before it is called.
    Dragging = true;
    BoxDragged = index;
    ItemDragged = item;
    ShowBoxTexts(Host().Velmora());
    rt::Clip* graph =
        index >= 0 && index < static_cast<int>(DragGraphs.size()) ? DragGraphs[index].get() : nullptr;
    InventoryServices().ShowPopUp(item->CurText(), "INV", "A", ChildClip(graph, "mcFondo"));
}

void InventarioState::SelectItem(Item* item, bool restoreCaption) {
    if (!item) return;
    // The old selection goes in any case, so a request that is refused below leaves nothing
    // selected.
    ClearSelection();
    rt::Clip* box = item->BoxIndex ? Box(*item->BoxIndex) : nullptr;
    // An item keeps the BoxIndex of its last fill even after the box was emptied. The emptied box
    // yields null here, which CanSelectItem refuses.
    if (item->InInventory && box && CanSelectItem(BoxItem(*box))) {
        const int index = *item->BoxIndex;
        BoxDragged = index;
        if (rt::Clip* borde = ChildClip(box, "mcBorde")) borde->setVisible(true);
        rt::Clip* anchor = ChildClip(DragGraphs[index].get(), "mcFondo");
        auto& show = InventoryServices().ShowPopUp;
        show(item->CurText(), "INV", "A", anchor);
        Dragging = true;
        ItemDragged = item;
        if (restoreCaption) {
            rt::Clip* fondo = ChildClip(box, "mcFondo");
            // The copy's background has no "Position" of its own, so it takes over the UP or DOWN
            // of the box before the caption is shown again at the box.
            if (anchor && fondo) anchor->set("Position", fondo->get("Position"));
            show(item->CurText(), "INV", "A", fondo);
        }
    }
    ShowBoxTexts(true);
}

bool InventarioState::CanSelectItem(const Item* item) const {
    if (!item) return false;
    // Blocking the inventory replaces the usual rule: the enabled list alone decides, and the
    // item's MouseBlocked and the disabled list are not consulted.
    if (Engine.Blocks.InventoryBlocked) return ListContains(Engine.Blocks.EnabledInventoryItems, item->ID);
    return !item->MouseBlocked && !ListContains(Engine.Blocks.DisabledInventoryItems, item->ID);
}

void InventarioState::ApplyDraggableItems() {
    // The enabled list is applied whether or not InventoryBlocked is set, so an empty list drops
    // any selection.
    if (ItemDragged && !ListContains(Engine.Blocks.EnabledInventoryItems, ItemDragged->ID)) ClearSelection();
}

// Turns a press into a use of the selected item: ProcessDrag resolves the target, ProcessDrop runs
// its list, and a press that ends away from the selected box may then clear the selection.
void InventarioState::ProcessPress() {
    const bool sceneMenuClosed = CloseMenuOutside("mcMenuScene", OverSceneMenu);
    const bool invMenuClosed = CloseMenuOutside("mcMenuInv", OverInventoryMenu);
    // Both menus are tried before the results are tested, so one press can close the two of them.
    // That press is then used up and does not reach the item.
    if (sceneMenuClosed || invMenuClosed) return;
    if (!ItemDragged) return;

    ProcessDrag();
    ClosePopUp();
    if (Engine.RepeatTrackingOn) {
        // When no regular target was found, the fallback names the item that lies there, so the
        // tracker still gets a pair. The third argument tells it that the target came from the
        // fallback, and NoFriendHandle serves as the list to run.
        if (!CurTargetItem) {
            FindFallbackTarget();
            if (CurTargetItem) {
                Repeats().Process(ItemDragged, CurTargetItem, true);
                CurFriend = Engine.NoFriendHandle;
                if (CurFriend) CurFriend->TargetItem = CurTargetItem;
            }
        } else {
            Repeats().Process(ItemDragged, CurTargetItem, false);
        }
    }

    Engine.SobreItem = false;
    if (rt::Clip* box = Box(BoxDragged)) {
        rt::Clip* show = ChildClip(box, "mcShowBox");
        rt::Clip* drag = ChildClip(box, "mcDragBox");
        if (show && drag) {
            drag->setX(show->x());
            drag->setY(show->y());
        }
    }
    // Taken while CurTargetItem still holds the result of this press; it is reset further down.
    AnulaBoxOnPress = CurTargetItem == nullptr;
    const bool velmora = Host().Velmora();
    if (!velmora && !CurTargetItem) AuxRelease = true;

    if (CurTargetItem && CurFriend) {
        // Set before ProcessDrop because CanUseOn can take it back: with Velmora() true, a refused
        // target turns AuxRelease off again.
        AuxRelease = true;
        ProcessDrop(ItemDragged, CurTargetItem, CurFriend, false);
    }
    // A resolved target holds for one press only; the next one must resolve its own.
    CurTargetItem = nullptr;
    CurFriend = nullptr;

    // ItemDragged is tested again because the use may have cleared the selection. If one remains,
    // it survives only when the pointer is over its box.
    if (!velmora && ItemDragged) {
        rt::Clip* box = Box(BoxDragged);
        const rt::Point p = PointerPosition();
        if (!box || !box->hitTestPoint(p.x, p.y, false)) ClearSelection();
    }
}

namespace {

// The marker that follows the pointer while an item is carried.
void MoveDragMarker(rt::Clip* marker, rt::Point p) {
    if (!marker) return;
    // The pointer is in global coordinates, while a clip's position is relative to its parent.
    const rt::Point local = marker->parent() ? marker->parent()->globalToLocal(p) : p;
    marker->setX(local.x);
    marker->setY(local.y);
}

// A thing the carried item may be dropped on, with the list that would run.
struct DropCandidate {
    Item* item = nullptr;
    Friend* list = nullptr;
};

// The carried item's linked targets, then every item that listens to any drop.
std::vector<DropCandidate> DropCandidates(const Item& selected) {
    // Links are listed first on purpose of precedence: an item that is both linked and listening
    // to any drop appears twice, and at equal distance FindDropHits keeps the earlier entry, here
    // the linked list.
    std::vector<DropCandidate> candidates;
    for (const auto& link : selected.FriendLinks) {
        if (link && link->TargetItem) candidates.push_back({link->TargetItem, link->BoundFriend});
    }
    for (size_t k = 1; k < Engine.Items.size(); ++k) {
        Item* item = Engine.Items[k].get();
        if (item && item->ListensAny) candidates.push_back({item, item->FindFriend("ANY")});
    }
    return candidates;
}

bool LinkedTo(const Item& selected, const Item& target) {
    for (const auto& link : selected.FriendLinks) {
        if (link && link->TargetItem && link->TargetItem->ID == target.ID) return true;
    }
    return false;
}

// Item on item: the carried item's own list for an unlinked item of a box
// under the pointer. True when one was found.
bool FindBoxItemTarget(InventarioState& inv, Item* selected, rt::Point p) {
    for (int b = 0; b < inv.nBoxesVisible; ++b) {
        rt::Clip* box = inv.Box(b);
        Item* boxItem = box ? BoxItem(*box) : nullptr;
        if (!boxItem || !boxItem->InventoryGraph || !boxItem->InventoryGraph->hitTestPoint(p.x, p.y, false))
            continue;
        inv.BoxRectLeft = LeftInRoot(*box);
        // A linked item is left to FindDropHits, which reaches it with the list bound to the link.
        if (LinkedTo(*selected, *boxItem)) continue;
        for (Friend* list : selected->Friends) {
            // The first list that fits wins, so the order of Friends decides between one named
            // after the box's item and an "ANY" list. It also needs a FirstInvTask and
            // InventoryTrigger.
            if (!list || (list->Name != boxItem->ID && list->Name != "ANY")) continue;
            if (!list->FirstInvTask || !list->InventoryTrigger) continue;
            // The roles are exchanged because the list belongs to the carried item. With a key
            // carried onto a chest, the key becomes CurTargetItem and, unless Velmora() is true,
            // the chest becomes ItemDragged. RealItemDragged and RealTargetItem keep the actual
            // pair, key and chest.
            inv.CurTargetItem = selected;
            inv.RealItemDragged = selected;
            inv.CurFriend = list;
            inv.RealTargetItem = boxItem;
            if (!Host().Velmora()) inv.ItemDragged = boxItem;
            return true;
        }
    }
    return false;
}

// A held item is a target when its drop area touches the marker and its
// box's background is under the pointer.
bool OverHeldItem(const InventarioState& inv, const Item& item, rt::Clip* marker, rt::Point p) {
    const int b = inv.FindBoxOfItem(&item);
    rt::Clip* drop = ChildClip(item.InventoryGraph, "mcDrag");
    rt::Clip* fondo = ChildClip(inv.Box(b), "mcFondo");
    // An item that no box shows gives b = -1, for which Box returns null, so a carried item
    // outside the bar is not a target.
    if (b < 0 || !drop || !marker || !fondo || !drop->hitTestObject(*marker)) return false;
    return fondo->hitTestPoint(p.x, p.y, true);
}

// A shown scene item whose drop area touches the marker: the squared
// distance from its drop area's origin to the marker's.
std::optional<double> SceneDropDistance(const Item& item, rt::Clip* marker, rt::Point markerPos) {
    rt::Clip* clip = item.mc;
    rt::Clip* drop = ChildClip(clip, "mcDrag");
    if (!clip || !clip->visible() || !clip->parent() || !clip->parent()->visible()) return std::nullopt;
    if (item.Tipo == "T" || !drop || !marker || !drop->hitTestObject(*marker)) return std::nullopt;
    const rt::Point o = drop->localToGlobal({0, 0});
    // The square root is left out because the values are only compared with each other: offsets of
    // 3 and 4 give 25, and a nearer item still gives less.
    return (o.x - markerPos.x) * (o.x - markerPos.x) + (o.y - markerPos.y) * (o.y - markerPos.y);
}

struct DropHits {
    DropCandidate scene;   // the nearest scene item
    DropCandidate held;    // the first held item
    bool refused = false;  // a held item that listens to any drop without a use for it
};

DropHits FindDropHits(const InventarioState& inv, const std::vector<DropCandidate>& candidates,
                      rt::Clip* marker, rt::Point p) {
    DropHits hits;
    double best = 0;
    // Without a marker the pointer itself stands in as the origin.
    const rt::Point markerPos = marker ? marker->localToGlobal({0, 0}) : p;
    for (const DropCandidate& c : candidates) {
        // The first held item that is hit ends the search, whereas scene items are compared to the
        // end. A scene hit found earlier stays in the result.
        if (c.item->InInventory) {
            if (!OverHeldItem(inv, *c.item, marker, p)) continue;
            // An "ANY" list without a FirstInvTask has nothing to do with a carried item. This
            // refusal makes ProcessDrag give up the target altogether, even if a scene item was
            // already found.
            hits.refused = c.list && c.list->Name == "ANY" && !c.list->FirstInvTask;
            if (!hits.refused) hits.held = c;
            return hits;
        }
        const std::optional<double> d = SceneDropDistance(*c.item, marker, markerPos);
        if (d && (!hits.scene.item || *d < best)) {
            hits.scene = c;
            best = *d;
        }
    }
    return hits;
}

void NoDropTarget(InventarioState& inv) {
    inv.CurTargetItem = nullptr;
    // The old pop-up is closed before ShowBoxTexts, which may open a box caption that would
    // otherwise be closed with it.
    ClosePopUp();
    inv.CurFriend = nullptr;
    inv.ShowBoxTexts(false);
}

}  // namespace

void InventarioState::ProcessDrag() {
    // Cleared ahead of the early returns, so that a test of CurTargetItem after the call cannot
    // meet a target from an earlier press.
    CurTargetItem = nullptr;
    RealItemDragged = nullptr;
    RealTargetItem = nullptr;
    // While a dialog of a normal list is open, nothing can be a target; a dialog in a free flow
    // does not prevent it.
    if (Engine.DialogTask && Engine.DialogTask->ParentFriend && !Engine.DialogTask->ParentFriend->FreeFlow)
        return;
    Item* selected = ItemDragged;
    if (!selected) return;

    const rt::Point p = PointerPosition();
    rt::Clip* marker = RootChild("mcGlobalDrag");
    MoveDragMarker(marker, p);
    const std::vector<DropCandidate> candidates = DropCandidates(*selected);
    // Item on item is tried first, and a match there skips the search through the candidates.
    if (FindBoxItemTarget(*this, selected, p)) return;

    const DropHits hits = FindDropHits(*this, candidates, marker, p);
    // A scene item is preferred to a held one when both were hit.
    const DropCandidate hit = hits.scene.item ? hits.scene : hits.held;
    if (hits.refused || !hit.item) return NoDropTarget(*this);
    CurTargetItem = hit.item;
    CurFriend = hit.list;
    RealItemDragged = selected;
    RealTargetItem = hit.item;
    MarkDropTarget(selected, hit.item, hit.list, true);
}

void InventarioState::FindFallbackTarget() {
    if (!ItemDragged) return;
    // The test area is the mcDrag of the selected box's drag copy, not the marker that ProcessDrag
    // uses. Without that graph there is no fallback.
    rt::Clip* selectedGraph = BoxDragged >= 0 && BoxDragged < static_cast<int>(DragGraphs.size())
                                  ? DragGraphs[BoxDragged].get()
                                  : nullptr;
    rt::Clip* area = ChildClip(selectedGraph, "mcDrag");
    if (!area) return;
    Scene* scene = Engine.curScene;
    Item* winner = nullptr;
    int winnerDepth = -1;
    if (scene) {
        // The scene's list is read from index 1 to nItems inclusive, with the size of the vector
        // as a second limit.
        for (int k = 1; k <= scene->nItems && k < static_cast<int>(scene->Items.size()); ++k) {
            Item* item = scene->Items[k];
            rt::Clip* clip = item ? item->mc : nullptr;
            if (!clip || !clip->visible() || clip == scene->Personaje || clip->name() == "mcWalkRange")
                continue;
            rt::Clip* drop = ChildClip(clip, "mcDrag");
            if (!drop || !drop->hitTestObject(*area)) continue;
            const int depth = scene->Movie ? scene->Movie->getChildIndex(clip) : -1;
            // Among overlapping clips the one drawn on top wins: of hits at depths 4 and 9, the
            // one at 9 is kept. Without a scene movie all depths are -1 and the first hit stays.
            if (!winner || depth > winnerDepth) {
                winner = item;
                winnerDepth = depth;
            }
        }
    }
    if (!winner) {
        // Carried items are considered only if the scene gave nothing. They have no depth to
        // compare, so the first hit in list order is taken.
        for (Item* entry : Items) {
            if (!entry || !entry->InInventory || FindBoxOfItem(entry) < 0) continue;
            rt::Clip* drop = ChildClip(entry->InventoryGraph, "mcDrag");
            if (drop && drop->hitTestObject(*area)) {
                winner = entry;
                break;
            }
        }
    }
    if (winner) CurTargetItem = winner;
}

void InventarioState::MarkDropTarget(Item* dragged, Item* target, Friend* list, bool fromDrag) {
    (void)dragged;
    // A "MOUSE" list, in any letter case, answers plain taps and is not marked while an item is
    // carried.
    if (ItemDragged && list && rt::text::Upper(list->Name) == "MOUSE") return;
    // Set before the blocking checks, so the pointer counts as over an item even when no caption
    // may be shown.
    Engine.SobreItem = true;
    rt::Clip* sceneMenu = RootChild("mcMenuScene");
    if (Engine.MouseBlocked || Engine.MouseDisabled || (sceneMenu && sceneMenu->visible()) ||
        Engine.curFlowFriend)
        return;
    ItemRolled = target;
    if (!target || !target->InInventory) return;
    if (list && !list->FriendEnabled) return;
    if (Host().Velmora()) return;
    // The caption falls back in steps: the second message of the list, then the message of the
    // target's mouse list, then the item's current text.
    std::string text = list ? list->Message2() : std::string();
    if (text.empty() && target->MouseFriend) text = target->MouseFriend->Message();
    if (text.empty()) text = target->CurText();
    InventoryServices().ShowPopUp(text, "DRAG", "A", target->InventoryGraph);
    if (fromDrag) LabelFromDragHit = true;
}

void InventarioState::ProcessDrop(Item* dragged, Item* target, Friend* list, bool fromRelease) {
    FromRelease = fromRelease;
    if (!target) return;
    if (IsWalkRange(target) && Engine.Blocks.WalkBlocked) return;

    // While a list is running, the use goes on only if that list is a ground walk that can be
    // stopped. Before that, a press outside an open menu closes it and is used up, and a press on
    // the open scene menu is left to the menu.
    if (Engine.curFlowFriend) {
        rt::Clip* sceneMenu = RootChild("mcMenuScene");
        if (CloseMenuOutside("mcMenuScene", OverSceneMenu)) return;
        if (CloseMenuOutside("mcMenuInv", OverInventoryMenu)) return;
        if (sceneMenu && sceneMenu->visible() && OverSceneMenu()) return;
        if (!InterruptGroundWalk()) return;
    }
    // The use rules apply to carried items; a plain tap, with fromRelease true, passes without
    // them.
    if (!fromRelease && !CanUseOn(target, dragged)) return;

    // Recorded even if no list follows, so SelectLastDragged can return to the item after a use
    // without effect.
    LastItemDragged = dragged;
    LastItemTargeted = target;
    if (!list) return;
    // A call without a dragged item leaves the list's DragItem unchanged.
    if (dragged) list->DragItem = dragged;
    list->TargetItem = target;
    Run(list, nullptr, target);
    if (target->InInventory) SkipNextBoxClick = true;
}

bool InventarioState::CanUseOn(const Item* target, const Item* dragged) {
    (void)dragged;
    if (!target) return false;
    const bool velmora = Host().Velmora();
    // Besides answering no, this withdraws the AuxRelease that ProcessPress set ahead of the use,
    // but only with Velmora() true.
    auto refuse = [&] {
        if (velmora) AuxRelease = false;
        return false;
    };
    // Held and scene items have separate blocks and lists with the same logic: under a general
    // block only enabled IDs pass, and otherwise everything passes except blocked or disabled
    // items.
    if (target->InInventory) {
        if (Engine.Blocks.InventoryDragBlocked)
            return ListContains(Engine.Blocks.EnabledInventoryDragItems, target->ID) || refuse();
        if (target->MouseBlocked) return false;
        if (ListContains(Engine.Blocks.DisabledInventoryDragItems, target->ID)) return refuse();
        return true;
    }
    if (Engine.Blocks.SceneDragBlocked)
        return ListContains(Engine.Blocks.EnabledSceneDragItems, target->ID) || refuse();
    // DropBlocked is looked at for scene items only, and only while no general block is on.
    if (target->MouseBlocked || ListContains(Engine.Blocks.DisabledSceneDragItems, target->ID) ||
        target->DropBlocked)
        return refuse();
    return true;
}

void InventarioState::ClearSelection() {
    // Every border is hidden, not just that of BoxDragged, so the result does not depend on that
    // index still being right.
    for (rt::Clip* box : Boxes) {
        if (rt::Clip* borde = ChildClip(box, "mcBorde")) borde->setVisible(false);
    }
    BoxDragged = -1;
    Dragging = false;
    ItemDragged = nullptr;
    if (Host().Velmora()) {
        if (rt::Clip* popUp3 = RootChild("mcPopUp3")) popUp3->setVisible(false);
        Engine.mcPopUp3.visible = false;
    }
    Engine.SobreItem = false;
    // Must come before CurTargetItem is reset below, since it records whether there was a target.
    AnulaBoxOnPress = CurTargetItem == nullptr;
    ItemRolled = nullptr;
    CurTargetItem = nullptr;
    CurFriend = nullptr;
}

void InventarioState::ValidateSelection() {
    if (!ItemDragged || BoxDragged == -1) return;
    rt::Clip* box = Box(BoxDragged);
    const Item* shown = box ? BoxItem(*box) : nullptr;
    // Only a different item in the box ends the selection: if a key was selected in box 2 and the
    // box now shows a rope, it is cleared. An empty box is let pass here, and RemoveItem deals
    // with that case.
    if (shown && shown->ID != ItemDragged->ID) ClearSelection();
}

void InventarioState::ProcessRollOut() {
    if (Engine.GameOver) return;
    rt::Clip* popUp = RootChild("mcPopUp");
    rt::Clip* popUp2 = RootChild("mcPopUp2");
    // During a running list the main pop-up may be closed only if it is a visible "DRAG" caption
    // and nothing is carried; any other pop-up then belongs to the list.
    const bool mainMay = !Engine.curFlowFriend ||
                         (popUp && popUp->visible() && Engine.LastPopUpSource == "DRAG" && !ItemDragged);
    // The same rule for the second pop-up, judged by the number of free flows instead of the
    // current list.
    const bool secondMay =
        Engine.nFreeFlows == 0 || (popUp2 && popUp2->visible() && Engine.LastPopUpSourceFreeFlow == "DRAG");
    if (mainMay) {
        Engine.SobreItem = false;
        ItemRolled = nullptr;
        // While an item is selected its caption stays; only the hover state is reset.
        if (!ItemDragged) ClosePopUp();
    }
    if (secondMay && !ItemDragged) ClosePopUp(true);
}
