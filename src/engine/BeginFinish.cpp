/*
 * Turns frame counts into a score, starts a game in its start scene and ends one on the root
 * timeline's end frame. Both ends work through the shared engine record: the start reads
 * StartSceneName and makes that scene current, the finish writes Puntaje and then derives pais
 * from it. A start without a usable scene and a normal finish both go through HaltEngine.
 */
#include "engine/BeginFinish.h"

#include <cmath>
#include <string>

int64_t ComputeScore(double scoreTimerFrames, double playFrames) {
    double frames = scoreTimerFrames == 1 ? playFrames : scoreTimerFrames;
    // The negated test also turns a NaN count into 1, which a plain "less than 1" would let
    // through.
    if (!(frames >= 1)) frames = 1;
    // More frames give a lower score: 45000 frames give 100 * (3000000 / 45000 + 1000), rounded to
    // 106667 below, and 126667 with the 20000 added.
    const double raw = 100.0 * (2000.0 * 25.0 * 60.0 / frames + 1000.0);
    int64_t score = static_cast<int64_t>(std::floor(raw + 0.5)) + 20000;
    if (score < 0) score = 1000;
    return score;
}

int ScoreDigitSum(int64_t score) {
    int sum = 0;
    for (char c : std::to_string(score)) {
        if (c >= '0' && c <= '9') sum += c - '0';
    }
    return sum;
}

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"
#include "world/Scene.h"

namespace {
ISavedGameEraser* eraser = nullptr;

// The end frame by its label, with the scene written either way ("Scene 2"
// or "Scene2"), and without a scene when the label is unique on the root.
bool GotoEndFrame(rt::Clip& root, const std::string& label, const std::string& scene) {
    if (!scene.empty()) {
        for (const std::string& s : root.sceneNames()) {
            if (rt::Clip::SameSceneName(s, scene) && root.gotoAndStop(label, s)) return true;
        }
    }
    // Reached when no scene was given or when no matching scene took the label.
    return root.gotoAndStop(label);
}
}  // namespace

void SetSavedGameEraser(ISavedGameEraser* e) {
    eraser = e;
}

void ComputeScoreDigits() {
    Engine.pais = ScoreDigitSum(static_cast<int64_t>(Engine.Puntaje));
}

void BeginGame() {
    RefreshClipConditions("START_GAME", true);
    if (Engine.curScene && Engine.curScene->SortOnStart) Engine.CheckVisibilityEnterFrame = true;
    for (int k = 1; k <= Engine.nScenes; ++k) {
        if (Engine.Scenes[k]) Engine.Scenes[k]->PlaceWalkRangesBelowItems();
    }
    // An unset name and an unknown scene both give null here, and the halt below leaves curScene
    // as it was.
    Scene* start = Engine.StartSceneName ? FindScene(*Engine.StartSceneName) : nullptr;
    if (!start) {
        HaltEngine("BeginGame: no start scene " + Engine.StartSceneName.value_or("(none)"));
        return;
    }
    Engine.curScene = start;
    if (!start->AnimatedMovieName.empty() && start->Movie) {
        if (auto anim = start->Movie->childByName(start->AnimatedMovieName)) anim->gotoAndStop(2);
    }
    start->StartScene(!start->AmbientalSound.empty());
    if (start->HasStartFriend && start->StartFriend) {
        Run(start->StartFriend);
    } else {
        // With a start event list this function leaves MouseBlocked as it is; without one the
        // pointer is released here.
        Engine.MouseBlocked = false;
    }
    Host().SetFrameRate(Engine.GameFrameRate > 0 ? Engine.GameFrameRate : Engine.DefaultFrameRate);
}

void FinishGame(bool stopSounds) {
    if (eraser) eraser->EraseSavedGame();
    Engine.Puntaje = static_cast<double>(ComputeScore(Engine.NewVersion2, Engine.NewVersion));
    // The timer takes over the count that ComputeScore has just used in its place, so the stored
    // timer agrees with the score.
    if (Engine.NewVersion2 == 1) Engine.NewVersion2 = Engine.NewVersion;
    ComputeScoreDigits();
    HaltEngine("FinishGame: the game is over");
    Inventario.SetInventoryVisible(false);
    (void)stopSounds;  // stopping every sound and voice belongs to the sound code
    rt::Clip* root = Host().Root();
    if (!root) return;
    const std::string label = Engine.EndFrame.empty() ? "Ganaste" : Engine.EndFrame;
    const std::string scene = Engine.SceneRef.empty() ? "Scene2" : Engine.SceneRef;
    GotoEndFrame(*root, label, scene);
    if (auto audio = root->childByName("btnAudio")) audio->gotoAndStop(1);
}
