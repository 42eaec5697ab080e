/*
 * Readies the root clip and the shared Engine state before play, in one pass that EngineInit
 * drives from top to bottom. It first checks that the mandatory clips exist, then hides windows,
 * screens and test controls, choosing by build type and by the answers of the installed host.
 * Optional clips are looked up by name and passed over when absent, so different root clips can go
 * through the same steps. Values read from the stage and the pop-ups are kept in Engine for later
 * use. The frame handlers are added near the end, once the rest is in place.
 */
#include "engine/EngineInit.h"

#include "engine/AudioProbe.h"
#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/FrameLoop.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/CharacterMessage.h"
#include "world/Item.h"

namespace {

// A null parent gives a null result, so lookups can be chained without a check at each level.
rt::ClipPtr Child(rt::Clip* parent, const char* name) {
    return parent ? parent->childByName(name) : nullptr;
}

void Hide(rt::Clip* parent, const char* name) {
    if (auto c = Child(parent, name)) c->setVisible(false);
}

// Both switches are needed: the first covers the clip itself, the second the clips inside it.
void Deaf(rt::Clip* c) {
    if (!c) return;
    c->setMouseEnabled(false);
    c->setMouseChildren(false);
}

void SetupTesterControls(rt::Clip* root, bool test) {
    if (!test) {
        for (const char* n : {"btnShowActions", "btnShowVars", "btnShowMouse", "btnShowAux", "btnShowPanel",
                              "btnShowInv", "btnShowMap", "btnShowVis"})
            Hide(root, n);
    }
    auto pause = Child(root, "btnPauseGame");
    auto cont = Child(root, "btnContinueGame");
    if (pause && cont) {
        pause->setVisible(test);
        cont->setVisible(false);
    }
    auto fast = Child(root, "btnFastPanel");
    auto normal = Child(root, "btnNormalPanel");
    if (fast && normal) {
        // The flag is reset only in a test build that carries both panel buttons; otherwise it
        // keeps its value.
        if (test) Engine.FastPanel = false;
        normal->setVisible(test);
        fast->setVisible(false);
    }
    auto fastT = Child(root, "btnFastTesting");
    auto normalT = Child(root, "btnNormalTesting");
    if (fastT && normalT) {
        normalT->setVisible(false);
        // Shown only in a test build where fast testing is off. With test true and FastTesting()
        // true, both buttons of this pair end up hidden.
        fastT->setVisible(test && !Host().FastTesting());
    }
    if (!test) Hide(root, "btnAbortFlow");
}

// The root clip and the clips it must carry; a missing one halts the engine.
bool HasMandatoryClips(rt::Clip* root) {
    if (!root) {
        HaltEngine("EngineInit: no root clip");
        return false;
    }
    // Collects all the absent names before halting, so one message reports them together: without
    // mcMain and mcExit it ends in "mcMain, mcExit".
    std::string missing;
    for (const std::string& n : MandatoryRootClips()) {
        if (!root->childByName(n)) missing += (missing.empty() ? "" : ", ") + n;
    }
    if (!missing.empty()) {
        HaltEngine("EngineInit: the root clip lacks " + missing);
        return false;
    }
    return true;
}

void HideTimersAndScreens(rt::Clip* root) {
    for (const char* n : {"mcTimer", "mcTimer2", "mcIngresoCodigo", "mcDialogWindow", "mcTestAd"})
        Hide(root, n);
    for (const char* n : {"mcPerdiste", "mcScreen"}) {
        if (auto c = Child(root, n)) {
            c->setVisible(false);
            c->stop();
        }
    }
}

void HideBugWindow(rt::Clip* root, bool test) {
    auto bug = Child(root, "mcBugWindow");
    if (!bug) return;
    bug->setVisible(false);
    // The input field marks a window that has the input controls. The process button is hidden in
    // test builds too, while the input button stays as it was there.
    if (bug->childByName("txtInput")) {
        Hide(bug.get(), "txtInput");
        Hide(bug.get(), "mcBugProcessButton");
        if (!test) Hide(bug.get(), "mcBugInputButton");
    }
}

// The black background's curtain shows the maker's frame in the maker's look.
void SetCurtain(rt::Clip* root) {
    if (auto black = Child(root, "mcFondoNegro")) {
        if (auto curtain = black->childByName("mcCortina")) curtain->gotoAndStop(Host().Velmora() ? 1 : 2);
    }
    Hide(root, "mcBlackFade");
}

void HideHintWindows(rt::Clip* root) {
    // The hint button stands for the whole hint set: without it none of these windows is touched.
    // The test is for presence, so a button that is already hidden still counts.
    if (!Child(root, "mcHintButton")) return;
    Hide(root, "mcLoadingReward");
    if (auto intro = Child(root, "mcIntroHint")) {
        intro->setVisible(false);
        if (!Host().Velmora()) Hide(intro.get(), "mcMarcoVelmora2");
    }
    if (auto view = Child(root, "mcViewHint")) {
        if (auto hints = view->childByName("mcHints")) {
            hints->setSoundVolume(0);
            hints->gotoAndStop(1);
        }
        view->setVisible(false);
        if (!Host().Velmora()) Hide(view.get(), "mcMarcoVelmora2");
    }
    Hide(root, "mcNoInternet");
}

void KeepSkipIntroText(rt::Clip* root) {
    if (auto skip = Child(root, "mcSkipIntroText")) {
        // Only the raw pointer is handed over here, so the clip must stay alive for as long as
        // Engine uses it.
        Engine.SkipIntroText = skip.get();
        skip->setVisible(false);
    }
}

// The curtain and the frame masks take no pointer input.
void QuietCurtainAndFrames(rt::Clip* root) {
    Deaf(Child(root, "mcCortina").get());
    for (const char* n : {"mcMarcoVelmora1", "mcMarcoVelmora2"}) {
        if (auto m = Child(root, n)) {
            m->setVisible(false);
            Deaf(m.get());
        }
    }
    if (Host().Velmora()) Hide(root, "mcFennickCompany");
}

// Both rates start equal. EngineHost::SetFrameRate later changes only GameFrameRate, so
// DefaultFrameRate still holds the rate read here. Without a stage both keep their earlier values.
void KeepFrameRate() {
    if (rt::Stage* stage = Host().Stage()) {
        Engine.GameFrameRate = stage->frameRate();
        Engine.DefaultFrameRate = stage->frameRate();
    }
}

// Uses the language name itself as the frame label, for example "Spanish", so the help clip needs
// a frame of that name for each language the host can return.
void ShowDialogHelp() {
    if (!Engine.DialogWindowClip) return;
    if (auto help = Engine.DialogWindowClip->childByName("mcDialogHelp"))
        help->gotoAndStop(Host().Language());
}

void ProbeAudio() {
    if (Host().SkipAudioDetect())
        Engine.AudioWorks = false;
    else
        DetectAudio();
}

// The authored widths of the pop-ups' text fields, which texts wrap at.
void MeasurePopUpWidths(rt::Clip* root) {
    // A width is written only if the pop-up, its txtPopUp child and that child's text field all
    // exist; otherwise the value already in Engine stands.
    for (auto [clip, width] : {std::pair{"mcPopUp", &Engine.PopUpTextWidth},
                               {"mcPopUp2", &Engine.PopUp2TextWidth},
                               {"mcPopUp3", &Engine.PopUp3TextWidth}}) {
        if (auto p = Child(root, clip)) {
            if (auto txt = p->childByName("txtPopUp"); txt && txt->textField())
                *width = txt->textField()->width();
        }
    }
}

}  // namespace

// Built on the first call and then shared, so the returned reference stays valid. A name added
// here makes EngineInit halt on any root clip that lacks it.
const std::vector<std::string>& MandatoryRootClips() {
    static const std::vector<std::string> names = {
        "mcMain",          "mcExit",  "mcPopUp",  "mcPopUp2",   "mcDialogWindow", "mcGlobalDrag",
        "mcSkipIntroText", "mcTimer", "mcTimer2", "mcPerdiste", "mcScreen"};
    return names;
}

void EngineInit() {
    rt::Clip* root = Host().Root();
    if (!HasMandatoryClips(root)) return;
    const bool test = Host().TestBuild();

    HideTimersAndScreens(root);
    // An upper limit only: 250 becomes 100, while 40 stays 40.
    if (Engine.TimeSliceMs > 100) Engine.TimeSliceMs = 100;
    if (!test) Hide(Child(root, "mcExit").get(), "mcBugButton");
    Hide(root, "mcAdBackground");
    if (Engine.NewGameStarted) Engine.SavedGameVersion = Host().VersionText();
    HideBugWindow(root, test);
    Hide(root, "mcTimerB");
    if (Host().DirectStart()) Engine.NewGameStarted = true;
    // Started is set at the very end, so a repeated call stops here, before the frame handlers
    // could be added twice or DefaultMessage replaced.
    if (Engine.Started) {
        StopEngine("EngineInit called a second time");
        return;
    }
    Host().SetSaveKeyLists();

    Hide(root, "mcHintButton");
    Hide(root, "mcAdIntro");
    SetCurtain(root);
    HideHintWindows(root);
    KeepSkipIntroText(root);
    QuietCurtainAndFrames(root);
    KeepFrameRate();
    // Needs both conditions; when either fails, CanAutoSave is left unchanged rather than cleared.
    if (Engine.AutoSaveAvailable && Host().DirectStart()) Engine.CanAutoSave = true;
    Hide(root, "mcXFiles");
    SetupTesterControls(root, test);

    BindDialogWindow(Child(root, "mcDialogWindow").get());
    RegisterDummyRecords();
    ShowDialogHelp();
    Hide(root, "mcCuartoTemplate");
    ProbeAudio();
    MeasurePopUpWidths(root);
    Engine.DefaultMessage = std::make_shared<CharacterMessage>("", "", "");
    Hide(root, "mcGlobalDrag");
    // Each text delay is set one above its base delay, so a curDelay of 3 gives a curDelayTexto of
    // 4. They are computed once here and do not follow later changes of the base.
    Engine.curDelayTextoFreeFlow = Engine.curDelayFreeFlow + 1;
    Engine.curDelayTexto = Engine.curDelay + 1;
    AddMainFrameHandlers();
    Engine.Started = true;
}
