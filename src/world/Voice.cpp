/*
 * Plays a character's voice lines, moving the mouth by cue times while gestures move the eyes,
 * arms and auxiliary part. SpeakVoiceLine picks a Dialog and starts its sound; from then on
 * Voice::Process steps that line, which compares the sound's position with its cues. When the
 * sound ends, EndVoiceLine puts the line into its closing state, and Dialog::Process counts the
 * end delay before it marks the line done, clears CurDialog and finishes the waiting Task.
 * StopVoice takes the same steps at once, without the delay. The line is stepped only while the
 * voice is active, so Start has to come before any lip sync or closing.
 */
#include "world/Voice.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/SoundEffects.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "tasks/PathEval.h"
#include "tasks/Task.h"
#include "world/Dialog.h"
#include "world/Gesture.h"

namespace {

// The clip at a path from the root; none for an empty path.
rt::Clip* ClipAt(const std::string& path) {
    if (path.empty()) return nullptr;
    PathTarget target = PathEval::eval(Host().Root(), path);
    return target.IsClip() ? target.clip : nullptr;
}

void Rest(rt::Clip* clip) {
    if (clip) clip->gotoAndStop(1);
}

void StartGesture(Gesture* g, rt::Clip* clip, int minWait, int spread) {
    if (g) g->Start(clip, minWait, spread);
}
void StopGesture(Gesture* g) {
    if (g) g->Stop();
}
void StepGesture(Gesture* g) {
    if (g) g->Process();
}
// False for a missing gesture or an unbound clip, so a true result also proves that the gesture
// pointer can be used.
bool Resting(const Gesture* g) {
    return g && g->mc && g->mc->currentFrame() == 1;
}

// Binds an unbound part; a bound one rests while no line speaks.
void BindPart(rt::ClipRef& part, const std::string& path, bool lineCurrent) {
    if (!part) part = ClipAt(path);
    if (part && !lineCurrent) Rest(part);
}

}  // namespace

// ---- Dialog (one voice line) ----------------------------------------------

Dialog::Dialog(::Voice* parent, const std::string& id, std::vector<double> cues, bool expression)
    : Parent(parent), Expression(expression), ID(id) {
    // The leading 0 turns the cues into intervals numbered from 0. Cues 500, 800, 1200 give Points
    // 0, 500, 800, 1200: the mouth moves up to 500, rests to 800, moves to 1200, and rests after
    // that because the last index, 3, is odd.
    Points.reserve(cues.size() + 1);
    Points.push_back(0);
    Points.insert(Points.end(), cues.begin(), cues.end());
}

void Dialog::Start() {
    PointIndex = 0;
    // MovieState mirrors whether the mouth clip is playing. Process touches the clip only when
    // this changes; otherwise gotoAndPlay would throw the mouth back to frame 1 on every step.
    MovieState = 1;
    if (Parent && Parent->movBoca) Parent->movBoca->gotoAndPlay(1);
}

// Rests the mouth but leaves CurDialog set, since the closing delay is counted through it.
void Dialog::CloseLine() {
    if (Parent && Parent->movBoca) Rest(Parent->movBoca);
    State = StateClosing;
}

void Dialog::Process() {
    ::Voice* voice = Parent;
    if (!voice) return;
    if (State == StateClosing) {
        // With a Delay of 3, three calls raise CurDelay to 3 and the fourth finishes the line; a
        // Delay of 0 finishes on the first call.
        if (CurDelay >= Delay) {
            State = StateDone;
            // Cleared before FinishTask, so that a line begun as a result of the finished task is
            // not wiped here.
            voice->CurDialog = nullptr;
            if (voice->Task) voice->Task->FinishTask();
        } else {
            ++CurDelay;
        }
        return;
    }
    // During a pause the channel is gone, so the mouth state stays as it was until Restart brings
    // a new one.
    if (State != StateTalking || !voice->movBoca || !voice->objSound_Ready || !voice->SoundChannel) return;
    const double p = voice->SoundChannel->positionMs();
    if (voice->SoundLastPosition) {
        // A sound played on after a stop gets one frame to move first.
        const bool unmoved = *voice->SoundLastPosition == p;
        voice->SoundLastPosition.reset();
        if (unmoved) return;
    }
    const int last = static_cast<int>(Points.size()) - 1;
    // Without cues the mouth keeps moving for the whole sound. Up to the first cue there is
    // nothing to change either, as Start already set the mouth going.
    if (last < 1 || p <= Points[1]) return;
    if (p > Points[last]) {
        PointIndex = last;
    } else {
        // The search goes on from the current interval, so the index only moves forward and the
        // cues must ascend. A position exactly on the last point matches no interval and keeps the
        // index until the next step.
        for (int k = PointIndex; k < last; ++k) {
            if (Points[k] <= p && p < Points[k + 1]) {
                PointIndex = k;
                break;
            }
        }
    }
    // Even intervals are speech, odd ones rests.
    if (PointIndex % 2 == 1 && MovieState == 1) {
        MovieState = 0;
        voice->movBoca->gotoAndStop(1);
    } else if (PointIndex % 2 == 0 && MovieState == 0) {
        MovieState = 1;
        voice->movBoca->gotoAndPlay(1);
    }
}

// ---- Voice ----------------------------------------------------------------

Voice::Voice(const std::string& id) : ID(id) {
    GestoOjo = NewGesture(this, false);
    GestoBDer = NewGesture(this, true);
    GestoBIzq = NewGesture(this, true);
    GestoAux = NewGesture(this, false);
}

void Voice::SetClips(const std::string& eyes, const std::string& mouth, const std::string& rightArm,
                     const std::string& leftArm, const std::string& aux) {
    movOjos_Target = eyes;
    movBoca_Target = mouth;
    movBDer_Target = rightArm;
    movBIzq_Target = leftArm;
    movAux_Target = aux;
    ClipAt(eyes);
    for (const std::string* path : {&mouth, &rightArm, &leftArm, &aux}) Rest(ClipAt(*path));
    if (AutoStart) Start();
}

void Voice::ResolveClips() {
    // The mouth decides whether anything is looked up: until it is found, each call tries all
    // unbound parts again, and once it is bound the others are no longer searched for.
    if (movBoca) return;
    movBoca = ClipAt(movBoca_Target);
    if (!movOjos) {
        movOjos = ClipAt(movOjos_Target);
        // Start may have run before the eyes clip could be found, so the eye gesture is started
        // here as soon as it is.
        if (movOjos) StartGesture(GestoOjo, movOjos, 10, 70);
    }
    const bool lineCurrent = CurDialog != nullptr;
    if (movBoca && !lineCurrent) Rest(movBoca);
    if (AnimateArms) {
        BindPart(movBDer, movBDer_Target, lineCurrent);
        BindPart(movBIzq, movBIzq_Target, lineCurrent);
    }
    BindPart(movAux, movAux_Target, lineCurrent);
}

void Voice::Start() {
    ResolveClips();
    State = StateActive;
    StartGesture(GestoOjo, movOjos, 10, 70);
}

// Leaves the sound and the current line alone, but Process no longer steps the line, so its
// closing delay stands still too.
void Voice::Stop() {
    State = StateSilent;
    StopGesture(GestoOjo);
}

void Voice::Process() {
    // Taken before the state test, so the position is followed even while the voice is silent.
    if (PlayingSound && SoundChannel) CurSoundPosition = SoundChannel->positionMs();
    if (State != StateActive) return;
    ResolveClips();
    if (CurDialog) {
        if (swFrameDelay)
            swFrameDelay = false;
        else
            CurDialog->Process();
    }
    StepGesture(GestoOjo);
    if (AnimateArms) {
        StepGesture(GestoBDer);
        StepGesture(GestoBIzq);
    }
    StepGesture(GestoAux);

    // Both arms resting while the voice holds them back: after 26 such frames
    // in a row they start a gesture together on the next frame.
    if (CurDialog && InSincroBrazo && Resting(GestoBDer) && Resting(GestoBIzq)) {
        // The counter rises twice a frame while waiting: 2 after the first frame, 50 after the
        // 25th, and 51 on the 26th, which passes the default limit of 50.
        ++CurBrazoCounter;
        if (CurBrazoCounter >= WaitBrazoCounter) {
            InSincroBrazo = false;
            CurSincroBrazoCounter = -2;
            CurBrazoCounter = 0;
            GestoBDer->CurFrames = GestoBDer->WaitFrames;
            GestoBIzq->CurFrames = GestoBIzq->WaitFrames;
        } else {
            ++CurBrazoCounter;
        }
    }
}

void Voice::SpeakVoiceLine(const std::string& lineId, int endDelay) {
    CurSound = lineId;
    CurDialog = FindDialog(lineId);
    if (!CurDialog) return;
    // State and delay count are reset here, so a line that is already done can be spoken again.
    CurDialog->State = Dialog::StateTalking;
    CurDialog->Delay = endDelay;
    CurDialog->CurDelay = 0;
    CurBrazoCounter = 0;
    CurSincroBrazoCounter = 0;
    CurDialog->Start();
    // A line without expression moves just the mouth and the eyes.
    if (CurDialog->Expression) {
        if (AnimateArms) {
            StartGesture(GestoBDer, movBDer, 20, 80);
            StartGesture(GestoBIzq, movBIzq, 25, 70);
        }
        StartGesture(GestoAux, movAux, 40, 40);
    }
    objSound_Ready = true;
    swFrameDelay = true;
    // Without audio the line goes straight to closing, so its task still finishes. With an
    // endDelay of 10, the first Process call uses up swFrameDelay, ten more count, and the twelfth
    // finishes.
    if (!Engine.AudioWorks) {
        EndVoiceLine();
        return;
    }
    CurIDSound = lineId + ".mp3";
    SoundChannel = PlaySound(CurIDSound, std::nullopt, false, 0, true);
    if (!SoundChannel) {
        // A line whose sound cannot play would keep its mouth moving for ever.
        TraceLog("Voice " + ID + ": no sound " + CurIDSound + "; the line " + lineId + " ends");
        EndVoiceLine();
        return;
    }
    ListenForEnd();
    PlayingSound = true;
}

void Voice::ListenForEnd() {
    // The weak pointer keeps the sound from holding the voice alive. It works only for a voice
    // owned by a shared_ptr; for any other it is empty and the callback does nothing.
    std::weak_ptr<Voice> self = weak_from_this();
    SoundChannel->onComplete = [self] {
        auto voice = self.lock();
        if (!voice) return;
        voice->PlayingSound = false;
        voice->EndVoiceLine();
    };
}

void Voice::EndVoiceLine() {
    if (SoundChannel) {
        SoundChannel->onComplete = {};
        // Read before the channel is released; Dialog::Process compares the next sound's position
        // with it.
        SoundLastPosition = SoundChannel->positionMs();
        SoundChannel.reset();
    }
    objSound_Ready = false;
    if (CurDialog) CurDialog->CloseLine();
    CurSound.clear();
    StopGestures();
}

void Voice::StopVoice() {
    if (!CurDialog) return;
    objSound_Ready = false;
    if (SoundChannel) {
        // Dropped before stop, so that stopping cannot also run EndVoiceLine.
        SoundChannel->onComplete = {};
        SoundChannel->stop();
        SoundLastPosition = SoundChannel->positionMs();
        PlayingSound = false;
        SoundChannel.reset();
    }
    CurDialog->CloseLine();
    // Overrides the closing state CloseLine has just set, which skips the end delay.
    CurDialog->State = Dialog::StateDone;
    CurSound.clear();
    CurDialog = nullptr;
    if (Task) Task->FinishTask();
    StopGestures();
}

void Voice::StopGestures() {
    if (AnimateArms) {
        StopGesture(GestoBDer);
        StopGesture(GestoBIzq);
    }
    StopGesture(GestoAux);
}

// CurDialog and its state stay, so the line can go on. With the channel gone, Process leaves
// CurSoundPosition alone and Restart finds the saved place.
void Voice::Pause() {
    if (movBoca) movBoca->stop();
    if (SoundChannel) {
        CurSoundPosition = SoundChannel->positionMs();
        SoundChannel->onComplete = {};
        SoundChannel->stop();
        SoundChannel.reset();
    }
}

void Voice::Restart() {
    if (movBoca) movBoca->play();
    // The line plays on also before a continued game's audio probe has ended.
    SoundChannel = PlaySound(CurIDSound, 1, true, CurSoundPosition.value_or(0), true);
    // The new channel needs its own end callback, or the line would never close.
    if (SoundChannel) ListenForEnd();
}

// Engine.Dialogs owns the line and this voice keeps a plain pointer. Slot 0 of Dialogs is a
// filler, so the new line lands at index nDialogs.
Dialog* Voice::AddDialog(const std::string& lineId, std::vector<double> cues, bool expression) {
    auto line = std::make_shared<Dialog>(this, lineId, std::move(cues), expression);
    Engine.Dialogs.push_back(line);
    line->Index = ++Engine.nDialogs;
    Dialogs.push_back(line.get());
    ++nDialogs;
    return line.get();
}

// With duplicate IDs the line added first wins.
Dialog* Voice::FindDialog(const std::string& lineId) const {
    for (int k = 1; k <= nDialogs && k < static_cast<int>(Dialogs.size()); ++k) {
        if (Dialogs[k] && Dialogs[k]->ID == lineId) return Dialogs[k];
    }
    return nullptr;
}

// An unknown ID counts as not done.
bool Voice::IsDialogDone(const std::string& lineId) const {
    const Dialog* line = FindDialog(lineId);
    return line && line->State == Dialog::StateDone;
}

int Voice::GetDialogState(const std::string& lineId) const {
    const Dialog* line = FindDialog(lineId);
    return line ? line->State : 0;
}

void Voice::SetDialogState(const std::string& lineId, int state) {
    if (Dialog* line = FindDialog(lineId)) line->State = state;
}
