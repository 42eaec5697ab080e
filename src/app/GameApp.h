#pragma once
// How a front-end starts the game: the game's clip code is bound to the
// library before the root timeline is instantiated, and the document class is
// constructed on the root before the root is placed on the stage.

#include <cstddef>
#include <functional>
#include <string>

namespace rt {
class Clip;
class Library;
class Stage;
struct Services;
}  // namespace rt

void BindGameClips(rt::Library& library);

// What the scene scripts above the game give its start-up: the filling of
// the scene-script table and the scripts' tester switch.
struct SceneLayer {
    std::function<void()> RegisterScripts;
    std::function<void(int value)> SetScriptTests;
    // A test build's fixture game adds its own scenes after the game's (it
    // puts their clips on the root and registers them) and may start in one.
    std::function<void()> AddExtraScenes;
    std::string StartScene;  // "" for the game's start scene
};

// Fills the scene-script table, gives the document class the device services
// (its settings file, web links, load progress, language, sound) and
// constructs it. Placing the root afterwards enters root frame 1.
void ConstructGame(rt::Stage& stage, rt::Clip& root, rt::Services& services, const SceneLayer& scenes);

// Ends the game: every listener it keeps on the stage and its clips is taken
// off (from those that still live), every hook into the services let go, and
// all state that lives as long as a game is back where it was before the
// first one, so that a next ConstructGame in the same process starts as the
// first did. Call it before the stage and the services go; once they are
// gone it still ends the game, without touching them. Calling it twice, or
// with no game, does nothing more.
void EndGame();

// Turns this run into the tester's build before the game is constructed:
// TestVersion, ShowTaskLog, LogToFile and BugReport on; with measureGrids the
// walk grids are measured instead of read from the terrain data, and the
// grids and the items' base cells go to the development host.
void MakeTesterBuild(bool measureGrids);

// The optional file of build values (hosts, accounts, ids) in the application
// storage folder; see AppSettings.
inline constexpr const char* kBuildSettingsFile = "build_settings.txt";
inline constexpr size_t kMaxBuildSettingsBytes = 64u << 10;  // a larger file is not read

// The trace log's file in the application storage folder, and its bound (the
// previous file is kept beside it as "trace.log.1"). The debug log of test
// builds is another file ("log.txt" in the game folder).
inline constexpr const char* kTraceLogFile = "trace.log";
inline constexpr size_t kTraceLogBytes = 1u << 20;
