#pragma once
// The dialogue controller and its blocks of lines and options. Blocks are
// registered in the controller's own 1-based list; saved games find them by
// position there and match them between builds by name. The engine makes the
// one controller (Engine.DialogAdmin) in the first frame it processes.
//
// A conversation is a graph of blocks: "B" a line said by a speaker (shown in
// the "DIALOG" pop-up and, with voices on, spoken with lip sync), "O" a list
// of options the player picks from, "A" a block that waits for its redirect.
// A DIALOG task starts it at a named block and waits; the controller steps it
// once per frame and finishes that task when the conversation ends.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ClipRef.h"

namespace rt {
class Clip;
}
class Voice;
class Block;

class DialogOption {
  public:
    // An empty next block name makes an option that is answered instead.
    DialogOption(const std::string& text, const std::string& nextBlockName, bool hidden = false);

    std::string OptionText;  // in the current language
    int nMessages = 1;
    std::string NextBlockName;
    bool Hidden = false;  // may be chosen once; then shown used
    int nAnswers = 0;
    int CurAnswer = 0;  // the answer said last
    Block* Parent = nullptr;
    std::string JumpConditions;
    std::string JumpTargets;
    std::string ShowCondition;  // offered only while it holds ("" always)
    std::string EventName;      // flag added when chosen
    bool ExitDialog = false;
    std::vector<std::string> Messages = std::vector<std::string>(2);  // 1-based, [1] Spanish
    std::vector<std::string> Answers = std::vector<std::string>(1);   // 1-based
    bool Used = false;

    void AddTranslation(const std::string& text);
    // Says the next answer in turn, as a panel text at the main character.
    void ShowNextAnswer();
};

class Block {
  public:
    Block() = default;
    // nextBlockName "LAST_OPTION" (or none) goes back to the option list shown
    // last; "FIN_JUEGO" never moves on.
    Block(const std::string& name, const std::string& speaker,
          const std::optional<std::string>& nextBlockName, const std::string& blockType,
          const std::optional<std::string>& mainStartExpression = {},
          const std::optional<std::string>& mainEndExpression = {},
          const std::optional<std::string>& mainStartOrientation = {},
          const std::optional<std::string>& mainEndOrientation = {});

    int Index = 0;
    std::string Name;

    int VoiceStallFrames = 0;
    double LastVoicePosition = -1;
    std::optional<std::string> PanelPlacement;
    bool PanelAtAnchor = true;
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    std::optional<double> PanelOffsetY;  // the pixels added to the text's width
    std::optional<double> PanelMarginX;  // the text's font size
    double DeltaX = 0, DeltaY = 0;
    bool PanelClickClose = true;
    bool PanelLocked = false;
    bool LockDialogsOnStart = false;
    bool UnlockDialogsOnEnd = false;
    bool EndsDialog = false;
    bool ExitDialog = false;
    std::string StartTaskName;
    std::string StartTaskOverride;
    std::string EndTaskName;
    std::string EndTaskOverride;
    bool PanelCloseMode = false;  // a cancel during this block ends the dialog task's list
    std::string VoiceName;        // "" speaks the line named like the block
    std::optional<std::string> PanelStyle;
    std::string Text;  // in the current language
    int nMessages = 1;
    std::optional<std::string> MainStartOrientation;
    std::optional<std::string> MainEndOrientation;
    std::string Speaker;  // "MAIN", an item ID or a clip path under the scene's clip
    std::optional<std::string> MainStartExpression;
    std::optional<std::string> MainEndExpression;
    std::string BlockType;                     // "B", "O" or "A"
    std::optional<std::string> NextBlockName;  // unset: the option list shown last
    int nOptions = 0;
    int OptionPage = 1;
    std::string PanelTailSide = "NONE";
    std::string JumpConditions, JumpTargets;          // tested when the line ends
    std::string RedirectConditions, RedirectTargets;  // tested every frame
    std::optional<std::string> ActionName;
    std::optional<std::string> EventName;
    std::string SpeakerStartFrame;
    std::string SpeakerEndFrame;
    std::string SpeakerStartExpression;
    std::string SpeakerEndExpression;

    // ---- Saved fields, in their saved order ---------------------------
    int TalkDelay = 0;  // frames the line stays
    bool OptionsShowed = false;
    int AditionalDelay = 5;  // frames waited after the line
    int InitialDelay = 0;    // frames waited before it
    int curInitialDelay = 0;
    bool EmptyMessage = false;  // shows the chosen option's text
    std::string MessageSelected;
    int curAditionalDelay = 0;
    int curTalkDelay = 0;
    bool Used = false;
    ::Voice* Voice = nullptr;

    std::vector<std::shared_ptr<DialogOption>> Options = std::vector<std::shared_ptr<DialogOption>>(1);

    void AddTranslation(const std::string& text);
    DialogOption* AddOption(const std::string& text, const std::string& nextBlockName, bool hidden = false);
    // Appends an answer to the option added last.
    void AddAnswer(const std::string& text);
    // The line's talk delay from its text; an empty text keeps the delay.
    void ComputeTalkDelay();
    // The block to jump to, or "": with a target, when the condition list
    // holds; without one, conditions "ACTION@BLOCK" jump once ACTION is done.
    std::string ResolveJump(const std::string& conditions, const std::string& target) const;
    void ShowOptions();
    void HideOptions();
    DialogOption* Option(int index) const;
    void ResetDelayCounters() { curInitialDelay = curTalkDelay = curAditionalDelay = 0; }
};

class BlockAdmin {
  public:
    explicit BlockAdmin(rt::Clip* dialogWindow = nullptr);

    rt::ClipRef DialogWindowClip;
    std::vector<std::shared_ptr<Block>> Blocks = std::vector<std::shared_ptr<Block>>(1);
    int nBlocks = 0;
    rt::ClipRef mcOption1;
    rt::ClipRef mcOption2;
    rt::ClipRef mcOption3;
    std::vector<rt::ClipRef> Options = std::vector<rt::ClipRef>(4);        // 1-based option clips
    std::vector<rt::ClipRef> OptionButtons = std::vector<rt::ClipRef>(4);  // 1-based tap areas

    // ---- Saved fields, in their saved order ---------------------------
    int DialogTimerCurrentType = 0;  // 0 before the line, 1 spoken, 2 after it
    bool Started = false;
    bool swNextBlock = false;
    bool DialogWindowVisible = false;
    rt::ClipRef MainMovie;  // the scene's main character clip
    Block* LastOptionBlock = nullptr;
    int prevBlock = 0;
    int OptionFrame1 = 1;  // frames of the option clips' two looks
    int OptionFrame2 = 2;
    std::string State = "D";
    std::string BlockName;  // "" while no dialogue runs
    int curBlockIndex = 0;
    Block* curBlock = nullptr;

    // The default of a line's pop-up position adjustment: read while unset,
    // it takes the root clip's DefaultItemFlag (false when none) and keeps it.
    std::optional<bool> pAdjustPanelPosition;
    bool AdjustPanelPosition();

    // Registers a block; a name registered before halts the engine.
    void AddBlock(const std::shared_ptr<Block>& block);
    int FindBlockIndex(const std::string& name) const;
    Block* FindBlock(const std::string& name) const;
    void Start() { curBlockIndex = 0; }
    // One step of the running conversation, late in every frame.
    void Execute();
    // One frame of the current block's running delay, early in every frame.
    void TickDelays();
    // Moves on from the current block (to the chosen block after an option).
    void NextBlock(const std::optional<std::string>& chosen = {});
    // Cancels the running conversation.
    void StopVoice();
    // Ends the conversation: the window hides and the dialog task finishes.
    void EndConversation();
    void HideWindow();

  private:
    void ShowLine(Block& block);
    void EndLine(Block& block);
    void Prepare(Block& block);
};

// The engine's DialogsLocked; the window's help clip shows only while unlocked.
void SetDialogsLocked(bool locked);
// The guarded cancel: only while dialogs are not locked and a dialog task runs.
void StopVoice();
// Whether the event list of the running dialog task is a free flow.
bool DialogInFreeFlow();
