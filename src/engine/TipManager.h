#pragma once
// The timed tip button: content may register tips (AddTip); a progress bar
// fills over MinutesBetweenTips of play, then a tip button offers the next
// tip whose flags are not yet held, at most MaxTips times. This game's
// content registers none, so the manager is never made in it.

#include <optional>
#include <string>
#include <vector>

#include "runtime/ClipRef.h"

#include "engine/Engine.h"

namespace rt {
class Clip;
}

struct TipEntry {
    std::string Id;  // read by nothing
    std::string TextSpanish;
    std::string TextEnglish;
    std::string EventName;  // a flag: once held, the tip is no longer offered
    std::string DoneFlag;   // a flag that marks the tip used; EventName by default
};

class TipManager {
  public:
    // The third value is taken and ignored. Without the root's mcTips or
    // mcTipButton the manager stays idle.
    explicit TipManager(int maxTips = 3, int minutesBetweenTips = 2, int unused = 0);

    void AddTip(const std::string& id, const std::string& spanish, const std::string& english,
                const std::string& eventName, const std::optional<std::string>& doneFlag = {});
    // Every frame while the manager exists.
    void TipTick();
    // The text of the first tip whose flags are not held, or "NO_MORE_TIPS".
    std::string NextTip();
    // Turns the tip panel to the frame that fits the next tip.
    void Activate();
    void ShowTipButton();
    void HideShowTipButtons();
    void ShowDisabledTipButton();
    void HideDisabledTipButtons();
    void StopTips();
    void RunTipsEvent();
    void HideTipButtonClip();
    void RevealTipButtonClip();

    std::vector<TipEntry> Tips = OneBased<TipEntry>();
    int TipCount = 0;
    int MaxTips = 3;
    int MinutesBetweenTips = 2;
    int TipTicksNeeded = 0;
    int TipTicksDone = 0;
    int TipsShownCount = 0;
    bool TipButtonShown = false;
    bool TipsStopped = false;
    int CurrentTipIndex = 0;
    std::string CurrentTipText;
    std::string LastTipText;
    double ProgressFullWidth = 0;
    rt::ClipRef TipsPanel;
    rt::ClipRef TipButtonClip;

  private:
    rt::Clip* Part(const std::string& name) const;
    void ShowPart(const std::string& name, bool visible) const;
    bool PartShown(const std::string& name) const;
    bool Idle() const { return !TipsPanel || !TipButtonClip; }
};

// Makes the engine's manager on first use and hands it the tip.
void AddTip(const std::string& id, const std::string& spanish, const std::string& english,
            const std::string& eventName, const std::optional<std::string>& doneFlag = {});
