#pragma once
// The seam between the front-ends and the game. Both front-ends make the
// application through CreateGame and add the game's script commands through
// AddGameCommands; the game's document class plugs in there and nowhere else.

#include <memory>
#include <string>

#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"

namespace frontend {

// The running application; it lives as long as the front-end runs, and the
// game ends with it (the stage and the services must outlive it).
class App {
  public:
    virtual ~App() = default;
};

// Makes the application on the stage: the authored clips with the game's
// clip code bound, the document class constructed on the root timeline, the
// root placed on the stage (which enters its frame 1). An asset folder
// without a root gives an empty root clip. On failure returns null and says
// why in *error.
// A test build may name a fixture game to play in its place (FixtureGames.h).
std::unique_ptr<App> CreateGame(rt::Stage& stage, rt::Services& services, const std::string& assetDir,
                                std::string* error, const std::string& fixture = "");

// The game's own script commands (tap ITEM_ID, use ITEM on TARGET, expect,
// until, idle). Their handlers reach the game through its class-wide state
// and the player.
void AddGameCommands(CommandRegistry& registry);

// The checks run after every script line: a halted engine fails the line;
// the game quitting (its exit button, the back key's save and exit) ends
// the run as it closes the window.
void AddGameChecks(ScriptPlayer& player, rt::Services& services);

// One frame, the same in the window and the headless player: the services'
// due events polled and delivered, the stage's queued input delivered, then
// one stage tick.
void RunFrame(rt::Stage& stage, rt::Services& services);

}  // namespace frontend
