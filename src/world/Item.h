#pragma once
// One thing of a scene, bound to an authored clip (or to none), with its
// event lists, texts, visibility conditions, front line, walk base, inventory
// and depth-sorting state. Made only by AddItem (Factories.h).
//
// Lists are 1-based with an empty slot 0 unless marked 0-based.

#include <optional>
#include <string>
#include <vector>

#include "runtime/ClipRef.h"
#include "runtime/CompactText.h"

#include "engine/Engine.h"
#include "tasks/CompactHolders.h"

class ClipCondition;
class EventBinding;

class Item {
  public:
    // Binds the clip and prepares its children; see AddItem for what the
    // factory does around it. A type "T" clip keeps its auxiliary clips.
    Item(rt::Clip* clip, const std::string& id, const std::string& tipo);

    // Within each part, wide fields come first and flags last, so that an
    // item (made by the hundred) has no padding between them.
    std::string ID;
    rt::ClipRef mc;
    CompactClipRef InventoryGraph;
    Friend* AnyFriend = nullptr;
    CompactOptionalText FamilyName;
    CompactOptionalText PanelPlacement;
    std::optional<SceneRect> HitRect;
    CompactClipRef BaseRect;
    double InitialWidth = 0, InitialHeight = 0;
    Friend* MouseFriend = nullptr;
    Friend* InventoryFriend = nullptr;
    ::Scene* Scene = nullptr;
    CompactOptionalText FrontItemName;
    Item* FrontItem = nullptr;
    int nProximityMovies = 0;
    int Index = 0;
    int BaseColMin = 0, BaseColMax = 0, BaseRowMin = 0, BaseRowMax = 0;
    int BaseScanRow = 0;
    int nVisibleConditions = 0;
    int nFriends = 0;
    int nFriendLinks = 0;
    int nFrontParts = 0;
    bool HasProximity = false;
    bool HeadSpeaker = false;
    bool BlocksWalk = true;
    bool Active = true;
    bool IsCharacter = false;
    bool ListensAny = false;
    bool StartCharacter = false;
    bool StartScene = false;
    bool BaseScanPending = false;
    bool MouseEventsRemoved = false;
    bool IsMultiple = false;
    bool HasFrontCompuesto = false;
    std::optional<bool> IgnoreTapAfterRelease;

    // ---- Saved fields -------------------------------------------------
    ::Voice* Voice = nullptr;
    SharedText curGraphFrame{"Normal"};
    SharedText Tipo;
    CompactText RuleName;
    ::SortRule* SortRule = nullptr;
    double StartX = 0, StartY = 0, StartWidth = 0, StartHeight = 0;
    double StartXScale = 1, StartYScale = 1, StartAlpha = 1;
    CompactText ExportMovieName;
    std::string NormalExpresion = "Normal";
    CompactText LockedExpresion;
    SharedText SortType{"NONE"};
    CompactText SincroSizeFilter;
    CompactText ZipBaseCacheBuffer;
    CompactOptionalText Owner;
    ::MovieCharacter* MovieCharacter = nullptr;
    double Front_xMin = 0, Front_xMax = 0, Front_yxMax = 0, Front_yxMin = 0;
    double Front_yMax = 0, Front_yMin = 0;
    CompactText ComplexFront_Type;
    double Front_m = 0, Front_b = 0;
    CompactText FaceToFaceAction;
    int InvMultipleCount = 0;
    int nMessages = 1;
    std::optional<int> BoxIndex;  // 0-based inventory box
    int InitialFrame = 0;
    bool CheckingWalkItemBases = false;
    bool MustActivateEvents = false;
    bool AlwaysWalkable = false;
    bool ActiveCharacter = false;
    bool MouseBlocked = false;
    bool MouseClickBlocked = false;
    bool DragBlocked = false;
    bool DropBlocked = false;
    bool Frozen = false;
    bool HitFrontVisibility = false;
    bool HasMouseEvents = false;
    bool RefreshPanel = false;
    bool InInventory = false;
    bool Used = false;
    bool HaveRule = false;
    bool SortValidated = false;
    bool SincroSize = false;
    bool AlwaysBackward = false;
    bool AlwaysForward = false;
    bool PerformBaseCache = true;
    bool BaseCached = false;
    bool BlockWalkOnBase = true;
    bool ReScanBase = false;
    bool ForceOwner = false;
    bool AllOwners = false;
    bool BaseBlocked = false;
    bool AlwaysFirstInInventory = false;
    bool AlwaysSecondInInventory = false;
    bool AlwaysThirdInInventory = false;
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    std::optional<bool> HitGraph;
    bool UseComplexFrontLine = true;
    bool HitCharacterSortRule = false;
    bool HitCharacterSortRuleDirect = false;
    bool HitCharacterSortRuleIndirect = false;
    bool SortAsCharacter = false;

    // ---- Lists (those most items leave empty are CompactList) ---------
    CompactList<rt::ClipRef> ProximityMovies;  // 0-based
    CompactList<std::shared_ptr<ClipCondition>> VisibleConditions;
    std::vector<Friend*> Friends;                            // 0-based, owned by the registry
    CompactList<std::shared_ptr<EventBinding>> FriendLinks;  // 0-based
    CompactList<int> CachedCellCols;                         // 0-based
    CompactList<int> CachedCellRows;                         // 0-based
    CompactList<rt::ClipRef, 1> FrontParts;
    CompactList<Item*> WalkItemBases;      // 0-based
    CompactList<std::string, 2> Messages;  // [1] Spanish, then translations

    // ---- Operations ---------------------------------------------------
    // Creates and registers the item's event list for an event source.
    // "MOUSE" in a scene without a mouse object gives none.
    Friend* AddFriend(const std::string& source, const std::optional<std::string>& text1 = {},
                      const std::optional<std::string>& text2 = {});
    Friend* FindFriend(const std::string& name) const;
    void AddTranslation(const std::string& text);
    // The text of the current language, else the Spanish one.
    std::string CurText() const;
    void AddMouseEvents(bool force = false);
    void RemoveMouseEvents(bool force = false);
    void AddFriendLink(Item* target, Item* drag, Friend* list);
    // Whether the clip, its mcGraphTouch or its mcGraph has a click handler.
    bool HasClickListener() const;
    void HideAuxClips();
    // Stops the clip and every timeline clip inside it.
    void stopAll(rt::Clip* clip);
    void RestoreStartPose();
    // Load steps 4, 16 and 17. ResolveAllTaskLinks gives -2 on a content error.
    void LinkItemFriends();
    void InitFriendDefaults();
    int ResolveAllTaskLinks();
    // ---- Front line, hit rectangle and base cache ---------------------
    // Defined with the front-line code.
    void ScanFront();
    void ComputeFrontLine();
    // Whether a character with this body block and bounds (scene
    // coordinates) stands in front of the item.
    bool IsInFront(rt::Clip* block, const SceneRect& blockRect, bool strict = false) const;
    bool HitsFront(rt::Clip* clip) const;
    // -2 when the clip has no drawing.
    int RefreshHitRect();
    void JoinFamily(const std::string& familyName);
    std::string ZipBaseCache() const;
    void UnzipBaseCache(const std::string& text);
    // Makes the item's voice and registers it; the only maker of voices.
    ::Voice* CreateVoice(const std::string& name);

    // The drawing: the clip's mcGraph, or the clip given that role (a
    // character's mcBlock, or the clip set as the clip's "mcGraph" field).
    rt::Clip* Graph() const;
    // The body block: the clip's mcBlock, or the clip set as its "mcBlock"
    // field (an item sorted like a character).
    rt::Clip* Block() const;
};
