#pragma once
// The headless player's "dismiss-ad N": at an advertisement break it runs
// frames until the simulated advertisement shows, then closes it with its
// close control through the pointer, as a player would; or until the game is
// idle; at most N frames. It passes when no advertisement showed, so a script
// passes a break whether or not the spacing between advertisements let one
// show. Header-only, so that the front-end that includes it links it.

#include <string>

#include "engine/PlayerCommands.h"
#include "frontend/EngineScriptCommands.h"
#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Clip.h"

namespace ad_commands {

inline bool AdShowing(frontend::ScriptPlayer& p) {
    rt::ClipPtr root = p.stage().root();
    rt::ClipPtr ad = root ? root->childByName("mcTestAd") : nullptr;
    return ad && ad->visible();
}

}  // namespace ad_commands

inline void AddAdPlayerCommands(frontend::CommandRegistry& registry) {
    using frontend::ScriptLine;
    using frontend::ScriptPlayer;
    registry.add(
        {"dismiss-ad",
         {"dismiss-ad N"},
         "Runs frames until a simulated advertisement shows and closes it with its close control, or "
         "until the game is idle, at most N; passes when none showed.",
         frontend::CheckOneFrameCount,
         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
             const long n = *frontend::ParseCount(l.args[0]);
             engine_commands::RunUntil(p, n, [&] { return ad_commands::AdShowing(p) || EngineIdle(); });
             if (auto halted = EngineHaltReason()) return *halted;
             if (!ad_commands::AdShowing(p)) {
                 p.logLine("advert none");
                 p.out() << "dismiss-ad: no advertisement showed (frame " << p.frame() << ")\n";
                 return std::nullopt;
             }
             p.logLine("advert");
             rt::Point at;
             if (auto e = p.tapPath("mcTestAd.mcClose", &at)) return "cannot close the advertisement: " + *e;
             if (ad_commands::AdShowing(p)) return std::string("the advertisement did not close");
             p.out() << "dismiss-ad: closed the advertisement at (" << at.x << ", " << at.y << ") (frame "
                     << p.frame() << ")\n";
             return std::nullopt;
         }});
}
