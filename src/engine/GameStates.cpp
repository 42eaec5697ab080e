/*
 * Carries the game into and out of the pause, spread over frames and driven by flags in the shared
 * Engine record. RequestPause raises PauseRequested; PauseStep then calls PauseGame or RestartGame
 * by the current state, while PauseKeyStep only shows or hides the panel and its music. PauseGame
 * silences and hides at once, but the clips are recorded in a later step, and the frame rate falls
 * to 1 only after that. RestartGame undoes this from values PauseGame stored, so the two must be
 * called in pairs. A save can be slipped into the pause, and EndSaveOnPause decides whether play
 * resumes.
 */
#include "engine/GameStates.h"

#include <functional>

#include "config/MainConfig.h"
#include "engine/AdGlue.h"
#include "engine/AmbientMusic.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/FrameLoop.h"
#include "engine/GameScreens.h"
#include "engine/HintPicture.h"
#include "engine/HintTable.h"
#include "engine/SoundEffects.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "runtime/Stage.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/ClipUtilities.h"
#include "world/Minigame.h"
#include "world/Scene.h"
#include "world/Voice.h"
#include "world/Walking.h"

namespace {

rt::Clip* Root() {
    return Host().Root();
}

void Show(rt::Clip* parent, const char* name, bool visible) {
    if (!parent) return;
    if (auto c = parent->childByName(name)) c->setVisible(visible);
}

// Children of the panel that may also sit on the root.
rt::Clip* PanelPart(const char* name) {
    // The panel's own child wins; the root is asked only when mcExit is absent or has no child of
    // that name.
    if (rt::Clip* exit = RootChild("mcExit"))
        if (auto c = exit->childByName(name)) return c.get();
    return RootChild(name);
}

void ShowPart(const char* name, bool visible) {
    if (rt::Clip* c = PanelPart(name)) c->setVisible(visible);
}

void SetPointer(rt::Clip* clip, bool enabled) {
    if (!clip) return;
    clip->setMouseEnabled(enabled);
    clip->setMouseChildren(enabled);
}

bool ExitPanelVisible() {
    rt::Clip* exit = RootChild("mcExit");
    return exit && exit->visible();
}

double NormalFrameRate() {
    return Engine.DefaultFrameRate;
}

bool Paused() {
    return Engine.GameState == Engine.GameStatePaused;
}

bool Velmora() {
    return Host().Velmora();
}

// PauseGame makes just the visible bubbles transparent, while RestartGame restores all of them, so
// one that was hidden in the meantime does not stay transparent.
void SetPopUpsAlpha(double alpha, bool onlyVisible) {
    std::vector<const char*> names = {"mcPopUp", "mcPopUp2"};
    if (Velmora()) names.push_back("mcPopUp3");
    for (const char* n : names) {
        rt::Clip* c = RootChild(n);
        if (c && (!onlyVisible || c->visible())) c->setAlpha(alpha);
    }
}

rt::Clip* SceneRootClip() {
    return Engine.curScene ? Engine.curScene->Movie : nullptr;
}

void ShowHintPicturePause() {
    SelectCurrentHint();
    ShowPart("mcSetupGame", false);
    // Hint 0 means none is selected, and an index beyond HintsShown counts as not granted. The
    // AlwaysShowHint switch opens the picture in either case.
    const int h = Engine.CurrentHint;
    const bool granted = h > 0 && h < static_cast<int>(Engine.HintsShown.size()) && Engine.HintsShown[h] == 1;
    if (granted || Switches().AlwaysShowHint) {
        Show(Root(), "mcIntroHint", false);
        Show(Root(), "mcViewHint", true);
        Show(Root(), "mcLoadingReward", false);
        ShowCurrentHint();
    } else {
        Show(Root(), "mcIntroHint", true);
        Show(Root(), "mcViewHint", false);
        Show(Root(), "mcLoadingReward", false);
        Engine.RewardHandled = true;
    }
}

void ApplyTesterFrameRate() {
    double rate = NormalFrameRate();
    // A rate of 0 stands for the normal rate. The last visible border in this order wins, so with
    // 5 and 50 both visible the rate is 50.
    const std::pair<const char*, double> borders[] = {
        {"mcFastTestingBorder1", 1},  {"mcFastTestingBorder5", 5},   {"mcFastTestingBorder10", 10},
        {"mcFastTestingBorder25", 0}, {"mcFastTestingBorder50", 50}, {"mcFastTestingBorder150", 150}};
    for (const auto& [name, fps] : borders) {
        rt::Clip* b = RootChild(name);
        if (b && b->visible()) rate = fps == 0 ? NormalFrameRate() : fps;
    }
    Host().SetFrameRate(rate);
    // The tester's pause pair follows the game state.
    rt::Clip* pause = RootChild("btnPauseGame");
    rt::Clip* resume = RootChild("btnContinueGame");
    // This picks the button that contradicts the state: a pause button still visible while paused,
    // or a continue button still visible during play. Only then are the two swapped, so a build
    // without them visible is left alone.
    rt::Clip* shown = Paused() ? pause : resume;
    rt::Clip* other = Paused() ? resume : pause;
    if (shown && shown->visible()) {
        shown->setVisible(false);
        if (other) other->setVisible(true);
    }
}

}  // namespace

// Not owned and null until installed, so the installed object must outlive its use and users of
// SaveRequests() must expect null.
ISaveRequests* gSaveRequests = nullptr;

void SetSaveRequests(ISaveRequests* requests) {
    gSaveRequests = requests;
}

ISaveRequests* SaveRequests() {
    return gSaveRequests;
}

void StartSaveOnPause() {
    if (gSaveRequests) {
        gSaveRequests->StartSave(Engine.PlayerName);
        return;
    }
    // Without a save machine nothing is written: the save counts as skipped,
    // and the frame loop's save step ends it on the next frame.
    TraceLog("save requested without a save machine; nothing written");
    Engine.SavingGame = true;
    Engine.SavingState = -10;
}

void AddMouseDownListener() {
    // After a resume from a save the press handler is not attached here, and RestartGame's call
    // has no effect either.
    if (Engine.ResumedFromSave) return;
    if (rt::Stage* stage = Host().Stage()) Screens().AttachPressHandler(*stage);
}

void RemoveMouseDownListener() {
    Screens().RemovePressHandler();
}

bool HitTest(rt::Clip* clip, bool shape) {
    rt::Stage* stage = Host().Stage();
    // A missing clip or stage counts as a miss, so callers need not check first.
    if (!clip || !stage) return false;
    const rt::Point p = stage->pointer();
    return clip->hitTestPoint(p.x, p.y, shape);
}

void RequestPause() {
    // A transition already under way would be reversed halfway by a second request, so the request
    // is dropped, not queued.
    if (Engine.PausingToMenu || Engine.ResumingFromMenu || Engine.SaveOnPausePending) return;
    // While the engine runs the flag is enough: PauseStep reads GameState to tell a pause from a
    // resume, and repeated requests before that step merge into one.
    if (Engine.Started) {
        Engine.PauseRequested = true;
        return;
    }
    if (!Engine.PauseRequested) {
        Engine.PauseRequested = true;
        // PauseKeyStep chooses its direction only when this counter is 0, so a new request has to
        // start there.
        Engine.PauseRequestFrames = 0;
        Engine.PausingToMenu = false;
        Engine.ResumingFromMenu = false;
    }
    // The title's pause runs at one frame per second. Raising the rate here lets the next step
    // come promptly instead of after up to a second.
    if (Engine.GameState == Engine.GameStateIntro && ExitPanelVisible())
        Host().SetFrameRate(NormalFrameRate());
    else if (Paused())
        Host().SetFrameRate(Engine.GameFrameRate);
}

void CheckResume() {
    if (!Engine.PauseOnDeactivatePending) return;
    // Leaving here keeps the pending flag, so the check is repeated on a later frame once the
    // transition or save is over.
    if (Engine.PausingToMenu || Engine.ResumingFromMenu || Engine.SaveOnPausePending) return;
    // An intro with the panel open already counts as paused. The flag is cleared below whether or
    // not a pause was needed.
    if (Engine.GameState == Engine.GameStatePlaying ||
        (Engine.GameState == Engine.GameStateIntro && !ExitPanelVisible()))
        RequestPause();
    Engine.PauseOnDeactivatePending = false;
}

void ToggleExitMenu() {
    rt::Clip* exit = RootChild("mcExit");
    if (!exit) return;
    if (!exit->visible())
        Screens().ShowOptionsPanel();
    else
        exit->setVisible(false);
}

void StopFlowClips(bool stop) {
    if (Engine.curFlowFriend) Engine.curFlowFriend->StopFlowClips(stop);
    for (int k = 1; k <= Engine.nFreeFlows && k < static_cast<int>(Engine.FreeFlows.size()); ++k)
        if (Friend* f = Engine.FreeFlows[k]) f->StopFlowClips(stop);
}

void PauseSceneClips(int mode) {
    // The recording index starts afresh for each pass over the scenes.
    Engine.RecordedClipIndex = 0;
    // Mode 2 also rebuilds the list. Slot 0 is a filler, so real entries start at 1, as
    // ResumePausedClips expects.
    if (mode == 2) {
        Engine.PausedClips.assign(1, nullptr);
        Engine.PausedClipFrames.assign(1, 0);
        Engine.nPausedClips = 0;
    }
    for (int k = 1; k <= Engine.nScenes; ++k) {
        Scene* s = Engine.Scenes[k].get();
        if (s && s->Movie) RecordClipFrames(s->Movie, mode);
    }
}

void ResumePausedClips() {
    for (int k = 1; k <= Engine.nPausedClips && k < static_cast<int>(Engine.PausedClips.size()); ++k) {
        rt::Clip* c = Engine.PausedClips[k];
        // Each clip plays on from its recorded frame, not from where it stands now.
        if (c && k < static_cast<int>(Engine.PausedClipFrames.size()))
            c->gotoAndPlay(Engine.PausedClipFrames[k]);
    }
}

void StopSoundTasks() {
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        Task* t = Engine.SoundTasks[k];
        if (t && t->PlayingSound) t->StopSound();
    }
}

void ResumeSoundTasks() {
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        Task* t = Engine.SoundTasks[k];
        // The same PlayingSound flag chooses the tasks at pause and at resume, so a task whose
        // flag is down by now stays silent.
        if (t && t->PlayingSound) t->ResumeSound();
    }
}

void PauseVoices() {
    for (int k = 1; k <= Engine.nVoices && k < static_cast<int>(Engine.Voices.size()); ++k) {
        if (Voice* v = Engine.Voices[k].get(); v && v->PlayingSound) v->Pause();
    }
}

void ResumeVoices() {
    for (int k = 1; k <= Engine.nVoices && k < static_cast<int>(Engine.Voices.size()); ++k) {
        if (Voice* v = Engine.Voices[k].get(); v && v->PlayingSound) v->Restart();
    }
}

void FinishOpenMenus() {
    rt::Clip* scene = RootChild("mcMenuScene");
    // A menu counts as open only when its clip is visible and a task waits on it. That task is
    // finished at the pause, not resumed afterwards.
    if (scene && scene->visible() && Engine.MenuSceneTask) Engine.MenuSceneTask->FinishTask();
    rt::Clip* inv = RootChild("mcMenuInv");
    if (inv && inv->visible() && Engine.MenuInvTask) Engine.MenuInvTask->FinishTask();
}

// Must not run while already paused: a second run would record the hidden hint button and the
// lowered volume as the values to restore. PauseStep and the tester's button check Paused() first.
void PauseGame() {
    rt::Clip* root = Root();
    rt::Clip* exit = RootChild("mcExit");
    if (!Engine.PauseWithoutMenu) {
        if (rt::Clip* hint = RootChild("mcHintButton")) {
            // Remembered before hiding, because RestartGame brings the button back only if it was
            // visible.
            Engine.IsHintButtonVisible = hint->visible();
            hint->setVisible(false);
        }
        if (Engine.HintPauseMode) ShowHintPicturePause();
        if (exit && !Engine.AdOnScreen) exit->setVisible(true);
        SetPopUpsAlpha(0, true);
    }
    // Decided once per pause and read again by PauseStep and RestartGame, so freezing and thawing
    // cover the same things even if the root changes meanwhile.
    Engine.HasGameLoader = root && root->childByName("mcGameLoader");
    if (exit) {
        exit->gotoAndStop(1);
        // The panel is visible but takes no taps until PauseStep reaches state 2.
        SetPointer(exit, false);
    }
    // The hint windows take every tap while they show: the panel beneath
    // them shows none of its rows, options or frame, which would not answer.
    const bool hintWindows = Engine.HintPauseMode && !Engine.PauseWithoutMenu;
    // A pause made for the autosave shows the saving notice in place of the panel's rows.
    if (!Engine.AutoSavePending) {
        Screens().ShowPanelButtons(!hintWindows);
        ShowPart("mcExitMovieBackground", !hintWindows);
        ShowPart("mcSaving", false);
        if (Velmora()) {
            ShowPart("mcSaveExitScreen", false);
            ShowPart("mcSavingExit", false);
            ShowPart("mcMarcoVelmora", !hintWindows);
        }
    } else {
        Screens().ShowPanelButtons(false);
        ShowPart("mcExitMovieBackground", false);
        ShowPart("mcMarcoVelmora", false);
        ShowPart("mcSaving", true);
    }
    Engine.GameState = Engine.GameStatePaused;
    // Restarts PauseStep's sequence; a value left at 3 would skip the clip recording.
    Engine.PauseStepState = 0;
    if (exit) exit->setAlpha(1);
    if (Engine.HasGameLoader) SetPointer(SceneRootClip(), false);

    // The volume has to be read before it is set to 0.
    Engine.VolumeBeforePause = MasterVolume();
    SetMasterVolume(0);
    if (rt::Mixer* m = SoundMixer()) m->stopAll(Engine.AudioProbeChannel.get());
    StopAmbientMusic();

    if (Engine.HasGameLoader) {
        PauseVoices();
        StopSoundTasks();
        PauseWalkingCharacters(true);
        StopFlowClips(true);
        PauseMinigames();
        // This is the first pass. The second, with mode 2, waits for PauseStep state 1, and that
        // is the one that fills the list.
        PauseSceneClips(1);
        StoreWalkPaths();
        FinishOpenMenus();
        SnapshotTimerWidgets();
    }
    PauseAdTimers();
}

void RestartGame() {
    Engine.GameState = Engine.GameStatePlaying;
    if (Engine.HasGameLoader) {
        AddMouseDownListener();
        // Reverses the pointer block that PauseGame put on the scene.
        SetPointer(SceneRootClip(), true);
    }
    SetMasterVolume(Engine.VolumeBeforePause);
    StartAmbientMusic();
    if (Engine.HasGameLoader) {
        PauseWalkingCharacters(false);
        StopFlowClips(false);
        ResumePausedClips();
        ResumeVoices();
        ResumeSoundTasks();
        RestartMinigames();
    }
    if (rt::Clip* exit = RootChild("mcExit")) exit->setVisible(false);
    SetPopUpsAlpha(1, false);
    Engine.ProcessingExitFrame = false;

    if (rt::Clip* hint = RootChild("mcHintButton")) {
        // The button returns only where hints can be had (ads, a test build or free hints) and if
        // it was visible before the pause.
        const bool keep = Host().AdsEnabled() || Host().TestBuild() || Switches().FreeHints;
        hint->setVisible(keep && Engine.IsHintButtonVisible);
        for (const char* n : {"mcIntroHint", "mcViewHint", "mcLoadingReward"}) Show(Root(), n, false);
    }
    Engine.RewardRequested = false;
    // These flags describe the pause now ending; left set, the next pause would open as a hint
    // pause or hide its panel.
    Engine.HintPauseMode = false;
    Engine.RewardHandled = false;
    Engine.AdOnScreen = false;
    Show(Root(), "mcSetupGame", true);

    ResumeAdTimers();

    // After a resume from a save, a main flow with an ad task outstanding, no free flows and no
    // running timer is aborted.
    if (Engine.ResumedFromSave && Engine.nFreeFlows == 0 && Engine.curFlowFriend && !Engine.TimerRunning &&
        (Engine.RequestAdTask || Engine.ShowAdTask))
        AbortFlows(nullptr);

    Engine.PauseRequestFrames = 0;
    Engine.PausingToMenu = false;
    Engine.ResumingFromMenu = false;
    if (Host().TestBuild())
        ApplyTesterFrameRate();
    else
        Host().SetFrameRate(NormalFrameRate());
    // The root's optional hook runs last, when sound, clips, flags and frame rate are already
    // back.
    if (rt::Clip* root = Root(); root && root->hasOp("AfterRestartGame")) root->callOp("AfterRestartGame");
}

// With a game loader a pause takes four steps: PauseGame leaves state 0, then come 1, 2 and 3.
// Without one, state 0 goes straight to 2. In state 3 the function keeps returning true and does
// nothing until a new request or save arrives.
bool PauseStep() {
    if (Paused()) {
        if (Engine.SaveOnPausePending) {
            // The first waiting step only counts from 0 to 1, so the saving notice gets a frame on
            // screen before the save starts on the next step.
            if (Engine.SaveOnPauseFrames == 1)
                StartSaveOnPause();
            else
                ++Engine.SaveOnPauseFrames;
            return true;
        }
    } else if (Engine.SaveOnPausePending) {
        // Play has come back while a save was waiting for the pause, so that save is dropped.
        Engine.SaveOnPausePending = false;
        return false;
    }

    if (Engine.PauseRequested) {
        if (Paused()) {
            RestartGame();
        } else {
            // Stays set until the state 2 step, so RequestPause refuses a resume before the clips
            // have been recorded.
            Engine.PausingToMenu = true;
            PauseGame();
        }
        Engine.PauseRequested = false;
        RefreshClipConditions("PAUSING", true);
        return true;
    }

    if (!Paused()) return false;
    if (Engine.PauseStepState == 2) {
        rt::Clip* exit = RootChild("mcExit");
        if (Engine.AutoSavePending) {
            Screens().ShowPanelButtons(false);
            ShowPart("mcSaving", true);
            if (Velmora()) ShowPart("mcMarcoVelmora", false);
            ShowPart("mcExitMovieBackground", false);
            // Set up here, the save is picked up by the branch at the top on the following steps.
            Engine.SaveOnPauseFrames = 0;
            Engine.SaveOnPausePending = true;
        } else if (Engine.ShowMenuAfterSave) {
            Screens().RequestSave();
        } else {
            ShowPart("mcExitMovieBackground", !Engine.HintPauseMode);
            if (Velmora()) ShowPart("mcMarcoVelmora", !Engine.HintPauseMode);
            SetPointer(exit, true);
            // The rate drops only now, because at one frame per second the earlier steps would
            // take a second each. It stays up when the game is to exit after a save.
            if (!Engine.ExitAfterSave) Host().SetFrameRate(1);
        }
        Engine.PausingToMenu = false;
        Engine.PauseStepState = 3;
        if (Engine.HasGameLoader) RefreshClipConditions("PAUSING", true);
        return true;
    }
    if (Engine.HasGameLoader) {
        if (Engine.PauseStepState == 0) {
            Engine.PauseStepState = 1;
            RefreshClipConditions("PAUSING", true);
        } else if (Engine.PauseStepState == 1) {
            RefreshClipConditions("PAUSING", true);
            // Recording waits one step after state 0, and the clip conditions are refreshed both
            // before and after it.
            PauseSceneClips(2);
            RefreshClipConditions("PAUSING", true);
            RemoveMouseDownListener();
            Engine.PauseStepState = 2;
        }
    } else if (Engine.PauseStepState == 0) {
        RemoveMouseDownListener();
        Engine.PauseStepState = 2;
    }
    return true;
}

bool PauseKeyStep() {
    // Focus is taken off on every call, even when no request is waiting.
    if (rt::Stage* stage = Host().Stage()) stage->setFocus(nullptr);
    if (!Engine.PauseRequested) return false;
    // The direction is fixed on the first step. Once the panel is visible the same test would give
    // the opposite answer.
    if (Engine.PauseRequestFrames == 0 && !Engine.PausingToMenu && !Engine.ResumingFromMenu) {
        if (Engine.GameState == Engine.GameStatePlaying ||
            (Engine.GameState == Engine.GameStateIntro && !ExitPanelVisible()))
            Engine.PausingToMenu = true;
        else
            Engine.ResumingFromMenu = true;
    }
    if (Engine.PausingToMenu) {
        // Pausing takes two steps: the panel opens at the current rate, and the rate drops on the
        // next step. Resuming needs just one.
        if (Engine.PauseRequestFrames == 0) {
            ToggleExitMenu();
            StopAmbientMusic();
        } else {
            Host().SetFrameRate(1);
            Engine.PauseRequested = false;
            Engine.PauseRequestFrames = 0;
            Engine.PausingToMenu = false;
            return true;
        }
    } else {
        if (rt::Clip* exit = RootChild("mcExit")) exit->setVisible(false);
        StartAmbientMusic();
        Engine.PauseRequested = false;
        Engine.PauseRequestFrames = 0;
        Engine.ResumingFromMenu = false;
        return true;
    }
    ++Engine.PauseRequestFrames;
    return true;
}

void EndSaveOnPause() {
    rt::Clip* exit = RootChild("mcExit");
    const bool velmora = Velmora();
    // In the background, or when the menu was asked for, the game stays paused: GameState is
    // untouched and the panel becomes usable again.
    if (!Engine.AppActive || Engine.ShowMenuAfterSave) {
        Engine.ShowMenuAfterSave = false;
        Screens().ShowPanelButtons(true);
        if (exit) exit->setVisible(true);
        ShowPart("mcExitMovieBackground", true);
        SetPointer(exit, true);
        // Drops a request raised during the save, which would otherwise end this pause at once.
        Engine.PauseRequested = false;
        ShowPart("mcSaving", false);
        if (velmora) {
            ShowPart("mcSaveExitScreen", false);
            ShowPart("mcSavingExit", false);
            ShowPart("mcMarcoVelmora", true);
        }
        Host().SetFrameRate(1);
        if (Engine.BugReportAfterSave) {
            // Cleared first, so the report is made once per request.
            Engine.BugReportAfterSave = false;
            Host().BugReport();
        }
        return;
    }
    if (exit) exit->setVisible(false);
    if (velmora) {
        ShowPart("mcSaveExitScreen", false);
        ShowPart("mcSavingExit", false);
        ShowPart("mcMarcoVelmora", true);
    }
    ShowPart("mcSaving", false);
    RestartGame();
}

void OpenPauseFromButton() {
    if (Engine.AdOnScreen) return;
    rt::Clip* button = RootChild(Engine.HintPauseMode ? "mcHintButton" : "mcSetupGame");
    // The press must lie on the button's actual shape, not just inside its bounds.
    if (!HitTest(button, true)) return;
    RequestPause();
    // Runs one exit-frame pass now instead of waiting for the next frame; the permission flag is
    // up for this call only. When already paused, the request is left to the regular steps.
    if (!Paused() && Engine.Started) {
        Engine.CanProcessExitFrame = true;
        OnExitFrame();
        Engine.CanProcessExitFrame = false;
    }
}

void OnSetupButton() {
    // A paused game runs at one frame per second, so the rate is raised for the request to be
    // answered quickly.
    Host().SetFrameRate(NormalFrameRate());
    // Must come first, since OpenPauseFromButton uses this flag to choose which button to test.
    Engine.HintPauseMode = false;
    OpenPauseFromButton();
}

void OnHintButton() {
    rt::Clip* hint = RootChild("mcHintButton");
    if (!hint || hint->currentFrame() != 1) return;
    SelectCurrentHint();
    // A tap within 20 counts of the flow's start is ignored: start 100 and count 115 give 15,
    // while 120 passes. A missing start counts as 0.
    if (Engine.curFlowFriend && Engine.NewVersion - Engine.curFlowFriend->StartFrame.value_or(0) < 20) return;
    if (Switches().FreeHints && Engine.CurrentHint > 0) {
        // Grows the list so the index exists: hint 4 in a list of 3 makes 5 slots, the new ones 0.
        // The 1 set below is what ShowHintPicturePause reads as granted.
        if (static_cast<int>(Engine.HintsShown.size()) <= Engine.CurrentHint)
            Engine.HintsShown.resize(Engine.CurrentHint + 1, 0);
        Engine.HintsShown[Engine.CurrentHint] = 1;
    }
    Engine.HintPauseMode = true;
    Host().SaveLog();
    OpenPauseFromButton();
}

void OnTesterPauseButton() {
    // While this is set, PauseGame leaves the panel, hint button and bubbles as they are. It is
    // lowered at the end so that ordinary pauses show their menu.
    Engine.PauseWithoutMenu = true;
    if (Paused()) {
        // A pause with its panel open belongs to the menu, so this button does not end it.
        if (!ExitPanelVisible()) {
            RestartGame();
            ApplyTesterFrameRate();
            Show(Root(), "btnPauseGame", true);
            Show(Root(), "btnContinueGame", false);
        }
    } else {
        PauseGame();
        Show(Root(), "btnPauseGame", false);
        Show(Root(), "btnContinueGame", true);
    }
    Engine.PauseWithoutMenu = false;
}
