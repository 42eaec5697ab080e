// The vampire picture close-up: four offerings, each with its reaction and
// none taken; the screws of the latch lead to the hinges; once the latch is
// gone the snake handle swings the picture open onto the safe.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/SortRule.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// The item stays in the bar; the picture plays its reaction.
void Offering(Item* picture, const std::string& item, const std::string& flag, const std::string& label) {
    if (Friend* f = UseList(picture, item)) {
        Flag(f, true, flag, "DUMMY");
        PlayFrom(f, "VAMPIRE_PICTURE", label, true, "DUMMY");
    }
}

}  // namespace

void QV_CuartoZoomVampireTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_VAMPIRE")) return;
    AddFixedObjects("CUARTO_ZOOM_VAMPIRE");
    Scene* scene = Main::curScene();

    if (Friend* f = StartList("CUARTO_ZOOM_VAMPIRE")) {
        for (const char* id :
             {"WINE_BOTTLE_ITEM", "MIRROR_ITEM", "GOBLET_ITEM", "GARLIC", "WOOD_CROSS", "SCREWDRIVER_ITEM"})
            Inventory(f, "ADD", id, "DUMMY");
        Flag(f, true, "LATCH_OPENED", "DUMMY");
    }

    if (Item* dark = Display("mcDarknessZoomVampire", "DARKNESS_ZOOM_VAMPIRE"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Item* picture = Display("mcVampirePicture", "VAMPIRE_PICTURE")) {
        AddVisibleCondition(*picture, "mcGraph.mcZoomVampireLatch", "DONTHAVE@LATCH_OPENED");
        Offering(picture, "GARLIC", "HINT_VAMPIRE_GARLIC", "UseGarlic");
        if (Friend* f = UseList(picture, "WINE_BOTTLE_ITEM"))
            Say(f, "PANEL", Text("NOT_A_BAD_IDEA"), "DUMMY");
        if (Friend* f = UseList(picture, "GOBLET_ITEM")) {
            Task* decide = f->AddTask("DECIDE_GLASS_FILLED", "CONDITIONAL", "", std::string(), "DUMMY");
            decide->AddCondition("HAVE@GLASS_FILLED", "DUMMY_VINO");
            decide->AddCondition("ELSE", "PANEL");
            Dummy(f, "DUMMY_VINO", "");
            Flag(f, true, "HINT_VAMPIRE_GOBLET", "DUMMY_VINO");
            PlayFrom(f, "VAMPIRE_PICTURE", "UseWine", true, "DUMMY_VINO");
            Say(f, "PANEL", Text("GOBLET_EMPTY"), "");
        }
        Offering(picture, "WOOD_CROSS", "HINT_VAMPIRE_CROSS", "UseCross");
        Offering(picture, "MIRROR_ITEM", "HINT_VAMPIRE_MIRROR", "UseMirror");
    }
    GoToOnTap(Thing("mcArrowZoomVampire", "ARROW_ZOOM_VAMPIRE"), "CUARTO_VAMPIRE");
    GoToOnTap(Thing("mcAuxScrews", "AUX_SCREWS"), "CUARTO_ZOOM_VAMPIRE_HINGES");

    // The snake handle: held by the latch it only rattles; free, it swings
    // the picture open on the wall and leads to the safe. The first opening
    // puts the safe's reels at 0.
    if (Friend* f = TapList(Thing("mcAuxMangoSerpiente", "AUX_MANGO_SERPIENTE"))) {
        Task* decide = f->AddTask("DECIDE_LATCH_OPENED", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@LATCH_OPENED", "DUMMY_ABRE");
        decide->AddCondition("ELSE", "START_puerta_intenta_abrir_fino");
        Dummy(f, "DUMMY_ABRE", "");
        Flag(f, true, "HINT_VAMPIRE_MOVED", "DUMMY_ABRE");
        Decide(f, "DECIDE_FIRST_TIME_VAMPIRE_SAFE", "DONTHAVE@FIRST_TIME_VAMPIRE_SAFE", "DUMMY_PRIMERA",
               "DUMMY_ABRE");
        GoTo(f, "CUARTO_ZOOM_VAMPIRE_SAFE", "DUMMY_ABRE");
        Sound(f, "puerta_alacena_abre_2", false, "DUMMY_ABRE");
        Visible(f, "AUX_CUADRO_ABIERTO", true, "DUMMY_ABRE");
        StopAt(f, "VAMPIRE_SAFE", "VampireOpen", "DUMMY_ABRE");
        for (const char* id : {"VAMPIRE_SAFE_HANDLE", "VAMP_SAFE_SYMBOLS_ONE", "VAMP_SAFE_SYMBOLS_TWO",
                               "VAMP_SAFE_SYMBOLS_THREE", "VAMP_SAFE_SYMBOLS_FOUR"})
            Visible(f, id, true, "DUMMY_ABRE");
        Dummy(f, "DUMMY_PRIMERA", "");
        for (const char* reel :
             {"VAMPIRE_REEL_ONE", "VAMPIRE_REEL_TWO", "VAMPIRE_REEL_THREE", "VAMPIRE_REEL_FOUR"})
            SetVar(f, reel, "0", "DUMMY_PRIMERA");
        Flag(f, true, "FIRST_TIME_VAMPIRE_SAFE", "DUMMY_PRIMERA");
        Sound(f, "puerta_intenta_abrir_fino", false, "");
    }

    // While both hot spots show, the screws stay in front of the handle.
    if (::SortRule* rule = scene ? scene->AddSortRule("RULE_AUX_MANGO_SERPIENTE") : nullptr) {
        rule->AddItem("AUX_SCREWS");
        rule->AddItem("AUX_MANGO_SERPIENTE");
    }
}
