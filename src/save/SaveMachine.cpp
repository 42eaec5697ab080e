#include "save/SaveMachine.h"

#include <array>
#include <map>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/FreeRoom.h"
#include "save/ClipPathCheck.h"
#include "save/ClipTreeState.h"
#include "save/CodeStore.h"
#include "save/HintsCache.h"
#include "save/ListFiles.h"
#include "save/NameLists.h"
#include "save/PropertyOrder.h"
#include "save/SettingsFiles.h"
#include "save/SlotFile.h"
#include "save/StateSerializer.h"
#include "save/TextFiles.h"
#include "save/VersionFile.h"
#include "world/Scene.h"

namespace {

// The texts of the files beside the slot, built by the steps and written at
// the end, before the slot file.
struct Staged {
    std::string Hints;
    std::string Version;
    std::string PropertyOrder;
    std::array<std::string, kNameListCount> NameLists;
};
Staged gStaged;
bool gSaveFailed = false;

// The room the items' text and the scenes' clip text took at the end of the
// last save (taken when their room is given back): the next save reserves as
// much when each text begins, so that they are not grown, and copied, piece
// by piece.
struct TextRoom {
    size_t Items = 0;
    size_t SceneMovies = 0;
};
TextRoom gRoomSeen;

std::string RootField(const char* name) {
    rt::Clip* root = Host().Root();
    return root ? root->get(name).asString() : std::string();
}

// Runs a step over the scenes from BatchIndex, testing the slice after each
// but the last.
template <class Fn>
StepResult EachScene(Fn fn) {
    if (Engine.BatchIndex < 1) Engine.BatchIndex = 1;
    const int last = std::min(Engine.nScenes, static_cast<int>(Engine.Scenes.size()) - 1);
    while (Engine.BatchIndex <= last) {
        if (Scene* s = Engine.Scenes[Engine.BatchIndex].get(); s && fn(*s) == StepResult::Failed)
            return StepResult::Failed;
        ++Engine.BatchIndex;
        if (Engine.BatchIndex <= last && TimeSliceExpired()) return StepResult::Pending;
    }
    return StepResult::Done;
}

StepResult HintsStep() {
    if (Engine.BatchIndex < 1) Engine.BatchIndex = 1;
    if (Engine.BatchIndex == 1) gStaged.Hints.clear();
    while (Engine.BatchIndex <= Engine.nHints &&
           Engine.BatchIndex < static_cast<int>(Engine.HintNames.size())) {
        gStaged.Hints += Engine.HintNames[Engine.BatchIndex];
        if (Engine.BatchIndex < Engine.nHints) gStaged.Hints += ';';
        ++Engine.BatchIndex;
        if (Engine.BatchIndex <= Engine.nHints && TimeSliceExpired()) return StepResult::Pending;
    }
    return StepResult::Done;
}

StepResult Entry(const char* name, const std::string& text) {
    return SaveFile(Engine.SlotFolder, name, text) ? StepResult::Done : StepResult::Failed;
}

StepResult Ok(bool ok) {
    return ok ? StepResult::Done : StepResult::Failed;
}

// What this run last wrote into each file beside the slot.
std::map<std::string, std::string> gWrittenBeside;

bool WriteBeside(const std::string& folder, const char* name, const std::string& text) {
    const std::string path = folder + "/" + name;
    auto it = gWrittenBeside.find(path);
    if (it != gWrittenBeside.end() && it->second == text) return true;
    if (!WriteTextFile(folder, name, text)) return false;
    gWrittenBeside[path] = text;
    return true;
}

// The files beside the slot, then the slot. Each file beside it is written
// only when its text differs from what this run wrote there last (the field
// order and the name lists depend on the build only: once per run).
bool Commit() {
    if (!WriteBeside(Engine.SlotFolder, kHintsCacheFile, gStaged.Hints)) return false;
    if (!WriteBeside(GameFolderPath(), kVersionFileName, gStaged.Version)) return false;
    if (!Engine.PropertyOrderSaved) {
        if (!WriteTextFile(Engine.SlotFolder, kPropertyOrderFile, gStaged.PropertyOrder)) return false;
        Engine.PropertyOrderSaved = true;
    }
    if (!Engine.IdListsSaved) {
        for (int k = 0; k < kNameListCount; ++k)
            if (!WriteTextFile(Engine.SlotFolder, NameListFile(static_cast<NameList>(k)),
                               gStaged.NameLists[k]))
                return false;
        Engine.IdListsSaved = true;
    }
    return FlushSlotFile();
}

StepResult RunSaveStep(int step) {
    switch (step) {
        case 1:
            return HintsStep();
        case 2:
            ResetSlotBuffer();
            return StepResult::Done;
        case 3: {
            const bool ok = SaveMinigameClips();
            Engine.BatchIndex = 1;
            Engine.SaveText.clear();
            return Ok(ok);
        }
        case 4: {
            const StepResult r = SaveCustomData();
            if (r == StepResult::Done) {
                Engine.BatchIndex = 1;
                Engine.SceneMoviesText.clear();
                Engine.SceneMoviesText.reserve(gRoomSeen.SceneMovies);
            }
            return r;
        }
        case 5: {
            const StepResult r = EachScene([](Scene& s) { return SaveSceneMovies(s); });
            if (r != StepResult::Done) return r;
            Engine.BatchIndex = 1;
            Engine.SaveText.clear();
            return Entry(kSceneMoviesEntry, Engine.SceneMoviesText);
        }
        case 6:
            if (CheckPausedClipPaths() == StepResult::Failed) return StepResult::Failed;
            return Entry(kPlayingEntry, PlayingClipsText());
        case 7: {
            const StepResult r = Entry(kMaskEntry, MasksText());
            Engine.BatchIndex = 1;
            StateSerializer::DesignCheck = true;
            Engine.SceneMoviesText.clear();
            return r;
        }
        case 8: {
            const StepResult r = EachScene([](Scene& s) {
                SaveSceneDynVars(s);
                return StepResult::Done;
            });
            if (r != StepResult::Done) return r;
            StateSerializer::DesignCheck = false;
            return Entry(kSceneDynVarEntry, Engine.SceneMoviesText);
        }
        case 9:
            return Entry(kTerrainEntry, TerrainText(false));
        case 10: {
            const StepResult r = Entry(kTerrainWEntry, TerrainText(true));
            if (rt::Clip* code = RootChild("mcIngresoCodigo"))
                if (rt::ClipPtr field = code->childByName("txtCodigo"); field && field->textField())
                    Engine.TextoIngresoCodigo = field->textField()->text();
            return r;
        }
        case 11:
            return Ok(SaveEngineEntry());
        case 12:
            return Ok(SaveInventoryEntry());
        case 13: {
            const bool ok = SaveSceneGroups();
            Engine.BatchIndex = 1;
            Engine.SaveText.clear();
            Engine.SaveText.reserve(gRoomSeen.Items);
            return Ok(ok);
        }
        case 14:
            return SaveItems();
        case 15:
            return Ok(SaveMovieCharacters());
        case 16:
            return Ok(SaveWalkingCharacters());
        case 17:
            return Ok(SaveScenes());
        case 18:
            return Ok(SaveFriends());
        case 19:
            return Ok(SaveVoices());
        case 20:
            return Ok(SaveSortRules());
        case 21:
            return Ok(SaveTasks());
        case 22:
            return Ok(SaveBlockAdminEntry());
        case 23:
            return Ok(SaveXFiles());
        case 24:
            return Ok(SaveBlocks());
        case 25:
            return Ok(SaveMinigames());
        case 26:
            gStaged.Version = VersionFileText(RootField("VersionText"));
            return StepResult::Done;
        case 27:
            gStaged.PropertyOrder = PropertyOrderText();
            Engine.BatchIndex = 1;
            return StepResult::Done;
        case 28:
            for (int k = 0; k < kNameListCount; ++k)
                gStaged.NameLists[k] = NameListText(static_cast<NameList>(k));
            return StepResult::Done;
        case 29: {
            // The slot's own copies of the files beside it.
            bool ok = SaveFile(Engine.SlotFolder, kHintsCacheFile, gStaged.Hints) &&
                      SaveFile(Engine.SlotFolder, kVersionFileName, gStaged.Version) &&
                      SaveFile(Engine.SlotFolder, kPropertyOrderFile, gStaged.PropertyOrder);
            for (int k = 0; ok && k < kNameListCount; ++k)
                ok =
                    SaveFile(Engine.SlotFolder, NameListFile(static_cast<NameList>(k)), gStaged.NameLists[k]);
            return Ok(ok);
        }
        case 30:
            return Ok(Commit());
        default:
            return StepResult::Done;
    }
}

// Once the slot is written or the save has failed, nothing reads the
// texts the steps built: the items' text, the scenes' clip text, the staged
// files and a slot buffer left unwritten. Their room goes with them; the
// next save builds them anew.
void ReleaseSaveBuffers() {
    gRoomSeen = {Engine.SaveText.capacity(), Engine.SceneMoviesText.capacity()};
    rt::FreeRoom(Engine.SaveText);
    rt::FreeRoom(Engine.SceneMoviesText);
    rt::FreeRoom(Engine.SlotText);
    rt::FreeRoom(gStaged.Hints);
    rt::FreeRoom(gStaged.Version);
    rt::FreeRoom(gStaged.PropertyOrder);
    for (std::string& list : gStaged.NameLists) rt::FreeRoom(list);
}

// A failed save ends as a finished one would, but writes nothing more and
// counted nothing: the panel comes back with a notice, and a save-and-exit
// stays in the game.
void FailSave(int step) {
    TraceLog("the save stopped at step " + std::to_string(step) + "; the previous saved game is kept");
    gSaveFailed = true;
    StateSerializer::DesignCheck = false;
    ReleaseSaveBuffers();
    Engine.ExitAfterSave = false;
    Engine.ShowMenuAfterSave = true;
    Engine.AutoSavePending = false;
    Engine.SavingState = kStepMachineEnd;
    Engine.SavingStateEnd = kStepMachineEnd;
    // The notice says why when a write told, and speaks of the previous
    // saved game only when there is one.
    const std::string cause = TakeWriteError();
    const bool previous = !ReadTextFile(Engine.SlotFolder, kSlotFileName).empty();
    const char* notice =
        previous ? (cause.empty() ? "Screens.NOTICE_GAME_NOT_SAVED" : "Screens.NOTICE_GAME_NOT_SAVED_BECAUSE")
                 : (cause.empty() ? "Screens.NOTICE_FIRST_GAME_NOT_SAVED"
                                  : "Screens.NOTICE_FIRST_GAME_NOT_SAVED_BECAUSE");
    Host().ShowNotice(NoticeText(notice, cause));
}

}  // namespace

bool LastSaveFailed() {
    return gSaveFailed;
}

int SaveGame(const std::string& folder) {
    StartTimeSlice();
    if (!Engine.SavingGame) {
        if (Engine.NewVersion == Engine.NewVersionSaved) {
            Engine.SavingGame = true;
            Engine.SavingState = -10;
            return 0;
        }
        RaiseTestFrameRateOnWindows();
        Engine.SavingGame = true;
        Engine.SavingState = 1;
        Engine.SavingStateEnd = -2;
        Engine.BatchIndex = 1;
        Engine.SaveText.clear();
        gSaveFailed = false;
        TakeWriteError();
        if (!folder.empty()) Engine.PlayerName = folder;
        if (!PrepareSlotFolder()) {
            FailSave(0);
            return 2;
        }
        if (TimeSliceExpired()) return 0;
    }
    while (Engine.SavingState >= 1 && Engine.SavingState <= 30) {
        const int step = Engine.SavingState;
        const StepResult r = RunSaveStep(step);
        if (r == StepResult::Failed) {
            FailSave(step);
            return 2;
        }
        if (r == StepResult::Pending) return 0;
        ++Engine.SavingState;
        if (step == 30) {
            Engine.SavingStateEnd = kStepMachineEnd;
            ReleaseSaveBuffers();
        }
        if (TimeSliceExpired()) return 0;
    }
    return 0;
}

std::string SavedCompanionText(const std::string& folder, const char* name) {
    if (const std::string* own = FindSlotEntry(name)) return *own;
    return ReadTextFile(folder, name);
}

void ResetSaveMachines() {
    gStaged = Staged{};
    gRoomSeen = {};
    gSaveFailed = false;
    gWrittenBeside.clear();
    StateSerializer::DesignCheck = false;
}
