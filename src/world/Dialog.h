#pragma once
// One line of a voice's dialogue, registered in Engine.Dialogs; saved games
// find it by its registry position and check it by ID. The line is a library
// sound (its ID + ".mp3") and a list of cue positions: the mouth moves from
// the start to the first cue, rests to the second, moves to the third, ...

#include <string>
#include <vector>

class Voice;

class Dialog {
  public:
    static constexpr int StateTalking = 101;
    static constexpr int StateClosing = 102;
    static constexpr int StateDone = 103;

    Dialog() = default;
    // The cues are milliseconds of the sound, ascending; a 0 is put in front.
    Dialog(::Voice* parent, const std::string& id, std::vector<double> cues, bool expression = true);

    ::Voice* Parent = nullptr;
    std::vector<double> Points;  // 0-based: entry k begins interval k
    int Index = 0;
    bool Expression = true;  // the arms and the auxiliary part gesture
    std::string ID;
    int State = StateDone;
    int PointIndex = 0;  // the cue interval the sound is in
    int MovieState = 1;  // 1 the mouth animates, 0 it rests
    int Delay = 0;       // frames waited after the sound before the line is done
    int CurDelay = 0;

    // The mouth plays from frame 1.
    void Start();
    // The mouth rests on frame 1; the line closes.
    void CloseLine();
    // One frame of lip sync while talking, or of the end delay while closing.
    void Process();
};
