#pragma once
// Short forms of the tasks the room's scene scripts write over and over.
// Each adds one task to the list and returns it for its further fields.

#include <initializer_list>
#include <string>
#include <utility>

#include "app/Main.h"
#include "engine/ValueResolution.h"
#include "scenes/ScenePattern.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/VisibilityConditions.h"

namespace steps {

inline void Translate(Task* t, const SceneText& texts) {
    for (size_t i = 1; i < texts.size(); ++i) t->AddTranslation(texts[i]);
}

inline Task* Dummy(Friend* f, const std::string& name, const std::string& after) {
    return f->AddTask(name, "DUMMY", "", std::string(), after);
}
inline Task* Luncher(Friend* f, const std::string& name, const std::string& after) {
    return f->AddTask(name, "LUNCHER", "", std::string(), after);
}

inline Task* OnItem(Friend* f, const std::string& name, const std::string& action, const TaskValue& value,
                    const std::string& id, const std::string& after) {
    Task* t = f->AddTask(name, "ITEM", action, value, after);
    t->ItemName = id;
    return t;
}
inline Task* Visible(Friend* f, const std::string& id, bool show, const std::string& after) {
    return OnItem(f, (show ? "MUESTRA_" : "OCULTA_") + id, "VISIBLE", show, id, after);
}
inline Task* StopAt(Friend* f, const std::string& id, const std::string& label, const std::string& after) {
    Task* t = OnItem(f, id + "_GSTOP_" + label, "GOTOANDSTOP", std::string(), id, after);
    t->FrameLabel = label;
    return t;
}
// Plays from the label; a SYNC play waits for the clip's end signal.
inline Task* PlayFrom(Friend* f, const std::string& id, const std::string& label, bool sync,
                      const std::string& after) {
    Task* t = OnItem(f, id + "_GPLAY_" + label, "GOTOANDPLAY", std::string(), id, after);
    t->FrameLabel = label;
    if (sync) t->Movie().PlayMode = "SYNC";
    return t;
}
inline Task* Info(Friend* f, const std::string& id, const SceneText& texts, const std::string& after) {
    Task* t = OnItem(f, "CAMBIA_INFO_" + id, "INFO", texts[0], id, after);
    Translate(t, texts);
    return t;
}

inline Task* Flag(Friend* f, bool add, const std::string& flag, const std::string& after) {
    return f->AddTask((add ? "ADD_" : "DROP_") + flag, "ACTION", add ? "ADD" : "DROP", flag, after);
}

// Gives ("ADD") or takes ("DROP") an inventory item.
inline Task* Inventory(Friend* f, const std::string& op, const std::string& id, const std::string& after) {
    Task* t = f->AddTask((op == "ADD"    ? "GANA_"
                          : op == "DROP" ? "PIERDE_"
                                         : "INV_" + op + "_") +
                             id,
                         "INVENTORY", "ITEM", op, after);
    t->ItemName = id;
    return t;
}
inline Task* InventoryBar(Friend* f, bool show, const std::string& after) {
    return f->AddTask(show ? "MUESTRA_INVENTARIO" : "OCULTA_INVENTARIO", "INVENTORY", "VISIBLE", show, after);
}

// The sound plays once; a SINCRONO task waits for its end.
inline Task* Sound(Friend* f, const std::string& sound, bool wait, const std::string& after) {
    Task* t = f->AddTask("START_" + sound, "SOUND", wait ? "SINCRONO" : "ASINCRONO", std::string(), after);
    t->SoundName = sound;
    t->StopAllAudio = false;
    t->SoundLoops = 1;
    return t;
}

// A cut to the scene; `back` turns the scene's character, if any, away.
inline Task* GoTo(Friend* f, const std::string& scene, const std::string& after, bool back = true) {
    Task* t = f->AddTask("A_" + scene, "SCENE", "CHANGE", scene, after);
    t->SceneChange().Transition = false;
    if (back) t->Position = "BACK";
    return t;
}

// Queues an event of a delay object; it starts once the running list ends.
inline Task* Fire(Friend* f, const std::string& name, const std::string& delayObject,
                  const std::string& event, const std::string& after) {
    Task* t = f->AddTask(name, "DELAY", "", std::string("0"), after);
    t->ItemName = delayObject;
    t->FriendToLunch = event;
    return t;
}

// A text in the bubble; the task lasts until the text is gone.
inline Task* Say(Friend* f, const std::string& name, const SceneText& texts, const std::string& after) {
    Task* t = f->AddTask(name, "PANEL", "0", texts[0], after);
    Translate(t, texts);
    return t;
}
inline Task* SayAtGuide(Friend* f, const std::string& name, const SceneText& texts,
                        const std::string& after) {
    Task* t = Say(f, name, texts, after);
    t->MovieName = "mcGuiaPanelIntro";
    t->Panel().PanelPlacement = "BOTTOM;CENTER";
    return t;
}

inline Task* SetVar(Friend* f, const std::string& var, const std::string& value, const std::string& after) {
    Task* t = f->AddTask("SET_" + var, "VAR", "SET", var, after);
    t->VarValue = value;
    return t;
}
inline Task* IncVar(Friend* f, const std::string& var, const std::string& after) {
    return f->AddTask("INC_" + var, "VAR", "INC", var, after);
}

// A clip named by its path from the root ("Main.Root.mc<Scene>...") or by a
// name looked up in the current scene.
inline Task* MovieFrame(Friend* f, const std::string& name, const std::string& path, const std::string& label,
                        const std::string& after) {
    Task* t = f->AddTask(name, "MOVIE", "GOTOANDSTOP", std::string(), after);
    t->MovieName = path;
    t->FrameLabel = label;
    return t;
}
inline Task* MovieVisible(Friend* f, const std::string& name, const std::string& path, bool show,
                          const std::string& after) {
    Task* t = f->AddTask(name, "MOVIE", "VISIBLE", show, after);
    t->MovieName = path;
    return t;
}

inline Task* Events(Friend* f, bool enable, const std::string& id, const std::string& after) {
    Task* t = f->AddTask((enable ? "ENABLE_EVENTS_" : "DISABLE_EVENTS_") + id,
                         enable ? "ENABLE_EVENTS" : "DISABLE_EVENTS", "", std::string(), after);
    t->ItemName = id;
    return t;
}

inline Task* Mask(Friend* f, bool large, const std::string& after) {
    return f->AddTask(large ? "MUESTRA_MASCARA_GRANDE" : "MUESTRA_MASCARA_CHICA", "VELMORA_SHOW_MASK",
                      large ? "LARGE" : "SMALL", std::string(), after);
}
inline Task* HintButton(Friend* f, bool show, const std::string& after) {
    return f->AddTask(show ? "MUESTRA_HINT_BUTTON" : "OCULTA_HINT_BUTTON", "HINT_BUTTON",
                      show ? "SHOW" : "HIDE", std::string(), after);
}

// Blocks walking, scene drags and every scene object but `enabled`; the
// inventory and its drags stay usable unless `inventoryToo`.
inline Task* BlockInput(Friend* f, const std::string& enabled, bool inventoryToo, const std::string& after) {
    Task* t = f->AddTask("BLOQUEA_MOUSE", "MOUSE_STATE", "DISABLED", std::string(), after);
    PointerBlocks& b = t->MouseState().Blocks;
    b.WalkBlocked = true;
    b.MenuSceneBlocked = true;
    b.EnabledMenuItems = enabled;
    b.InventoryBlocked = inventoryToo;
    b.SceneDragBlocked = true;
    b.InventoryDragBlocked = inventoryToo;
    return t;
}
inline Task* UnblockInput(Friend* f, const std::string& after) {
    return f->AddTask("DESBLOQUEA_MOUSE", "MOUSE_STATE", "ENABLED", std::string(), after);
}

// The story's advertisement break after `after`: an interstitial is asked
// for and shown when one is ready; `next` (a task that also hangs on
// "MUESTRA_ANUNCIO") goes on either way.
inline void AdBreak(Friend* f, const std::string& after, const std::string& next) {
    Dummy(f, "DUMMY_ANUNCIO", after);
    f->AddTask("REQUEST_AD", "REQUEST_AD", "", std::string(), "DUMMY_ANUNCIO");
    Task* decide = f->AddTask("DECIDE_ADS_RETURNED", "CONDITIONAL", "", std::string(), "REQUEST_AD");
    decide->AddCondition("HAVE@ADS_RETURNED", "MUESTRA_ANUNCIO");
    decide->AddCondition("ELSE", next);
    f->AddTask("MUESTRA_ANUNCIO", "SHOW_AD", "", std::string(), "")->WaitFramesAtEnd = 2;
}

// A story cut-scene's intro, after its list's "DUMMY": the bar hidden under
// the large mask, the scene's picture `animation` plays from "Anima", the
// advertisement break, then from "MuestraBoton"; then `button` shows.
inline void CutSceneIntro(Friend* f, const std::string& scene, const std::string& animation,
                          const std::string& button) {
    InventoryBar(f, false, "DUMMY");
    Mask(f, true, "DUMMY");
    GoTo(f, scene, "DUMMY");
    PlayFrom(f, animation, "Anima", true, "DUMMY");
    AdBreak(f, animation + "_GPLAY_Anima", animation + "_GPLAY_MuestraBoton");
    PlayFrom(f, animation, "MuestraBoton", true, "MUESTRA_ANUNCIO");
    Visible(f, button, true, animation + "_GPLAY_MuestraBoton");
}
// The cut-scene's next button: back to `scene` with the bar, the small mask
// and the hint button; the scene takes no tap for 0.8 s.
inline void CutSceneExit(Friend* f, const std::string& scene) {
    GoTo(f, scene, "DUMMY")->WaitFramesAtEnd = 20;
    HintButton(f, true, "DUMMY");
    InventoryBar(f, true, "DUMMY");
    Mask(f, false, "DUMMY");
}

// An object made with an empty caption; display objects take no taps.
inline Item* Thing(const std::string& clip, const std::string& id) {
    return Main::AddItem(clip, id, "W", std::string());
}
inline Item* Display(const std::string& clip, const std::string& id) {
    Item* item = Thing(clip, id);
    if (item) item->RemoveMouseEvents();
    return item;
}
// The event list of an object, with a DUMMY head at `start` when asked.
inline Friend* Event(Item* item, const std::string& source) {
    return item ? item->AddFriend(source) : nullptr;
}

// The tap list of an object, headed by "DUMMY" on "START".
inline Friend* TapList(Item* item) {
    Friend* f = Event(item, "MOUSE");
    if (f) Dummy(f, "DUMMY", "START");
    return f;
}
// A tap that only goes to another scene.
inline void GoToOnTap(Item* item, const std::string& scene) {
    if (Friend* f = TapList(item)) GoTo(f, scene, "DUMMY");
}
// A list of an object started by an item used on it, headed by "DUMMY"; an
// inventory item's lists start on "START_INV".
inline Friend* UseList(Item* item, const std::string& used, bool inInventory = false) {
    Friend* f = item ? item->AddFriend(used) : nullptr;
    if (f) Dummy(f, "DUMMY", inInventory ? "START_INV" : "START");
    return f;
}

// The start list that the fixed objects gave the scene; its head is "DUMMY".
inline Friend* StartList(const std::string& sceneName) {
    Item* start = FindItemByName("STARTGAME_" + sceneName);
    return start ? start->FindFriend("STARTGAME") : nullptr;
}

// A further list of the scene's delay object (see AddFixedObjects).
inline Friend* DelayList(const std::string& sceneName, const std::string& name) {
    Item* delay = FindItemByName("DELAY_" + sceneName);
    return delay ? delay->FindFriend(name) : nullptr;
}

// A branch on one condition; otherwise nothing.
inline Task* Decide(Friend* f, const std::string& name, const std::string& condition,
                    const std::string& target, const std::string& after) {
    Task* t = f->AddTask(name, "CONDITIONAL", "", std::string(), after);
    t->AddCondition(condition, target);
    t->AddCondition("ELSE", "NADA");
    return t;
}

// Child clips of an object (paths below its clip) shown exactly while their
// conditions hold.
inline void Bind(Item* item, std::initializer_list<std::pair<const char*, const char*>> bindings) {
    if (!item) return;
    for (const auto& [path, condition] : bindings) AddVisibleCondition(*item, path, condition);
}

// Hides a child of the scene clip until a task shows it.
inline void HideAtBuild(Scene* scene, const std::string& child) {
    if (!scene || !scene->Movie) return;
    if (auto clip = scene->Movie->childByName(child)) clip->setVisible(false);
}

inline Task* BringForward(Friend* f, const std::string& id, const std::string& after) {
    return OnItem(f, id + "_BRING_FORWARD", "BRING_FORWARD", std::string(), id, after);
}
// The object's opacity goes from `from` % to `to` % over `frames` frames.
inline Task* Fade(Friend* f, const std::string& id, double from, double to, double frames,
                  const std::string& after) {
    Task* t = OnItem(f, "ALPHA_" + id, "ALPHA", std::string(), id, after);
    t->Movie().AlphaMode = "TWEEN";
    t->Movie().AlphaFrom = from;
    t->Movie().AlphaTo = to;
    t->Movie().AlphaFrames = frames;
    return t;
}

}  // namespace steps
