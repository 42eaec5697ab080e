// The open trunk: a yellow and a purple notebook, each taken by a tap. The
// books' inventory items are made here, with the lists that open their
// notebooks when a book is pressed in the bar, from any scene.

#include "scenes/Notebooks.h"
#include "scenes/PremiumRoomSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {
constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN";
}

void QV_CuartoPremiumGirlZoomTrunkOpenTasks::Run() {
    if (!BeginPremiumScene(kScene)) return;
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) HintButton(f, true, "DUMMY");

    if (Friend* f = TapList(Thing("mcPremiumGirlTrunkYellowBook", "PREMIUM_GIRL_TRUNK_YELLOW_BOOK"))) {
        Visible(f, "PREMIUM_GIRL_TRUNK_YELLOW_BOOK", false, "DUMMY");
        Inventory(f, "ADD", "YELLOW_BOOK_INV", "DUMMY");
        Info(f, "YELLOW_BOOK_INV", Text("YELLOW_BOOK"), "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcPremiumGirlTrunkPurpleBook", "PREMIUM_GIRL_TRUNK_PURPLE_BOOK"))) {
        Inventory(f, "ADD", "PURPLE_BOOK_INV", "DUMMY");
        Visible(f, "PREMIUM_GIRL_TRUNK_PURPLE_BOOK", false, "DUMMY");
        Info(f, "PURPLE_BOOK_INV", Text("PURPLE_BOOK"), "DUMMY");
    }
    AddNotebookOpening(Display("mcPurpleBookInv", "PURPLE_BOOK_INV"), "CUARTO_PREMIUM_PURPLE_NOTEBOOK");
    AddNotebookOpening(Display("mcYellowBookInv", "YELLOW_BOOK_INV"), "CUARTO_PREMIUM_YELLOW_NOTEBOOK");
    if (Friend* f = TapList(Thing("mcFlechaAbajoIzquierda", "FLECHA_ABAJO_IZQUIERDA")))
        GoTo(f, "CUARTO_PREMIUM_GIRL", "DUMMY");
}
