#include "app/SavedGames.h"

#include "app/EngineRegistries.h"
#include "app/Main.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/FrameLoop.h"
#include "engine/GameStates.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "save/LoadHooks.h"
#include "save/SaveMachine.h"
#include "save/SlotFile.h"
#include "save/TextFiles.h"
#include "screens/PopUps.h"
#include "screens/TitleScreen.h"

namespace {

class SavedGames : public ISaveMachine, public ISaveRequests, public LoadHooks {
  public:
    void AddMovedItemBase(Item* item, Scene* clipScene, Scene* ownScene) override {
        ::AddMovedItemBase(item, clipScene, ownScene);
    }
    void RefreshItemWalkBases() override { ::RefreshItemWalkBases(); }
    void RestorePopUps() override { ::RestorePopUps(); }
    void AfterLoadGameFixes() override { Main::AfterLoadGameFixes(); }
    void BeforeLoadGame() override { Main::BeforeLoadGame(); }

    int SaveGame(const std::string& folder) override {
        const int r = ::SaveGame(folder);
        if (r == 2 && AutoSaving()) failedAutoSaveMs_ = Host().Clock().nowMs();
        return r;
    }

    int LoadGame(const std::string& folder) override {
        switch (::LoadGame(folder)) {
            case LoadResult::Running:
                return 0;
            case LoadResult::Refused:
                return 2;  // the frame loop calls RejectIncompatibleSave
            case LoadResult::Failed:
                GiveUpLoad(false);
                return 0;
        }
        return 0;
    }

    void RejectIncompatibleSave() override { GiveUpLoad(true); }

    void RequestAutoSave() override { RequestPause(); }

    // After a failed autosave the next one waits a whole interval, so a
    // broken disk does not pause the game again on every frame.
    bool AutoSaveHeldBack() override {
        return failedAutoSaveMs_ >= 0 &&
               Host().Clock().nowMs() - failedAutoSaveMs_ < Engine.AutoSaveSeconds * 1000;
    }

    void StartSave(const std::string& player) override {
        autoSave_ = Engine.AutoSavePending;
        SaveGame(player);
    }

    void DiscardSavedGame() override { ::DiscardSavedGame(); }

  private:
    bool AutoSaving() const { return autoSave_; }

    // A load that cannot go on: the saved game stays on disk (a refused one
    // is copied aside before the slot is emptied, so that Continue is no
    // longer offered for it), the engine stops, and the title shows the
    // incompatible-save notice.
    void GiveUpLoad(bool refused) {
        std::string kept = kSlotFileName;
        if (refused && !Engine.SlotText.empty()) {
            if (KeepRefusedSlot()) kept = kRefusedSlotBackup;
        }
        TraceLog("the saved game was not loaded (" + LoadProblem() + "); it is kept as " + kept);
        Host().ShowNotice(NoticeText("Screens.NOTICE_GAME_NOT_LOADED", kept));
        Engine.ResumedFromSave = false;
        Engine.LoadingGame = false;
        Engine.LoadingWait = false;
        RemoveMainFrameHandlers();
        if (Engine.LoadingClip) Engine.LoadingClip->setVisible(false);
        ShowRejectedSave();
    }

    bool autoSave_ = false;
    double failedAutoSaveMs_ = -1;
};

SavedGames& Machines() {
    static SavedGames machines;
    return machines;
}

}  // namespace

void InstallSavedGames() {
    Machines() = SavedGames();
    ResetSaveMachines();
    SetSaveMachine(&Machines());
    SetSaveRequests(&Machines());
    SetLoadHooks(&Machines());
}
