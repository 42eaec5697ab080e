/*
 * Keeps the engine's list of mini-games and steps them by State. AddMinigame appends, and the four
 * step functions share one loop and differ only in which states they act on.
 */
#include "world/Minigame.h"

#include "runtime/Clip.h"

namespace {

template <class Fn>
void EachMinigame(Fn fn) {
    for (int i = 1; i <= Engine.nMinigames && i < static_cast<int>(Engine.Minigames.size()); ++i)
        if (Minigame* m = Engine.Minigames[i].get()) fn(*m);
}

void CallOp(Minigame& m, const char* op) {
    if (m.Movie && m.Movie->hasOp(op)) m.Movie->callOp(op);
}

}  // namespace

Minigame::Minigame(const std::string& name, rt::Clip* movie) : Name(name), Movie(movie) {}

Minigame* AddMinigame(const std::string& name, rt::Clip* movie) {
    auto game = std::make_shared<Minigame>(name, movie);
    ++Engine.nMinigames;
    Engine.MinigameNamesText += name + "|";
    // Index is the count after the increment, so it matches the list position only while slot 0 is
    // filled beforehand: the first mini-game gets 1.
    game->Index = Engine.nMinigames;
    Engine.Minigames.push_back(game);
    return game.get();
}

Minigame* FindMinigame(const std::string& name) {
    for (int k = 1; k <= Engine.nMinigames; ++k) {
        if (Engine.Minigames[k]->Name == name) return Engine.Minigames[k].get();
    }
    return nullptr;
}

void PauseMinigames() {
    EachMinigame([](Minigame& m) {
        if (m.State != Minigame::StateRunning) return;
        CallOp(m, "Pause");
        // The state changes even when the clip offers no Pause operation, so Process then passes
        // it over.
        m.State = Minigame::StatePaused;
    });
}

void ProcessMinigames() {
    EachMinigame([](Minigame& m) {
        if (m.State == Minigame::StateRunning) CallOp(m, "Process");
    });
}

void RestartMinigames() {
    EachMinigame([](Minigame& m) {
        if (m.State == Minigame::StatePaused) CallOp(m, "Restart");
    });
}

void ResetMinigames() {
    EachMinigame([](Minigame& m) {
        // No state test here: idle, running and paused mini-games are all reset.
        CallOp(m, "Reset");
        m.State = Minigame::StateIdle;
    });
}
