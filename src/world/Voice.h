#pragma once
// A talking character's voice: plays its lines and moves the face and arm
// clips while it speaks. Registered in Engine.Voices; saved games find it by
// its registry position and check the line it was playing by ID.
//
// The five parts (eyes, mouth, right arm, left arm, an auxiliary part) are
// clips found by their paths from the root; each rests on its frame 1. The
// current scene's voices are stepped every frame (Scene::ProcessVoices).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ClipRef.h"

namespace rt {
class Clip;
class SoundChannel;
}  // namespace rt
class Task;
class Dialog;
class Gesture;

class Voice : public std::enable_shared_from_this<Voice> {
  public:
    static constexpr int StateSilent = 100;
    static constexpr int StateActive = 101;

    // Makes and registers the four gestures: eyes, right arm, left arm and
    // auxiliary part. A voice made without an ID has none (a saved record's
    // stand-in) and animates nothing but its mouth.
    Voice() = default;
    explicit Voice(const std::string& id);

    int Index = 0;
    std::shared_ptr<rt::SoundChannel> SoundChannel;  // the playing line's sound
    int nDialogs = 0;
    std::string ID;

    // ---- Saved fields, in their saved order ---------------------------
    bool CheckMovies = true;
    bool AutoStart = true;   // SetClips starts the voice
    ::Task* Task = nullptr;  // waits for the current line; finished when it stops
    int State = StateSilent;
    rt::ClipRef movOjos;
    rt::ClipRef movBoca;
    rt::ClipRef movBDer;
    rt::ClipRef movBIzq;
    rt::ClipRef movAux;
    bool AnimateArms = true;
    // Paths of the five clips, by which they are found again when unset.
    std::string movOjos_Target;
    std::string movBoca_Target;
    std::string movBDer_Target;
    std::string movBIzq_Target;
    std::string movAux_Target;
    std::optional<double> SoundLastPosition;  // where the last sound stopped or ended
    bool objSound_Ready = false;              // a line is being spoken
    std::string CurSound;
    Dialog* CurDialog = nullptr;  // the line speaking or closing
    bool swFrameDelay = false;    // no lip sync on the first frame of a line
    int WaitBrazoCounter = 50;
    int CurBrazoCounter = 0;
    int CurSincroBrazoCounter = 0;
    int SincroBrazoCounter = 2;
    bool InSincroBrazo = false;  // the arms wait for a joint gesture
    Gesture* GestoOjo = nullptr;
    Gesture* GestoBDer = nullptr;
    Gesture* GestoBIzq = nullptr;
    Gesture* GestoAux = nullptr;
    bool PlayingSound = false;
    std::string CurIDSound;                  // the line's sound file, played again after a pause
    std::optional<double> CurSoundPosition;  // unset before the first line

    std::vector<Dialog*> Dialogs = std::vector<Dialog*>(1);  // 1-based, owned by Engine.Dialogs

    // Keeps the paths (the arms and the auxiliary part may be left out), puts
    // the mouth, arms and auxiliary part on frame 1, and starts when AutoStart.
    void SetClips(const std::string& eyes, const std::string& mouth, const std::string& rightArm = "",
                  const std::string& leftArm = "", const std::string& aux = "");
    void Start();
    void Stop();
    void Process();
    // Speaks the line with that ID; after its sound, the line closes and is
    // done endDelay frames later. An unknown ID does nothing.
    void SpeakVoiceLine(const std::string& lineId, int endDelay);
    // Stops the current line at once.
    void StopVoice();
    // The game's pause: the sound and the mouth stop, and go on from there.
    void Pause();
    void Restart();

    Dialog* AddDialog(const std::string& lineId, std::vector<double> cues, bool expression = true);
    Dialog* FindDialog(const std::string& lineId) const;
    bool IsDialogDone(const std::string& lineId) const;
    int GetDialogState(const std::string& lineId) const;
    void SetDialogState(const std::string& lineId, int state);

    // The end of the line's sound (also of one played on after a pause).
    void EndVoiceLine();

  private:
    // Binds the parts from their paths until the mouth is bound.
    void ResolveClips();
    void ListenForEnd();
    void StopGestures();
};
