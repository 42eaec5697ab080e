/*
 * Carries out the story's application tasks: advertisements, hints, the set-up button, pause,
 * frame rate, masks, web links and the map. An Exec function changes the root's clips, the host or
 * the shared Engine state, and as a rule finishes its task so that the event list goes on.
 * Advertisements are the exception: a task may be left unfinished in Engine.RequestAdTask or
 * Engine.ShowAdTask until an answer or a closing comes. REQUEST_AD reports its result through the
 * flag ADS_RETURNED, which event lists can test before SHOW_AD. Root parts are looked up by name
 * at each use, and a part that is not there is skipped.
 */
#include "tasks/AppTasks.h"

#include "config/WebLink.h"
#include "engine/AdGlue.h"
#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/GameStates.h"
#include "engine/HaltEngine.h"
#include "engine/NumberText.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "tasks/TaskExecution.h"
#include "world/Scene.h"

namespace {

VideoLinkSettings gVideoLinks;
// Zero means that no listener is registered; otherwise the id belongs to the clip in gSetupClip,
// and the two are set and cleared together.
rt::ListenerId gSetupListener = 0;
rt::ClipRef gSetupClip;

void Show(const std::string& name, bool visible) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(visible);
}

std::string Value(const Task& t) {
    return TaskValueText(t.val);
}

bool InFreeFlow(const Task& t) {
    return t.ParentFriend && t.ParentFriend->FreeFlow;
}

// The colour marks the last branch an advertisement task took: 0x666666 for a request, 0x000099
// for a show that came too soon, 0x500000 for one with nothing loaded.
void TintVersionText(uint32_t rgb) {
    rt::Clip* v = RootChild("txtVersion");
    if (v && v->textField()) v->textField()->setColor(rgb);
}

// Outside test builds an interstitial comes at most every MinSecondsBetweenAds
// seconds after the last one closed.
bool TooSoonForAnAd() {
    if (Host().TestBuild()) return false;
    const double now = static_cast<double>(Host().Clock().epochMs());
    // The clock counts milliseconds and the setting counts seconds. With a minimum of 60 and a
    // last advertisement at 1000000, the wait lasts until 1060000, and exactly then an
    // advertisement is allowed again.
    return now - Engine.LastAdTime < Engine.MinSecondsBetweenAds * 1000;
}

// "CUARTO_DRESSER_ZOOM" gives "DresserZoom".
std::string MapPart(std::string scene) {
    if (scene.rfind("CUARTO_", 0) == 0) scene = scene.substr(7);
    return CamelCaseName(scene);
}

}  // namespace

VideoLinkSettings& VideoLinks() {
    return gVideoLinks;
}

void ExecRequestAd(Task& t) {
    if (Host().TestVersion() && InFreeFlow(t)) {
        HaltEngine("REQUEST_AD task " + t.ID + " in a free flow");
        return;
    }
    TintVersionText(0x666666);
    // No advertisement can come in these cases, so the flag is taken down and the task finishes at
    // once instead of waiting for an answer.
    if (!Host().InternetAvailable() || !Host().AdsEnabled() || Engine.AdShowTimedOut) {
        Engine.RequestAdTask = nullptr;
        RemoveAction("ADS_RETURNED");
        t.FinishTask();
        return;
    }
    if (TooSoonForAnAd()) {
        t.FinishTask();  // ADS_RETURNED keeps its state
        return;
    }
    if (!Host().Velmora()) Show("mcAdIntro", true);
    if (IsAdReady()) {
        AddAction("ADS_RETURNED");
        Engine.RequestAdTask = nullptr;
        t.FinishTask();
        return;
    }
    // Waits for the provider's answer: loaded, failed or timed out.
    RemoveAction("ADS_RETURNED");
    // Stored before the request goes out, so that an answer arriving during the call already finds
    // the waiting task.
    Engine.RequestAdTask = &t;
    AskForInterstitial();
}

// Stores the task in Engine.ShowAdTask on each path before going on, because ContinueAfterAd is
// given no task and can learn only from there which one to continue.
void ExecShowAd(Task& t) {
    if (!Host().AdsEnabled()) {
        Engine.ShowAdTask = &t;
        ContinueAfterAd();
        return;
    }
    // FinishShowAd gives the pointer back under the same InFreeFlow test, so the two conditions
    // must stay alike.
    if (InFreeFlow(t)) DisableMouse();
    if (TooSoonForAnAd()) {
        TintVersionText(0x000099);
        Engine.ShowAdTask = &t;
        ContinueAfterAd();
        return;
    }
    if (!IsAdReady()) {
        TintVersionText(0x500000);
        Engine.ShowAdTask = &t;
        ContinueAfterAd();
        return;
    }
    // Waits until the interstitial closes.
    Engine.ShowAdTask = &t;
    if (Host().Velmora()) {
        ShowAd(t);
        return;
    }
    Show("mcAdIntro", true);
    Show("mcSetupGame", false);
    StartPreAdIntroTimer();
}

void FinishShowAd(Task& t) {
    if (InFreeFlow(t)) EnableMouse();
}

void ShowAd(Task&) {
    Engine.AdOnScreen = true;
    if (!AdsManager()) {
        ContinueAfterAd();
        return;
    }
    try {
        ShowInterstitialAd();
    } catch (...) {
        // Without a shown interstitial there is no closing to wait for, so an exception continues
        // the story just as a missing ads manager does.
        ContinueAfterAd();
    }
}

void ExecHintButton(Task& t) {
    const bool show = t.Action == "SHOW";
    if (show || t.Action == "HIDE") {
        Show("mcHintButton", show);
        Engine.IsHintButtonVisible = show;
    }
    t.FinishTask();
}

// Raises the flags of the hints listed before the named one: a name found in row 4 adds hints 1, 2
// and 3. The first row adds none, and neither does an unknown name, as row then stays -1.
void ExecAddPreviousHintActions(Task& t) {
    const std::string name = Value(t);
    int row = -1;
    for (int k = 1; k <= Engine.nHints; ++k) {
        if (Engine.HintNames[k] == name) {
            row = k;
            break;
        }
    }
    for (int k = 1; k < row; ++k) AddAction(Engine.HintNames[k]);
    t.FinishTask();
}

// The gear's alpha serves as its state: SHOW acts only at 0 and HIDE only at 1, so repeating
// either changes nothing.
void ExecSetupButton(Task& t) {
    rt::Clip* gear = RootChild("mcSetupGame");
    if (gear && t.Action == "SHOW" && gear->alpha() == 0) {
        gear->setAlpha(1);
        gear->setMouseEnabled(true);
        // One listener per clip: a second one would run OnSetupButton twice for a press. A gear
        // that is a different clip from the last one gets its own.
        if (gSetupListener == 0 || gSetupClip != gear) {
            gSetupClip = gear;
            gSetupListener = gear->addPointerListener(rt::PointerEventType::Down,
                                                      [](rt::PointerEvent&) { OnSetupButton(); });
        }
    } else if (gear && t.Action == "HIDE" && gear->alpha() == 1) {
        gear->setAlpha(0);
        if (gSetupListener && gSetupClip == gear) gear->removePointerListener(gSetupListener);
        gSetupListener = 0;
        gSetupClip = nullptr;
        gear->setMouseEnabled(false);
    }
    t.FinishTask();
}

// The task finishes once the game is paused: the pause holds its event list
// anyway, and a task that never finished would hold it after the resume too.
void ExecPauseGame(Task& t) {
    // Raised only around the PauseGame call, so that later pauses do not inherit it.
    Engine.PauseWithoutMenu = true;
    PauseGame();
    Show("btnPauseGame", false);
    Show("btnContinueGame", true);
    Engine.PauseWithoutMenu = false;
    t.FinishTask();
}

void ExecFrameRate(Task& t) {
    // Hiding the six borders first leaves at most one of them visible. The value "25" then shows
    // mcFastTestingBorder25 and sets 25 frames a second; text that is no number, zero or a
    // negative number keeps the old rate.
    for (const char* rate : {"1", "5", "10", "25", "50", "150"})
        Show(std::string("mcFastTestingBorder") + rate, false);
    const std::string value = Value(t);
    Show("mcFastTestingBorder" + value, true);
    if (std::optional<double> fps = ParseNumber(value); fps && *fps > 0) {
        Host().SetFrameRate(*fps);
        Engine.GameFrameRate = *fps;
    }
    t.FinishTask();
}

void ExecVelmoraShowMask(Task& t) {
    bool small = false, large = false;
    if (t.Action == "SMALL") small = true;
    if (t.Action == "LARGE") large = true;
    // HIDE_ALL arrives here with both switches false, so the same four lines hide both masks. An
    // unknown action leaves them as they are.
    if (small || large || t.Action == "HIDE_ALL") {
        Show("mcMarcoVelmora1", small);
        Show("mcMarcoVelmora2", large);
        Engine.VelmoraSmallMaskVisible = small;
        Engine.VelmoraLargeMaskVisible = large;
    }
    t.FinishTask();
}

void ExecLinkYoutube(Task& t) {
    // While a timer or a free flow runs, the page is not opened, yet the task still finishes.
    if (!Engine.TimerRunning && Engine.nFreeFlows == 0) {
        const std::string value = Value(t);
        WebLink::getURL(t.Action == "URL" ? value : gVideoLinks.UserPage + value, "_blank", "video page");
    }
    t.FinishTask();
}

// Builds the names of the map's child clips from the scene name: SHOW with "CUARTO_DRESSER_ZOOM"
// hides mcSignoDresserZoom and shows mcDresserZoomMapa. SHOW_UPDATE runs both the first and the
// last block.
void ExecMap(Task& t) {
    rt::Clip* map = RootChild("mcCuartoMapa");
    if (map) {
        auto show = [map](const std::string& name, bool visible) {
            if (auto c = map->childByName(name)) c->setVisible(visible);
        };
        const std::string part = MapPart(Value(t));
        if (t.Action == "SHOW" || t.Action == "SHOW_UPDATE") {
            show("mcSigno" + part, false);
            show("mc" + part + "Mapa", true);
        }
        if (t.Action == "SHOW_X") {
            show("mcEquis" + part, true);
            show("mc" + part + "Mapa", true);
            show("mcSigno" + part, false);
        }
        if (t.Action == "UPDATE" || t.Action == "SHOW_UPDATE") {
            // Refresh comes first, so that the previous scene's clip ends up visible and playing
            // from frame 1 whatever Refresh did to it.
            if (map->hasOp("Refresh")) map->callOp("Refresh");
            if (Engine.PrevScene) {
                if (auto prev = map->childByName("mc" + MapPart(Engine.PrevScene->Name))) {
                    prev->setVisible(true);
                    prev->gotoAndPlay(1);
                }
            }
        }
    }
    t.FinishTask();
}

void ExecExitApplication(Task&) {
    Host().ExitApplication(0);
}

void ExecTestMode(Task& t) {
    // The test view follows the host's switch; the value is recorded for it.
    if (rt::Clip* root = Host().Root()) root->set("TestModeActive", Value(t) == "true");
    t.FinishTask();
}

void ExecScoreTimer(Task& t) {
    if (t.Action == "START") Engine.ProcessScoreTimer = true;
    if (t.Action == "STOP") Engine.ProcessScoreTimer = false;
    t.FinishTask();
}

// Changes nothing; it finishes so that its event list goes on.
void ExecData(Task& t) {
    t.FinishTask();
}
