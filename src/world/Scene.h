#pragma once
// One view of the game world, bound to one authored root clip. Made once by
// AddScene at start-up and filled by its scene script; never rebuilt.
//
// Lists are 1-based with an empty slot 0 and a count beside them.

#include <optional>
#include <string>
#include <vector>

#include "runtime/ClipRef.h"

#include "engine/Engine.h"

class Scene {
  public:
    // Only AddScene constructs scenes; it has already refused a clip of more
    // than one frame and a duplicate name, and hidden the clip.
    Scene(const std::string& name, rt::Clip* clip, const std::string& music, double musicVolume = 1);

    // ---- Identity, clip and view --------------------------------------
    std::string Name;
    int Index = 0;
    rt::ClipRef Movie;
    double InitialX = 0, InitialY = 0, InitialXScale = 1, InitialYScale = 1;
    double InitialSceneWidth = 0, InitialSceneHeight = 0;
    double CurrentX = 0, CurrentY = 0, CurrentXScale = 1, CurrentYScale = 1;
    bool InZoom = false;
    int NewVersionSube = 0;
    bool MaxDepth = false;
    std::string AnimatedMovieName;
    std::optional<std::string> SceneGroupName;
    bool Active = true;

    // ---- Items and event lists ----------------------------------------
    std::vector<Item*> Items = OneBased<Item*>();
    int nItems = 0;
    Item* MouseItem = nullptr;
    Item* InventoryItem = nullptr;
    std::vector<Item*> ConditionItems = OneBased<Item*>();
    int nConditionItems = 0;
    std::vector<Item*> GraphItems = OneBased<Item*>();
    int nGraphItems = 0;
    std::vector<Task*> SceneTasks = OneBased<Task*>();
    int nSceneTasks = 0;
    bool HasStartFriend = false;
    Friend* StartFriend = nullptr;
    bool ItemsScanned = false;
    int nItemsScanned = 0;

    // ---- Walking ------------------------------------------------------
    std::optional<SceneRect> WalkRangeRect;
    bool FineWalkGrid = false;
    int CellWidth = 0;  // set by the start-up load: 7 by 5, or 4 by 3 when fine
    int CellHeight = 0;
    int nCols = 0;
    int nRows = 0;
    bool Mapped = false;
    // Grids of nRows rows of nCols cells: 1 walkable, 0 blocked.
    std::vector<std::vector<int>> WalkMap;
    std::vector<std::vector<int>> BaseWalkMap;
    std::vector<double> WalkMapRuns;
    std::vector<double> BaseWalkMapRuns;
    std::optional<std::vector<int>> UndoCellRows;
    std::optional<std::vector<int>> UndoCellCols;
    std::optional<std::string> mcBlockWalk;  // saved only; nothing sets it
    bool ReleaseNearBases = true;
    bool FreeTargetPointIfBlocked = true;
    double ProximityPercent = 15;
    bool HasProximityLines = false;
    rt::ClipRef ProximityLineFront;
    rt::ClipRef ProximityLineBottom;

    // ---- Depth sorting ------------------------------------------------
    bool MultiCharacter = false;
    bool SortOnStart = true;
    bool RestoreDepths = true;
    bool HasComplexFronts = false;
    std::vector<::SortRule*> SortRules = OneBased<::SortRule*>();
    int nSortRules = 0;
    ::SortRule* FirstSortRule = nullptr;
    std::vector<Item*> SortItems = OneBased<Item*>();
    int nSortItems = 0;
    std::vector<Item*> DepthItems = OneBased<Item*>();
    int nDepthItems = 0;
    std::vector<Item*> SortCharacters = OneBased<Item*>();
    int nSortCharacters = 0;
    bool TunedSorted = false;

    // ---- Music --------------------------------------------------------
    std::string AmbientalSound;
    double MusicVolume = 1;

    // ---- Active character ---------------------------------------------
    std::optional<std::string> CurCharacter;
    Item* CurCharacterItem = nullptr;
    rt::ClipRef Personaje;
    std::optional<std::string> PrevCharacter;  // saved only
    int nVisibleChars = 0;

    bool HideHitCharClips = true;

    // ---- Item list operations -----------------------------------------
    // Appends; characters (clip has mcBlock) also go to SortCharacters.
    void AddItem(Item* item);
    // True when an item with a clip has this ID, or (unless idOnly) a clip of
    // the same instance name. Items without a clip never match.
    bool HasItem(rt::Clip* clip, const std::string& id, bool idOnly = false) const;
    Item* FindItem(const std::string& id) const;
    Item* FindItemByClipName(const std::string& name) const;
    // A named clip at a path of names joined by "." or "/" under the scene
    // clip, or none.
    rt::Clip* FindMovie(const std::string& path) const;
    void AddConditionItem(Item* item);
    // The item's visibility when it has conditions; without an item, that of
    // every condition item. The source is the caller's reason only.
    void RefreshClipConditions(const std::string& source, Item* item = nullptr);
    void CollectGraphItems();
    // The hit rectangle of every graph item, in order; -2 (the engine has
    // halted) at the first one without mcGraph.
    int CacheItemBounds();
    void AddGraphItem(Item* item);
    // Turns pointer input back on for direct timeline children marked
    // PreserveEvents = true.
    void EnablePreservedClips();
    // Puts the walk range just under the lowest item clip below it.
    void PlaceWalkRangesBelowItems();
    // Shows the clip, raising it first when MaxDepth is set.
    void StartScene(bool withSceneMusic);
    // One frame of the voice of every item that has one.
    void ProcessVoices();

    // ---- Active character ---------------------------------------------
    // Makes the character item with that ID the one the player steers here.
    // Walk-base updates and the move into this scene are the caller's
    // (the walk grid and character placement own them).
    void SetCurrentCharacter(const std::string& itemName, bool keepScene, bool refreshTerrain = true,
                             bool skipMouseState = false);
    // Copies the active character's pointer limits into the engine's, in the
    // per-character mouse-state mode only.
    void ApplyCharacterMouseState();
    // Needs an active character.
    void ReleaseCharacter();

    // ---- Depth sorting ------------------------------------------------
    void CollectSortItems();
    ::SortRule* AddSortRule(const std::string& name);
    ::SortRule* FindSortRule(const std::string& name) const;
    // Front-to-back order of the visible sort items on top of the scene clip.
    // Hit rectangles come from Item::RefreshHitRect.
    void SortDepths();

    // ---- Content check ------------------------------------------------
    // -1 when two plain shapes among the direct children have the same
    // rounded-up height and width, else 0.
    int CheckDuplicateShapes() const;

    // Pointer input off for direct timeline children without a
    // PreserveEvents mark (construction).
    void DisableUnpreservedClips();
};
