// The dresser close-up: the top drawer with the video cassette, the bottom
// drawer locked by the padlock and holding the crowbar, the diary read in an
// overlay of three pages, and the photo shown large.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// The steps hang on DUMMY, which the tap list already provides. While the upper drawer is open,
// the padlock, the crowbar and the closed lower drawer are hidden, so a tap there cannot reach
// them.
void OpenTopDrawer(Friend* f) {
    Visible(f, "AUX_TOP_DRAWER_OPEN", true, "DUMMY");
    for (const char* id :
         {"AUX_TOP_DRAWER_CLOSED", "AUX_COMBINATION_LOCK", "AUX_CROWBAR", "AUX_BOTTOM_DRAWER_CLOSED"})
        Visible(f, id, false, "DUMMY");
    Flag(f, true, "TOP_DRAWER_DRESSER_OPEN", "DUMMY");
    Sound(f, "puerta_cajon_abre", false, "DUMMY");
    // The cassette's tap area appears only until it is taken. The flag's name ends in an
    // underscore, and the same spelling is used by the dresser picture and by the step that takes
    // the cassette.
    Decide(f, "DECIDE_CASSETTE_TAKEN", "DONTHAVE@CASSETTE_TAKEN_", "DUMMY_CASETE", "DUMMY");
    Dummy(f, "DUMMY_CASETE", "");
    Visible(f, "VIDEO_CASSETTE", false, "DUMMY_CASETE");
    Visible(f, "AUX_VIDEO_CASETTE", true, "DUMMY_CASETE");
}

void CloseTopDrawer(Friend* f) {
    Visible(f, "AUX_TOP_DRAWER_CLOSED", true, "DUMMY");
    // Waits for the closed drawer's tap area to be shown, so there is no moment when neither area
    // is there.
    Visible(f, "AUX_TOP_DRAWER_OPEN", false, "MUESTRA_AUX_TOP_DRAWER_CLOSED");
    Flag(f, false, "TOP_DRAWER_DRESSER_OPEN", "DUMMY");
    Visible(f, "AUX_BOTTOM_DRAWER_CLOSED", true, "DUMMY");
    Visible(f, "AUX_VIDEO_CASETTE", false, "DUMMY");
    Sound(f, "puerta_cajon_cierra", false, "DUMMY");
    Decide(f, "DECIDE_COMBINATION_LOCK_REMOVED", "DONTHAVE@COMBINATION_LOCK_REMOVED",
           "MUESTRA_AUX_COMBINATION_LOCK", "DUMMY");
    // With no predecessor, this runs only if the decision above picks it: a padlock already
    // removed does not come back when the drawer shuts.
    Visible(f, "AUX_COMBINATION_LOCK", true, "");
}

// Locked it only rattles; unlocked it opens, the crowbar inside until taken.
void OpenBottomDrawer(Friend* f) {
    Task* decide = f->AddTask("DECIDE_COMBINATION_LOCK_REMOVED", "CONDITIONAL", "", std::string(), "DUMMY");
    // COMBINATION_LOCK_REMOVED is set by the padlock close-up when the right symbols are in place.
    // Until then the decision goes straight to the rattle by its step name, START_ plus the sound.
    decide->AddCondition("DONTHAVE@COMBINATION_LOCK_REMOVED", "START_puerta_intenta_abrir_fino");
    decide->AddCondition("ELSE", "DUMMY_ABRE");
    Sound(f, "puerta_intenta_abrir_fino", false, "");
    Dummy(f, "DUMMY_ABRE", "");
    Visible(f, "AUX_BOTTOM_DRAWER_CLOSED", false, "DUMMY_ABRE");
    Visible(f, "AUX_BOTTOM_DRAWER_OPEN", true, "DUMMY_ABRE");
    Sound(f, "puerta_cajon_abre", false, "DUMMY_ABRE");
    Flag(f, true, "BOTTOM_DRAWER_DRESSER_OPEN", "DUMMY_ABRE");
    Decide(f, "DECIDE_CROWBAR_TAKEN", "DONTHAVE@CROWBAR_TAKEN", "MUESTRA_AUX_CROWBAR", "DUMMY_ABRE");
    Visible(f, "AUX_CROWBAR", true, "");
}

void CloseBottomDrawer(Friend* f) {
    Flag(f, false, "BOTTOM_DRAWER_DRESSER_OPEN", "DUMMY");
    Sound(f, "puerta_cajon_cierra", false, "DUMMY");
    Visible(f, "AUX_BOTTOM_DRAWER_OPEN", false, "DUMMY");
    // The three visibility steps run as a chain: open area away, closed area shown, crowbar away.
    // CROWBAR_TAKEN is not touched, so a crowbar left inside shows again at the next opening.
    Visible(f, "AUX_BOTTOM_DRAWER_CLOSED", true, "OCULTA_AUX_BOTTOM_DRAWER_OPEN");
    Visible(f, "AUX_CROWBAR", false, "MUESTRA_AUX_BOTTOM_DRAWER_CLOSED");
}

// The diary always opens on its first page; only its three buttons answer.
void OpenDiary(Friend* f) {
    Visible(f, "ZOOM_DIARY", true, "DUMMY");
    StopAt(f, "ZOOM_DIARY", "Normal", "MUESTRA_ZOOM_DIARY");
    Visible(f, "ARROW_DRESSER_ZOOM", false, "DUMMY");
    Visible(f, "CLOSE_DIARY", true, "DUMMY");
    Visible(f, "DIARY_NEXT_PAGE", true, "DUMMY");
    // Closing the diary leaves the page flags as they were, so they are reset here. Without this,
    // a diary shut on page three would reopen on page one with PAGE_THREE still set, and the page
    // buttons would choose the wrong branch.
    Flag(f, false, "PAGE_TWO", "DUMMY");
    Flag(f, false, "PAGE_THREE", "DUMMY");
    Flag(f, true, "PAGE_ONE", "DUMMY");
    // The previous-page button is still hidden now but is listed already, since it appears on page
    // two while the block is in force. Input stays blocked until CloseDiary lifts it.
    BlockInput(f, "CLOSE_DIARY;DIARY_PREV_PAGE;DIARY_NEXT_PAGE", false, "DUMMY");
}

void CloseDiary(Friend* f) {
    // Hides both page buttons whatever page was showing; OpenDiary then has to bring back only the
    // next-page button.
    for (const char* id : {"ZOOM_DIARY", "CLOSE_DIARY", "DIARY_PREV_PAGE", "DIARY_NEXT_PAGE"})
        Visible(f, id, false, "DUMMY");
    UnblockInput(f, "DUMMY");
    Visible(f, "ARROW_DRESSER_ZOOM", true, "DUMMY");
}

void PreviousPage(Friend* f) {
    Task* decide = f->AddTask("DECIDE_PAGE_THREE", "CONDITIONAL", "", std::string(), "DUMMY");
    // One page flag is set at a time, so two branches are enough: from page three back to two,
    // otherwise from two to one. The button is hidden on page one, so no third case is needed.
    decide->AddCondition("HAVE@PAGE_THREE", "DUMMY_DOS");
    decide->AddCondition("ELSE", "DUMMY_UNO");
    Dummy(f, "DUMMY_DOS", "");
    StopAt(f, "ZOOM_DIARY", "Page2", "DUMMY_DOS");
    Flag(f, false, "PAGE_THREE", "DUMMY_DOS");
    Flag(f, true, "PAGE_TWO", "DUMMY_DOS");
    // Page three had hidden this button; going back to page two makes a next page available again.
    Visible(f, "DIARY_NEXT_PAGE", true, "DUMMY_DOS");
    Sound(f, "pagina_pasa", false, "DUMMY_DOS");
    Dummy(f, "DUMMY_UNO", "");
    StopAt(f, "ZOOM_DIARY", "Normal", "DUMMY_UNO");
    Flag(f, false, "PAGE_TWO", "DUMMY_UNO");
    Flag(f, true, "PAGE_ONE", "DUMMY_UNO");
    Visible(f, "DIARY_PREV_PAGE", false, "DUMMY_UNO");
    Sound(f, "pagina_pasa", false, "DUMMY_UNO");
}

// The first turn to the third page writes letters on it, with a scare.
void NextPage(Friend* f) {
    Task* decide = f->AddTask("DECIDE_PAGE_ONE", "CONDITIONAL", "", std::string(), "DUMMY");
    // The mirror of PreviousPage: from page one to two, otherwise from two to three. Page three
    // hides the next-page button, so the ELSE branch is reached from page two.
    decide->AddCondition("HAVE@PAGE_ONE", "DUMMY_DOS");
    decide->AddCondition("ELSE", "DUMMY_TRES");
    Dummy(f, "DUMMY_DOS", "");
    Visible(f, "DIARY_PREV_PAGE", true, "DUMMY_DOS");
    StopAt(f, "ZOOM_DIARY", "Page2", "DUMMY_DOS");
    Flag(f, false, "PAGE_ONE", "DUMMY_DOS");
    Flag(f, true, "PAGE_TWO", "DUMMY_DOS");
    Sound(f, "pagina_pasa", false, "DUMMY_DOS");
    Dummy(f, "DUMMY_TRES", "");
    Flag(f, false, "PAGE_TWO", "DUMMY_TRES");
    Flag(f, true, "PAGE_THREE", "DUMMY_TRES");
    Visible(f, "DIARY_NEXT_PAGE", false, "DUMMY_TRES");
    Sound(f, "pagina_pasa", false, "DUMMY_TRES");
    Task* letters = f->AddTask("DECIDE_MOSTRO_LETRAS_DIARIO", "CONDITIONAL", "", std::string(), "DUMMY_TRES");
    // The first time, Page3 plays and the letters are written; on later visits the diary goes
    // straight to Page4, where they already stand.
    letters->AddCondition("DONTHAVE@MOSTRO_LETRAS_DIARIO", "DUMMY_LETRAS");
    letters->AddCondition("ELSE", "ZOOM_DIARY_GSTOP_Page4");
    Dummy(f, "DUMMY_LETRAS", "");
    PlayFrom(f, "ZOOM_DIARY", "Page3", true, "DUMMY_LETRAS");
    Sound(f, "terror_aviso_previo", false, "DUMMY_LETRAS");
    // Set as the animation starts, not when it ends, so the scare counts as shown even if the
    // diary is closed midway.
    Flag(f, true, "MOSTRO_LETRAS_DIARIO", "DUMMY_LETRAS");
    StopAt(f, "ZOOM_DIARY", "Page4", "");
    // Either road ends with page three standing still.
    Task* join = Dummy(f, "DUMMY_FIN_PAGINA", "");
    // Only one of these two steps runs on a given turn, so the join accepts either. Waiting for
    // both would leave it hanging.
    join->AddAfterAnyTask("ZOOM_DIARY_GPLAY_Page3");
    join->AddAfterAnyTask("ZOOM_DIARY_GSTOP_Page4");
}

}  // namespace

void QV_CuartoDresserZoomTasks::Run() {
    if (!BeginSceneScript("CUARTO_DRESSER_ZOOM")) return;
    AddFixedObjects("CUARTO_DRESSER_ZOOM");
    Scene* scene = Main::curScene();
    if (Friend* f = StartList("CUARTO_DRESSER_ZOOM")) {
        for (const char* id : {"KEY_CABINET_DOOR", "SQUARE_KEY", "OVAL_KEY", "HEX_KEY"})
            Inventory(f, "ADD", id, "DUMMY");
    }

    if (Friend* f = TapList(Thing("mcArrowDresserZoom", "ARROW_DRESSER_ZOOM")))
        GoTo(f, "CUARTO_WINDOW", "DUMMY");
    if (Item* dark = Display("mcDarknessDresserZoom", "DARKNESS_DRESSER_ZOOM"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    Display("mcZoomPhoto", "ZOOM_PHOTO");
    Display("mcZoomDiary", "ZOOM_DIARY");
    // No steps are added to these three lists here. In the scene, taps go to the separate AUX
    // clips below.
    TapList(Thing("mcDiary", "DIARY"));
    TapList(Thing("mcPhoto", "PHOTO"));
    TapList(Thing("mcVideoCassette", "VIDEO_CASSETTE"));

    // The dresser picture follows the flags alone, while the tap areas are switched one by one in
    // the drawer functions. A change to a drawer must keep both in step, or the player sees one
    // state and taps another.
    Bind(Display("mcDresser2", "DRESSER2"),
         {{"mcGraph.mcCombinationLock", "DONTHAVE@COMBINATION_LOCK_REMOVED"},
          {"mcGraph.mcDrawer2Open", "HAVE@BOTTOM_DRAWER_DRESSER_OPEN"},
          {"mcGraph.mcDrawer1Open", "HAVE@TOP_DRAWER_DRESSER_OPEN"},
          {"mcGraph.mcVideoCassette", "HAVE@TOP_DRAWER_DRESSER_OPEN;DONTHAVE@CASSETTE_TAKEN_"},
          {"mcGraph.mcCrowbar", "HAVE@BOTTOM_DRAWER_DRESSER_OPEN;DONTHAVE@CROWBAR_TAKEN"}});
    if (Friend* f = TapList(Thing("mcAuxTopDrawerOpen", "AUX_TOP_DRAWER_OPEN"))) CloseTopDrawer(f);
    if (Friend* f = TapList(Thing("mcAuxTopDrawerClosed", "AUX_TOP_DRAWER_CLOSED"))) OpenTopDrawer(f);
    if (Friend* f = TapList(Thing("mcAuxBottomDrawerOpen", "AUX_BOTTOM_DRAWER_OPEN"))) CloseBottomDrawer(f);
    if (Friend* f = TapList(Thing("mcAuxBottomDrawerClosed", "AUX_BOTTOM_DRAWER_CLOSED")))
        OpenBottomDrawer(f);
    if (Friend* f = TapList(Thing("mcAuxVideoCasette", "AUX_VIDEO_CASETTE"))) {
        Inventory(f, "ADD", "VIDEO_CASSETTE", "DUMMY");
        // This flag keeps the cassette from returning: the picture drops it, and OpenTopDrawer no
        // longer shows its tap area.
        Flag(f, true, "CASSETTE_TAKEN_", "DUMMY");
        // The drawer's hint is done with the cassette in hand: the next one
        // speaks of it.
        Flag(f, true, "HINT_VHS_DRAWER_OPEN", "DUMMY");
        Visible(f, "AUX_VIDEO_CASETTE", false, "DUMMY");
        Info(f, "VIDEO_CASSETTE", Text("VIDEO_CASSETTE"), "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxCombinationLock", "AUX_COMBINATION_LOCK")))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_CANDADO", "DELAY_CUARTO_CANDADO_INTRO", "DUMMY");
    if (Friend* f = TapList(Thing("mcAuxCrowbar", "AUX_CROWBAR"))) {
        Flag(f, true, "CROWBAR_TAKEN", "DUMMY");
        Visible(f, "AUX_CROWBAR", false, "DUMMY");
        Inventory(f, "ADD", "CROWBAR", "DUMMY");
        Info(f, "CROWBAR", Text("CROWBAR"), "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxDiary", "AUX_DIARY"))) OpenDiary(f);
    if (Friend* f = TapList(Thing("mcCloseDiary", "CLOSE_DIARY"))) CloseDiary(f);
    if (Friend* f = TapList(Thing("mcDiaryPrevPage", "DIARY_PREV_PAGE"))) PreviousPage(f);
    if (Friend* f = TapList(Thing("mcDiaryNextPage", "DIARY_NEXT_PAGE"))) NextPage(f);
    if (Friend* f = TapList(Thing("mcCloseDresserPhoto", "CLOSE_DRESSER_PHOTO"))) {
        Visible(f, "CLOSE_DRESSER_PHOTO", false, "DUMMY");
        Visible(f, "ZOOM_PHOTO", false, "DUMMY");
        // Lifts the block set when the photo was opened; without it nothing but the hidden close
        // button would answer.
        UnblockInput(f, "DUMMY");
        Visible(f, "ARROW_DRESSER_ZOOM", true, "DUMMY");
    }
    // The photo shown large: only its close button answers until it shuts.
    if (Friend* f = TapList(Thing("mcAuxDresserPhoto", "AUX_DRESSER_PHOTO"))) {
        Visible(f, "ZOOM_PHOTO", true, "DUMMY");
        Visible(f, "ARROW_DRESSER_ZOOM", false, "MUESTRA_ZOOM_PHOTO");
        Visible(f, "CLOSE_DRESSER_PHOTO", true, "DUMMY");
        // Diary and photo each block input to their own buttons, so one cannot be opened over the
        // other.
        BlockInput(f, "CLOSE_DRESSER_PHOTO", false, "DUMMY");
    }

    // The scene starts with both drawers shut and no overlay open, so the clips for the other
    // states begin hidden. The tap areas of the closed drawers are left out of this list because
    // they are needed first.
    for (const char* clip :
         {"mcZoomPhoto", "mcZoomDiary", "mcAuxTopDrawerOpen", "mcAuxBottomDrawerOpen", "mcAuxVideoCasette",
          "mcAuxCrowbar", "mcCloseDiary", "mcDiaryPrevPage", "mcDiaryNextPage", "mcCloseDresserPhoto"})
        HideAtBuild(scene, clip);
}
