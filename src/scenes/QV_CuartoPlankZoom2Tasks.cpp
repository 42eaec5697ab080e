// The hole behind the wall plank, holding the garlic.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {}

void QV_CuartoPlankZoom2Tasks::Run() {
    if (!BeginSceneScript("CUARTO_PLANK_ZOOM2")) return;
    AddFixedObjects("CUARTO_PLANK_ZOOM2");

    if (Item* dark = Display("mcDarknessWoodPlankZoom2", "DARKNESS_WOOD_PLANK_ZOOM2"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    // The garlic is its own inventory item: taking it empties the hole.
    if (Friend* f = Event(Thing("mcGarlic", "GARLIC"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        f->AddTask("GANA_GARLIC", "INV", "ITEM", std::string("ADD"), "DUMMY")->ItemName = "GARLIC";
        Info(f, "GARLIC", Text("GARLIC"), "DUMMY");
    }
    if (Friend* f = Event(Thing("mcArrowPlankZoom2", "ARROW_PLANK_ZOOM2"), "MOUSE")) {
        Dummy(f, "DUMMY", "START");
        GoTo(f, "CUARTO_PLANK_ZOOM1", "DUMMY");
    }
}
