// The coat rack close-up: the umbrella, the jacket's sleeve with its paper,
// and the coat that flies off the rack once the paper is taken.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoClothesZoomTasks::Run() {
    if (!BeginSceneScript("CUARTO_CLOTHES_ZOOM")) return;
    AddFixedObjects("CUARTO_CLOTHES_ZOOM");
    Scene* scene = Main::curScene();

    if (Item* jacket = Display("mcJacketZoom", "JACKET_ZOOM"))
        AddVisibleCondition(*jacket, "mcGraph.mcPaper", "DONTHAVE@PAPER_TAKEN");

    if (Friend* f = Event(Thing("mcUmbrellaZoom", "UMBRELLA_ZOOM"), "MOUSE")) {
        Inventory(f, "ADD", "UMBRELLA_ITEM", "START");
        Info(f, "UMBRELLA_ITEM", Text("UMBRELLA"), "GANA_UMBRELLA_ITEM");
        Flag(f, true, "GANO_PARAGUAS", "CAMBIA_INFO_UMBRELLA_ITEM");
        Visible(f, "UMBRELLA_ZOOM", false, "GANA_UMBRELLA_ITEM");
        Visible(f, "UMBRELLA", false, "GANA_UMBRELLA_ITEM");
    }

    if (Item* dark = Display("mcDarknessClothesZoom", "DARKNESS_CLOTHES_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");

    if (Friend* f = TapList(Thing("mcAuxSleeve", "AUX_SLEEVE"))) {
        Flag(f, true, "HINT_COAT_SLEEVE", "DUMMY");
        StopAt(f, "JACKET_ZOOM", "PaperShown", "DUMMY");
        Visible(f, "AUX_SLEEVE", false, "DUMMY");
        Decide(f, "DECIDE_PAPER_TAKEN", "DONTHAVE@PAPER_TAKEN", "MUESTRA_AUX_PIECE_PAPER", "DUMMY");
        Visible(f, "AUX_PIECE_PAPER", true, "");
    }

    // Taking the paper blows the coat off the rack; every tap waits until
    // both flights have ended.
    if (Friend* f = TapList(Thing("mcAuxPiecePaper", "AUX_PIECE_PAPER"))) {
        Inventory(f, "ADD", "PIECE_PAPER", "DUMMY");
        Info(f, "PIECE_PAPER", Text("PAPER"), "GANA_PIECE_PAPER");
        Visible(f, "AUX_PIECE_PAPER", false, "GANA_PIECE_PAPER");
        Flag(f, true, "PAPER_TAKEN", "DUMMY");
        PlayFrom(f, "SACO_VOLADOR", "Vuela", true, "ADD_PAPER_TAKEN");
        PlayFrom(f, "SACO_VOLADOR", "Vuela2", true, "SACO_VOLADOR_GPLAY_Vuela");
        Visible(f, "SACO_VOLADOR", false, "SACO_VOLADOR_GPLAY_Vuela2");
        Visible(f, "COAT", false, "SACO_VOLADOR_GPLAY_Vuela2");
    }

    // Read from the inventory: in the hint book at its sixth page the paper
    // goes in hand, anywhere else it shows on the picture screen.
    if (Item* paper = Thing("mcPiecePaper", "PIECE_PAPER")) {
        TapList(paper);
        if (Friend* f = paper->AddFriend("INVENTORY")) {
            Dummy(f, "DUMMY", "START_INV");
            Task* decide = f->AddTask("DECIDE_HINT_BOOK", "CONDITIONAL", "", std::string(), "DUMMY");
            decide->AddCondition("IN_SCENE@CUARTO_HINT_BOOK;HAVE@HINTBOOK_PAGE_SIX", "INV_DRAG");
            decide->AddCondition("ELSE", "SCREEN_PAPER");
            f->AddTask("INV_DRAG", "INV_DRAG", "", std::string(), "");
            Task* screen = f->AddTask("SCREEN_PAPER", "SCREEN", "", std::string(), "");
            screen->MovieName = "mcScreen";
            screen->FrameLabel = "Paper";
        }
    }
    TapList(Thing("mcumbrellaItem", "UMBRELLA_ITEM"));

    // The sleeve is turned back on every exit.
    if (Friend* f = TapList(Thing("mcArrowClothesZoom", "ARROW_CLOTHES_ZOOM"))) {
        GoTo(f, "CUARTO_DOOR", "DUMMY");
        StopAt(f, "JACKET_ZOOM", "Normal", "DUMMY");
        Visible(f, "AUX_SLEEVE", true, "DUMMY");
        Visible(f, "AUX_PIECE_PAPER", false, "DUMMY");
    }
    Display("mcSacoVolador", "SACO_VOLADOR");

    HideAtBuild(scene, "mcAuxPiecePaper");
}
