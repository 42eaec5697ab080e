// The video recorder close-up: the cassette goes into the slot, and play
// on a running set shows the ghost video in the television close-up, after
// which the missing dial lies in the door wall's cabinet.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

Task* SayAtPanel(Friend* f, const std::string& name, const SceneText& texts) {
    Task* t = Say(f, name, texts, "");
    t->MovieName = "mcGuiaPanel";
    return t;
}

// Play: a remark on what is missing, or the tape on the running set.
void PlayTap(Friend* f) {
    Task* decide = f->AddTask("DECIDE_PLAY", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@GHOST_SHOW_DIAL", "PANEL_PLAYING");
    decide->AddCondition("DONTHAVE@TAPE_INSERTED", "PANEL_NO_CASSETTE");
    decide->AddCondition("HAVE@TV_ON;HAVE@TV_WORKING", "A_CUARTO_ZOOM_TV");
    decide->AddCondition("ELSE", "PANEL_TV_OFF");
    SayAtPanel(f, "PANEL_PLAYING", Text("PLAYING"));
    SayAtPanel(f, "PANEL_NO_CASSETTE", Text("NO_CASSETTE"));
    SayAtPanel(f, "PANEL_TV_OFF", Text("TV_OFF"));
    // The screen shows its dark or static picture a moment before the tape.
    GoTo(f, "CUARTO_ZOOM_TV", "")->WaitFramesAtEnd = 40;
    PlayFrom(f, "TV", "Ghost", true, "A_CUARTO_ZOOM_TV");
    PlayFrom(f, "TV_SCREEN_SMALL", "Ghost", true, "A_CUARTO_ZOOM_TV");
    Flag(f, true, "GHOST_SHOW_DIAL", "TV_GPLAY_Ghost");
    Visible(f, "DIAL", true, "ADD_GHOST_SHOW_DIAL");
}

}  // namespace

void QV_CuartoZoomVcrTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VCR")) return;
    AddFixedObjects("CUARTO_ZOOM_VCR");

    // Play started here holds what a player would have found by now.
    if (Friend* f = StartList("CUARTO_ZOOM_VCR")) {
        for (const char* id : {"VIDEO_CASSETTE", "ZOOM_TAPE", "PLUG"}) Inventory(f, "ADD", id, "DUMMY");
    }

    Display("mcCassette", "CASSETTE");
    if (Item* dark = Display("mcDarknessVCR_Zoom", "DARKNESS_VCR_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcAuxPlayButton", "AUX_PLAY_BUTTON"))) PlayTap(f);
    if (Item* slot = Display("mcAuxSlot", "AUX_SLOT")) {
        if (Friend* f = Event(slot, "VIDEO_CASSETTE")) {
            Dummy(f, "DUMMY", "START");
            PlayFrom(f, "CASSETTE", "VhsCassette", true, "DUMMY");
            Inventory(f, "DROP", "VIDEO_CASSETTE", "DUMMY");
            Flag(f, true, "TAPE_INSERTED", "CASSETTE_GPLAY_VhsCassette");
        }
    }
    if (Friend* f = TapList(Thing("mcArrowZoomVcr", "ARROW_ZOOM_VCR"))) GoTo(f, "CUARTO_TV", "DUMMY");
}
