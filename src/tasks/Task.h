#pragma once
// One step of an event list. Scene scripts create every task once through
// Friend::AddTask and then set option fields directly, or in the record of
// the task's category (Panel(), Walk(), Watch(), ...); a task is reset and run
// again each time its list runs.
//
// Unset, "" and false are distinct where the rules test them: such fields are
// std::optional. Fields that hold whatever the script gave are TaskValue.
// Texts that few tasks set are CompactText / CompactOptionalText: a pointer
// that holds nothing until the text is set; texts of a small set that every
// task holds (its category, action and modes) are SharedText.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "runtime/CompactText.h"
#include "tasks/CompactHolders.h"
#include "tasks/TaskKind.h"

class TaskMessage;

// A value as a script gave it: none, text, number or true/false.
using TaskValue = std::variant<std::monostate, std::string, double, bool>;

inline bool IsUnset(const TaskValue& v) {
    return std::holds_alternative<std::monostate>(v);
}
inline bool IsText(const TaskValue& v, const char* text) {
    const auto* s = std::get_if<std::string>(&v);
    return s && *s == text;
}

// A value that reads as another value of its task (its source; none reads
// as unset) until something writes a different one; only then does it hold
// one of its own. Several fields start as the task's value and few tasks
// change them, so no task keeps copies of its value. The source outlives
// it, and changes only where the holder is written after it (a load puts
// both).
class CopyOnWriteValue {
  public:
    CopyOnWriteValue() : source_(&Unset()) {}
    explicit CopyOnWriteValue(const TaskValue& source) : source_(&source) {}
    CopyOnWriteValue(const CopyOnWriteValue&) = delete;
    CopyOnWriteValue& operator=(const CopyOnWriteValue&) = delete;

    // Reads as source from now on.
    void follow(const TaskValue& source) {
        source_ = &source;
        own_.reset();
    }
    const TaskValue& get() const { return own_ ? *own_ : *source_; }
    operator const TaskValue&() const { return get(); }
    friend bool operator==(const CopyOnWriteValue& a, const TaskValue& b) { return a.get() == b; }
    CopyOnWriteValue& operator=(const TaskValue& v) {
        if (own_)
            *own_ = v;
        else if (v != *source_)
            own_ = std::make_unique<TaskValue>(v);
        return *this;
    }
    // Whether a value of its own is held (for tests of what a record holds).
    bool held() const { return own_ != nullptr; }

  private:
    static const TaskValue& Unset() {
        static const TaskValue unset;
        return unset;
    }
    const TaskValue* source_;
    std::unique_ptr<TaskValue> own_;
};

// One branch of a CONDITIONAL task.
class ConditionBranch {
  public:
    ConditionBranch(const std::string& conditionText, const std::string& value)
        : ConditionText(conditionText), Value(value) {}

    std::string ConditionText;  // terms joined by ";", or exactly "ELSE"
    std::string Value;          // task to start; a name no task bears starts nothing
    CompactText ItemName;
    CompactOptionalText MovieName;
    CompactOptionalText MovieName1;
    CompactOptionalText MovieName2;
    double DeltaX = 20;
    double DeltaY = 20;
    CompactText CharacterName;
    bool LiveMousePosition = false;
};

// A record of options a task holds only once something writes or reads it
// through the non-const accessor; until then the const accessor reads the
// record's defaults. Most tasks use one category's options, so this keeps
// the other categories' fields out of every task.
template <class T>
class OptionRecord {
  public:
    const T& view() const { return p_ ? *p_ : Defaults(); }
    T& edit() {
        if (!p_) p_ = std::make_unique<T>();
        return *p_;
    }
    // Whether the record was made.
    bool held() const { return p_ != nullptr; }

  private:
    static const T& Defaults() {
        static const T defaults;
        return defaults;
    }
    std::unique_ptr<T> p_;
};

// Option records of several kinds held behind one pointer: an array with a
// pointer for each record made, in the order of Records, and a mask of the
// kinds made. A task that makes no record holds no array. As with
// OptionRecord, the const accessor reads a kind's defaults until the kind is
// made.
template <class... Records>
class OptionRecordSet {
    static_assert(sizeof...(Records) <= 16);

  public:
    OptionRecordSet() = default;
    OptionRecordSet(const OptionRecordSet&) = delete;
    OptionRecordSet& operator=(const OptionRecordSet&) = delete;
    ~OptionRecordSet() {
        size_t k = 0;
        ((held<Records>() ? delete static_cast<Records*>(slots_[k++]) : void()), ...);
    }

    template <class T>
    const T& view() const {
        return held<T>() ? *static_cast<const T*>(slots_[SlotOf<T>()]) : Defaults<T>();
    }
    template <class T>
    T& edit() {
        if (!held<T>()) {
            // The grown array is made first, so that nothing leaks if it throws.
            const size_t n = std::popcount(made_), at = SlotOf<T>();
            auto grown = std::make_unique<void*[]>(n + 1);
            auto record = std::make_unique<T>();
            std::copy(slots_.get(), slots_.get() + at, grown.get());
            std::copy(slots_.get() + at, slots_.get() + n, grown.get() + at + 1);
            grown[at] = record.release();
            slots_ = std::move(grown);
            made_ |= BitOf<T>();
        }
        return *static_cast<T*>(slots_[SlotOf<T>()]);
    }
    template <class T>
    bool held() const {
        return (made_ & BitOf<T>()) != 0;
    }
    int count() const { return std::popcount(made_); }

  private:
    template <class T>
    static constexpr uint16_t BitOf() {
        static_assert((std::is_same_v<T, Records> || ...), "not a kind of this set");
        constexpr bool is[] = {std::is_same_v<T, Records>...};
        size_t k = 0;
        while (!is[k]) ++k;
        return uint16_t(1u << k);
    }
    // The array slot of a kind: the number of kinds made before it.
    template <class T>
    size_t SlotOf() const {
        return std::popcount(uint16_t(made_ & (BitOf<T>() - 1)));
    }
    template <class T>
    static const T& Defaults() {
        static const T defaults;
        return defaults;
    }
    std::unique_ptr<void*[]> slots_;
    uint16_t made_ = 0;
};

// The options of PANEL, DIALOG, SCREEN and XFILESTEXT tasks.
struct PanelOptions {
    std::string PanelText;
    int PanelDuration = 0;
    std::optional<std::string> PanelStyle;
    bool PanelAsInventoryText = false;
    std::optional<std::string> PanelPlacement;
    std::optional<bool> PanelFitToStage;
    SharedText PanelTailSide{"NONE"};
    bool PanelAtAnchor = true;
    SharedText PanelSide{"none"};
    bool PanelNearSpeaker = true;
    bool PanelAnchored = false;
    std::optional<bool> PanelAutoPlace;
    std::optional<double> PanelMarginX;
    std::optional<double> PanelOffsetY;
    std::optional<std::string> PanelHorizontalSide;
    bool PanelCloseMode = false;
    bool PanelClickClose = true;
    bool PanelLocked = false;
    bool AdjustPanelWidth = true;
    std::optional<bool> AdjustPanelPosition;
    std::optional<std::string> ReplyPoolName;
    std::string BlockName;
    bool LockDialogs = false;
    bool ShowDialogText = true;
    bool PlayVoices = false;
    std::optional<std::string> DialogAnchorPath;
    int ScreenFrames = 0;
    bool KeepSceneView = true;
    bool HideInventoryOnScreen = true;
    bool ShowScreenBackground = true;
    bool ScreenClickClose = true;
    bool AutoHideScreen = true;
    std::string XFilesText;
    int XFilesHoldFrames = 0;
    bool XFilesFadeOut = false;
};

// The options of SCENE and FINISH_GAME tasks.
struct SceneChangeOptions {
    bool Transition = false;
    SharedText TransitionSpeed{"NORMAL"};
    bool TransitionFade = false;
    std::string BlackFadeStep;
    bool HideFramesAfterFade = false;
    bool KeepCharacterAlpha = true;
    bool ApplyToCurrentScene = true;
    bool SetAsPreviousMusic = false;
    bool KeepAsSceneMusic = true;
    bool WithSceneMusic = true;
    bool MigrateCurChar = true;
    bool ShowCurrentCharacter = true;
    std::string SceneGroupName;
    std::string FamilyName;
    std::string EndFrame;
    std::string SceneRef = "Scene 2";
    std::optional<bool> PlayFinalMusic;
};

// The options of WALK and MOVE tasks.
struct WalkOptions {
    SharedText WalkPace{"NORMAL"};
    bool AbortIfUnreachable = true;
    std::optional<bool> InstantWalk;
    bool BringCharacterToScene = true;
    bool FaceEachOther = true;
    bool TurnTargetCharacter = true;
    bool ApproachFromSide = true;
    bool ApproachFromAbove = false;
    bool ApproachMargin = true;
    std::optional<std::string> DestinationFilter;
    bool UseTargetPoint = true;
    SharedText MoveMode{"DIRECT"};
    double MoveOffsetX = 0;
    double MoveOffsetY = 0;
    bool FollowPointer = false;
    std::string TargetItemName;
    std::optional<std::string> TargetClipPath;
    std::optional<bool> ProcessProximity;
};

// The options of ITEM and MOVIE tasks. The fields that start as the task's
// value read it until written (CopyOnWriteValue).
struct MovieOptions {
    SharedText PlayMode{"ASYNC"};
    SharedText ItemAction;
    CopyOnWriteValue ItemValue;
    SharedText GraphFrameMode{"STOP"};
    CopyOnWriteValue MovieVisible;
    SharedText AlphaMode{"DIRECT"};
    double AlphaFrom = 0;
    double AlphaTo = 100;
    std::optional<double> AlphaFrames;
    std::optional<double> RotationAmount;
    double ResizeWidth = 10;
    double ResizeHeight = 10;
    std::optional<double> ResizeScaleX;
    std::optional<double> ResizeScaleY;
    bool SyncShadow = false;
    bool RefreshInventory = true;
    CopyOnWriteValue FriendName;
    CopyOnWriteValue SecondValue;  // unset until written
};

// The options of INVENTORY tasks.
struct InventoryOptions {
    CopyOnWriteValue InventoryOperation;  // the task's value until written
    bool PlayAddItemSound = true;
    bool ForceAddItemSound = false;
    bool ResetMultipleCount = false;
    std::optional<bool> MoveToFront;
    std::optional<std::string> Owner;
    std::optional<int> InvMultipleCount;
};

// The options of CHECK_EVENT tasks.
struct WatchOptions {
    std::string EnableFlag;
    std::string DisableFlag;
    bool AutoStart = false;
    bool OnlyInOwnScene = true;
    ::Scene* WatchScene = nullptr;
    bool CheckOnlyInDelays = false;
    std::string CheckDelayNames;
    std::string SkipDuringDelays;
    std::optional<std::vector<std::string>> SkipDelayList;  // unset until parsed
    std::string SkipDuringItems;
    std::optional<std::vector<std::string>> SkipItemList;
    std::string FiredFlag;
    std::string FiredFlags;
    std::string RequiredFlag;
    std::string ForbiddenFlag;
    std::string XValueClipPath;
    double XValueTarget = 0;
    std::string HitMovieName;
    std::string HitClipPath1;
    std::string HitClipPath2;
    bool HitByPoint = false;
    ScenePoint HitPoint;
    std::string FacingClipPath;
    std::string RequiredFacing;
    std::string FrameClipPath;
    int FrameFrom = 0;
    int FrameTo = 0;
    bool InvertFrameRange = false;
    std::string PauseFlag;
    std::optional<std::string> OnFire;
    double TimerSeconds = 0;
    rt::ClipRef mcTimer;
    rt::ClipRef mcTimerB;
    bool LaunchAsFreeFlow = false;
    bool AbortCurrentFlowOnly = false;
    bool TickOnly = false;  // this start only counts the countdown down (set by Execute)
};

// The options of MOUSE_STATE tasks.
struct MouseStateOptions {
    CopyOnWriteValue MouseStateValue;  // the task's value until written
    PointerBlocks Blocks;              // the set that the actions DISABLED and CHARACTER_DISABLED copy
    std::string DraggableItems;        // the usable carried items that the action INVENTORY puts in force
};

// The options of MENUSCENE tasks.
struct MenuSceneOptions {
    std::string MouthTask;
    std::string HandTask;
    std::string EyeTask;
};

// The options of FUNCTION, JUMP_FRIEND and CHARACTER tasks.
struct CallOptions {
    std::optional<std::string> FunctionName;
    std::string FrontClipName;
    std::string BackClipName;
    std::string TargetFriendName;
    std::string EventStartTask;
    std::string SortRuleName;
    bool AllCharacterScenes = true;
    bool HideInOldScene = true;
};

// Options of any category that few tasks set: a task of the list to reset,
// and the pointer left as it is, when the task starts or finishes.
struct StartFinishOptions {
    std::string ResetTaskOnStart;
    std::string ResetTaskOnFinish;
    TaskValue KeepMouseOnStart;
    TaskValue KeepMouseOnFinish;
};

// The run state of the tweens of MOVE, ITEM and MOVIE tasks (moves, turns,
// resizes) and of ZOOM tasks, held by the tasks that run one.
struct TweenState {
    // ---- MOVE
    rt::ClipRef TargetMovie;
    rt::ClipRef MovingClip;
    double DistanceX = 0, DistanceY = 0;
    std::optional<double> TargetX, TargetY;
    double CurrentX = 0, CurrentY = 0;
    // ---- ITEM and MOVIE
    std::optional<double> DeltaRotate, InitialRotation, CurRotation, FinalRotation;
    std::optional<double> TargetWidth, TargetHeight, DeltaWidth, DeltaHeight;
    // ---- ZOOM
    bool ZoomFromCentre = false;
    int CurZoomFrame = 0;
    int ZoomFrames = 0;
    double TargetXScale = 0, TargetYScale = 0;
    double DeltaXScale = 0, DeltaYScale = 0;
};

// Fields of a few categories that most tasks never set: the character a
// WATCH or WALK task turns to or walks to, ACTION's own list, a SCENE name
// written with variables, POSITION's kind, the keypad's digit count, and a
// value kept only for saved games.
struct SeldomFields {
    std::optional<std::string> OrientationAction;
    TaskValue ActionName;
    std::optional<std::string> SceneNameVar;
    std::optional<std::string> PositionType;
    std::optional<std::string> EntryCode;
    TaskValue AsyncItem;  // saved only
    std::string TargetCharacterMovieName;
    ::MovieCharacter* TargetMovieCharacter = nullptr;
    rt::ClipRef TargetCharMovie;
};

class Task {
  public:
    // Task states, saved with the game.
    static constexpr int StateIdle = 0;
    static constexpr int StateStarted = 1;
    static constexpr int StateTerrain = 2;
    static constexpr int StateDone = 3;
    static constexpr int StateEndWait = 4;
    static constexpr int StatePerFrame = 10;
    static constexpr int StateTerrainPending = 20;

    // Frames of delay per unit of a DELAY task's value.
    static constexpr int DelayFramesPerSecond = 15;

    Task(const std::string& id, const std::string& category, const std::string& action,
         const TaskValue& value, Friend* parentFriend, const std::string& predecessor);

    // ---- Identity and ownership ---------------------------------------
    std::string ID;
    // The category text, kept for logs and saved games; the engine tests Kind.
    // Change both together, through SetCategory.
    SharedText Category;
    TaskKind Kind = TaskKind::Unknown;
    bool IsStartTask = false;  // started with its list (predecessor START or START_INV)
    int Index = 0;
    SharedText Action;
    TaskValue val;
    Friend* ParentFriend = nullptr;

    // ---- Links to other tasks -----------------------------------------
    SharedText LaunchMode{"NORMAL"};
    // The counts of the lists below, kept side by side.
    int AfterCount = 0;
    int AfterAnyCount = 0;
    int nConditions = 0;
    int MenuOptionCount = 0;
    OneInPlaceList<std::string> AfterNames;  // 0-based
    OneInPlaceList<Task*> AfterTasks;        // 0-based; nullptr where no task has the name
    // The lists below are set by few tasks (see CompactList).
    CompactList<std::string> AfterAnyNames;                    // 0-based
    CompactList<Task*> AfterAnyTasks;                          // 0-based
    CompactList<std::shared_ptr<ConditionBranch>> Conditions;  // 0-based
    // 1-based once an option is added; empty (no slot 0) until then.
    CompactList<std::shared_ptr<TaskMessage>> MenuOptions;

    // ---- Run state ----------------------------------------------------
    int State = StateIdle;
    int StartFrame = 0;
    int WaitFramesAtEnd = 0;
    int EndWaitFrames = 0;
    int curWaitFramesAtEnd = 0;
    int RefreshTerrainState = 1;  // 2 once a script wrote RefreshTerrain
    int CanStopMode = 1;          // 2 once CanStop was written
    bool pRefreshTerrain = false;
    bool WaitTerrainUntilFinish = false;
    bool pCanStop = false;
    bool KeepX = false, KeepY = false;
    bool UnblockMouseOnStart = false;
    bool BlockMouseOnStart = false;
    bool UnblockMouseOnFinish = false;
    bool BlockMouseOnFinish = false;
    bool ReleaseInputOnStart = false;
    // Options kept here beside the flags above, where they fill the record's
    // padding: a common one, and one read by the pointer dispatcher.
    bool UpdateDepthOrder = true;
    bool FaceTarget = true;

    // ---- The object acted on, common options --------------------------
    CompactOptionalText ItemName;
    ::Item* Item = nullptr;        // resolved by the handler
    CompactOptionalText ItemText;  // an object name a script placed in Item
    CompactText CharacterName;
    ::Item* ItemCharacter = nullptr;
    CopyOnWriteValue SceneName{val};  // the value, until a scene name is written
    CompactText Position;
    CompactOptionalText Orientation;
    CompactOptionalText Expresion;

    // ---- Texts (their count, nMessages, sits further down) ------------
    CompactList<std::string, 1> Messages;  // 1-based; slot 0 holds nothing

    // ---- SOUND --------------------------------------------------------
    CompactText SoundName;
    int SoundLoops = 1;
    int SilentWait = 0;
    int StalledFrames = 0;
    bool StopAllAudio = false;
    bool IgnoreSoundVolume = false;
    bool PlayingSound = false;
    std::shared_ptr<rt::SoundChannel> SoundChannel;
    CompactText PlayingSoundID;
    double PlayingSoundPosition = 0;
    double LastSoundPosition = -1;

    // ---- XFILESTEXT ---------------------------------------------------
    double DeltaAlpha = 0;
    int curCharXFiles = 0;
    int CharXFileDelay = 0;
    int CharXFileCurDelay = 0;
    int TextoXFilesCurDelay = 0;

    // ---- SCREEN -------------------------------------------------------
    int CurScreenDelay = 0;

    // ---- WALK ---------------------------------------------------------
    std::optional<bool> ReleaseNearBases;          // completed at link time
    std::optional<bool> FreeTargetPointIfBlocked;  // completed at link time
    CompactText CharacterMovieName;

    // ---- MENUSCENE, MENU_INVENTORY ------------------------------------
    CompactClipRef mcMenuScene;
    CompactClipRef mcMenuInv;

    // ---- Offsets: a PANEL's from its anchor, a tween's step --------------
    double DeltaX = 0, DeltaY = 0;

    // ---- ITEM and MOVIE -----------------------------------------------
    CompactText FrameLabel;
    CompactText MovieName;
    CompactClipRef mcTarget;
    CompactClipRef CurrentMovie;
    CompactClipRef AniMovieTarget;

    // ---- CHECK_EVENT --------------------------------------------------
    bool HasEnableAction = false;
    bool HasDisableAction = false;
    bool Waiting = false;
    int CheckCode = 0;
    SharedText TimerState{"S"};
    int TimerCounter = 0;
    int TimerFrameCounter = 0;

    // ---- DELAY and launches -------------------------------------------
    CompactOptionalText FriendToLunch;  // name of the event list to launch
    int DelayFrames = 0;

    // ---- WAIT_FOR_ACTION, ACTION --------------------------------------
    int MaxWaitForActionFrames = 0;
    int CurWaitForActionFrames = 0;
    int nMessages = 0;  // of Messages

    // ---- VAR ----------------------------------------------------------
    CompactText VarValue;

    // ---- ZOOM ---------------------------------------------------------
    ::Scene* Scene = nullptr;

    // ---- Category options (see OptionRecordSet) ------------------------
    PanelOptions& Panel() { return options_.edit<PanelOptions>(); }
    const PanelOptions& Panel() const { return options_.view<PanelOptions>(); }
    SceneChangeOptions& SceneChange() { return options_.edit<SceneChangeOptions>(); }
    const SceneChangeOptions& SceneChange() const { return options_.view<SceneChangeOptions>(); }
    WalkOptions& Walk() { return options_.edit<WalkOptions>(); }
    const WalkOptions& Walk() const { return options_.view<WalkOptions>(); }
    MovieOptions& Movie() { return options_.edit<MovieOptions>(); }
    const MovieOptions& Movie() const { return options_.view<MovieOptions>(); }
    InventoryOptions& Inventory() { return options_.edit<InventoryOptions>(); }
    const InventoryOptions& Inventory() const { return options_.view<InventoryOptions>(); }
    WatchOptions& Watch() { return options_.edit<WatchOptions>(); }
    const WatchOptions& Watch() const { return options_.view<WatchOptions>(); }
    MouseStateOptions& MouseState() { return options_.edit<MouseStateOptions>(); }
    const MouseStateOptions& MouseState() const { return options_.view<MouseStateOptions>(); }
    MenuSceneOptions& Menu() { return options_.edit<MenuSceneOptions>(); }
    const MenuSceneOptions& Menu() const { return options_.view<MenuSceneOptions>(); }
    CallOptions& Call() { return options_.edit<CallOptions>(); }
    const CallOptions& Call() const { return options_.view<CallOptions>(); }
    StartFinishOptions& StartFinish() { return options_.edit<StartFinishOptions>(); }
    const StartFinishOptions& StartFinish() const { return options_.view<StartFinishOptions>(); }
    TweenState& Tween() { return tween.edit(); }
    const TweenState& Tween() const { return tween.view(); }
    SeldomFields& Seldom() { return seldom.edit(); }
    const SeldomFields& Seldom() const { return seldom.view(); }
    // The option records this task made (for tests of what a task holds).
    int OptionRecordsHeld() const;

    // Public for the saved record's rows, which read them without making
    // them; code goes through Tween() and Seldom().
    OptionRecord<TweenState> tween;
    OptionRecord<SeldomFields> seldom;

    // ---- Building -----------------------------------------------------
    // Appends the text of the next language; PANEL and XFILESTEXT show it
    // when it is the current language's.
    void AddTranslation(const std::string& text);
    ConditionBranch* AddCondition(const std::string& conditionText, const std::string& target);
    void AddAfterAnyTask(const std::string& name);
    // The menu-option factory of MENUSCENE and MENU_INVENTORY tasks.
    TaskMessage* AddMenuOption(const std::string& text, const std::string& value);

    void SetCategory(const std::string& category) {
        Category = category;
        Kind = KindOfCategory(category);
    }

    bool CanStop() const { return pCanStop; }
    void SetCanStop(bool value) {
        pCanStop = value;
        CanStopMode = 2;
    }
    bool RefreshTerrain() const { return pRefreshTerrain; }
    void SetRefreshTerrain(bool value) {
        pRefreshTerrain = value;
        RefreshTerrainState = 2;
    }

    // ---- Execution (defined with the task execution cycle) ------------
    // fromCheck: the watcher pass only keeps a watcher's timer counting.
    void Execute(bool fromCheck = false);
    void FinishTask(bool keepPosition = false);
    void Process();
    void LaunchTask(const std::string& name);
    void SoundWatchdog();
    void StopSound();
    void ResumeSound();
    void RemoveSoundListener();
    // A watcher (CHECK_EVENT) is armed by its enable flag and disarmed by its
    // disable flag; a TIMER watcher counts down from TimerSeconds.
    void ArmCheck();
    void DisarmCheck();
    bool InCheckDelay() const;
    void ResetTimer();
    void StartTimer();
    void PauseTimer() { TimerState = "P"; }
    void ResumeTimer() { TimerState = "E"; }
    void StopTimer();
    // The seconds left as "mm:ss".
    std::string TimerText() const;

    // ---- Watcher skip lists -------------------------------------------
    // An empty own text takes the given one; a non-empty text becomes the
    // list of its ";"-separated parts.
    void SetSkipDuringDelays(const std::string& text);
    void SetSkipDuringItems(const std::string& text);
    // The blocking flow is one of the listed event lists / belongs to one of
    // the listed items.
    bool InSkipDelay() const;
    bool InSkipItem() const;

  private:
    OptionRecordSet<PanelOptions, SceneChangeOptions, WalkOptions, MovieOptions, InventoryOptions,
                    WatchOptions, MouseStateOptions, MenuSceneOptions, CallOptions, StartFinishOptions>
        options_;
};
