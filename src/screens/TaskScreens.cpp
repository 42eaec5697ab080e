/*
 * Runs the lose, picture and keypad screens as steps of a task. ShowScreenTask closes the screen
 * still up, ties the new clip to its task through the clip's "Task" reference and sets the screen
 * up; a closing button later finds the task through that reference and finishes it. AcceptCode
 * carries the typed code from the pad's text field to the engine and a dynamic variable. The sound
 * calls are installed from outside and tested before use.
 */
#include "screens/TaskScreens.h"

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "tasks/Task.h"

namespace {

ScreenSoundCalls gSounds;
std::shared_ptr<rt::SoundChannel> gLoseChannel;  // the lose screen's sound

// Null when the pad, its txtCodigo child or that child's text field is missing, so callers test
// the result.
rt::TextField* CodeField() {
    rt::Clip* pad = RootChild("mcIngresoCodigo");
    if (!pad) return nullptr;
    auto txt = pad->childByName("txtCodigo");
    return txt ? txt->textField() : nullptr;
}

int KeypadDigits(const rt::Clip& pad) {
    return static_cast<int>(pad.get("KeypadDigits").asNumber(4));
}

// Finishes the task a screen clip serves, if any.
void FinishScreenTask(const char* clipName) {
    rt::Clip* clip = RootChild(clipName);
    if (!clip) return;
    if (Task* t = clip->ref<Task>("Task")) t->FinishTask();
}

}  // namespace

ScreenSoundCalls& ScreenSounds() {
    return gSounds;
}

void ResetScreenSounds() {
    gSounds = {};
    gLoseChannel.reset();
}

void HideTimers() {
    for (const char* n : {"mcTimer", "mcTimer2"}) {
        if (rt::Clip* c = RootChild(n)) c->setVisible(false);
    }
}

void HideScreens() {
    for (const char* n : {"mcIngresoCodigo", "mcPerdiste", "mcScreen"}) {
        if (rt::Clip* c = RootChild(n)) c->setVisible(false);
    }
    StopLoseScreenClip();
    StopPictureScreenClip();
    if (RootChild("mcIngresoCodigo")) ResetKeypad();
}

void ShowScreenTask(Task& task) {
    if (task.Panel().ShowScreenBackground) {
        if (rt::Clip* back = RootChild("mcFondo")) back->setVisible(true);
    }
    if (rt::Clip* old = Engine.curMovieScreen) {
        old->setVisible(false);
        if (Task* t = old->ref<Task>("Task")) {
            // The reference goes before FinishTask, so the old clip no longer points to a task
            // that is being finished. A task that shows its screen again is not finished here.
            old->clearRef("Task");
            if (t != &task) t->FinishTask();
        }
        Engine.curMovieScreen = nullptr;
    }
    rt::Clip* clip = Host().Root() ? Host().Root()->childByName(task.MovieName).get() : nullptr;
    if (!clip) return;
    Engine.curMovieScreen = clip;
    // Needed before the set-up below, as ShowCodeKeypad reads EntryCode through this reference.
    clip->setRef<Task>("Task", &task);

    std::string frame;
    if (!task.FrameLabel.empty()) {
        frame = ResolveText(task.FrameLabel, &task);
        // Rewinding first means that a label the clip lacks leaves it on frame 1, not on the frame
        // of its last use.
        if (clip->totalFrames() > 1 && clip->currentFrame() != 1) clip->gotoAndStop(1);
        if (clip->hasLabel(frame)) clip->gotoAndStop(frame);
    }
    if (clip->name() == "mcPerdiste")
        ShowLoseScreen(frame);
    else if (clip->name() == "mcScreen")
        ShowPictureScreen(frame);
    else
        ShowCodeKeypad(frame);

    clip->setRef<Task>("Task", &task);
    clip->setVisible(true);
    Engine.LastMovieScreen = clip;
}

void ShowLoseScreen(const std::string& frame) {
    rt::Clip* clip = RootChild("mcPerdiste");
    if (!clip) return;
    clip->set("LoseScreenFrame", frame);
    if (!frame.empty() && clip->hasLabel(frame)) clip->gotoAndStop(frame);
    // Outside play the frame is still chosen, but the audio is left alone.
    if (Engine.GameState != Engine.GameStatePlaying) return;
    // Stopping comes first, or it could cut off the sound started next, whose channel is kept for
    // OnLoseScreenClose.
    if (gSounds.StopAllAudio) gSounds.StopAllAudio();
    if (gSounds.PlayEffect) gLoseChannel = gSounds.PlayEffect("Pierde");
}

void ShowPictureScreen(const std::string& frame) {
    rt::Clip* clip = RootChild("mcScreen");
    if (clip && !frame.empty() && clip->hasLabel(frame)) clip->gotoAndStop(frame);
}

void ShowCodeKeypad(const std::string&) {
    rt::Clip* pad = RootChild("mcIngresoCodigo");
    if (!pad) return;
    if (rt::TextField* f = CodeField()) f->setText("");
    const Task* t = pad->ref<Task>("Task");
    if (t && t->Seldom().EntryCode) {
        // A count that is not a whole number above 0 leaves the default.
        try {
            const int n = std::stoi(*t->Seldom().EntryCode);
            if (n > 0) pad->set("KeypadDigits", n);
        } catch (const std::exception&) {
        }
    }
    // This value stands until AcceptCode stores the typed text, so closing the pad without
    // accepting leaves "UNDEFINED".
    SetDynamicVar(PlayerCodeVariable, "UNDEFINED");
}

void OnLoseScreenClose() {
    rt::Clip* clip = RootChild("mcPerdiste");
    if (!clip) return;
    // Moving the channel out empties gLoseChannel, so a second close finds nothing to stop.
    if (auto ch = std::move(gLoseChannel); ch && ch->isPlaying()) ch->stop();
    FinishScreenTask("mcPerdiste");
}

void OnPictureScreenClose() {
    FinishScreenTask("mcScreen");
}

void AcceptCode() {
    rt::TextField* f = CodeField();
    const std::string typed = f ? f->text() : "";
    // Both copies are stored before the task finishes, so what follows the task can already read
    // the code.
    Engine.CodigoIngresado = typed;
    SetDynamicVar(PlayerCodeVariable, typed);
    FinishScreenTask("mcIngresoCodigo");
}

void OnKeypadClear() {
    if (rt::TextField* f = CodeField()) f->setText("");
}

void OnKeypadClose() {
    FinishScreenTask("mcIngresoCodigo");
}

void OnKeypadDigit(const rt::Clip& button) {
    const std::string& name = button.name();
    // "btnNum7" has 7 characters and its digit at index 6; a shorter name has no digit there and
    // is ignored.
    if (name.size() < 7) return;
    AppendKeypadDigit(name[6]);
}

void AppendKeypadDigit(char digit) {
    rt::Clip* pad = RootChild("mcIngresoCodigo");
    rt::TextField* f = CodeField();
    if (!pad || !f) return;
    // With a limit of 4, "123" takes one more digit and "1234" takes none.
    if (static_cast<int>(f->text().size()) < KeypadDigits(*pad)) f->appendText(std::string(1, digit));
}

void ResetKeypad() {
    rt::Clip* pad = RootChild("mcIngresoCodigo");
    if (!pad) return;
    pad->stop();
    pad->set("KeypadDigits", 4);
    if (rt::TextField* f = CodeField()) f->setText("");
}

void StopLoseScreenClip() {
    if (rt::Clip* c = RootChild("mcPerdiste")) c->stop();
}

void StopPictureScreenClip() {
    if (rt::Clip* c = RootChild("mcScreen")) c->stop();
}
