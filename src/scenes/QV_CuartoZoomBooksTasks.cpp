// The bookshelf close-up: among the ordinary books lies the one that fell,
// the hint book, which a tap takes into the bar.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

void QV_CuartoZoomBooksTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_BOOKS")) return;

    // The fixed objects by hand: this delay object has no list at all.
    if (Friend* f = Event(Main::AddItem(std::monostate{}, "STARTGAME", "S"), "STARTGAME")) {
        Dummy(f, "DUMMY", "START");
        Inventory(f, "ADD", "PIECE_PAPER", "DUMMY");
        Inventory(f, "ADD", "KNIFE", "DUMMY");
    }
    Main::AddItem(std::monostate{}, "DELAY_CUARTO_ZOOM_BOOKS", "D");
    Main::AddItem(std::monostate{}, "InventoryCuartoZoomBooks", "I");
    Main::AddItem(std::monostate{}, "MouseCuartoZoomBooks", "M");
    if (Item* terrain = Main::AddItem(std::string("mcWalkRange"), "TerrenoCuartoZoomBooks", "T"))
        terrain->AddFriend("MouseCuartoZoomBooks", "", "")
            ->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");

    if (Friend* f = TapList(Thing("mcArrowZoomBooks", "ARROW_ZOOM_BOOKS")))
        GoTo(f, "CUARTO_VAMPIRE", "DUMMY", false);
    if (Item* dark = Display("mcDarknessZoomBooks", "DARKNESS_ZOOM_BOOKS"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    // Taken, the book leaves the wall's shelf drawn without it.
    if (Friend* f = TapList(Thing("mcSpecialBook", "SPECIAL_BOOK"))) {
        Flag(f, true, "HINT_HINTBOOK_TAKEN", "DUMMY");
        Visible(f, "SPECIAL_BOOK", false, "DUMMY");
        Inventory(f, "ADD", "LIBRO_INV", "DUMMY");
        StopAt(f, "BOOKS", "NoBook", "DUMMY");
    }
    Display("mcNormalBooks", "NORMAL_BOOKS");
}
