#pragma once
// A registered mini-game clip and its run state.

#include <string>

#include "runtime/ClipRef.h"

#include "engine/Engine.h"

class Minigame {
  public:
    static constexpr int StateIdle = 101;
    static constexpr int StateRunning = 102;
    static constexpr int StatePaused = 103;
    static constexpr int StateOther = 104;  // defined, never used

    Minigame(const std::string& name, rt::Clip* movie);

    std::string Name;
    rt::ClipRef Movie;
    int Index = 0;
    int State = StateIdle;  // saved
};

// Engine registry of mini-games.
Minigame* AddMinigame(const std::string& name, rt::Clip* movie);
Minigame* FindMinigame(const std::string& name);

// Each step acts on the registered mini-games by state and calls the clip's
// operation of that name only when the clip offers it.
void PauseMinigames();
void ProcessMinigames();
void RestartMinigames();
void ResetMinigames();
