/*
 * Shows the spoken text of a PANEL task in a bubble, times it, and follows what the pointer hovers
 * over. ShowPanelText puts the task in one of two slots, blocking or free flow, sets that slot's
 * duration and counter, finds the speaker and opens the pop-up. ProcessPopUpTimers closes it when
 * the counter equals the duration and finishes the task; a click ends it through ClosePanelOnClick
 * or its free-flow twin. The slots have separate tasks, counters and pop-up clips, so a change
 * must go to the right set.
 */
#include "screens/PanelTexts.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "runtime/Utf8.h"
#include "screens/PopUps.h"
#include "tasks/Friend.h"
#include "tasks/PathEval.h"
#include "tasks/Task.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"

namespace {

// The speaker's panel area, else its graphic, else its clip.
rt::Clip* SpeakerAnchor(rt::Clip* clip) {
    if (!clip) return nullptr;
    if (auto p = clip->childByName("mcPanel")) return p.get();
    if (auto g = clip->childByName("mcGraph")) return g.get();
    return clip;
}

rt::Clip* FindNamedClip(const std::string& name, Task& task) {
    // The name may resolve to a clip, resolve to a text that holds a path, or be a path itself;
    // the scene is searched before the root.
    ScriptValue v = ResolveValue(name, &task);
    if (v.IsClip()) return v.clip;
    const std::string path = v.IsText() ? v.text : name;
    if (Engine.curScene && Engine.curScene->Movie) {
        PathTarget t = PathEval::eval(Engine.curScene->Movie, path);
        if (t.IsClip()) return t.clip;
    }
    PathTarget t = PathEval::eval(Host().Root(), path);
    return t.IsClip() ? t.clip : nullptr;
}

// The drop area of the carried item's box graphic: its mcDrag, else its mcGraph.
rt::Clip* DraggedDropArea() {
    const int index = Inventario.BoxDragged;
    // BoxDragged may point at no box; the null result makes Hovered test the pointer instead of a
    // drop area.
    if (index < 0 || index >= static_cast<int>(Inventario.DragGraphs.size())) return nullptr;
    rt::Clip* graph = Inventario.DragGraphs[index].get();
    if (!graph) return nullptr;
    if (auto drop = graph->childByName("mcDrag")) return drop.get();
    if (auto drawing = graph->childByName("mcGraph")) return drawing.get();
    return nullptr;
}

void FinishPanel(Task*& slotTask) {
    Task* t = slotTask;
    // Emptied before FinishTask, so that a panel opened while the task finishes keeps the slot it
    // takes.
    slotTask = nullptr;
    if (t) t->FinishTask();
}

}  // namespace

int TextDuration(const std::string& text) {
    const std::string resolved = ResolveText(text);
    if (resolved.empty() && Host().TestBuild()) HaltEngine("TextDuration: empty text");
    // A text of length 20 gives 50 + 20 * 1.4 = 78 with the normal setting, 68 with the short one
    // and 94 with the long one; adding 0.5 before floor rounds to the nearest.
    const double factor = Engine.TextTime == 2 ? 2.2 : Engine.TextTime == 0 ? 0.9 : 1.4;
    return static_cast<int>(std::floor(50 + static_cast<double>(rt::utf8::Length(resolved)) * factor + 0.5));
}

namespace {

// The slot's PANEL task becomes this one; one it held before is finished.
void TakeSlot(Task& task, bool freeFlow) {
    Task*& slotTask = freeFlow ? Engine.PanelTaskFreeFlow : Engine.PanelTask;
    // Showing the same task again must not finish it.
    if (slotTask && slotTask != &task) {
        Task* old = slotTask;
        slotTask = nullptr;
        old->FinishTask();
    }
    slotTask = &task;
}

// Who speaks a PANEL text, where its bubble is anchored, and its kind.
struct PanelSpeaker {
    rt::Clip* anchor = nullptr;
    std::string kind;
    Item* speaker = nullptr;
};

// The first source that applies wins: a clip name, the task's own character, the current character
// when no item is named, else the named item. A clip name gives no speaker, and so no placement
// from one.
PanelSpeaker FindPanelSpeaker(Task& task) {
    PanelSpeaker s;
    Scene* scene = Engine.curScene;
    if (!task.MovieName.empty()) {
        s.anchor = FindNamedClip(task.MovieName, task);
    } else if (task.ItemCharacter) {
        s.speaker = task.ItemCharacter;
        s.anchor = SpeakerAnchor(s.speaker->mc);
        // IDs are compared rather than pointers, so another Item object with the same ID counts as
        // the current character too.
        if (scene && scene->CurCharacterItem && scene->CurCharacterItem->ID == s.speaker->ID) s.kind = "A";
    } else if (!task.ItemName || task.ItemName->empty()) {
        if (scene && scene->CurCharacterItem) {
            s.speaker = scene->CurCharacterItem;
            s.anchor = SpeakerAnchor(scene->Personaje ? scene->Personaje : s.speaker->mc);
        }
        s.kind = "A";
    } else {
        s.speaker = FindItem(*task.ItemName, &task);
        // Unlike SpeakerAnchor this does not fall back to the item's own clip: without mcPanel and
        // mcGraph the scene's movie becomes the anchor below.
        if (s.speaker && s.speaker->mc) {
            if (auto p = s.speaker->mc->childByName("mcPanel"))
                s.anchor = p.get();
            else if (auto g = s.speaker->mc->childByName("mcGraph"))
                s.anchor = g.get();
        }
        if (*task.ItemName == "CURRENT_CHARACTER") s.kind = "A";
    }
    if (!s.anchor && scene) s.anchor = scene->Movie;
    return s;
}

// The task's placement, else its speaker's, else the speaking character's.
std::optional<std::string> ChoosePlacement(const Task& task, const Item* speaker) {
    std::optional<std::string> placement = task.Panel().PanelPlacement;
    if (!placement && speaker) placement = speaker->PanelPlacement;
    if (!placement && speaker && speaker->MovieCharacter) placement = speaker->MovieCharacter->PanelPlacement;
    return placement;
}

}  // namespace

void ShowPanelText(Task& task, const std::string&, std::optional<bool> rounded) {
    const bool freeFlow = task.ParentFriend && task.ParentFriend->FreeFlow;
    TakeSlot(task, freeFlow);

    int duration = 0;
    // A PanelDuration of 0 asks for a time worked out from the text; an empty text keeps 0, so
    // there is nothing to wait for.
    if (!task.Panel().PanelText.empty())
        duration = task.Panel().PanelDuration != 0 ? task.Panel().PanelDuration
                                                   : TextDuration(task.Panel().PanelText);
    (freeFlow ? Engine.curDelayFreeFlow : Engine.curDelay) = duration;

    PanelSpeaker s = FindPanelSpeaker(task);
    if (task.Panel().PanelStyle) s.kind = *task.Panel().PanelStyle;
    // The task's style has replaced the kind by now, so a style of A also rounds. The test is
    // whether a value was given: an explicit false stays false.
    if (s.kind == "A" && !rounded) rounded = true;

    (freeFlow ? Engine.curDelayTextoFreeFlow : Engine.curDelayTexto) = 0;

    const std::optional<std::string> placement = ChoosePlacement(task, s.speaker);
    if (task.Panel().PanelAsInventoryText) {
        ShowPopUp({task.Panel().PanelText, s.anchor, "INV", "A"});
    } else {
        ShowPopUp({task.Panel().PanelText, s.anchor, "PANEL", s.kind, &task, rounded, freeFlow, placement});
    }
}

void ProcessPopUpTimers() {
    rt::Clip* p1 = RootChild("mcPopUp");
    if ((p1 && p1->visible()) || Engine.PanelTask) {
        if (Engine.curDelayTexto < Engine.curDelay) return;
        // Equality closes the panel once: with a duration of 78 the counts 0 to 77 wait, 78
        // closes, and the 79 set below keeps a later pass from closing again.
        if (Engine.curDelayTexto == Engine.curDelay) {
            ClosePopUp("PANEL");
            // Without a waiting task the pop-up was not a panel's text, so the hover state is
            // looked at again.
            if (Engine.PanelTask)
                FinishPanel(Engine.PanelTask);
            else
                UpdateHoverCaption();
            Engine.curDelayTexto = Engine.curDelay + 1;
        }
    }
    rt::Clip* p2 = RootChild("mcPopUp2");
    if ((p2 && p2->visible()) || Engine.PanelTaskFreeFlow) {
        if (Engine.curDelayTextoFreeFlow < Engine.curDelayFreeFlow) {
            // With a duration of 78 and a counter of 10, mcTimerB shows 67.
            if (Host().TestBuild()) {
                if (rt::Clip* tb = RootChild("mcTimerB")) {
                    if (auto txt = tb->childByName("txtTimer"); txt && txt->textField())
                        txt->textField()->setText(
                            std::to_string(Engine.curDelayFreeFlow - Engine.curDelayTextoFreeFlow - 1));
                }
            }
            return;
        }
        if (Engine.curDelayTextoFreeFlow == Engine.curDelayFreeFlow) {
            ClosePopUp("PANEL", true);
            FinishPanel(Engine.PanelTaskFreeFlow);
            Engine.curDelayTextoFreeFlow = Engine.curDelayFreeFlow + 1;
        }
    }
}

namespace {

// The caption of the box under the pointer, unless an item is carried and
// the caption is not forced.
void ShowBoxCaption(rt::Point p, bool force) {
    for (int k = 0; k < Inventario.nBoxes; ++k) {
        rt::Clip* box = Inventario.Box(k);
        rt::Clip* graph =
            k < static_cast<int>(Inventario.DragGraphs.size()) ? Inventario.DragGraphs[k].get() : nullptr;
        if (!box || !graph || !box->visible() || !graph->hitTestPoint(p.x, p.y, true)) continue;
        Item* item = BoxItem(*box);
        if (item && (!Inventario.Dragging || force)) {
            ShowPopUp({item->CurText(), graph->childByName("mcFondo").get(), "INV", "A"});
        }
        // The first box hit ends the search, even when a carried item keeps its caption away.
        return;
    }
}

// An item is under the pointer by its graphic, or, while an item is
// carried, by its drop area touching the carried one's.
bool Hovered(const Item& item, rt::Point p, rt::Clip* dragged) {
    if (!item.RefreshPanel || !item.HasMouseEvents || !item.mc || !item.mc->visible()) return false;
    // Characters take part only as the one hover character, which
    // nothing in the engine names.
    if (item.IsCharacter && !Engine.HoverCharacterOnly) return false;
    if (dragged) {
        // A carried item is over the things its drop area touches.
        rt::ClipPtr drop = item.mc->childByName("mcDrag");
        // Items of Tipo T, or without an mcDrag, are not hovered by a carried drop area.
        return item.Tipo != "T" && drop && dragged->hitTestObject(*drop);
    }
    rt::ClipPtr shape = item.mc->childByName("mcGraph");
    return shape && shape->hitTestPoint(p.x, p.y, true);
}

// The frontmost hovered item of the scene, if the pointer is on the scene.
Item* HoveredSceneItem(Scene* scene, rt::Point p) {
    if (!scene || !scene->Movie || !scene->Movie->hitTestPoint(p.x, p.y, true)) return nullptr;
    rt::Clip* dragged = Inventario.Dragging ? DraggedDropArea() : nullptr;
    Item* hit = nullptr;
    int hitDepth = -1;
    // Items is read from 1; the size check guards against nItems being larger than the list.
    for (int k = 1; k <= scene->nItems && k < static_cast<int>(scene->Items.size()); ++k) {
        Item* item = scene->Items[k];
        if (!item || !Hovered(*item, p, dragged)) continue;
        const int depth = item->mc->parent() ? item->mc->parent()->getChildIndex(item->mc) : 0;
        // A higher child index is drawn in front: of hits at 3 and 7 the one at 7 is kept, and on
        // a tie the earlier item stays.
        if (depth > hitDepth) {
            hit = item;
            hitDepth = depth;
        }
    }
    return hit;
}

}  // namespace

void UpdateHoverCaption(bool skip, bool force) {
    if (skip || Engine.curFlowFriend) return;
    if (Engine.MouseDisabled && Engine.Blocks.MenuSceneBlocked && Engine.Blocks.WalkBlocked) return;
    rt::Stage* stage = Host().Stage();
    if (!stage) return;
    const rt::Point p = stage->pointer();

    rt::Clip* bar = RootChild("mcFondoInventario");
    // The bar is asked first, so scene items beneath it are not picked.
    if (bar && bar->visible() && bar->hitTestPoint(p.x, p.y, true)) return ShowBoxCaption(p, force);

    Scene* scene = Engine.curScene;
    // A hit implies that scene is not null, since HoveredSceneItem returns null without one; the
    // use of scene->MouseItem relies on it.
    if (Item* hit = HoveredSceneItem(scene, p)) {
        Inventario.ItemRolled = hit;
        Inventario.MarkDropTarget(scene->MouseItem, hit, hit->MouseFriend);
        return;
    }
    Inventario.ItemRolled = nullptr;
    // Inventory captions, and pop-ups shown while a dialog task is set, are left open.
    if (Engine.LastPopUpSource != "INV" && !Engine.DialogTask) ClosePopUp("REFRESH_CAPTION");
}

void FixPopUpOverlap() {
    rt::Clip* gear = RootChild("mcSetupGame");
    rt::Clip* hint = RootChild("mcHintButton");
    rt::Clip* root = Host().Root();
    rt::Clip* shown = nullptr;
    for (const char* n : {"mcPopUp", "mcPopUp2"}) {
        rt::Clip* p = RootChild(n);
        if (p && p->visible()) {
            shown = p;
            break;
        }
    }
    if (!shown) {
        if (gear) gear->setVisible(true);
        return;
    }
    if (gear) gear->setVisible(!shown->hitTestObject(*gear));
    // The pop-up changes places with the hint button only while it lies beneath it: indices 4 and
    // 9 become 9 and 4, and the next call leaves them alone.
    if (hint && root && shown->hitTestObject(*hint) &&
        root->getChildIndex(shown) < root->getChildIndex(hint)) {
        root->swapChildren(root->childByName(shown->name()), root->childByName(hint->name()));
    }
}

void ClosePanelOnClick(bool endFlow) {
    Task* t = Engine.PanelTask;
    if (!t) return;
    t->FinishTask();
    HidePopUp();
    // Moves the counter past the duration, so ProcessPopUpTimers does not find them equal and
    // close the panel a second time.
    Engine.curDelayTexto = Engine.curDelay + 1;
    if (endFlow) EndFlow(t->ParentFriend);
    Engine.PanelTask = nullptr;
}

void CloseFreeFlowPanelOnClick(bool endFlow) {
    Task* t = Engine.PanelTaskFreeFlow;
    if (!t) return;
    t->FinishTask();
    HidePopUp(true);
    Engine.curDelayTextoFreeFlow = Engine.curDelayFreeFlow + 1;
    if (endFlow) EndFlow(t->ParentFriend);
    Engine.PanelTaskFreeFlow = nullptr;
}

void CancelPanel() {
    ClosePanelOnClick(false);
}

void CancelPanelFreeFlow() {
    CloseFreeFlowPanelOnClick(false);
}
