// The chest in the cabinet: four symbol reels on its lid, each turned on by
// a tap and checked against the drawn code after every turn. The code opens
// the lock and plays the chest's cut-scene; then the lid opens on the photo
// (seen full size) and the matches.

#include "scenes/ReelLockSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr const char* kScene = "CUARTO_VAMPIRE_CHEST";
constexpr const char* kDelay = "DELAY_CUARTO_VAMPIRE_CHEST";
constexpr const char* kOpen = "DELAY_CUARTO_VAMPIRE_OPEN_CHEST";
constexpr const char* kCheck = "DELAY_CUARTO_VAMPIRE_CHEST_CHECK_SOLUTION";
constexpr const char* kTurn = "DELAY_CUARTO_VAMPIRE_CHEST_COMBINATION";

const ReelLock kLock{"CHEST_SYMBOLS", "VAMP_CHEST_SYMBOL", "CHEST_SYMBOLS", "1", kDelay, kCheck, true};

constexpr const char* kReels[] = {"CHEST_SYMBOLS1", "CHEST_SYMBOLS2", "CHEST_SYMBOLS3", "CHEST_SYMBOLS4"};

// The lid opens on what the chest holds. The matches are taken once: their
// hot spot comes back with the lid only while they are still there.
void OpenChest(Friend* f) {
    StopAt(f, "CHEST_TOP", "Open", "DUMMY");
    Events(f, false, "CHEST_TOP", "DUMMY");
    for (const char* reel : kReels) Visible(f, reel, false, "DUMMY");
    Visible(f, "AUX_CHEST_PHOTO", true, "DUMMY");
    Decide(f, "DECIDE_MATCHBOOK_TAKEN", "DONTHAVE@MATCHBOOK_TAKEN", "MUESTRA_AUX_MATCHES", "DUMMY");
    Visible(f, "AUX_MATCHES", true, "");
    StopAt(f, "ZOOM_VC_CHEST", "Open", "DUMMY");
    StopAt(f, "VAMPIRE_CHEST", "Open", "DUMMY");
    Sound(f, "puerta_alacena_abre_2", false, "DUMMY");
}

// The code: the lock clicks, the reels stop, and 10 frames later the
// cut-scene begins.
void CheckSolution(Friend* f) {
    CheckCode(f, kLock, {"1", "2", "3", "4"}, "VAMPIRE_CHEST");
    Flag(f, true, "CHEST_UNLOCKED", "DUMMY_ABRE");
    for (int k = 0; k < 3; ++k) Events(f, false, kReels[k], "DUMMY_ABRE");
    Sound(f, "puerta_quita_seguro", false, "DUMMY_ABRE");
    Events(f, false, kReels[3], "DUMMY_ABRE")->WaitFramesAtEnd = 10;
    HintButton(f, false, "DISABLE_EVENTS_CHEST_SYMBOLS4");
    Fire(f, "DELAY_INTRO", "DELAY_CUARTO_ANI_COFRE", "DELAY_CUARTO_ANI_COFRE_INTRO",
         "DISABLE_EVENTS_CHEST_SYMBOLS4");
}

void Reel(Item* reel, const std::string& number) {
    if (Friend* f = TapList(reel)) {
        SetVar(f, "CHEST_SYMBOLS", number, "DUMMY");
        Fire(f, "DELAY_TURN", kDelay, kTurn, "DUMMY");
    }
}

}  // namespace

void QV_CuartoVampireChestTasks::Run() {
    if (!BeginSceneScript(kScene)) return;
    AddFixedObjects(kScene, {kOpen, kCheck, kTurn});
    Scene* scene = Main::curScene();

    if (Friend* f = DelayList(kScene, kOpen)) {
        Dummy(f, "DUMMY", "START");
        OpenChest(f);
    }
    if (Friend* f = DelayList(kScene, kCheck)) {
        Dummy(f, "DUMMY", "START");
        CheckSolution(f);
    }
    if (Friend* f = DelayList(kScene, kTurn)) {
        Dummy(f, "DUMMY", "START");
        ReelTurn(f, kLock);
    }

    if (Item* dark = Display("mcDarknessZoomVampireChest", "DARKNESS_ZOOM_VAMPIRE_CHEST"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcArrowZoomVampireChest", "ARROW_ZOOM_VAMPIRE_CHEST"))) {
        GoTo(f, "CUARTO_VAMPIRE", "DUMMY", false);
        Events(f, true, "CHEST_TOP", "DUMMY");
    }
    Display("mcChestPhotoZoom", "CHEST_PHOTO_ZOOM");
    Reel(Thing("mcChestSymbols4", "CHEST_SYMBOLS4"), "4");
    Reel(Thing("mcChestSymbols3", "CHEST_SYMBOLS3"), "3");
    Reel(Thing("mcChestSymbols2", "CHEST_SYMBOLS2"), "2");
    Reel(Thing("mcChestSymbols1", "CHEST_SYMBOLS1"), "1");
    Display("mcChestPhoto", "CHEST_PHOTO");
    Display("mcMatches", "MATCHES");
    if (Friend* f = TapList(Thing("mcChestTop", "CHEST_TOP"))) {
        Task* decide = f->AddTask("DECIDE_CHEST_UNLOCKED", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@CHEST_UNLOCKED", "DELAY_OPEN");
        decide->AddCondition("ELSE", "START_puerta_intenta_abrir_fino");
        Fire(f, "DELAY_OPEN", kDelay, kOpen, "");
        Sound(f, "puerta_intenta_abrir_fino", false, "");
    }
    // The photo full size: only its close button takes taps meanwhile.
    if (Friend* f = TapList(Thing("mcAuxChestPhoto", "AUX_CHEST_PHOTO"))) {
        Visible(f, "CLOSE_ZOOM_CHEST_PHOTO", true, "DUMMY");
        Visible(f, "CHEST_PHOTO_ZOOM", true, "DUMMY");
        Visible(f, "ARROW_ZOOM_VAMPIRE_CHEST", false, "DUMMY");
        BlockInput(f, "CLOSE_ZOOM_CHEST_PHOTO", false, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcCloseZoomChestPhoto", "CLOSE_ZOOM_CHEST_PHOTO"))) {
        Visible(f, "CHEST_PHOTO_ZOOM", false, "DUMMY");
        Visible(f, "CLOSE_ZOOM_CHEST_PHOTO", false, "DUMMY");
        UnblockInput(f, "DUMMY");
        Visible(f, "ARROW_ZOOM_VAMPIRE_CHEST", true, "DUMMY");
    }
    TapList(Thing("mcMatchbook", "MATCHBOOK"));
    if (Friend* f = TapList(Thing("mcAuxMatches", "AUX_MATCHES"))) {
        Inventory(f, "ADD", "MATCHBOOK", "DUMMY");
        Info(f, "MATCHBOOK", Text("MATCHBOOK_INFO"), "GANA_MATCHBOOK");
        Visible(f, "MATCHES", false, "DUMMY");
        Visible(f, "AUX_MATCHES", false, "DUMMY");
        Flag(f, true, "MATCHBOOK_TAKEN", "DUMMY");
    }

    for (const char* clip : {"mcChestPhotoZoom", "mcAuxChestPhoto", "mcCloseZoomChestPhoto", "mcAuxMatches"})
        HideAtBuild(scene, clip);
}
