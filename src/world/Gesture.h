#pragma once
#include "runtime/ClipRef.h"
// A gesture clip of a talking character, registered in Engine.Gestures: it
// waits a random number of frames, plays its clip once from frame 1, notices
// the end when the clip is back on frame 1, and waits again. Arm gestures
// report to their voice, which now and then holds both arms for a joint one.

namespace rt {
class Clip;
}
class Voice;

class Gesture {
  public:
    static constexpr int StatePlaying = 100;
    static constexpr int StateStopped = 101;

    Gesture() = default;
    explicit Gesture(::Voice* parent, bool isBrazo = true) : Parent(parent), IsBrazo(isBrazo) {}

    ::Voice* Parent = nullptr;
    int Index = 0;
    rt::ClipRef mc;     // frame 1 is the rest pose
    int CurFrames = 0;  // frames counted since the wait began
    bool IsBrazo = true;
    int WaitFrames = 0;
    int State = StateStopped;
    int MaxWaitFrames = 0;  // spread of the random part of the wait
    int MinWaitFrames = 20;

    void Start(rt::Clip* clip, int minWait, int spread);
    // The clip is left as it is.
    void Stop() { State = StateStopped; }
    void Process();
    // A wait of MinWaitFrames plus a whole number from 1 to MaxWaitFrames
    // (1 when the spread is 0).
    void ChooseWait();
};

// Makes a gesture of the voice and registers it.
Gesture* NewGesture(::Voice* owner, bool isBrazo);
