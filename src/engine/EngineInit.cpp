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

rt::ClipPtr Child(rt::Clip* parent, const char* name) {
    return parent ? parent->childByName(name) : nullptr;
}

void Hide(rt::Clip* parent, const char* name) {
    if (auto c = Child(parent, name)) c->setVisible(false);
}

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
        if (test) Engine.FastPanel = false;
        normal->setVisible(test);
        fast->setVisible(false);
    }
    auto fastT = Child(root, "btnFastTesting");
    auto normalT = Child(root, "btnNormalTesting");
    if (fastT && normalT) {
        normalT->setVisible(false);
        fastT->setVisible(test && !Host().FastTesting());
    }
    if (!test) Hide(root, "btnAbortFlow");
}

}  // namespace

const std::vector<std::string>& MandatoryRootClips() {
    static const std::vector<std::string> names = {
        "mcMain",          "mcExit",  "mcPopUp",  "mcPopUp2",   "mcDialogWindow", "mcGlobalDrag",
        "mcSkipIntroText", "mcTimer", "mcTimer2", "mcPerdiste", "mcScreen"};
    return names;
}

void EngineInit() {
    rt::Clip* root = Host().Root();
    if (!root) {
        HaltEngine("EngineInit: no root clip");
        return;
    }
    std::string missing;
    for (const std::string& n : MandatoryRootClips()) {
        if (!root->childByName(n)) missing += (missing.empty() ? "" : ", ") + n;
    }
    if (!missing.empty()) {
        HaltEngine("EngineInit: the root clip lacks " + missing);
        return;
    }
    const bool test = Host().TestBuild();

    for (const char* n : {"mcTimer", "mcTimer2", "mcIngresoCodigo", "mcDialogWindow", "mcTestAd"})
        Hide(root, n);
    for (const char* n : {"mcPerdiste", "mcScreen"}) {
        if (auto c = Child(root, n)) {
            c->setVisible(false);
            c->stop();
        }
    }
    if (Engine.TimeSliceMs > 100) Engine.TimeSliceMs = 100;
    auto exitPanel = Child(root, "mcExit");
    if (!test) Hide(exitPanel.get(), "mcBugButton");
    Hide(root, "mcAdBackground");
    if (Engine.NewGameStarted) Engine.SavedGameVersion = Host().VersionText();
    if (auto bug = Child(root, "mcBugWindow")) {
        bug->setVisible(false);
        if (bug->childByName("txtInput")) {
            Hide(bug.get(), "txtInput");
            Hide(bug.get(), "mcBugProcessButton");
            if (!test) Hide(bug.get(), "mcBugInputButton");
        }
    }
    Hide(root, "mcTimerB");
    if (Host().DirectStart()) Engine.NewGameStarted = true;
    if (Engine.Started) {
        StopEngine("EngineInit called a second time");
        return;
    }
    Host().SetSaveKeyLists();
    Hide(root, "mcHintButton");
    Hide(root, "mcAdIntro");
    if (auto black = Child(root, "mcFondoNegro")) {
        if (auto curtain = black->childByName("mcCortina")) curtain->gotoAndStop(Host().Velmora() ? 1 : 2);
    }
    Hide(root, "mcBlackFade");
    if (Child(root, "mcHintButton")) {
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
    if (auto skip = Child(root, "mcSkipIntroText")) {
        Engine.SkipIntroText = skip.get();
        skip->setVisible(false);
    }
    Deaf(Child(root, "mcCortina").get());
    for (const char* n : {"mcMarcoVelmora1", "mcMarcoVelmora2"}) {
        if (auto m = Child(root, n)) {
            m->setVisible(false);
            Deaf(m.get());
        }
    }
    if (Host().Velmora()) Hide(root, "mcFennickCompany");
    if (rt::Stage* stage = Host().Stage()) {
        Engine.GameFrameRate = stage->frameRate();
        Engine.DefaultFrameRate = stage->frameRate();
    }
    if (Engine.AutoSaveAvailable && Host().DirectStart()) Engine.CanAutoSave = true;
    Hide(root, "mcXFiles");
    SetupTesterControls(root, test);
    BindDialogWindow(Child(root, "mcDialogWindow").get());
    RegisterDummyRecords();
    if (Engine.DialogWindowClip) {
        if (auto help = Engine.DialogWindowClip->childByName("mcDialogHelp"))
            help->gotoAndStop(Host().Language());
    }
    Hide(root, "mcCuartoTemplate");
    if (Host().SkipAudioDetect())
        Engine.AudioWorks = false;
    else
        DetectAudio();
    for (auto [clip, width] : {std::pair{"mcPopUp", &Engine.PopUpTextWidth},
                               {"mcPopUp2", &Engine.PopUp2TextWidth},
                               {"mcPopUp3", &Engine.PopUp3TextWidth}}) {
        if (auto p = Child(root, clip)) {
            if (auto txt = p->childByName("txtPopUp"); txt && txt->textField())
                *width = txt->textField()->width();
        }
    }
    Engine.DefaultMessage = std::make_shared<CharacterMessage>("", "", "");
    Hide(root, "mcGlobalDrag");
    Engine.curDelayTextoFreeFlow = Engine.curDelayFreeFlow + 1;
    Engine.curDelayTexto = Engine.curDelay + 1;
    AddMainFrameHandlers();
    Engine.Started = true;
}
