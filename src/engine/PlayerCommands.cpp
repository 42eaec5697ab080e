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

bool NamesRootClipOnly(const std::string& name) {
    return RootChild(name) && !FindItem(name);
}

bool ConditionHolds(const std::string& condition) {
    if (condition == "END_SCREEN") return StoryEnded();
    Task probe("PLAYER_EXPECT", "CONDITIONAL", "", std::string(), nullptr, "");
    ConditionBranch branch(condition, "");
    return TestCondition(probe, branch) == ConditionResult::Holds;
}

namespace {

// The root timeline has not reached its title frame yet: the loading screen
// before the title still shows.
bool BeforeTitle() {
    const rt::Clip* root = Host().Root();
    if (!root) return false;
    const int title = root->frameOfLabel("BeginGame2");
    return title > 0 && root->currentFrame() < title;
}

}  // namespace

bool EngineIdle() {
    // The loading clip shows from the title's tap until play starts, also
    // while a continued game is read after its scene is entered. It lives on
    // the root's game frames only: the end screen has none.
    const bool loaderShown = !StoryEnded() && Engine.LoadingClip && Engine.LoadingClip->visible();
    const bool loading =
        BeforeTitle() || loaderShown ||
        (Engine.Started && (Engine.GameState == Engine.GameStateIntro || Engine.LoadingGame));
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
