// The cabinet's left door: four number reels, each turned on by a tap and
// checked against the drawn code after every turn. The code unlocks the
// door; a tap then opens it on the mirror, which the player takes.

#include "scenes/ReelLockSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr const char* kScene = "CUARTO_ZOOM_LEFT_DOOR";
constexpr const char* kDelay = "DELAY_CUARTO_ZOOM_LEFT_DOOR";
constexpr const char* kTurn = "DELAY_LEFT_COMBINATION";
constexpr const char* kCheck = "DELAY_LEFT_DOOR_CHECK_COMBINATION";

// A reel's ID is the first prefix plus a word of kWords, so "ZOOM_LEFT_DOOR_COMBINATION_" and
// "TWO" name the second reel. COMBINATION_NUMBER is the variable that Reel writes before a turn.
const ReelLock kLock{
    "ZOOM_LEFT_DOOR_COMBINATION_", "LEFT_DOOR_REEL_", "COMBINATION_NUMBER", "0", kDelay, kCheck, false};
const std::vector<std::string> kWords = {"ONE", "TWO", "THREE", "FOUR"};

// The door drawn open, here and in the cabinet, without its reels.
void ShowOpen(Friend* f, const std::string& after) {
    Visible(f, "VC_LEFT_OPEN", true, after);
    Visible(f, "VC_LEFT_CLOSED", false, after);
    for (const std::string& word : kWords) Visible(f, "ZOOM_LEFT_DOOR_COMBINATION_" + word, false, after);
    // The flag shares its name with the picture but is set separately: the right door's close-up
    // reads it to draw this door open.
    Flag(f, true, "VC_LEFT_OPEN", after);
    for (const std::string& word : kWords) Visible(f, "ZOOM_CABINET_COMBINATION_" + word, false, after);
}

// All four reels start the same turn list, so the word left in COMBINATION_NUMBER is what tells
// them apart. A tap on the second reel passes the decision, stores "TWO" at DUMMY_GIRA and fires
// DELAY_LEFT_COMBINATION.
void Reel(Item* reel, const std::string& word) {
    Friend* f = TapList(reel);
    if (!f) return;
    Task* decide = f->AddTask("DECIDE_VC_LEFT_UNLOCKED", "CONDITIONAL", "", std::string(), "DUMMY");
    // Once the door is unlocked the tap goes to NADA, a step this function does not add, so the
    // reel stays as it is.
    decide->AddCondition("HAVE@VC_LEFT_UNLOCKED", "NADA");
    decide->AddCondition("ELSE", "DUMMY_GIRA");
    Dummy(f, "DUMMY_GIRA", "");
    SetVar(f, "COMBINATION_NUMBER", word, "DUMMY_GIRA");
    Fire(f, "DELAY_TURN", kDelay, kTurn, "DUMMY_GIRA");
}

}  // namespace

void QV_CuartoZoomLeftDoorTasks::Run() {
    if (!BeginSceneScript(kScene)) return;
    AddFixedObjects(kScene, {kTurn, kCheck});
    Scene* scene = Main::curScene();

    if (Friend* f = DelayList(kScene, kTurn)) {
        Dummy(f, "DUMMY", "START");
        ReelTurn(f, kLock);
    }
    // The list lasts as long as the lock's click.
    if (Friend* f = DelayList(kScene, kCheck)) {
        Dummy(f, "DUMMY", "START");
        // The unlocking steps below wait for DUMMY_ABRE, which this block does not add itself, so
        // the name has to agree with the step CheckCode leads to on a right code.
        CheckCode(f, kLock, kWords, "VAMPIRE_LEFT");
        Sound(f, "puerta_quita_seguro", true, "DUMMY_ABRE");
        // Both the reels and the closed door's tap read this flag; nothing in this script clears
        // it, so the door stays unlocked.
        Flag(f, true, "VC_LEFT_UNLOCKED", "DUMMY_ABRE");
        for (const std::string& word : kWords)
            Events(f, false, "ZOOM_LEFT_DOOR_COMBINATION_" + word, "DUMMY_ABRE");
    }

    if (Item* dark = Display("mcDarknessZoomLeftDoor", "DARKNESS_ZOOM_LEFT_DOOR"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcLeftDoorMirror", "LEFT_DOOR_MIRROR");
    Display("mcVcLeftOpen", "VC_LEFT_OPEN");
    // Unlocked, the door opens on the mirror; locked, it only rattles. The
    // second way (mirror taken, door shut) does not arise in play.
    if (Friend* f = TapList(Thing("mcVcLeftClosed", "VC_LEFT_CLOSED"))) {
        Task* decide = f->AddTask("DECIDE_VC_LEFT_UNLOCKED", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@VC_LEFT_UNLOCKED;DONTHAVE@MIRROR_TAKEN", "DUMMY_ABRE");
        decide->AddCondition("HAVE@VC_LEFT_UNLOCKED;HAVE@MIRROR_TAKEN", "DUMMY_ABRE_VACIA");
        // Sound's step is called "START_" plus the sound's name, which is how ELSE reaches the
        // rattle added at the end of this list. Rename the sound and this target must follow.
        decide->AddCondition("ELSE", "START_puerta_intenta_abrir_fino");
        Dummy(f, "DUMMY_ABRE", "");
        Flag(f, true, "HINT_LEFT_VC_OPEN", "DUMMY_ABRE");
        ShowOpen(f, "DUMMY_ABRE");
        // The mirror's cabinet copy, tap area and wall copy appear with the open door.
        // LEFT_DOOR_MIRROR has no line here because it is not hidden at build.
        Visible(f, "ZOOM_VC_MIRROR", true, "DUMMY_ABRE");
        Visible(f, "AUX_MIRROR", true, "DUMMY_ABRE");
        Visible(f, "VAMPIRE_MIRROR", true, "DUMMY_ABRE");
        Sound(f, "puerta_alacena_abre_2", false, "DUMMY_ABRE");
        Dummy(f, "DUMMY_ABRE_VACIA", "");
        ShowOpen(f, "DUMMY_ABRE_VACIA");
        Sound(f, "puerta_alacena_cierra_2", false, "DUMMY_ABRE_VACIA");
        Sound(f, "puerta_intenta_abrir_fino", false, "");
    }
    Bind(Display("mcLeftDoorVc", "LEFT_DOOR_VC"), {{"mcGraph.mcLeftDoorRightOpen", "HAVE@VC_RIGHT_OPEN"}});
    Reel(Thing("mcZoomLeftDoorCombinationOne", "ZOOM_LEFT_DOOR_COMBINATION_ONE"), "ONE");
    Reel(Thing("mcZoomLeftDoorCombinationTwo", "ZOOM_LEFT_DOOR_COMBINATION_TWO"), "TWO");
    Reel(Thing("mcZoomLeftDoorCombinationThree", "ZOOM_LEFT_DOOR_COMBINATION_THREE"), "THREE");
    Reel(Thing("mcZoomLeftDoorCombinationFour", "ZOOM_LEFT_DOOR_COMBINATION_FOUR"), "FOUR");
    if (Friend* f = TapList(Thing("mcAuxMirror", "AUX_MIRROR"))) {
        // The pick-up's step is called "GANA_" plus the item, and the info text below waits for
        // that name.
        Inventory(f, "ADD", "MIRROR_ITEM", "DUMMY");
        Info(f, "MIRROR_ITEM", Text("MIRROR_INFO"), "GANA_MIRROR_ITEM");
        for (const char* id : {"AUX_MIRROR", "VAMPIRE_MIRROR", "ZOOM_VC_MIRROR", "LEFT_DOOR_MIRROR"})
            Visible(f, id, false, "DUMMY");
        Flag(f, true, "MIRROR_TAKEN", "DUMMY");
    }
    Display("mcMirror_item", "MIRROR_ITEM");
    if (Friend* f = TapList(Thing("mcArrowZoomLeftDoor", "ARROW_ZOOM_LEFT_DOOR")))
        GoTo(f, "CUARTO_VAMPIRE", "DUMMY", false);

    // These are clip names, not IDs. Both start hidden and are shown by the closed door's tap,
    // through the IDs VC_LEFT_OPEN and AUX_MIRROR.
    for (const char* clip : {"mcVcLeftOpen", "mcAuxMirror"}) HideAtBuild(scene, clip);
}
