// The vampire wall: the picture that hides the safe, the rat hole and its
// trap, the bookshelf, the chest, the plant, the cabinet with its two doors
// and the sealed door. A book falls from the shelf on the first arrival.

#include <vector>

#include "scenes/ReelLockSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

// Builds the wall's pictures and the lists that answer taps on it. The pictures are items that
// other scenes can change by id, while separate hot spots lead to the close-ups. Progress passes
// between scenes in flags such as VC_RIGHT_OPEN and PICTURE_OPEN, which the conditions here read
// to choose a picture or a destination. Inside a list, a step runs after the one its last argument
// names; a step with an empty one waits for a decision to name it.
void QV_CuartoVampireTasks::Run() {
    if (!BeginSceneScript("CUARTO_VAMPIRE")) return;
    AddFixedObjects("CUARTO_VAMPIRE");
    Scene* scene = Main::curScene();

    // Only play that starts on this wall gets these items; arriving through the intro list below
    // adds none.
    if (Friend* f = StartList("CUARTO_VAMPIRE")) {
        Inventory(f, "ADD", "LIGHT_SWITCH_COVER", "DUMMY");
        HintButton(f, true, "DUMMY");
        for (const char* id : {"LIBRO_INV", "SCREWDRIVER_ITEM", "GARLIC", "WINE_BOTTLE_ITEM", "GOBLET_ITEM",
                               "WOOD_CROSS", "MIRROR_ITEM"})
            Inventory(f, "ADD", id, "DUMMY");
        // The touch screen on the cabinet's right door refuses even the drawn code until this flag
        // is set.
        Flag(f, true, "SCRATCH_TWO_SHOWN", "DUMMY");
        Inventory(f, "ADD", "PIECE_PAPER", "DUMMY");
    }
    // Arriving from a neighbouring wall; the book falls the first time.
    if (Friend* f = DelayList("CUARTO_VAMPIRE", "DELAY_CUARTO_VAMPIRE_INTRO")) {
        GoTo(f, "CUARTO_VAMPIRE", "DUMMY");
        // Waiting for A_CUARTO_VAMPIRE, the GoTo step's name, makes the book fall after the change
        // of view. On later arrivals MOVIO_LIBRO is held, so LUNCHER is not named and nothing
        // after it runs.
        Decide(f, "DECIDE_MOVIO_LIBRO", "DONTHAVE@MOVIO_LIBRO", "LUNCHER", "A_CUARTO_VAMPIRE");
        Luncher(f, "LUNCHER", "");
        PlayFrom(f, "BOOKS", "Cae", true, "LUNCHER");
        Flag(f, true, "MOVIO_LIBRO", "LUNCHER");
        Sound(f, "suspenso_2", false, "LUNCHER");
    }

    // With the switch off, this and VAMPIRE_HOLE_LIT further down take turns on RAT_HOLE_LIT; with
    // the light on neither shows.
    if (Item* dark = Display("mcDarknessVampire", "DARKNESS_VAMPIRE"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;DONTHAVE@RAT_HOLE_LIT");
    if (Friend* f = TapList(Thing("mcLeftArrowVampire", "LEFT_ARROW_VAMPIRE"))) {
        // Firing the television wall's intro list, rather than a plain GoTo, gives its scares
        // their chance to play.
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_TV", "DELAY_CUARTO_TV_INTRO", "DUMMY");
        // All three conditions must hold: with the curtains open, the flag step is not named and
        // no hint is recorded.
        Decide(f, "DECIDE_SYMBOLS_VIEWED",
               "HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;HAVE@CURTAINS_CLOSED",
               "ADD_HINT_SYMBOLS_VIEWED", "DUMMY");
        Flag(f, true, "HINT_SYMBOLS_VIEWED", "");
    }
    if (Friend* f = Event(Thing("mcRightArrowVampire", "RIGHT_ARROW_VAMPIRE"), "MOUSE"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_WINDOW", "DELAY_CUARTO_WINDOW_INTRO", "START");

    Display("mcTrapBoard", "TRAP_BOARD");
    Display("mcTrapBowl", "TRAP_BOWL");
    Display("mcVampireRat", "VAMPIRE_RAT");
    Display("mcTrapCheese", "TRAP_CHEESE");
    Display("mcBowlBase", "BOWL_BASE");
    Display("mcBooks", "BOOKS");
    Display("mcBookshelf", "BOOKSHELF");
    Display("mcVampireChest", "VAMPIRE_CHEST");
    // The touch screen's door opening shows this and the oval key in the same list that sets
    // VC_RIGHT_OPEN.
    Display("mcVampireLightPanel", "VAMPIRE_LIGHT_PANEL");
    Display("mcVampireOvalKey", "VAMPIRE_OVAL_KEY");
    Display("mcVampireMirror", "VAMPIRE_MIRROR");
    if (Item* cabinet = Display("mcVampireCabinet", "VAMPIRE_CABINET")) {
        // Each door has an open and a closed picture on opposite conditions, so one of the two
        // shows: with only VC_RIGHT_OPEN held, the right door is open and the left closed.
        AddVisibleCondition(*cabinet, "mcGraph.mcVampireCabinetRightDoorOpen", "HAVE@VC_RIGHT_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcVampireCabinetLeftDoorOpen", "HAVE@VC_LEFT_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcVampireCabinetRightDoorClosed", "DONTHAVE@VC_RIGHT_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcVampireCabinetLeftDoorClosed", "DONTHAVE@VC_LEFT_OPEN");
    }
    Display("mcRatHole", "RAT_HOLE");
    Display("mcVampirePlant", "VAMPIRE_PLANT");
    Display("mcVampireSafe", "VAMPIRE_SAFE");

    GoToOnTap(Thing("mcAuxRat", "AUX_RAT"), "CUARTO_ZOOM_RAT");
    GoToOnTap(Thing("mcAuxVampireCabinet", "AUX_VAMPIRE_CABINET"), "CUARTO_ZOOM_VAMPIRE_CABINET");
    if (Friend* f = TapList(Thing("mcAuxBookshelf", "AUX_BOOKSHELF")))
        GoTo(f, "CUARTO_ZOOM_BOOKS", "DUMMY", false);

    // The picture leads as far as the player has got: the open safe, the
    // safe left with the picture open, or the picture itself.
    if (Friend* f = TapList(Thing("mcAuxVampire", "AUX_VAMPIRE"))) {
        Task* decide = f->AddTask("DECIDE_SAFE_OPEN", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@SAFE_OPEN", "A_CUARTO_ZOOM_VAMPIRE_SAFE_OPEN");
        decide->AddCondition("HAVE@PICTURE_OPEN", "DUMMY_ABIERTO");
        decide->AddCondition("ELSE", "A_CUARTO_ZOOM_VAMPIRE");
        GoTo(f, "CUARTO_ZOOM_VAMPIRE_SAFE_OPEN", "");
        // This branch needs two steps, so a dummy starts both. The flag is cleared on the way, and
        // the next tap leads to the picture itself unless PICTURE_OPEN or SAFE_OPEN has been set
        // meanwhile.
        Dummy(f, "DUMMY_ABIERTO", "");
        GoTo(f, "CUARTO_ZOOM_VAMPIRE_SAFE", "DUMMY_ABIERTO");
        Flag(f, false, "PICTURE_OPEN", "DUMMY_ABIERTO");
        GoTo(f, "CUARTO_ZOOM_VAMPIRE", "");
    }
    GoToOnTap(Thing("mcAuxVampirePlant", "AUX_VAMPIRE_PLANT"), "CUARTO_ZOOM_VAMPIRE_PLANT_POT");

    Display("mcOvalKey", "OVAL_KEY");
    if (Item* lit = Display("mcVampireHoleLit", "VAMPIRE_HOLE_LIT"))
        AddVisibleCondition(*lit, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;HAVE@RAT_HOLE_LIT");
    Display("mcVampireSafeHandle", "VAMPIRE_SAFE_HANDLE");
    Display("mcVampSafeSymbolsOne", "VAMP_SAFE_SYMBOLS_ONE");
    Display("mcVampSafeSymbolsTwo", "VAMP_SAFE_SYMBOLS_TWO");
    Display("mcVampSafeSymbolsThree", "VAMP_SAFE_SYMBOLS_THREE");
    Display("mcVampSafeSymbolsFour", "VAMP_SAFE_SYMBOLS_FOUR");

    if (Friend* f = TapList(Thing("mcPuertaSellada", "PUERTA_SELLADA")))
        Say(f, "PANEL", Text("SEALED"), "DUMMY");
    // The prefix, the endings 1 to 4 and the last value must stay the same as in the chest scene's
    // own lock.
    FirstVisit(Thing("mcAuxZoomChest", "AUX_ZOOM_CHEST"), "CUARTO_VAMPIRE_CHEST", "FIRST_TIME_VAMPIRE_CHEST",
               "VAMP_CHEST_SYMBOL", {"1", "2", "3", "4"}, "1");
    if (Friend* f = TapList(Thing("mcAuxZoomRightDoor", "AUX_ZOOM_RIGHT_DOOR")))
        GoTo(f, "CUARTO_ZOOM_RIGHT_DOOR", "DUMMY", false);
    FirstVisit(Thing("mcAuxZoomLeftDoor", "AUX_ZOOM_LEFT_DOOR"), "CUARTO_ZOOM_LEFT_DOOR",
               "FIRST_TIME_LEFT_DOOR", "LEFT_DOOR_REEL_", {"ONE", "TWO", "THREE", "FOUR"}, "0");

    // The open picture swings shut while the safe is still locked.
    if (Friend* f = TapList(Thing("mcAuxCuadroAbierto", "AUX_CUADRO_ABIERTO"))) {
        Decide(f, "DECIDE_SAFE_OPENED", "DONTHAVE@HINT_VAMPIRE_SAFE_OPEN", "DUMMY_CIERRA", "DUMMY");
        Dummy(f, "DUMMY_CIERRA", "");
        StopAt(f, "VAMPIRE_SAFE", "LatchOpen", "DUMMY_CIERRA");
        Visible(f, "AUX_CUADRO_ABIERTO", false, "DUMMY_CIERRA");
        Sound(f, "puerta_alacena_cierra_2", false, "DUMMY_CIERRA");
        // These are items apart from the safe's own picture and would stay visible over the shut
        // one.
        for (const char* id : {"VAMP_SAFE_SYMBOLS_ONE", "VAMP_SAFE_SYMBOLS_TWO", "VAMP_SAFE_SYMBOLS_THREE",
                               "VAMP_SAFE_SYMBOLS_FOUR", "VAMPIRE_SAFE_HANDLE"})
            Visible(f, id, false, "DUMMY_CIERRA");
        Flag(f, false, "PICTURE_OPEN", "DUMMY_CIERRA");
    }

    // The symbols, handle and open-picture spot start hidden, matching a shut picture; the
    // cabinet's doors are left out because their conditions already choose.
    for (const char* clip :
         {"mcBowlBase", "mcTrapBowl", "mcTrapBoard", "mcVampireRat", "mcTrapCheese", "mcVampireMirror",
          "mcVampireOvalKey", "mcVampireLightPanel", "mcVampSafeSymbolsOne", "mcVampSafeSymbolsTwo",
          "mcVampSafeSymbolsThree", "mcVampSafeSymbolsFour", "mcVampireSafeHandle", "mcAuxCuadroAbierto"})
        HideAtBuild(scene, clip);
}
