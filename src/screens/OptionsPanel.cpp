/*
 * Shows and hides the parts of the mcExit panel and answers its buttons. An option check changes
 * its frame, copies the new state to Engine and calls SaveSettings at once. Save, and Exit during
 * play, hide the buttons, show a saving notice and set flags in Engine for the pause step.
 * PanelInIntroState chooses between the layout of play and that of the title. Parts are looked up
 * by name at each use, and a missing one is skipped.
 */
#include "screens/OptionsPanel.h"

#include <string>

#include "config/MainConfig.h"
#include "config/WebLink.h"
#include "engine/AdGlue.h"
#include "engine/AmbientMusic.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameStates.h"
#include "engine/NumberText.h"
#include "runtime/Clip.h"
#include "save/SettingsFiles.h"

namespace {

rt::Clip* Panel() {
    return RootChild("mcExit");
}

rt::Clip* Part(const char* name) {
    rt::Clip* panel = Panel();
    if (!panel) return nullptr;
    return panel->childByName(name).get();
}

void ShowPart(const char* name, bool visible) {
    if (rt::Clip* c = Part(name)) c->setVisible(visible);
}

bool StorageUsable() {
    // Both flags must hold for the autosave option, and in play for Save and the bug button.
    return Engine.CanAutoSave && Engine.AutoSaveAvailable;
}

bool Velmora() {
    return Host().Velmora();
}

void SetCheck(const char* name, bool on) {
    // Frame 1 is off and frame 2 is on; the on/off toggles below read the frame back as the
    // current state.
    if (rt::Clip* c = Part(name)) c->gotoAndStop(on ? 2 : 1);
}

void SetFrameRate(double fps) {
    Host().SetFrameRate(fps);
}

// The provider has loaded a consent form once: the player may open it again.
bool ConsentFormLoaded() {
    IAdProvider* ads = AdsManager();
    return ads && ads->ConsentFormLoaded;
}

void ChooseReadingTime(int time) {
    // The three checks act as one choice: 0 short, 1 normal, 2 long. TextDuration reads the stored
    // value when it times a text.
    SetCheck("mcShortTimeCheck", time == 0);
    SetCheck("mcNormalTimeCheck", time == 1);
    SetCheck("mcLongTimeCheck", time == 2);
    Engine.TextTime = time;
    SaveSettings();
}

void ShowSavingNotice() {
    if (Velmora()) {
        ShowPart("mcSavingExit", true);
        ShowPart("mcSaveExitScreen", true);
        ShowPart("mcSaving", false);
    } else {
        ShowPart("mcSaving", true);
        ShowPart("mcSavingExit", false);
        ShowPart("mcSaveExitScreen", false);
    }
}

void SetPointer(rt::Clip* clip, bool enabled) {
    if (!clip) return;
    clip->setMouseEnabled(enabled);
    clip->setMouseChildren(enabled);
}

const char* const kLabels[] = {"mcSoundEffectsLabel",   "mcAmbMusicLabel",         "mcAutoSaveLabel",
                               "mcReadingTimeLabel",    "mcShortReadingTimeLabel", "mcNormalReadingTimeLabel",
                               "mcLongReadingTimeLabel"};
const char* const kChecks[] = {"mcEfectoSonido", "mcSonidoAmbiental", "mcShortTimeCheck", "mcNormalTimeCheck",
                               "mcLongTimeCheck"};
const char* const kDecoration[] = {"mcSetupTitle",    "mcCollectablesText", "mcBordeSetupOptions",
                                   "mcBotonSiguenos", "mcBotonFacebook",    "mcBotonInstagram",
                                   "mcDrawingsSetup"};

}  // namespace

bool PanelInIntroState() {
    if (Engine.GameState == Engine.GameStateIntro) return true;
    rt::Clip* comenzar = RootChild("mcComenzar");
    return comenzar && comenzar->visible();
}

void ShowVersionText(rt::Clip* field) {
    if (!field || !field->textField()) return;
    rt::Clip* root = Host().Root();
    field->textField()->setText(root ? root->get("VersionText").asString() : "");
}

void InitOptionsPanel() {
    rt::Clip* panel = Panel();
    if (!panel) return;
    Engine.ExitMenuClip = panel;
    ShowVersionText(Part("txtVersion"));
    ShowPart("mcBugButton", false);
    if (rt::Clip* c = Part("mcContinue")) {
        // Remembered because ShowPanelButtons may move the button over the title and needs its
        // height to put it back in play.
        panel->set("ContinueButtonX", c->x());
        panel->set("ContinueButtonY", c->y());
    }
    ShowPart("mcPrivacyButton", true);
    ShowPart("mcPrivacyOptionsButton", false);
    ShowPart("mcSaveExitScreen", false);
    ShowPart("mcSavingExit", false);
    if (ConsentFormLoaded()) ShowPart("mcPrivacyOptionsButton", true);
    RefreshOptionChecks();
}

void RefreshOptionChecks() {
    ShowPart("mcSaving", false);
    SetCheck("mcEfectoSonido", Engine.SoundEffectsOn);
    SetCheck("mcSonidoAmbiental", Engine.AmbientSoundOn);
    SetCheck("mcShortTimeCheck", Engine.TextTime == 0);
    SetCheck("mcNormalTimeCheck", Engine.TextTime == 1);
    SetCheck("mcLongTimeCheck", Engine.TextTime == 2);
    SetCheck("mcAutoSave", Engine.AutoSaveOn);
}

void ShowOptionsPanel() {
    rt::Clip* panel = Panel();
    if (!panel) return;
    panel->setVisible(true);
    panel->setAlpha(1);
    // This call hides the option controls, and in play the Exit button too, so the two lines after
    // it must follow to bring them back.
    ShowPanelButtons(false);
    ShowOptionControls(true);
    ShowPart("mcExit", true);
}

void ShowOptionControls(bool visible) {
    for (const char* n : kLabels) ShowPart(n, visible);
    for (const char* n : kChecks) ShowPart(n, visible);
    for (const char* n : kDecoration) ShowPart(n, visible);
    ShowPart("txtVersion", visible);
    ShowPart("mcAutoSave", StorageUsable() && visible);
    // mcAutoSaveLabel is also in kLabels and was just switched with the others, so this must come
    // after the loops to keep it hidden when storage is not usable.
    ShowPart("mcAutoSaveLabel", StorageUsable() && visible);
}

// The exit button saves before it quits only in the game: over the title it
// says that it quits.
void CaptionExitButton() {
    SetCaption(Part("mcExit"), PanelInIntroState() ? "Screens.EXIT" : "Screens.SAVE_AND_EXIT");
}

void ShowPanelButtons(bool visible) {
    rt::Clip* panel = Panel();
    if (!panel) return;
    CaptionExitButton();
    if (!PanelInIntroState()) {
        if (rt::Clip* c = Part("mcContinue")) {
            c->setVisible(visible);
            // Puts back the height kept by InitOptionsPanel, in case the title layout had moved
            // the button.
            if (panel->has("ContinueButtonY")) c->setY(panel->get("ContinueButtonY").asNumber());
        }
        if (!StorageUsable()) {
            ShowPart("mcSave", false);
            ShowPart("mcBugButton", false);
        } else {
            ShowPart("mcSave", visible);
            ShowPart("mcBugButton", visible && Switches().BugReport);
        }
        ShowPart("mcPrivacyButton", visible);
        ShowPart("mcExit", visible);
        ShowPart("mcDrawingsSetup", visible);
        ShowPart("mcPrivacyOptionsButton", visible && ConsentFormLoaded());
        ShowOptionControls(visible);
        return;
    }
    // Over the title Exit and Continue are shown even when visible is false; the argument reaches
    // the option controls alone.
    ShowPart("mcExit", true);
    ShowPart("mcContinue", true);
    ShowPart("mcSave", false);
    ShowPart("mcBugButton", false);
    if (Velmora()) {
        rt::Clip* cont = Part("mcContinue");
        rt::Clip* save = Part("mcSave");
        // mcSave is hidden in this layout, so Continue takes over its height.
        if (cont && save) cont->setY(save->y());
    }
    ShowOptionControls(visible);
}

void OnSoundEffectsToggle() {
    rt::Clip* check = Part("mcEfectoSonido");
    if (!check) return;
    // Frame 1 means the option was off, so this click turns it on.
    const bool on = check->currentFrame() == 1;
    check->gotoAndStop(on ? 2 : 1);
    Engine.SoundEffectsOn = on;
    // Over the title the choice is stored but the root's volume is left as it is.
    if (!PanelInIntroState()) {
        if (rt::Clip* root = Host().Root()) root->setSoundVolume(on ? 1 : 0);
    }
    SaveSettings();
}

void EnableAmbientMusic() {
    SetCheck("mcSonidoAmbiental", true);
    Engine.AmbientSoundOn = true;
    SaveSettings();
}

void OnAmbientMusicToggle() {
    rt::Clip* check = Part("mcSonidoAmbiental");
    if (!check) return;
    if (check->currentFrame() == 1) {
        EnableAmbientMusic();
    } else {
        check->gotoAndStop(1);
        Engine.AmbientSoundOn = false;
    }
    SaveSettings();
}

void OnShortReadingTime() {
    ChooseReadingTime(0);
}
void OnNormalReadingTime() {
    ChooseReadingTime(1);
}
void OnLongReadingTime() {
    ChooseReadingTime(2);
}

void OnAutoSaveToggle() {
    rt::Clip* check = Part("mcAutoSave");
    if (!check) return;
    const bool on = check->currentFrame() == 1;
    check->gotoAndStop(on ? 2 : 1);
    Engine.AutoSaveOn = on;
    SaveSettings();
}

void OnPanelContinueButton() {
    // The rate is set before the pause request, so that leaving is not slowed by the paused
    // panel's low rate.
    SetFrameRate(50);
    RequestPause();
}

void RequestSave() {
    // A save already waiting keeps its frame count; a second click must not restart it.
    if (Engine.SaveOnPausePending) return;
    SetFrameRate(Engine.DefaultFrameRate);
    ShowPanelButtons(false);
    ShowSavingNotice();
    Engine.SaveOnPauseFrames = 0;
    // Raised once the count is back at 0: this flag arms the save, which is not carried out here.
    Engine.SaveOnPausePending = true;
}

void OnSaveButton() {
    RequestSave();
}

void RequestSaveAndExit() {
    // While another save waits the whole request is dropped, so ExitAfterSave is not added to it.
    if (Engine.SaveOnPausePending) return;
    ShowPanelButtons(false);
    if (Velmora()) {
        ShowPart("mcSaving", false);
        ShowPart("mcSaveExitScreen", true);
        ShowPart("mcSavingExit", true);
    } else {
        ShowPart("mcSaving", true);
    }
    Engine.SaveOnPauseFrames = 0;
    Engine.SaveOnPausePending = true;
    Engine.ExitAfterSave = true;
}

void OnExitButton() {
    SetFrameRate(50);
    // In the intro state the program quits at once, with no save armed.
    if (Engine.GameState == Engine.GameStateIntro) {
        Host().ExitApplication(0);
        return;
    }
    RequestSaveAndExit();
}

void OnPrivacyPolicyButton() {
    rt::Clip* root = Host().Root();
    const bool spanish = root && root->get("Language").asString() == "Spanish";
    WebLink::getURL(MakerSiteUrl() + (spanish ? "/politica-de-privacidad/" : "/privacypolicy/"), "_blank",
                    "privacy policy page");
}

void DisableMenusInput() {
    SetPointer(Panel(), false);
    SetPointer(RootChild("mcSetupGame"), false);
}

void EnableMenusInput() {
    SetPointer(Panel(), true);
    SetPointer(RootChild("mcSetupGame"), true);
}

// The provider gives the menus their input back once the form is over.
void OnPrivacyOptionsButton() {
    DisableMenusInput();
    // Without a provider nothing would call EnableMenusInput later, so the menus get their input
    // back at once.
    if (IAdProvider* ads = AdsManager())
        ads->ShowPrivacyOptions();
    else
        EnableMenusInput();
}

void OnBugButton() {
    if (Host().TestBuild() && Host().IsWindows()) {
        Host().BugReport();
        return;
    }
    // Both flags are set before the request. They also stay set when RequestSave returns early
    // because a save is pending, and so go with that one.
    Engine.ShowMenuAfterSave = true;
    Engine.BugReportAfterSave = true;
    RequestSave();
}

void LocaliseOptionsPanel() {
    rt::Clip* panel = Panel();
    if (!panel) return;
    auto localise = [](rt::Clip* c) {
        if (c) Host().GotoLanguage(c);
    };
    localise(Part("mcSaving"));
    for (const char* n : kLabels) localise(Part(n));
    for (const char* path :
         {"mcContinue.mcTexto", "mcSave.mcTexto", "mcExit.mcTexto", "mcSetupTitle", "mcCollectablesText",
          "mcPrivacyButton.mcPrivacidadTexto", "mcPrivacyOptionsButton.mcPrivacidadTexto", "mcSavingExit"})
        localise(panel->descendant(path).get());
    // Comes after the language frames are chosen, so the caption is set on the texts now placed.
    CaptionExitButton();
}

void SetCaption(rt::Clip* button, const std::string& key) {
    if (!button) return;
    // Texts without a key are left alone, and a field that has the key already is not set again.
    if (rt::TextField* f = button->textField(); f && !f->key().empty() && f->key() != key) f->setKey(key);
    for (const rt::ClipPtr& child : button->children()) SetCaption(child.get(), key);
}
