#pragma once
// A talking character's voice: plays its lines and moves the face and arm
// clips while it speaks. Registered in Engine.Voices; saved games find it by
// its registry position and check the line it was playing by ID.

#include <optional>
#include <string>

namespace rt {
class Clip;
}
class Task;
class Dialog;
class Gesture;

class Voice {
  public:
    static constexpr int StateStopped = 100;
    static constexpr int StateStarted = 101;

    int Index = 0;
    std::string ID;

    // ---- Saved fields, in their saved order ---------------------------
    bool CheckMovies = true;
    bool AutoStart = false;
    ::Task* Task = nullptr;  // waits for the current line; finished when it stops
    int State = StateStopped;
    rt::Clip* movOjos = nullptr;
    rt::Clip* movBoca = nullptr;
    rt::Clip* movBDer = nullptr;
    rt::Clip* movBIzq = nullptr;
    rt::Clip* movAux = nullptr;
    bool AnimateArms = false;
    // Paths of the five clips, by which they are found again when unset.
    std::string movOjos_Target;
    std::string movBoca_Target;
    std::string movBDer_Target;
    std::string movBIzq_Target;
    std::string movAux_Target;
    double SoundLastPosition = 0;
    bool objSound_Ready = false;  // a line is being spoken
    std::string CurSound;
    Dialog* CurDialog = nullptr;
    bool swFrameDelay = false;
    int WaitBrazoCounter = 50;
    int CurBrazoCounter = 0;
    int CurSincroBrazoCounter = 0;
    int SincroBrazoCounter = 2;
    bool InSincroBrazo = false;
    Gesture* GestoOjo = nullptr;
    Gesture* GestoBDer = nullptr;
    Gesture* GestoBIzq = nullptr;
    Gesture* GestoAux = nullptr;
    bool PlayingSound = false;
    std::string CurIDSound;                  // the line's sound file, played again after a pause
    std::optional<double> CurSoundPosition;  // unset before the first line
};
