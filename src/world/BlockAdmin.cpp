/*
 * Runs a conversation made of named blocks, which either say a line or offer a list of options.
 * BlockName drives it: Execute looks the name up on each call and does whatever the block's delay
 * counters have reached, and an empty name means there is nothing to run. TickDelays advances one
 * counter at a time, chosen by DialogTimerCurrentType, so the two have to be called repeatedly and
 * in turn. ShowLine opens a line, EndLine closes it, and NextBlock puts the following name in
 * BlockName for a later Execute. Engine.DialogTask supplies the display and voice settings and is
 * finished when the conversation ends.
 */
#include "world/BlockAdmin.h"

#include <algorithm>
#include <cctype>

#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/GameScreens.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "tasks/Friend.h"
#include "tasks/PathEval.h"
#include "tasks/Task.h"
#include "world/ClipUtilities.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/ViewState.h"
#include "world/VisibilityConditions.h"
#include "world/Voice.h"

namespace {

// Accepts a null clip and gives null for a missing child, so lookups can be chained and passed to
// Show or GoToFrame without tests in between.
rt::Clip* Child(rt::Clip* clip, const std::string& name) {
    return clip ? clip->childByName(name).get() : nullptr;
}

void Show(rt::Clip* clip, bool visible) {
    if (clip) clip->setVisible(visible);
}

// A frame given as text: a number is a frame number, anything else a label.
void GoToFrame(rt::Clip* clip, const std::string& frame) {
    if (!clip || frame.empty()) return;
    bool digits = true;
    for (char c : frame) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    // Five digits at most keeps std::stoi within range: "12" goes to frame 12, while "123456" is
    // taken as a label.
    if (digits && frame.size() < 6)
        clip->gotoAndStop(std::stoi(frame));
    else
        clip->gotoAndStop(frame);
}

// A missing item counts as locked, so a head without an owning item keeps its frame.
bool Unlocked(const Item* item) {
    return item && item->LockedExpresion.empty();
}

Item* OwnerOf(rt::Clip* clip) {
    return clip ? clip->ref<Item>("ParentItem") : nullptr;
}

Item* CurrentCharacterItem() {
    return Engine.curScene ? Engine.curScene->CurCharacterItem : nullptr;
}

void RefreshCharacter(Item* item) {
    if (item && item->MovieCharacter) RefreshClipConditions("DIALOG", false, item->MovieCharacter);
}

void Turn(Item* item, const std::string& direction) {
    if (item && Engine.curScene) SetOrientation(*Engine.curScene, direction, item);
}

// The free-flow state is read again at closing time and matches the value ShowLine passed when it
// opened the text, as long as the task has not changed.
void CloseLinePopUp() {
    ClosePopUp("DIALOG", DialogInFreeFlow());
}

}  // namespace

// False without a dialog task or when the task has no list.
bool DialogInFreeFlow() {
    Task* t = Engine.DialogTask;
    return t && t->ParentFriend && t->ParentFriend->FreeFlow;
}

// The lock also makes the free function StopVoice do nothing, so a locked conversation is not
// cancelled through it.
void SetDialogsLocked(bool locked) {
    Engine.DialogsLocked = locked;
    Show(Child(Engine.DialogWindowClip, "mcDialogHelp"), !locked);
}

// Cancels the whole conversation, not just the sound, because it hands over to
// BlockAdmin::StopVoice.
void StopVoice() {
    if (!Engine.DialogsLocked && Engine.DialogTask && Engine.DialogAdmin) Engine.DialogAdmin->StopVoice();
}

// ---- DialogOption -----------------------------------------------------------

DialogOption::DialogOption(const std::string& text, const std::string& nextBlockName, bool hidden)
    : OptionText(text), NextBlockName(nextBlockName), Hidden(hidden) {
    // Messages is numbered from 1, and slot 1 holds the text given at construction.
    Messages[1] = text;
}

// The position alone identifies the language, so translations must be added in language order.
// When the count goes from 1 to 2 and LanguageIndex is 2, this text becomes the option's caption.
void DialogOption::AddTranslation(const std::string& text) {
    ++nMessages;
    if (static_cast<int>(Messages.size()) <= nMessages) Messages.resize(nMessages + 1);
    Messages[nMessages] = text;
    if (nMessages == Engine.LanguageIndex) OptionText = text;
}

void DialogOption::ShowNextAnswer() {
    // Goes round from 1: with three answers the index runs 1, 2, 3, 1. Zero means none has been
    // shown yet.
    CurAnswer = CurAnswer == 0 || CurAnswer == nAnswers ? 1 : CurAnswer + 1;
    // An index beyond the list gives an empty text instead of reading past its end.
    const std::string answer = CurAnswer < static_cast<int>(Answers.size()) ? Answers[CurAnswer] : "";
    rt::Clip* character = Engine.curScene ? Engine.curScene->Personaje : nullptr;
    Screens().ShowPopUp(answer, Child(character, "mcGraph"), "PANEL", "A");
}

// ---- Block ------------------------------------------------------------------

Block::Block(const std::string& name, const std::string& speaker,
             const std::optional<std::string>& nextBlockName, const std::string& blockType,
             const std::optional<std::string>& mainStartExpression,
             const std::optional<std::string>& mainEndExpression,
             const std::optional<std::string>& mainStartOrientation,
             const std::optional<std::string>& mainEndOrientation)
    : Name(name),
      MainStartOrientation(mainStartOrientation),
      MainEndOrientation(mainEndOrientation),
      Speaker(speaker),
      MainStartExpression(mainStartExpression),
      MainEndExpression(mainEndExpression),
      BlockType(blockType) {
    // "LAST_OPTION" is stored as no name at all. NextBlock takes an unset name as a return to the
    // option list shown last.
    if (nextBlockName && *nextBlockName != "LAST_OPTION") NextBlockName = nextBlockName;
}

// Only the text of the current language is kept, so LanguageIndex must be set before translations
// are added. The count goes up for the others too, to keep positions right.
void Block::AddTranslation(const std::string& text) {
    ++nMessages;
    if (nMessages == Engine.LanguageIndex) Text = text;
}

DialogOption* Block::AddOption(const std::string& text, const std::string& nextBlockName, bool hidden) {
    auto option = std::make_shared<DialogOption>(text, nextBlockName, hidden);
    // A plain pointer back to the block, so the block must stay at the same address for as long as
    // its options are used.
    option->Parent = this;
    Options.push_back(option);
    ++nOptions;
    // The block keeps ownership; the returned pointer is good only while the option stays in
    // Options.
    return option.get();
}

// Belongs to the option added last, so answers must follow their option. Before the first option
// the text is dropped.
void Block::AddAnswer(const std::string& text) {
    DialogOption* last = Option(nOptions);
    if (!last) return;
    last->Answers.push_back(text);
    ++last->nAnswers;
}

// Options are numbered from 1. Zero, a negative index or one past the end gives null, as does a
// count larger than the vector.
DialogOption* Block::Option(int index) const {
    return index >= 1 && index <= nOptions && index < static_cast<int>(Options.size()) ? Options[index].get()
                                                                                       : nullptr;
}

// A block without text keeps the delay it already had.
void Block::ComputeTalkDelay() {
    if (!Text.empty()) TalkDelay = Screens().TextDuration(Text);
}

// Gives the block to jump to, or an empty text for no jump. Execute uses it for redirects and
// NextBlock for jumps.
std::string Block::ResolveJump(const std::string& conditions, const std::string& target) const {
    if (conditions.empty()) return "";
    if (target.empty()) {
        // Without a separate target the condition carries its own: "SEEN@Hall" gives "Hall" when
        // the action SEEN is set. Only the first @ divides the text.
        const size_t at = conditions.find('@');
        if (at == std::string::npos) return "";
        return HasAction(conditions.substr(0, at)) ? conditions.substr(at + 1) : "";
    }
    return CheckHaveCondition(conditions) ? target : "";
}

void Block::ShowOptions() {
    BlockAdmin* admin = Engine.DialogAdmin.get();
    if (!admin) return;
    Show(admin->DialogWindowClip, true);
    admin->DialogWindowVisible = true;
    // Remembered so that a later line with no next block can lead back to this list.
    admin->LastOptionBlock = this;
    int shown = 0;
    // Three options to a page: page 1 starts at option 1, page 2 at option 4.
    const int first = 1 + 3 * (OptionPage - 1);
    for (int k = first; k < first + nOptions && k <= nOptions && shown < 3; ++k) {
        DialogOption* option = Option(k);
        // An option whose condition fails takes up no slot. If option 2 fails, options 1, 3 and 4
        // fill slots 1, 2 and 3, so k and c must not be confused.
        if (!option || !CheckHaveCondition(option->ShowCondition)) continue;
        const int c = ++shown;
        rt::Clip* clip = admin->Options[c];
        rt::Clip* button = admin->OptionButtons[c];
        Show(clip, true);
        Show(button, true);
        if (!clip) continue;
        // Hidden has an effect only once the option has been used. Even then the slot stays
        // visible, but on another frame and without taps.
        if (option->Hidden && option->Used) {
            clip->gotoAndStop(5);
            Screens().UnhookOptionClick(*clip, button);
        } else {
            // A clip that showed a used option before takes taps again.
            clip->gotoAndStop(1);
            Screens().HookOptionClick(*clip, button);
            // Holds the option's number, not the slot's, because the two differ once an option has
            // been skipped.
            clip->set("OptionIndex", k);
        }
        // The caption is numbered by slot, so the list reads 1, 2, 3 on later pages too.
        if (auto field = clip->childByName("txtOpcion"); field && field->textField())
            field->textField()->setText(std::to_string(c) + ". " + option->OptionText);
    }
    // Keeps Execute from building the list again while it waits for a choice.
    OptionsShowed = true;
}

// The flag is cleared even without an admin, so the block can show its list again when it is next
// run.
void Block::HideOptions() {
    if (BlockAdmin* admin = Engine.DialogAdmin.get()) {
        admin->HideWindow();
        for (int c = 1; c <= 3; ++c) {
            Show(admin->Options[c], false);
            Show(admin->OptionButtons[c], false);
        }
    }
    OptionsShowed = false;
}

// ---- BlockAdmin -------------------------------------------------------------

BlockAdmin::BlockAdmin(rt::Clip* dialogWindow) : DialogWindowClip(dialogWindow) {
    // Without a window the option slots are not filled here. Later calls cope with null clips
    // through Show and Child.
    if (!dialogWindow) return;
    if (rt::Clip* first = Child(dialogWindow, "mcOption1")) {
        mcOption1 = first;
        mcOption2 = Child(dialogWindow, "mcOption2");
        mcOption3 = Child(dialogWindow, "mcOption3");
        rt::Clip* clips[] = {mcOption1, mcOption2, mcOption3};
        for (int c = 1; c <= 3; ++c) {
            rt::Clip* clip = clips[c - 1];
            Show(Child(clip, "mcCheck"), false);
            Show(clip, false);
            // Slots run from 1 to 3, as ShowOptions and HideOptions use them.
            Options[c] = clip;
            OptionButtons[c] = Child(dialogWindow, "mcOption" + std::to_string(c) + "Button");
        }
    }
    for (const char* name : {"txtCharacter1", "txtCharacter2", "txtCharacter3"})
        Show(Child(dialogWindow, name), false);
}

bool BlockAdmin::AdjustPanelPosition() {
    // Read once and then kept, including a false that came from a missing root or flag. A flag set
    // after the first call has no effect.
    if (!pAdjustPanelPosition) {
        rt::Clip* root = Host().Root();
        pAdjustPanelPosition = root && root->has("DefaultItemFlag") && root->get("DefaultItemFlag").asBool();
    }
    return *pAdjustPanelPosition;
}

void BlockAdmin::AddBlock(const std::shared_ptr<Block>& block) {
    if (!block) return;
    // The bars make the match cover a whole name, so "Hall" is not found inside "|Hall2|". The
    // list must begin with a bar for its first name to be recognised. It lives in Engine, so a
    // name has to be unique beyond this one admin.
    if (Engine.BlockIdsText.find("|" + block->Name + "|") != std::string::npos) {
        HaltEngine("AddBlock: dialog block " + block->Name + " is registered twice");
        return;
    }
    ++nBlocks;
    // Blocks are numbered from 1 so that 0 can mean "not found" in FindBlockIndex.
    if (static_cast<int>(Blocks.size()) <= nBlocks) Blocks.resize(nBlocks + 1);
    Blocks[nBlocks] = block;
    block->Index = nBlocks;
    Engine.BlockIdsText += block->Name + "|";
}

// Gives 0 for an unknown name; callers test for that before using it as an index.
int BlockAdmin::FindBlockIndex(const std::string& name) const {
    for (int k = 1; k <= nBlocks && k < static_cast<int>(Blocks.size()); ++k) {
        if (Blocks[k] && Blocks[k]->Name == name) return k;
    }
    return 0;
}

Block* BlockAdmin::FindBlock(const std::string& name) const {
    const int k = FindBlockIndex(name);
    return k ? Blocks[k].get() : nullptr;
}

void BlockAdmin::HideWindow() {
    Show(DialogWindowClip, false);
    DialogWindowVisible = false;
}

void BlockAdmin::EndConversation() {
    // Cleared before the task is finished, so an Execute that comes afterwards finds nothing to
    // run.
    BlockName.clear();
    HideWindow();
    if (Task* t = Engine.DialogTask) t->FinishTask();
}

// Must follow any change to the block's text, because the talk delay is worked out from it. A
// voice position of -1 means none has been sampled yet.
void BlockAdmin::Prepare(Block& block) {
    block.ComputeTalkDelay();
    block.LastVoicePosition = -1;
    block.VoiceStallFrames = 0;
}

// Meant to be called over and over. Each call does at most one step: end on an unknown block,
// follow a redirect, open the block, or work on closing its line.
void BlockAdmin::Execute() {
    if (BlockName.empty()) return;
    curBlockIndex = FindBlockIndex(BlockName);
    curBlock = curBlockIndex ? Blocks[curBlockIndex].get() : nullptr;
    // A name with no block ends the conversation and also aborts the flows, which EndConversation
    // does not do.
    if (!curBlock) {
        BlockName.clear();
        HideWindow();
        if (Task* t = Engine.DialogTask) t->FinishTask();
        AbortFlows();
        return;
    }
    Block& block = *curBlock;
    // Tested before anything of the block is shown. The jump uses up this call, and the target
    // runs on the next one, where its own redirect is tested in turn.
    const std::string redirect = block.ResolveJump(block.RedirectConditions, block.RedirectTargets);
    if (!redirect.empty()) {
        BlockName = redirect;
        curBlockIndex = FindBlockIndex(redirect);
        if (curBlockIndex) Prepare(*Blocks[curBlockIndex]);
        return;
    }
    // Only the first block is reset here. For later ones NextBlock has already done the
    // preparation, and just the timer goes back to the initial delay.
    if (!Started) {
        DialogTimerCurrentType = 0;
        block.ResetDelayCounters();
        block.ComputeTalkDelay();
        Started = true;
        swNextBlock = false;
    } else if (swNextBlock) {
        DialogTimerCurrentType = 0;
        swNextBlock = false;
    }
    if (block.LockDialogsOnStart) SetDialogsLocked(true);
    // Raising the counter past its limit makes the opening happen once. With InitialDelay 2 it
    // becomes 3, and for a line the timer then moves on to the talk delay. An option list keeps
    // timer 0, so the next tick caps the counter to 2 again, and OptionsShowed is what prevents a
    // second opening.
    if (block.curInitialDelay == block.InitialDelay) {
        ++block.curInitialDelay;
        if (block.BlockType == "B") {
            ShowLine(block);
        } else if (block.BlockType == "O" && !block.OptionsShowed) {
            block.ShowOptions();
        }
        return;
    }
    if (block.curInitialDelay < block.InitialDelay) return;
    // The talk counter stays at its limit, so EndLine is called again on later calls until it
    // moves on to the next block.
    if (block.BlockType == "B" && block.curTalkDelay == block.TalkDelay) EndLine(block);
}

namespace {

// The main character's anchor: the task's anchor path, its panel area, or
// its graphic; the task notes whether the text is anchored.
rt::Clip* MainSpeakerAnchor(Task* task, rt::Clip* mainMovie, rt::Clip* sceneClip) {
    if (task && task->Panel().DialogAnchorPath) {
        rt::Clip* anchor = PathEval::eval(sceneClip, *task->Panel().DialogAnchorPath).clip;
        // The text counts as anchored even when the path leads to no clip.
        task->Panel().PanelAnchored = true;
        return anchor;
    }
    if (task && task->Panel().PanelAtAnchor && Child(mainMovie, "mcPanel")) {
        task->Panel().PanelAnchored = true;
        return Child(mainMovie, "mcPanel");
    }
    if (task) task->Panel().PanelAnchored = false;
    return Child(mainMovie, "mcGraph");
}

// Without a placement of the block or the task: the main character's item's,
// else its character's.
void TakeOwnerPlacement(std::optional<std::string>& placement, rt::Clip* mainMovie) {
    if (placement) return;
    if (Item* owner = OwnerOf(mainMovie)) {
        placement = owner->PanelPlacement;
        if (!placement && owner->IsCharacter && owner->MovieCharacter)
            placement = owner->MovieCharacter->PanelPlacement;
    }
}

// Another speaker's voice line starts with its text.
void StartVoice(Block& block, const Task* task, Item* item) {
    if (!task || !task->Panel().PlayVoices || !item) return;
    // Stored even when it is null: EndLine checks it to decide whether the line ends with its
    // voice or by its delays.
    block.Voice = item->Voice;
    if (block.Voice) {
        block.Voice->Start();
        // The block's own name serves as the voice line's name when none is given.
        block.Voice->SpeakVoiceLine(block.VoiceName.empty() ? block.Name : block.VoiceName, 0);
    }
}

// The other speaker's anchor: an item's panel area (its graphic, else its
// clip, when it has none or the block does not want it), or a clip the
// speaker names by path. The item's placement stands in for a missing one.
rt::Clip* SpeakerAnchor(Block& block, Task* task, Item* item, std::optional<std::string>& placement,
                        bool showText, rt::Clip* sceneClip) {
    rt::Clip* anchor = nullptr;
    if (item) {
        anchor = Child(item->mc, "mcPanel");
        if (!placement) {
            // A character's placement comes before its item's here, the reverse of the order in
            // TakeOwnerPlacement.
            if (item->IsCharacter && item->MovieCharacter && item->MovieCharacter->PanelPlacement)
                placement = item->MovieCharacter->PanelPlacement;
            else
                placement = item->PanelPlacement;
        }
    } else {
        // No item has this name, so the speaker is read as a path from the scene's clip, with its
        // dots turned into slashes.
        const std::string path = DotsToSlashes(ResolveText(block.Speaker));
        anchor = PathEval::eval(sceneClip, path).clip;
        block.PanelAtAnchor = true;
    }
    // Without text the task's PanelAnchored stays as it was, though a missing placement may
    // already have been filled in.
    if (!showText) return anchor;
    if (task) task->Panel().PanelAnchored = true;
    if (item && (!anchor || !block.PanelAtAnchor)) {
        anchor = Child(item->mc, "mcGraph");
        if (!anchor) anchor = item->mc;
        if (task) task->Panel().PanelAnchored = false;
    }
    return anchor;
}

// A speaker that is no character takes a frame; a character turns and
// shows an expression.
void PoseSpeaker(Item* item, const std::string& frame, const std::string& expression) {
    // The same frame text has two meanings: a direction for a character, a frame number or label
    // for other items. ShowLine and EndLine both use this, with the start and end values.
    if (!item) return;
    if (!item->IsCharacter) {
        GoToFrame(item->mc, frame);
        return;
    }
    if (!frame.empty()) Turn(item, frame);
    if (Unlocked(item) && !expression.empty()) GoToFrame(Child(item->mc, "mcCabeza"), expression);
    RefreshCharacter(item);
}

// The main character turns and shows the block's start expression, else its
// normal one.
void PoseMainAtLineStart(const Block& block, rt::Clip* mainMovie) {
    Item* mainItem = OwnerOf(mainMovie);
    if (block.MainStartOrientation) {
        Turn(mainItem, *block.MainStartOrientation);
        RefreshCharacter(mainItem);
    }
    rt::Clip* head = Child(mainMovie, "mcCabeza");
    if (!head) return;
    if (Unlocked(mainItem)) {
        // A locked expression is left alone. The normal one is taken from the scene's current
        // character, not from the owner of the head.
        if (block.MainStartExpression) {
            GoToFrame(head, *block.MainStartExpression);
        } else if (Item* character = CurrentCharacterItem()) {
            GoToFrame(head, character->NormalExpresion);
        }
    }
    RefreshCharacter(mainItem);
}

}  // namespace

void BlockAdmin::ShowLine(Block& block) {
    Task* task = Engine.DialogTask;
    Scene* scene = Engine.curScene;
    rt::Clip* sceneClip = scene ? scene->Movie : nullptr;
    // The override replaces the block's start task for good, so later runs of the block use it as
    // well.
    if (!block.StartTaskOverride.empty()) block.StartTaskName = block.StartTaskOverride;
    if (!block.StartTaskName.empty() && task) task->LaunchTask(block.StartTaskName);
    // The launched task may have stopped the engine; no text is opened then.
    if (Engine.GameOver) return;

    // The block's placement outranks the task's. The speaker's is used only when both are missing.
    std::optional<std::string> placement = block.PanelPlacement;
    if (!placement && task) placement = task->Panel().PanelPlacement;
    // Without a dialog task the text is shown.
    const bool showText = !task || task->Panel().ShowDialogText;
    const bool freeFlow = DialogInFreeFlow();

    if (block.Speaker == "MAIN") {
        if (!MainMovie) {
            HaltEngine("dialog block " + block.Name + ": the scene has no main character to say the line");
            return;
        }
        if (showText) {
            rt::Clip* anchor = MainSpeakerAnchor(task, MainMovie, sceneClip);
            TakeOwnerPlacement(placement, MainMovie);
            Screens().ShowPopUp(block.Text, anchor, "DIALOG", "A", freeFlow, placement);
        }
    } else {
        Item* item = FindItem(block.Speaker);
        StartVoice(block, task, item);
        // Called even when no text is shown, because it also sets PanelAtAnchor for a speaker
        // named by path.
        rt::Clip* anchor = SpeakerAnchor(block, task, item, placement, showText, sceneClip);
        if (showText)
            Screens().ShowPopUp(block.Text, anchor, "DIALOG", block.PanelStyle.value_or(""), freeFlow,
                                placement);
        PoseSpeaker(item, block.SpeakerStartFrame, block.SpeakerStartExpression);
    }
    if (Engine.GameOver) return;
    // The main character is posed for other speakers' lines too, so that it can react while it
    // listens.
    PoseMainAtLineStart(block, MainMovie);
    // From here TickDelays counts the talk delay, which leads to EndLine.
    DialogTimerCurrentType = 1;
}

namespace {

// The main character turns and keeps the block's end expression, else shows
// its normal one.
void PoseMainAtLineEnd(const Block& block, rt::Clip* mainMovie) {
    Item* mainItem = OwnerOf(mainMovie);
    if (block.MainEndOrientation) {
        Turn(mainItem, *block.MainEndOrientation);
        RefreshCharacter(mainItem);
    }
    rt::Clip* head = Child(mainMovie, "mcCabeza");
    if (block.MainEndExpression && mainMovie) {
        if (head && Unlocked(mainItem)) GoToFrame(head, *block.MainEndExpression);
        // The expression is recorded on the clip even when the head is missing or locked; only the
        // visible change depends on the lock.
        mainMovie->set("Expresion", *block.MainEndExpression);
        RefreshCharacter(mainItem);
    } else if (head) {
        if (Item* character = CurrentCharacterItem(); character && Unlocked(mainItem))
            GoToFrame(head, character->NormalExpresion);
        RefreshCharacter(mainItem);
    }
}

// Once the delays are over, a voice that stops advancing for more than 25
// frames is stopped: it would hold the conversation for ever.
void StopStalledVoice(Block& block, Voice& voice) {
    // A voice without a channel has no position to watch and is stopped at once.
    if (!voice.SoundChannel) {
        voice.StopVoice();
    } else if (block.LastVoicePosition == -1) {
        block.LastVoicePosition = voice.SoundChannel->positionMs();
    } else {
        if (voice.SoundChannel->positionMs() == block.LastVoicePosition) {
            // The position has to stand still on 26 checks in a row. Any progress sets the count
            // back to 0, so short pauses do not add up.
            if (++block.VoiceStallFrames > 25) voice.StopVoice();
        } else {
            block.VoiceStallFrames = 0;
        }
        // StopVoice may just have run, so the channel is tested again before it is read.
        if (voice.SoundChannel) block.LastVoicePosition = voice.SoundChannel->positionMs();
    }
}

// A voiced line ends with its voice: true once it has, its text closed.
bool VoiceLineOver(Block& block, bool delaysOver) {
    ::Voice* voice = block.Voice;
    if (delaysOver && voice->CurDialog) StopStalledVoice(block, *voice);
    // Read again because the stall check above may have ended the voice during this very call.
    if (voice->CurDialog) return false;
    CloseLinePopUp();
    voice->Stop();
    return true;
}

}  // namespace

// Runs on repeated calls until the line is over, so the steps before the test for done must stand
// being repeated.
void BlockAdmin::EndLine(Block& block) {
    Task* task = Engine.DialogTask;
    const bool voiced = task && task->Panel().PlayVoices && block.Voice;
    // Moves the timer on to the additional delay, and only from the talk stage, so repeated calls
    // change nothing.
    if (DialogTimerCurrentType == 1) DialogTimerCurrentType = 2;
    // An unvoiced text closes as soon as its talk delay is over. A voiced one stays open until
    // VoiceLineOver closes it.
    if (!voiced) CloseLinePopUp();
    PoseSpeaker(FindItem(block.Speaker), block.SpeakerEndFrame, block.SpeakerEndExpression);
    PoseMainAtLineEnd(block, MainMovie);

    // For an unvoiced line this ends it. For a voiced one it only allows the stall check to begin.
    const bool delaysOver = block.curAditionalDelay >= block.AditionalDelay;
    const bool done = voiced ? VoiceLineOver(block, delaysOver) : delaysOver;
    if (!done) return;

    // Picks the next block before the end task and the action take effect, so a jump condition
    // does not yet see what those two set.
    NextBlock();
    if (block.UnlockDialogsOnEnd) SetDialogsLocked(false);
    if (!block.EndTaskOverride.empty()) block.EndTaskName = block.EndTaskOverride;
    if (!block.EndTaskName.empty() && task) task->LaunchTask(block.EndTaskName);
    if (Engine.GameOver) return;
    // The event name takes the place of the action name for good, and only one action is added.
    if (block.EventName) block.ActionName = block.EventName;
    if (block.ActionName) AddAction(*block.ActionName);
    // Comes last because NextBlock may just have set a new BlockName, which ending the
    // conversation clears again.
    if (block.EndsDialog || block.ExitDialog) EndConversation();
}

// Order of precedence after a line: a jump whose condition holds, then NextBlockName, then the
// last option list. An option block goes to the choice passed in.
void BlockAdmin::NextBlock(const std::optional<std::string>& chosen) {
    Block* current = curBlock;
    if (!current) return;
    current->Used = true;
    // Leaves before jumps are tried: apart from Used, the block, its name and its counters stay as
    // they are.
    if (current->NextBlockName && *current->NextBlockName == "FIN_JUEGO") return;
    // Resets the block being left, so that it starts from its delays when the conversation returns
    // to it.
    current->ResetDelayCounters();
    prevBlock = curBlockIndex;
    std::string next;
    if (current->BlockType == "B" || current->BlockType == "A") {
        if (current->BlockType == "B") CloseLinePopUp();
        next = current->ResolveJump(current->JumpConditions, current->JumpTargets);
        if (next.empty()) {
            if (current->NextBlockName) {
                next = *current->NextBlockName;
            } else if (LastOptionBlock) {
                next = LastOptionBlock->Name;
            } else {
                // Back to the last option list, when none has been shown: the
                // conversation has nowhere to go and ends.
                EndConversation();
                return;
            }
        }
    } else {
        // No choice gives an empty name, and Execute then has nothing to run.
        next = chosen.value_or("");
    }
    curBlockIndex = FindBlockIndex(next);
    BlockName = next;
    if (current->BlockType == "O" && curBlockIndex) {
        Block& target = *Blocks[curBlockIndex];
        // A block without text of its own repeats the message of the list that led to it.
        // EmptyMessage remembers this, so that on the next visit the borrowed text is replaced
        // rather than taken for its own. It must happen before Prepare, which measures the text.
        if (target.Text.empty() || target.EmptyMessage) {
            target.EmptyMessage = true;
            target.Text = current->MessageSelected;
        }
    }
    swNextBlock = true;
    // An unknown name is not reported here; the next Execute finds no block and ends the
    // conversation.
    if (curBlockIndex) Prepare(*Blocks[curBlockIndex]);
}

void BlockAdmin::TickDelays() {
    if (!Started || BlockName.empty() || !curBlock) return;
    Block& b = *curBlock;
    // Stopping exactly at the limit matters, because Execute compares the initial and talk
    // counters with their limits for equality.
    auto tick = [](int& counter, int limit) { counter = std::min(counter + 1, limit); };
    if (DialogTimerCurrentType == 0) tick(b.curInitialDelay, b.InitialDelay);
    if (DialogTimerCurrentType == 1) tick(b.curTalkDelay, b.TalkDelay);
    if (DialogTimerCurrentType == 2) tick(b.curAditionalDelay, b.AditionalDelay);
}

void BlockAdmin::StopVoice() {
    // Emptied first, so the conversation cannot go on from an Execute that follows.
    BlockName.clear();
    Task* task = Engine.DialogTask;
    // Taken before FinishTask runs, while the task still leads to its list.
    Friend* list = task ? task->ParentFriend : nullptr;
    bool endList = true;
    if (Block* block = curBlock) {
        if (block->Voice && block->Voice->CurDialog) block->Voice->StopVoice();
        block->ResetDelayCounters();
        // The block decides whether cancelling also ends the event list. Without a current block
        // the list is ended.
        endList = block->PanelCloseMode;
        block->OptionsShowed = false;
    }
    HideWindow();
    CloseLinePopUp();
    Scene* scene = Engine.curScene;
    // Unlocked is false for a null item, so CurCharacterItem can be used directly below.
    if (scene && scene->Personaje && Unlocked(scene->CurCharacterItem)) {
        const std::string& face = scene->CurCharacterItem->NormalExpresion;
        scene->Personaje->set("Expresion", face);
        GoToFrame(Child(scene->Personaje, "mcCabeza"), face);
    }
    // The list is ended and the action added before the task finishes, so that whatever finishing
    // sets off already finds both in place.
    if (endList && list) EndFlow(list);
    AddAction("DIALOG_CANCELED");
    if (task) task->FinishTask();
}
