// The bonus room's shelf: a red book to take, read later as the red
// notebook.

#include "scenes/Notebooks.h"
#include "scenes/PremiumRoomSteps.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

// Builds the shelf view's lists when the scene begins, or nothing if BeginPremiumScene returns
// false; a tap on the book hides it and adds the inventory item whose own list opens the red
// notebook.
void QV_CuartoPremiumGirlZoomShelfTasks::Run() {
    constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_ZOOM_SHELF";
    if (!BeginPremiumScene(kScene)) return;
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) HintButton(f, true, "DUMMY");

    if (Item* book = Display("mcPremiumRedBookInv", "PREMIUM_RED_BOOK_INV"))
        AddNotebookOpening(book, "CUARTO_PREMIUM_RED_NOTEBOOK");
    if (Friend* f = TapList(Thing("mcPremiumGirlZoomShelfRedBook", "PREMIUM_GIRL_ZOOM_SHELF_RED_BOOK"))) {
        Visible(f, "PREMIUM_GIRL_ZOOM_SHELF_RED_BOOK", false, "DUMMY");
        // A second picture, not built in this scene, goes too, or the book would still show there.
        Visible(f, "PREMIUM_GIRL_RED_BOOK", false, "DUMMY");
        Inventory(f, "ADD", "PREMIUM_RED_BOOK_INV", "DUMMY");
        Info(f, "PREMIUM_RED_BOOK_INV", Text("PREMIUM_RED_BOOK_INV"), "DUMMY");
    }
    BackArrow(kScene);
}
