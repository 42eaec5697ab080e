/*
 * Sets up the end screen's buttons, frame, score and sound. ShowEndScreen works on clips looked up
 * by name and passes over those it does not find; whether the host is a standalone app decides if
 * exit and rating are offered.
 */
#include "screens/EndScreen.h"

#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "engine/AmbientMusic.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/NumberText.h"
#include "engine/SoundEffects.h"
#include "runtime/Clip.h"
#include "screens/TitleScreen.h"

namespace {

void Show(const char* name, bool visible) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(visible);
}

rt::Clip* FinalPart(const char* name) {
    rt::Clip* final = RootChild("mcVelmoraFinalScreen");
    return final ? final->childByName(name).get() : nullptr;
}

}  // namespace

std::string ScoreText() {
    return NumberToText(Engine.Puntaje);
}

void ShowEndScreen() {
    Show("mcExit", false);
    Show("mcRate", false);
    Show("mcFacebook", true);
    Show("mcInstagram", true);
    Show("mcVelmora", true);
    if (Host().StandaloneApp()) {
        Show("mcExit", true);
        Show("mcRate", true);
        if (rt::Clip* frame = FinalPart("mcMarcoVisualContent")) frame->gotoAndStop(1);
    } else {
        if (rt::Clip* c = FinalPart("mcCalificanosVisualContent")) c->setVisible(false);
        if (rt::Clip* c = FinalPart("mcSalirVisualContent")) c->setVisible(false);
        if (rt::Clip* frame = FinalPart("mcMarcoVisualContent")) frame->gotoAndStop(2);
    }
    Show("mcMoreGames", true);
    if (rt::Clip* score = RootChild("txtScore"); score && score->textField())
        score->textField()->setText(ScoreText());
    // A score of zero turns the master volume to 0. This comes before ShowAudioButtonState so that
    // the button is drawn for the new volume; the final music below is still started.
    if (Engine.Puntaje == 0) {
        StopAllAudio();
        SetMasterVolume(0);
    }
    // The end screen's sound button is its own, in front of its frame: it
    // shows whether the sound is on.
    ShowAudioButtonState();
    StopAllAudio();
    if (Engine.PlayFinalMusic) {
        rt::Clip* root = Host().Root();
        // A FinalMusic value set on the root clip goes before the one in the frame configuration.
        std::string music =
            root && root->has("FinalMusic") ? root->get("FinalMusic").asString() : FrameConfig().FinalMusic;
        PlaySound(music, 99999);
    }
}

void OnQuitButton() {
    Host().ExitApplication(0);
}
