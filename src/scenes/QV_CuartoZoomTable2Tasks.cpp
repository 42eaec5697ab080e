// Inside the broken bottle: a piece of glass and a key with a round handle.
// The list that gives the glass serves the table close-up too.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// Both glass hotspots go, and the glass picture with them: by its bare name
// while this scene shows, and by its full path from the table close-up.
void TakeGlass(Friend* f) {
    Dummy(f, "DUMMY", "START");
    Flag(f, true, "HINT_GLASS_TAKEN", "DUMMY");
    Inventory(f, "ADD", "GLASS_PIECE", "DUMMY");
    Info(f, "GLASS_PIECE", Text("GLASS_PIECE"), "DUMMY");
    Visible(f, "AUX_PIECE_GLASS2", false, "DUMMY");
    Visible(f, "AUX_PIECE_GLASS", false, "DUMMY");
    Flag(f, false, "BROKEN_BOTTLE", "DUMMY");
    MovieVisible(f, "OCULTA_PIECE_GLASS_ZOOM2", "mcPieceGlassZoom2", false, "DUMMY");
    StopAt(f, "BOTTLE", "PieceTaken", "DUMMY");
    MovieVisible(f, "OCULTA_PIECE_GLASS_ZOOM2_PATH", "Main.Root.mcCuartoZoomTable2.mcPieceGlassZoom2", false,
                 "DUMMY");
}

}  // namespace

void QV_CuartoZoomTable2Tasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_TABLE2")) return;
    AddFixedObjects("CUARTO_ZOOM_TABLE2", {"DELAY_CUARTO_ZOOM_TABLE2_GANA_VIDRIO"});
    if (Friend* f = DelayList("CUARTO_ZOOM_TABLE2", "DELAY_CUARTO_ZOOM_TABLE2_GANA_VIDRIO")) TakeGlass(f);

    if (Item* dark = Display("mcDarknessTableZoom2", "DARKNESS_TABLE_ZOOM2"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcRoundKey", "ROUND_KEY");
    if (Friend* f = TapList(Thing("mcAuxRoundKey", "AUX_ROUND_KEY"))) {
        Inventory(f, "ADD", "KEY_CABINET_DOOR", "DUMMY");
        Visible(f, "ROUND_KEY", false, "DUMMY");
        Visible(f, "AUX_ROUND_KEY", false, "DUMMY");
        Info(f, "KEY_CABINET_DOOR", Text("KEY_CABINET_DOOR"), "GANA_KEY_CABINET_DOOR");
    }
    if (Friend* f = TapList(Thing("mcArrowTableZoom2", "ARROW_TABLE_ZOOM2")))
        GoTo(f, "CUARTO_ZOOM_TABLE1", "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxPieceGlass2", "AUX_PIECE_GLASS2")))
        Fire(f, "DELAY_GANA_VIDRIO", "DELAY_CUARTO_ZOOM_TABLE2", "DELAY_CUARTO_ZOOM_TABLE2_GANA_VIDRIO",
             "DUMMY");
}
