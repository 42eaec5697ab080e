// The table close-up: the stone breaks the bottle glued to the table, which
// leaves a piece of glass and a way into the bottle; the knife slices the
// cheese. The window wall's bottle and cheese follow.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// The remark always hangs on DUMMY, so this helper suits lists that speak at once. A remark
// reached through a decision calls Say directly, as the knife's does. The list must exist, since
// the task is written to without a test.
Task* SayAt(Friend* f, const SceneText& text, double dx, double dy) {
    Task* t = Say(f, "PANEL", text, "DUMMY");
    t->DeltaX = dx;
    t->DeltaY = dy;
    return t;
}

}  // namespace

void QV_CuartoZoomTable1Tasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_TABLE1")) return;
    AddFixedObjects("CUARTO_ZOOM_TABLE1");
    Scene* scene = Main::curScene();

    if (Friend* f = StartList("CUARTO_ZOOM_TABLE1")) {
        Inventory(f, "ADD", "ROCK", "DUMMY");
        Inventory(f, "ADD", "GLASS_PIECE", "DUMMY");
    }
    if (Item* dark = Display("mcDarknessTableZoom1", "DARKNESS_TABLE_ZOOM1"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    // The glass is drawn in the bottle's clip from the moment the stone sets BROKEN_BOTTLE.
    if (Item* bottle = Display("mcBottleZoomTable", "BOTTLE_ZOOM_TABLE"))
        AddVisibleCondition(*bottle, "mcGraph.mcPieceGlass", "HAVE@BROKEN_BOTTLE");

    // The cheese: too big to take, no place for the glass, sliced once by
    // the knife.
    if (Item* cheese = Thing("mcCheeseZoom", "CHEESE_ZOOM")) {
        // Two flags follow the cheese. CUT_CHEESE means a slice is lying there and is cleared when
        // it is taken; CHEESE_SLICED stays and forbids a second cut. After the knife both are set,
        // after the pick-up only CHEESE_SLICED is, and the knife then gets the remark.
        AddVisibleCondition(*cheese, "mcGraph.mcPieceCheese", "HAVE@CUT_CHEESE");
        if (Friend* f = TapList(cheese)) SayAt(f, Text("WHOLE_CHEESE"), 50, 30);
        if (Friend* f = UseList(cheese, "GLASS_PIECE")) SayAt(f, Text("GLASS_ON_CHEESE"), -100, 30);
        if (Friend* f = UseList(cheese, "KNIFE")) {
            Task* decide = f->AddTask("DECIDE_CHEESE_SLICED", "CONDITIONAL", "", std::string(), "DUMMY");
            decide->AddCondition("DONTHAVE@CHEESE_SLICED", "DUMMY_CORTA");
            // PANEL is the step that Say adds below, reached only when the cheese has been sliced
            // already.
            decide->AddCondition("ELSE", "PANEL");
            Dummy(f, "DUMMY_CORTA", "");
            StopAt(f, "CHEESE_ZOOM", "CutCheese", "DUMMY_CORTA");
            Flag(f, true, "CUT_CHEESE", "DUMMY_CORTA");
            Visible(f, "AUX_PIECE_CHEESE", true, "DUMMY_CORTA");
            Flag(f, true, "CHEESE_SLICED", "DUMMY_CORTA");
            // CHEESE is the wall's copy: it shows the slice cut here and moves on to "PieceTaken"
            // when the slice is picked up.
            StopAt(f, "CHEESE", "PieceRemoved", "DUMMY_CORTA");
            Say(f, "PANEL", Text("NO_MORE_CHEESE"), "");
        }
    }
    Display("mcTableShadow", "TABLE_SHADOW");
    Display("mcTableZoom", "TABLE_ZOOM");
    if (Friend* f = TapList(Thing("mcArrowTableZoom", "ARROW_TABLE_ZOOM"))) GoTo(f, "CUARTO_WINDOW", "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxBottleInside", "AUX_BOTTLE_INSIDE"))) {
        Flag(f, true, "HINT_BOTTLE_VIEWED", "DUMMY");
        GoTo(f, "CUARTO_ZOOM_TABLE2", "DUMMY");
    }
    // This tap gives no item itself; it fires a list of the bottle's inner close-up, so the
    // pick-up has to be changed there.
    if (Friend* f = TapList(Thing("mcAuxPieceGlass", "AUX_PIECE_GLASS")))
        Fire(f, "DELAY_GANA_VIDRIO", "DELAY_CUARTO_ZOOM_TABLE2", "DELAY_CUARTO_ZOOM_TABLE2_GANA_VIDRIO",
             "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxPieceCheese", "AUX_PIECE_CHEESE"))) {
        Visible(f, "AUX_PIECE_CHEESE", false, "DUMMY");
        Inventory(f, "ADD", "CHEESE_CHUNK", "DUMMY");
        Info(f, "CHEESE_CHUNK", Text("CHEESE_CHUNK"), "DUMMY");
        // Clearing the flag removes the slice from the cheese's clip, while the tap area has to be
        // hidden by its own step above.
        Flag(f, false, "CUT_CHEESE", "DUMMY");
        StopAt(f, "CHEESE", "PieceTaken", "DUMMY");
    }
    TapList(Thing("mcCheeseChunk", "CHEESE_CHUNK"));

    // The bottle: glued down; the stone breaks it once.
    if (Item* bottle = Thing("mcAuxBottleZoom", "AUX_BOTTLE_ZOOM")) {
        if (Friend* f = TapList(bottle)) SayAt(f, Text("GLUED_BOTTLE"), -125, 30);
        if (Friend* f = UseList(bottle, "ROCK")) {
            Flag(f, true, "HINT_BROKEN_BOTTLE", "DUMMY");
            // The flag draws the glass in the close-up, while the steps below swap the tap areas
            // and break both copies of the bottle.
            Flag(f, true, "BROKEN_BOTTLE", "DUMMY");
            Visible(f, "AUX_BOTTLE_INSIDE", true, "DUMMY");
            StopAt(f, "BOTTLE_ZOOM_TABLE", "Broken", "DUMMY");
            // This area takes both the tap and the stone, so hiding it ends the glued-down remark
            // and rules out a second break without any condition.
            Visible(f, "AUX_BOTTLE_ZOOM", false, "DUMMY");
            Visible(f, "AUX_PIECE_GLASS", true, "DUMMY");
            StopAt(f, "BOTTLE", "Broken", "DUMMY");
            Inventory(f, "DROP", "ROCK", "DUMMY");
            Sound(f, "vidrio_botella_rompe", false, "DUMMY");
        }
    }

    // The areas over things that do not exist yet start hidden: the stone reveals the first two,
    // the knife the third.
    for (const char* clip : {"mcAuxBottleInside", "mcAuxPieceGlass", "mcAuxPieceCheese"})
        HideAtBuild(scene, clip);
}
