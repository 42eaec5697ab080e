// The load step machine: maps the saved game onto the objects the scene
// scripts built, reads every record into them, then brings the screen into
// line with what was read.

#include "engine/BoundClips.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flows.h"
#include "engine/GameScreens.h"
#include "engine/PlayerCommands.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/FreeRoom.h"
#include "save/ClipTreeState.h"
#include "save/CodeStore.h"
#include "save/HintsCache.h"
#include "save/ListFiles.h"
#include "save/LoadHooks.h"
#include "save/NameLists.h"
#include "save/PropertyOrder.h"
#include "save/RecordCodec.h"
#include "save/SaveMachine.h"
#include "save/SavedGameCheck.h"
#include "save/SettingsFiles.h"
#include "save/SlotFile.h"
#include "save/StateSerializer.h"
#include "save/TextFiles.h"
#include "save/VersionFile.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/Scene.h"
#include "world/Walking.h"

namespace {
LoadHooks* gLoadHooks = nullptr;
}  // namespace

LoadHooks& SavedGameLoadHooks() {
    static LoadHooks none;
    return gLoadHooks ? *gLoadHooks : none;
}

void SetLoadHooks(LoadHooks* hooks) {
    gLoadHooks = hooks;
}

namespace {

std::string gProblem;
bool gRefused = false;  // the load stopped on a damaged save, not on an error of the build

// An entry's text for a step that keeps nothing of it.
struct Entry {
    std::string own;
    std::string_view text;
    explicit Entry(const char* name) : text(LoadFileText(Engine.SlotFolder, name, own)) {}
    Entry(const Entry&) = delete;  // the text may view `own`
    operator std::string_view() const { return text; }
};

std::string Companion(const char* name) {
    return SavedCompanionText(Engine.SlotFolder, name);
}

void Show(const char* name, bool visible) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(visible);
}

// The saved game can be read by this build: nothing has changed yet.
std::string CheckSavedGame() {
    ReadSlotFile();
    if (Engine.SlotText.empty()) return "there is no saved game in " + Engine.SlotFolder;
    if (std::string why = CheckSlotEntries(); !why.empty()) return why;
    if (!FindSlotEntry(kEngineEntry)) return "the saved game has no engine record";
    if (Companion(kPropertyOrderFile).empty()) return "the saved game has no field order";
    for (NameList list : {NameList::Scenes, NameList::Items, NameList::Friends, NameList::Tasks})
        if (Companion(NameListFile(list)).empty())
            return std::string("the saved game has no name list ") + NameListFile(list);
    return {};
}

void RestoreItemClickStates() {
    bool byActivation = false;
    for (int k = 1; k <= Engine.nItems && k < static_cast<int>(Engine.Items.size()); ++k)
        if (Item* i = Engine.Items[k].get(); i && i->MustActivateEvents) byActivation = true;
    for (int k = 1; k <= Engine.nItems && k < static_cast<int>(Engine.Items.size()); ++k) {
        Item* item = Engine.Items[k].get();
        if (!item) continue;
        if (item->Tipo != "T" && item->mc) {
            if (item->IsCharacter && !item->MouseClickBlocked) {
                const bool clickable =
                    !item->ActiveCharacter && item->MouseFriend && item->MouseFriend->nTasks > 0;
                item->HasMouseEvents = clickable;
                if (byActivation) item->MustActivateEvents = clickable;
            }
            const bool wanted = byActivation ? item->MustActivateEvents : item->HasMouseEvents;
            const bool has = item->HasClickListener();
            if (wanted && !has)
                item->AddMouseEvents();
            else if (!wanted && has)
                item->RemoveMouseEvents();
            else if (byActivation)
                item->HasMouseEvents = wanted;
        }
        item->MustActivateEvents = false;
    }
}

void RestoreTimerWidgets() {
    struct Timer {
        const char* name;
        bool visible;
        std::optional<double> alpha;
        std::optional<std::string> text;
    };
    const Timer timers[] = {
        {"mcTimer", Engine.mcTimerVisible, Engine.mcTimerAlpha, Engine.mcTimerText},
        {"mcTimerB", Engine.mcTimerBVisible, Engine.mcTimerBAlpha, Engine.mcTimerBText},
        {"mcTimer2", Engine.mcTimerVisible2, Engine.mcTimerAlpha2, Engine.mcTimerText2},
    };
    for (const Timer& t : timers) {
        rt::Clip* clip = RootChild(t.name);
        if (!clip) continue;
        clip->setVisible(t.visible);
        if (t.alpha) clip->setAlpha(*t.alpha);
        if (t.text)
            if (rt::ClipPtr field = clip->childByName("txtTimer"); field && field->textField())
                field->textField()->setText(*t.text);
    }
}

StepResult Fail(std::string why) {
    gProblem = std::move(why);
    return StepResult::Failed;
}

// A saved game that does not read whole is refused whole.
StepResult Refuse(std::string why) {
    gRefused = true;
    return Fail(std::move(why));
}

// The game stops what it was doing before the save takes over.
void PrepareForLoad() {
    SavedGameLoadHooks().BeforeLoadGame();
    HideAutoHideScreen();
    if (Engine.curScene && Engine.curScene->Movie) Engine.curScene->Movie->setMouseEnabled(true);
    RestartMinigames();
}

// The other name lists, then the check of every saved record
// against the maps, before anything of the game changes.
StepResult ReadOtherNameLists() {
    for (NameList list : {NameList::MovieCharacters, NameList::Blocks, NameList::Minigames,
                          NameList::SceneGroups, NameList::SortRules})
        ReadNameList(list, Companion(NameListFile(list)));
    // With every map built and nothing of the game changed yet. The values
    // the check decodes are kept for the record readers of the steps after.
    record_codec::KeepCheckedRecords(true);
    const std::string why = CheckSavedRecords();
    record_codec::KeepCheckedRecords(false);
    if (!why.empty()) return Refuse(why);
    SplitSceneEntries(kSceneMoviesEntry);
    return StepResult::Done;
}

// A batched step whose saved lines are dropped once it is done.
StepResult ClearingLines(StepResult r) {
    if (r == StepResult::Done) Engine.SaveLines.clear();
    return r;
}

// The inventory as it was shown, the dragged box's border, the
// pop-ups and the skip-intro text.
void RestoreInventoryAndPopUps() {
    const bool visible = Inventario.Visible;
    Inventario.RefreshBoxes(0, 0);
    Inventario.SetInventoryVisible(visible);
    if (Inventario.BoxDragged >= 0 && Inventario.BoxDragged < static_cast<int>(Inventario.Boxes.size()))
        if (rt::Clip* box = Inventario.Boxes[Inventario.BoxDragged])
            if (rt::ClipPtr border = box->childByName("mcBorde")) border->setVisible(true);
    SavedGameLoadHooks().RestorePopUps();
    if (Engine.SkipIntroVisible) Show("mcSkipIntro", true);
}

// The current block shows its options again; a closed window shows none.
void RestoreDialogWindow() {
    BlockAdmin* admin = Engine.DialogAdmin.get();
    if (!admin) return;
    if (admin->DialogWindowVisible && admin->curBlock) {
        admin->curBlock->HideOptions();
        admin->curBlock->ShowOptions();
    } else if (!admin->DialogWindowVisible) {
        for (size_t k = 1; k < admin->Options.size(); ++k)
            if (admin->Options[k]) admin->Options[k]->setVisible(false);
    }
}

// The items' clicks, the dialog window, the bound clips, the timers and
// the typewriter text.
void RestoreClicksDialogAndTimers() {
    RestoreItemClickStates();
    RestoreDialogWindow();
    RefreshBoundClips();
    RestoreTimerWidgets();
    LoadXFiles();
}

// One frame mask at a time: the large one wins when both are set.
void RestoreFrameMasks() {
    rt::Clip* small = RootChild("mcMarcoVelmora1");
    rt::Clip* large = RootChild("mcMarcoVelmora2");
    if (Engine.VelmoraSmallMaskVisible && small) {
        small->setVisible(true);
        if (large) large->setVisible(false);
    }
    if (Engine.VelmoraLargeMaskVisible && large) {
        if (small) small->setVisible(false);
        large->setVisible(true);
    }
}

// The task screen, the typed code, the dialog window, the masks,
// the hint button; the current scene waits for the pause to end.
StepResult RestoreScreens() {
    if (Engine.ScreenTask) Screens().ShowScreenTask(*Engine.ScreenTask);
    if (rt::Clip* code = RootChild("mcIngresoCodigo"))
        if (rt::ClipPtr field = code->childByName("txtCodigo"); field && field->textField())
            field->textField()->setText(Engine.TextoIngresoCodigo);
    Show("mcDialogWindow", Engine.DialogAdmin && Engine.DialogAdmin->DialogWindowVisible);
    RestoreFrameMasks();
    Show("mcHintButton", Engine.IsHintButtonVisible);
    if (!Engine.curScene) return Fail("the saved game names no current scene this build has");
    if (Engine.curScene->Movie) Engine.curScene->Movie->setMouseEnabled(false);
    return StepResult::Done;
}

// The walk ranges and bases, the bar's rows, the hint cache and the
// advertisement tasks left pending.
void RestoreWalkRangesAndHints() {
    for (int k = 1; k <= Engine.nScenes && k < static_cast<int>(Engine.Scenes.size()); ++k)
        if (Scene* s = Engine.Scenes[k].get()) s->PlaceWalkRangesBelowItems();
    SavedGameLoadHooks().RefreshItemWalkBases();
    // The bar's clips stand at their authored places, two rows up.
    if (Inventario.SlotsDown) Inventario.ShiftBoxRows(true);
    ApplyHintsCache(Companion(kHintsCacheFile));
    FinishPendingAdTasks();
}

// Outside test builds only the current scene's clip shows.
void ShowCurrentSceneOnly() {
    if (Host().TestBuild() || !Engine.curScene || !Engine.curScene->Movie) return;
    if (!Engine.curScene->Movie->visible()) Engine.curScene->Movie->setVisible(true);
    Scene* prev = Engine.PrevScene;
    if (prev && prev != Engine.curScene && prev->Movie && prev->Movie->visible())
        prev->Movie->setVisible(false);
}

// The panel's version text: first played, the version file's, this build's.
void ShowVersionText() {
    rt::Clip* panel = RootChild("mcExit");
    if (!panel) return;
    rt::ClipPtr version = panel->childByName("txtVersion");
    if (!version || !version->textField()) return;
    rt::Clip* root = Host().Root();
    const std::string release = root ? root->get("VersionText").asString() : std::string();
    version->textField()->setText(Engine.FirstPlayedRelease + "-" + Engine.GameVersionFileText + "-" +
                                  release);
}

// The root's fixes, the scene shown, the version text.
void FinishLoad() {
    SavedGameLoadHooks().AfterLoadGameFixes();
    ShowCurrentSceneOnly();
    ShowVersionText();
}

StepResult RunLoadStep(int step) {
    switch (step) {
        case 1:
            PrepareForLoad();
            return StepResult::Done;
        case 2:
            ParsePropertyOrder(Companion(kPropertyOrderFile));
            return StepResult::Done;
        case 3:
            MapAllPropertyPositions();
            return StepResult::Done;
        case 4:
            StateSerializer::BindFieldMaps();
            return StepResult::Done;
        case 5:
            ReadNameList(NameList::Scenes, Companion(NameListFile(NameList::Scenes)));
            return StepResult::Done;
        case 6:
            ReadNameList(NameList::Items, Companion(NameListFile(NameList::Items)));
            return StepResult::Done;
        case 7:
            ReadNameList(NameList::Friends, Companion(NameListFile(NameList::Friends)));
            return StepResult::Done;
        case 8:
            ReadNameList(NameList::Tasks, Companion(NameListFile(NameList::Tasks)));
            return StepResult::Done;
        case 9:
            return ReadOtherNameLists();
        case 10:
            return ClearingLines(LoadSceneMoviesStep());
        case 11:
            RestorePlayingClips(Entry(kPlayingEntry));
            return StepResult::Done;
        case 12:
            RestoreMasks(Entry(kMaskEntry));
            SplitSceneEntries(kSceneDynVarEntry);
            return StepResult::Done;
        case 13:
            return ClearingLines(LoadSceneDynVarsStep());
        case 14:
            LoadEngineEntry();
            // Nothing after this can stand without a current scene.
            if (!Engine.curScene) return Fail("the saved game names no current scene this build has");
            return StepResult::Done;
        case 15:
            LoadInventoryEntry();
            return StepResult::Done;
        case 16:
            ReadTerrain(Entry(kTerrainEntry), false);
            return StepResult::Done;
        case 17:
            ReadTerrain(Entry(kTerrainWEntry), true);
            RebuildWalkGrids();
            SplitSavedEntry(kItemsEntry);
            return StepResult::Done;
        case 18:
            return LoadItems();
        case 19:
            Engine.SaveLines.clear();
            LoadMovieCharacters();
            LoadWalkingCharacters();
            SplitSavedEntry(kScenesEntry);
            return StepResult::Done;
        case 20:
            return ClearingLines(LoadScenes());
        case 21:
            LoadSceneGroups();
            LoadFriends();
            LoadSortRules();
            return StepResult::Done;
        case 22:
            LoadTasks();
            LoadBlockAdminEntry();
            LoadBlocks();
            LoadMinigames();
            LoadVoices();
            // Every record is read: what the check kept is no longer needed.
            record_codec::ForgetCheckedRecords();
            return StepResult::Done;
        case 23: {
            const bool ok = LoadMinigameClips();
            Engine.BatchIndex = 1;
            return ok ? StepResult::Done : Fail("a mini-game clip could not take its saved state");
        }
        case 24: {
            const StepResult r = LoadCustomData();
            return r == StepResult::Failed ? Fail("a puzzle could not take its saved state") : r;
        }
        case 25:
            // Walking characters take up their saved routes again.
            RebuildWalkPaths();
            return StepResult::Done;
        case 26:
            RestoreInventoryAndPopUps();
            return StepResult::Done;
        case 27:
            RestoreClicksDialogAndTimers();
            return StepResult::Done;
        case 28:
            return RestoreScreens();
        case 29:
            RestoreWalkRangesAndHints();
            return StepResult::Done;
        case 30:
            FinishLoad();
            return StepResult::Done;
        default:
            return StepResult::Done;
    }
}

// What only the reading of a load needs, with its room: the pieces and the
// entries they view, the checked records, the saved names and index maps and
// the saved field names. A next load reads them all anew.
void ForgetLoadLeftovers() {
    rt::FreeRoom(Engine.SaveLines);
    rt::FreeRoom(Engine.SaveLinesText);
    record_codec::ForgetCheckedRecords();
    ForgetSlotEntries();
    ForgetSavedNameLists();
    ForgetSavedFieldNames();
}

void StopLoad() {
    Engine.LoadingGame = false;
    Engine.LoadingWait = false;
    Engine.LoadingState = -1;
    Engine.LoadingStateEnd = -2;
    ForgetLoadLeftovers();
}

}  // namespace

const std::string& LoadProblem() {
    return gProblem;
}

LoadResult LoadGame(const std::string& folder) {
    StartTimeSlice();
    if (!Engine.LoadingGame) {
        gProblem.clear();
        gRefused = false;
        record_codec::ClearDamage();
        record_codec::ForgetCheckedRecords();
        if (!folder.empty()) Engine.PlayerName = folder;
        Engine.SlotFolder =
            Engine.GameFolder.empty() ? Engine.PlayerName : Engine.GameFolder + "/" + Engine.PlayerName;
        if (std::string why = CheckSavedGame(); !why.empty()) {
            gProblem = why;
            TraceLog("the saved game is refused: " + why);
            return LoadResult::Refused;
        }
        // The release record that came with this save, also when the game
        // folder's copy is gone or was written by a later save cut short.
        if (const std::string* version = FindSlotEntry(kVersionFileName); version && !version->empty())
            ReadVersionFileText(*version);
        Engine.LoadingWait = true;
        Engine.LoadingGame = true;
        Engine.LoadingState = 1;
        Engine.LoadingStateEnd = -2;
        if (TimeSliceExpired()) {
            Engine.LoadingWait = false;
            return LoadResult::Running;
        }
    }
    Engine.LoadingWait = true;
    while (Engine.LoadingState >= 1 && Engine.LoadingState <= 30) {
        const int step = Engine.LoadingState;
        StepResult r = RunLoadStep(step);
        // What a reader met that a whole save never holds, or a halt on what
        // was read, ends the load: the game never plays on with part of it.
        if (r != StepResult::Failed && record_codec::DamageCount() > 0) {
            r = Refuse(record_codec::FirstDamage());
        } else if (r != StepResult::Failed && Engine.GameOver) {
            r = Refuse(EngineHaltReason().value_or("the engine halted on what was read"));
        }
        if (r == StepResult::Failed) {
            if (gProblem.empty()) gProblem = "step " + std::to_string(step) + " failed";
            TraceLog("the load stopped at step " + std::to_string(step) + ": " + gProblem);
            StopLoad();
            return gRefused ? LoadResult::Refused : LoadResult::Failed;
        }
        if (r == StepResult::Pending) {
            Engine.LoadingWait = false;
            return LoadResult::Running;
        }
        ++Engine.LoadingState;
        if (step == 30) {
            // The slot's own text goes too: nothing reads it again, and the
            // next save writes it anew (its room would only add to that save's).
            ForgetLoadLeftovers();
            rt::FreeRoom(Engine.SlotText);
            Engine.LoadingStateEnd = kStepMachineEnd;
            Engine.LoadingWait = false;
            return LoadResult::Running;
        }
        // Items and scenes run on without a slice test between them.
        if (step != 18 && TimeSliceExpired()) {
            Engine.LoadingWait = false;
            return LoadResult::Running;
        }
    }
    Engine.LoadingWait = false;
    return LoadResult::Running;
}
