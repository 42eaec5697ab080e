/*
 * Runs a gesture clip through a wait, one play from frame 1 and the return to that frame.
 * CurFrames measured against WaitFrames tells Process which phase it is in, so ChooseWait, which
 * resets the count, is what starts another round.
 */
#include "world/Gesture.h"

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/RandomDraws.h"
#include "runtime/Clip.h"
#include "world/Voice.h"

void Gesture::Start(rt::Clip* clip, int minWait, int spread) {
    MinWaitFrames = minWait;
    MaxWaitFrames = spread;
    State = StatePlaying;
    mc = clip;
    ChooseWait();
}

void Gesture::ChooseWait() {
    WaitFrames = MinWaitFrames + static_cast<int>(std::floor(RandomUniform() * MaxWaitFrames + 1));
    CurFrames = 0;
}

void Gesture::Process() {
    if (!mc || State != StatePlaying) return;
    if (CurFrames == WaitFrames) {
        mc->gotoAndPlay(1);
        ++CurFrames;
        return;
    }
    if (CurFrames == WaitFrames + 1) {
        // Still playing until the clip comes back to its rest frame.
        if (mc->currentFrame() != 1) return;
        mc->stop();
        if (IsBrazo && Parent) {
            ++Parent->CurSincroBrazoCounter;
            Parent->CurBrazoCounter = 0;
            // Once the joint gesture is due, no new wait is chosen: CurFrames moves on past
            // WaitFrames + 1, neither comparison in Process matches any more, and the arm rests
            // until ChooseWait is called again.
            if (!Parent->InSincroBrazo) {
                ChooseWait();
                if (Parent->CurSincroBrazoCounter >= Parent->SincroBrazoCounter) Parent->InSincroBrazo = true;
            }
        } else {
            ChooseWait();
        }
        ++CurFrames;
        return;
    }
    ++CurFrames;
}

Gesture* NewGesture(::Voice* owner, bool isBrazo) {
    auto gesture = std::make_shared<Gesture>(owner, isBrazo);
    Engine.Gestures.push_back(gesture);
    gesture->Index = ++Engine.nGestures;
    return gesture.get();
}
