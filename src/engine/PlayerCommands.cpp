#include "engine/PlayerCommands.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flows.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "tasks/Conditions.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

std::optional<std::string> TapItem(const std::string& id) {
    if (auto halted = EngineHaltReason()) return halted;
    Item* item = FindItem(id);
    if (!item) return "there is no item " + id;
    if (item->Scene != Engine.curScene) {
        return "item " + id + " is not in the current scene" +
               (Engine.curScene ? " (" + Engine.curScene->Name + ")" : std::string());
    }
    if (item->mc && !item->mc->visible()) return "item " + id + " is hidden";
    if (!item->MouseFriend || item->MouseClickBlocked) return "item " + id + " does not react to taps";
    if (PointerBlocked()) return "the pointer is blocked while a flow runs";
    Run(item->MouseFriend, nullptr, item);
    return std::nullopt;
}

bool NamesRootClipOnly(const std::string& name) {
    return RootChild(name) && !FindItem(name);
}

bool ConditionHolds(const std::string& condition) {
    if (condition == "END_SCREEN") return StoryEnded();
    Task probe("PLAYER_EXPECT", "CONDITIONAL", "", std::string(), nullptr, "");
    ConditionBranch branch(condition, "");
    return TestCondition(probe, branch) == ConditionResult::Holds;
}

bool EngineIdle() {
    // The loading clip shows from the title's tap until play starts, also
    // while a continued game is read after its scene is entered. It lives on
    // the root's game frames only: the end screen has none.
    const bool loaderShown = !StoryEnded() && Engine.LoadingClip && Engine.LoadingClip->visible();
    const bool loading =
        loaderShown || (Engine.Started && (Engine.GameState == Engine.GameStateIntro || Engine.LoadingGame));
    // A pause takes no taps for play while it opens or ends.
    const bool pausing = Engine.PauseRequested || Engine.PausingToMenu || Engine.ResumingFromMenu;
    return !loading && !pausing && !Engine.curFlowFriend && Engine.nFreeFlows == 0 && !Engine.FriendToLunch &&
           !Engine.SceneChangeTask && !PointerBlocked();
}

bool PointerBlocked() {
    return Engine.MouseBlocked || Engine.curFlowFriend;
}

bool StoryEnded() {
    const rt::Clip* root = Host().Root();
    const std::string end = Engine.EndFrame.empty() ? "Ganaste" : Engine.EndFrame;
    return Engine.GameOver && root && root->currentLabel() == end;
}

bool EngineStopped() {
    return Engine.GameOver;
}

std::optional<std::string> EngineHaltReason() {
    if (!Engine.GameOver || StoryEnded()) return std::nullopt;
    const auto& lines = TraceLogLines();
    return "the engine halted: " + (lines.empty() ? std::string("(no trace-log line)") : lines.back());
}
