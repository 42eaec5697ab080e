#pragma once
// The engine's whole global state, in one record.
//
// Every subsystem reads and writes these fields directly as `Engine.<field>`;
// the engine's operations are free functions declared next to their subsystem
// (Factories.h, HaltEngine.h, MovieCharacters.h, ...). A new game and every
// test start from the defaults with one statement: ResetEngine().
//
// Registries are 1-based: slot 0 stays empty, the counter is the last used
// slot, and objects are only appended (their slot is their saved identity).
// The registries own their objects; every other reference is a plain pointer.
// Lists of other 1-based kinds also keep an empty slot 0; 0-based lists say so.
//
// Constants (the game-state codes, the saved-text separators, fixed timings)
// are `static constexpr` members: read as `Engine.<name>` like the fields,
// never written and never saved.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PointerBlocks.h"
#include "runtime/ClipRef.h"

namespace rt {
class Clip;
class Timer;
class SoundChannel;
class NetworkMonitor;
}  // namespace rt

class Scene;
class Item;
class Friend;
class Task;
class MovieCharacter;
class SortRule;
class SceneGroup;
class Minigame;
class Voice;
class Dialog;
class Gesture;
class BlockAdmin;
class CharacterMessage;
class LanguageEntry;
class ItemFamily;
class ReplyPool;
class RepeatTracker;
class CodeStore;
class TipManager;

// A point or rectangle in some clip's coordinates.
struct ScenePoint {
    double x = 0;
    double y = 0;
};
struct SceneRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// The shared out-record of the grid cell conversions.
struct GridCellRecord {
    int Row = 0;
    int Col = 0;
    double x = 0;
    double y = 0;
};

// A clip bound to a variable: it shows the frame that the variable names.
struct VarClipBinding {
    std::string ClipPath;  // dotted path from the root clip
    std::string VarName;
};

// What a saved game keeps of one pop-up clip: its geometry, look and text, each
// unset until first captured. Saved under "<clip>_<field>" ("mcPopUp2_font_size").
struct PopUpMirror {
    bool visible = false;
    std::optional<double> x, y, height, width;
    std::optional<bool> fondo, rounded, shadow;
    std::optional<std::string> texto;
    std::optional<double> font_size;
};

template <class T>
using Registry = std::vector<std::shared_ptr<T>>;  // slot 0 empty

template <class T>
Registry<T> EmptyRegistry() {
    return Registry<T>(1);
}

template <class T>
std::vector<T> OneBased() {
    return std::vector<T>(1);
}

struct EngineState {
    // ---- Registries and name texts ------------------------------------
    Registry<Scene> Scenes = EmptyRegistry<Scene>();
    int nScenes = 0;
    Registry<Item> Items = EmptyRegistry<Item>();
    int nItems = 0;
    Registry<Friend> Friends = EmptyRegistry<Friend>();
    int nFriends = 0;
    Registry<Task> Tasks = EmptyRegistry<Task>();
    int nTasks = 0;
    Registry<MovieCharacter> MovieCharacters = EmptyRegistry<MovieCharacter>();
    int nMovieCharacters = 0;
    Registry<Voice> Voices = EmptyRegistry<Voice>();
    int nVoices = 0;
    Registry<SortRule> SortRules = EmptyRegistry<SortRule>();
    int nSortRules = 0;
    Registry<Dialog> Dialogs = EmptyRegistry<Dialog>();
    int nDialogs = 0;
    Registry<Gesture> Gestures = EmptyRegistry<Gesture>();
    int nGestures = 0;
    Registry<Minigame> Minigames = EmptyRegistry<Minigame>();
    int nMinigames = 0;
    Registry<SceneGroup> SceneGroups = EmptyRegistry<SceneGroup>();
    int nSceneGroups = 0;

    std::string SceneNamesText;
    std::string ItemIdsText;
    std::string FriendIdsText;
    std::string TaskIdsText;
    std::string MovieCharacterNamesText;
    std::string SortRuleIdsText;
    std::string MinigameNamesText;
    std::string SceneGroupNamesText;
    std::string BlockIdsText = "|";

    // ---- Current scene and scene building -----------------------------
    Scene* curScene = nullptr;
    int curSceneIndex = 0;  // saved mirror of curScene's slot
    bool AnyItemAdded = false;
    bool ContentErrorFound = false;
    // The first content error found while the scene scripts run.
    std::string ContentErrorText;
    int i = 0;  // the engine's two shared loop counters (saved)
    int j = 0;

    // ---- Dynamic variables --------------------------------------------
    std::vector<std::string> DynamicVars = OneBased<std::string>();
    std::vector<std::string> DynamicVarsValue = OneBased<std::string>();
    int nDynamicVars = 0;

    // ---- Start-up load ------------------------------------------------
    int LoadStepIndex = 1;
    static constexpr int LastLoadStep = 19;
    int BatchIndex = 0;
    double SliceStartTime = 0;
    double TimeSliceMs = 100;
    std::string StartCharacterClipName;
    std::vector<Scene*> TriggerScenes = OneBased<Scene*>();
    int nTriggerScenes = 0;
    Friend* SkipIntroFriend = nullptr;
    rt::ClipRef LoadingClip;

    // ---- Character registry and dialog window -------------------------
    rt::ClipRef DialogWindowClip;

    // ---- Hint picture, audio probe, menu music ------------------------
    int CurrentHint = 0;
    std::vector<int> HintShowCounts = OneBased<int>();
    std::vector<int> HintsShown = OneBased<int>();
    std::vector<std::string> HintLinks = OneBased<std::string>();
    bool AudioWorks = false;
    std::shared_ptr<rt::SoundChannel> AudioProbeChannel;
    std::shared_ptr<rt::SoundChannel> MenuMusicChannel;
    bool MenuMusicOn = false;

    // ---- Interstitial time-out and simulated advertisements -----------
    std::shared_ptr<rt::Timer> InterstitialTimeoutTimer;
    static constexpr double InterstitialTimeoutSeconds = 15;
    // The load of the interstitial or rewarded video ran out of time: a late
    // loaded event only marks it ready.
    bool InterstitialTimedOut = false;
    bool RewardTimedOut = false;
    bool RewardRequested = false;
    bool RewardHandled = false;
    bool AdOnScreen = false;

    // ---- Frame loop, autosave, walk-grid phase, save/load switches ----
    bool CanProcessExitFrame = false;
    bool CanProcessExitFrame3 = false;
    bool ProcessingExitFrame = false;
    int NewVersion = 0;   // the play-frame counter
    int NewVersion2 = 0;  // the score timer in frames
    static constexpr double AutoSaveSeconds = 720;
    static constexpr double AutoSaveGraceSeconds = 60;
    bool AutoSavePending = false;
    double LastSaveTime = 0;
    int GridSceneIndex = 1;
    int GridItemCount = 0;
    bool ResumedFromSave = false;
    static constexpr double OffscreenY = -800;  // minus the stage width
    bool ProcessScoreTimer = true;
    bool TimerRunning = false;
    int NewVersionSaved = 0;
    bool UseTerrainMaps = true;
    bool SkipWalkGrids = false;
    int TerrainUploadPhase = 0;
    int TerrainUploadIndex = 1;
    int ItemBaseUploadPhase = 0;
    int ItemBaseUploadIndex = 1;
    bool DialogAdminPending = true;
    bool SavingGame = false;
    int SavingState = -1;
    int SavingStateEnd = -2;
    bool LoadingGame = false;
    int LoadingState = -1;
    int LoadingStateEnd = -2;
    bool LoadingWait = false;
    bool CanAutoSave = false;
    bool AutoSaveAvailable = true;
    bool JustProcessMiniGames = false;

    // ---- Engine set-up ------------------------------------------------
    bool Started = false;
    bool NewGameStarted = false;  // a new game, not a continued one; never cleared in a run
    bool FastPanel = false;
    Item* DummyItem = nullptr;
    Friend* DummyFriend = nullptr;
    Task* DummyTask = nullptr;
    std::shared_ptr<CharacterMessage> DefaultMessage;
    double PopUpTextWidth = 0;
    double PopUp2TextWidth = 0;
    double PopUp3TextWidth = 0;
    double DefaultFrameRate = 25;
    double GameFrameRate = 0;
    rt::ClipRef SkipIntroText;
    std::string SavedGameVersion;

    // ---- Game states and pausing --------------------------------------
    static constexpr int GameStateIntro = 100;
    static constexpr int GameStatePlaying = 101;
    static constexpr int GameStatePaused = 102;
    int GameState = GameStateIntro;
    bool PauseRequested = false;
    int PauseRequestFrames = 0;
    bool PausingToMenu = false;
    bool ResumingFromMenu = false;
    int PauseStepState = 0;
    double VolumeBeforePause = 1;
    bool PauseOnDeactivatePending = false;
    bool PauseWithoutMenu = false;
    bool HintPauseMode = false;
    bool HasGameLoader = false;
    bool IsHintButtonVisible = false;
    bool ShowMenuAfterSave = false;
    bool ExitAfterSave = false;
    bool BugReportAfterSave = false;
    bool SaveOnPausePending = false;
    int SaveOnPauseFrames = 0;
    Task* RequestAdTask = nullptr;
    Task* ShowAdTask = nullptr;
    bool InPrevAdIntroTimer = false;
    bool InAdIntroTimer = false;
    bool InShowingAdTimeoutTimer = false;
    std::vector<rt::ClipRef> PausedClips = OneBased<rt::ClipRef>();
    std::vector<int> PausedClipFrames = OneBased<int>();
    int nPausedClips = 0;
    std::vector<Task*> SoundTasks = OneBased<Task*>();
    int nSoundTasks = 0;

    // ---- Beginning, finishing, halting; pointer blocks ----------------
    bool GameOver = false;
    double Puntaje = 0;
    double pais = 0;
    std::string EndFrame;
    std::string SceneRef;
    bool MouseBlocked = false;
    bool MouseDisabled = false;
    PointerBlocks Blocks;  // the set in force

    // ---- Scene music --------------------------------------------------
    std::shared_ptr<rt::SoundChannel> AmbientSoundChannel;
    bool PlayingSceneMusic = false;
    std::string PrevAmbSound;
    bool AmbientSoundOn = true;

    // ---- Flow scheduler and launching ---------------------------------
    Friend* curFlowFriend = nullptr;
    std::vector<Friend*> FreeFlows = OneBased<Friend*>();
    int nFreeFlows = 0;
    int nRunningFlows = 0;
    Friend* FriendToLunch = nullptr;
    int curFramesDelay = 0;
    int TotalFramesDelay = 0;
    Task* WalkTask = nullptr;
    Task* DialogTask = nullptr;
    Task* ScreenTask = nullptr;
    Task* MenuSceneTask = nullptr;
    Task* MenuInvTask = nullptr;
    Task* SceneChangeTask = nullptr;
    Task* PanelTask = nullptr;
    Task* PanelTaskFreeFlow = nullptr;
    Scene* PrevScene = nullptr;
    rt::ClipRef curMovieScreen;
    Task* TaskItemRestriction = nullptr;
    std::vector<std::string> ItemsEnabled = OneBased<std::string>();
    int nItemsEnabled = 0;
    double ReleaseXMouse = 0;
    double ReleaseYMouse = 0;
    bool AbortFlowRequested = false;
    bool VelmoraSmallMaskVisible = false;
    bool VelmoraLargeMaskVisible = false;
    Friend* NoFriendHandle = nullptr;

    // ---- Flags and clip conditions ------------------------------------
    std::vector<std::string> Actions;  // 0-based
    int nActions = 0;
    std::vector<MovieCharacter*> ConditionCharacters = OneBased<MovieCharacter*>();
    int nConditionCharacters = 0;
    std::vector<Item*> ConditionItems = OneBased<Item*>();
    int nConditionItems = 0;
    std::vector<MovieCharacter*> WalkingMovieCharacters = OneBased<MovieCharacter*>();
    int nWalkingMovieCharacters = 0;
    bool MouseStateCharacterMode = false;

    // ---- Value resolution, item index and grid cells ------------------
    std::optional<std::string> ResolveCacheText;
    std::vector<std::string> ResolveStack;
    std::string LastVarLookupName;
    GridCellRecord Parts;

    // ---- Character placement ------------------------------------------
    std::optional<std::string> StartSceneName;
    bool PremiumNewGame = false;

    // ---- Start-up environment -----------------------------------------
    rt::NetworkMonitor* NetMonitor = nullptr;  // the device's monitor, once probed
    uint64_t NetProbe = 0;                     // the probe that has not answered yet
    double NetProbeStartMs = -1;               // when the last probe began; -1 before any
    std::function<void(bool)> NetProbeWaiter;  // the player's request that waits for NetProbe
    bool FirstNetworkStatus = true;
    bool TouchMode = false;

    // ---- Walking, paths, perspective and depth around the walker ------
    // swWalking, curWalking, curWalkMode, MouseX/MouseY and the two walk
    // counters only carry a walk state in saved games: walking keeps its own
    // in each character, and the pointer is the stage's.
    bool swWalking = false;
    int curWalking = -1;
    int StartRow = 0;
    int StartCol = 0;
    int EndRow = 0;
    int EndCol = 0;
    std::string curWalkMode;
    double MouseX = 0;
    double MouseY = 0;
    int VWalkCounter = 0;
    int HWalkCounter = 0;
    double DeltaX = 0;
    double DeltaY = 0;
    bool InstantArrowWalks = true;
    bool CheckProximity = true;
    rt::ClipRef CurWalkingMovie;
    bool CheckVisibilityEnterFrame = false;
    bool VisibilityDisabled = false;
    bool MultiCharacterMode = false;
    bool CharacterAlwaysForward = false;
    bool CharacterAlwaysBackward = false;
    bool swDrag = false;

    // ---- Pop-up timing and clip utilities -----------------------------
    int curDelay = 0;
    int curDelayTexto = 0;
    int curDelayFreeFlow = 0;
    int curDelayTextoFreeFlow = 0;
    std::string LastPopUpSource;
    std::string LastPopUpSourceFreeFlow;
    std::vector<int> RecordedClipFrames;  // 0-based
    std::vector<int> CurrentClipFrames;   // 0-based
    int RecordedClipIndex = 0;
    bool mcTimerVisible = false;
    bool mcTimerBVisible = false;
    bool mcTimerVisible2 = false;
    std::optional<double> mcTimerAlpha;
    std::optional<double> mcTimerBAlpha;
    std::optional<double> mcTimerAlpha2;
    std::optional<std::string> mcTimerBText;
    std::string mcTimerText;
    std::string mcTimerText2;
    bool btnContinuarVisible = false;
    bool btnAlcanzarVisible = false;
    bool btnPausarVisible = false;

    // ---- Item cells, scene groups, inventory, dialogs -----------------
    static constexpr int RowsPerPass = 5;
    std::string LastSceneGroupUsed;
    bool SobreItem = false;
    std::shared_ptr<BlockAdmin> DialogAdmin;
    bool DialogsLocked = false;
    std::vector<std::string> Answers = OneBased<std::string>();
    int nAnswers = 0;

    // ---- Tester uploads -----------------------------------------------
    std::vector<std::shared_ptr<void>> TerrainUploadLoaders;
    std::shared_ptr<void> FastTestingLoader;
    std::vector<std::shared_ptr<void>> ItemBaseUploadLoaders;
    bool ItemBaseUploadStarted = false;

    // ---- Task runtime -------------------------------------------------
    Task* SoundTask = nullptr;
    Task* DelayTask = nullptr;
    Task* TimerTask = nullptr;
    Scene* NewScene = nullptr;
    Scene* ActivatedScene = nullptr;
    MovieCharacter* LastActiveMovieChar = nullptr;
    int LastCheckEventDelayFrame = 0;
    double SceneMusicVolume = 1;
    bool PlayFinalMusic = true;
    std::shared_ptr<RepeatTracker> Repeats;
    bool RepeatTrackingOn = false;  // the inventory records its drops in Repeats
    bool PoolCounterState = false;  // counting reply pools wait for failed drops
    double LastAdTime = 0;
    static constexpr double MinSecondsBetweenAds = 30;
    bool FastTestingOn = false;

    // ---- Tip button ---------------------------------------------------
    std::shared_ptr<TipManager> ActiveTipManager;

    // ---- Hint registry ------------------------------------------------
    int nHints = 0;
    std::vector<std::string> HintNames = OneBased<std::string>();
    std::vector<std::string> HintConditions = OneBased<std::string>();
    std::vector<std::string> InventoryHints = OneBased<std::string>();
    int nInventoryHints = 0;
    static constexpr std::string_view InInventoryPrefix = "IN_INVENTORY@";

    // ---- Advertising glue (timers made by the glue: 1000, 500, 4000 ms)
    std::shared_ptr<rt::Timer> PreAdIntroTimer;
    std::shared_ptr<rt::Timer> AdIntroTimer;
    std::shared_ptr<rt::Timer> AdShowTimer;
    bool ForceAutoSaveAd = false;
    bool PreRollAdDone = false;
    bool AdShowTimedOut = false;  // an interstitial never reported being shown; kept for the run

    // ---- Settings, files and versions ---------------------------------
    bool SoundEffectsOn = true;
    bool AutoSaveOn = true;
    double TextTime = 1;
    double SavedVolume = 1;
    std::string StorageFolder;
    std::string GameFolder;
    std::string PathSeparator;
    bool StorageReady = false;
    std::string GameVersionFileText;
    std::string FirstPlayedRelease;  // the release the saved game was begun in
    bool OldVersionFile = false;     // game_version.txt had the older one-field form
    double SavedVersion = 0;
    double FirstPlayedVersion = 0;
    bool PageSuppliedLanguage = true;
    std::vector<std::shared_ptr<CodeStore>> CodeStores = OneBased<std::shared_ptr<CodeStore>>();
    int nCodeStores = 0;

    // ---- Pop-up mirrors, one per pop-up clip ---------------------------
    PopUpMirror mcPopUp, mcPopUp2, mcPopUp3;

    // ---- Screens, languages and pointer -------------------------------
    rt::ClipRef PresentationClip;
    rt::ClipRef ExitMenuClip;
    rt::ClipRef PrivacyWindowClip;
    bool SkipIntroVisible = false;
    std::vector<std::shared_ptr<LanguageEntry>> LanguageTable = OneBased<std::shared_ptr<LanguageEntry>>();
    int nLanguages = 0;
    int LanguageIndex = 0;
    std::string LanguageLetter;
    bool MouseIsDown = false;
    bool HoverCharacterOnly = false;
    rt::ClipRef LastMovieScreen;
    std::string TextoIngresoCodigo;
    std::string CodigoIngresado;
    std::vector<std::shared_ptr<ReplyPool>> ReplyPools = OneBased<std::shared_ptr<ReplyPool>>();
    std::vector<std::shared_ptr<ItemFamily>> ItemFamilies = OneBased<std::shared_ptr<ItemFamily>>();
    int nItemFamilies = 0;
    bool HowToPlayFromMenu = false;
    std::string ApplicationId;
    int SlotCount = 0;
    double ScreenHeight = 0;
    double ScreenWidth = 0;
    std::shared_ptr<rt::Timer> RewardTimeoutTimer;
    static constexpr double RewardTimeoutSeconds = 15;
    static constexpr double RewardWaitSeconds = 5;
    std::vector<std::string> FastTestFrameKeys = OneBased<std::string>();
    std::vector<int> FastTestFrames = OneBased<int>();
    int nFastTestFrames = 0;

    // ---- App life-cycle and back key ----------------------------------
    bool AppActive = true;
    bool NativeApp = false;
    std::string DesktopFolder;
    bool FastBackPress = false;
    double LastBackPressTime = 0;
    int FastBackPressCount = 0;
    int FastBackPressTotal = 0;
    bool ExitOnBackWhenGameOver = false;

    // ---- Saved-game texts and slots -----------------------------------
    std::string SaveText;
    // The pieces a load step reads in slices, viewing a parsed slot entry or
    // SaveLinesText (the text the step read, when nothing else keeps it).
    std::vector<std::string_view> SaveLines;
    std::string SaveLinesText;
    std::string PlayerName = "Player1";
    std::string SlotFolder;
    std::string SlotText;
    bool SingleSlotMode = true;
    int SlotEntryCount = 0;
    std::vector<std::string> SlotEntryNames;
    std::vector<std::string> SlotEntries;  // 0-based, beside SlotEntryNames
    bool IdListsSaved = false;
    bool PropertyOrderSaved = false;
    bool HintsCacheFound = false;

    // ---- Saved-text separators ----------------------------------------
    static constexpr std::string_view TagSeparator = "_%";
    static constexpr int TagSeparatorLength = static_cast<int>(TagSeparator.size());
    static constexpr std::string_view ArrayTagSeparator = "_&";
    static constexpr std::string_view ArrayItemSeparator = "_#";
    static constexpr std::string_view ArrayEndMark = "_\xC2\xB0";
    static constexpr std::string_view TaskRecordSeparator = "%&%";
    static constexpr std::string_view RecordEndMark = "#@&";
    static constexpr std::string_view FieldGroupSeparator = "|@|";
    static constexpr std::string_view DegreeSeparator = "\xC2\xB0";
    static constexpr std::string_view ValueSeparator = "$";
    static constexpr std::string_view SlotSeparator = "_$#|_";
    static constexpr std::string_view SlotFieldSeparator = "_$|#_";
    static constexpr std::string_view RecordBreak = "\r\n";
    static constexpr std::string_view EntrySeparator = "\r\n";
    static constexpr std::string_view CarriageReturn = "\r";
    static constexpr std::string_view LineFeed = "\n";

    // ---- Saved field-name lists and index maps ------------------------
    std::vector<std::string> EngineFieldNames, InventarioFieldNames, BlockAdminFieldNames, SceneFieldNames,
        ItemFieldNames, FriendFieldNames, TaskFieldNames, MovieCharacterFieldNames, BlockFieldNames,
        MinigameFieldNames, SceneGroupFieldNames, SortRuleFieldNames, VoiceFieldNames, DialogFieldNames,
        GestureFieldNames;
    std::vector<std::string> SavedEngineFieldNames, SavedInventarioFieldNames, SavedBlockAdminFieldNames,
        SavedSceneFieldNames, SavedItemFieldNames, SavedFriendFieldNames, SavedTaskFieldNames,
        SavedMovieCharacterFieldNames, SavedBlockFieldNames, SavedMinigameFieldNames,
        SavedSceneGroupFieldNames, SavedSortRuleFieldNames, SavedVoiceFieldNames, SavedDialogFieldNames,
        SavedGestureFieldNames;
    // Field maps: entry k is the saved line of the k-th current field, -1 when
    // the saved game lacks that field.
    std::vector<int> EngineFieldMap, InventarioFieldMap, ItemFieldMap, SortRuleFieldMap, FriendFieldMap,
        SceneFieldMap, MovieCharacterFieldMap, VoiceFieldMap, DialogFieldMap, GestureFieldMap, TaskFieldMap,
        BlockAdminFieldMap, BlockFieldMap, MinigameFieldMap, SceneGroupFieldMap;
    // Index maps: entry n is the current Index of the object that had Index n
    // in the saved game, 0 when the running build has no such object.
    std::vector<int> SceneIndexMap, ItemIndexMap, FriendIndexMap, TaskIndexMap, MovieCharacterIndexMap,
        BlockIndexMap, MinigameIndexMap, SceneGroupIndexMap, SortRuleIndexMap;
    // The saved name lists, 0-based: entry k describes saved Index k + 1.
    std::vector<std::string> SavedSceneNames, SavedItemIds, SavedFriendIds, SavedTaskIds,
        SavedMovieCharacterNames, SavedBlockIds, SavedMinigameNames, SavedSceneGroupNames, SavedSortRuleIds;
    std::vector<int> SavedFriendItemIds, SavedTaskItemIds, SavedTaskFriendIds, SavedSortRuleScenes;

    // ---- Clip states --------------------------------------------------
    std::vector<rt::ClipRef> MaskClips = OneBased<rt::ClipRef>();
    std::vector<rt::ClipRef> MaskTargets = OneBased<rt::ClipRef>();
    int nMasks = 0;
    std::string SceneMovieText;
    std::string SceneMoviesText;
    std::vector<VarClipBinding> VarClipBindings = OneBased<VarClipBinding>();
    int nVarClipBindings = 0;
};

// The one engine record.
extern EngineState Engine;

// Back to the defaults: every registry emptied, every field as at start-up.
void ResetEngine();
