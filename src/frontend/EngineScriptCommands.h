#pragma once
// The engine's commands of the headless player: expect CONDITION, until
// CONDITION N, idle N, print NAME (the pointer commands, "tap ITEM_ID" among
// them, are in ScreenScriptCommands.h). Header-only, so that the front-end
// that includes it links it; the engine itself never depends on the player.

#include <string>

#include "engine/DynamicVariables.h"
#include "engine/PlayerCommands.h"
#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"

namespace engine_commands {

inline std::string WithTrace(std::string message) {
    if (auto halted = EngineHaltReason()) message += " (" + *halted + ")";
    if (StoryEnded()) message += " (the story has ended)";
    return message;
}

// Runs frames until done() or the bound; false when the bound ran out or the
// engine stopped (halted, or at the end of the story) first.
template <class Done>
bool RunUntil(frontend::ScriptPlayer& p, long bound, Done done) {
    for (long k = 0; k < bound; ++k) {
        if (done()) return true;
        if (EngineStopped() || p.ended()) return false;
        p.runFrames(1);
    }
    return done();
}

inline std::string CheckCondition(const frontend::ScriptLine& l, bool withBound) {
    const size_t want = withBound ? 2 : 1;
    if (l.args.size() != want)
        return withBound ? "expects a condition and a frame bound" : "expects one condition";
    if (withBound && !frontend::ParseCount(l.args[1])) return "N must be a whole number of frames";
    return {};
}

}  // namespace engine_commands

// Adds the commands.
inline void AddEnginePlayerCommands(frontend::CommandRegistry& registry) {
    using frontend::ScriptLine;
    using frontend::ScriptPlayer;
    registry.add({"expect",
                  {"expect CONDITION"},
                  "Fails unless the condition holds now (\"HAVE@FLAG\", \"DYNVAR@V=1\", ..., END_SCREEN).",
                  [](const ScriptLine& l) { return engine_commands::CheckCondition(l, false); },
                  [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                      if (ConditionHolds(l.args[0])) {
                          p.out() << "expect " << l.args[0] << ": holds\n";
                          return std::nullopt;
                      }
                      return engine_commands::WithTrace("expected " + l.args[0]);
                  }});

    registry.add({"until",
                  {"until CONDITION N"},
                  "Runs frames until the condition holds (END_SCREEN: the story's end screen), at most N.",
                  [](const ScriptLine& l) { return engine_commands::CheckCondition(l, true); },
                  [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                      const long n = *frontend::ParseCount(l.args[1]);
                      if (engine_commands::RunUntil(p, n, [&] { return ConditionHolds(l.args[0]); })) {
                          p.out() << "until " << l.args[0] << ": holds (frame " << p.frame() << ")\n";
                          return std::nullopt;
                      }
                      return engine_commands::WithTrace(l.args[0] + " did not hold within " + l.args[1] +
                                                        " frames");
                  }});

    registry.add({"idle",
                  {"idle N"},
                  "Runs frames until the game waits for the player (no load, event list, scene change or "
                  "blocked pointer), at most N.",
                  frontend::CheckOneFrameCount,
                  [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                      const long n = *frontend::ParseCount(l.args[0]);
                      if (engine_commands::RunUntil(p, n, EngineIdle)) {
                          p.out() << "idle (frame " << p.frame() << ")\n";
                          return std::nullopt;
                      }
                      return engine_commands::WithTrace("still busy after " + l.args[0] + " frames");
                  }});

    registry.add({"print",
                  {"print NAME"},
                  "Prints NAME=VALUE, the engine variable's value now (nothing after '=' when unset).",
                  [](const ScriptLine& l) -> std::string {
                      return l.args.size() == 1 ? std::string() : "expects one variable name";
                  },
                  [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                      p.out() << l.args[0] << "=" << GetDynamicVar(l.args[0]).value_or("") << "\n";
                      return std::nullopt;
                  }});
}

// Fails the script at the first line after which the engine has halted.
inline void AddEngineHaltCheck(frontend::ScriptPlayer& player) {
    player.addCheck([] { return EngineHaltReason(); });
}
