#pragma once
// The lasting record of one character across all scenes, keyed by the
// instance name of its clips. Made by LinkMovieCharacter on first sight.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ClipRef.h"

#include "engine/Engine.h"

class ClipCondition;

class MovieCharacter {
  public:
    // Counts the character among the scene's visible characters.
    MovieCharacter(const std::string& movieName, ::Scene* scene);

    int Index = 0;
    std::string MovieName;
    std::string StartScene;
    bool StartCharacter = false;
    std::string Expresion = "Normal";
    std::string Position = "Front";
    std::string LateralFacing = "LEFT";
    std::string StartPointName;
    rt::ClipRef StartPoint;
    std::string StartScaleSign;
    bool KeepMirror = false;
    bool SingleLateral = true;
    int nVisibleConditions = 0;
    std::optional<std::string> PanelPlacement;

    // ---- Saved fields -------------------------------------------------
    std::string WalkAlias;
    ::Scene* CurrentScene = nullptr;
    bool swWalking = false;
    Task* WalkTask = nullptr;
    int curWalking = -1;
    std::optional<std::string> LastWalkMode;
    std::string curWalkMode;
    int VWalkCounter = 0;
    int HWalkCounter = 0;
    double MouseX = -1;
    double MouseY = -1;
    Item* CurItem = nullptr;
    rt::ClipRef CurMovie;
    PointerBlocks Blocks;  // in force while this character's scene is current
    bool ProcessProximity = true;

    // The route: none until a walk plans one.
    std::optional<std::vector<std::pair<double, double>>> PathPoints;  // 0-based
    std::vector<std::shared_ptr<ClipCondition>> VisibleConditions;
    std::vector<double> fPath1;  // 0-based x of the route, for the saved game
    std::vector<double> fPath2;  // 0-based y

    // Ends the character's walk (standing pose, walk task finished).
    void StopAllWalking();
    void PathToArrays();
    // A new route from fPath1/fPath2 (empty lists give an empty route).
    void ArraysToPath();
};
