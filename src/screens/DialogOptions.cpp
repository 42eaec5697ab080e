/*
 * Turns taps on a dialog's answer options into steps of the conversation, and keeps the
 * characters' heads on the right face. A tap passes through OnDialogOption, which finds the
 * option's clip and index, to ChooseDialogOption, which acts on the current block of
 * Engine.DialogAdmin. CutDialogLineShort works on that same block and moves its delay counters
 * forward. UpdateHeads stands back while Engine.DialogTask is set.
 */
#include "screens/DialogOptions.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/ClipUtilities.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/Voice.h"

namespace {

constexpr const char* kUnhooked = "OptionClickOff";
constexpr int kUsedOptionFrame = 5;

// The clip that takes an option's taps.
rt::Clip* TapClip(rt::Clip& option, rt::Clip* button) {
    // The flag has to sit on the clip that receives the tap, because OnDialogOption reads it there
    // and not from the option.
    return Engine.TouchMode && button ? button : &option;
}

bool Shown(const char* name, bool freeFlow) {
    // In free flow the name passed in is ignored and mcPopUp2 is tested instead.
    rt::Clip* clip = RootChild(freeFlow ? "mcPopUp2" : name);
    return clip && clip->visible();
}

// A face the head clip lacks is left alone.
void ShowHead(Item& item, rt::Clip& clip) {
    rt::Clip* head = clip.childByName("mcCabeza").get();
    if (!head) return;
    // A locked face wins over the one the clip keeps.
    const std::string face =
        !item.LockedExpresion.empty() ? item.LockedExpresion : clip.get("Expresion").asString();
    if (head->hasLabel(face)) head->gotoAndStop(face);
}

// The heads of the characters whose clips the scene clip holds; with
// ownOnly only those whose current scene it is.
void UpdateHeadsIn(const Scene& scene, rt::Clip& sceneClip, bool ownOnly) {
    for (int k = 1; k <= Engine.nMovieCharacters && k < static_cast<int>(Engine.MovieCharacters.size());
         ++k) {
        MovieCharacter* c = Engine.MovieCharacters[k].get();
        if (!c || (ownOnly && c->CurrentScene != &scene)) continue;
        rt::Clip* clip = sceneClip.childByName(c->MovieName).get();
        Item* item = clip ? clip->ref<Item>("ParentItem") : nullptr;
        if (item) ShowHead(*item, *clip);
    }
}

}  // namespace

void UnhookOptionClick(rt::Clip& option, rt::Clip* button) {
    TapClip(option, button)->set(kUnhooked, true);
}

void HookOptionClick(rt::Clip& option, rt::Clip* button) {
    TapClip(option, button)->set(kUnhooked, false);
}

void OnDialogOption(rt::Clip& clip) {
    rt::Clip* option = &clip;
    if (!clip.childByName("txtOpcion")) {
        // The first nine characters of a tap area's name are its option's name: mcOption1Button
        // gives mcOption1, which is looked up beside it.
        option = clip.parent() ? clip.parent()->childByName(clip.name().substr(0, 9)).get() : nullptr;
        if (!option) return;
    }
    if (option->currentFrame() == kUsedOptionFrame || clip.get(kUnhooked).asBool()) return;
    ChooseDialogOption(static_cast<int>(option->get("OptionIndex").asNumber(0)));
}

void ChooseDialogOption(int index) {
    BlockAdmin* admin = Engine.DialogAdmin.get();
    Block* block = admin ? admin->curBlock : nullptr;
    DialogOption* option = block ? block->Option(index) : nullptr;
    if (!option) return;
    // The answer of an option chosen before leaves with the next choice.
    if (!Engine.PanelTask && Engine.LastPopUpSource == "PANEL") ClosePopUp("PANEL");
    block->MessageSelected = option->OptionText;
    if (option->Hidden) option->Used = true;
    if (!option->EventName.empty()) AddAction(option->EventName);
    if (option->ExitDialog || block->ExitDialog) {
        block->HideOptions();
        admin->BlockName.clear();
        block->ResetDelayCounters();
        admin->HideWindow();
        if (Task* t = Engine.DialogTask) t->FinishTask();
        return;
    }
    // A target from the jump conditions goes before the fixed next block. With both empty the
    // option answers within the current block, unless mcPanel is showing.
    std::string target = block->ResolveJump(option->JumpConditions, option->JumpTargets);
    if (target.empty()) target = option->NextBlockName;
    if (!target.empty()) {
        block->HideOptions();
        admin->NextBlock(target);
        return;
    }
    rt::Clip* panel = RootChild("mcPanel");
    if (!panel || !panel->visible()) option->ShowNextAnswer();
}

bool CutDialogLineShort() {
    Task* task = Engine.DialogTask;
    BlockAdmin* admin = Engine.DialogAdmin.get();
    Block* block = admin ? admin->curBlock : nullptr;
    if (!task || !block || block->BlockType != "B" || block->PanelLocked) return false;
    // Fast mode overrides both click-close settings, yet a locked panel or a hidden bubble still
    // refuses the press.
    const bool fast = Engine.FastPanel || Host().FastTesting();
    if (!(block->PanelClickClose && task->Panel().PanelClickClose) && !fast) return false;
    if (!Shown("mcPopUp", DialogInFreeFlow())) return false;
    // The counters jump to their full delays, as if the line's time had run out, and a voice still
    // speaking is stopped with it.
    block->curTalkDelay = block->TalkDelay;
    block->curAditionalDelay = block->AditionalDelay;
    if (block->Voice && block->Voice->CurDialog) block->Voice->StopVoice();
    return true;
}

void UpdateHeads() {
    if (Engine.DialogTask) return;
    Scene* scene = Engine.curScene;
    if (scene && scene->Movie) UpdateHeadsIn(*scene, *scene->Movie, true);
    // While a scene change runs, the old scene can still be partly visible. It is updated with
    // ownOnly false, so characters whose CurrentScene is already another one keep their faces
    // there.
    Scene* previous = Engine.PrevScene;
    if (Engine.SceneChangeTask && previous && previous != scene && previous->Movie &&
        previous->Movie->alpha() > 0)
        UpdateHeadsIn(*previous, *previous->Movie, false);
}
