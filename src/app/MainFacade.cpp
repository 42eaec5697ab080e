/*
 * Gives scene scripts one class through which to reach the engine, and feeds the game's scene
 * table into it. The facade methods hold no state of their own: they pass their arguments to a
 * global function or read and write the Engine object. The hooks at the end walk SceneTable to
 * register scenes and terrain maps, and choose the start scene.
 */
#include "app/Main.h"

#include "app/SceneTable.h"
#include "config/MainConfig.h"
#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/HintTable.h"
#include "engine/TipManager.h"
#include "engine/TraceLog.h"
#include "tasks/ReplyPool.h"
#include "world/SceneGroup.h"

namespace {
rt::Clip* RootChild(const std::string& name) {
    rt::Clip* root = Main::State().Root;
    return root ? root->childByName(name).get() : nullptr;
}
}  // namespace

// ---- engine facade ----------------------------------------------------------------

Item* Main::AddItem(const ItemClipArg& clip, const std::string& id, const std::string& tipo,
                    const std::optional<std::string>& caption) {
    // The leading :: matters in these forwards: without it the name would resolve to the member
    // itself and recurse without end.
    return ::AddItem(clip, id, tipo, caption);
}

Scene* Main::FindScene(const std::string& name) {
    return ::FindScene(name);
}
Scene* Main::curScene() {
    return Engine.curScene;
}
void Main::curScene(Scene* scene) {
    // Stores the pointer and nothing more; no scene is entered or left by this call.
    Engine.curScene = scene;
}
std::string Main::StartSceneName() {
    // An unset start scene reads as an empty string, so callers cannot tell the two apart.
    return Engine.StartSceneName.value_or(std::string());
}
void Main::StartSceneName(const std::string& name) {
    Engine.StartSceneName = name;
}

MovieCharacter* Main::FindMovieCharacter(const std::string& name) {
    return ::FindMovieCharacter(name);
}

ReplyPool* Main::GetReplyPool(const std::string& name) {
    return ::GetReplyPool(name);
}

BlockAdmin* Main::DialogAdmin() {
    // Ownership stays with the engine; callers must not delete the result.
    return Engine.DialogAdmin.get();
}

void Main::AddSceneGroup(const std::string& name, const std::string& startScene, const std::string& character,
                         bool flag) {
    // NOLINTNEXTLINE(readability-suspicious-call-argument): a group's name is its id
    ::AddSceneGroup(name, startScene, character, flag);
}

void Main::AddHint(const std::string& name, const std::optional<std::string>& second,
                   const std::optional<std::string>& third) {
    ::AddHint(name, second, third);
}

void Main::AddTip(const std::string& id, const std::string& spanish, const std::string& english,
                  const std::string& eventName, const std::optional<std::string>& doneFlag) {
    ::AddTip(id, spanish, english, eventName, doneFlag);
}

PathTarget Main::eval(rt::Clip* start, const std::string& path, bool flag) {
    return PathEval::eval(start, path, flag);
}

Scene* Main::AddScene(const std::string& name, rt::Clip* clip, const std::string& music, double volume) {
    return ::AddScene(name, clip, music, volume);
}

// ---- scene table hooks ----------------------------------------------------------------

void Main::RegisterSceneMovies() {
    // Scenes are added in table order, each at the default volume of 1. A row whose clip is not on
    // the root goes to AddScene with a null clip.
    for (const SceneRow& row : SceneTable()) {
        rt::Clip* clip = RootChild(SceneClipName(row.Name));
        AddScene(std::string(row.Name), clip, std::string(row.Music));
    }
    // Runs after the table's rows, so extra scenes can build on them. SetSceneLists covers table
    // rows only and adds no map for these extras.
    if (State().AddExtraScenes) State().AddExtraScenes();
}

void Main::SetStartScene() {
    // The override must be in place before this hook runs, as it is read once here and copied into
    // the engine.
    const std::string& other = State().StartSceneOverride;
    StartSceneName(other.empty() ? std::string(kStartSceneName) : other);
}

void Main::SetSceneLists() {
    // A list holding only -1 leaves both grids of a scene blocked: no scene
    // of this game has a walking character.
    for (const SceneRow& row : SceneTable()) AddTerrainMap(std::string(row.Name), {-1}, {-1});
}
