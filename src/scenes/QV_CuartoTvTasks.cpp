// The television wall: the set on its stand with the recorder and the cables,
// the pipe with its crack and open end, four cupboards, the plant, and small
// copies of what the close-ups change. Coming from a neighbouring wall may
// play its two scares; the rat put into the pipe pushes out a key.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// One of the three light overlays of the room's light being off: the
// overlay, and its part over the set while the set does not run.
void LightOverlay(const std::string& clip, const std::string& id, const std::string& inner,
                  const std::string& lighting) {
    if (Item* overlay = Display(clip, id)) {
        AddVisibleCondition(*overlay, "mcGraph." + inner, lighting + ";DONTHAVE@TV_STARTED");
        AddVisibleCondition(*overlay, "mcGraph", lighting);
    }
}

// Each cupboard of the wall shows open or shut as its close-up left it.
void CupboardLooks(Item& cupboards) {
    static const char* const kLooks[][2] = {
        {"mcGraph.mcTopLeftCupboardOpen", "HAVE@TOP_LEFT_CUPBOARD_OPEN"},
        {"mcGraph.mcBottomLeftCupboardOpen", "HAVE@BOTTOM_LEFT_CUPBOARD_OPEN"},
        {"mcGraph.mcTopRightCupboardOpen", "HAVE@TOP_RIGHT_CUPBOARD_OPEN"},
        {"mcGraph.mcBottomRightCupboardOpen", "HAVE@BOTTOM_RIGHT_CUPBOARD_OPEN"},
        {"mcGraph.mcTopLeftCupboardClosed", "DONTHAVE@TOP_LEFT_CUPBOARD_OPEN"},
        {"mcGraph.mcTopRightCupboardClosed", "DONTHAVE@TOP_RIGHT_CUPBOARD_OPEN"},
        {"mcGraph.mcBottomLeftCupboardClosed", "DONTHAVE@BOTTOM_LEFT_CUPBOARD_OPEN"},
        {"mcGraph.mcBottomRightCupboardClosed", "DONTHAVE@BOTTOM_RIGHT_CUPBOARD_OPEN"},
    };
    for (const auto& [child, condition] : kLooks) AddVisibleCondition(cupboards, child, condition);
}

// The first entry plays the goblet moving by itself; the first entry in the
// light through the closed curtains, with the room's light off, plays a
// girl's shadow crossing the wall. The list's head is the fixed objects'.
void EntryEvent(Friend* f) {
    GoTo(f, "CUARTO_TV", "DUMMY");
    Decide(f, "DECIDE_MOVIO_COPA", "DONTHAVE@MOVIO_COPA", "LUNCHER_COPA", "A_CUARTO_TV");
    Luncher(f, "LUNCHER_COPA", "");
    PlayFrom(f, "GOBLET", "Mueve", true, "LUNCHER_COPA");
    Flag(f, true, "MOVIO_COPA", "LUNCHER_COPA");
    Decide(f, "DECIDE_MOVIO_SOMBRA",
           "HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;HAVE@CURTAINS_CLOSED;DONTHAVE@MOVIO_SOMBRA",
           "LUNCHER_SOMBRA", "A_CUARTO_TV");
    Luncher(f, "LUNCHER_SOMBRA", "");
    Visible(f, "SOMBRA_CHICA", true, "LUNCHER_SOMBRA");
    PlayFrom(f, "SOMBRA_CHICA", "Entra", true, "LUNCHER_SOMBRA");
    Sound(f, "suspenso_2", false, "LUNCHER_SOMBRA");
    Flag(f, true, "MOVIO_SOMBRA", "LUNCHER_SOMBRA");
}

}  // namespace

void QV_CuartoTvTasks::Run() {
    if (!BeginSceneScript("CUARTO_TV")) return;
    AddFixedObjects("CUARTO_TV");
    Scene* scene = Main::curScene();

    // Play started here holds what a player would have found by now.
    if (Friend* f = StartList("CUARTO_TV")) {
        for (const char* id :
             {"VIDEO_CASSETTE", "OVAL_KEY", "SQUARE_KEY", "HEX_KEY", "PLUG", "ZOOM_TAPE", "DIAL", "RAT"})
            Inventory(f, "ADD", id, "DUMMY");
    }
    if (Friend* f = DelayList("CUARTO_TV", "DELAY_CUARTO_TV_INTRO")) EntryEvent(f);

    const std::string lampOn = "HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING";
    LightOverlay("mcTvWindowLight", "TV_WINDOW_LIGHT", "mcDarknessTvOnWindow",
                 lampOn + ";DONTHAVE@CURTAINS_CLOSED");
    LightOverlay("mcTvCurtainsLight", "TV_CURTAINS_LIGHT", "mcDarknessTvOnCurtain",
                 lampOn + ";HAVE@CURTAINS_CLOSED");
    LightOverlay("mcTvDarkness", "TV_DARKNESS", "mcDarknessTvOnLight",
                 "HAVE@GENERAL_SWITCH_OFF;DONTHAVE@LIGHTBRIGHT_WORKING");

    Display("mcPipe", "PIPE");
    Display("mcGoblet", "GOBLET");
    Display("mcScrewdriver", "SCREWDRIVER");
    Display("mcWineBottle", "WINE_BOTTLE");
    Display("mcBowl", "BOWL");
    Display("mcTape", "TAPE");
    if (Item* cupboards = Display("mcCupboards", "CUPBOARDS")) CupboardLooks(*cupboards);

    if (Friend* f = TapList(Thing("mcAuxTopCupboards", "AUX_TOP_CUPBOARDS")))
        GoTo(f, "CUARTO_ZOOM_UPPER_CUPBOARDS", "DUMMY")->Position = "";
    if (Friend* f = TapList(Thing("mcAuxBottomCupboards", "AUX_BOTTOM_CUPBOARDS")))
        GoTo(f, "CUARTO_ZOOM_LOWER_CUPBOARDS", "DUMMY")->Position = "";

    // The first look through the crack shows a pair of eyes.
    if (Friend* f = TapList(Thing("mcAuxPipeCrack", "AUX_PIPE_CRACK"))) {
        GoTo(f, "CUARTO_ZOOM_PIPE", "DUMMY")->Position = "";
        Task* decide = f->AddTask("DECIDE_MOSTRO_OJOS_TUBERIA", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("DONTHAVE@MOSTRO_OJOS_TUBERIA", "LUNCHER");
        decide->AddCondition("ELSE", "OJOS_TUBO_GSTOP_Normal");
        Luncher(f, "LUNCHER", "");
        PlayFrom(f, "OJOS_TUBO", "Ojos", true, "LUNCHER");
        Flag(f, true, "MOSTRO_OJOS_TUBERIA", "LUNCHER");
        StopAt(f, "OJOS_TUBO", "Normal", "");
    }

    // The rat runs into the pipe's open end and pushes the key out.
    if (Item* entrance = Display("mcAuxPipeEntrance", "AUX_PIPE_ENTRANCE")) {
        if (Friend* f = Event(entrance, "RAT")) {
            Dummy(f, "DUMMY", "START");
            PlayFrom(f, "PIPE", "Raton", true, "DUMMY");
            Inventory(f, "DROP", "RAT", "DUMMY");
            Flag(f, true, "PUSO_RATON", "DUMMY");
            Visible(f, "AUX_KEY_PIPE", false, "DUMMY");
            Visible(f, "AUX_PIPE_KEY", true, "PIPE_GPLAY_Raton");
        }
    }

    if (Friend* f = TapList(Thing("mcLeftArrowTv", "LEFT_ARROW_TV"))) GoTo(f, "CUARTO_DOOR", "DUMMY");
    // The rat's and the key's tap lists stay empty, so their pictures take no taps.
    Event(Thing("mcRat", "RAT"), "MOUSE");
    if (Friend* f = TapList(Thing("mcAuxPipeKey", "AUX_PIPE_KEY"))) {
        Inventory(f, "ADD", "HEX_KEY", "DUMMY");
        Visible(f, "AUX_PIPE_KEY", false, "DUMMY");
        StopAt(f, "PIPE", "KeyTaken", "DUMMY");
        Info(f, "HEX_KEY", Text("HEX_KEY"), "GANA_HEX_KEY");
    }
    Event(Thing("mcPipeKey", "PIPE_KEY"), "MOUSE");

    for (const auto& [clip, id] : {std::pair{"mcRepairedCable", "REPAIRED_CABLE"},
                                   {"mcTapedCable", "TAPED_CABLE"},
                                   {"mcCablePlugPlaced", "CABLE_PLUG_PLACED"},
                                   {"mcTelevision", "TELEVISION"},
                                   {"mcVCR", "VCR"},
                                   {"mcVCR_Cord", "VCR_CORD"},
                                   {"mcTV_Outlet", "TV_OUTLET"}})
        Display(clip, id);
    GoToOnTap(Thing("mcAuxTV_Cables", "AUX_TV_CABLES"), "CUARTO_ZOOM_CABLES");
    GoToOnTap(Thing("mcAuxZoomVCR", "AUX_ZOOM_VCR"), "CUARTO_ZOOM_VCR");
    GoToOnTap(Thing("mcAuxZoomTV", "AUX_ZOOM_TV"), "CUARTO_ZOOM_TV");

    // The television close-up's parts, as they look from here.
    for (const auto& [clip, id] : {std::pair{"mcTopDialSmall", "TOP_DIAL_SMALL"},
                                   {"mcTV_Screen_Small", "TV_SCREEN_SMALL"},
                                   {"mcHoleTvSmall", "HOLE_TV_SMALL"},
                                   {"mcPlasticHandleSmall", "PLASTIC_HANDLE_SMALL"},
                                   {"mcPanelTvSmall", "PANEL_TV_SMALL"},
                                   {"mcBottomDialSmall", "BOTTOM_DIAL_SMALL"}})
        Display(clip, id);

    if (Friend* f = Event(Thing("mcRightArrowTv", "RIGHT_ARROW_TV"), "MOUSE"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_VAMPIRE", "DELAY_CUARTO_VAMPIRE_INTRO", "START");
    Display("mcTvPlant", "TV_PLANT");
    Display("mcSombraChica", "SOMBRA_CHICA");
    Display("mcUpperCabinetPhoto2", "UPPER_CABINET_PHOTO2");

    for (const char* clip : {"mcBowl", "mcScrewdriver", "mcWineBottle", "mcTape", "mcAuxPipeKey",
                             "mcRepairedCable", "mcTapedCable", "mcCablePlugPlaced", "mcPlasticHandleSmall",
                             "mcHoleTvSmall", "mcSombraChica", "mcUpperCabinetPhoto2", "mcBottomDialSmall"})
        HideAtBuild(scene, clip);
}
