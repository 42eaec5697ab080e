#include "engine/FrameLoop.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/GameScreens.h"
#include "engine/GameStates.h"
#include "engine/HaltEngine.h"
#include "engine/StartupLoad.h"
#include "engine/TipManager.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Mixer.h"
#include "runtime/Stage.h"
#include "tasks/Friend.h"
#include "world/BlockAdmin.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/TerrainUpload.h"
#include "world/WalkGrid.h"
#include "world/Walking.h"

namespace {

ISaveMachine* saveMachine = nullptr;

// An enter-frame and exit-frame pair, with the stage that numbered them: a
// stage made later never loses handlers of its own with the same numbers.
struct FramePair {
    rt::StageRef stage;
    rt::HandlerId enter = 0, exit = 0;
};
FramePair mainPair, secondPair;

void Add(FramePair& pair, rt::Stage& stage, const rt::ClipPtr& clip, void (*onEnter)(), void (*onExit)()) {
    pair.stage = &stage;
    pair.enter = stage.addEnterFrame(clip, onEnter);
    pair.exit = stage.addExitFrame(clip, onExit);
}

void Remove(FramePair& pair) {
    if (rt::Stage* s = pair.stage.get()) {
        if (pair.enter) s->removeFrameHandler(pair.enter);
        if (pair.exit) s->removeFrameHandler(pair.exit);
    }
    pair = {};
}

void ParkOtherScenes() {
    for (int k = 1; k <= Engine.nScenes; ++k) {
        Scene* s = Engine.Scenes[k].get();
        if (s && s != Engine.curScene && s->Movie) s->Movie->setY(Engine.OffscreenY);
    }
}

bool AudioProbeRunning() {
    return !Engine.AudioWorks && Engine.AudioProbeChannel && Engine.AudioProbeChannel->isPlaying();
}

// Marks every scene's grid done, moves the other scenes off screen and starts.
void FinishWalkGrids() {
    Engine.GridSceneIndex = Engine.nScenes + 1;
    ParkOtherScenes();
    RedrawTerrainMap();
    StartPlayAfterGrids();
}

// The one dialog controller, on the dialog window, with the option frames
// of the dialog options.
void CreateDialogAdmin() {
    if (!Engine.DialogAdmin) Engine.DialogAdmin = std::make_shared<BlockAdmin>(Engine.DialogWindowClip);
    BlockAdmin& admin = *Engine.DialogAdmin;
    if (rt::Clip* root = Host().Root(); root && root->has("DefaultItemFlag"))
        admin.pAdjustPanelPosition = root->get("DefaultItemFlag").asBool();
    admin.OptionFrame1 = 3;
    admin.OptionFrame2 = 4;
}

// Ends the frame with the work flag cleared.
void EndFrame() {
    Engine.ProcessingExitFrame = false;
}

void PlayPhase() {
    ProcessWalkingCharacters();
    if (Engine.GameOver) return;
    ProcessFlows();
    if (Engine.GameOver) return;
    if (Engine.DialogAdmin) Engine.DialogAdmin->Execute();
    if (Engine.GameOver) return;
    Screens().ProcessPopUpTimers();
    if (Engine.ActiveTipManager) Engine.ActiveTipManager->TipTick();
    Screens().UpdateHeads();
    RefreshClipConditions("AFTER_PERFORM", false);
    if (Engine.CheckVisibilityEnterFrame) {
        UpdateDepthOrder();
        Engine.CheckVisibilityEnterFrame = false;
    }
    Screens().FixPopUpOverlap();
}

}  // namespace

void StartPlayAfterGrids() {
    // The depth order needs every drawn item's bounds from the start.
    for (int k = 1; k <= Engine.nScenes; ++k) {
        if (Scene* s = Engine.Scenes[k].get(); s && s->CacheItemBounds() == -2) return;
    }
    if (Engine.LoadingClip) Engine.LoadingClip->setVisible(false);
    Host().StartGame();
    if (rt::Clip* b = RootChild("btnAudio2")) b->setVisible(false);
}

void SetSaveMachine(ISaveMachine* machine) {
    saveMachine = machine;
}

void OnEnterFrame() {
    Engine.CanProcessExitFrame = true;
}

void OnEnterFrame2() {
    Engine.CanProcessExitFrame3 = true;
}

void OnExitFrame2() {
    if (!Engine.CanProcessExitFrame3) return;
    Engine.CanProcessExitFrame3 = false;
    PauseKeyStep();
    CheckResume();
}

bool AddMainFrameHandlers() {
    rt::Stage* stage = Host().Stage();
    rt::Clip* root = Host().Root();
    rt::ClipPtr main = root ? root->childByName("mcMain") : nullptr;
    if (!stage || !main) return false;
    RemoveMainFrameHandlers();
    Add(mainPair, *stage, main, OnEnterFrame, OnExitFrame);
    SetHaltHandlers([] { RemoveMainFrameHandlers(); });
    return true;
}

void RemoveMainFrameHandlers() {
    Remove(mainPair);
}

bool MainFrameHandlersActive() {
    return mainPair.exit != 0 && mainPair.stage;
}

void AddSecondFrameHandlers() {
    rt::Stage* stage = Host().Stage();
    rt::Clip* root = Host().Root();
    rt::ClipPtr second = root ? root->childByName("mcMain2") : nullptr;
    if (!stage || !second) return;
    RemoveSecondFrameHandlers();
    Add(secondPair, *stage, second, OnEnterFrame2, OnExitFrame2);
}

void RemoveSecondFrameHandlers() {
    Remove(secondPair);
}

bool SecondFrameHandlersActive() {
    return secondPair.exit != 0 && secondPair.stage;
}

void WalkGridPhase() {
    StartTimeSlice();
    for (int k = Engine.GridSceneIndex; k <= Engine.nScenes; ++k) {
        if (k == 1 && Host().FastTesting()) {
            FinishWalkGrids();
            return;
        }
        if (k == 1 && Engine.SkipWalkGrids) {
            for (int s = 1; s <= Engine.nScenes; ++s) {
                Scene* scene = Engine.Scenes[s].get();
                if (!scene) continue;
                scene->nItemsScanned = scene->nItems;
                scene->ItemsScanned = true;
                BuildWalkGrid(*scene);
                for (int i = 1; i <= scene->nItems; ++i) {
                    if (scene->Items[i]) scene->Items[i]->AlwaysWalkable = true;
                }
            }
            Engine.GridItemCount = Engine.nItems;
            Engine.TerrainUploadPhase = 2;
            Engine.ItemBaseUploadPhase = 2;
            FinishWalkGrids();
            return;
        }
        Scene* scene = Engine.Scenes[k].get();
        if (scene && Engine.UseTerrainMaps) {
            InitSceneGridFromTerrain(*scene);
        } else if (scene) {
            MeasureSceneGrid(*scene);
        }
        if (k == Engine.nScenes) {
            if (Engine.UseTerrainMaps) return FinishWalkGrids();
            // Measured grids go to the development host before play starts.
            Engine.GridSceneIndex = Engine.nScenes + 1;
            ParkOtherScenes();
            Engine.TerrainUploadPhase = 1;
            return;
        }
        if (TimeSliceExpired()) {
            Engine.GridSceneIndex = k + 1;
            return;
        }
    }
}

bool CheckAutoSave() {
    if (!Engine.CanAutoSave || !Engine.AutoSaveOn || !Engine.AutoSaveAvailable || Engine.AutoSavePending)
        return false;
    const double seconds = (Host().Clock().nowMs() - Engine.LastSaveTime) / 1000.0;
    if (seconds < Engine.AutoSaveSeconds) return false;
    if (Engine.TimerRunning || Engine.nFreeFlows != 0 || Engine.AdOnScreen) return false;
    if (Engine.curFlowFriend && seconds <= Engine.AutoSaveSeconds + Engine.AutoSaveGraceSeconds) return false;
    if (saveMachine && saveMachine->AutoSaveHeldBack()) return false;
    Engine.AutoSavePending = true;
    if (saveMachine) saveMachine->RequestAutoSave();
    return true;
}

namespace {

// One step of a saved game's load, while the application is in front.
void LoadingGameStep() {
    if (Engine.LoadingWait || !Engine.AppActive || !saveMachine) return;
    saveMachine->LoadGame("");
    if (Engine.LoadingState == Engine.LoadingStateEnd) {
        Engine.LoadingGame = false;
        Engine.LoadingState = -1;
        Engine.LoadingStateEnd = -2;
        Engine.GameState = Engine.GameStatePaused;
        Engine.GridSceneIndex = Engine.nScenes + 1;
        EndFrame();
    }
}

// One step of a save; a save of the panel's Exit ends the application.
void SavingGameStep() {
    if (saveMachine) saveMachine->SaveGame("");
    if (Engine.SavingState != Engine.SavingStateEnd && Engine.SavingState != -10) return;
    if (Engine.ExitAfterSave) {
        RemoveMainFrameHandlers();
        Host().ExitApplication(0);
        return;
    }
    Engine.SavingGame = false;
    Engine.SaveOnPausePending = false;
    Engine.SavingState = -1;
    Engine.SavingStateEnd = -2;
    EndSaveOnPause();
    EndFrame();
}

// The pause machine and the wait of a pending event list; false when the
// frame ends here.
bool PauseAndPendingDelay() {
    if (!Engine.DialogWindowClip) {
        EndFrame();
        return false;
    }
    if (Engine.GameState != Engine.GameStateIntro && PauseStep()) return false;
    if (Engine.FriendToLunch && Engine.curFramesDelay < Engine.TotalFramesDelay) ++Engine.curFramesDelay;
    return true;
}

// A continued game: the load starts on the first frame after the load
// steps; once it is over, play starts.
void ResumeFromSaveStep() {
    if (Engine.GridSceneIndex == 1) {
        if (saveMachine && saveMachine->LoadGame(Engine.PlayerName) == 2)
            saveMachine->RejectIncompatibleSave();
        return;
    }
    // The load may end before the audio probe (a fifth of a second); play
    // then waits for it, so that the sounds of its first taps are heard.
    if (AudioProbeRunning()) return EndFrame();
    StartPlayAfterGrids();
    EndFrame();
}

// The shown frames of the dialog line or of the two pop-ups' texts.
void CountTextFrames() {
    if (Engine.DialogTask) {
        if (Engine.DialogAdmin) Engine.DialogAdmin->TickDelays();
        return;
    }
    rt::Clip* popUp = RootChild("mcPopUp");
    if (popUp && popUp->visible() && Engine.PanelTask && Engine.curDelayTexto < Engine.curDelay)
        ++Engine.curDelayTexto;
    rt::Clip* popUp2 = RootChild("mcPopUp2");
    if (popUp2 && popUp2->visible() && Engine.PanelTaskFreeFlow &&
        Engine.curDelayTextoFreeFlow < Engine.curDelayFreeFlow)
        ++Engine.curDelayTextoFreeFlow;
}

// The frame's work once no saved game is being loaded or written.
void GameFrame() {
    rt::Clip* exitPanel = RootChild("mcExit");
    if (!exitPanel) {
        HaltEngine("the root clip has no mcExit");
        return;
    }
    if (Engine.GameState == Engine.GameStateIntro && exitPanel->visible()) return EndFrame();
    CheckResume();
    if (Engine.GameState == Engine.GameStatePlaying) ++Engine.NewVersion;
    if (!Engine.ResumedFromSave && !PauseAndPendingDelay()) return;
    if (Engine.DialogAdminPending) {
        Engine.DialogAdminPending = false;
        CreateDialogAdmin();
    }
    if (Engine.LoadStepIndex <= Engine.LastLoadStep) {
        LoadStep();
        return EndFrame();
    }
    if (Engine.ResumedFromSave) return ResumeFromSaveStep();
    if (TesterUploadStep()) return EndFrame();
    if (Engine.GridSceneIndex <= Engine.nScenes) {
        WalkGridPhase();
        return EndFrame();
    }
    CountTextFrames();
    if (CheckAutoSave()) return EndFrame();
    if (Engine.ProcessScoreTimer) ++Engine.NewVersion2;
    PlayPhase();
    EndFrame();
}

}  // namespace

void OnExitFrame() {
    if (!Engine.CanProcessExitFrame) return;
    Engine.CanProcessExitFrame = false;
    Engine.ProcessingExitFrame = true;
    if (Engine.LoadingGame) return LoadingGameStep();
    if (Engine.SavingGame) return SavingGameStep();
    GameFrame();
}
