#include "world/Minigame.h"

Minigame::Minigame(const std::string& name, rt::Clip* movie) : Name(name), Movie(movie) {}

Minigame* AddMinigame(const std::string& name, rt::Clip* movie) {
    auto game = std::make_shared<Minigame>(name, movie);
    ++Engine.nMinigames;
    Engine.MinigameNamesText += name + "|";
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
