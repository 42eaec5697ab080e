#pragma once
// The dialogue controller and its blocks of lines and options. Blocks are
// registered in the controller's own 1-based list; saved games find them by
// position there and match them between builds by name. The engine makes the
// one controller (Engine.DialogAdmin) in the first frame it processes.

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Clip;
}
class Voice;

class Block {
  public:
    int Index = 0;
    std::string Name;

    // ---- Saved fields, in their saved order ---------------------------
    int TalkDelay = 0;  // frames the line stays
    bool OptionsShowed = false;
    int AditionalDelay = 5;  // frames waited after the line
    int InitialDelay = 0;    // frames waited before it
    int curInitialDelay = 0;
    bool EmptyMessage = false;  // shows the chosen option's text
    std::string MessageSelected;
    int curAditionalDelay = 0;
    int curTalkDelay = 0;
    bool Used = false;
    ::Voice* Voice = nullptr;
};

class BlockAdmin {
  public:
    std::vector<std::shared_ptr<Block>> Blocks = std::vector<std::shared_ptr<Block>>(1);
    int nBlocks = 0;

    // ---- Saved fields, in their saved order ---------------------------
    int DialogTimerCurrentType = 0;  // 0 before the line, 1 spoken, 2 after it
    bool Started = false;
    bool swNextBlock = false;
    bool DialogWindowVisible = false;
    rt::Clip* MainMovie = nullptr;  // the speaking item's clip
    Block* LastOptionBlock = nullptr;
    int prevBlock = 0;
    int OptionFrame1 = 3;  // frames of the option clips' two looks
    int OptionFrame2 = 4;
    std::string State = "D";
    std::string BlockName;  // "" while no dialogue runs
    int curBlockIndex = 0;
    Block* curBlock = nullptr;
};
