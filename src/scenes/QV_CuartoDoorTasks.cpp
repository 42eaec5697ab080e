// The door wall: the locked exit door, the plank, the light switch, the coat
// rack, the cabinet and the wallpaper; play begins and chapter one ends here.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// The door slams and locks behind the player; then two thoughts and the
// hint button.
void EntryEvent(Friend* f) {
    // LUNCHER is the fork of this list: the steps that name it as their predecessor start from it,
    // and the rest hang on the scene change that follows. A step's last argument is matched by
    // text, so renaming a step means renaming it wherever it is waited for.
    Luncher(f, "LUNCHER", "START");
    InventoryBar(f, true, "LUNCHER");
    StopAt(f, "DOOR", "Open", "LUNCHER");
    Mask(f, false, "LUNCHER");
    // The door is already standing open when the scene appears. At the rate where 20 frames make
    // 0.8 s, these 40 frames hold it open for 1.6 s before A_CUARTO_DOOR counts as done and the
    // slam begins.
    GoTo(f, "CUARTO_DOOR", "LUNCHER")->WaitFramesAtEnd = 40;
    StopAt(f, "DOOR", "Normal", "A_CUARTO_DOOR");
    Sound(f, "puerta_slam", true, "A_CUARTO_DOOR");
    // Hangs on the slam's own step, not on the arrival, so the sounds come in sequence. The two
    // thoughts and the hint button continue the same chain, each waiting for the one before.
    Sound(f, "puerta_quita_seguro", true, "START_puerta_slam");
    SayAtGuide(f, "PANEL_1", Text("WHAT_THE_HELL"), "START_puerta_quita_seguro");
    SayAtGuide(f, "PANEL_2", Text("LOCKED_IN"), "PANEL_1")->DeltaX = 20;
    HintButton(f, true, "PANEL_2");
}

// The exit door comes ajar and the wall writes its warning.
void FinalEvent(Friend* f) {
    Luncher(f, "LUNCHER", "START");
    Visible(f, "FLECHA_DOOR_LEFT", false, "LUNCHER");
    Visible(f, "FLECHA_DOOR_RIGHT", false, "LUNCHER");
    // The door takes no taps while the scene changes. They return on A_CUARTO_DOOR, the same step
    // that sets PUERTA_FINAL, so a tap on the ajar door finds the flag its own tap list asks for.
    Events(f, false, "DOOR", "LUNCHER");
    GoTo(f, "CUARTO_DOOR", "LUNCHER")->WaitFramesAtEnd = 20;
    Sound(f, "puerta_abre_suspenso", false, "A_CUARTO_DOOR");
    StopAt(f, "DOOR", "Semi", "A_CUARTO_DOOR")->WaitFramesAtEnd = 20;
    Events(f, true, "DOOR", "A_CUARTO_DOOR");
    Flag(f, true, "PUERTA_FINAL", "A_CUARTO_DOOR");
    // Two waits of 20 frames come first, one after the arrival and one after the door moves to
    // Semi, so the writing starts about 1.6 s after the wall appears.
    PlayFrom(f, "TEXTO_PARED_FINAL", "Escribe", true, "DOOR_GSTOP_Semi");
    Sound(f, "terror_aviso_previo", false, "DOOR_GSTOP_Semi");
}

// Builds the two-step tap list shared by things that only lead to another scene. If no list comes
// back, nothing is added.
void CloseUp(Item* item, const std::string& scene) {
    if (Friend* f = Event(item, "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        GoTo(f, scene, "DUMMY");
    }
}

}  // namespace

void QV_CuartoDoorTasks::Run() {
    if (!BeginSceneScript("CUARTO_DOOR")) return;
    Scene* scene = Main::curScene();

    if (Friend* f = Event(Main::AddItem(std::monostate{}, "STARTGAME", "S"), "STARTGAME")) {
        Dummy(f, "DUMMY", "START");
        Mask(f, false, "DUMMY");
    }
    // This item holds both timed events as named lists. Other scripts start such lists through
    // Fire, giving the item's name and then the list's, so these strings must match the ones used
    // by the callers.
    Item* delay = Main::AddItem(std::monostate{}, "DELAY_CUARTO_DOOR", "D");
    if (delay) {
        FinalEvent(delay->AddFriend("DELAY_CUARTO_DOOR_FINAL", "", ""));
        EntryEvent(delay->AddFriend("DELAY_CUARTO_DOOR_INTRO", "", ""));
    }
    Main::AddItem(std::monostate{}, "InventoryCuartoDoor", "I");
    Main::AddItem(std::monostate{}, "MouseCuartoDoor", "M");
    if (Item* terrain = Main::AddItem(std::string("mcWalkRange"), "TerrenoCuartoDoor", "T"))
        terrain->AddFriend("MouseCuartoDoor", "", "")
            ->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");

    // The cut wallpaper: each tap reveals the next scratched clue.
    if (Friend* f = Event(Thing("mcWallpaper", "WALLPAPER"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        // The three flags record how far the clue has come, and each condition also rules out the
        // later flags, so only one can match. With none set a tap runs DUMMY_1; with ONE set,
        // DUMMY_2; with ONE and TWO set, DUMMY_3. The choice is made before the branch sets its
        // flag, so one tap moves on by one stage.
        Task* decide = f->AddTask("DECIDE_SCRATCH", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition(
            "DONTHAVE@SCRATCH_ONE_SHOWN;DONTHAVE@SCRATCH_TWO_SHOWN;DONTHAVE@SCRATCH_THREE_SHOWN", "DUMMY_1");
        decide->AddCondition("HAVE@SCRATCH_ONE_SHOWN;DONTHAVE@SCRATCH_TWO_SHOWN;DONTHAVE@SCRATCH_THREE_SHOWN",
                             "DUMMY_2");
        decide->AddCondition("HAVE@SCRATCH_ONE_SHOWN;HAVE@SCRATCH_TWO_SHOWN;DONTHAVE@SCRATCH_THREE_SHOWN",
                             "DUMMY_3");
        decide->AddCondition("ELSE", "NADA");
        // A branch head has an empty predecessor: it runs only when the decision names it. Hanging
        // it on DUMMY would start it at every tap.
        Dummy(f, "DUMMY_1", "");
        StopAt(f, "WALLPAPER", "Scratch1", "DUMMY_1");
        Flag(f, true, "SCRATCH_ONE_SHOWN", "DUMMY_1");
        Dummy(f, "DUMMY_2", "");
        StopAt(f, "WALLPAPER", "Scratch2", "DUMMY_2");
        Task* clue = f->AddTask("CLUE_GSTOP_1", "MOVIE", "GOTOANDSTOP", std::string(), "DUMMY_2");
        clue->MovieName = "Main.Root.mcCuartoDoor.mcWallpaper.mcGraph.mc6684024";
        // The name in angle brackets stands for the variable's current value. Both clue clips read
        // the same variable, so the second and third scratches belong to the same solution.
        clue->FrameLabel = "<SOLUTION_INDEX_TOUCHDOOR>";
        Flag(f, true, "SCRATCH_TWO_SHOWN", "DUMMY_2");
        Dummy(f, "DUMMY_3", "");
        StopAt(f, "WALLPAPER", "Scratch3", "DUMMY_3");
        clue = f->AddTask("CLUE_GSTOP_2", "MOVIE", "GOTOANDSTOP", std::string(), "DUMMY_3");
        clue->MovieName = "Main.Root.mcCuartoDoor.mcWallpaper.mcGraph.mc3786014";
        clue->FrameLabel = "<SOLUTION_INDEX_TOUCHDOOR>";
        Flag(f, true, "SCRATCH_THREE_SHOWN", "DUMMY_3");
        // With the last scratch shown there is nothing left to reveal, so the wallpaper stops
        // taking taps.
        Events(f, false, "WALLPAPER", "DUMMY_3");
    }

    CloseUp(Thing("mcWoodPlank", "WOOD_PLANK"), "CUARTO_PLANK_ZOOM1");

    // The exit door: shut it only answers with a thought; ajar, a tap opens
    // it and the doorway becomes the one thing left to tap.
    if (Friend* f = Event(Thing("mcDoor", "DOOR"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        Task* decide = f->AddTask("DECIDE_PUERTA_FINAL", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@PUERTA_FINAL", "DUMMY_ABRE");
        decide->AddCondition("ELSE", "PANEL");
        Dummy(f, "DUMMY_ABRE", "");
        StopAt(f, "DOOR", "Open", "DUMMY_ABRE");
        Sound(f, "puerta_abre_final_girl", false, "DUMMY_ABRE");
        // The doorway is hidden when the scene is built, so it has to be shown here: the next step
        // blocks input to everything else. The block outlasts this scene and is lifted by the
        // ending's arrival list.
        Visible(f, "AUX_PUERTA_FINAL", true, "DUMMY_ABRE");
        BlockInput(f, "AUX_PUERTA_FINAL", true, "DUMMY_ABRE");
        SayAtGuide(f, "PANEL", Text("NO_HANDLE"), "")->DeltaY = 40;
    }

    Display("mcLightSwitch", "LIGHT_SWITCH");
    // The switch itself is only a picture; a separate clip laid out for taps leads to its
    // close-up. The cabinet and the clothes below are split the same way.
    CloseUp(Thing("mcAuxZoomLightSwitch", "AUX_ZOOM_LIGHT_SWITCH"), "CUARTO_ZOOM_SWITCH");
    if (Item* dark = Display("mcDarknessDoor", "DARKNESS_DOOR"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");

    Display("mcJacket", "JACKET");
    Display("mcCoat", "COAT");
    Display("mcUmbrellaHook", "UMBRELLA_HOOK");
    Display("mcUmbrella", "UMBRELLA");

    // The cabinet as seen from the wall follows the close-up's flags.
    if (Item* cabinet = Display("mcCabinet2", "CABINET2")) {
        // A semicolon joins conditions that must all hold: the dial appears once GHOST_SHOW_DIAL
        // is set and goes for good when DIAL_TAKEN is. The glove likewise needs its drawer open
        // and must not have been taken.
        AddVisibleCondition(*cabinet, "mcGraph.mcDial", "DONTHAVE@DIAL_TAKEN;HAVE@GHOST_SHOW_DIAL");
        AddVisibleCondition(*cabinet, "mcGraph.mcCandle", "DONTHAVE@CANDLE_TAKEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcBottomDrawer", "HAVE@BOTTOM_DRAWER_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcMidDrawer", "HAVE@MID_DRAWER_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcTopDrawer", "HAVE@TOP_DRAWER_OPEN");
        AddVisibleCondition(*cabinet, "mcGraph.mcGlove", "HAVE@TOP_DRAWER_OPEN;DONTHAVE@GLOVE_TAKEN");
    }

    // The glove's tap list stays empty, so its picture takes no taps.
    Event(Thing("mcGlove", "GLOVE"), "MOUSE");
    CloseUp(Thing("mcAuxCabinet", "AUX_CABINET"), "CUARTO_CABINET");
    Display("mcCrowbar", "CROWBAR");
    if (Friend* f = Event(Thing("mcLightSwitchCover", "LIGHT_SWITCH_COVER"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        Info(f, "LIGHT_SWITCH_COVER", Text("LIGHT_SWITCH"), "DUMMY");
    }
    CloseUp(Thing("mcAuxClothes", "AUX_CLOTHES"), "CUARTO_CLOTHES_ZOOM");

    if (Friend* f = Event(Thing("mcFlechaDoorLeft", "FLECHA_DOOR_LEFT"), "MOUSE"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_WINDOW", "DELAY_CUARTO_WINDOW_INTRO", "START");
    if (Friend* f = Event(Thing("mcFlechaDoorRight", "FLECHA_DOOR_RIGHT"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_TV", "DELAY_CUARTO_TV_INTRO", "DUMMY");
        Task* decide = f->AddTask("DECIDE_SYMBOLS_VIEWED", "CONDITIONAL", "", std::string(), "DUMMY");
        // Leaving by this arrow marks the hint as done only if all three flags hold at that
        // moment. The target is the name Flag gives its step, ADD_ plus the flag, so the two
        // strings must change together.
        decide->AddCondition("HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;HAVE@CURTAINS_CLOSED",
                             "ADD_HINT_SYMBOLS_VIEWED");
        decide->AddCondition("ELSE", "NADA");
        Flag(f, true, "HINT_SYMBOLS_VIEWED", "");
    }

    Display("mcTextoParedFinal", "TEXTO_PARED_FINAL");
    if (Friend* f = Event(Thing("mcAuxPuertaFinal", "AUX_PUERTA_FINAL"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        // The hint button goes before the ending starts; the ending brings it back only after its
        // last page.
        HintButton(f, false, "DUMMY");
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_FINAL", "DELAY_CUARTO_FINAL_INTRO", "DUMMY");
    }

    // The intact wallpaper: the glass piece is refused with a warning, the
    // knife cuts it once.
    if (Item* tapiz = Display("mcAuxTapiz", "AUX_TAPIZ")) {
        // These lists are named after inventory items, so each answers to that item being used on
        // the wallpaper. The glass leaves everything as it was, and the knife can still be tried
        // afterwards.
        if (Friend* f = tapiz->AddFriend("GLASS_PIECE")) {
            Dummy(f, "DUMMY", "START");
            Say(f, "PANEL", Text("GLASS_DANGER"), "DUMMY");
        }
        if (Friend* f = tapiz->AddFriend("KNIFE")) {
            Dummy(f, "DUMMY", "START");
            // Swaps the intact wallpaper for the cut one, which was hidden at build. Hiding
            // AUX_TAPIZ also removes the target of the knife, which is why the cut happens once.
            Visible(f, "WALLPAPER", true, "DUMMY");
            Sound(f, "raspa", false, "DUMMY");
            Visible(f, "AUX_TAPIZ", false, "DUMMY");
        }
    }

    HideAtBuild(scene, "mcAuxPuertaFinal");
    HideAtBuild(scene, "mcWallpaper");
}
