/*
 * Offers tips through a timed button beside a progress bar. TipTick counts ticks up to
 * TipTicksNeeded, fills the bar and then shows the button through ShowTipButton, unless a flow
 * runs or tips are stopped. NextTip picks the text and Activate turns the panel to a matching
 * frame. The clips are looked up once in the constructor; without both of them TipTick does
 * nothing.
 */
#include "engine/TipManager.h"

#include <cmath>

#include "config/MainConfig.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"

namespace {

// These are the endings of the button names. The hide methods go through both, so a change of
// language leaves no old button showing.
constexpr const char* kLanguages[] = {"Spanish", "English"};

std::string Language() {
    return Host().Language();
}

}  // namespace

TipManager::TipManager(int maxTips, int minutesBetweenTips, int) {
    TipsPanel = RootChild("mcTips");
    TipButtonClip = RootChild("mcTipButton");
    MaxTips = maxTips;
    MinutesBetweenTips = minutesBetweenTips;
    // Counts 25 ticks to a second: 2 minutes give 3000. Done starts equal to needed, so the first
    // tip has no waiting time.
    TipTicksNeeded = 25 * 60 * MinutesBetweenTips;
    TipTicksDone = TipTicksNeeded;
    if (Idle()) return;
    // Read before TipTick resizes the bar, since each width is computed from this one.
    if (rt::Clip* bar = Part("mcProgressTip")) ProgressFullWidth = bar->width();
    TipsPanel->gotoAndStop(1);
    TipsPanel->setVisible(false);
    ShowPart("mcProgressTip", false);
    ShowPart("mcProgressTipBorder", false);
    HideShowTipButtons();
    HideDisabledTipButtons();
}

rt::Clip* TipManager::Part(const std::string& name) const {
    return TipButtonClip ? TipButtonClip->childByName(name).get() : nullptr;
}

void TipManager::ShowPart(const std::string& name, bool visible) const {
    if (rt::Clip* c = Part(name)) c->setVisible(visible);
}

bool TipManager::PartShown(const std::string& name) const {
    rt::Clip* c = Part(name);
    return c && c->visible();
}

void TipManager::AddTip(const std::string& id, const std::string& spanish, const std::string& english,
                        const std::string& eventName, const std::optional<std::string>& doneFlag) {
    Tips.push_back({id, spanish, english, eventName, doneFlag.value_or(eventName)});
    TipCount = static_cast<int>(Tips.size()) - 1;
}

void TipManager::TipTick() {
    if (Idle()) return;
    if (TipsStopped && PartShown("mcProgressTip")) {
        ShowPart("mcProgressTip", false);
        ShowPart("mcProgressTipBorder", false);
    }
    if (TipsShownCount > MaxTips || TipsPanel->visible()) return;
    // Stepping past the limit makes this run once: with MaxTips 3 the count goes from 3 to 4, and
    // the test above ends later ticks.
    if (TipsShownCount == MaxTips) {
        ++TipsShownCount;
        HideShowTipButtons();
        return;
    }
    // The disabled graphic is also the switch for the timer: while neither language's is visible,
    // no ticks are counted.
    if (!PartShown("mcShowTipDisabledSpanish") && !PartShown("mcShowTipDisabledEnglish")) return;
    if (TipTicksDone < TipTicksNeeded) {
        ++TipTicksDone;
        if (!TipsStopped && !PartShown("mcProgressTip")) {
            ShowPart("mcProgressTip", true);
            ShowPart("mcProgressTipBorder", true);
        }
        // ProgressFullWidth is a double, so nothing is lost to integer division: 1500 of 3000
        // ticks on a bar 81 wide give 40.
        if (rt::Clip* bar = Part("mcProgressTip"))
            bar->setWidth(std::floor(ProgressFullWidth * TipTicksDone / TipTicksNeeded));
    }
    const bool full = TipTicksDone >= TipTicksNeeded;
    if (Engine.curFlowFriend) {
        if (TipButtonShown) HideShowTipButtons();
        return;
    }
    if (!TipButtonShown && full && !TipsStopped)
        ShowTipButton();
    else if (TipButtonShown && !full)
        HideShowTipButtons();
}

std::string TipManager::NextTip() {
    // Tips are tried in the order they were added, from slot 1. When none is left, CurrentTipIndex
    // keeps its former value.
    for (int k = 1; k <= TipCount; ++k) {
        const TipEntry& tip = Tips[k];
        if (HasAction(tip.EventName) || HasAction(tip.DoneFlag)) continue;
        CurrentTipIndex = k;
        return Language() == "Spanish" ? tip.TextSpanish : tip.TextEnglish;
    }
    return "NO_MORE_TIPS";
}

void TipManager::Activate() {
    CurrentTipText = NextTip();
    if (!TipsPanel) return;
    const char* frame = "ConfirmTip";
    // The order decides: a repeated text goes straight to ShowTip, and the first tip gets TipIntro
    // even when the text is NO_MORE_TIPS.
    if (CurrentTipText == LastTipText)
        frame = "ShowTip";
    else if (TipsShownCount == 0)
        frame = "TipIntro";
    else if (CurrentTipText == "NO_MORE_TIPS")
        frame = "ShowTip";
    TipsPanel->gotoAndStop(frame);
}

void TipManager::ShowTipButton() {
    HideShowTipButtons();
    if (TipsShownCount >= MaxTips) return;
    ShowPart("btnShowTip" + Language(), true);
    TipButtonShown = true;
    ShowPart("mcProgressTip", false);
    ShowPart("mcProgressTipBorder", false);
    // Kept visible along with the button, because TipTick stops at once without it.
    ShowDisabledTipButton();
}

void TipManager::HideShowTipButtons() {
    for (const char* lang : kLanguages) ShowPart(std::string("btnShowTip") + lang, false);
    TipButtonShown = false;
}

void TipManager::ShowDisabledTipButton() {
    HideDisabledTipButtons();
    ShowPart("mcShowTipDisabled" + Language(), true);
}

void TipManager::HideDisabledTipButtons() {
    for (const char* lang : kLanguages) ShowPart(std::string("mcShowTipDisabled") + lang, false);
}

void TipManager::StopTips() {
    TipsStopped = true;
    HideShowTipButtons();
    HideDisabledTipButtons();
}

void TipManager::RunTipsEvent() {
    const std::string& name = Switches().TipsEvent;
    if (name.empty() || Engine.curFlowFriend) return;
    for (int k = 1; k <= Engine.nFriends; ++k) {
        if (Friend* f = Engine.Friends[k].get(); f && f->Name == name) {
            Run(f);
            return;
        }
    }
}

void TipManager::HideTipButtonClip() {
    if (TipButtonClip) TipButtonClip->setVisible(false);
}

void TipManager::RevealTipButtonClip() {
    if (TipButtonClip) TipButtonClip->setVisible(true);
}

void AddTip(const std::string& id, const std::string& spanish, const std::string& english,
            const std::string& eventName, const std::optional<std::string>& doneFlag) {
    // The first tip builds the manager, so the root must have mcTips and mcTipButton by then.
    if (!Engine.ActiveTipManager) Engine.ActiveTipManager = std::make_shared<TipManager>();
    Engine.ActiveTipManager->AddTip(id, spanish, english, eventName, doneFlag);
}
